/*
 * Runs the progress page of a transient test: start, stop and manual shot buttons, a table of the
 * shots taken and the battery state. Two sources drive it. A half-second timer renews the clock
 * texts and the count, while scheduler callbacks, registered only while the page is active,
 * rebuild the list and free the manual shot button. The test's state stays in the manager and its
 * analysis, which are looked up afresh on each use and may be null.
 */
#include "modules/transient/CDravAcqCtrlPage.h"

#include "instrument/CDA_Mgr.h"
#include "instrument/CSCH_Mgr.h"
#include "modules/transient/CDravMgr.h"
#include "modules/transient/CDravModuleAcqSheet.h"
#include "modules/transient/ShotTexts.h"
#include "modules/transient/TransientTemplates.h"
#include "platform/sys/CProgramClock.h"
#include "modules/transient/ShotListRows.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/MessageBoxService.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <cstdio>

namespace {

// Adapters that drop the int result of the static callbacks. Register and Unregister must name the
// same adapter and page pointer, or the entry is not matched.
void ShotDoneEntry(void* page) { CDravAcqCtrlPage::OnShotDoneCallback(page); }
void RefreshEntry(void* page) { CDravAcqCtrlPage::OnRefreshCallback(page); }

CDravMgr* Mgr() { return CDravMgr::GetDravMgr(); }

struct Column {
    const char* header;
    double width;
    bool right;
};
// Widths are fractions of the list's width. The order must match the cells built in FillShotList,
// which go into columns 1 to 9 by position.
constexpr Column kColumns[] = {
    {"No.    ", 0.13, false}, {"ET (min)", 0.11, true}, {"SEQ", 0.06, false},       {"Status", 0.22, false},
    {"Bat(V)", 0.07, false},  {"Csg(psi)", 0.08, false}, {"T (F)", 0.08, false},    {"Time(s)", 0.09, false},
    {"Vel(ft/s)", 0.09, false}, {"Depth(ft)", 0.09, false},
};

std::string Now()
{
    return CProgramClock::Now().Format("%m/%d/%Y %H:%M:%S");
}

} // namespace

CDravAcqCtrlPage::CDravAcqCtrlPage() : CBase_Page(kTemplate, transienttemplates::kProgressCaption)
{
    m_nHelpContextId = 62;
}

CDravAcqCtrlPage::~CDravAcqCtrlPage()
{
    // Covers a page destroyed while still registered; the scheduler would otherwise call into a
    // dead object.
    Unregister();
}

CListCtrl* CDravAcqCtrlPage::GetList() const
{
    return dynamic_cast<CListCtrl*>(GetDlgItem(IDC_LIST));
}

QImage CDravAcqCtrlPage::StateBitmap()
{
    // Image 0 is never shown (no state); 1 unselected, 2 selected, 3 shot in progress.
    QImage strip(24 * 4, 16, QImage::Format_RGB32);
    // This magenta must equal the mask colour given to Create in OnInitDialog, or the background
    // would show. Cells are 24 wide, so image 2 starts at x = 48.
    strip.fill(QColor(255, 0, 255));
    QPainter p(&strip);
    // No smoothing: a blended edge would not be the transparent colour.
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(24 + 7, 3, 10, 10));
    p.setBrush(QColor(0, 90, 200));
    p.drawEllipse(QRectF(48 + 7, 3, 10, 10));
    p.setBrush(QColor(220, 40, 40));
    p.setPen(QPen(QColor(120, 0, 0), 1));
    const QPointF arrow[] = {{72 + 6.0, 2.0}, {72 + 18.0, 8.0}, {72 + 6.0, 14.0}};
    p.drawPolygon(arrow, 3);
    return strip;
}

