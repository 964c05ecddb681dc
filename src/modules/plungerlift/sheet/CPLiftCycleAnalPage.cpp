/*
 * Shows one plunger-lift cycle step by step, with calculated rates, depths and pressures beside a
 * wellbore drawing. The position is the analysis' m_nCurrentStep: the scroll bar and the play
 * timer change it and then call ShowCurrentStep, which calculates, redraws and refreshes in that
 * order. A new step increment or IPR method goes through Recalculate, which runs the dynamic IPR
 * again before showing the step. The edits are bound from the Fields table, partly to analysis
 * objects and partly to well data. The page does not own the analysis, so what it writes there
 * outlasts it.
 */
#include "modules/plungerlift/sheet/CPLiftCycleAnalPage.h"

#include "framework/controls/CControlManager.h"
#include "framework/controls/CExCombo.h"
#include "framework/controls/CExEdit.h"
#include "framework/controls/CUnitsCtrl.h"
#include "modules/plungerlift/dialogs/CFlowUnitWnd.h"
#include "modules/plungerlift/acquisition/CPLiftMgr.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"
#include "modules/plungerlift/sheet/PLiftAnalTemplates.h"
#include "modules/plungerlift/sheet/PLiftPageRegistry.h"
#include "modules/plungerlift/sheet/PLiftPageTools.h"
#include "platform/ui/windows/CWaitCursor.h"
#include "welldata/CWellDataDO_Mgr.h"

#include <algorithm>

namespace {

// Turns a key from the Fields table into the matching well data object. An unknown key or a
// missing manager gives null, and OnInitDialog then leaves that field unbound. A new row marked as
// well data also needs a line here.
CDataObject* WellObject(const std::string& key)
{
    CWellDataDO_Mgr* w = CWellDataDO_Mgr::GetWellDataDO_Mgr();
    if (!w)
        return nullptr;
    if (key == "BOPD") return w->m_pdoBOPD;
    if (key == "BWPD") return w->m_pdoBWPD;
    if (key == "MCF") return w->m_pdoMCF;
    if (key == "OilAPI") return w->m_pdoOilAPI;
    if (key == "SG_Water") return w->m_pdoSG_Water;
    if (key == "StaticBHP") return w->m_pdoStaticBHP;
    return nullptr;
}

// Each of these labels gets its own flow-unit window, and OnFlowUnitChange keeps them all on one
// unit.
constexpr int kFlowUnitLabels[] = {CPLiftCycleAnalPage::IDC_FORMATION_UNIT, CPLiftCycleAnalPage::IDC_CASING_UNIT,
                                   CPLiftCycleAnalPage::IDC_TUBING_UNIT, CPLiftCycleAnalPage::IDC_FLOW_LINE_UNIT};

} // namespace

