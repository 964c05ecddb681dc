#pragma once
// "Torque": the permissible load along the current stroke, its net gearbox torque with the
// existing and with the balanced counterbalance, and the counterweight move that balances the
// unit, worked out again when the operator enters the weight of the counterweights to move.
#include "modules/dynamometer/sheet/CDynAnalPage.h"

#include <memory>

class CPermisableLoadGraph;
class CTorqueGraph;

class CTorquePage : public CDynAnalPage {
public:
    static constexpr int kTemplate = 163;
    static constexpr UINT kCaption = 22416;
    static constexpr int kHelpContext = 35;
    enum : int {
        IDC_PERMISSIBLE_FRAME = 1983, IDC_EXISTING_FRAME = 1985, IDC_BALANCED_FRAME = 1987,
        IDC_PERMISSIBLE_TITLE = 2219, IDC_BALANCED_TITLE = 2217, IDC_EXISTING_TITLE = 2218,
        IDC_RATING = 3117, IDC_RATING_UNIT = 3118, IDC_PEAK_BALANCED = 3121, IDC_PEAK_EXISTING = 3120,
        IDC_CB_CHANGE = 2221, IDC_CB_CHANGE_UNIT = 2222, IDC_WEIGHT = 2183, IDC_WEIGHT_UNIT = 2187,
        IDC_DISTANCE = 2188, IDC_DISTANCE_UNIT = 2195, IDC_DIRECTION = 2190, IDC_CHANGE_TEXT = 2185,
        IDC_OVERLAY_POWER = 3381, IDC_BALANCE = 3397,
    };

    CTorquePage(int templateId, UINT captionId, CTest* test);
    ~CTorquePage() override;

    static DialogTemplate MakeTemplate();

    BOOL OnSetActive() override;
    // The counterweight callback: the change for balance worked out again for the new weight.
    void OnWeightCommitted();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void TorqueRefresh();
    void PutDirections();

    std::unique_ptr<CPermisableLoadGraph> m_pPermissible;
    std::unique_ptr<CTorqueGraph> m_pExisting, m_pBalanced;
};