BOOL CDravAcqCtrlPage::OnInitDialog()
{
    CBase_Page::OnInitDialog();
    CListCtrl* list = GetList();
    if (list) {
        m_StateImages.Create(StateBitmap(), 24, 1, qRgb(255, 0, 255));
        list->SetImageList(&m_StateImages, LVSIL_STATE);
        const int width = list->GetClientRect().Width() - 16;  // less a vertical scroll bar
        for (int c = 0; c < static_cast<int>(std::size(kColumns)); ++c)
            list->InsertColumn(c, kColumns[c].header, static_cast<int>(width * kColumns[c].width));
    }
    m_nTimer = SetTimer(kTimerId, 500);
    m_strNow = Now();
    SetDlgItemText(IDC_NOW, m_strNow);
    SetDlgItemText(IDC_ELAPSED, m_strElapsed);
    SetDlgItemText(IDC_TO_NEXT, m_strToNext);
    SetDlgItemText(IDC_COUNT, std::to_string(m_nMeasurements));
    CDravMgr* mgr = Mgr();
    CDRAVTestAnalysis* analysis = mgr ? mgr->GetTestAnalysis() : nullptr;
    if (analysis) {
        // The set point box applies to a fall-off test and is hidden for the other types.
        if (CWnd* ignore = GetDlgItem(IDC_IGNORE_SET_POINT))
            ignore->ShowWindow(analysis->IsFallOff() ? SW_SHOW : SW_HIDE);
        CheckDlgButton(IDC_AUTO_SELECT, analysis->m_Settings.autoShowRecent ? BST_CHECKED : BST_UNCHECKED);
    }
    m_bManualPending = 0;
    if (CWnd* line = GetDlgItem(IDC_BATTERY_LINE))
        if (QWidget* w = line->GetWidget()) {
            // Starts from a copy of the widget's font, so the family stays and only size and
            // weight change.
            QFont bold = w->font();
            bold.setPixelSize(12);
            bold.setBold(true);
            w->setFont(bold);
        }
    return TRUE;
}

BOOL CDravAcqCtrlPage::OnSetActive()
{
    const BOOL result = CBase_Page::OnSetActive();
    // The rows must exist before one can be selected, and filling deletes the old rows along with
    // their selection.
    FillShotList();
    SelectCurrentShotRow();
    UpdateStartStopButtons();
    // Registering here and unregistering in OnKillActive means a hidden page gets no callbacks;
    // the refill above makes up for what it missed.
    if (CSCH_Mgr* scheduler = CSCH_Mgr::GetSCH_Mgr()) {
        scheduler->Register(&RefreshEntry, this, CSCH_Mgr::kKeyShotProgress);
        scheduler->Register(&ShotDoneEntry, this, CSCH_Mgr::kKeyShotDone);
    }
    UpdateManualShotButton();
    SyncIgnoreSetPoint();
    ShowBatteryState();
    if (CDravMgr* mgr = Mgr())
        mgr->SetActivePage(nullptr);
    return result;
}

BOOL CDravAcqCtrlPage::OnKillActive()
{
    Unregister();
    return CBase_Page::OnKillActive();
}

void CDravAcqCtrlPage::Unregister()
{
    // Can run several times for one page: on deactivation, on WM_DESTROY and from the destructor.
    // It must stay harmless when nothing is registered.
    if (CSCH_Mgr* scheduler = CSCH_Mgr::GetSCH_Mgr()) {
        scheduler->Unregister(&RefreshEntry, this);
        scheduler->Unregister(&ShotDoneEntry, this);
    }
}

LRESULT CDravAcqCtrlPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        // The callbacks go first, so that no refresh reaches controls that are being torn down.
        Unregister();
        const LRESULT result = CBase_Page::WindowProc(message, wParam, lParam);
        if (m_nTimer)
            KillTimer(m_nTimer);
        m_nTimer = 0;
        return result;
    }
    if (message == WM_TIMER) {
        if (wParam == kTimerId)
            OnTimerTick();
        // Runs for any timer, so the box follows a latch changed elsewhere within about half a
        // second.
        SyncIgnoreSetPoint();
        return 0;
    }
    if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header && header->idFrom == IDC_LIST && (header->code == NM_CLICK || header->code == NM_DBLCLK)) {
            // A click can move the selection, so the state images are brought into line with it.
            // Returning 0 here keeps the click from the base class.
            UpdateRowMarks();
            return 0;
        }
    }
    return CBase_Page::WindowProc(message, wParam, lParam);
}

BOOL CDravAcqCtrlPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_START: OnStart(); return TRUE;
        case IDC_STOP: OnStop(); return TRUE;
        case IDC_MANUAL: OnManualShot(); return TRUE;
        case IDC_IGNORE_SET_POINT: OnIgnoreSetPoint(); return TRUE;
        case IDC_AUTO_SELECT:
            // Written straight into the test's settings, where OnInitDialog reads it back; without
            // an analysis the click has no effect.
            if (CDravMgr* mgr = Mgr(); mgr && mgr->GetTestAnalysis())
                mgr->GetTestAnalysis()->m_Settings.autoShowRecent = IsDlgButtonChecked(IDC_AUTO_SELECT) ? 1 : 0;
            return TRUE;
        default: break;
        }
    }
    return CBase_Page::OnCommand(wParam, lParam);
}

