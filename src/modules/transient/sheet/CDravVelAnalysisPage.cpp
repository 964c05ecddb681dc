/*
 * Ties a dialog page to the velocity fit of the manager's analysis: bound edits show its data
 * objects, and the buttons change its selection or its fit. Commands enter through OnCommand; a
 * handler changes the analysis first, then relabels the fit point button if the selection or fit
 * may have changed, and creates the graph again. The analysis pointer is taken once, in the
 * constructor, and may be null, so the handlers test it before they use it.
 */
#include "modules/transient/sheet/CDravVelAnalysisPage.h"

#include "framework/controls/CControlManager.h"
#include "framework/datainfo/CDataInfo.h"
#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExCombo.h"
#include "framework/controls/CExEdit.h"
#include "framework/data/CGroupObject.h"
#include "framework/controls/CUnitsCtrl.h"
#include "modules/transient/analysis/CDRAVTestAnalysis.h"
#include "modules/transient/series/CDravMgr.h"
#include "modules/transient/graphs/CDravVelAnalysisGraph.h"
#include "modules/transient/shots/CShotEntry.h"
#include "modules/transient/sheet/TransientAnalTemplates.h"

namespace {

// The combo takes a plain function and an integer, so the page travels as an intptr_t and is cast
// back here.
int FitTypeChanged(intptr_t page, int)
{
    reinterpret_cast<CDravVelAnalysisPage*>(page)->OnFitTypeChanged();
    return 1;
}

} // namespace

CDravVelAnalysisPage::CDravVelAnalysisPage() : CBase_Page(kTemplate, transientanaltemplates::kVelocityCaption)
{
    m_nHelpContextId = 56;
    // Without a manager the pointer keeps its null default, and OnInitDialog then stops before it
    // makes the group, the bound controls or the graph.
    if (CDravMgr* mgr = CDravMgr::GetDravMgr())
        m_pAnalysis = mgr->GetTestAnalysis();
}

CDravVelAnalysisPage::~CDravVelAnalysisPage()
{
    // The controls go before the group, because the combo is bound to the fit type object that was
    // created in that group.
    CControlManager::DeleteControlsOf(this);
    delete m_pGroup;
}

BOOL CDravVelAnalysisPage::OnInitDialog()
{
    CBase_Page::OnInitDialog();
    if (!m_pAnalysis)
        return TRUE;
    m_pGroup = CDataManager::CreateGroup(nullptr, kGroupName, kGroupName);
    // The fit type needs a group to live in, so a null from CreateGroup is met by constructing one
    // here. The destructor deletes whichever of the two was kept.
    if (!m_pGroup)
        m_pGroup = new CGroupObject(kGroupName, kGroupName);
    m_pdoFitType = CDataManager::CreateDataObject(m_pGroup, "m_pdoFitType", "Fit Type");
    // The object is given the address of the analysis' own field, so combo and analysis work on
    // one value and the analysis has to outlive the binding.
    if (m_pdoFitType)
        m_pdoFitType->Bind(CDataInfo::kTypeInt, &m_pAnalysis->m_nFitType, 1, 1);

    CGroupObject* group = m_pAnalysis->GetGroup();
    // Gives null when the analysis has no group, or when the child is absent or not a data object;
    // bind then leaves that control unbound.
    auto object = [group](const char* name) {
        return group ? dynamic_cast<CDataObject*>(group->FindChild(name)) : nullptr;
    };
    // A unit id of 0 means the quantity has no unit control, as for the shot number.
    auto bind = [&](const char* name, int edit, int unit) {
        if (CDataObject* o = object(name)) {
            CControlManager::CreateBoundControl(RUNTIME_CLASS(CExEdit), o, edit, this, 0);
            if (unit)
                CControlManager::CreateBoundControl(RUNTIME_CLASS(CUnitsCtrl), o, unit, this, 0);
        }
    };
    bind("m_pdoVelAnalysisShotNumber", IDC_SHOT, 0);
    bind("m_pdoVelAnalysisMarkerTime", IDC_TIME, IDC_TIME_UNIT);
    bind("m_pdoVelAnalysisMarkerVelocity", IDC_VELOCITY, IDC_VELOCITY_UNIT);
    bind("m_pdoVelAnalysisMarkerJtsSec", IDC_JOINTS, 0);
    bind("m_pdoVelAnalysisCollarCount", IDC_COLLARS, 0);
    if (m_pdoFitType) {
        if (auto* combo = dynamic_cast<CExCombo*>(
                CControlManager::CreateBoundControl(RUNTIME_CLASS(CExCombo), m_pdoFitType, IDC_FIT_TYPE, this, 0))) {
            // The strings and the values below run in parallel: choosing the second entry, "Linear
            // Fit", stores 1. Both lists must change together.
            combo->SetListStrings({"No Fit Applied", "Linear Fit"});
            const int values[] = {0, 1};
            combo->SetValueListInts(values, 2);
            combo->SetCallback(&FitTypeChanged, reinterpret_cast<intptr_t>(this));
        }
    }
    m_pGraph = std::make_unique<CDravVelAnalysisGraph>(m_pAnalysis);
    m_pGraph->SetOwnerPage(this);
    const bool collars = m_pAnalysis->m_bCollarCountsPresent != 0;
    CheckDlgButton(IDC_SHOW_COLLARS, collars ? 1 : 0);
    for (int id : {IDC_SHOW_COLLARS, IDC_COLLARS_LABEL, IDC_COLLARS, IDC_COLLARS_PERCENT})
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(collars ? TRUE : FALSE);
    return TRUE;
}

