/*
 * Shows and controls a running liquid-level series and raises its alarm. While the page is active,
 * two scheduler callbacks drive it: a refresh disarms the alarm and refills the list, and a
 * finished shot goes through the error check and then the user's alarm. A 500 ms timer keeps the
 * clock texts and button states current by polling the manager. The failed-shot warning and the
 * user's alarm share one window pointer, so a new window replaces the old. Disarm is the common
 * way back to the quiet state.
 */
#include "modules/transient/CLLTAcqCtrlPage.h"

#include "instrument/CDA_Mgr.h"
#include "instrument/CSCH_Mgr.h"
#include "modules/transient/CDravAcqCtrlPage.h"
#include "modules/transient/CLLTAcqAlarmDlg.h"
#include "modules/transient/CLLTAlarmLogDlg.h"
#include "modules/transient/CLLTGraph.h"
#include "modules/transient/CLLTGraphShotTrace.h"
#include "modules/transient/CLLTMgr.h"
#include "modules/transient/CLLTSysAlarmDlg.h"
#include "modules/transient/TransientTemplates.h"
#include "platform/sys/CProgramClock.h"
#include "modules/transient/ShotListRows.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/MessageBoxService.h"

namespace {

// The scheduler is given these void wrappers, which drop the int result of the static callbacks.
// Registering and unregistering must name the same wrapper, together with the same page pointer.
void RefreshEntry(void* page) { CLLTAcqCtrlPage::OnRefreshCallback(page); }
void ShotDoneEntry(void* page) { CLLTAcqCtrlPage::OnShotDoneCallback(page); }
void BeepEntry(void* page) { CLLTAcqCtrlPage::AlarmBeep(page); }

CLLTMgr* Mgr() { return CLLTMgr::GetLLTMgr(); }

std::string Now()
{
    return CProgramClock::Now().Format("%m/%d/%Y %H:%M:%S");
}

} // namespace

CLLTAcqCtrlPage::CLLTAcqCtrlPage() : CBase_Page(kTemplate, transienttemplates::kProgressCaption)
{
    m_nHelpContextId = 62;
}

CLLTAcqCtrlPage::~CLLTAcqCtrlPage()
{
    // The scheduler holds a raw pointer to this page, so the refresh, shot and beep entries are
    // all withdrawn before the members go.
    Unregister();
    if (CSCH_Mgr* scheduler = CSCH_Mgr::GetSCH_Mgr())
        scheduler->Unregister(&BeepEntry, this);
    m_pAlarmWindow.reset();
}

CListCtrl* CLLTAcqCtrlPage::GetList() const
{
    return dynamic_cast<CListCtrl*>(GetDlgItem(IDC_LIST));
}

BOOL CLLTAcqCtrlPage::OnInitDialog()
{
    CBase_Page::OnInitDialog();
    if (CListCtrl* list = GetList()) {
        m_StateImages.Create(CDravAcqCtrlPage::StateBitmap(), 24, 1, qRgb(255, 0, 255));
        list->SetImageList(&m_StateImages, LVSIL_STATE);
        const int width = list->GetClientRect().Width() - 16;  // less a vertical scroll bar
        // The three shares add up to 1.00 of the width left beside the scroll bar. A client width
        // of 216 leaves 200, giving columns of 76, 64 and 60.
        list->InsertColumn(0, "No.    ", static_cast<int>(width * 0.38));
        list->InsertColumn(1, "ET (min)", static_cast<int>(width * 0.32));
        list->InsertColumn(2, "Depth(ft)", static_cast<int>(width * 0.30));
    }
    m_nTimer = SetTimer(kTimerId, 500);
    SetDlgItemText(IDC_NOW, Now());
    SetDlgItemText(IDC_ELAPSED, "00:00:00");
    SetDlgItemText(IDC_TO_NEXT, "00:00:00");
    SetDlgItemText(IDC_COUNT, "0");
    UpdateStartStopButtons();
    // Clears a relay request or triggered flag that the manager may still hold from before this
    // page was opened.
    Disarm();
    CLLTMgr* mgr = Mgr();
    // Without an analysis the graphs are not made here, so later code has to test both pointers
    // before using them.
    if (CLLTTestAnalysis* analysis = mgr ? mgr->GetTestAnalysis() : nullptr) {
        m_pDepthGraph = std::make_unique<CLLTGraph>(analysis);
        m_pTraceGraph = std::make_unique<CLLTGraphShotTrace>(analysis);
    }
    return TRUE;
}

