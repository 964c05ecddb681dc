/*
 * Connects the page's buttons and fields to the kick and trace settings kept in the analysis, and
 * redraws after a change. OnInitDialog creates the graphs, the page's own data objects and the
 * bindings while no analysis is attached. OnSetActive then fetches the analysis from the test,
 * points those objects at its fields and replaces the graphs. Command handlers change the analysis
 * first, then redraw the affected graph, and RefreshTime brings the indicator up to date. Leaving
 * the page detaches the graphs, and a series shot is handed back.
 */
#include "modules/acoustic/sheet/CSelectFluidLevelPage.h"

#include "modules/acoustic/sheet/CAcuModuleAnalSheet.h"
#include "modules/acoustic/sheet/CAcuShotSource.h"
#include "modules/acoustic/dialogs/CLLNotFoundDlg.h"
#include "modules/acoustic/graphs/CLiqLevCloseUpGraph.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"
#include "modules/acoustic/graphs/CSelectLiqLevelGraph.h"
#include "modules/acoustic/dialogs/CShotDetectMethoddlg.h"

#include "app/sheets/CBasePropertySheet.h"
#include "framework/controls/CControlManager.h"
#include "framework/datainfo/CDataInfo.h"
#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/data/CGroupObject.h"
#include "framework/datainfo/CValidationInfo.h"
#include "model/test/CAcqSet.h"
#include "model/test/CSensor.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "platform/ui/windows/CWaitCursor.h"
#include "platform/ui/dialogs/DialogTemplate.h"

#include <algorithm>

CSelectFluidLevelPage::CSelectFluidLevelPage(int templateId, UINT captionId, CTest* test)
    : CAcuAnalPage(templateId, captionId, test, kHelpContext)
{
}

// Defined here because the header just forward-declares the close-up graph, and unique_ptr needs
// the complete type to delete it.
CSelectFluidLevelPage::~CSelectFluidLevelPage() { m_pCloseUp.reset(); }

DialogTemplate CSelectFluidLevelPage::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = kTemplate;
    t.caption = "Select Liquid Level";
    t.cx = 442;
    t.cy = 308;
    // Order matters for the radio buttons: WS_GROUP on Explosion and on Casing starts a group, and
    // the partner button has to follow it to belong to the same group.
    t.items = {
        {IDC_GRAPH_FRAME, K::Static, "", SS_CENTER, 1, 1, 300, 172},
        {IDC_CLOSE_UP, K::Static, "", SS_CENTER, 304, 1, 137, 172},
        {2644, K::Static, "Indicator @", 0, 6, 180, 40, 8},
        {IDC_INDICATOR, K::Edit, "", ES_READONLY | ES_RIGHT, 48, 178, 44, 12},
        {IDC_INDICATOR_UNIT, K::Static, "(sec)", 0, 96, 180, 30, 8},
        {2994, K::GroupBox, "Move Indicator", 0, 4, 194, 150, 50},
        {IDC_LEFT, K::PushButton, "&< --- Left", 0, 10, 206, 64, 14},
        {IDC_RIGHT, K::PushButton, "Right --- &>", 0, 84, 206, 64, 14},
        {IDC_STEP, K::Static, "", 0, 10, 224, 138, 16},
        {2664, K::GroupBox, "Go to Automatically Selected Kicks", 0, 160, 176, 140, 46},
        {IDC_PREV_KICK, K::PushButton, "<< &Prev Kick", 0, 166, 188, 62, 14},
        {IDC_NEXT_KICK, K::PushButton, "&Next Kick >>", 0, 232, 188, 62, 14},
        {IDC_RESET_KICKS, K::PushButton, "Reset", 0, 210, 205, 40, 12},
        {2683, K::GroupBox, "Scale Shot Trace", 0, 160, 226, 140, 46},
        {IDC_SCALE_UP, K::PushButton, "Scale &Up", 0, 166, 238, 62, 14},
        {IDC_SCALE_DOWN, K::PushButton, "Scale &Down", 0, 232, 238, 62, 14},
        {IDC_RESET_SCALE, K::PushButton, "Reset", 0, 210, 255, 40, 12},
        {1781, K::GroupBox, "[Alt-&1]  Gun Parameters", 0, 306, 176, 132, 36},
        {1785, K::Static, "Pulse Type:", 0, 312, 189, 40, 8},
        {IDC_EXPLOSION, K::RadioButton, "E&xplosion", WS_GROUP, 312, 199, 56, 10},
        {IDC_IMPLOSION, K::RadioButton, "&Implosion ", 0, 372, 199, 60, 10},
        {IDC_SHOT_DOWN, K::Static, "Shot Down:", 0, 308, 218, 40, 8},
        {IDC_CASING, K::RadioButton, "Casing", WS_GROUP, 350, 217, 40, 10},
        {IDC_TUBING, K::RadioButton, "Tubing", 0, 394, 217, 42, 10},
        {IDC_LOW_PASS, K::CheckBox, "Apply Low Pass Filter", 0, 308, 232, 130, 10},
        {IDC_ADVANCED, K::PushButton, "Advanced Options...", 0, 308, 248, 130, 14},
        {IDC_MUTE_LABEL, K::Static, "Mute Window Width +/-", 0, 6, 252, 82, 8},
        {IDC_MUTE_WIDTH, K::Edit, "", ES_RIGHT, 90, 250, 36, 12},
        {IDC_MUTE_UNIT, K::Static, "sec", 0, 130, 252, 20, 8},
        {IDC_LOCK_MUTE, K::CheckBox, "Lock Mute Window In Place", 0, 6, 266, 150, 10},
    };
    CBase_Page::AddNavButtons(t, 291);
    return t;
}