const std::vector<CPLiftCycleAnalPage::Field>& CPLiftCycleAnalPage::Fields()
{
    // A row holds the edit's id, the id of its units control (0 for none), a caption, the object's
    // name and whether it is well data. The first row binds edit 2843 and units control 1505 to
    // WellObject("BOPD"); the row of 2847 has no units control and looks its object up in the
    // analysis.
    static const std::vector<Field> fields{
        {2843, 1505, "Oil", "BOPD", true},
        {2845, 1514, "Water", "BWPD", true},
        {2846, 1520, "Gas", "MCF", true},
        {2847, 0, "Oil Potential", "m_pdoOilProdPotential", false},
        {2848, 0, "Water Potential", "m_pdoWaterProdPotential", false},
        {2849, 0, "Gas Potential", "m_pdoGasProdPotential", false},
        {1400, 0, "PBHP/SBHP", "m_pdoPBHP_SBHP", false},
        {1407, 0, "Producting Efficiency %", "m_pdoProdEfficiency", false},
        {1383, 1534, "Oil Density", "OilAPI", true},
        {1387, 1540, "Water Density", "SG_Water", true},
        {1598, 0, "Gas Gravity (Air = 1)", "m_pdoGasGravity", false},
        {3751, 0, "Time of Analysis", "m_pdoTimeAnalysis", false},
        {3713, 0, "Elapsed", "m_pdoElapsedTime", false},
        {IDC_STEP_INCREMENT, 0, "Step Increment Sec/Step", "m_pdoStepIncrement", false},
        {1292, 0, "Comment", "m_pdoComment", false},
        {3782, 3784, "Tubing", "m_pdoTubingPressure", false},
        {2877, 2883, "Casing", "m_pdoCasingPressure", false},
        {3841, 3855, "Plunger Depth", "m_pdoPlungerDepth", false},
        {2858, 2880, "Plunger Velocity", "m_pdoPlungerVelocity", false},
        {2885, 0, "Tubing Pressure Buildup psi /min", "m_pdoDpDt", false},
        {2906, 0, "% Liquid", "m_pdoPercentLiquid", false},
        {2862, 2887, "Gaseous Liquid Level", "m_pdoGasLiquidLevel", false},
        {2860, 2905, "Liquid Level (Gas Free)", "m_pdoGasFreeLiqLevel", false},
        {2864, 2908, "Tubing Intake Depth", "m_pdoTubingIntakeDepth", false},
        {2866, 2910, "Formation Depth", "m_pdoFormationDepth", false},
        {3851, 0, "Plunger Lift Operational Cycle", "m_pdoOperationCycle", false},
        {2895, 0, "Liquid Production STB/Cyc", "m_pdoSTBPerCycle", false},
        {2911, 0, "Rate STB/D", "m_pdoRateSTBPerDay", false},
        {2940, 2938, "Liquid at Bottom of Tubing", "m_pdoGasFreeHeight", false},
        {2943, 2944, "", "m_pdoGaseousBarrel", false},
        {3850, 3857, "Tubing Intake Pressure", "m_pdoTubingIntake", false},
        {2974, 2975, "PBHP", "m_pdoPBHP", false},
        {1568, 2855, "Reservoir Pressure (SBHP)", "StaticBHP", true},
        {IDC_FORMATION_RATE, 0, "Formation", "m_pdoFormationFlowRate", false},
        {IDC_CASING_RATE, 0, "Casing", "m_pdoCasingFlowRate", false},
        {IDC_TUBING_RATE, 0, "Tubing Effect", "m_pdoTubingFlowRate", false},
        {IDC_FLOW_LINE_RATE, 0, "Flow Line", "m_pdoFlowLineFlowRate", false},
    };
    return fields;
}

CPLiftCycleAnalPage::CPLiftCycleAnalPage() : CBase_Page(pliftanaltemplates::Registered(kTemplate), kCaption)
{
    SetHelpContextId(kHelpContext);
}

CPLiftCycleAnalPage::~CPLiftCycleAnalPage()
{
    // Covers a page that goes without WM_DESTROY: the callbacks hold a pointer to this page, so
    // the controls must not outlive it.
    CControlManager::DeleteControlsOf(this);
}

void CPLiftCycleAnalPage::RegisterPage()
{
    PLiftPageRegistry::Add(kClassName, {[] { return std::make_unique<CPLiftCycleAnalPage>(); }, nullptr});
}

int CPLiftCycleAnalPage::AutoStepPeriod(int steps)
{
    // Spreads the whole cycle over about 15 seconds, in milliseconds per step: 300 steps give 50.
    // With 20000 steps the division gives 0, which is raised to 1, so a result of 0 is left to
    // mean that there are no steps to play.
    return steps > 0 ? std::max(1, 15000 / steps) : 0;
}

int CPLiftCycleAnalPage::StepCount() const
{
    // This is the last position, not the number of positions: steps run from 0 to this value
    // inclusive.
    return m_pAnalysis ? m_pAnalysis->GetCycleSteps() : 0;
}

