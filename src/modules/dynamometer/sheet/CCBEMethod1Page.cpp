/*
 * Shows the counterbalance effect test as load against time, with a cursor the operator steps left
 * or right. The cursor and its step size belong to the analysis; the page asks it to move, lets it
 * work out the values there and then refreshes the bound controls. When the page is destroyed, the
 * load at the cursor is written to the session's well, once per page.
 */
#include "modules/dynamometer/sheet/CCBEMethod1Page.h"

#include "modules/dynamometer/analysis/CCBETestAnalysis.h"
#include "modules/dynamometer/graphs/record/CCBEMethod1Graph.h"
#include "modules/dynamometer/sheet/DynAnalTemplates.h"

#include "app/session/CSession_Mgr.h"
#include "framework/controls/CControlManager.h"
#include "model/well/CBeamPump.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "model/MissingValue.h"

CCBEMethod1Page::CCBEMethod1Page(int templateId, UINT captionId, CTest* test)
    : CDynAnalPage(templateId, captionId, test, kHelpContext)
{
}

CCBEMethod1Page::~CCBEMethod1Page()
{
    // Covers a page that goes without a WM_DESTROY. It must come first, while the page's members
    // are still whole.
    StoreCounterbalanceEffect();
    CControlManager::DeleteControlsOf(this);
    m_pGraph.reset();
}

DialogTemplate CCBEMethod1Page::MakeTemplate()
{
    using K = DialogItemKind;
    using namespace dynanaltemplates;
    DialogTemplate t;
    t.id = kTemplate;
    t.cx = kPageWidth;
    t.cy = kPageHeight;
    t.items = {
        {IDC_TITLE, K::Static, "", SS_CENTER, 4, 2, 434, 9},
        {IDC_GRAPH_FRAME, K::Static, "", SS_CENTER, 4, 12, 434, 196},
        {IDC_LEFT, K::PushButton, "&< --- Left", 0, 6, 214, 52, 14},
        {IDC_SLIDER, K::Static, "", 0, 62, 214, 90, 14},
        {IDC_RIGHT, K::PushButton, "Right --- &>", 0, 156, 214, 52, 14},
        {0, K::Static, "@", 0, 220, 217, 8, 8},
    };
    t.items.push_back({IDC_TIME, K::Edit, "", ES_READONLY | ES_RIGHT, 230, 215, 40, 11});
    t.items.push_back({IDC_TIME_UNIT, K::Static, "", 0, 273, 217, 30, 8});
    ValueRow(t, 6, 190, 236, 0, "Calculated Buoyant Rod Weight", IDC_WRF, IDC_WRF_UNIT);
    ValueRow(t, 6, 190, 250, 0, "Calculated Buoyant Rod Weight + Fluid Load", IDC_WRF_FLUID, IDC_WRF_FLUID_UNIT);
    ValueRow(t, 6, 190, 264, 0, "Counter Balance Effect Load", IDC_LOAD, IDC_LOAD_UNIT);
    CBase_Page::AddNavButtons(t, kNavRow);
    return t;
}

CCBETestAnalysis* CCBEMethod1Page::GetAnalysis() const
{
    // The cast gives null when the test has another kind of analysis, so callers treat that like
    // having no test.
    return m_pTest ? dynamic_cast<CCBETestAnalysis*>(m_pTest->GetTestAnalysis()) : nullptr;
}

BOOL CCBEMethod1Page::OnInitDialog()
{
    CDynAnalPage::OnInitDialog();
    CCBETestAnalysis* a = GetAnalysis();
    if (!a)
        return TRUE;
    m_pGraph = std::make_unique<CCBEMethod1Graph>(a);
    if (CWnd* frame = GetDlgItem(IDC_GRAPH_FRAME))
        m_pGraph->Create(frame);
    // The values are found by name, so these strings must match the analysis' own names letter for
    // letter, including the spelling "Bouyant".
    BindValue(a->FindDataObject("m_pdoBouyantWeight"), IDC_WRF, IDC_WRF_UNIT);
    BindValue(a->FindDataObject("m_pdoBouyantWeightFluidLoad"), IDC_WRF_FLUID, IDC_WRF_FLUID_UNIT);
    BindValue(a->FindDataObject("m_pdoMeasuredLoad"), IDC_LOAD, IDC_LOAD_UNIT);
    BindValue(a->FindDataObject("m_pdoCursorTime"), IDC_TIME, IDC_TIME_UNIT);
    RefreshBound();
    PlaceSlider(m_slider, IDC_SLIDER);
    m_slider.SetRange(0, 10);
    // Starts from the step the analysis holds, so a setting made earlier is shown again.
    m_slider.SetPos(a->GetCursorStepMultiplier());
    return TRUE;
}

// The analysis must work out the values at the cursor before the refresh, or the controls would
// show those of the previous position.
void CCBEMethod1Page::UpdateCursorValues()
{
    if (CCBETestAnalysis* a = GetAnalysis())
        a->UpdateCursorValues();
    RefreshBound();
}

BOOL CCBEMethod1Page::OnSetActive()
{
    const BOOL result = CDynAnalPage::OnSetActive();
    UpdateCursorValues();
    SetItemText(IDC_TITLE, "CBE Load (K-Lbs) vs Time (sec)");
    return result;
}

void CCBEMethod1Page::MoveCursor(int direction)
{
    CCBETestAnalysis* a = GetAnalysis();
    if (!a)
        return;
    a->MoveCursor(direction);
    // The line is moved in the existing graph; the curve need not be made again for a step.
    if (m_pGraph)
        m_pGraph->MoveCursorLine();
    UpdateCursorValues();
}

void CCBEMethod1Page::StoreCounterbalanceEffect()
{
    // The load at the cursor as the page leaves it is the well's counterbalance effect.
    if (m_bStored)
        return;
    // Set before the checks, so the first call decides: if there is no analysis, well or measured
    // load at that moment, a later call does not try again. It also keeps the destructor from
    // storing a second time after WM_DESTROY.
    m_bStored = true;
    CCBETestAnalysis* a = GetAnalysis();
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    CWellData* well = session ? session->GetWellData() : nullptr;
    // A missing load is not stored, so the well keeps the effect it had.
    if (!a || !well || a->GetMeasuredLoad() == kMissingValue)
        return;
    well->GetBeamPump().SetCBE(a->GetMeasuredLoad());
}

BOOL CCBEMethod1Page::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_RIGHT: MoveCursor(+1); return TRUE;
        case IDC_LEFT: MoveCursor(-1); return TRUE;
        default: break;
        }
    }
    return CDynAnalPage::OnCommand(wParam, lParam);
}

LRESULT CCBEMethod1Page::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The step takes effect for the next move, when the slider is released; the cursor itself
    // stays where it is.
    if (message == WM_HSCROLL && reinterpret_cast<CSliderCtrl*>(lParam) == &m_slider && LOWORD(wParam) == TB_ENDTRACK) {
        if (CCBETestAnalysis* a = GetAnalysis())
            a->SetCursorStepMultiplier(m_slider.GetPos());
        return 0;
    }
    // The base page handles the message first, and its result is returned even when the load is
    // stored afterwards.
    const LRESULT result = CDynAnalPage::WindowProc(message, wParam, lParam);
    if (message == WM_DESTROY)
        StoreCounterbalanceEffect();
    return result;
}