// Used with a null analysis at start-up and again at each activation that finds one, so a pointer
// to the earlier trace graph must not be kept across activations.
std::unique_ptr<CAcuGraph> CSelectFluidLevelPage::MakeGraph()
{
    auto graph = std::make_unique<CSelectLiqLevelGraph>(m_pAnalysis);
    if (IsSeries())
        graph->SetShowKickWindow(1);
    return graph;
}

// Null when there is no graph or it is of another class, so callers test the result.
CSelectLiqLevelGraph* CSelectFluidLevelPage::GetTraceGraph() const
{
    return dynamic_cast<CSelectLiqLevelGraph*>(m_pGraph.get());
}

BOOL CSelectFluidLevelPage::OnInitDialog()
{
    // Calls CBase_Page directly: set-up done by a handler in CAcuAnalPage is passed over, and the
    // graphs are made below instead.
    CBase_Page::OnInitDialog();
    // The graphs exist from the start and learn the analysis on activation.
    m_pAnalysis = nullptr;
    m_pGraph = MakeGraph();
    m_pCloseUp = std::make_unique<CLiqLevCloseUpGraph>(nullptr);
    CAcuBinder::PlaceSlider(this, m_step, IDC_STEP);
    // Five positions. The slider holds an index, stored as stepIndex in the analysis, not a time.
    m_step.SetRange(0, 4);

    // The page keeps this group until WM_DESTROY deletes it. If it cannot be created, the four
    // object pointers stay null, which is why later code tests them.
    m_pPageGroup = CDataManager::CreateGroup(nullptr, "CSelectFluidLevelPage", "CSelectFluidLevelPage");
    if (m_pPageGroup) {
        m_pdoGunType = CDataManager::CreateDataObject(m_pPageGroup, "m_pdoGunType", "Gun Type");
        m_pdoIndicator = CDataManager::CreateDataObject(m_pPageGroup, "m_pdoIndicator", "");
        m_pdoMuteWindowTolerance = CDataManager::CreateDataObject(m_pPageGroup, "m_pdoMuteWindowTolerance", "");
        m_pdoApplyLowPass = CDataManager::CreateDataObject(m_pPageGroup, "m_pdoApplyLowPass", "Apply Low Pass");
    }
    if (m_pdoGunType)
        m_pdoGunType->Bind(CDataInfo::kTypeInt, &m_nGunType, 1, 1);
    // Both objects hold times, so they share the same unit.
    for (CDataObject* seconds : {m_pdoIndicator, m_pdoMuteWindowTolerance})
        if (seconds)
            seconds->SetUnit("SEC", "SEC");
    // Comes before the controls are bound, so that the objects already have a field to read. With
    // no analysis yet, these are the page's own fallback fields.
    BindAnalysis();

    auto changed = [this] { OnGunOrFilterChanged(); };
    // The strings are the values of m_nGunType: 0 for explosion and 1 for implosion, as
    // OnSetActive and OnGunOrFilterChanged use them.
    m_binder.BindRadios(m_pdoGunType, {{IDC_EXPLOSION, "0"}, {IDC_IMPLOSION, "1"}}, changed);
    m_binder.BindEdit(m_pdoIndicator, IDC_INDICATOR, IDC_INDICATOR_UNIT);
    m_binder.BindEnterEdit(m_pdoMuteWindowTolerance, IDC_MUTE_WIDTH, 0, [this] { OnMuteWidthChanged(); });
    m_binder.BindCheck(m_pdoApplyLowPass, IDC_LOW_PASS, changed);
    UpdateControlStates();
    return TRUE;
}

