#pragma once
// The De-Liquification page of the acoustic analysis (flowing, gas-lift and plunger-lift wells
// without a full tubing and casing record, or shot down the tubing): the continuous removal of
// liquids from a gas well. The critical gas velocity by Turner or Coleman for a chosen tubing
// inside diameter, a table of the critical rates and predicted status for five tubing sizes,
// and the back pressure of the loaded liquid, beside a graph that can also show the static
// bottom-hole pressure. The calculation is the analysis'.
#include "modules/acoustic/sheet/CAcuAnalPage.h"

class CDeLiqPage : public CAcuAnalPage {
public:
    static constexpr int kTemplate = 429;
    static constexpr UINT kCaption = 32817;
    static constexpr int kHelpContext = 17;
    enum : int {
        IDC_SBHP = 1606,
        IDC_SBHP_UNIT = 2855,
        IDC_IPR_METHOD = 2874,
        IDC_METHOD = 3341,
        IDC_TUBING_ID = 3338,
        IDC_TUBING_ID_UNIT = 4052,
        IDC_SHOW_SBHP = 3960,
        IDC_FIRST_ID = 4055,
        IDC_FIRST_RATE = 4060,
        IDC_FIRST_STATUS = 4065,
    };
    static constexpr double kTubingIDs[5] = {2.441, 1.995, 1.5, 1.25, 1.0};

    CDeLiqPage(int templateId, UINT captionId, CTest* test);

    static DialogTemplate MakeTemplate();

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    void Recalculate();
    void OnShowSBHP();
    int GetRecalculations() const { return m_nRecalculations; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    std::unique_ptr<CAcuGraph> MakeGraph() override;

private:
    int m_bActive = 0;
    int m_nRecalculations = 0;
};
