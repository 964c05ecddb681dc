/*
 * Supplies the life cycle the power pages share: find the analysis, bind values to dialog controls
 * and show a graph while the page is active. A graph is made for one analysis, so switching
 * analyses replaces it, and leaving the page only detaches it. The slider, the stroke list and
 * committed edits reach derived pages through virtual methods. Controls take their values from
 * data objects, so a refresh is a broadcast message.
 */
#include "modules/dynamometer/power/sheet/CPwrAnalPage.h"

#include "app/graphs/CBaseGraph.h"
#include "app/session/CSession_Mgr.h"
#include "framework/controls/CControlManager.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExEdit.h"
#include "framework/controls/CUnitsCtrl.h"
#include "model/test/CTest.h"
#include "modules/dynamometer/analysis/CDynTestAnalysis.h"
#include "modules/dynamometer/analysis/cards/CStrokeAnalysis.h"
#include "modules/dynamometer/power/analysis/CPwrTestAnalysis.h"
#include "platform/ui/lists/CComboBox.h"
#include "welldata/CWellDataDO_Mgr.h"

#include <cstdio>

CPwrAnalPage::CPwrAnalPage(int templateId, UINT captionId, int helpContext) : CBase_Page(templateId, captionId)
{
    m_nHelpContextId = helpContext;
}

// The bound controls must go with the page, because editable ones hold its raw address for their
// commit callback.
CPwrAnalPage::~CPwrAnalPage()
{
    if (m_pGraph)
        m_pGraph->Detach();
    CControlManager::DeleteControlsOf(this);
}

// Each missing link gives null: no session, another module, no test, an analysis of another type
// or no current stroke. Callers must check, and must ask again after a stroke change because the
// result follows the current stroke.
CPwrTestAnalysis* CPwrAnalPage::FindAnalysis()
{
    const CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    if (!session)
        return nullptr;
    if (session->GetModule() == "POWER") {
        CTest* test = session->GetTest("POWER");
        return test ? dynamic_cast<CPwrTestAnalysis*>(test->GetTestAnalysis()) : nullptr;
    }
    if (session->GetModule() == "DYNAMOMETER") {
        CTest* test = session->GetTest("DYNAMOMETER");
        auto* dyn = test ? dynamic_cast<CDynTestAnalysis*>(test->GetTestAnalysis()) : nullptr;
        CStrokeAnalysis* stroke = dyn ? dyn->GetCurrentStroke() : nullptr;
        return stroke ? stroke->GetPowerAnalysis() : nullptr;
    }
    return nullptr;
}

BOOL CPwrAnalPage::OnInitDialog()
{
    CBase_Page::OnInitDialog();
    m_pAnalysis = FindAnalysis();
    if (m_pAnalysis)
        m_pAnalysis->BindDataObjects();
    // m_pAnalysis must be set before this call, since the MakeGraph() overrides hand it to the
    // graph they build.
    m_pGraph = m_pAnalysis ? MakeGraph() : nullptr;
    // A template without a place for the slider leaves m_stepSlider without a window, which is why
    // Show() tests IsWindow().
    if (m_stepSlider.CreateInPlaceOf(this, IDC_STEP_SLIDER, WS_CHILD | WS_VISIBLE | TBS_HORZ | TBS_AUTOTICKS)) {
        m_stepSlider.SetRange(0, 10);
        m_stepSlider.SetPos(GetStepMultiplier());
    }
    return TRUE;
}

// A shared analysis item wins over a well-data object of the same name. An unknown key, or no
// catalogue, gives null.
CDataObject* CPwrAnalPage::Item(const std::string& key)
{
    if (CDataObject* object = CPwrTestAnalysis::FindItem(key))
        return object;
    const CWellDataDO_Mgr* c = CWellDataDO_Mgr::GetWellDataDO_Mgr();
    if (!c)
        return nullptr;
    // Only the well-data names listed here can be found. A page that binds another one needs a row
    // added, otherwise BindValue() skips it silently. The pointers are read on each call and not
    // kept.
    const std::pair<const char*, CDataObject*> wellItems[] = {
        {"m_pdoRunTime", c->m_pdoRunTime},
        {"m_pdoBOPD", c->m_pdoBOPD},
        {"m_pdoBWPD", c->m_pdoBWPD},
        {"m_pdoMotorRating", c->m_pdoMotorRating},
        {"m_pdoFullLoadAmps", c->m_pdoFullLoadAmps},
        {"m_pdoGearboxRating", c->m_pdoGearboxRating},
        {"m_pdoWeightOfCounterBalance", c->m_pdoWeightOfCounterBalance},
    };
    for (const auto& [name, object] : wellItems)
        if (key == name)
            return object;
    return nullptr;
}

// An unknown key creates neither the value nor the unit control.
void CPwrAnalPage::BindValue(const std::string& key, int editId, int unitId, bool editable)
{
    CDataObject* object = Item(key);
    if (!object)
        return;
    if (auto* edit = dynamic_cast<CExEdit*>(
            CControlManager::CreateBoundControl(RUNTIME_CLASS(CExEdit), object, editId, this, 0))) {
        if (editable) {
            edit->SetEnterOptions(1, 0, 1);
            // The callback is a plain static function, so the page travels as an integer and
            // ValueCommitted() casts it back to the same CPwrAnalPage type before the virtual
            // call.
            edit->SetCallback(&CPwrAnalPage::ValueCommitted, reinterpret_cast<intptr_t>(this));
        }
    }
    if (unitId)
        CControlManager::CreateBoundControl(RUNTIME_CLASS(CUnitsCtrl), object, unitId, this, 0);
}