// The objects work on addresses inside the analysis, not on copies. This must therefore run again
// whenever m_pAnalysis changes, or they would go on using fields of the earlier one.
void CSelectFluidLevelPage::BindAnalysis()
{
    CQFTestAnalysis* a = m_pAnalysis;
    if (m_pdoIndicator)
        m_pdoIndicator->Bind(CDataInfo::kTypeDouble, a ? &a->m_Kick.timeToLiquid : &m_dNoTime, 1, 1);
    if (m_pdoMuteWindowTolerance) {
        m_pdoMuteWindowTolerance->Bind(CDataInfo::kTypeDouble, a ? &a->m_Kick.windowHalfWidth : &m_dNoWidth, 1, 1);
        // The upper limit depends on the analysis, so it is set again with each binding. Without
        // one, the range is 0.01 to 0.5.
        m_pdoMuteWindowTolerance->SetRange(0.01, a ? a->GetMaxMuteWindowTolerance() : 0.5, CValidationInfo::kLimitError);
    }
    if (m_pdoApplyLowPass)
        m_pdoApplyLowPass->Bind(CDataInfo::kTypeInt, a ? &a->m_Kick.lowPass : &m_nNoLowPass, 1, 1);
}

void CSelectFluidLevelPage::RebuildGraphs()
{
    RebuildGraph();
    Draw(m_pCloseUp.get(), IDC_CLOSE_UP);
}

// The time is computed first, then broadcast: it was written straight into the analysis' field, so
// the bound edit has to be told to read it again. Also marks the page as changed, which
// OnSetActive undoes after loading.
void CSelectFluidLevelPage::RefreshTime()
{
    if (m_pAnalysis)
        (void)m_pAnalysis->CalcTimeToLiquid();
    m_bChanged = 1;
    if (m_pdoIndicator)
        CControlManager::Broadcast(m_pdoIndicator, WM_DO_UPDATE, nullptr, 1);
}

void CSelectFluidLevelPage::UpdateControlStates()
{
    ShowItem(IDC_ADVANCED, AdvancedAnalysis());
    ShowItems({IDC_MUTE_LABEL, IDC_MUTE_WIDTH, IDC_MUTE_UNIT, IDC_LOCK_MUTE}, IsSeries());
    // Enabling depends on the test, while the slider position and the lock box below need an
    // analysis.
    const BOOL hasTest = m_pTest != nullptr;
    EnableItems({IDC_NEXT_KICK, IDC_PREV_KICK, IDC_RESET_KICKS, IDC_SCALE_UP, IDC_SCALE_DOWN, IDC_RESET_SCALE, IDC_RIGHT,
                 IDC_LEFT, IDC_LOW_PASS, IDC_EXPLOSION, IDC_IMPLOSION, IDC_MUTE_WIDTH, IDC_LOCK_MUTE, IDC_ADVANCED},
                hasTest);
    m_step.EnableWindow(hasTest);
    if (m_pAnalysis) {
        CheckDlgButton(IDC_LOCK_MUTE, m_pAnalysis->m_Kick.keepWindow ? BST_CHECKED : BST_UNCHECKED);
        // The range goes first because a slider limits its position to the range in force.
        m_step.SetRange(0, 4);
        m_step.SetPos(m_pAnalysis->m_Kick.stepIndex);
    }
}

