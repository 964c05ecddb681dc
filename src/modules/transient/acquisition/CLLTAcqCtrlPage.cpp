/*
 * Runs the progress page of a series held by CLLTMgr: start, stop and manual shot, the shot list,
 * a depth graph and a trace graph, and the alarms. When a shot ends, OnShotDone either shows a
 * window for a failed shot or hands the shot's value to the user's alarm, which may beep, open a
 * window or request the relay. Disarm undoes all of this and is reached from the button, a
 * message, the next refresh and the page's creation and destruction. The alarm state is shared
 * with the manager, while the page owns the alarm window and both graphs.
 */
#include "modules/transient/acquisition/CLLTAcqCtrlPage.h"

#include "instrument/CDA_Mgr.h"
#include "instrument/CSCH_Mgr.h"
#include "modules/transient/dialogs/CLLTAcqAlarmDlg.h"
#include "modules/transient/dialogs/CLLTAlarmLogDlg.h"
#include "modules/transient/graphs/CLLTGraph.h"
#include "modules/transient/graphs/CLLTGraphShotTrace.h"
#include "modules/transient/series/CLLTMgr.h"
#include "modules/transient/dialogs/CLLTSysAlarmDlg.h"
#include "modules/transient/shots/ShotTexts.h"
#include "platform/ui/dialogs/MessageBoxService.h"

#include <vector>

namespace {

// Gives the scheduler a function without a return value, as AlarmBeep returns an int.
// Unregistering names this same function together with the page.
void BeepEntry(void* page) { CLLTAcqCtrlPage::AlarmBeep(page); }

CLLTMgr* Mgr() { return CLLTMgr::GetLLTMgr(); }

} // namespace

CLLTAcqCtrlPage::CLLTAcqCtrlPage() : CShotProgressPage(kTemplate) {}

CLLTAcqCtrlPage::~CLLTAcqCtrlPage()
{
    // The scheduler holds the page's raw address, so the entries must be gone before the object
    // is.
    UnregisterShotKeys();
    if (CSCH_Mgr* scheduler = CSCH_Mgr::GetSCH_Mgr())
        scheduler->Unregister(&BeepEntry, this);
    m_pAlarmWindow.reset();
}

BOOL CLLTAcqCtrlPage::OnInitDialog()
{
    static constexpr Column kColumns[] = {{"No.    ", 0.38}, {"ET (min)", 0.32}, {"Depth(ft)", 0.30}};
    CShotProgressPage::OnInitDialog();
    InitShotList(kColumns);
    StartClock({Now(), "00:00:00", "00:00:00"}, "0");
    UpdateStartStopButtons();
    // Clears the manager's flags as well, so opening the page ends an alarm that was still raised
    // there.
    Disarm();
    CLLTMgr* mgr = Mgr();
    // Without an analysis no graphs are made, and RebuildGraphs passes over the null pointers.
    if (CLLTTestAnalysis* analysis = mgr ? mgr->GetTestAnalysis() : nullptr) {
        m_pDepthGraph = std::make_unique<CLLTGraph>(analysis);
        m_pTraceGraph = std::make_unique<CLLTGraphShotTrace>(analysis);
    }
    return TRUE;
}

void CLLTAcqCtrlPage::RebuildGraphs(bool depth, bool trace)
{
    if (depth && m_pDepthGraph)
        m_pDepthGraph->Create(GetDlgItem(IDC_DEPTH_GRAPH));
    if (trace && m_pTraceGraph)
        m_pTraceGraph->Create(GetDlgItem(IDC_TRACE_GRAPH));
}

BOOL CLLTAcqCtrlPage::OnSetActive()
{
    const BOOL result = CShotProgressPage::OnSetActive();
    RebuildGraphs(true, true);
    return result;
}

LRESULT CLLTAcqCtrlPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DESTROY: {
        if (CSCH_Mgr* scheduler = CSCH_Mgr::GetSCH_Mgr())
            scheduler->Unregister(nullptr, this);
        const LRESULT result = CShotProgressPage::WindowProc(message, wParam, lParam);
        // The clock and the alarm are ended after the base class has handled the message. Disarm
        // also closes the alarm window, which was created with this page as its parent.
        StopClock();
        Disarm();
        return result;
    }
    case WM_TIMER:
        if (wParam == kTimerId)
            OnTimerTick();
        // Done for every timer message, not only the page's own timer. The disarm button thus
        // follows the alarm state without anyone having to notify the page, and WM_TIMER does not
        // go on to the base class.
        if (CWnd* disarm = GetDlgItem(IDC_DISARM)) {
            CLLTMgr* mgr = Mgr();
            disarm->ShowWindow(mgr && mgr->GetAlarms().IsAnyAlarmTriggered() ? SW_SHOW : SW_HIDE);
        }
        UpdateManualShotButton();
        return 0;
    case CLLTSysAlarmDlg::kDisarmMessage:
        Disarm();
        return 0;
    default:
        break;
    }
    return CShotProgressPage::WindowProc(message, wParam, lParam);
}

BOOL CLLTAcqCtrlPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_ALARM: OnAlarmSettings(); return TRUE;
        case IDC_DISARM: Disarm(); return TRUE;
        case IDC_LOG: OnAlarmLog(); return TRUE;
        default: break;
        }
    }
    return CShotProgressPage::OnCommand(wParam, lParam);
}

