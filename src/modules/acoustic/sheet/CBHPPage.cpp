/*
 * Shows the bottom-hole pressure results in bound fields beside a wellbore picture. OnInitDialog
 * creates the page's own velocity object, binds the fields and primes the picture; activation then
 * sets rows and labels and calls Recalculate. Edits with an action, well-state changes and stored
 * build-up points lead to the same Recalculate, which stores the pressures, feeds the picture and
 * has the controls show their data again. While active, the page may be registered with the
 * scheduler by raw pointer, so that registration must end before the page does.
 */
#include "modules/acoustic/sheet/CBHPPage.h"

#include "modules/acoustic/dialogs/CLiqBelowTubularDlg.h"
#include "modules/acoustic/acquisition/CPresBUBkgrndAcq.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"
#include "modules/acoustic/dialogs/CReservoirPressureStaticDlg.h"

#include "calc/CalcMissing.h"
#include "framework/controls/CControlManager.h"
#include "framework/datainfo/CDataInfo.h"
#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "instrument/CSCH_Mgr.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/dialogs/DialogTemplate.h"
#include "welldata/CWellDataDO_Mgr.h"

namespace {

// Tells a real number from the missing-value marker, which must not reach the picture or a
// subtraction as if it were a depth.
bool Has(double v) { return calc::IsValue(v); }

// The rows Visibility shows for one well state only.
const std::initializer_list<int> kStaticRows = {2936, 2918, 2942, 2939, 2946, 2951, 2949, 2948};
// Some ids stand in more than one list, 2866 and 1612 for example, so for those the last ShowItems
// call decides.
const std::initializer_list<int> kTvdRows = {2888, 2894, 2897, 2900, 2866, 1612};
const std::initializer_list<int> kColumnTvdRows = {2947, 2945, 2919, 2933};
const std::initializer_list<int> kProducingRows = {2902, 2904, 2907, 2971, 2972, 2914, 2909, 2913, 2912, 2917,
                                                   2916, 2915, 2920, 2922, 2921, 2925, 2924, 2923, 2973, 2974,
                                                   2975, 2859, 2865, 1611, 2870, 2866, 1612, 2861, 2867, 1614,
                                                   2871, 2863, 2868, 1617, 2872, 2526, 4080};
const std::initializer_list<int> kLiquidBelowRows = {2914, 2909, 2913, 2912, 2917, 2916, 2915, 2920, 2922, 2921, 4080};
const std::initializer_list<int> kPumpIntakeRows = {2925, 2924, 2865, 2923, 2859, 1611, 2870, 2866, 1612};

// A missing well counts as an ordinary one, so callers can pass SessionWell() unchecked and use
// the well once this returns true.
bool IsSpecialWell(const CWellData* well)
{
    return well && (well->IsFlowingWell() || well->IsGasLift() || well->IsPlungerLift());
}

} // namespace

CBHPPage::CBHPPage(int templateId, UINT captionId, CTest* test) : CAcuAnalPage(templateId, captionId, test, kHelpContext)
{
}

CBHPPage::~CBHPPage()
{
    StopFollowing();
    // The velocity object is deleted next, so its control has to go now; the base destructor's own
    // DeleteControls would come after the object is gone.
    m_binder.DeleteControls();
    delete m_pdoAcousticVelocity;
}