void CDravAcqCtrlPage::OnTimerTick()
{
    CDravMgr* mgr = Mgr();
    // Without a manager the texts keep their last values; without an analysis just the count does.
    if (!mgr)
        return;
    m_strToNext = mgr->FormatTimeToNextShot();
    m_strElapsed = mgr->FormatElapsedTime();
    if (const CDRAVTestAnalysis* analysis = mgr->GetTestAnalysis())
        m_nMeasurements = analysis->GetShotCount();
    m_strNow = Now();
    SetDlgItemText(IDC_TO_NEXT, m_strToNext);
    SetDlgItemText(IDC_ELAPSED, m_strElapsed);
    SetDlgItemText(IDC_COUNT, std::to_string(m_nMeasurements));
    SetDlgItemText(IDC_NOW, m_strNow);
}

void CDravAcqCtrlPage::UpdateStartStopButtons()
{
    CDravMgr* mgr = Mgr();
    const bool running = mgr && mgr->IsBackgroundActive();
    const std::string text = std::string(mgr && mgr->IsAppend() ? "&APPEND" : "&START") + ": Transient Test";
    // Written only when it differs, which spares the button a needless repaint.
    if (GetDlgItemText(IDC_START) != text)
        SetDlgItemText(IDC_START, text);
    if (CWnd* start = GetDlgItem(IDC_START))
        start->EnableWindow(running ? FALSE : TRUE);
    if (CWnd* stop = GetDlgItem(IDC_STOP))
        stop->EnableWindow(running ? TRUE : FALSE);
}

void CDravAcqCtrlPage::OnStart()
{
    CDravMgr* mgr = Mgr();
    // A second start during a running series is ignored without a message.
    if (!mgr || mgr->IsBackgroundActive())
        return;
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    if (da && da->IsBkgndActive() && da->IsBkgndRunning()) {
        // Whatever holds the instrument and may not stop refuses the series, not only a build-up.
        AfxMessageBox(da->GetBkgndMode() == CDA_Mgr::kBkgndPressureBuildUp ? kBuildUpNote : kBackgroundNote);
    } else if (mgr->RequiresSetupShot() && !mgr->HasSetupShot()) {
        AfxMessageBox(kNoSetupShotNote);
    } else if (mgr->StartBackgroundAcq()) {
        // The setup shot page goes only once the series has really started; after a refusal it
        // stays, so the user can still take the shot. In a sheet of another class nothing is
        // removed.
        if (auto* sheet = dynamic_cast<CDravModuleAcqSheet*>(GetBaseSheet()))
            sheet->RemoveSetupShotPage();
    }
    UpdateStartStopButtons();
}

void CDravAcqCtrlPage::OnStop()
{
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
    // Must come after EnableManualShot, which clears the flag. Set before it, the request would be
    // forgotten and the next refresh could enable the button again too early.
    m_bManualPending = 1;
}

void CDravAcqCtrlPage::EnableManualShot(BOOL enable)
{
    // Cleared for both values of enable, so a finished shot ends the pending request as well.
    m_bManualPending = 0;
    if (CWnd* manual = GetDlgItem(IDC_MANUAL))
        manual->EnableWindow(enable);
}

void CDravAcqCtrlPage::UpdateManualShotButton()
{
    CDravMgr* mgr = Mgr();
    // A manual shot needs a running series, no earlier request still waiting and no shot in
    // progress.
    const bool enable = mgr && mgr->IsBackgroundActive() && !m_bManualPending && !mgr->GetCurrentShot();
    if (CWnd* manual = GetDlgItem(IDC_MANUAL))
        manual->EnableWindow(enable ? TRUE : FALSE);
}

void CDravAcqCtrlPage::OnIgnoreSetPoint()
{
    CDravMgr* mgr = Mgr();
    // The box writes the latch here, and SyncIgnoreSetPoint carries it the other way, so the latch
    // in the analysis is the value that counts.
    if (CDRAVTestAnalysis* analysis = mgr ? mgr->GetTestAnalysis() : nullptr)
        analysis->m_bFallOffLatch = IsDlgButtonChecked(IDC_IGNORE_SET_POINT) ? 1 : 0;
}

void CDravAcqCtrlPage::SyncIgnoreSetPoint()
{
    CDravMgr* mgr = Mgr();
    const CDRAVTestAnalysis* analysis = mgr ? mgr->GetTestAnalysis() : nullptr;
    // The latch is compared as stored with 0 or 1, the two values OnIgnoreSetPoint writes, and the
    // box is touched only on a difference.
    if (analysis && analysis->m_bFallOffLatch != (IsDlgButtonChecked(IDC_IGNORE_SET_POINT) ? 1 : 0))
        CheckDlgButton(IDC_IGNORE_SET_POINT, analysis->m_bFallOffLatch ? BST_CHECKED : BST_UNCHECKED);
}