// The flags let a caller redraw just what changed: a row click needs the trace graph, new alarm
// settings need the depth graph.
void CLLTAcqCtrlPage::RebuildGraphs(bool depth, bool trace)
{
    if (depth && m_pDepthGraph)
        m_pDepthGraph->Create(GetDlgItem(IDC_DEPTH_GRAPH));
    if (trace && m_pTraceGraph)
        m_pTraceGraph->Create(GetDlgItem(IDC_TRACE_GRAPH));
}

BOOL CLLTAcqCtrlPage::OnSetActive()
{
    const BOOL result = CBase_Page::OnSetActive();
    // The callbacks are not registered while another tab is active, so the list is rebuilt here to
    // catch up on shots taken meanwhile.
    FillShotList();
    SelectCurrentShotRow();
    UpdateStartStopButtons();
    if (CSCH_Mgr* scheduler = CSCH_Mgr::GetSCH_Mgr()) {
        scheduler->Register(&RefreshEntry, this, CSCH_Mgr::kKeyShotProgress);
        scheduler->Register(&ShotDoneEntry, this, CSCH_Mgr::kKeyShotDone);
    }
    UpdateManualShotButton();
    RebuildGraphs(true, true);
    return result;
}

BOOL CLLTAcqCtrlPage::OnKillActive()
{
    Unregister();
    return CBase_Page::OnKillActive();
}

// Leaves the beep entry registered on purpose of its own life cycle: changing tabs does not
// silence a raised alarm, while Disarm and the destructor do.
void CLLTAcqCtrlPage::Unregister()
{
    if (CSCH_Mgr* scheduler = CSCH_Mgr::GetSCH_Mgr()) {
        scheduler->Unregister(&RefreshEntry, this);
        scheduler->Unregister(&ShotDoneEntry, this);
    }
}

LRESULT CLLTAcqCtrlPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DESTROY: {
        if (CSCH_Mgr* scheduler = CSCH_Mgr::GetSCH_Mgr())
            scheduler->Unregister(nullptr, this);
        const LRESULT result = CBase_Page::WindowProc(message, wParam, lParam);
        if (m_nTimer)
            KillTimer(m_nTimer);
        m_nTimer = 0;
        Disarm();
        return result;
    }
    case WM_TIMER:
        // The tick is tied to this page's timer id, but the button updates below run for any
        // WM_TIMER that arrives.
        if (wParam == kTimerId)
            OnTimerTick();
        if (CWnd* disarm = GetDlgItem(IDC_DISARM)) {
            CLLTMgr* mgr = Mgr();
            // The button's visibility is polled, so after an alarm is raised or cleared elsewhere
            // it follows at the next timer message.
            disarm->ShowWindow(mgr && mgr->GetAlarms().IsAnyAlarmTriggered() ? SW_SHOW : SW_HIDE);
        }
        UpdateManualShotButton();
        return 0;
    case CLLTSysAlarmDlg::kDisarmMessage:
        Disarm();
        return 0;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        // A click can change the selected row, so the marks and the trace graph are brought up to
        // date. Other notifications go on to the base class.
        if (header && header->idFrom == IDC_LIST && (header->code == NM_CLICK || header->code == NM_DBLCLK)) {
            UpdateRowMarks();
            return 0;
        }
        break;
    }
    default:
        break;
    }
    return CBase_Page::WindowProc(message, wParam, lParam);
}

