/*
 * Lets the user choose where the acoustic velocity comes from (gas properties, a retrieved data
 * set or marked plunger echoes) and shows the gas gravity that results. The analysis object holds
 * the method, the echoes and the echo view, while the page holds the cursor mode, the step slider
 * and the graph. Handlers change the analysis and then call Refresh, which enables the controls of
 * the method in use, draws the echo graph if there is something to draw, has the analysis apply
 * the method and finally updates the bound fields.
 */
#include "modules/plungerlift/sheet/CPLiftGasGravityPage.h"

#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "framework/controls/CControlManager.h"
#include "framework/controls/CExButton.h"
#include "framework/controls/CExEdit.h"
#include "modules/plungerlift/analysis/CEchoMarker.h"
#include "modules/plungerlift/acquisition/CPLiftMgr.h"
#include "modules/plungerlift/sheet/CPLiftModuleAnalSheet.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"
#include "modules/plungerlift/graphs/CPlungerEchoGraph.h"
#include "modules/plungerlift/sheet/PLiftAnalTemplates.h"
#include "modules/plungerlift/dialogs/PLiftDialogs.h"
#include "modules/plungerlift/sheet/PLiftPageRegistry.h"
#include "platform/ui/lists/CComboBox.h"
#include "platform/ui/dialogs/MessageBoxService.h"

#include <cstdio>

namespace {

// Every control of the three methods, the echo graph and the result.
const std::vector<int>& AllControls()
{
    using P = CPLiftGasGravityPage;
    // Built on the first call and shared afterwards. ShowControls switches this list on or off as
    // a whole, so a new control must be added here to follow the cycle state; the slider is made
    // at run time and handled apart.
    static const std::vector<int> ids{
        P::IDC_METHOD_ENTER, P::IDC_METHOD_RETRIEVE, P::IDC_METHOD_ECHOES, P::IDC_GAS_DIALOG, P::IDC_AV_ENTERED,
        P::IDC_AV_ENTERED_UNIT, P::IDC_FILE, P::IDC_RETRIEVE, P::IDC_AV_RETRIEVED, P::IDC_AV_RETRIEVED_UNIT,
        P::IDC_AV_ECHOES, P::IDC_AV_ECHOES_UNIT, P::IDC_RESULT_GROUP, P::IDC_RESULT, P::IDC_RESULT_LABEL,
        P::IDC_GRAPH_FRAME, P::IDC_ECHO_LIST, P::IDC_BACK, P::IDC_FORWARD, P::IDC_ADD, P::IDC_DELETE, P::IDC_CURSOR,
        P::IDC_VIEW_LEFT, P::IDC_VIEW_RIGHT, P::IDC_VIEW_START, P::IDC_VIEW_END, P::IDC_RESET};
    return ids;
}

} // namespace

CPLiftGasGravityPage::CPLiftGasGravityPage() : CBase_Page(pliftanaltemplates::Registered(kTemplate), kCaption)
{
    SetHelpContextId(kHelpContext);
}

CPLiftGasGravityPage::~CPLiftGasGravityPage()
{
    // WM_DESTROY does the same work; doing it here too covers a page whose window never got that
    // message. The graph's callbacks capture this page, so it must be detached first.
    CControlManager::DeleteControlsOf(this);
    if (m_pGraph)
        m_pGraph->Detach();
}

void CPLiftGasGravityPage::RegisterPage()
{
    PLiftPageRegistry::Add(kClassName, {[] { return std::make_unique<CPLiftGasGravityPage>(); }, nullptr});
}