BOOL CPLiftCycleAnalPage::OnInitDialog()
{
    CBase_Page::OnInitDialog();
    const CPLiftMgr* manager = CPLiftMgr::GetPLiftMgr();
    m_pAnalysis = manager ? manager->GetTestAnalysis() : nullptr;
    auto recalculate = [](intptr_t page, int) {
        reinterpret_cast<CPLiftCycleAnalPage*>(page)->Recalculate();
        return 1;
    };
    for (const Field& f : Fields()) {
        CDataObject* object = f.well ? WellObject(f.object) : (m_pAnalysis ? m_pAnalysis->FindDataObject(f.object) : nullptr);
        // A field whose object is missing is skipped and the others are still bound.
        if (!object)
            continue;
        // The step increment is the one edit here with a callback, because a change to it calls
        // for the whole cycle to be calculated again.
        if (auto* edit = dynamic_cast<CExEdit*>(
                CControlManager::CreateBoundControl(RUNTIME_CLASS(CExEdit), object, f.edit, this, 0));
            edit && f.edit == IDC_STEP_INCREMENT) {
            edit->SetEnterOptions(1, 0, 1);
            edit->SetCallback(recalculate, reinterpret_cast<intptr_t>(this));
        }
        if (f.unit)
            CControlManager::CreateBoundControl(RUNTIME_CLASS(CUnitsCtrl), object, f.unit, this, 0);
    }
    if (CDataObject* ipr = m_pAnalysis ? m_pAnalysis->FindDataObject("m_pdoIPRMethod") : nullptr)
        if (auto* combo = dynamic_cast<CExCombo*>(
                CControlManager::CreateBoundControl(RUNTIME_CLASS(CExCombo), ipr, IDC_IPR, this, 0))) {
            combo->SetListStrings({"Vogel", "Productivity Index"});
            // The current step is shown at once and again at the end of Recalculate, when the
            // dynamic IPR has been run with the new method.
            combo->SetCallback(
                [](intptr_t page, int) {
                    auto* p = reinterpret_cast<CPLiftCycleAnalPage*>(page);
                    p->ShowCurrentStep();
                    p->Recalculate();
                    return 1;
                },
                reinterpret_cast<intptr_t>(this));
        }
    m_Diagram.SubclassDlgItem(IDC_DIAGRAM, this);
    // Starting figures for the drawing; UpdateDiagram replaces the depth range with the formation
    // depth when a step is shown.
    m_Diagram.SetWellData(0.0, 0.0, 0.0, 10000.0, 0.0, 1.0, 1, 1, 0);
    m_Diagram.GetData().SetDepthRange(12000.0);
    const int unit = m_pAnalysis ? m_pAnalysis->m_nFlowUnit : 0;
    for (int label : kFlowUnitLabels)
        m_FlowUnits.push_back(std::make_unique<CFlowUnitWnd>(this, label, unit));
    // The range is not set here: OnSetActive and ShowCurrentStep ask the analysis for the step
    // count anew each time.
    m_Scroll.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, pliftanaltemplates::TakePlaceOf(*this, IDC_SCROLL_PLACE), this,
                    IDC_SCROLL);
    return TRUE;
}

void CPLiftCycleAnalPage::RefreshControls()
{
    CControlManager::Broadcast(this, WM_DO_UPDATE, nullptr, 1);
}