BOOL CLLTAcqCtrlPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_START: OnStart(); return TRUE;
        case IDC_STOP: OnStop(); return TRUE;
        case IDC_MANUAL: OnManualShot(); return TRUE;
        case IDC_ALARM: OnAlarmSettings(); return TRUE;
        case IDC_DISARM: Disarm(); return TRUE;
        case IDC_LOG: OnAlarmLog(); return TRUE;
        default: break;
        }
    }
    return CBase_Page::OnCommand(wParam, lParam);
}

void CLLTAcqCtrlPage::OnTimerTick()
{
    CLLTMgr* mgr = Mgr();
    if (!mgr)
        return;
    // If there is no analysis, the count from the previous tick stays on display.
    if (const CLLTTestAnalysis* analysis = mgr->GetTestAnalysis())
        m_nMeasurements = analysis->GetShotCount();
    SetDlgItemText(IDC_TO_NEXT, mgr->FormatTimeToNextShot());
    SetDlgItemText(IDC_ELAPSED, mgr->FormatElapsedTime());
    SetDlgItemText(IDC_COUNT, std::to_string(m_nMeasurements));
    SetDlgItemText(IDC_NOW, Now());
}

// START and STOP are enabled as opposites. With no manager the series counts as not running, so
// START is enabled and OnStart then returns at once.
void CLLTAcqCtrlPage::UpdateStartStopButtons()
{
    CLLTMgr* mgr = Mgr();
    const bool running = mgr && mgr->IsBackgroundActive();
    const std::string text = mgr && mgr->IsPaused() ? "&RESUME" : "&START";
    // The caption is written only when it differs, which spares the button a needless update.
    if (GetDlgItemText(IDC_START) != text)
        SetDlgItemText(IDC_START, text);
    if (CWnd* start = GetDlgItem(IDC_START))
        start->EnableWindow(running ? FALSE : TRUE);
    if (CWnd* stop = GetDlgItem(IDC_STOP))
        stop->EnableWindow(running ? TRUE : FALSE);
}

void CLLTAcqCtrlPage::UpdateManualShotButton()
{
    const CLLTMgr* mgr = Mgr();
    if (CWnd* manual = GetDlgItem(IDC_MANUAL))
        manual->EnableWindow(mgr && mgr->IsBackgroundActive() ? TRUE : FALSE);
}

void CLLTAcqCtrlPage::OnStart()
{
    CLLTMgr* mgr = Mgr();
    if (!mgr || mgr->IsBackgroundActive())
        return;
    // The checks run in order: another background acquisition on the instrument, then a required
    // but absent setup shot. Either one shows a note and leaves the series unstarted; the buttons
    // are updated in both cases.
    const CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    if (da && da->IsBkgndActive())
        AfxMessageBox(kBackgroundNote);
    else if (mgr->RequiresSetupShot() && !mgr->HasSetupShot())
        AfxMessageBox(kNoSetupShotNote);
    else
        mgr->StartBackgroundAcq();
    UpdateStartStopButtons();
    UpdateManualShotButton();
}

void CLLTAcqCtrlPage::OnStop()
{
    if (CLLTMgr* mgr = Mgr(); mgr && mgr->IsBackgroundActive())
        mgr->StopBackgroundAcq();
    UpdateStartStopButtons();
    UpdateManualShotButton();
}

void CLLTAcqCtrlPage::OnManualShot()
{
    if (CLLTMgr* mgr = Mgr())
        mgr->RequestManualShot();
}