BOOL CPLiftGasGravityPage::OnInitDialog()
{
    CBase_Page::OnInitDialog();
    const CPLiftMgr* manager = CPLiftMgr::GetPLiftMgr();
    // Null without a manager. The bindings below are then skipped, but the slider and the graph
    // are still made.
    m_pAnalysis = manager ? manager->GetTestAnalysis() : nullptr;
    if (m_pAnalysis)
        m_pAnalysis->CalcAcousticVelocity();
    auto refresh = [](intptr_t page, int) {
        reinterpret_cast<CPLiftGasGravityPage*>(page)->Refresh();
        return 1;
    };
    const auto self = reinterpret_cast<intptr_t>(this);
    CDataObject* method = m_pAnalysis ? m_pAnalysis->FindDataObject("m_pdoSGMethod") : nullptr;
    // The values are the method numbers that EnableByMethod and Refresh compare with m_nSGMethod:
    // 0 entered, 1 retrieved, 2 echoes.
    const std::pair<int, const char*> radios[] = {
        {IDC_METHOD_ENTER, "0"}, {IDC_METHOD_RETRIEVE, "1"}, {IDC_METHOD_ECHOES, "2"}};
    for (const auto& [id, value] : radios)
        if (auto* radio = method ? dynamic_cast<CExButton*>(
                                       CControlManager::CreateBoundControl(RUNTIME_CLASS(CExButton), method, id, this, 0))
                                 : nullptr) {
            radio->SetButtonValue(value, id == IDC_METHOD_ENTER ? 1 : 0);
            radio->SetCallback(refresh, self);
        }
    const std::pair<const char*, int> edits[] = {{"m_pdoAVGasProperties", IDC_AV_ENTERED},
                                                 {"m_pdoFileRef", IDC_FILE},
                                                 {"m_pdoAVPrevAcuSet", IDC_AV_RETRIEVED},
                                                 {"m_pdoAVPLiftEchos", IDC_AV_ECHOES},
                                                 {"m_pdoSG", IDC_RESULT}};
    for (const auto& [name, id] : edits)
        if (CDataObject* object = m_pAnalysis ? m_pAnalysis->FindDataObject(name) : nullptr)
            CControlManager::CreateBoundControl(RUNTIME_CLASS(CExEdit), object, id, this, 0);
    RefreshControls();
    // The template has a placeholder where the slider goes; the slider is created in its position.
    m_Slider.Create(WS_CHILD | WS_VISIBLE | TBS_HORZ | TBS_AUTOTICKS,
                    pliftanaltemplates::TakePlaceOf(*this, IDC_SLIDER_PLACE), this, IDC_SLIDER);
    // The position, 0 to 2, is passed as the step choice in OnStep.
    m_Slider.SetRange(0, 2);
    m_Slider.SetPos(0);
    // Just the object is made here; RedrawGraph attaches it to the frame once there is a fall
    // view.
    m_pGraph = std::make_unique<CPlungerEchoGraph>(m_pAnalysis);
    m_pGraph->SetOwnerPage([this] { Refresh(); });
    // Passed as a function, so the graph reads the current mode each time instead of a copy that
    // goes stale.
    m_pGraph->SetCursorModeSource([this] { return m_nCursorMode; });
    return TRUE;
}

BOOL CPLiftGasGravityPage::OnSetActive()
{
    const BOOL result = CBase_Page::OnSetActive();
    if (!m_pAnalysis)
        return result;
    m_pAnalysis->m_nPrintMode = CPLiftTestAnalysis::kPrintReport;
    if (m_pAnalysis->IsCycleDefined()) {
        // The cycle may have changed on another page, so the fall window is worked out again
        // before the velocity and before Refresh tests it.
        m_pAnalysis->CalcFallWindow();
        // Unsets the cursor, so Refresh centres it again in the echo view.
        m_pAnalysis->m_EchoCursor.SetIndex(-1);
        m_pAnalysis->CalcAcousticVelocity();
    }
    Refresh();
    return result;
}

// Needs acoustic data and a window that is not empty: a start and end both at 500 give false. Also
// false without an analysis.
bool CPLiftGasGravityPage::HasFallView() const
{
    return m_pAnalysis && m_pAnalysis->HasAcousticData() && m_pAnalysis->GetFallEnd() > m_pAnalysis->GetFallStart();
}

void CPLiftGasGravityPage::Enable(const std::vector<int>& ids, bool enable)
{
    for (int id : ids)
        if (CWnd* item = GetDlgItem(id))
            item->EnableWindow(enable ? TRUE : FALSE);
}

void CPLiftGasGravityPage::RefreshControls()
{
    CControlManager::Broadcast(this, WM_DO_UPDATE, nullptr, 1);
}

// The coarse switch for the whole page; EnableByMethod narrows it afterwards, so it has to run
// first. The note's text is set each time because Refresh may have replaced it with the one about
// acoustic data.
void CPLiftGasGravityPage::ShowControls(bool defined)
{
    Enable(AllControls(), defined);
    m_Slider.EnableWindow(defined ? TRUE : FALSE);
    if (CWnd* note = GetDlgItem(IDC_NOTE)) {
        note->SetWindowText(kIncompleteText);
        note->ShowWindow(defined ? SW_HIDE : SW_SHOW);
    }
}