// Lays the page out in code. The ids must agree with those in BindControls and in the row lists
// above, because both skip an id without a window and a mismatch shows only as a dead field.
DialogTemplate CBHPPage::MakeTemplate()
{
    using K = DialogItemKind;
    constexpr DWORD kValue = ES_READONLY | ES_RIGHT;
    DialogTemplate t;
    t.id = kTemplate;
    t.caption = "BHP";
    t.cx = 442;
    t.cy = 308;
    auto& items = t.items;
    auto add = [&items](int id, K kind, const char* text, DWORD style, int x, int y, int cx, int cy) {
        items.push_back({id, kind, text, style, x, y, cx, cy});
    };
    // A labelled value: label, edit, unit (none with unitId 0). Middle-column labels are wider
    // and their units narrower, leaving room for the TVD column; a row without a TVD may
    // take a wider label.
    auto row = [&add](int labelId, const char* label, int editId, int unitId, const char* unit, int x, int y,
                      DWORD style = ES_READONLY | ES_RIGHT, int labelWidth = 0) {
        // The column is told from x. A row at 4 gets an 80-wide label, its edit at 86 and its unit
        // at 124. A row at 166 gets a 94-wide label, its edit at 262 and its unit from 300 to 324,
        // just short of the TVD column at 326.
        const bool left = x < 100;
        const int w = labelWidth > 0 ? labelWidth : left ? 80 : 94;
        add(labelId, K::Static, label, 0, x, y + 2, w, 8);
        add(editId, K::Edit, "", style, x + w + 2, y, 36, 12);
        if (unitId)
            add(unitId, K::Static, unit, 0, x + w + 40, y + 2, left ? 36 : 24, 8);
    };
    // The TVD column, right of the middle column's units and short of the wellbore picture.
    constexpr int kTvdX = 166 + 160, kTvdWidth = 32;
    // Left: production, inflow, fluids, state and comment.
    add(-1, K::GroupBox, "Production", 0, 2, 0, 160, 58);
    add(-1, K::Static, "Current", 0, 40, 9, 30, 8);
    add(-1, K::Static, "Potential", 0, 104, 9, 34, 8);
    // These arrays and the two after them run in parallel, so a new entry needs a place in each.
    // Index 2, gas, lands at y 44 with edits 2846 and 2849.
    const int current[] = {2843, 2845, 2846}, units[] = {1505, 1514, 1520}, potential[] = {2847, 2848, 2849};
    const char* names[] = {"Oil", "Water", "Gas"};
    const char* unitTexts[] = {"bbl/D", "bbl/D", "Mscf/D"};
    for (int i = 0; i < 3; ++i) {
        const int y = 18 + 13 * i;
        add(-1, K::Static, names[i], 0, 6, y + 2, 24, 8);
        add(current[i], K::Edit, "", kValue, 30, y, 36, 12);
        add(units[i], K::Static, unitTexts[i], 0, 68, y + 2, 28, 8);
        add(potential[i], K::Edit, "", kValue, 100, y, 40, 12);
    }
    add(-1, K::Static, "IPR Method", 0, 6, 64, 44, 8);
    add(IDC_IPR_METHOD, K::ComboBox, "", CBS_DROPDOWNLIST, 52, 62, 108, 40);
    row(-1, "PBHP/SBHP", 1400, 0, "", 4, 77);
    row(-1, "Producting Efficiency", 1407, 1408, "%", 4, 91);
    add(-1, K::GroupBox, "Fluid Densities", 0, 2, 105, 160, 58);
    row(-1, "Oil", 1383, 1534, "API", 4, 115);
    row(-1, "Water", 1387, 1540, "SG", 4, 129);
    row(1597, "Gas Gravity", 1598, 1599, "Air = 1", 4, 143);
    row(1602, "Acoustic Velocity", 1603, 2853, "ft/sec", 4, 167);
    add(-1, K::Static, "Well State:", 0, 6, 185, 40, 8);
    add(IDC_WELL_STATE, K::ComboBox, "", CBS_DROPDOWNLIST, 52, 183, 108, 40);
    add(IDC_COMMENT, K::Edit, "", ES_MULTILINE, 4, 200, 158, 84);
    // Middle: pressures, depths and columns.
    const int x = 166;
    row(IDC_PRESSURE_LABEL, "Casing Pressure", 2877, 2883, "psig", x, 0);
    add(IDC_BUILDUP_LABEL, K::Static, "Casing Pressure Buildup", 0, x, 15, 100, 8);
    // Passing ES_RIGHT alone drops the default ES_READONLY, so the template leaves dP and dT open
    // to typing; the SBHP row does the same.
    row(-1, "   dP", 2856, 2878, "psi", x, 24, ES_RIGHT);
    row(-1, "   dT", 2869, 2879, "min", x, 37, ES_RIGHT);
    row(-1, "Gas/Liquid Interface Pres.", 2903, 2901, "psia", x, 51);
    add(IDC_DEVIATED, K::Static, "Deviated Wellbore", 0, x + 90, 66, 70, 8);
    add(2888, K::Static, "TVD", 0, kTvdX, 66, 20, 8);
    row(-1, "Liquid Level Depth", 2890, 2892, "ft", x, 75);
    add(IDC_LIQUID_TVD, K::Edit, "", kValue, kTvdX, 75, kTvdWidth, 12);
    row(2859, "Pump Intake Depth", 1611, 2870, "ft", x, 89);
    add(2865, K::Static, "", 0, 0, 0, 0, 0);
    add(2866, K::Static, "TVD", 0, x + 128, 86, 0, 0);
    add(IDC_PUMP_TVD, K::Edit, "", kValue, kTvdX, 89, kTvdWidth, 12);
    row(-1, "Formation Depth", 2899, 2898, "ft", x, 103);
    add(2897, K::Static, "", 0, 0, 0, 0, 0);
    add(2900, K::Edit, "", kValue, kTvdX, 103, kTvdWidth, 12);
    add(IDC_SUBMERGENCE_GROUP, K::GroupBox, "Pump Submergence", 0, x - 2, 117, 192, 34);
    // The 124-wide label pushes the edit to 292 and the unit to 330, over the TVD column, which
    // this row does not use. The unit ends at 354, before the picture at 358.
    row(2861, "Total Gaseous Liquid Column HT", 1614, 2871, "ft", x, 125, ES_READONLY | ES_RIGHT, 124);
    add(2867, K::Static, "", 0, 0, 0, 0, 0);
    row(2863, "Equivalent Gas Free Liquid HT", 1617, 2872, "ft", x, 138, ES_READONLY | ES_RIGHT, 124);
    add(2868, K::Static, "", 0, 0, 0, 0, 0);
    add(IDC_ANNULAR_GROUP, K::GroupBox, "Annular ", 0, x - 2, 152, 192, 32);
    row(IDC_GAS_FLOW_LABEL, "Gas Flow", IDC_GAS_FLOW, 2907, "Mscf/D", x, 160);
    row(2971, "% Liquid", 2972, 0, "", x, 172);
    add(2914, K::GroupBox, "Liquid Below Tubing", 0, x - 2, 185, 192, 30);
    add(2909, K::Static, "Oil", 0, x, 195, 14, 8);
    add(IDC_OIL_BELOW, K::Edit, "", kValue, x + 14, 193, 26, 12);
    add(2912, K::Static, "%", 0, x + 42, 195, 8, 8);
    add(2917, K::Static, "Water", 0, x + 52, 195, 22, 8);
    add(2916, K::Edit, "", kValue, x + 74, 193, 26, 12);
    add(2915, K::Static, "%", 0, x + 102, 195, 8, 8);
    add(2920, K::Static, "% Liquid Below Tubing", 0, x, 205, 80, 8);
    add(2922, K::Edit, "", kValue, x + 84, 203, 26, 12);
    add(2921, K::Static, "%", 0, x + 112, 205, 8, 8);
    row(IDC_PIP_LABEL, "Pump Intake Pressure", IDC_PIP, 2923, "psia", x, 218);
    row(2973, "PBHP", IDC_PBHP, 2975, "psia", x, 232);
    row(2936, "Oil Column Height", IDC_OIL_COLUMN, 2939, "ft", x, 218);
    add(2918, K::Static, "", 0, 0, 0, 0, 0);
    add(2919, K::Static, "TVD", 0, 0, 0, 0, 0);
    add(IDC_OIL_COLUMN_TVD, K::Edit, "", kValue, kTvdX, 218, kTvdWidth, 12);
    row(2946, "Water Column Height", IDC_WATER_COLUMN, 2948, "ft", x, 232);
    add(2951, K::Static, "", 0, 0, 0, 0, 0);
    add(2947, K::Static, "TVD", 0, 0, 0, 0, 0);
    add(2945, K::Edit, "", kValue, kTvdX, 232, kTvdWidth, 12);
    row(-1, "Reservoir Pressure (SBHP)", IDC_SBHP, IDC_SBHP_UNIT, "psia", x, 250, ES_RIGHT);
    // Right: the wellbore and the worksheets.
    add(IDC_DIAGRAM, K::Static, "", 0, 358, 2, 82, 232);
    add(IDC_SBHP_WORKSHEET, K::PushButton, "SBHP Worksheet...", 0, 358, 240, 82, 14);
    add(IDC_LIQUID_BELOW, K::PushButton, "Liquid Below Tubing...", 0, 358, 258, 82, 14);
    // Place holders without a size are not needed on the page.
    std::erase_if(items, [](const DialogItem& item) { return item.cx == 0 && item.id != -1; });
    // These nine ids lost their zero-width entries just above and come back as 1 by 1 statics, so
    // each is still present exactly once.
    for (int id : {2865, 2866, 2867, 2868, 2897, 2918, 2919, 2947, 2951})
        items.push_back({id, K::Static, "", 0, 0, 0, 1, 1, true});
    CBase_Page::AddNavButtons(t, 291);
    return t;
}