void CDravVelAnalysisPage::Redraw()
{
    // The graph exists only once OnInitDialog has run with an analysis. The update message is sent
    // to the page's controls either way.
    if (m_pGraph)
        m_pGraph->Create(GetDlgItem(IDC_FRAME));
    CControlManager::Broadcast(this, WM_DO_UPDATE, nullptr, 1);
}

void CDravVelAnalysisPage::UpdateFitPointButton()
{
    const CShotEntry* s = m_pAnalysis ? m_pAnalysis->GetVelSelectedShot() : nullptr;
    if (!s)
        SetDlgItemText(IDC_FIT_POINT, "None");
    else if (s->m_bFitPoint)
        SetDlgItemText(IDC_FIT_POINT, "[Alt-&X] REMOVE Fit Line Point");
    else
        SetDlgItemText(IDC_FIT_POINT, "[Alt-&X] ADD Point To Fit Line");
}

BOOL CDravVelAnalysisPage::OnSetActive()
{
    const BOOL result = CBase_Page::OnSetActive();
    if (m_pAnalysis) {
        // The marker is brought up to date before the button label and the graph are made from it.
        m_pAnalysis->UpdateVelMarker();
        // Layout 3 holds while this tab is active; OnKillActive puts it back to 0.
        m_pAnalysis->m_nPrintLayout = 3;
    }
    UpdateFitPointButton();
    Redraw();
    return result;
}

BOOL CDravVelAnalysisPage::OnKillActive()
{
    if (m_pAnalysis)
        m_pAnalysis->m_nPrintLayout = 0;
    return CPropertyPage::OnKillActive();
}

void CDravVelAnalysisPage::OnFitTypeChanged()
{
    if (!m_pAnalysis)
        return;
    // The old fit is reset before the calculation runs with the new type. The result of Calculate
    // is dropped, so the page is redrawn even when it fails.
    m_pAnalysis->ResetVelocityFit();
    (void)m_pAnalysis->Calculate(1);
    UpdateFitPointButton();
    Redraw();
}

void CDravVelAnalysisPage::OnStep(int steps)
{
    if (!m_pAnalysis)
        return;
    (void)m_pAnalysis->MoveVelSelection(steps);
    // Another shot may now be selected, and the label depends on whether that shot is a fit point.
    UpdateFitPointButton();
    Redraw();
}

void CDravVelAnalysisPage::OnToggleFitPoint()
{
    if (!m_pAnalysis)
        return;
    m_pAnalysis->ToggleFitPoint();
    UpdateFitPointButton();
    Redraw();
}

void CDravVelAnalysisPage::OnAdjust(int steps)
{
    if (!m_pAnalysis)
        return;
    // Only a velocity changes here, not which shots are fit points, so the button keeps its label.
    m_pAnalysis->AdjustFitPointVelocity(steps);
    Redraw();
}

void CDravVelAnalysisPage::OnShowCollars()
{
    if (!m_pAnalysis)
        return;
    m_pAnalysis->m_bCollarCountsPresent = IsDlgButtonChecked(IDC_SHOW_COLLARS) ? 1 : 0;
    // Only the graph is created again; unlike Redraw, this sends no update to the bound controls.
    if (m_pGraph)
        m_pGraph->Create(GetDlgItem(IDC_FRAME));
}

void CDravVelAnalysisPage::OnReset()
{
    if (!m_pAnalysis)
        return;
    // The fits stored with the shots are cleared first, so that the points are built again without
    // them.
    m_pAnalysis->ClearShotFits();
    (void)m_pAnalysis->BuildVelocityPoints();
    UpdateFitPointButton();
    Redraw();
}

void CDravVelAnalysisPage::OnPointSelected()
{
    UpdateFitPointButton();
    Redraw();
}

BOOL CDravVelAnalysisPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        // IDC_FIRST and IDC_LAST ask for five steps back or forward, not for the ends of the
        // series.
        case IDC_FIRST: OnStep(-5); return TRUE;
        case IDC_PREV: OnStep(-1); return TRUE;
        case IDC_NEXT: OnStep(1); return TRUE;
        case IDC_LAST: OnStep(5); return TRUE;
        case IDC_FIT_POINT: OnToggleFitPoint(); return TRUE;
        case IDC_INCREASE: OnAdjust(1); return TRUE;
        case IDC_DECREASE: OnAdjust(-1); return TRUE;
        case IDC_SHOW_COLLARS: OnShowCollars(); return TRUE;
        case IDC_RESET: OnReset(); return TRUE;
        default: break;
        }
    }
    return CBase_Page::OnCommand(wParam, lParam);
}
