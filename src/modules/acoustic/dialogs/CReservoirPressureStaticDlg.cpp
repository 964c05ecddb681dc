/*
 * Computes the static bottom-hole pressure through the analysis and draws the producing and
 * shut-in wellbores side by side. Every recalculation runs through CalculateStatic, which asks the
 * analysis for the pressure, optionally copies it to the session's well, then redraws the diagrams
 * and broadcasts an update to the bound controls. OnInitDialog must settle m_pAnalysis first,
 * since the bindings and the diagram geometry depend on it. m_bStored remembers whether the well
 * took a value and decides what DoModal returns.
 */
#include "modules/acoustic/dialogs/CReservoirPressureStaticDlg.h"

#include "modules/acoustic/sheet/AcousticTemplates.h"
#include "modules/acoustic/sheet/CAcuBinder.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"

#include "app/session/CSession_Mgr.h"
#include "calc/CalcMissing.h"
#include "framework/controls/CControlManager.h"
#include "framework/datainfo/CDataInfo.h"
#include "framework/data/CDataObject.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "platform/ui/resources/StringTable.h"
#include "welldata/CWellDataDO_Mgr.h"

namespace {

bool Has(double v) { return calc::IsValue(v); }

// Looked up afresh on each use instead of being kept, so callers must handle null each time.
CWellData* SessionWell()
{
    const CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    return session ? session->GetWellData() : nullptr;
}

} // namespace

CReservoirPressureStaticDlg::CReservoirPressureStaticDlg(CWnd* parent) : CDialog(MakeTemplate(), parent)
{
    acoustictemplates::Register();
}

// The controls must go first: m_pdoComputedSBHP, to which one of them is bound, is a member and is
// destroyed right after this body.
CReservoirPressureStaticDlg::~CReservoirPressureStaticDlg() { CControlManager::DeleteControlsOf(this); }

DialogTemplate CReservoirPressureStaticDlg::MakeTemplate()
{
    using K = DialogItemKind;
    constexpr DWORD kValue = ES_READONLY | ES_RIGHT;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Reservoir Pressure (Shut-In Case)";
    t.cx = 420;
    t.cy = 290;
    t.items = {
        {IDC_TEXT, K::Static, "", SS_NOPREFIX, 6, 4, 408, 64},
        {3065, K::GroupBox, "Producing Case", 0, 4, 72, 150, 190},
        {IDC_PRODUCING_DIAGRAM, K::Static, "", 0, 10, 84, 50, 172},
        {-1, K::Static, "Liquid Level", 0, 64, 96, 50, 8},
        {IDC_PRODUCING_LEVEL, K::Edit, "", ES_RIGHT, 64, 106, 50, 12},
        {IDC_PRODUCING_LEVEL_UNIT, K::Static, "ft", 0, 116, 108, 30, 8},
        {-1, K::Static, "Percent Liquid", 0, 64, 126, 56, 8},
        {IDC_PERCENT_LIQUID, K::Edit, "", ES_RIGHT, 64, 136, 50, 12},
        {-1, K::Static, "%", 0, 116, 138, 10, 8},
        {3066, K::GroupBox, "Static Case", 0, 160, 72, 256, 190},
        {IDC_STATIC_DIAGRAM, K::Static, "", 0, 166, 84, 50, 172},
        {-1, K::Static, "Casing Pressure", 0, 222, 88, 70, 8},
        {IDC_CASING_PRESSURE, K::Edit, "", kValue, 296, 86, 50, 12},
        {2968, K::Static, "psig", 0, 348, 88, 40, 8},
        {-1, K::Static, "Liquid Level", 0, 222, 104, 70, 8},
        {IDC_LIQUID_DEPTH, K::Edit, "", kValue, 296, 102, 50, 12},
        {2970, K::Static, "ft", 0, 348, 104, 40, 8},
        {-1, K::Static, "Pump Depth", 0, 222, 120, 70, 8},
        {IDC_PUMP_DEPTH, K::Edit, "", kValue, 296, 118, 50, 12},
        {1526, K::Static, "ft", 0, 348, 120, 40, 8},
        {-1, K::Static, "Formation Depth", 0, 222, 136, 70, 8},
        {IDC_FORMATION_DEPTH, K::Edit, "", kValue, 296, 134, 50, 12},
        {1532, K::Static, "ft", 0, 348, 136, 40, 8},
        {-1, K::Static, "Oil", 0, 222, 152, 70, 8},
        {IDC_OIL, K::Edit, "", kValue, 296, 150, 50, 12},
        {2953, K::Static, "ft", 0, 348, 152, 40, 8},
        {-1, K::Static, "Water", 0, 222, 168, 70, 8},
        {IDC_WATER, K::Edit, "", kValue, 296, 166, 50, 12},
        {2955, K::Static, "ft", 0, 348, 168, 40, 8},
        {-1, K::Static, "SBHP", 0, 222, 188, 70, 8},
        {IDC_SBHP, K::Edit, "", kValue, 296, 186, 50, 12},
        {IDC_SBHP_UNIT, K::Static, "psia", 0, 348, 188, 40, 8},
        {IDC_APPLY_PRODUCING, K::CheckBox, "Apply Producting Case to Static Bottom Hole Pressure Calculations", 0, 6,
         268, 260, 10},
        {IDC_CALCULATE, K::PushButton, "&Calculate", 0, 290, 268, 60, 14},
        {IDOK, K::PushButton, "Close", BS_DEFPUSHBUTTON, 356, 268, 58, 14},
    };
    return t;
}