BOOL CBHPPage::OnInitDialog()
{
    // Calls CBase_Page directly, past CAcuAnalPage's version and its graph steps, which is why the
    // analysis lookup is repeated here.
    CBase_Page::OnInitDialog();
    m_pAnalysis = m_pTest ? dynamic_cast<CQFTestAnalysis*>(m_pTest->GetTestAnalysis()) : nullptr;
    m_diagram.SubclassDlgItem(IDC_DIAGRAM, this);
    // Wraps a plain member in a data object so that it can be bound like any other cell. It has to
    // exist before BindControls, which would otherwise skip the velocity field; Recalculate later
    // writes the member.
    m_pdoAcousticVelocity = CDataManager::CreateDataObject(nullptr, "m_pdoAcousticVelocity", "Acoustic Velocity");
    if (m_pdoAcousticVelocity) {
        m_pdoAcousticVelocity->Bind(CDataInfo::kTypeDouble, &m_dAcousticVelocity, 1, 1);
        m_pdoAcousticVelocity->SetUnit("FT_S", "FT_S");
    }
    Visibility();
    BindControls();
    m_binder.Refresh();
    if (m_pAnalysis) {
        const CWellData* well = SessionWell();
        const double kb = well ? well->GetKellyBushing() : 0.0;
        // A missing kelly bushing counts as zero: a datum of 5000 with a bushing of 12 gives 4988,
        // and without one 5000. Without a well the depth itself is passed as missing.
        const double formation = well ? well->m_pdoDatumDepth - (Has(kb) ? kb : 0.0) : kMissingValue;
        const CQFTestAnalysis::Pressures& p = m_pAnalysis->m_Pressures;
        // The gas condition, a value above 0.05, is the same as in FeedDiagram. Change both
        // together, or the picture would switch at the first recalculation.
        m_diagram.SetGeometry(m_pAnalysis->m_Depth.md, p.waterDepthProducing, formation, p.pumpBelowKB,
                              well ? well->m_pdoCsgID : kMissingValue, well ? well->GetTubingOD() : kMissingValue,
                              Has(p.gasFlow) && p.gasFlow > 0.05, p.calcOilFraction);
        m_diagram.GetData()->SetShowOil(m_pAnalysis->IsOilShown());
    }
    return TRUE;
}