// Decides from the recorded pipe sizes which shot paths can be chosen. With both sizes known, the
// choice already in the analysis stands. With a tubing size alone, the third branch sets
// m_bTubingShot to 1 and disables Casing.
void CSelectFluidLevelPage::ApplyShotPath()
{
    static const std::initializer_list<int> kPathControls = {IDC_SHOT_DOWN, IDC_CASING, IDC_TUBING};
    const CWellData* well = SessionWell();
    const bool special = well && (well->IsFlowingWell() || well->IsGasLift() || well->IsPlungerLift());
    // Series shots and other well types offer no choice, so the controls are hidden and the path
    // in the analysis is left as it was.
    if (!special || IsSeries() || !m_pAnalysis) {
        ShowItems(kPathControls, FALSE);
        return;
    }
    ShowItems(kPathControls, TRUE);
    EnableItems({IDC_CASING, IDC_TUBING}, TRUE);
    // With neither size known there is nothing to choose from: the controls are hidden again and
    // the shot counts as down the casing.
    if (!well->HasTubingOD() && !well->HasCasingOD()) {
        ShowItems(kPathControls, FALSE);
        m_pAnalysis->m_bTubingShot = 0;
    } else if (!well->HasTubingOD()) {
        m_pAnalysis->m_bTubingShot = 0;
        EnableItem(IDC_TUBING, FALSE);
    } else if (!well->HasCasingOD()) {
        m_pAnalysis->m_bTubingShot = 1;
        EnableItem(IDC_CASING, FALSE);
    }
    // Read after the branches above, which may just have changed the path.
    const bool tubing = m_pAnalysis->IsTubingShot();
    CheckDlgButton(IDC_CASING, tubing ? BST_UNCHECKED : BST_CHECKED);
    CheckDlgButton(IDC_TUBING, tubing ? BST_CHECKED : BST_UNCHECKED);
    // The pressure page's title and the De-Liquification page both depend on the path. SetShotPath
    // makes the same two updates.
    if (CBasePropertySheet* sheet = GetBaseSheet())
        sheet->SetPageTitle(2, tubing ? "Tubing Pressure" : "Casing Pressure");
    if (CAcuModuleAnalSheet* sheet = GetAnalSheet())
        sheet->UpdateDeLiqPage();
}

BOOL CSelectFluidLevelPage::OnSetActive()
{
    const BOOL result = CBase_Page::OnSetActive();
    if (IsSeries())
        TakeSeriesShot();
    // Looked up after TakeSeriesShot, so that a series shot is in place first. An analysis of
    // another type gives null, and the page then works without one.
    m_pAnalysis = m_pTest ? dynamic_cast<CQFTestAnalysis*>(m_pTest->GetTestAnalysis()) : nullptr;
    if (m_pAnalysis)
        m_nGunType = m_pAnalysis->IsImplosionGun() ? 1 : 0;
    BindAnalysis();
    if (m_pAnalysis) {
        // New graphs are needed because the previous ones were made without an analysis or were
        // detached on leaving.
        m_pGraph = MakeGraph();
        m_pCloseUp = std::make_unique<CLiqLevCloseUpGraph>(m_pAnalysis);
        RebuildGraphs();
        RefreshTime();
    }
    ApplyShotPath();
    UpdateControlStates();
    m_binder.Refresh();
    // RefreshTime and the binding have just touched these flags. Clearing them last keeps mere
    // loading from counting as an edit.
    m_bChanged = 0;
    if (m_pPageGroup)
        m_pPageGroup->SetModified(0);
    // Shown last, because DoModal blocks and the page behind it should already be complete.
    if (!IsSeries() && m_pAnalysis && !m_pAnalysis->m_Kick.detected) {
        CLLNotFoundDlg notice(this);
        notice.DoModal();
    }
    return result;
}

// The graph objects stay alive but let go of the analysis, which may not outlast the page's turn.
void CSelectFluidLevelPage::Detach()
{
    if (m_pGraph)
        m_pGraph->Detach();
    if (m_pCloseUp)
        m_pCloseUp->Detach();
}