void CPLiftCycleAnalPage::ShowItems(const std::vector<int>& ids, bool show)
{
    for (int id : ids)
        if (CWnd* item = GetDlgItem(id))
            item->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

BOOL CPLiftCycleAnalPage::OnSetActive()
{
    const BOOL result = CBase_Page::OnSetActive();
    if (!m_pAnalysis)
        return result;
    CPLiftTestAnalysis& a = *m_pAnalysis;
    // The mode is kept in the shared analysis, so it is set at each activation and not just once
    // when the page is made.
    a.m_nPrintMode = CPLiftTestAnalysis::kPrintReport;
    a.CalcCurrentValues(1);
    RefreshControls();
    // The dynamic IPR and the phase texts are worked out only when both sets of markers are in
    // place. Otherwise the phase items keep the texts they had.
    if (a.ArePrimaryMarkersSet() && a.AreSecondaryMarkersSet()) {
        {
            // The inner block ends the wait cursor as soon as the calculation is done.
            CWaitCursor wait;
            a.CalcDynamicIPR();
        }
        RefreshControls();
        auto text = [this](int id, const std::string& value) {
            if (CWnd* item = GetDlgItem(id))
                item->SetWindowText(value);
        };
        // The bar depends on how the cycle begins: kOpensBar if it starts with the valve open,
        // kClosesBar if not.
        text(IDC_PHASE_BAR, a.IsCycleStartValveOpen() ? kOpensBar : kClosesBar);
        text(IDC_PHASE1, a.GetPhase1DurationText());
        text(IDC_PHASE2, a.GetPhase2DurationText());
        text(IDC_PHASE3, a.GetPhase3DurationText());
        text(IDC_START1, a.GetPhase1StartText());
        text(IDC_START2, a.GetPhase2StartText());
        text(IDC_START3, a.GetPhase3StartText());
        text(IDC_CYCLE_END, a.GetCycleEndText());
    }
    m_Scroll.SetScrollRange(0, StepCount());
    ShowCurrentStep();
    return result;
}

void CPLiftCycleAnalPage::ShowCurrentStep()
{
    if (!m_pAnalysis)
        return;
    const int n = StepCount();
    // The range is set before the position, since a scroll bar holds its position within the range
    // it has at that moment.
    m_Scroll.SetScrollRange(0, n);
    m_Scroll.SetScrollPos(m_pAnalysis->m_nCurrentStep);
    // The calculation has to come first: UpdateDiagram and the bound controls read the members
    // that it fills for the current step.
    m_pAnalysis->CalcCurrentValues(1);
    UpdateDiagram();
    RefreshControls();
    // Without the well's depths the page says which to enter where the cycle's phases stand.
    const bool noted = pliftpagetools::ShowInputsNote(*this, IDC_INPUTS_NOTE, m_pAnalysis);
    ShowItems({IDC_PHASE_BAR, IDC_PHASE1, IDC_PHASE2, IDC_PHASE3, IDC_START1, IDC_START2, IDC_START3, IDC_CYCLE_END},
              !noted);
}

void CPLiftCycleAnalPage::UpdateDiagram()
{
    // Dereferences the analysis without a test, so the caller must have checked it, as
    // ShowCurrentStep does.
    const CPLiftTestAnalysis& a = *m_pAnalysis;
    CPLiftWellboreData& data = m_Diagram.GetData();
    data.SetShowLiquidLevel(0);
    data.SetTubingBottomDepth(a.m_dTubingIntakeDepth);
    data.SetDepthRange(a.m_dFormationDepth);
    data.SetPlungerDepth(a.m_dPlungerDepth);
    data.SetSlugHeight(a.m_dLiquidAtBottom);
    data.SetLiquidInTubing(a.m_dLiquidInTubing);
    // The depths above are stored even without a window; only the drawing area and the repaint
    // need one. The area is 3 pixels in from each side, so a 200 × 300 client area gives 3, 3 to
    // 197, 297.
    if (m_Diagram.IsWindow()) {
        const CRect r = m_Diagram.GetClientRect();
        data.SetDrawRect(r.left + 3, r.top + 3, r.right - 3, r.bottom - 3);
        m_Diagram.Invalidate();
    }
}

void CPLiftCycleAnalPage::Recalculate()
{
    if (!m_pAnalysis)
        return;
    // A step of no seconds never moves through the cycle.
    if (m_pAnalysis->m_nStepIncrement < 1) {
        // An entry of 0 or less becomes 1 in the analysis, and the refresh puts that 1 into the
        // edit.
        m_pAnalysis->m_nStepIncrement = 1;
        RefreshControls();
    }
    // The cached volumes must go before CalcDynamicIPR, or the new run could pick up volumes from
    // the earlier settings.
    m_pAnalysis->ClearVolumeCaches();
    {
        CWaitCursor wait;
        m_pAnalysis->CalcDynamicIPR();
    }
    ShowCurrentStep();
}

void CPLiftCycleAnalPage::OnHScroll(int code, int thumb)
{
    if (!m_pAnalysis)
        return;
    const int n = StepCount();
    int p = m_pAnalysis->m_nCurrentStep;
    // A page is a tenth of the cycle but at least one step: 250 steps give 25, and 8 steps give 1
    // where the division alone would give 0.
    const int page = std::max(1, n / 10);
    switch (code) {
    case SB_LINELEFT: --p; break;
    case SB_LINERIGHT: ++p; break;
    case SB_PAGELEFT: p -= page; break;
    case SB_PAGERIGHT: p += page; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: p = thumb; break;
    case SB_LEFT: p = 0; break;
    case SB_RIGHT: p = n; break;
    // Other codes, such as SB_ENDSCROLL, change no position, so they return before the costly
    // recalculation.
    default: return;
    }
    // Keeps the step within the cycle: from 240 of 250 a page to the right gives 265, which
    // becomes 250. std::clamp needs n to be 0 or more.
    m_pAnalysis->m_nCurrentStep = std::clamp(p, 0, n);
    ShowCurrentStep();
}

void CPLiftCycleAnalPage::Play()
{
    // The same button starts and stops, so a click while playing ends here.
    if (m_bPlaying) {
        Stop();
        return;
    }
    if (!m_pAnalysis)
        return;
    const int n = StepCount();
    m_nTimerPeriod = AutoStepPeriod(n);
    // A cycle shorter than one step has nothing to play.
    if (m_nTimerPeriod == 0)
        return;
    // At the end of the cycle playing starts over from step 0; from any earlier step it goes on
    // from there.
    if (m_pAnalysis->m_nCurrentStep >= n)
        m_pAnalysis->m_nCurrentStep = 0;
    SetTimer(kTimerId, static_cast<UINT>(m_nTimerPeriod));
    // The increment is locked while playing because the timer period was worked out from the
    // present step count. Stop unlocks it.
    if (CWnd* edit = GetDlgItem(IDC_STEP_INCREMENT))
        edit->EnableWindow(FALSE);
    m_bPlaying = true;
}

void CPLiftCycleAnalPage::Stop()
{
    KillTimer(kTimerId);
    m_bPlaying = false;
    if (CWnd* edit = GetDlgItem(IDC_STEP_INCREMENT))
        edit->EnableWindow(TRUE);
}

void CPLiftCycleAnalPage::OnTimerTick()
{
    // A WM_TIMER already in the queue can still arrive after KillTimer, so m_bPlaying is tested as
    // well.
    if (!m_pAnalysis || !m_bPlaying)
        return;
    // With 300 steps, the tick at 299 shows step 300 and the next tick stops. The page stays on
    // the last step.
    if (m_pAnalysis->m_nCurrentStep + 1 > StepCount()) {
        Stop();
        return;
    }
    ++m_pAnalysis->m_nCurrentStep;
    ShowCurrentStep();
}

void CPLiftCycleAnalPage::OnFlowUnitChange(int unit)
{
    if (!m_pAnalysis)
        return;
    // The unit is stored before the calculation so that the rates are worked out with it. The loop
    // also sets the windows in which the choice was not made.
    m_pAnalysis->m_nFlowUnit = unit;
    m_pAnalysis->CalcCurrentValues(1);
    for (auto& w : m_FlowUnits)
        w->SetUnit(unit);
    RefreshControls();
    // The casing and tubing rates, with their labels and units, are shown only for unit 0.
    ShowItems({IDC_CASING_LABEL, IDC_TUBING_LABEL, IDC_CASING_RATE, IDC_TUBING_RATE, IDC_CASING_UNIT, IDC_TUBING_UNIT},
              unit == 0);
}

BOOL CPLiftCycleAnalPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_AUTO_STEP) {
        Play();
        return TRUE;
    }
    return CBase_Page::OnCommand(wParam, lParam);
}

LRESULT CPLiftCycleAnalPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (pliftpagetools::ForwardHScroll(m_Scroll, message, wParam, lParam,
                                       [this](int code, int thumb) { OnHScroll(code, thumb); }))
        return 0;
    switch (message) {
    case WM_TIMER:
        if (wParam == kTimerId) {
            OnTimerTick();
            return 0;
        }
        // Timers with another id go on to the base page.
        break;
    case CFlowUnitWnd::kUnitMessage:
        OnFlowUnitChange(static_cast<int>(wParam));
        return 0;
    case WM_DESTROY:
        // Stop comes first, while the window can still have its timer killed and the step
        // increment edit is still there to be enabled.
        if (m_bPlaying)
            Stop();
        CControlManager::DeleteControlsOf(this);
        break;
    default: break;
    }
    return CBase_Page::WindowProc(message, wParam, lParam);
}