void CPLiftGasGravityPage::EnableByMethod()
{
    const int m = m_pAnalysis->m_nSGMethod;
    // Method 2 alone is not enough: without a fall view the echo controls stay disabled and the
    // graph is detached.
    const bool fall = m == 2 && HasFallView();
    Enable({IDC_GAS_DIALOG, IDC_AV_ENTERED, IDC_AV_ENTERED_UNIT}, m == 0);
    Enable({IDC_FILE, IDC_RETRIEVE, IDC_AV_RETRIEVED, IDC_AV_RETRIEVED_UNIT}, m == 1);
    Enable({IDC_AV_ECHOES, IDC_AV_ECHOES_UNIT, IDC_VIEW_LEFT, IDC_VIEW_RIGHT, IDC_GRAPH_FRAME, IDC_ECHO_LIST, IDC_BACK,
            IDC_FORWARD, IDC_VIEW_START, IDC_VIEW_END, IDC_ADD},
           fall);
    m_Slider.EnableWindow(fall ? TRUE : FALSE);
    // In mode 0 an echo is being worked on and can be deleted; in mode 1 the free cursor is
    // already active, so its button is off.
    Enable({IDC_CURSOR, IDC_DELETE}, fall && m_nCursorMode == 0);
    if (m_pGraph && m_pGraph->IsBuilt() && !fall)
        m_pGraph->Detach();
}

void CPLiftGasGravityPage::FillEchoList()
{
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_ECHO_LIST));
    if (!list || !m_pAnalysis)
        return;
    // Emptied first, since each Refresh fills the list again and would otherwise repeat the rows.
    // Row numbers equal echo indexes, which OnSelectEcho relies on.
    list->ResetContent();
    for (const auto& echo : m_pAnalysis->GetEchoes()) {
        char row[96];
        // A long description is cut to fit the buffer: at most 95 characters and the terminator.
        std::snprintf(row, sizeof row, "%s %.2f", echo->GetDescription().c_str(), echo->m_dAcousticVel);
        list->AddString(row);
    }
    list->SetCurSel(m_pAnalysis->m_nSelectedEcho);
}

std::vector<std::string> CPLiftGasGravityPage::GetEchoRows() const
{
    return pliftanaltemplates::ComboRows(GetDlgItem(IDC_ECHO_LIST));
}

void CPLiftGasGravityPage::Refresh()
{
    if (!m_pAnalysis)
        return;
    CPLiftTestAnalysis& a = *m_pAnalysis;
    const bool defined = a.IsCycleDefined();
    ShowControls(defined);
    if (defined) {
        EnableByMethod();
        if (a.m_nSGMethod == 2) {
            if (HasFallView()) {
                a.InitEchoView();
                FillEchoList();
                // Add and Delete exclude each other: Add needs the free cursor, Delete a selected
                // echo. This narrows what EnableByMethod has just set.
                Enable({IDC_ADD}, m_nCursorMode == 1);
                Enable({IDC_DELETE}, m_nCursorMode == 0);
                // Just an unset cursor is centred, so one that the user has moved keeps its place
                // through later refreshes.
                if (!a.m_EchoCursor.IsSet())
                    a.CentreEchoCursor();
                RedrawGraph();
            } else {
                if (m_pGraph)
                    m_pGraph->Detach();
                // ShowControls hid the note because the cycle is defined; it is shown again here
                // to say why there is no graph.
                if (CWnd* note = GetDlgItem(IDC_NOTE)) {
                    note->SetWindowText(a.HasAcousticData() ? kIncompleteText : kNoAcousticText);
                    note->ShowWindow(SW_SHOW);
                }
                FillEchoList();
            }
        }
        // Runs for each of the three methods, after the echo view is ready and before the fields
        // are updated, so they show the new result.
        a.ApplySGMethod();
        a.LoadGasProperties();
        if (auto* sheet = dynamic_cast<CPLiftModuleAnalSheet*>(GetBaseSheet()))
            sheet->ShowObjectProperties();
    }
    RefreshControls();
}

// Attaches the graph to its frame before drawing the markers. Does nothing without a graph or a
// frame.
void CPLiftGasGravityPage::RedrawGraph()
{
    if (!m_pGraph)
        return;
    if (CWnd* frame = GetDlgItem(IDC_GRAPH_FRAME)) {
        m_pGraph->Create(frame);
        m_pGraph->RefreshMarkers();
    }
}

void CPLiftGasGravityPage::OnReset()
{
    if (AfxMessageBox(kResetQuestion, MB_YESNO) != IDYES)
        return;
    // The sheet does the reset when there is one; otherwise the analysis resets its own gas
    // properties.
    if (auto* sheet = dynamic_cast<CPLiftModuleAnalSheet*>(GetBaseSheet()))
        sheet->ResetGasPropertiesPage();
    else if (m_pAnalysis)
        m_pAnalysis->ResetGasProperties();
    Refresh();
    // Refresh fills the list just for method 2, so this call removes old rows under the other
    // methods as well.
    FillEchoList();
}