BOOL CReservoirPressureStaticDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_TEXT, StringTable::Load(IDS_INSTRUCTIONS));
    // An analysis set by the caller wins. Otherwise a missing session, a missing test or an
    // analysis of another type each leave the pointer null, and the dialog opens with only the
    // well's fields bound. The test name is a lookup key and must keep this spelling.
    if (!m_pAnalysis)
        if (const CSession_Mgr* session = CSession_Mgr::GetSession_Mgr())
            if (CTest* test = session->GetTest("ACCOUSTIC"))
                m_pAnalysis = dynamic_cast<CQFTestAnalysis*>(test->GetTestAnalysis());
    m_producing.SubclassDlgItem(IDC_PRODUCING_DIAGRAM, this);
    m_static.SubclassDlgItem(IDC_STATIC_DIAGRAM, this);
    m_pBinder = std::make_unique<CAcuBinder>(this);
    CAcuBinder& b = *m_pBinder;
    // Shared by both producing-case edits and the check box, so committing any of them
    // recalculates and stores, just as the Calculate button does.
    auto store = [this] { CalculateStatic(true); };
    if (CWellDataDO_Mgr* c = CWellDataDO_Mgr::GetWellDataDO_Mgr()) {
        b.BindEdit(c->m_pdoCsgPressure, IDC_CASING_PRESSURE, 2968);
        b.BindEdit(c->m_pdoPumpDepth, IDC_PUMP_DEPTH, 1526);
        b.BindEdit(c->m_pdoDatumDepth, IDC_FORMATION_DEPTH, 1532);
    }
    if (CQFTestAnalysis* a = m_pAnalysis) {
        b.BindEnterEdit(a->FindDataObject("m_pdoProdDepthLiqLevel"), IDC_PRODUCING_LEVEL, IDC_PRODUCING_LEVEL_UNIT, store);
        b.BindEnterEdit(a->FindDataObject("m_pdoProdPctLiquidCorFactor"), IDC_PERCENT_LIQUID, 0, store);
        b.BindEdit(a->FindDataObject("m_pdoMainDepthToLiqLev"), IDC_LIQUID_DEPTH, 2970);
        b.BindEdit(a->FindDataObject("m_pdoOilColumnMD"), IDC_OIL, 2953);
        b.BindEdit(a->FindDataObject("m_pdoWaterColumnMD"), IDC_WATER, 2955);
        b.BindCheck(a->FindDataObject("m_pdoApplyProdCase"), IDC_APPLY_PRODUCING, store);
        // The worksheet's own result until the operator stores it.
        m_pdoComputedSBHP = std::make_unique<CDataObject>("m_pdoComputedSBHP", "SBHP");
        // Bound by address to the analysis's own field, so the edit shows whatever CalcStaticBHP
        // last left there. The analysis must therefore outlive the dialog's controls.
        m_pdoComputedSBHP->Bind(CDataInfo::kTypeDouble, &a->m_Pressures.sbhp, 1, 1);
        m_pdoComputedSBHP->SetUnit("PSIA", "PRESSURE_G_A");
        b.BindEdit(m_pdoComputedSBHP.get(), IDC_SBHP, IDC_SBHP_UNIT);
    }
    const CWellData* well = SessionWell();
    // A missing kelly bushing height counts as 0, while a missing datum depth keeps the formation
    // depth missing. A datum of 5000 with a bushing height of 12 gives 4988, which matches the
    // below-KB depths passed to the diagrams.
    const double kb = well && Has(well->GetKellyBushing()) ? well->GetKellyBushing() : 0.0;
    const double formation = well && Has(well->m_pdoDatumDepth) ? well->m_pdoDatumDepth - kb : kMissingValue;
    const double casingID = well ? well->m_pdoCsgID : kMissingValue;
    const double tubingOD = well ? well->GetTubingOD() : kMissingValue;
    if (m_pAnalysis) {
        const CQFTestAnalysis::Pressures& p = m_pAnalysis->m_Pressures;
        // The zeros only fill the places of the producing levels; UpdateDiagrams, reached through
        // CalculateStatic below, sets the real ones. For the static diagram it later renews just
        // the oil column bottom and the water flag, so m_Depth.md is handed over here alone.
        m_producing.SetGeometry(0.0, 0.0, formation, p.pumpBelowKB, casingID, tubingOD, p.liquidCorrection < 100.0, 100.0);
        m_static.SetGeometry(m_pAnalysis->m_Depth.md, p.staticWaterDepthBelowKB, formation, p.pumpBelowKB, casingID,
                             tubingOD, false, p.calcOilFraction);
    }
    CalculateStatic(false);
    return TRUE;
}