// Rebuilds the whole table and returns the number of rows added: 0 without a list, an analysis or
// shots. The old rows are deleted before the analysis is checked, so a test without shots leaves
// an empty table.
int CDravAcqCtrlPage::FillShotList()
{
    CListCtrl* list = GetList();
    if (!list)
        return 0;
    list->DeleteAllItems();
    CDravMgr* mgr = Mgr();
    CDRAVTestAnalysis* analysis = mgr ? mgr->GetTestAnalysis() : nullptr;
    if (!analysis || analysis->GetShotCount() == 0)
        return 0;
    const int count = analysis->GetShotCount();
    int row = 0;
    for (int i = 0; i < count; ++i) {
        CShotEntry* shot = analysis->GetShotEntry(i);
        if (!shot)
            continue;
        const int at = list->InsertItem(row++, shot->FormatShotLabel(i), 0);
        // The shot's index travels with the row, because a null entry gets no row and the two
        // numbers can then differ.
        list->SetItemData(at, static_cast<DWORD_PTR>(i));
        char seq[16];
        // Pads to two places: 7 becomes " 7" and lines up with 12.
        std::snprintf(seq, sizeof seq, "%2d", shot->m_nRunNumber);
        const std::string cells[] = {shot->FormatElapsedByUnit(analysis->m_nElapsedUnit),
                                     seq,
                                     shot->GetStatusText(),
                                     shot->FormatBatteryVoltage(),
                                     shot->FormatCasingPressure(),
                                     shot->FormatTransducerTemp(),
                                     shot->FormatTimeToLiquid(),
                                     shot->FormatVelocityFtS(),
                                     shot->FormatDepthToLiquid()};
        // Column 0 already holds the label from InsertItem, hence the shift by one.
        for (int c = 0; c < 9; ++c)
            list->SetItemText(at, c + 1, cells[c]);
    }
    m_nLastRow = count - 1;
    list->EnsureVisible(m_nLastRow);
    // The battery field shows the reading stored with the newest shot, whereas ShowBatteryState
    // asks the instrument manager.
    if (const CShotEntry* last = analysis->GetShotEntry(count - 1))
        SetDlgItemText(IDC_BATTERY, last->FormatBatteryVoltage());
    return row;
}

void CDravAcqCtrlPage::SelectCurrentShotRow()
{
    CListCtrl* list = GetList();
    if (CDravMgr* mgr = Mgr(); list && mgr)
        shotlistrows::SelectCurrent(*list, *mgr);
    // Comes after the selection, so the marks are drawn for the row just chosen.
    UpdateRowMarks();
}

void CDravAcqCtrlPage::UpdateRowMarks()
{
    CListCtrl* list = GetList();
    if (CDravMgr* mgr = Mgr(); list && mgr)
        shotlistrows::Mark(*list, *mgr);
}

void CDravAcqCtrlPage::ShowBatteryState()
{
    const CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    // Without an instrument manager the battery counts as good and the warning line is emptied.
    const int state = da ? da->GetBatteryState() : CDA_Mgr::kBatteryGood;
    if (state == CDA_Mgr::kBatteryLow) {
        SetDlgItemText(IDC_BATTERY_LINE, kLowForSolenoid);
    } else if (state == CDA_Mgr::kBatteryTooLow) {
        SetDlgItemText(IDC_BATTERY_LINE, kLowForInstrument);
        // A battery too low for the instrument ends the series, not just warns. While the state
        // lasts, this repeats on every refresh and activation, so stopping must be harmless when
        // nothing runs.
        OnStop();
    } else {
        SetDlgItemText(IDC_BATTERY_LINE, "");
    }
}

void CDravAcqCtrlPage::OnRefresh()
{
    // FillShotList drops the selection, so it is made again right after. The battery check comes
    // last because it may stop the series, and OnStop then sets the buttons anew.
    UpdateManualShotButton();
    FillShotList();
    SelectCurrentShotRow();
    ShowBatteryState();
}

int CDravAcqCtrlPage::OnRefreshCallback(void* page)
{
    // The pointer was registered as this class, so the cast back must name the same class and not
    // a base.
    if (page)
        static_cast<CDravAcqCtrlPage*>(page)->OnRefresh();
    return 1;
}

int CDravAcqCtrlPage::OnShotDoneCallback(void* page)
{
    // Goes through EnableManualShot and not UpdateManualShotButton, which would keep the button
    // off while the pending flag is set.
    if (page)
        static_cast<CDravAcqCtrlPage*>(page)->EnableManualShot(TRUE);
    return 1;
}
