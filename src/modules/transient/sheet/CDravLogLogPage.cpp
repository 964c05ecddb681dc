/*
 * Shows the log-log plot with an optional unit or half slope line and a smoothed derivative. The
 * choices live in the analysis's m_LogLog, not in the page: handlers write them there, then
 * recompute and update the graph and the controls from them. The analysis is fetched once in the
 * constructor and may be null, and the graph exists only after OnInitDialog found an analysis, so
 * the methods test for both. Activating the page redraws the graph first and then applies the
 * slope line, the control states and the derivative.
 */
#include "modules/transient/sheet/CDravLogLogPage.h"

#include "framework/controls/CControlManager.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExEdit.h"
#include "modules/transient/analysis/CDRAVTestAnalysis.h"
#include "modules/transient/graphs/CDravLogLogGraph.h"
#include "modules/transient/series/CDravMgr.h"
#include "modules/transient/sheet/TransientAnalTemplates.h"
#include "platform/ui/lists/CComboBox.h"
#include "platform/ui/dialogs/MessageBoxService.h"

CDravLogLogPage::CDravLogLogPage() : CBase_Page(kTemplate, transientanaltemplates::kLogLogCaption)
{
    m_nHelpContextId = 57;
    if (CDravMgr* mgr = CDravMgr::GetDravMgr())
        m_pAnalysis = mgr->GetTestAnalysis();
}

// Counterpart of the bound edits made in OnInitDialog.
CDravLogLogPage::~CDravLogLogPage() { CControlManager::DeleteControlsOf(this); }

BOOL CDravLogLogPage::OnInitDialog()
{
    CBase_Page::OnInitDialog();
    if (m_pAnalysis) {
        CLogLogAnalysis& l = m_pAnalysis->m_LogLog;
        if (CDataObject* cs = l.GetDataObject("m_pdoLogLogCs"))
            CControlManager::CreateBoundControl(RUNTIME_CLASS(CExEdit), cs, IDC_CS, this, 0);
        if (CDataObject* csd = l.GetDataObject("m_pdoLogLogCsd"))
            CControlManager::CreateBoundControl(RUNTIME_CLASS(CExEdit), csd, IDC_CSD, this, 0);
        m_pGraph = std::make_unique<CDravLogLogGraph>(m_pAnalysis);
    }
    if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_SLOPE_LINE))) {
        combo->ResetContent();
        // The order of the texts is the meaning of m_nSlopeLine: 0 no line, 1 unit slope, 2 half
        // slope. The list index is stored and restored unchanged, so a new entry or another order
        // has to be matched wherever that field is compared.
        for (const char* text : {"No Line", "Unit Slope", "Half Slope"})
            combo->AddString(text);
    }
    // The slider is built at run time in the place of a template control and has the control id 0,
    // so it is reached through m_Smoothing and not by a dialog id.
    m_Smoothing.Create(WS_CHILD | WS_VISIBLE | TBS_HORZ, transientanaltemplates::TakePlaceOf(*this, IDC_SMOOTHING), this,
                       0);
    // The slider position is the derivative's half window itself, with no conversion.
    m_Smoothing.SetRange(1, 10);
    m_Smoothing.SetPos(m_pAnalysis ? m_pAnalysis->m_LogLog.m_nHalfWindow : 1);
    return TRUE;
}

bool CDravLogLogPage::HasDerivative() const
{
    return m_pAnalysis && m_pAnalysis->m_LogLog.m_nDerivPoints > 0;
}

void CDravLogLogPage::Redraw()
{
    if (m_pGraph)
        m_pGraph->Create(GetDlgItem(IDC_FRAME));
    CControlManager::Broadcast(this, WM_DO_UPDATE, nullptr, 1);
}

// Only the unit slope line has results to compute: a return of 0 from ComputeLogLogResults means
// failure and enables the error list button. With no line or the half slope line the button is
// disabled, as nothing was computed that could fail.
void CDravLogLogPage::UpdateSlopeLine()
{
    if (!m_pAnalysis)
        return;
    const int choice = m_pAnalysis->m_LogLog.m_nSlopeLine;
    bool failed = false;
    if (choice == 1) {
        failed = m_pAnalysis->ComputeLogLogResults() == 0;
        if (m_pGraph)
            m_pGraph->MoveUnitSlopeLine();
        // Sent after the computation so that the bound edits show the new values.
        CControlManager::Broadcast(this, WM_DO_UPDATE, nullptr, 1);
    } else if (choice == 2 && m_pGraph) {
        m_pGraph->MoveHalfSlopeLine();
    }
    if (CWnd* w = GetDlgItem(IDC_LIST_ERRORS))
        w->EnableWindow(failed ? TRUE : FALSE);
}

// The arrows work only when a line is chosen, and at most one of the two lines is visible. The
// derivative controls depend on there being derivative points, whatever line is chosen.
void CDravLogLogPage::EnableControls()
{
    const int choice = m_pAnalysis ? m_pAnalysis->m_LogLog.m_nSlopeLine : 0;
    for (int id : {IDC_UP, IDC_DOWN, IDC_LEFT, IDC_RIGHT})
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(choice != 0 ? TRUE : FALSE);
    if (m_pGraph) {
        m_pGraph->ShowUnitSlopeLine(choice == 1 ? 1 : 0);
        m_pGraph->ShowHalfSlopeLine(choice == 2 ? 1 : 0);
    }
    const BOOL derivative = HasDerivative() ? TRUE : FALSE;
    for (int id : {IDC_SHOW_DERIVATIVE, IDC_SMOOTHING_GROUP, IDC_MIN, IDC_MAX})
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(derivative);
    m_Smoothing.EnableWindow(derivative);
}

