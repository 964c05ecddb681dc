/*
 * Puts the well's production figures and the analysis' liquid-removal results on one page and
 * recomputes them when an input changes. OnInitDialog ties the controls to data objects of the
 * well and of the analysis, and hands Recalculate to the bindings of the inputs. Recalculate runs
 * the steps of the analysis and, while m_bActive is set, refreshes the bound controls and rebuilds
 * the graph. OnSetActive sets that flag before its own recalculation, and OnKillActive clears it.
 */
#include "modules/acoustic/sheet/CDeLiqPage.h"

#include "modules/acoustic/graphs/CDeLiqGraph.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"

#include "calc/CalcMissing.h"
#include "framework/controls/CExCombo.h"
#include "framework/controls/CUnitsCtrl.h"
#include "model/well/CWellData.h"
#include "platform/ui/dialogs/DialogTemplate.h"
#include "welldata/CWellDataDO_Mgr.h"

CDeLiqPage::CDeLiqPage(int templateId, UINT captionId, CTest* test) : CAcuAnalPage(templateId, captionId, test, kHelpContext)
{
}

std::unique_ptr<CAcuGraph> CDeLiqPage::MakeGraph() { return std::make_unique<CDeLiqGraph>(m_pAnalysis); }

DialogTemplate CDeLiqPage::MakeTemplate()
{
    using K = DialogItemKind;
    // Style of the read-only figures. The SBHP edit leaves out ES_READONLY because it is typed
    // into.
    constexpr DWORD kValue = ES_READONLY | ES_RIGHT;
    DialogTemplate t;
    t.id = kTemplate;
    t.caption = "De-Liquification";
    t.cx = 442;
    t.cy = 308;
    auto& items = t.items;
    auto add = [&items](int id, K kind, const char* text, DWORD style, int x, int y, int cx, int cy) {
        items.push_back({id, kind, text, style, x, y, cx, cy});
    };
    add(IDC_GRAPH_FRAME, K::Static, "", SS_CENTER, 1, 1, 220, 284);
    add(-1, K::GroupBox, "Production", 0, 226, 0, 214, 56);
    add(-1, K::Static, "Current", 0, 260, 9, 30, 8);
    add(-1, K::Static, "Potential", 0, 360, 9, 34, 8);
    // The arrays run in parallel with the names, one index per fluid. The ids have gaps, so they
    // are listed instead of computed: i = 1 is Water at y = 30, with edits 2845 and 2848 and unit
    // 1514.
    const int current[] = {2843, 2845, 2846}, units[] = {1505, 1514, 1520}, potential[] = {2847, 2848, 2849};
    const char* names[] = {"Oil", "Water", "Gas"};
    for (int i = 0; i < 3; ++i) {
        const int y = 18 + 12 * i;
        add(-1, K::Static, names[i], 0, 230, y + 2, 26, 8);
        add(current[i], K::Edit, "", kValue, 258, y, 40, 11);
        add(units[i], K::Static, "", 0, 300, y + 2, 40, 8);
        add(potential[i], K::Edit, "", kValue, 356, y, 44, 11);
    }
    add(-1, K::Static, "Based on  SBHP", 0, 230, 62, 56, 8);
    add(IDC_SBHP, K::Edit, "", ES_RIGHT, 290, 60, 44, 12);
    add(IDC_SBHP_UNIT, K::Static, "psia", 0, 336, 62, 24, 8);
    add(-1, K::Static, "IPR Method", 0, 230, 78, 56, 8);
    add(IDC_IPR_METHOD, K::ComboBox, "", CBS_DROPDOWNLIST, 290, 76, 70, 40);
    add(IDC_SHOW_SBHP, K::CheckBox, "Show SBHP on Graph", 0, 230, 94, 100, 10);
    add(4074, K::GroupBox, "Calculation for Continous Removal of Liquids.", 0, 226, 108, 214, 178);
    add(-1, K::Static, "Method : ", 0, 230, 122, 34, 8);
    add(IDC_METHOD, K::ComboBox, "", CBS_DROPDOWNLIST, 266, 120, 170, 40);
    add(-1, K::Static, "For Tubing ID  :", 0, 230, 138, 60, 8);
    add(IDC_TUBING_ID, K::ComboBox, "", CBS_DROPDOWNLIST, 292, 136, 50, 60);
    add(IDC_TUBING_ID_UNIT, K::Static, "in", 0, 346, 138, 20, 8);
    add(-1, K::Static, "For Water", 0, 230, 154, 60, 8);
    add(4043, K::Edit, "", kValue, 292, 152, 50, 12);
    add(4044, K::Static, "", 0, 346, 154, 40, 8);
    add(-1, K::Static, "For Condensate", 0, 230, 168, 60, 8);
    add(4045, K::Edit, "", kValue, 292, 166, 50, 12);
    add(4047, K::Static, "", 0, 346, 168, 40, 8);
    add(-1, K::Static, "Back Pressure on Formation", 0, 230, 184, 100, 8);
    add(-1, K::Static, "Due to Liquid Loading", 0, 230, 193, 100, 8);
    add(4049, K::Edit, "", kValue, 332, 188, 50, 12);
    add(4051, K::Static, "", 0, 386, 190, 30, 8);
    add(-1, K::Static, "Tubing ID", 0, 232, 208, 50, 8);
    add(4053, K::Static, "", 0, 232, 216, 50, 8);
    add(-1, K::Static, "Gas Rate", 0, 290, 208, 50, 8);
    add(4054, K::Static, "", 0, 290, 216, 50, 8);
    add(-1, K::Static, "Predicted Status", 0, 350, 208, 70, 8);
    // Each column takes five consecutive ids from its first one: the last row, i = 4, sits at y =
    // 274 with ids 4059, 4064 and 4069. A sixth row would run into the first id of the next
    // column.
    for (int i = 0; i < 5; ++i) {
        const int y = 226 + 12 * i;
        add(IDC_FIRST_ID + i, K::Edit, "", kValue, 232, y, 50, 11);
        add(IDC_FIRST_RATE + i, K::Edit, "", kValue, 290, y, 54, 11);
        add(IDC_FIRST_STATUS + i, K::Edit, "", ES_READONLY, 350, y, 80, 11);
    }
    CBase_Page::AddNavButtons(t, 291);
    return t;
}

