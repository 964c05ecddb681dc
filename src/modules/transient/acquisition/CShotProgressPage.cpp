/*
 * Runs the parts a progress page shares with its twin: list set-up, clock timer, button routing
 * and the link to the scheduler. While the page is shown it is registered for two scheduler keys,
 * whose callbacks come back through static functions to the virtual OnRefresh and OnShotDone.
 * Leaving the page ends the registration, so OnSetActive rebuilds the list and the buttons each
 * time.
 */
#include "modules/transient/acquisition/CShotProgressPage.h"

#include "app/shell/CMainFrame.h"

#include "instrument/CSCH_Mgr.h"
#include "modules/transient/acquisition/TransientTemplates.h"
#include "platform/sys/CProgramClock.h"

#include <QImage>
#include <QWidget>
#include <QPainter>

namespace {

// These drop the int result of the static callbacks. Register and Unregister must be given the
// same function and page pair, so both use these two.
void RefreshEntry(void* page) { CShotProgressPage::OnRefreshCallback(page); }
void ShotDoneEntry(void* page) { CShotProgressPage::OnShotDoneCallback(page); }

} // namespace

CShotProgressPage::CShotProgressPage(int templateId) : CBase_Page(templateId, transienttemplates::kProgressCaption)
{
    m_nHelpContextId = 62;
}

CShotProgressPage::~CShotProgressPage()
{
    // A page can be destroyed while still shown; the scheduler would then be left with a pointer
    // to a dead page.
    UnregisterShotKeys();
}

CListCtrl* CShotProgressPage::GetList() const
{
    return dynamic_cast<CListCtrl*>(GetDlgItem(IDC_LIST));
}

std::string CShotProgressPage::Now()
{
    return CProgramClock::Now().Format("%m/%d/%Y %H:%M:%S");
}

QImage CShotProgressPage::StateBitmap()
{
    // Image 0 is never shown (no state); 1 unselected, 2 selected, 3 shot in progress.
    QImage strip(24 * 4, 16, QImage::Format_RGB32);
    // This fill must stay the same colour as the mask given to m_StateImages.Create in
    // InitShotList, or the background would show.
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
    // Cell 3 starts at x = 3 * 24 = 72, so the arrow runs from 78 to its tip at 90, inside the
    // cell's 72 to 95.
    const QPointF arrow[] = {{72 + 6.0, 2.0}, {72 + 18.0, 8.0}, {72 + 6.0, 14.0}};
    p.drawPolygon(arrow, 3);
    return strip;
}

void CShotProgressPage::InitShotList(std::span<const Column> columns)
{
    CListCtrl* list = GetList();
    if (!list)
        return;
    m_StateImages.Create(StateBitmap(), 24, 1, qRgb(255, 0, 255));
    list->SetImageList(&m_StateImages, LVSIL_STATE);
    // With a client width of 316 this leaves 300, and a column with a share of 0.25 gets 75
    // pixels; fractions are cut off.
    const int width = list->GetClientRect().Width() - 16;  // less a vertical scroll bar
    for (int c = 0; c < static_cast<int>(columns.size()); ++c)
        list->InsertColumn(c, columns[c].header, static_cast<int>(width * columns[c].width));
}

void CShotProgressPage::StartClock(const ClockTexts& texts, const std::string& count)
{
    m_nTimer = SetTimer(kTimerId, 500);
    SetDlgItemText(IDC_NOW, texts.now);
    SetDlgItemText(IDC_ELAPSED, texts.elapsed);
    SetDlgItemText(IDC_TO_NEXT, texts.toNext);
    SetDlgItemText(IDC_COUNT, count);
}

void CShotProgressPage::StopClock()
{
    // The id is cleared afterwards, so a second call does nothing.
    if (m_nTimer)
        KillTimer(m_nTimer);
    m_nTimer = 0;
}

BOOL CShotProgressPage::OnSetActive()
{
    const BOOL result = CBase_Page::OnSetActive();
    // The rows must exist before one can be selected, and filling deletes the old rows together
    // with their selection.
    FillShotList();
    SelectCurrentShotRow();
    UpdateStartStopButtons();
    if (GetWidget())
        if (auto* frame = dynamic_cast<CMainFrame*>(CWnd::FromWidget(GetWidget()->window())))
            frame->UpdateAcquireButton();
    if (CSCH_Mgr* scheduler = CSCH_Mgr::GetSCH_Mgr()) {
        scheduler->Register(&RefreshEntry, this, CSCH_Mgr::kKeyShotProgress);
        scheduler->Register(&ShotDoneEntry, this, CSCH_Mgr::kKeyShotDone);
    }
    UpdateManualShotButton();
    return result;
}

BOOL CShotProgressPage::OnKillActive()
{
    UnregisterShotKeys();
    return CBase_Page::OnKillActive();
}

void CShotProgressPage::UnregisterShotKeys()
{
    if (CSCH_Mgr* scheduler = CSCH_Mgr::GetSCH_Mgr()) {
        scheduler->Unregister(&RefreshEntry, this);
        scheduler->Unregister(&ShotDoneEntry, this);
    }
}

LRESULT CShotProgressPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header && header->idFrom == IDC_LIST && (header->code == NM_CLICK || header->code == NM_DBLCLK)) {
            // The marking also passes the selection on: shotlistrows::Mark has the manager select
            // the shot of the row that gets image 2.
            UpdateRowMarks();
            return 0;
        }
    }
    return CBase_Page::WindowProc(message, wParam, lParam);
}

BOOL CShotProgressPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_START: OnStart(); return TRUE;
        case IDC_STOP: OnStop(); return TRUE;
        case IDC_MANUAL: OnManualShot(); return TRUE;
        default: break;
        }
    }
    return CBase_Page::OnCommand(wParam, lParam);
}

void CShotProgressPage::ShowStartStop(const std::string& startText, bool running)
{
    // Written only when it differs, so repeated updates do not set the same label again.
    if (GetDlgItemText(IDC_START) != startText)
        SetDlgItemText(IDC_START, startText);
    if (CWnd* start = GetDlgItem(IDC_START))
        start->EnableWindow(running ? FALSE : TRUE);
    if (CWnd* stop = GetDlgItem(IDC_STOP))
        stop->EnableWindow(running ? TRUE : FALSE);
}

int CShotProgressPage::OnRefreshCallback(void* page)
{
    if (page)
        static_cast<CShotProgressPage*>(page)->OnRefresh();
    return 1;
}

// The void pointer must have been made from a CShotProgressPage pointer, as OnSetActive does with
// this; the cast back relies on it. Null is ignored, and the result is 1 either way.
int CShotProgressPage::OnShotDoneCallback(void* page)
{
    if (page)
        static_cast<CShotProgressPage*>(page)->OnShotDone();
    return 1;
}
