/*
 * Fills in the pressure-transient side of the shared shot-progress page: its columns, start
 * conditions, manual-shot button, set-point box and battery warning. A timer tick updates the
 * clock and the set-point box, while a refresh rebuilds the list and checks the battery. The
 * test's state lives in the manager and its analysis, which are looked up anew on each use and may
 * be absent. The page itself remembers whether a manual shot is pending.
 */
#include "modules/transient/acquisition/CDravAcqCtrlPage.h"

#include "framework/controls/CControlManager.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExCheckBox.h"
#include "framework/data/CGroupObject.h"
#include "instrument/CDA_Mgr.h"
#include "modules/transient/series/CDravMgr.h"
#include "modules/transient/acquisition/CDravModuleAcqSheet.h"
#include "modules/transient/shots/ShotTexts.h"
#include "modules/transient/acquisition/TransientTemplates.h"
#include "platform/ui/dialogs/MessageBoxService.h"

#include <QFont>
#include <QWidget>

#include <cstdio>
#include <vector>

namespace {

CDravMgr* Mgr() { return CDravMgr::GetDravMgr(); }

} // namespace

CDravAcqCtrlPage::CDravAcqCtrlPage() : CShotProgressPage(kTemplate) {}

BOOL CDravAcqCtrlPage::OnInitDialog()
{
    // The order must match the nine texts built in FillShotList, which belong to the columns after
    // "No.".
    static constexpr Column kColumns[] = {
        {"No.    ", 0.13}, {"ET (min)", 0.11}, {"SEQ", 0.06},       {"Status", 0.22},   {"Bat(V)", 0.07},
        {"Csg(psi)", 0.08}, {"T (F)", 0.08},   {"Time(s)", 0.09},   {"Vel(ft/s)", 0.09}, {"Depth(ft)", 0.09},
    };
    CShotProgressPage::OnInitDialog();
    InitShotList(kColumns);
    m_clock.now = Now();
    StartClock(m_clock, std::to_string(m_nMeasurements));
    CDravMgr* mgr = Mgr();
    CDRAVTestAnalysis* analysis = mgr ? mgr->GetTestAnalysis() : nullptr;
    if (analysis) {
        // The set-point box concerns fall-off tests and is hidden for others.
        if (CWnd* ignore = GetDlgItem(IDC_IGNORE_SET_POINT))
            ignore->ShowWindow(analysis->IsFallOff() ? SW_SHOW : SW_HIDE);
        BindAutoSelect(*analysis);
    }
    m_bManualPending = 0;
    if (CWnd* line = GetDlgItem(IDC_BATTERY_LINE))
        if (QWidget* w = line->GetWidget()) {
            QFont bold = w->font();
            bold.setPixelSize(12);
            bold.setBold(true);
            w->setFont(bold);
        }
    return TRUE;
}

// Ties the check box to the analysis group's own data object, with 1 for checked and 0 for
// unchecked. If the group or that child is missing, the box stays unbound.
void CDravAcqCtrlPage::BindAutoSelect(CDRAVTestAnalysis& analysis)
{
    CGroupObject* group = analysis.GetGroup();
    auto* recent = group ? dynamic_cast<CDataObject*>(group->FindChild("m_pdoAutoShowRecent")) : nullptr;
    if (!recent)
        return;
    if (auto* box = dynamic_cast<CExCheckBox*>(
            CControlManager::CreateBoundControl(RUNTIME_CLASS(CExCheckBox), recent, IDC_AUTO_SELECT, this, 0)))
        box->SetCheckValues(1, 0);
    // Makes the bound control take over the stored value; binding alone is not relied on to show
    // it.
    CControlManager::Broadcast(this, WM_DO_UPDATE, nullptr, 1);
}

BOOL CDravAcqCtrlPage::OnSetActive()
{
    const BOOL result = CShotProgressPage::OnSetActive();
    SyncIgnoreSetPoint();
    ShowBatteryState();
    if (CDravMgr* mgr = Mgr())
        mgr->SetActivePage(nullptr);
    return result;
}

LRESULT CDravAcqCtrlPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        // The scheduler entries go first so that no shot callback reaches a page being torn down.
        // The bound controls are deleted after the base class has handled the message.
        UnregisterShotKeys();
        const LRESULT result = CShotProgressPage::WindowProc(message, wParam, lParam);
        CControlManager::DeleteControlsOf(this);
        StopClock();
        return result;
    }
    if (message == WM_TIMER) {
        if (wParam == kTimerId)
            OnTimerTick();
        SyncIgnoreSetPoint();
        return 0;
    }
    return CShotProgressPage::WindowProc(message, wParam, lParam);
}

BOOL CDravAcqCtrlPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_IGNORE_SET_POINT: OnIgnoreSetPoint(); return TRUE;
        default: break;
        }
    }
    return CShotProgressPage::OnCommand(wParam, lParam);
}

void CDravAcqCtrlPage::OnTimerTick()
{
    TickClock(Mgr());
}

void CDravAcqCtrlPage::UpdateStartStopButtons()
{
    CDravMgr* mgr = Mgr();
    const bool running = mgr && mgr->IsBackgroundActive();
    ShowStartStop(std::string(mgr && mgr->IsAppend() ? "&APPEND" : "&START") + ": Transient Test", running);
}