BOOL CDeLiqPage::OnInitDialog()
{
    CAcuAnalPage::OnInitDialog();
    CAcuBinder& b = m_binder;
    // Shared by the four inputs that affect the calculation: static pressure, IPR method, critical
    // velocity method and tubing ID. The other bindings have no handler and just show values.
    auto recalc = [this] { Recalculate(); };
    if (CWellDataDO_Mgr* c = CWellDataDO_Mgr::GetWellDataDO_Mgr()) {
        b.BindEdit(c->m_pdoBOPD, 2843, 1505);
        b.BindEdit(c->m_pdoBWPD, 2845, 1514);
        b.BindEdit(c->m_pdoMCF, 2846, 1520);
        b.BindEnterEdit(c->m_pdoStaticBHP, IDC_SBHP, IDC_SBHP_UNIT, recalc);
    }
    if (CQFTestAnalysis* a = m_pAnalysis) {
        b.BindEdit(a->FindDataObject("m_pdoOilProdPotential"), 2847);
        b.BindEdit(a->FindDataObject("m_pdoWaterProdPotential"), 2848);
        b.BindEdit(a->FindDataObject("m_pdoGasProdPotential"), 2849);
        b.BindCombo(a->FindDataObject("m_pdoIPRMethod"), IDC_IPR_METHOD, {"Vogel"}, {}, recalc);
        // The two lists match entry by entry, long wording first and short name second, so a new
        // method must be added at the same place in both.
        b.BindCombo(a->FindDataObject("m_pdoCritVelMethod"), IDC_METHOD,
                    {"Turner Critical Velocity for Gas Wells", "Coleman Critical Velocity for Gas Wells"},
                    {"Turner", "Coleman"}, recalc);
        // The cast gives null if the binding yields no combo box of this class, and the list of
        // sizes is then not filled.
        if (auto* ids = dynamic_cast<CExCombo*>(
                b.Bind(RUNTIME_CLASS(CExCombo), a->FindDataObject("m_pdoDeLiqTbgID"), IDC_TUBING_ID, recalc)))
            ids->SetListDoubles(kTubingIDs, 5);
        // Same data object as the combo box above, bound a second time for its unit.
        b.Bind(RUNTIME_CLASS(CUnitsCtrl), a->FindDataObject("m_pdoDeLiqTbgID"), IDC_TUBING_ID_UNIT);
        b.BindEdit(a->FindDataObject("m_pdoRateWater"), 4043, 4044);
        b.BindEdit(a->FindDataObject("m_pdoRateCond"), 4045, 4047);
        b.BindEdit(a->FindDataObject("m_pdoLiqLoading"), 4049, 4051);
        // The last argument picks row i of each table object. The unit labels stand once above the
        // columns, so row 0 alone binds them and the others pass 0.
        for (int i = 0; i < 5; ++i) {
            b.BindEdit(a->FindDataObject("m_pdoTbgID_Tbl"), IDC_FIRST_ID + i, i == 0 ? 4053 : 0, {}, i);
            b.BindEdit(a->FindDataObject("m_pdoRate_Tbl"), IDC_FIRST_RATE + i, i == 0 ? 4054 : 0, {}, i);
            b.BindEdit(a->FindDataObject("m_pdoStatus_Tbl"), IDC_FIRST_STATUS + i, 0, {}, i);
        }
    }
    b.Refresh();
    return TRUE;
}