// Rebuilds the list from the analysis and returns the number of rows inserted. With no analysis or
// no shots it leaves an empty list, returns 0 and does not touch the battery text.
int CLLTAcqCtrlPage::FillShotList()
{
    CListCtrl* list = GetList();
    if (!list)
        return 0;
    list->DeleteAllItems();
    CLLTMgr* mgr = Mgr();
    CLLTTestAnalysis* analysis = mgr ? mgr->GetTestAnalysis() : nullptr;
    if (!analysis || analysis->GetShotCount() == 0)
        return 0;
    const int count = analysis->GetShotCount();
    int row = 0;
    for (int i = 0; i < count; ++i) {
        CLLTShotEntry* shot = analysis->GetShotEntry(i);
        if (!shot)
            continue;
        const int at = list->InsertItem(row++, shot->FormatShotLabel(i), 0);
        // The row remembers its entry index, because empty entries are skipped: if entries 0, 1
        // and 3 exist, row 2 carries 3.
        list->SetItemData(at, static_cast<DWORD_PTR>(i));
        list->SetItemText(at, 1, shot->FormatElapsedByUnit(analysis->m_nElapsedUnit));
        list->SetItemText(at, 2, shot->FormatDepthToLiquid());
    }
    m_nLastRow = count - 1;
    list->EnsureVisible(m_nLastRow);
    if (const CLLTShotEntry* last = analysis->GetShotEntry(count - 1))
        SetDlgItemText(IDC_BATTERY, last->FormatBatteryVoltage());
    return row;
}

void CLLTAcqCtrlPage::SelectCurrentShotRow()
{
    CListCtrl* list = GetList();
    if (CLLTMgr* mgr = Mgr(); list && mgr)
        shotlistrows::SelectCurrent(*list, *mgr);
    // Runs even when nothing could be selected, and through it the trace graph is redrawn too.
    UpdateRowMarks();
}

void CLLTAcqCtrlPage::UpdateRowMarks()
{
    CListCtrl* list = GetList();
    if (CLLTMgr* mgr = Mgr(); list && mgr)
        shotlistrows::Mark(*list, *mgr);
    RebuildGraphs(false, true);
}

void CLLTAcqCtrlPage::OnRefresh()
{
    // The next shot's progress ends a raised alarm.
    Disarm();
    // Refilling deletes all rows and their selection, so the current shot has to be selected again
    // afterwards.
    FillShotList();
    SelectCurrentShotRow();
}

// Redraws both graphs for the finished shot, then opens the warning window if that shot failed.
// Error codes 0 and 7 open no window. This path neither beeps nor requests the relay.
void CLLTAcqCtrlPage::ShowShotErrorAlarm()
{
    RebuildGraphs(true, true);
    CLLTMgr* mgr = Mgr();
    CLLTTestAnalysis* analysis = mgr ? mgr->GetTestAnalysis() : nullptr;
    const CLLTShotEntry* last = analysis ? analysis->GetShotEntry(analysis->GetShotCount() - 1) : nullptr;
    if (!last || last->GetError() == 0 || last->GetError() == 7)
        return;
    // The old window is destroyed before its successor is constructed, so two are never held at
    // once.
    m_pAlarmWindow.reset();
    m_pAlarmWindow = std::make_unique<CLLTSysAlarmDlg>(
        "Shot Entry", "SYSTEM ALARM:\r\n\t-Warning!!!!\r\n\t\t-" + last->GetErrorText(), CLLTSysAlarmDlg::kFailedShot, this);
    m_pAlarmWindow->Create(this);
}

