#pragma once
// A power record without strokes: the constant torque 84,500 x power x efficiency / RPM from
// the average power, the drive's efficiency and the rotating speed the operator enters.
#include "modules/dynamometer/power/sheet/CPwrAnalPage.h"

class CPwrConstPowerPage : public CPwrAnalPage {
public:
    static constexpr int kTemplate = 207;
    static constexpr int kHelpContext = 28;
    enum : int {
        IDC_POWER = 2105, IDC_POWER_UNIT = 2117, IDC_EFFICIENCY = 2192, IDC_RPM = 2414, IDC_TORQUE = 2137,
        IDC_TORQUE_UNIT = 2143, IDC_FROM_DATA = 2417,
    };

    CPwrConstPowerPage();
    BOOL OnSetActive() override;
    void RecalcConstantTorque();
    // "<< Calc. From Power Data": the average power becomes the mean of the samples.
    void OnCalcFromPowerData();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnValueCommitted() override { RecalcConstantTorque(); }
};
