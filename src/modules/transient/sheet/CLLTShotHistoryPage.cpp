/*
 * Shows the shot history graph above a scroll bar that sets how many shots are drawn. WindowProc
 * passes the bar's messages to OnHScroll, which stores the new count in the analysis and creates
 * the graph again. Position and display count add up to the shot count.
 */
#include "modules/transient/sheet/CLLTShotHistoryPage.h"

#include "modules/transient/dialogs/CLLTAlarmLogDlg.h"
#include "modules/transient/graphs/CLLTAnalGraph.h"
#include "modules/transient/series/CLLTMgr.h"
#include "modules/transient/analysis/CLLTTestAnalysis.h"
#include "modules/transient/sheet/TransientAnalTemplates.h"

CLLTShotHistoryPage::CLLTShotHistoryPage()
    : CBase_Page(kTemplate, transientanaltemplates::kShotEntriesCaption)
{
    m_nHelpContextId = 79;
}

CLLTShotHistoryPage::~CLLTShotHistoryPage() = default;

BOOL CLLTShotHistoryPage::OnInitDialog()
{
    CBase_Page::OnInitDialog();
    CLLTMgr* mgr = CLLTMgr::GetLLTMgr();
    m_pAnalysis = mgr ? mgr->GetTestAnalysis() : nullptr;
    m_pGraph = std::make_unique<CLLTAnalGraph>(m_pAnalysis);
    RebuildGraph();

    m_Scroll.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, transientanaltemplates::TakePlaceOf(*this, IDC_SCROLL_PLACE), this,
                    IDC_SCROLL);
    const int n = m_pAnalysis ? m_pAnalysis->GetShotCount() : 0;
    // The range ends at n - 2, which keeps at least two shots in view. With two shots or fewer
    // there is nothing to scroll, and the disabled bar also makes OnHScroll return at once.
    if (n - 2 <= 0) {
        m_Scroll.EnableWindow(FALSE);
        return TRUE;
    }
    m_Scroll.SetScrollRange(0, n - 2);
    int position = 0;
    // A window already in force is turned back into a position: 50 shots with 20 displayed start
    // the bar at 30. Otherwise the whole series is shown from position 0.
    if (m_pAnalysis->m_bDisplayWindow)
        position = n - m_pAnalysis->m_nShotDisplayCount;
    else
        m_pAnalysis->m_nShotDisplayCount = n;
    m_Scroll.SetScrollPos(position < 0 ? 0 : position);
    return TRUE;
}

void CLLTShotHistoryPage::RebuildGraph()
{
    if (m_pGraph)
        m_pGraph->Create(GetDlgItem(IDC_FRAME));
}

void CLLTShotHistoryPage::OnHScroll(UINT code, int position)
{
    if (!m_pAnalysis || !m_Scroll.IsWindowEnabled())
        return;
    int minimum = 0, maximum = 0;
    m_Scroll.GetScrollRange(&minimum, &maximum);
    const int at = m_Scroll.GetScrollPos();
    int to = at;
    switch (code) {
    case SB_LINELEFT:
    // A page click moves by one shot, just like an arrow click.
    case SB_PAGELEFT:
        if (at - 1 >= minimum)
            to = at - 1;
        break;
    case SB_LINERIGHT:
    case SB_PAGERIGHT:
        if (at + 1 <= maximum)
            to = at + 1;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        if (position >= minimum && position <= maximum)
            to = position;
        break;
    default: break;
    }
    // Codes without a case and moves past either end leave the position as it was, so the graph is
    // not rebuilt for them.
    if (to == at)
        return;
    m_Scroll.SetScrollPos(to);
    m_pAnalysis->m_nShotDisplayCount = m_pAnalysis->GetShotCount() - to;
    RebuildGraph();
}

void CLLTShotHistoryPage::OnAlarmLog()
{
    CLLTAlarmLogDlg dialog(this);
    (void)dialog.DoModal();
}

LRESULT CLLTShotHistoryPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The bar is recognised by the pointer in lParam, so messages of other scroll bars go on to
    // the base class.
    if (message == WM_HSCROLL && reinterpret_cast<CScrollBar*>(lParam) == &m_Scroll) {
        OnHScroll(LOWORD(wParam), static_cast<int>(HIWORD(wParam)));
        return 0;
    }
    return CBase_Page::WindowProc(message, wParam, lParam);
}

BOOL CLLTShotHistoryPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_ALARM_LOG) {
        OnAlarmLog();
        return TRUE;
    }
    return CBase_Page::OnCommand(wParam, lParam);
}