void CBHPPage::BindControls()
{
    CQFTestAnalysis* a = m_pAnalysis;
    CWellDataDO_Mgr* c = CWellDataDO_Mgr::GetWellDataDO_Mgr();
    // Gives null without an analysis, and Bind then makes no control, so the page still opens with
    // those fields unbound.
    auto own = [a](const char* name) { return a ? a->FindDataObject(name) : nullptr; };
    CAcuBinder& b = m_binder;
    // The closure captures the page, so it must not outlive it; the destructor deletes the
    // controls that could run it.
    auto recalc = [this] { Recalculate(); };
    if (c) {
        b.BindEdit(c->m_pdoBOPD, 2843, 1505);
        b.BindEdit(c->m_pdoBWPD, 2845, 1514);
        b.BindEdit(c->m_pdoMCF, 2846, 1520);
        b.BindEdit(c->m_pdoOilAPI, 1383, 1534);
        b.BindEdit(c->m_pdoSG_Water, 1387, 1540);
        b.BindEdit(c->m_pdoDeltaPressure, 2856, 2878);
        b.BindEdit(c->m_pdoDeltaTime, 2869, 2879);
        b.BindEdit(c->m_pdoPumpDepth, 1611, 2870);
        b.BindEdit(c->m_pdoPumpDepthTVD, IDC_PUMP_TVD);
        b.BindEdit(c->m_pdoDatumDepth, 2899, 2898);
        b.BindEdit(c->m_pdoDatumDepthTVD, 2900);
        b.BindEdit(c->m_pdoProducingBHP, IDC_PBHP, 2975);
        // The only catalogue field here with a commit action: a new SBHP runs the whole
        // calculation again.
        b.BindEnterEdit(c->m_pdoStaticBHP, IDC_SBHP, IDC_SBHP_UNIT, recalc);
    }
    b.BindEdit(own("m_pdoOilProdPotential"), 2847);
    b.BindEdit(own("m_pdoWaterProdPotential"), 2848);
    b.BindEdit(own("m_pdoGasProdPotential"), 2849);
    b.BindCombo(own("m_pdoIPRMethod"), IDC_IPR_METHOD, {"Vogel", "Productivity Index"}, {}, recalc);
    b.BindEdit(own("m_pdoPBHP_SBHP"), 1400);
    b.BindEdit(own("m_pdoProdRateEfficiency"), 1407);
    b.BindEdit(own("m_pdoSGGas"), 1598);
    b.BindEdit(m_pdoAcousticVelocity, 1603, 2853);
    b.BindEdit(own("m_pdoCsgPressure"), 2877, 2883);
    b.BindEdit(own("m_pdoInterfacePres"), 2903, 2901);
    b.BindEdit(own("m_pdoMainDepthToLiqLev"), 2890, 2892);
    b.BindEdit(own("m_pdoMainDepthToLiqLevTVD"), IDC_LIQUID_TVD);
    b.BindEdit(own("m_pdoHeightGaseousLiqCol"), 1614, 2871);
    b.BindEdit(own("m_pdoHeightGasFreeLiqCol"), 1617, 2872);
    b.BindEdit(own("m_pdoGasFlow"), IDC_GAS_FLOW, 2907);
    b.BindEdit(own("m_pdoPercentLiquid"), 2972);
    b.BindEdit(own("m_pdoCalcFractionOilStreamBelowPump"), IDC_OIL_BELOW);
    b.BindEdit(own("m_pdoCalcFractionWaterStreamBelowPump"), 2916);
    b.BindEdit(own("m_pdoCalcLiqFractionBelowPump"), 2922);
    b.BindEdit(own("m_pdoPumpIntakePres"), IDC_PIP, 2923);
    b.BindEdit(own("m_pdoOilColumnMD"), IDC_OIL_COLUMN, 2939);
    b.BindEdit(own("m_pdoOilColumnTVD"), IDC_OIL_COLUMN_TVD);
    b.BindEdit(own("m_pdoWaterColumnMD"), IDC_WATER_COLUMN, 2948);
    b.BindEdit(own("m_pdoWaterColumnTVD"), 2945);
    std::vector<std::string> states = {"Producing", "Static"};
    // Outside analysis mode 1 the list has just the two states, so Transient cannot be picked
    // there.
    if (a && a->m_nAnalysisMode == 1)
        states.push_back("Transient");
    // The state gets its own action instead of recalc, because it decides which rows are shown as
    // well as the results.
    if (a)
        if (CDataObject* state = a->GetDataGroup() ? a->FindDataObject("WELLSTATE") : nullptr)
            b.BindCombo(state, IDC_WELL_STATE, states, {}, [this] { OnWellStateChanged(); });
    b.BindEnterEdit(own("m_pdoComment"), IDC_COMMENT, 0, {});
}

