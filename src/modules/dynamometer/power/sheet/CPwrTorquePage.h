#pragma once
// The torque page of a beam unit: the counterweights' weight to move and how far, in or out.
#include "modules/dynamometer/power/sheet/CBasePwrTorquePage.h"

class CPwrTorquePage : public CBasePwrTorquePage {
public:
    static constexpr int kTemplate = 180;
    enum : int { IDC_WEIGHT = 2183, IDC_WEIGHT_UNIT = 2187, IDC_DISTANCE = 2188, IDC_DISTANCE_UNIT = 2195,
                 IDC_MOVEMENT = 2190 };

    explicit CPwrTorquePage(int templateId = kTemplate, UINT captionId = 0);

protected:
    BOOL OnInitDialog() override;
    void ShowAdvice() override;
};