void CLLTAcqCtrlPage::OnTimerTick()
{
    TickClock(Mgr());
}

void CLLTAcqCtrlPage::UpdateStartStopButtons()
{
    CLLTMgr* mgr = Mgr();
    const bool running = mgr && mgr->IsBackgroundActive();
    ShowStartStop(mgr && mgr->IsPaused() ? "&RESUME" : "&START", running);
}

void CLLTAcqCtrlPage::UpdateManualShotButton()
{
    const CLLTMgr* mgr = Mgr();
    if (CWnd* manual = GetDlgItem(IDC_MANUAL))
        manual->EnableWindow(mgr && mgr->IsBackgroundActive() ? TRUE : FALSE);
}

// Ignored without a message when this manager's series is already active. Otherwise an acquisition
// running on the instrument is reported before a missing setup shot, and the series starts only
// when neither applies. The buttons are refreshed after a refusal too.
void CLLTAcqCtrlPage::OnStart()
{
    CLLTMgr* mgr = Mgr();
    if (!mgr || mgr->IsBackgroundActive())
        return;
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

int CLLTAcqCtrlPage::FillShotList()
{
    // The setup shot shows the depth its own analysis stored: before START the test has no
    // data set, so no well record to work a depth out with.
    return FillShotRows(Mgr(), [](const CLLTShotEntry& shot, const CLLTTestAnalysis& analysis) {
        return std::vector<std::string>{shot.FormatElapsedByUnit(analysis.m_nElapsedUnit),
                                        shot.IsPreShot() ? shottexts::FormatValue("%6.1f", shot.m_dLiquidDepth)
                                                         : shot.FormatDepthToLiquid()};
    });
}

void CLLTAcqCtrlPage::SelectCurrentShotRow()
{
    SelectRowOf(Mgr());
}

void CLLTAcqCtrlPage::UpdateRowMarks()
{
    MarkRowsOf(Mgr());
    // The depth graph is left alone, since only the trace graph is created again when the row
    // marks change.
    RebuildGraphs(false, true);
}

void CLLTAcqCtrlPage::OnRefresh()
{
    // The next shot's progress ends a raised alarm.
    Disarm();
    FillShotList();
    SelectCurrentShotRow();
}

void CLLTAcqCtrlPage::ShowShotErrorAlarm()
{
    RebuildGraphs(true, true);
    CLLTMgr* mgr = Mgr();
    CLLTTestAnalysis* analysis = mgr ? mgr->GetTestAnalysis() : nullptr;
    const CLLTShotEntry* last = analysis ? analysis->GetShotEntry(analysis->GetShotCount() - 1) : nullptr;
    // Errors 0 and 7 open no window; any other error of the last shot does.
    if (!last || last->GetError() == 0 || last->GetError() == 7)
        return;
    // Without this reset the old window would live until the assignment, after the new object had
    // been built.
    m_pAlarmWindow.reset();
    m_pAlarmWindow = std::make_unique<CLLTSysAlarmDlg>(
        "Shot Entry", "SYSTEM ALARM:\r\n\t-Warning!!!!\r\n\t\t-" + last->GetErrorText(), CLLTSysAlarmDlg::kFailedShot, this);
    m_pAlarmWindow->Create(this);
}

// The last shot's error decides the path: 0 goes on to the user's alarm, 7 only has the graphs
// rebuilt, and another value, such as 3, opens the failed-shot window and leaves the user's alarm
// alone.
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
    // An alarm with neither of these names keeps the value it had. The value is set before the
    // alarm is tested below.
    if (alarm->GetName() == CAlarm::kLiquidDepth)
        alarm->SetValue(last->GetDepthToLiquid(false));
    else if (alarm->GetName() == CAlarm::kBatteryVoltage)
        alarm->SetValue(last->m_dBatteryVoltage);
    if (mgr->IsAlarmTriggered()) {
        TriggerAlarm();
        // Shows the disarm button at once; otherwise it would wait for the next timer message.
        if (alarm->Evaluate() != 0) {
            CheckDlgButton(IDC_DISARM, BST_UNCHECKED);
            if (CWnd* disarm = GetDlgItem(IDC_DISARM))
                disarm->ShowWindow(SW_SHOW);
        }
    }
}

// Beep, window and relay are independent, and an alarm may want several of them. The alarm itself
// is marked as triggered even if it wants none, whereas the manager's flag is set only along with
// the relay request.
void CLLTAcqCtrlPage::TriggerAlarm()
{
    CLLTMgr* mgr = Mgr();
    CAlarm* alarm = mgr ? mgr->GetAlarm() : nullptr;
    if (!alarm)
        return;
    // The beep repeats until Disarm unregisters the same function and page.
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
        mgr->SetRelayRequest(1);
        mgr->SetAlarmTriggered(1);
    }
    alarm->SetTriggered(1);
}

// May be called with no alarm raised, as the page's creation and each refresh do. The beep and the
// window are ended even when there is no manager; the relay request and the flags need one.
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
    // The dialog's result is not looked at, so the depth graph is detached and created again even
    // after a cancel.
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

// The page pointer is tested but not otherwise used. Beep sounds 1025 Hz for 100 ms and returns
// only when the tone has ended, so it holds up its caller for that time.
int CLLTAcqCtrlPage::AlarmBeep(void* page)
{
    if (page)
        Beep(1025, 100);
    return 1;
}