void CBHPPage::FeedDiagram()
{
    if (!m_pAnalysis)
        return;
    CWellboreData* data = m_diagram.GetData();
    // A missing depth goes to the picture as 0, the top of the well.
    data->SetLiquidLevel(Has(m_pAnalysis->m_Depth.md) ? m_pAnalysis->m_Depth.md : 0.0);
    data->SetShowOil(m_pAnalysis->IsOilShown());
    data->SetOilColumnBottom(Has(m_pAnalysis->m_Pressures.waterDepthProducing) ? m_pAnalysis->m_Pressures.waterDepthProducing
                                                                                : 0.0);
    const double gas = m_pAnalysis->m_Pressures.gasFlow;
    data->SetGaseousColumn(Has(gas) && gas > 0.05);
    m_diagram.Invalidate();
    // Paints at once instead of leaving the invalidated picture to a later paint message.
    m_diagram.UpdateWindow();
}

void CBHPPage::Recalculate()
{
    ++m_nRecalculations;
    if (!m_pAnalysis)
        return;
    (void)m_pAnalysis->LoadCasingPressure();
    (void)m_pAnalysis->CalcBHPAndStore();
    // Read after the calculation and before the broadcast below, so the velocity field shows the
    // value that belongs to the new pressures.
    m_dAcousticVelocity = m_pAnalysis->GetAcousticVelocity();
    // A page not in front stops here with its results stored but not drawn. Activation calls
    // Recalculate again, which brings the display up to date.
    if (!m_bActive)
        return;
    FeedDiagram();
    if (CWellDataDO_Mgr* catalogue = CWellDataDO_Mgr::GetWellDataDO_Mgr())
        catalogue->SetPressureFormat(SessionWell());
    // Comes last, once the cells and the pressure format are both in place for the controls to
    // show.
    CControlManager::Broadcast(nullptr, WM_DO_UPDATE, nullptr, 1);
}