void CPLiftGasGravityPage::OnGasDialog()
{
    if (!m_pAnalysis)
        return;
    (void)pliftdialogs::GasProperties(this, *m_pAnalysis);
    // Runs whatever the dialog returned.
    Refresh();
}

void CPLiftGasGravityPage::OnRetrieve()
{
    if (!m_pAnalysis)
        return;
    pliftdialogs::DataSetChoice choice;
    if (pliftdialogs::RetrieveDataSet(this, choice) != IDOK)
        return;
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    const std::string folder = session ? session->GetWS_Mgr()->GetWorkSpace() : std::string();
    // A failed retrieval is reported and the page is not refreshed.
    if (m_pAnalysis->RetrieveAcousticVelocity(folder, choice.group, choice.file))
        Refresh();
    else
        AfxMessageBox(kRetrieveFailedText, MB_OK);
}

void CPLiftGasGravityPage::OnSelectEcho(int row)
{
    if (!m_pAnalysis)
        return;
    // Choosing an echo leaves the free cursor mode, so Refresh enables Delete and disables Add.
    m_nCursorMode = 0;
    m_pAnalysis->SelectEcho(row);
    Refresh();
}

void CPLiftGasGravityPage::OnStep(bool forward)
{
    if (!m_pAnalysis)
        return;
    const int s = m_Slider.GetPos();
    // The same two buttons move the free cursor in mode 1 and the selected echo in mode 0.
    if (m_nCursorMode)
        (void)(forward ? m_pAnalysis->StepEchoCursorForward(s) : m_pAnalysis->StepEchoCursorBack(s));
    else
        (void)(forward ? m_pAnalysis->StepEchoForward(s) : m_pAnalysis->StepEchoBack(s));
    Refresh();
}

void CPLiftGasGravityPage::OnAdd()
{
    if (!m_pAnalysis)
        return;
    // The cursor mode stays as it is, so further echoes can be added one after another.
    m_pAnalysis->AddEcho();
    Refresh();
}

void CPLiftGasGravityPage::OnDelete()
{
    if (!m_pAnalysis)
        return;
    m_pAnalysis->DeleteEcho();
    Refresh();
}

void CPLiftGasGravityPage::OnCursor()
{
    if (!m_pAnalysis)
        return;
    // Mode 1 goes together with no selected echo, hence the -1. Refresh then enables Add and
    // disables Delete and this button.
    m_nCursorMode = 1;
    m_pAnalysis->SelectEcho(-1);
    Refresh();
}

BOOL CPLiftGasGravityPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    // Handled before the click test below, which would pass this list notification to the base
    // class.
    if (id == IDC_ECHO_LIST && HIWORD(wParam) == CBN_SELCHANGE) {
        if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_ECHO_LIST)))
            OnSelectEcho(list->GetCurSel());
        return TRUE;
    }
    // Without an analysis clicks go to the base class, so the view cases below can use the pointer
    // directly.
    if (HIWORD(wParam) != BN_CLICKED || !m_pAnalysis)
        return CBase_Page::OnCommand(wParam, lParam);
    switch (id) {
    case IDC_GAS_DIALOG: OnGasDialog(); return TRUE;
    case IDC_RETRIEVE: OnRetrieve(); return TRUE;
    case IDC_BACK: OnStep(false); return TRUE;
    case IDC_FORWARD: OnStep(true); return TRUE;
    case IDC_ADD: OnAdd(); return TRUE;
    case IDC_DELETE: OnDelete(); return TRUE;
    case IDC_CURSOR: OnCursor(); return TRUE;
    case IDC_VIEW_LEFT: m_pAnalysis->ScrollEchoViewLeft(); RedrawGraph(); Refresh(); return TRUE;
    case IDC_VIEW_RIGHT: m_pAnalysis->ScrollEchoViewRight(); RedrawGraph(); Refresh(); return TRUE;
    case IDC_VIEW_START: m_pAnalysis->ShowEchoViewStart(); RedrawGraph(); Refresh(); return TRUE;
    case IDC_VIEW_END: m_pAnalysis->ShowEchoViewEnd(); RedrawGraph(); Refresh(); return TRUE;
    case IDC_RESET: OnReset(); return TRUE;
    default: return CBase_Page::OnCommand(wParam, lParam);
    }
}

LRESULT CPLiftGasGravityPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A parent gets this message before its child windows are destroyed, so the bound controls and
    // the graph are released while their windows still exist.
    if (message == WM_DESTROY) {
        CControlManager::DeleteControlsOf(this);
        if (m_pGraph)
            m_pGraph->Detach();
    }
    return CBase_Page::WindowProc(message, wParam, lParam);
}