BOOL CSelectFluidLevelPage::OnKillActive()
{
    // Has to happen before a series shot is returned, while the analysis is still attached.
    if (m_pAnalysis)
        Detach();
    if (IsSeries()) {
        ReturnSeriesShot(nullptr);
        BindAnalysis();  // the page's own objects let go of the shot's fields
    }
    // The page's values were committed as they were typed: no validation on the way out.
    return CPropertyPage::OnKillActive();
}

LRESULT CSelectFluidLevelPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_HSCROLL && reinterpret_cast<CSliderCtrl*>(lParam) == &m_step) {
        // The step is stored once the slider movement ends. Messages during the movement are
        // consumed without changing the analysis.
        if (LOWORD(wParam) == TB_ENDTRACK && m_pAnalysis)
            m_pAnalysis->m_Kick.stepIndex = m_step.GetPos();
        return 0;
    }
    if (message == WM_DESTROY) {
        // The bound controls go first, since they use the data objects. The group is deleted next,
        // and the pointers are cleared so that later null tests skip them.
        m_binder.DeleteControls();
        delete m_pPageGroup;
        m_pPageGroup = nullptr;
        m_pdoGunType = m_pdoIndicator = m_pdoMuteWindowTolerance = m_pdoApplyLowPass = nullptr;
        Detach();
        // For a series, both sources are told to forget this page, so neither keeps a pointer to a
        // destroyed window.
        for (int mode : {CAcuShotSource::kModeTransient, CAcuShotSource::kModeTracking})
            if (CAcuShotSource* source = IsSeries() ? CAcuShotSource::Get(mode) : nullptr)
                source->SetActivePage(nullptr);
    }
    return CAcuAnalPage::WindowProc(message, wParam, lParam);
}

BOOL CSelectFluidLevelPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_NEXT_KICK: NextKick(+1); return TRUE;
        case IDC_PREV_KICK: NextKick(-1); return TRUE;
        case IDC_RESET_KICKS: ResetKicks(); return TRUE;
        case IDC_RIGHT: MoveKick(+1); return TRUE;
        case IDC_LEFT: MoveKick(-1); return TRUE;
        // The sign is reversed on purpose: zoomSteps falls when the trace is scaled up and rises
        // when it is scaled down.
        case IDC_SCALE_UP: Scale(-1); return TRUE;
        case IDC_SCALE_DOWN: Scale(+1); return TRUE;
        case IDC_RESET_SCALE: ResetScale(); return TRUE;
        case IDC_LOCK_MUTE:
            if (m_pAnalysis)
                m_pAnalysis->m_Kick.keepWindow = IsDlgButtonChecked(IDC_LOCK_MUTE) ? 1 : 0;
            return TRUE;
        case IDC_ADVANCED: OpenAdvancedOptions(); return TRUE;
        case IDC_CASING: SetShotPath(false); return TRUE;
        case IDC_TUBING: SetShotPath(true); return TRUE;
        default: break;
        }
    }
    return CAcuAnalPage::OnCommand(wParam, lParam);
}

// The trace needs just its marker line moved, but the close-up shows the surroundings of the kick
// and is drawn again.
void CSelectFluidLevelPage::NextKick(int direction)
{
    if (!m_pAnalysis)
        return;
    CWaitCursor wait;
    (void)m_pAnalysis->SelectKickCandidate(direction);
    if (CSelectLiqLevelGraph* trace = GetTraceGraph())
        trace->MoveLiquidLevelLine();
    Draw(m_pCloseUp.get(), IDC_CLOSE_UP);
    RefreshTime();
}

void CSelectFluidLevelPage::ResetKicks()
{
    if (!m_pAnalysis)
        return;
    CWaitCursor wait;
    // The chosen kick is dropped before the search, so that the old selection does not carry over.
    m_pAnalysis->m_Kick.kick = CQFTestAnalysis::kMissingInt;
    (void)m_pAnalysis->FindKicks();
    // A fresh search starts again from its own choice.
    m_pAnalysis->m_Kick.current = -1;
    (void)m_pAnalysis->SelectKickCandidate(0);
    if (CSelectLiqLevelGraph* trace = GetTraceGraph())
        trace->MoveLiquidLevelLine();
    Draw(m_pCloseUp.get(), IDC_CLOSE_UP);
    RefreshTime();
}