void CBHPPage::Visibility()
{
    // Without an analysis this is false, so the page falls back to the static layout.
    const bool producing = m_pAnalysis && m_pAnalysis->IsProducing();
    const CWellData* well = SessionWell();
    const bool deviated = well && well->GetDeviatedWellbore().IsDeviated();
    EnableItem(IDC_IPR_METHOD, producing);
    if (CWnd* sbhp = GetDlgItem(IDC_SBHP))
        sbhp->ModifyStyle(producing ? DWORD{ES_READONLY} : DWORD{0}, producing ? DWORD{0} : DWORD{ES_READONLY});
    m_diagram.GetData()->SetOption(producing);
    ShowItem(IDC_SBHP_WORKSHEET, !producing);
    ShowItems(kStaticRows, !producing);
    ShowItem(IDC_DEVIATED, deviated);
    ShowItems(kTvdRows, deviated);
    ShowItems(kColumnTvdRows, deviated && !producing);
    ShowItems(kProducingRows, producing);
    // Has to follow the producing rows, which include all of these ids; in the other order they
    // would be shown again. The same holds for the three gas-flow ids below.
    if (producing && !(m_pAnalysis && m_pAnalysis->HasLiquidBelowPump()))
        ShowItems(kLiquidBelowRows, FALSE);
    if (m_pAnalysis && m_pAnalysis->GetFlowPathCase() == 1)
        ShowItems({2902, 2904, 2907}, FALSE);
}

void CBHPPage::Labels()
{
    const CWellData* well = SessionWell();
    // Ordinary wells keep the template's wording. Past this line the well is known to be non-null.
    if (!IsSpecialWell(well) || !m_pAnalysis)
        return;
    const bool tubing = m_pAnalysis->IsTubingShot();
    const char* what = tubing ? "Tubing" : "Casing";
    SetItemText(IDC_PRESSURE_LABEL, std::string(what) + " Pressure");
    SetItemText(IDC_BUILDUP_LABEL, std::string(what) + " Pressure Buildup");
    SetItemText(IDC_ANNULAR_GROUP, what);
    // Looks at the opposite string: a tubing shot needs a casing diameter, any other shot a tubing
    // diameter. Without it the intake rows are hidden and keep their labels.
    const bool intake = tubing ? well->HasCasingOD() : well->HasTubingOD();
    ShowItems(kPumpIntakeRows, intake);
    if (intake) {
        SetItemText(IDC_PIP_LABEL, "Tubing Intake Pressure");
        SetItemText(IDC_PUMP_DEPTH_LABEL, "Tubing Intake Depth");
    }
}