void CDravLogLogPage::ApplyShowDerivative()
{
    if (!m_pAnalysis)
        return;
    m_pAnalysis->m_LogLog.m_bShowDerivative = IsDlgButtonChecked(IDC_SHOW_DERIVATIVE) ? 1 : 0;
    if (HasDerivative() && m_pGraph)
        m_pGraph->ShowDerivative(m_pAnalysis->m_LogLog.m_bShowDerivative);
}

BOOL CDravLogLogPage::OnSetActive()
{
    const BOOL result = CBase_Page::OnSetActive();
    Redraw();
    // Marks this page's print layout while it is the active one; OnKillActive sets it back to 0.
    if (m_pAnalysis)
        m_pAnalysis->m_nPrintLayout = 6;
    UpdateSlopeLine();
    EnableControls();
    ApplyShowDerivative();
    if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_SLOPE_LINE)))
        combo->SetCurSel(m_pAnalysis ? m_pAnalysis->m_LogLog.m_nSlopeLine : 0);
    CheckDlgButton(IDC_SHOW_DERIVATIVE, m_pAnalysis && m_pAnalysis->m_LogLog.m_bShowDerivative ? 1 : 0);
    return result;
}

BOOL CDravLogLogPage::OnKillActive()
{
    if (m_pAnalysis)
        m_pAnalysis->m_nPrintLayout = 0;
    return CPropertyPage::OnKillActive();
}

void CDravLogLogPage::OnSlopeLineChanged()
{
    auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_SLOPE_LINE));
    // GetCurSel gives -1 when nothing is selected; that must not reach m_nSlopeLine.
    const int selected = combo ? combo->GetCurSel() : -1;
    if (!m_pAnalysis || selected < 0)
        return;
    // Stored before the two calls below, since both read the choice from the analysis and not from
    // the list.
    m_pAnalysis->m_LogLog.m_nSlopeLine = selected;
    EnableControls();
    UpdateSlopeLine();
}

// Up and Right pass 1, Down and Left pass 0. Moving the unit slope line goes through
// UpdateSlopeLine because its results have to be computed again, while the half slope line is only
// redrawn at its new place. With no line chosen nothing moves.
void CDravLogLogPage::OnMove(Button button)
{
    if (!m_pAnalysis)
        return;
    const int choice = m_pAnalysis->m_LogLog.m_nSlopeLine;
    const int flag = button == Button::Up || button == Button::Right ? 1 : 0;
    const bool vertical = button == Button::Up || button == Button::Down;
    if (choice == 1) {
        (void)(vertical ? m_pAnalysis->MoveUnitSlopeLineY(flag) : m_pAnalysis->MoveUnitSlopeLineX(flag));
        UpdateSlopeLine();
    } else if (choice == 2) {
        (void)(vertical ? m_pAnalysis->MoveHalfSlopeLineY(flag) : m_pAnalysis->MoveHalfSlopeLineX(flag));
        if (m_pGraph)
            m_pGraph->MoveHalfSlopeLine();
    }
}

void CDravLogLogPage::OnSmoothingEnd()
{
    // A slider released where it started needs no new derivative.
    if (!m_pAnalysis || m_Smoothing.GetPos() == m_pAnalysis->m_LogLog.m_nHalfWindow)
        return;
    // The half window must be stored before the derivative is computed, and the graph rebuilt
    // after it, or the curve would lag one setting behind.
    m_pAnalysis->m_LogLog.m_nHalfWindow = m_Smoothing.GetPos();
    (void)m_pAnalysis->ComputeLogLogDerivative();
    if (m_pGraph)
        m_pGraph->RebuildDerivative();
}

void CDravLogLogPage::OnListErrors()
{
    if (m_pAnalysis)
        AfxMessageBox(m_pAnalysis->m_LogLog.m_strErrors, MB_OK);
}

LRESULT CDravLogLogPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_HSCROLL && reinterpret_cast<CSliderCtrl*>(lParam) == &m_Smoothing) {
        // Recomputes only when the slider movement ends, so a drag from 2 to 8 costs one
        // derivative and not one for each step. Its other scroll notices are consumed without
        // effect.
        if (LOWORD(wParam) == TB_ENDTRACK)
            OnSmoothingEnd();
        return 0;
    }
    return CBase_Page::WindowProc(message, wParam, lParam);
}

BOOL CDravLogLogPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The high word carries the notification code and the low word the control id, so both are
    // needed to tell a new selection from the list's other notices.
    if (LOWORD(wParam) == IDC_SLOPE_LINE && HIWORD(wParam) == CBN_SELCHANGE) {
        OnSlopeLineChanged();
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_UP: OnMove(Button::Up); return TRUE;
        case IDC_DOWN: OnMove(Button::Down); return TRUE;
        case IDC_LEFT: OnMove(Button::Left); return TRUE;
        case IDC_RIGHT: OnMove(Button::Right); return TRUE;
        case IDC_SHOW_DERIVATIVE: ApplyShowDerivative(); return TRUE;
        case IDC_LIST_ERRORS: OnListErrors(); return TRUE;
        // Clicks on other ids go on to the base class.
        default: break;
        }
    }
    return CBase_Page::OnCommand(wParam, lParam);
}