void CReservoirPressureStaticDlg::CalculateStatic(bool store)
{
    CWellData* well = SessionWell();
    // The order of the tests matters. CalcStaticBHP runs whenever there is an analysis, even with
    // store false, because the worksheet must show a result on opening; the well is touched only
    // after the calculation succeeded and store was asked for.
    if (m_pAnalysis && m_pAnalysis->CalcStaticBHP() && store && well) {
        well->SetStaticBHP(m_pAnalysis->m_Pressures.sbhp);
        m_bStored = true;
    }
    // Both steps run even when the calculation fails or nothing was stored, so the diagrams and
    // controls still follow the edited inputs.
    UpdateDiagrams();
    CControlManager::Broadcast(nullptr, WM_DO_UPDATE, nullptr, 1);
}

void CReservoirPressureStaticDlg::UpdateDiagrams()
{
    if (!m_pAnalysis)
        return;
    const CQFTestAnalysis::Pressures& p = m_pAnalysis->m_Pressures;
    CWellboreData* producing = m_producing.GetData();
    CWellboreData* shut = m_static.GetData();
    // Without a producing level the level and the oil column bottom both fall back to 0, so the
    // diagram does not keep a level from an earlier input.
    if (Has(p.producingDepth)) {
        producing->SetLiquidLevel(p.producingDepth);
        producing->SetShowOil(m_pAnalysis->IsOilShown());
        producing->SetOilColumnBottom(Has(p.waterDepthProducing) ? p.waterDepthProducing : 0.0);
    } else {
        producing->SetLiquidLevel(0.0);
        producing->SetOilColumnBottom(0.0);
    }
    shut->SetOilColumnBottom(Has(p.staticWaterDepthBelowKB) ? p.staticWaterDepthBelowKB : 0.0);
    // A correction of 80 marks the column as gaseous; 100 or a missing value does not.
    producing->SetGaseousColumn(Has(p.liquidCorrection) && p.liquidCorrection < 100.0);
    const CWellData* well = SessionWell();
    // Water is shown on both diagrams from the same well rate. A rate of 0.01 or less, or no well
    // at all, hides it.
    const bool water = well && well->GetWaterRate() > 0.01;
    producing->SetShowWater(water);
    shut->SetShowWater(water);
    for (CBaseWellboreDgm* diagram : {&m_producing, &m_static}) {
        // UpdateWindow paints at once instead of waiting for the next paint message, so it has to
        // follow all the setters above.
        diagram->Invalidate();
        diagram->UpdateWindow();
    }
}

BOOL CReservoirPressureStaticDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_CALCULATE) {
        CalculateStatic(true);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

// Replaces the base handler to choose the result. m_bStored is never cleared, so one stored value
// gives IDOK even if a later calculation fails.
void CReservoirPressureStaticDlg::OnOK() { EndDialog(m_bStored ? IDOK : IDCANCEL); }

LRESULT CReservoirPressureStaticDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Removes the bound controls together with the window, while the data objects they use still
    // exist.
    if (message == WM_DESTROY)
        CControlManager::DeleteControlsOf(this);
    return CDialog::WindowProc(message, wParam, lParam);
}
