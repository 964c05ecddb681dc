/*
 * Loads the depth method and cursor step from the test's analysis into a combo box and a trackbar,
 * and writes the operator's changes back to the same m_Depth record. A step change is only stored,
 * while a method change runs the calculation, then updates the sheet, then redraws the graph.
 * Without an analysis both controls are disabled and the handlers leave everything alone.
 */
#include "modules/acoustic/CACUVelocityPage.h"

#include "modules/acoustic/CAcuModuleAnalSheet.h"
#include "modules/acoustic/CDetermineDepthGraph.h"
#include "modules/acoustic/CQFTestAnalysis.h"

#include "platform/ui/CComboBox.h"
#include "platform/ui/CWaitCursor.h"

CACUVelocityPage::CACUVelocityPage(int templateId, UINT captionId, CTest* test)
    : CAcuAnalPage(templateId, captionId, test, kHelpContext)
{
}

// Called by the base page's OnInitDialog, and only once m_pAnalysis is known to be non-null.
std::unique_ptr<CAcuGraph> CACUVelocityPage::MakeGraph()
{
    return std::make_unique<CDetermineDepthGraph>(m_pAnalysis);
}

BOOL CACUVelocityPage::OnInitDialog()
{
    // The base call comes first because it sets m_pAnalysis, which everything below reads.
    CAcuAnalPage::OnInitDialog();
    if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_METHOD))) {
        // The list position is the method number, so this order must match the analysis constants:
        // choosing the third entry passes 2.
        for (const char* text : {"Automatic", "Manual", "Down Hole Marker", "Acoustic Velocity"})
            combo->AddString(text);
        combo->SetCurSel(m_pAnalysis ? m_pAnalysis->m_Depth.method : 0);
    }
    // The template item only marks the place; it is hidden and the slider is created over it.
    // Screen coordinates become client ones by subtracting the client origin: left 300 with origin
    // 250 gives 50.
    if (CWnd* place = GetDlgItem(IDC_STEP)) {
        const CRect r = place->GetWindowRect();
        const CPoint origin = ClientToScreen({0, 0});
        place->ShowWindow(SW_HIDE);
        m_step.Create(WS_CHILD | WS_VISIBLE | TBS_HORZ,
                      CRect{r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y}, this, 0);
    }
    m_step.SetRange(0, 4);
    m_step.SetPos(m_pAnalysis ? m_pAnalysis->m_Depth.cursorStepIndex : 1);
    EnableItem(IDC_METHOD, m_pAnalysis != nullptr);
    m_step.EnableWindow(m_pAnalysis != nullptr);
    return TRUE;
}

BOOL CACUVelocityPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_METHOD && HIWORD(wParam) == CBN_SELCHANGE) {
        if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_METHOD)))
            SetDepthMethod(combo->GetCurSel());
        return TRUE;
    }
    return CAcuAnalPage::OnCommand(wParam, lParam);
}

LRESULT CACUVelocityPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The step is taken when the thumb comes to rest.
    if (message == WM_HSCROLL && reinterpret_cast<CSliderCtrl*>(lParam) == &m_step && LOWORD(wParam) == TB_ENDTRACK) {
        if (m_pAnalysis)
            m_pAnalysis->m_Depth.cursorStepIndex = m_step.GetPos();
        return 0;
    }
    return CAcuAnalPage::WindowProc(message, wParam, lParam);
}

void CACUVelocityPage::SetDepthMethod(int method)
{
    // Also turns away the -1 that GetCurSel returns when nothing is selected.
    if (!m_pAnalysis || method < CQFTestAnalysis::kAutomatic || method > CQFTestAnalysis::kAcousticVelocity)
        return;
    {
        // The inner block ends the wait cursor as soon as the calculation is done.
        CWaitCursor wait;
        m_pAnalysis->m_Depth.method = method;
        (void)m_pAnalysis->CalcResults(1);
    }
    if (CAcuModuleAnalSheet* sheet = GetAnalSheet())
        sheet->UpdateCollarsPage();
    RebuildGraph();
    m_pAnalysis->m_Depth.methodChosen = 1;
}