void CDeLiqPage::Recalculate()
{
    // Counted before the test for an analysis, so calls that calculate nothing are included.
    ++m_nRecalculations;
    if (!m_pAnalysis)
        return;
    const CWellData* well = SessionWell();
    // Without a reservoir pressure there is none to draw.
    const bool hasSBHP = well && calc::IsValue(well->m_pdoStaticBHP);
    // The flag is cleared in the analysis, not just hidden: once a pressure is entered again, the
    // box is enabled but stays unchecked until the user ticks it.
    if (!hasSBHP)
        m_pAnalysis->m_Inflow.showSBHP = 0;
    EnableItem(IDC_SHOW_SBHP, hasSBHP);
    CheckDlgButton(IDC_SHOW_SBHP, m_pAnalysis->m_Inflow.showSBHP ? BST_CHECKED : BST_UNCHECKED);
    (void)m_pAnalysis->LoadCasingPressure();
    (void)m_pAnalysis->CalcBHPAndStore();
    (void)m_pAnalysis->CalcDeLiquification();
    // The results are already in the analysis at this point. An inactive page skips just the
    // display, and OnSetActive catches up on it.
    if (!m_bActive)
        return;
    m_binder.Refresh();
    RebuildGraph();
}

void CDeLiqPage::OnShowSBHP()
{
    if (!m_pAnalysis)
        return;
    // A choice of drawing, so the graph is rebuilt without a new calculation.
    m_pAnalysis->m_Inflow.showSBHP = IsDlgButtonChecked(IDC_SHOW_SBHP) ? 1 : 0;
    RebuildGraph();
}

BOOL CDeLiqPage::OnSetActive()
{
    const BOOL result = CAcuAnalPage::OnSetActive();
    // Must be set before Recalculate, which would otherwise return before refreshing the controls
    // and the graph.
    m_bActive = 1;
    Recalculate();
    return result;
}

BOOL CDeLiqPage::OnKillActive()
{
    // Cleared ahead of the base class, so a recalculation set off while the page is being left
    // does not draw.
    m_bActive = 0;
    return CAcuAnalPage::OnKillActive();
}

BOOL CDeLiqPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_SHOW_SBHP) {
        OnShowSBHP();
        return TRUE;
    }
    return CAcuAnalPage::OnCommand(wParam, lParam);
}