int CPwrAnalPage::ValueCommitted(intptr_t page, int /*reason*/)
{
    reinterpret_cast<CPwrAnalPage*>(page)->OnValueCommitted();
    return 1;
}

// The null object makes the broadcast general, where RefreshItem() names a single object.
void CPwrAnalPage::RefreshAll()
{
    CControlManager::Broadcast(nullptr, WM_DO_UPDATE, nullptr, 1);
}

void CPwrAnalPage::RefreshItem(const std::string& key)
{
    if (CDataObject* object = Item(key))
        CControlManager::Broadcast(object, WM_DO_UPDATE, nullptr, 1);
}

// Detaching first lets this be called repeatedly, for a first showing as well as for a rebuild on
// changed curves. If the template has no chart frame, the graph stays detached.
void CPwrAnalPage::ShowGraph()
{
    if (!m_pGraph)
        return;
    m_pGraph->Detach();
    if (CWnd* frame = GetDlgItem(IDC_CHART))
        m_pGraph->Create(frame);
}

BOOL CPwrAnalPage::OnSetActive()
{
    const BOOL result = CBase_Page::OnSetActive();
    // Another page of a dynamometer test may have chosen another stroke meanwhile.
    if (CPwrTestAnalysis* current = FindAnalysis(); current && current != m_pAnalysis)
        Show(current);
    FillStrokeList();
    // Show() only makes the new graph object; this call gives it a window in the frame. When no
    // analysis is found above, the page keeps the one it had.
    ShowGraph();
    return result;
}

// The graph object is kept, so the next activation only has to create its window again.
BOOL CPwrAnalPage::OnKillActive()
{
    if (m_pGraph)
        m_pGraph->Detach();
    return CBase_Page::OnKillActive();
}

void CPwrAnalPage::FillStrokeList()
{
    const CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    const bool dynamometer = session && session->GetModule() == "DYNAMOMETER";
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_STROKE));
    // Visibility is set before the early return, so the list and its label are also hidden for a
    // power test.
    for (int id : {int{IDC_STROKE}, int{IDC_STROKE_LABEL}})
        if (CWnd* item = GetDlgItem(id))
            item->ShowWindow(dynamometer ? SW_SHOW : SW_HIDE);
    if (!dynamometer || !list)
        return;
    CTest* test = session->GetTest("DYNAMOMETER");
    auto* dyn = test ? dynamic_cast<CDynTestAnalysis*>(test->GetTestAnalysis()) : nullptr;
    list->ResetContent();
    for (int i = 0; dyn && i < dyn->GetStrokeCount(); ++i) {
        char text[16];
        // Strokes are numbered from 1 for the operator while the list index starts at 0: index 2
        // appears as "3".
        std::snprintf(text, sizeof text, "%d", i + 1);
        list->AddString(text);
    }
    if (dyn)
        list->SetCurSel(dyn->GetCurrentStrokeIndex());
}

// The index is zero-based and checked against the count: with 3 strokes, 0 to 2 are accepted and 3
// is ignored.
void CPwrAnalPage::OnStrokeChosen(int index)
{
    const CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    CTest* test = session ? session->GetTest("DYNAMOMETER") : nullptr;
    auto* dyn = test ? dynamic_cast<CDynTestAnalysis*>(test->GetTestAnalysis()) : nullptr;
    if (!dyn || index < 0 || index >= dyn->GetStrokeCount())
        return;
    // The index must be stored first, because FindAnalysis() looks up the current stroke.
    dyn->SetCurrentStrokeIndex(index);
    Show(FindAnalysis());
    ShowGraph();
    // A new stroke is treated like a committed value, so pages that override this hook recalculate
    // for it.
    OnValueCommitted();
}

// The old graph is detached before it is replaced, and a null analysis leaves the page without
// one. The caller must follow with ShowGraph() to make the new graph visible.
void CPwrAnalPage::Show(CPwrTestAnalysis* analysis)
{
    if (m_pGraph)
        m_pGraph->Detach();
    m_pAnalysis = analysis;
    if (m_pAnalysis)
        m_pAnalysis->BindDataObjects();
    m_pGraph = m_pAnalysis ? MakeGraph() : nullptr;
    if (m_stepSlider.IsWindow())
        m_stepSlider.SetPos(GetStepMultiplier());
}

LRESULT CPwrAnalPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The step changes when the thumb comes to rest, not while it is dragged.
    if (message == WM_HSCROLL && reinterpret_cast<CSliderCtrl*>(lParam) == &m_stepSlider &&
        LOWORD(wParam) == TB_ENDTRACK) {
        // TB_ENDTRACK carries no position in wParam, so the slider itself is asked.
        SetStepMultiplier(m_stepSlider.GetPos());
        return 0;
    }
    return CBase_Page::WindowProc(message, wParam, lParam);
}

BOOL CPwrAnalPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_STROKE && HIWORD(wParam) == CBN_SELCHANGE) {
        if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_STROKE)); list && list->GetCurSel() >= 0)
            OnStrokeChosen(list->GetCurSel());
        // The notification is consumed even when nothing is selected.
        return TRUE;
    }
    return CBase_Page::OnCommand(wParam, lParam);
}