void CLLTAcqCtrlPage::OnShotDone()
{
    ShowShotErrorAlarm();
    CLLTMgr* mgr = Mgr();
    CAlarm* alarm = mgr ? mgr->GetAlarm() : nullptr;
    CLLTTestAnalysis* analysis = mgr ? mgr->GetTestAnalysis() : nullptr;
    const CLLTShotEntry* last = analysis ? analysis->GetShotEntry(analysis->GetShotCount() - 1) : nullptr;
    // Only a shot without error is given to the alarm, and only such a shot can raise it: a
    // failed one would raise the previous shot's value again.
    if (!alarm || !last || last->GetError() != 0)
        return;
    // The alarm's name decides which reading it receives; an alarm with another name keeps the
    // value it had. The value must be set before the trigger test that follows, or that test would
    // concern the previous shot.
    if (alarm->GetName() == CAlarm::kLiquidDepth)
        alarm->SetValue(last->GetDepthToLiquid(false));
    else if (alarm->GetName() == CAlarm::kBatteryVoltage)
        alarm->SetValue(last->m_dBatteryVoltage);
    if (mgr->IsAlarmTriggered()) {
        TriggerAlarm();
        if (alarm->Evaluate() != 0) {
            CheckDlgButton(IDC_DISARM, BST_UNCHECKED);
            // Shows the button at once instead of leaving it to the next timer tick.
            if (CWnd* disarm = GetDlgItem(IDC_DISARM))
                disarm->ShowWindow(SW_SHOW);
        }
    }
}

// Carries out the actions chosen in the alarm settings. Beep, window and relay are independent, so
// any combination may occur, and the alarm is marked as triggered even if none is chosen.
void CLLTAcqCtrlPage::TriggerAlarm()
{
    CLLTMgr* mgr = Mgr();
    CAlarm* alarm = mgr ? mgr->GetAlarm() : nullptr;
    if (!alarm)
        return;
    if (alarm->WantsBeep())
        if (CSCH_Mgr* scheduler = CSCH_Mgr::GetSCH_Mgr())
            scheduler->Register(&BeepEntry, this, CSCH_Mgr::kKeyPeriod250);
    if (alarm->WantsVisual()) {
        m_pAlarmWindow.reset();
        m_pAlarmWindow =
            std::make_unique<CLLTSysAlarmDlg>(alarm->GetName(), alarm->GetAlarmText(), CLLTSysAlarmDlg::kUserAlarm, this);
        m_pAlarmWindow->Create(this);
    }
    if (alarm->WantsRelay()) {
        // The page does not switch the relay itself; it leaves a request with the manager, which
        // Disarm takes back.
        mgr->SetRelayRequest(1);
        mgr->SetAlarmTriggered(1);
    }
    alarm->SetTriggered(1);
}

// Undoes everything TriggerAlarm can start, and may be called when nothing is raised. Beep and
// window end before the manager is looked up, so they stop even if there is none.
void CLLTAcqCtrlPage::Disarm()
{
    if (CSCH_Mgr* scheduler = CSCH_Mgr::GetSCH_Mgr())
        scheduler->Unregister(&BeepEntry, this);
    m_pAlarmWindow.reset();
    CLLTMgr* mgr = Mgr();
    if (!mgr)
        return;
    mgr->SetRelayRequest(0);
    mgr->SetAlarmTriggered(0);
    if (CAlarm* alarm = mgr->GetAlarm())
        alarm->SetTriggered(0);
}

void CLLTAcqCtrlPage::OnAlarmSettings()
{
    CLLTAcqAlarmDlg dlg(this);
    dlg.DoModal();
    // Runs however the dialog was closed. The depth graph is detached first and then created
    // again, while the trace graph is left as it is.
    if (m_pDepthGraph) {
        m_pDepthGraph->Detach();
        RebuildGraphs(true, false);
    }
}

void CLLTAcqCtrlPage::OnAlarmLog()
{
    CLLTAlarmLogDlg dlg(this);
    dlg.DoModal();
}

int CLLTAcqCtrlPage::OnRefreshCallback(void* page)
{
    if (page)
        static_cast<CLLTAcqCtrlPage*>(page)->OnRefresh();
    return 1;
}

int CLLTAcqCtrlPage::OnShotDoneCallback(void* page)
{
    if (page)
        static_cast<CLLTAcqCtrlPage*>(page)->OnShotDone();
    return 1;
}

int CLLTAcqCtrlPage::AlarmBeep(void* page)
{
    if (page)
        Beep(1025, 100);
    return 1;
}