void CSelectFluidLevelPage::MoveKick(int direction)
{
    if (!m_pAnalysis)
        return;
    CWaitCursor wait;
    // A true result calls for a new close-up. Otherwise the picture still serves and its line is
    // moved. The line in the trace moves in both cases.
    if (m_pAnalysis->MoveKick(direction))
        Draw(m_pCloseUp.get(), IDC_CLOSE_UP);
    else if (m_pCloseUp)
        m_pCloseUp->MoveLiquidLevelLine();
    if (CSelectLiqLevelGraph* trace = GetTraceGraph())
        trace->MoveLiquidLevelLine();
    RefreshTime();
}

void CSelectFluidLevelPage::Scale(int direction)
{
    if (!m_pAnalysis)
        return;
    // A reference, so the new count goes directly into the analysis.
    int& steps = m_pAnalysis->m_Trace.zoomSteps;
    // The cap applies to scaling down: from 19 a press gives 20, and a further press stays at 20.
    // Scaling up from 0 gives -1. The close-up does not use this path and is not redrawn.
    steps = direction > 0 ? std::min(steps + 1, kMaxScaleSteps) : steps - 1;
    RebuildGraph();
}

void CSelectFluidLevelPage::ResetScale()
{
    if (!m_pAnalysis)
        return;
    m_pAnalysis->m_Trace.zoomSteps = 0;
    RebuildGraphs();
    RefreshTime();
}

// The analysis takes the new path first, because the De-Liquification page is updated from it
// afterwards.
void CSelectFluidLevelPage::SetShotPath(bool tubing)
{
    if (!m_pAnalysis)
        return;
    if (tubing)
        m_pAnalysis->SetShotDownTubing();
    else
        m_pAnalysis->SetShotDownCasing();
    if (CBasePropertySheet* sheet = GetBaseSheet())
        sheet->SetPageTitle(2, tubing ? "Tubing Pressure" : "Casing Pressure");
    if (CAcuModuleAnalSheet* sheet = GetAnalSheet())
        sheet->UpdateDeLiqPage();
}

void CSelectFluidLevelPage::OpenAdvancedOptions()
{
    if (!m_pAnalysis)
        return;
    CShotDetectMethoddlg dlg(this);
    // Must be set before DoModal, as the dialog works on this analysis.
    dlg.m_pAnalysis = m_pAnalysis;
    if (dlg.DoModal() != IDOK)
        return;
    // After OK, the selected kick and its results are discarded before Analyze, so the new run
    // does not start from a choice made under the old detection settings. Cancel leaves them
    // untouched.
    m_pAnalysis->m_Kick.kick = CQFTestAnalysis::kMissingInt;
    m_pAnalysis->ResetKickResults();
    (void)m_pAnalysis->Analyze(1);
    RebuildGraphs();
    RefreshTime();
}

void CSelectFluidLevelPage::OnGunOrFilterChanged()
{
    if (!m_pAnalysis)
        return;
    // The pulse type is the shot sensor's, stored with the test.
    if (CAcqSet* shot = m_pTest ? m_pTest->FindAcqSet("SHOT") : nullptr)
        if (CSensor* sensor = shot->GetSensor()) {
            // The sensor is set before Analyze runs, so the new pulse type is in place for it. If
            // the test has no shot set or sensor, the analysis still runs, which a change of the
            // filter needs.
            if (m_nGunType == 1)
                sensor->SetImplosionPulse();
            else
                sensor->SetExplosionPulse();
        }
    (void)m_pAnalysis->Analyze(1);
    RebuildGraphs();
    RefreshTime();
}

void CSelectFluidLevelPage::OnMuteWidthChanged()
{
    if (!m_pAnalysis)
        return;
    // The new half width is already in the analysis through its binding, so the window is centred
    // with it before the analysis runs again.
    m_pAnalysis->CenterMuteWindow();
    (void)m_pAnalysis->Analyze(1);
    RebuildGraphs();
    RefreshTime();
    m_bChanged = 1;
}
