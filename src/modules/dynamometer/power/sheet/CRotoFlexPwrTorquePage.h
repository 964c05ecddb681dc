#pragma once
// The torque page of a RotaFlex unit: the chain ratio, the counterweight's distance and the
// weight to add or remove.
#include "modules/dynamometer/power/sheet/CBasePwrTorquePage.h"

class CRotoFlexPwrTorquePage : public CBasePwrTorquePage {
public:
    static constexpr int kTemplate = 311;
    enum : int { IDC_CHAIN_RATIO = 1047, IDC_CW_DISTANCE = 2127, IDC_CW_DISTANCE_UNIT = 3181, IDC_WEIGHT = 3180,
                 IDC_WEIGHT_UNIT = 3179, IDC_CHANGE_WORD = 3176, IDC_UNIT_TYPE = 3182 };

    explicit CRotoFlexPwrTorquePage(int templateId = kTemplate, UINT captionId = 0);
    BOOL OnSetActive() override;

protected:
    BOOL OnInitDialog() override;
    void ShowAdvice() override;
};
