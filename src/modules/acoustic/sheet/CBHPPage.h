#pragma once
// The fourth page of the acoustic analysis: what the test comes to. The production and fluid
// data the calculation used, the casing-pressure build-up, the interface pressure, the depths
// of the liquid, pump intake and formation, the gaseous and gas-free columns, the annular gas
// flow and the pump intake and producing bottom-hole pressures - or, for a static well, the
// oil and water columns and the static bottom-hole pressure - with the inflow performance and
// a wellbore diagram. The operator sets the well state, the IPR method, the reservoir
// pressure and a comment, and opens the static and liquid-below-tubing worksheets; each
// change recalculates the pressures, which the analysis writes into the well record.
#include "modules/acoustic/sheet/CAcuAnalPage.h"
#include "app/graphs/CBaseWellboreDgm.h"
#include "model/MissingValue.h"

class CDataObject;

class CBHPPage : public CAcuAnalPage {
public:
    static constexpr int kTemplate = 249;
    static constexpr UINT kCaption = 21491;
    static constexpr int kHelpContext = 17;
    enum : int {
        IDC_DIAGRAM = 1103,
        IDC_IPR_METHOD = 2874,
        IDC_WELL_STATE = 2524,
        IDC_SBHP = 1606,
        IDC_SBHP_UNIT = 2855,
        IDC_COMMENT = 1292,
        IDC_SBHP_WORKSHEET = 2857,
        IDC_LIQUID_BELOW = 4080,
        IDC_PRESSURE_LABEL = 2927,
        IDC_BUILDUP_LABEL = 2926,
        IDC_ANNULAR_GROUP = 2526,
        IDC_PIP_LABEL = 2925,
        IDC_PUMP_DEPTH_LABEL = 2859,
        IDC_SUBMERGENCE_GROUP = 4114,
        IDC_DEVIATED = 2929,
        IDC_GAS_FLOW_LABEL = 2902,
        IDC_GAS_FLOW = 2904,
        IDC_PIP = 2924,
        IDC_PBHP = 2974,
        IDC_OIL_COLUMN = 2942,
        IDC_WATER_COLUMN = 2949,
        IDC_OIL_COLUMN_TVD = 2933,
        IDC_LIQUID_TVD = 2894,
        IDC_PUMP_TVD = 1612,
        IDC_OIL_BELOW = 2913,
    };

    CBHPPage(int templateId, UINT captionId, CTest* test);
    ~CBHPPage() override;

    static DialogTemplate MakeTemplate();

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void Recalculate();
    void Visibility();
    void Labels();
    void OnWellStateChanged();
    void OpenStaticWorksheet();
    void OpenLiquidBelowTubing();

    CBaseWellboreDgm& GetDiagram() { return m_diagram; }
    double GetAcousticVelocity() const { return m_dAcousticVelocity; }
    int GetRecalculations() const { return m_nRecalculations; }
    bool IsFollowing() const { return m_bFollowing; }

    static void PointStoredCallback(void* page);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void BindControls();
    void StopFollowing();
    void FeedDiagram();

    int m_bActive = 0;
    bool m_bFollowing = false;
    int m_nRecalculations = 0;
    double m_dAcousticVelocity = kMissingValue;
    CDataObject* m_pdoAcousticVelocity = nullptr;  // the page's own, at the top of the tree
    CBaseWellboreDgm m_diagram;
};
