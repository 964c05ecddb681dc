#pragma once
// The base of the torque pages, where the operator balances the unit from the motor's power:
// the measured and balanced torque with the marker, the peaks, the counterbalance change, the
// drive's efficiency and speed variation (the speed variation calculated or typed), Increase,
// Decrease and Balance. Each showing balances the analysis again.
#include "modules/dynamometer/power/sheet/CPwrAnalPage.h"

class CBasePwrTorquePage : public CPwrAnalPage {
public:
    static constexpr int kHelpContext = 27;
    enum : int {
        IDC_EFFICIENCY = 2192, IDC_SV = 2125, IDC_SPM = 2041, IDC_TORQUE_UNIT = 2143, IDC_MEA_UP = 2151,
        IDC_MEA_DOWN = 2157, IDC_MARKER = 2163, IDC_ADJ_UP_LABEL = 2171, IDC_ADJ_UP = 2168,
        IDC_ADJ_DOWN_LABEL = 2179, IDC_ADJ_DOWN = 2178, IDC_CB_CHANGE_LABEL = 2182, IDC_CB_CHANGE = 2181,
        IDC_GEARBOX = 3117, IDC_GEARBOX_UNIT = 3118, IDC_FORMULA = 2186, IDC_CALC_SV = 3675, IDC_RIGHT = 2052,
        IDC_LEFT = 2051, IDC_INCREASE = 2193, IDC_DECREASE = 2194, IDC_BALANCE = 2196,
    };

    BOOL OnSetActive() override;
    virtual void RefreshTorqueDisplay();
    virtual void Recalculate();
    virtual void ShowAdjustedCaptions();
    void ShowBalancedCaptions();
    void MoveMarker(int direction);
    void StepCounterbalance(int increase);
    void OnCalcSpeedVariation();

protected:
    CBasePwrTorquePage(int templateId, UINT captionId);
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    std::unique_ptr<CBaseGraph> MakeGraph() override;
    int GetStepMultiplier() const override;
    void SetStepMultiplier(int multiplier) override;
    void OnValueCommitted() override { Recalculate(); }
    // The advice word of the page's unit ("IN"/"OUT", or "Added"/"Removed").
    virtual void ShowAdvice() {}
    void UpdateSpeedVariationEdit();
    void SetCaptions(const char* up, const char* down, const char* change);
};