BOOL CBHPPage::OnSetActive()
{
    const BOOL result = CAcuAnalPage::OnSetActive();
    // Must be set before Recalculate is called below, which otherwise returns without drawing.
    m_bActive = 1;
    Visibility();
    Labels();
    // The flag keeps a second activation without a leave in between from registering the callback
    // twice.
    if (m_pTest && m_pTest->GetBkgndAcqFlag() && !m_bFollowing)
        if (CSCH_Mgr* scheduler = CSCH_Mgr::GetSCH_Mgr()) {
            scheduler->Register(&CBHPPage::PointStoredCallback, this, CPresBUBkgrndAcq::kKeyPointStored);
            m_bFollowing = true;
        }
    if (const CWellData* well = SessionWell()) {
        // A water rate of 0.01 or less counts as no water in the picture.
        m_diagram.GetData()->SetShowWater(well->GetWaterRate() > 0.01);
        if (m_pAnalysis)
            m_diagram.GetData()->SetFlowPathCase(m_pAnalysis->GetFlowPathCase());
    }
    // Follows the picture's settings above, so its redraw already uses them.
    Recalculate();
    if (IsSpecialWell(SessionWell()))
        SetItemText(IDC_SUBMERGENCE_GROUP, "Formation Submergence");
    return result;
}

BOOL CBHPPage::OnKillActive()
{
    m_bActive = 0;
    StopFollowing();
    return CAcuAnalPage::OnKillActive();
}

// May be called repeatedly, since the flag ends a second call at once. Leaving the page,
// destroying its window and the destructor all come through here, whichever happens first.
void CBHPPage::StopFollowing()
{
    if (!m_bFollowing)
        return;
    // Only this page's registration: the casing-pressure page may follow the build-up too.
    if (CSCH_Mgr* scheduler = CSCH_Mgr::GetSCH_Mgr())
        scheduler->Unregister(&CBHPPage::PointStoredCallback, this);
    m_bFollowing = false;
}

// The cast is unchecked: the pointer must be the CBHPPage that was passed to Register.
void CBHPPage::PointStoredCallback(void* page) { static_cast<CBHPPage*>(page)->Recalculate(); }

LRESULT CBHPPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Done before the base handles the message, so that a stored point cannot start a redraw on a
    // window being torn down.
    if (message == WM_DESTROY)
        StopFollowing();
    return CAcuAnalPage::WindowProc(message, wParam, lParam);
}

BOOL CBHPPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_SBHP_WORKSHEET: OpenStaticWorksheet(); return TRUE;
        case IDC_LIQUID_BELOW: OpenLiquidBelowTubing(); return TRUE;
        default: break;
        }
    }
    return CAcuAnalPage::OnCommand(wParam, lParam);
}

void CBHPPage::OnWellStateChanged()
{
    // Visibility goes first because it sets the rows from the new state; Labels then adjusts the
    // intake rows for flowing, gas-lift and plunger-lift wells and would be overridden in the
    // other order.
    Visibility();
    Recalculate();
    Labels();
}

void CBHPPage::OpenStaticWorksheet()
{
    CReservoirPressureStaticDlg dlg(this);
    // Cancelling skips the recalculation.
    if (dlg.DoModal() == IDOK)
        Recalculate();
}

void CBHPPage::OpenLiquidBelowTubing()
{
    if (!m_pAnalysis)
        return;
    CLiqBelowTubularDlg dlg(this);
    // Set before DoModal because the constructor receives only the parent, not the analysis to
    // work on.
    dlg.m_pAnalysis = m_pAnalysis;
    if (dlg.DoModal() != IDOK)
        return;
    (void)m_pAnalysis->CalcBHPAndStore();
    // Taken by reference after the calculation, so the picture gets the new fractions. Unlike
    // Recalculate, this path does not load the casing pressure again.
    const CQFTestAnalysis::Pressures& p = m_pAnalysis->m_Pressures;
    m_diagram.GetData()->SetOilBelowTubing(p.calcOilFraction);
    // The scale is percent: a calculated 40 is passed as 40, while a missing value is drawn as all
    // water.
    m_diagram.GetData()->SetWaterBelowTubing(Has(p.calcWaterFraction) ? p.calcWaterFraction : 100.0);
    CControlManager::Broadcast(nullptr, WM_DO_UPDATE, nullptr, 1);
    m_diagram.Invalidate();
}