void CDravAcqCtrlPage::OnStart()
{
    CDravMgr* mgr = Mgr();
    if (!mgr || mgr->IsBackgroundActive())
        return;
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    // A background acquisition that is active but not running does not block the start; both tests
    // must hold.
    if (da && da->IsBkgndActive() && da->IsBkgndRunning()) {
        // Whatever holds the instrument and may not stop refuses the series, not only a build-up.
        AfxMessageBox(da->GetBkgndMode() == CDA_Mgr::kBkgndPressureBuildUp ? kBuildUpNote : kBackgroundNote);
    } else if (mgr->RequiresSetupShot() && !mgr->HasSetupShot()) {
        AfxMessageBox(kNoSetupShotNote);
    } else if (mgr->StartBackgroundAcq()) {
        // The setup-shot page is removed only after the series has really started, so a refused
        // start leaves it available.
        if (auto* sheet = dynamic_cast<CDravModuleAcqSheet*>(GetBaseSheet()))
            sheet->RemoveSetupShotPage();
    }
    UpdateStartStopButtons();
}

void CDravAcqCtrlPage::OnStop()
{
    // Passed on without asking whether a series is running, since ShowBatteryState calls this too.
    if (CDravMgr* mgr = Mgr())
        mgr->OnStop();
    UpdateStartStopButtons();
    UpdateManualShotButton();
}

void CDravAcqCtrlPage::OnManualShot()
{
    if (CDravMgr* mgr = Mgr())
        mgr->RequestManualShot();
    EnableManualShot(FALSE);
    // Must come after EnableManualShot, which clears the flag. In the reverse order the next
    // refresh could enable the button while the request is still waiting.
    m_bManualPending = 1;
}

void CDravAcqCtrlPage::EnableManualShot(BOOL enable)
{
    m_bManualPending = 0;
    if (CWnd* manual = GetDlgItem(IDC_MANUAL))
        manual->EnableWindow(enable);
}

void CDravAcqCtrlPage::UpdateManualShotButton()
{
    CDravMgr* mgr = Mgr();
    // A manual shot needs a running series, no earlier request still pending and no shot in
    // progress.
    const bool enable = mgr && mgr->IsBackgroundActive() && !m_bManualPending && !mgr->GetCurrentShot();
    if (CWnd* manual = GetDlgItem(IDC_MANUAL))
        manual->EnableWindow(enable ? TRUE : FALSE);
}

void CDravAcqCtrlPage::OnIgnoreSetPoint()
{
    CDravMgr* mgr = Mgr();
    if (CDRAVTestAnalysis* analysis = mgr ? mgr->GetTestAnalysis() : nullptr)
        analysis->m_bFallOffLatch = IsDlgButtonChecked(IDC_IGNORE_SET_POINT) ? 1 : 0;
}

void CDravAcqCtrlPage::SyncIgnoreSetPoint()
{
    CDravMgr* mgr = Mgr();
    const CDRAVTestAnalysis* analysis = mgr ? mgr->GetTestAnalysis() : nullptr;
    // The latch in the analysis is the authority. The box is rewritten only when it differs, so a
    // latch changed elsewhere shows up at the next timer message.
    if (analysis && analysis->m_bFallOffLatch != (IsDlgButtonChecked(IDC_IGNORE_SET_POINT) ? 1 : 0))
        CheckDlgButton(IDC_IGNORE_SET_POINT, analysis->m_bFallOffLatch ? BST_CHECKED : BST_UNCHECKED);
}

int CDravAcqCtrlPage::FillShotList()
{
    return FillShotRows(Mgr(), [](const CShotEntry& shot, const CDRAVTestAnalysis& analysis) {
        char seq[16];
        // Pads to two places so that run numbers line up: 3 becomes " 3", 12 stays "12".
        std::snprintf(seq, sizeof seq, "%2d", shot.m_nRunNumber);
        return std::vector<std::string>{shot.FormatElapsedByUnit(analysis.m_nElapsedUnit),
                                        seq,
                                        shot.GetStatusText(),
                                        shot.FormatBatteryVoltage(),
                                        shot.FormatCasingPressure(),
                                        shot.FormatTransducerTemp(),
                                        shot.FormatTimeToLiquid(),
                                        shot.FormatVelocityFtS(),
                                        shot.FormatDepthToLiquid()};
    });
}

void CDravAcqCtrlPage::SelectCurrentShotRow()
{
    SelectRowOf(Mgr());
}

void CDravAcqCtrlPage::UpdateRowMarks()
{
    MarkRowsOf(Mgr());
}

// With no instrument manager the battery counts as good and the line is cleared. The low state
// only warns, whereas the too-low state also stops the series.
void CDravAcqCtrlPage::ShowBatteryState()
{
    const CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    const int state = da ? da->GetBatteryState() : CDA_Mgr::kBatteryGood;
    if (state == CDA_Mgr::kBatteryLow) {
        SetDlgItemText(IDC_BATTERY_LINE, kLowForSolenoid);
    } else if (state == CDA_Mgr::kBatteryTooLow) {
        SetDlgItemText(IDC_BATTERY_LINE, kLowForInstrument);
        OnStop();
    } else {
        SetDlgItemText(IDC_BATTERY_LINE, "");
    }
}

void CDravAcqCtrlPage::OnRefresh()
{
    UpdateManualShotButton();
    // Rows must exist before one can be selected, so the list is filled first.
    FillShotList();
    SelectCurrentShotRow();
    ShowBatteryState();
}

void CDravAcqCtrlPage::OnShotDone()
{
    // Also drops the pending mark, which allows the next manual request.
    EnableManualShot(TRUE);
}
