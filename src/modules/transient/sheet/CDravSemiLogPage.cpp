/*
 * Runs the fit, results and window controls of a semi-log method, leaving the method's own work to
 * virtual calls. Activating the page or moving an edge leads to Refresh, which fits, computes,
 * redraws and then sets the controls. The method's m_bShowFitWindow is the shared state that
 * decides whether the fit rectangle shows and its buttons work.
 */
#include "modules/transient/sheet/CDravSemiLogPage.h"

#include "framework/controls/CControlManager.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExEdit.h"
#include "framework/controls/CUnitsCtrl.h"
#include "modules/transient/analysis/CDRAVTestAnalysis.h"
#include "modules/transient/series/CDravMgr.h"
#include "modules/transient/graphs/CDravSemiLogGraph.h"
#include "platform/ui/dialogs/MessageBoxService.h"

CDravSemiLogPage::CDravSemiLogPage(UINT captionId, int helpContext) : CBase_Page(kTemplate, captionId)
{
    m_nHelpContextId = helpContext;
    if (CDravMgr* mgr = CDravMgr::GetDravMgr())
        m_pAnalysis = mgr->GetTestAnalysis();
}

CDravSemiLogPage::~CDravSemiLogPage() { CControlManager::DeleteControlsOf(this); }

// The object is found by a built name: prefix "MDH" and field "Slope" give "m_pdoMDHSlope". If
// there is no such object, nothing is bound. A unitId of 0 means the value has no units control.
void CDravSemiLogPage::BindEdit(const std::string& field, int editId, int unitId, bool editable)
{
    CDataObject* object = Method().GetDataObject("m_pdo" + std::string(Prefix()) + field);
    if (!object)
        return;
    if (auto* edit = dynamic_cast<CExEdit*>(
            CControlManager::CreateBoundControl(RUNTIME_CLASS(CExEdit), object, editId, this, 0))) {
        if (editable)
            edit->SetEnterOptions(1, 0, 0);
    }
    if (unitId)
        CControlManager::CreateBoundControl(RUNTIME_CLASS(CUnitsCtrl), object, unitId, this, 0);
}

BOOL CDravSemiLogPage::OnInitDialog()
{
    CBase_Page::OnInitDialog();
    if (m_pAnalysis) {
        BindEdit("Slope", IDC_SLOPE, IDC_SLOPE_UNIT);
        BindEdit("Pres1Hr", IDC_PRES1HR, IDC_PRES1HR_UNIT);
        BindEdit("Lambda", IDC_LAMBDA, 0);
        BindEdit("Skin", IDC_SKIN, 0);
        BindEdit("Ko", IDC_KO, IDC_KO_UNIT);
        BindEdit("Kw", IDC_KW, IDC_KW_UNIT);
        BindEdit("Kg", IDC_KG, IDC_KG_UNIT);
        BindExtraControls();
        // MakeGraph is virtual, so the graph is made here and not in the constructor, where the
        // derived override could not yet be reached.
        m_pGraph = MakeGraph();
        m_pGraph->SetOwnerPage(this);
    }
    CheckDlgButton(IDC_UPPER_LEFT, 1);
    CheckDlgButton(IDC_LOWER_RIGHT, 0);
    m_nCorner = kUpperLeft;
    return TRUE;
}

void CDravSemiLogPage::Redraw()
{
    if (m_pGraph)
        m_pGraph->Create(GetDlgItem(IDC_FRAME));
    // The bound edits are told to update as well, since drawing the graph alone would leave the
    // former results in them.
    CControlManager::Broadcast(this, WM_DO_UPDATE, nullptr, 1);
}

// The fit must come before ComputeResults, and the flag must be set before UpdateWindowControls
// reads it. Success shows the window again even if the user had hidden it; failure hides it and
// enables the error list instead.
void CDravSemiLogPage::Refresh()
{
    if (!m_pAnalysis)
        return;
    Fit();
    const int ok = ComputeResults();
    Method().m_bShowFitWindow = ok;
    // The graph is built before the window controls show or hide its rectangle.
    Redraw();
    UpdateWindowControls();
    CheckDlgButton(IDC_SHOW_FIT, ok ? 1 : 0);
    if (CWnd* w = GetDlgItem(IDC_SHOW_FIT))
        w->EnableWindow(ok ? TRUE : FALSE);
    if (CWnd* w = GetDlgItem(IDC_LIST_ERRORS))
        w->EnableWindow(ok ? FALSE : TRUE);
}

void CDravSemiLogPage::UpdateWindowControls()
{
    const bool shown = m_pAnalysis && Method().m_bShowFitWindow;
    if (m_pGraph)
        m_pGraph->ShowFitRect(shown ? 1 : 0);
    for (int id : {IDC_UPPER_LEFT, IDC_LOWER_RIGHT, IDC_UP, IDC_DOWN, IDC_LEFT, IDC_RIGHT})
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(shown ? TRUE : FALSE);
}

void CDravSemiLogPage::OnShowFitRect()
{
    if (!m_pAnalysis)
        return;
    // Showing or hiding the rectangle leaves the fit and the results alone, so no Refresh is
    // needed.
    Method().m_bShowFitWindow = IsDlgButtonChecked(IDC_SHOW_FIT) ? 1 : 0;
    UpdateWindowControls();
}

void CDravSemiLogPage::OnMove(Button button)
{
    if (!m_pAnalysis)
        return;
    // Only the window edge changes here; the Refresh that follows fits the line again to the moved
    // window.
    Move(button, m_nCorner);
    Refresh();
}

void CDravSemiLogPage::OnListErrors()
{
    if (m_pAnalysis)
        AfxMessageBox(Method().m_strErrors, MB_OK);
}

BOOL CDravSemiLogPage::OnSetActive()
{
    const BOOL result = CBase_Page::OnSetActive();
    // Refreshing at each activation picks up changes made to the analysis on other tabs, such as
    // an omitted shot.
    Refresh();
    UpdateWindowControls();
    if (m_pAnalysis)
        m_pAnalysis->m_nPrintLayout = PrintLayout();
    return result;
}

BOOL CDravSemiLogPage::OnKillActive()
{
    if (m_pAnalysis)
        m_pAnalysis->m_nPrintLayout = 0;
    return CPropertyPage::OnKillActive();
}

BOOL CDravSemiLogPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_SHOW_FIT: OnShowFitRect(); return TRUE;
        case IDC_UPPER_LEFT: SetCorner(kUpperLeft); return TRUE;
        case IDC_LOWER_RIGHT: SetCorner(kLowerRight); return TRUE;
        case IDC_LEFT: OnMove(Button::Left); return TRUE;
        case IDC_RIGHT: OnMove(Button::Right); return TRUE;
        case IDC_UP: OnMove(Button::Up); return TRUE;
        case IDC_DOWN: OnMove(Button::Down); return TRUE;
        case IDC_LIST_ERRORS: OnListErrors(); return TRUE;
        default: break;
        }
    }
    return CBase_Page::OnCommand(wParam, lParam);
}
