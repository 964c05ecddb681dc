/*
 * Lets the user place, move, describe and delete annotations on a graph of the test's traces. The
 * dialog edits copies: CopyAnnotations takes them from the analysis and OnOK writes the list back,
 * so leaving by Cancel changes no annotation. Two states rule it: with m_bEditing set, m_pSelected
 * points at an entry of m_list; otherwise the free m_pCursor marks the place. The button and list
 * handlers switch between them through Highlight, RebuildGraph and Refresh, in that order. Refresh
 * brings the controls, current values, list order and combo box into line with the state.
 */
#include "modules/plungerlift/dialogs/CAnnotateOptionsDlg.h"

#include "framework/controls/CControlManager.h"
#include "framework/datainfo/CDataInfo.h"
#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExButton.h"
#include "framework/controls/CExEdit.h"
#include "framework/datainfo/CFormatInfo.h"
#include "framework/data/CGroupObject.h"
#include "modules/plungerlift/analysis/CAnnotation.h"
#include "modules/plungerlift/graphs/CAnnotationGraph.h"
#include "modules/plungerlift/acquisition/CPLiftMgr.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"
#include "modules/plungerlift/dialogs/CUnitChange.h"
#include "modules/plungerlift/sheet/PLiftAnalTemplates.h"
#include "modules/plungerlift/sheet/PLiftPageTools.h"
#include "platform/ui/lists/CComboBox.h"
#include "platform/ui/dialogs/MessageBoxService.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace {

constexpr int kTypeDouble = CDataInfo::kTypeDouble;
constexpr int kTypeText = CDataInfo::kTypeStr;

} // namespace

// The comment kind must stay last: OnSelectAnnotation leaves out the last entry when it looks for
// event descriptions, and MakeTemplate puts the comment box beside the last button.
const std::vector<CAnnotateOptionsDlg::Kind>& CAnnotateOptionsDlg::Kinds()
{
    static const std::vector<Kind> kinds{
        {3770, "Valve Opens(Unloading)", "Valve Opens (Unloading)"},
        {3772, "Liquid Arrives", "Liquid Arrives"},
        {3774, "Plunger Arrives", "Plunger Arrives"},
        {3921, "Valve Closes", "Valve Closes"},
        {3922, "Plunger Hits Liquid", "Plunger Hits Liquid"},
        {3923, "Plunger On Bottom", "Plunger On Bottom"},
        {3924, kCommentText, "Comment"},
    };
    return kinds;
}

CAnnotateOptionsDlg::CAnnotateOptionsDlg(CWnd* parent)
    : CDialog(MakeTemplate(), parent), m_pCursor(std::make_unique<CAnnotation>())
{
    // m_pAnalysis stays null without a manager, so it is tested before each use.
    const CPLiftMgr* manager = CPLiftMgr::GetPLiftMgr();
    m_pAnalysis = manager ? manager->GetTestAnalysis() : nullptr;
    m_pGraph = std::make_unique<CAnnotationGraph>(m_pAnalysis);
}

CAnnotateOptionsDlg::~CAnnotateOptionsDlg()
{
    // The bound controls refer to members of this dialog, so they go while those members still
    // exist.
    CControlManager::DeleteControlsOf(this);
    m_pGraph->Detach();
}

DialogTemplate CAnnotateOptionsDlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Annotation Options";
    t.cx = 420;
    t.cy = 262;
    t.items = {
        {IDC_GRAPH_FRAME, K::Static, "", 0, 5, 5, 410, 140},
        {IDC_SCROLL_PLACE, K::Static, "", 0, 5, 147, 410, 10},
        {0, K::Static, "X-Axis Range:", 0, 5, 163, 46, 8},
        {IDC_RANGE, K::Edit, "", 0, 52, 161, 50, 12},
        {IDC_UNIT, K::Static, "h:m:s", 0, 104, 163, 26, 8},
        {IDC_FULL_TRACE, K::PushButton, "Full Trace", 0, 134, 160, 50, 14},
        {IDC_LIST, K::ComboBox, "", CBS_DROPDOWNLIST, 5, 180, 150, 80},
        {IDC_ADD, K::PushButton, "Add", 0, 160, 179, 40, 14},
        {IDC_DELETE, K::PushButton, "Delete", 0, 203, 179, 40, 14},
        {IDC_CURSOR, K::PushButton, "Cursor", 0, 246, 179, 40, 14},
        {0, K::Static, "Current Annotation Time", 0, 5, 200, 80, 8},
        {IDC_TIME, K::Edit, "", ES_READONLY, 88, 198, 60, 12},
        {IDC_TUBING_LABEL, K::Static, "Tubing", 0, 5, 214, 40, 8},
        {IDC_TUBING, K::Edit, "", ES_READONLY, 48, 212, 60, 12},
        {IDC_CASING_LABEL, K::Static, "Casing", 0, 5, 228, 40, 8},
        {IDC_CASING, K::Edit, "", ES_READONLY, 48, 226, 60, 12},
        {IDC_ACOUSTIC_LABEL, K::Static, "Acoustic", 0, 5, 242, 40, 8},
        {IDC_ACOUSTIC, K::Edit, "", ES_READONLY, 48, 240, 60, 12},
        {IDC_DESCRIPTION_GROUP, K::GroupBox, "Description", 0, 160, 196, 190, 62},
    };
    int k = 0;
    // Buttons fill two columns row by row: k = 6 lands at (165, 239), and the comment box takes
    // the place k = 7 would have, (257, 239). WS_GROUP on the first button starts the radio group.
    for (const Kind& kind : Kinds()) {
        const int x = 165 + (k % 2) * 92, y = 206 + (k / 2) * 11;
        t.items.push_back({kind.id, K::RadioButton, kind.caption, k == 0 ? WS_GROUP : 0u, x, y, 90, 10});
        ++k;
    }
    t.items.push_back({IDC_COMMENT, K::Edit, "", 0, 257, 239, 88, 12});
    t.items.push_back({IDOK, K::PushButton, "OK", BS_DEFPUSHBUTTON, 360, 200, 50, 14});
    t.items.push_back({IDCANCEL, K::PushButton, "Cancel", 0, 360, 218, 50, 14});
    return t;
}

// The order counts: InitGraph needs the copied annotations for the graph, and Refresh needs the
// scroll bar, the list and the data objects.
BOOL CAnnotateOptionsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Scroll.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, pliftanaltemplates::TakePlaceOf(*this, IDC_SCROLL_PLACE), this,
                    IDC_SCROLL);
    m_Scroll.SetScrollRange(0, PLiftViewWindow::kScrollMax);
    CopyAnnotations();
    InitGraph();
    CreateDataObjects();
    Refresh();
    return TRUE;
}

void CAnnotateOptionsDlg::CopyAnnotations()
{
    m_list.clear();
    if (!m_pAnalysis)
        return;
    for (const auto& a : m_pAnalysis->GetAnnotations())
        m_list.push_back(
            std::make_unique<CAnnotation>(a->GetLabel(), a->GetDescription(), a->GetIndex(), m_pAnalysis->GetSampleRate()));
}

void CAnnotateOptionsDlg::InitGraph()
{
    m_View.SetInterval(0, m_pAnalysis ? m_pAnalysis->GetNumPoints() : 0);
    m_View.Full();
    m_pCursor->SetDescription(kCursorText);
    m_pCursor->SetLabel("");
    if (m_pAnalysis)
        m_pCursor->SetRate(m_pAnalysis->GetSampleRate());
    // Without a preset index the cursor starts in mid-window: start 0 and width 1000 give 500.
    m_pCursor->SetIndex(m_bPreset ? m_nInitialIndex : m_View.GetWidth() / 2 + m_View.GetStart());
    m_pGraph->SetOwnerPage([this] { Refresh(); });
    // Only a selected annotation is kept off a used index; the free cursor may stand on one. The
    // annotation being moved is left out of the test, or its own index would block it.
    m_pGraph->SetMoveCheck([this](int index) {
        if (m_bEditing && IsTaken(index, m_pSelected)) {
            AfxMessageBox(kTakenText, MB_OK);
            return false;
        }
        return true;
    });
    if (m_bPreset)
        m_pGraph->SetShowFlags(m_bShowTubing, m_bShowCasing, m_bShowAcoustic);
    else
        m_pGraph->SetShowFlags(1, 1, 1);
    Highlight(m_pCursor.get(), 1);
    if (m_pAnalysis)
        m_strRange = m_pAnalysis->FormatTime(m_View.GetWidth(), false);
    ApplyWindow();
}

// Binds members by address to data objects and gives these their controls. Without the group none
// of them is created, nor is the unit control.
void CAnnotateOptionsDlg::CreateDataObjects()
{
    m_pGroup.reset(CDataManager::CreateGroup(nullptr, "Annotation Dlg", "Annotation Dlg"));
    if (!m_pGroup)
        return;
    // Makes an object with its edit control; both come back null when the object cannot be
    // created, and the control alone may be null too.
    auto make = [this](const char* name, const char* caption, int type, void* member, int control) {
        CDataObject* object = CDataManager::CreateDataObject(m_pGroup.get(), name, caption);
        if (!object)
            return std::pair<CDataObject*, CExEdit*>{nullptr, nullptr};
        object->Bind(type, member, 1, 1);
        if (type == kTypeDouble)
            object->SetFormatInfo(new CFormatInfo("%.2f"));
        return std::pair{object, dynamic_cast<CExEdit*>(CControlManager::CreateBoundControl(
                                     RUNTIME_CLASS(CExEdit), object, control, this, 0))};
    };
    make("m_pdoCurrentTime", "Current Annotation Time", kTypeText, &m_strCurrentTime, IDC_TIME);
    make("m_pdoTubingValue", "Current Tubing Value", kTypeDouble, &m_dTubing, IDC_TUBING);
    make("m_pdoCasingValue", "Current Casing Value", kTypeDouble, &m_dCasing, IDC_CASING);
    make("m_pdoAcousticValue", "Current Acoustic Value", kTypeDouble, &m_dAcoustic, IDC_ACOUSTIC);
    // The callbacks capture nothing: the dialog travels as an integer and is cast back inside.
    const auto self = reinterpret_cast<intptr_t>(this);
    auto refresh = [](intptr_t dialog, int) {
        reinterpret_cast<CAnnotateOptionsDlg*>(dialog)->Refresh();
        return 1;
    };
    m_pdoDescription = CDataManager::CreateDataObject(m_pGroup.get(), "m_pdoDescriptionSel", "Description Selection");
    if (m_pdoDescription) {
        // The radio buttons share this one object, each standing for its own description text.
        // BindValues later points it at the selected annotation or back at the cursor.
        m_pdoDescription->Bind(kTypeText, &m_pCursor->m_strDescription, 1, 1);
        bool first = true;
        for (const Kind& kind : Kinds()) {
            if (auto* radio = dynamic_cast<CExButton*>(CControlManager::CreateBoundControl(
                    RUNTIME_CLASS(CExButton), m_pdoDescription, kind.id, this, 0))) {
                radio->SetButtonValue(kind.value, first ? 1 : 0);
                radio->SetCallback(refresh, self);
            }
            first = false;
        }
    }
    CExEdit* comment = nullptr;
    std::tie(m_pdoComment, comment) =
        make("m_pdoCommentDescription", "Comment Description", kTypeText, &m_strScratch, IDC_COMMENT);
    if (comment) {
        comment->SetEnterOptions(1, 0, 1);
        comment->SetCallback(refresh, self);
    }
    if (CExEdit* range = make("m_pdoDeltaTime", "Annotate Dialog Delta Time", kTypeText, &m_strRange, IDC_RANGE).second) {
        range->SetEnterOptions(1, 0, 1);
        range->SetCallback(
            [](intptr_t dialog, int) {
                reinterpret_cast<CAnnotateOptionsDlg*>(dialog)->SetTimeFromText();
                return 1;
            },
            self);
    }
    m_pUnit = std::make_unique<CUnitChange>(this, IDC_UNIT, m_pAnalysis ? m_pAnalysis->GetTimeUnit() : 0);
}

void CAnnotateOptionsDlg::RefreshControls()
{
    CControlManager::Broadcast(this, WM_DO_UPDATE, nullptr, 1);
}

// The index identifies an annotation: combo box rows carry it as their item data, and
// OnSelectAnnotation and OnDelete search by it. Two annotations on one index could not be told
// apart.
bool CAnnotateOptionsDlg::IsTaken(int index, const CAnnotation* except) const
{
    return std::any_of(m_list.begin(), m_list.end(),
                       [&](const auto& a) { return a.get() != except && a->GetIndex() == index; });
}

// Callers pass cursor mode 1 with the free cursor and 0 with a selected annotation.
void CAnnotateOptionsDlg::Highlight(CAnnotation* annotation, int cursorMode)
{
    m_pGraph->SetHighlight(annotation);
    m_pGraph->SetCursorMode(cursorMode);
}

// The graph gets plain pointers to annotations owned by m_list, so it must be handed the list
// again after one is added or removed.
void CAnnotateOptionsDlg::RebuildGraph()
{
    std::vector<const CAnnotation*> shown;
    for (const auto& a : m_list)
        shown.push_back(a.get());
    m_pGraph->SetAnnotations(std::move(shown));
    if (CWnd* frame = GetDlgItem(IDC_GRAPH_FRAME)) {
        m_pGraph->Create(frame);
        m_pGraph->RefreshMarkers();
    }
}

void CAnnotateOptionsDlg::ApplyWindow()
{
    m_pGraph->SetWindowStart(m_View.GetStart());
    m_pGraph->SetWindowWidth(m_View.GetWidth());
    RebuildGraph();
}

// Add is open only while the free cursor is in use; Delete, Cursor and the description buttons
// only while an annotation is selected.
void CAnnotateOptionsDlg::EnableControls()
{
    const bool e = m_bEditing && m_pSelected;
    auto enable = [this](int id, bool on) {
        if (CWnd* item = GetDlgItem(id))
            item->EnableWindow(on ? TRUE : FALSE);
    };
    enable(IDC_CURSOR, e);
    enable(IDC_DESCRIPTION_GROUP, e);
    for (const Kind& kind : Kinds())
        enable(kind.id, e);
    // For an annotation of the comment kind the box edits its label; for events it stays disabled.
    enable(IDC_COMMENT, e && m_pSelected->GetDescription() == kCommentText);
    enable(IDC_ADD, !e);
    enable(IDC_DELETE, e);
    const std::pair<int, int> rows[] = {{IDC_TUBING_LABEL, m_bShowTubing}, {IDC_TUBING, m_bShowTubing},
                                        {IDC_CASING_LABEL, m_bShowCasing}, {IDC_CASING, m_bShowCasing},
                                        {IDC_ACOUSTIC_LABEL, m_bShowAcoustic}, {IDC_ACOUSTIC, m_bShowAcoustic}};
    for (const auto& [id, shown] : rows)
        if (CWnd* item = GetDlgItem(id))
            item->ShowWindow(shown ? SW_SHOW : SW_HIDE);
}

// Moves only the selected annotation, which a drag may have put out of order: with 100, 300 and
// 500, taking the first to 400 gives 300, 400, 500. The unique_ptr changes place but the object
// does not, so m_pSelected and the graph's pointers stay valid.
void CAnnotateOptionsDlg::KeepSorted()
{
    if (!m_bEditing || !m_pSelected)
        return;
    const auto at = std::find_if(m_list.begin(), m_list.end(), [this](const auto& a) { return a.get() == m_pSelected; });
    if (at == m_list.end())
        return;
    std::unique_ptr<CAnnotation> moved = std::move(*at);
    m_list.erase(at);
    const auto before = std::find_if(m_list.begin(), m_list.end(),
                                     [&](const auto& a) { return a->GetIndex() > moved->GetIndex(); });
    m_list.insert(before, std::move(moved));
}

// While editing, the radio buttons and the comment box act directly on the selected annotation;
// otherwise the description belongs to the cursor and the comment to m_strScratch, which OnOK does
// not store.
void CAnnotateOptionsDlg::BindValues()
{
    CAnnotation* target = m_bEditing && m_pSelected ? m_pSelected : m_pCursor.get();
    if (m_pdoDescription)
        m_pdoDescription->Bind(kTypeText, &target->m_strDescription, 1, 1);
    if (m_pdoComment)
        m_pdoComment->Bind(kTypeText, m_bEditing && m_pSelected ? &m_pSelected->m_strLabel : &m_strScratch, 1, 1);
}

// A trace without data leaves its value as it was. Binding comes before RefreshControls, so the
// controls are updated for the new target.
void CAnnotateOptionsDlg::UpdateCurrentValues()
{
    const CAnnotation* current = m_bEditing && m_pSelected ? m_pSelected : m_pCursor.get();
    m_nCurrentIndex = std::max(0, current->GetIndex());
    if (m_pAnalysis) {
        m_strCurrentTime = m_pAnalysis->FormatTime(m_nCurrentIndex, true);
        if (m_pAnalysis->HasTubingData())
            m_dTubing = m_pAnalysis->GetTubingValue(m_nCurrentIndex);
        if (m_pAnalysis->HasCasingData())
            m_dCasing = m_pAnalysis->GetCasingValue(m_nCurrentIndex);
        if (m_pAnalysis->HasAcousticData())
            m_dAcoustic = m_pAnalysis->GetAcousticValue(m_nCurrentIndex);
    }
    KeepSorted();
    BindValues();
    RefreshControls();
}

// Row 0 is the free cursor; the annotations follow in list order, comments shown by their label
// and events by their description. OnSelectAnnotation relies on this layout.
void CAnnotateOptionsDlg::FillCursorList()
{
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_LIST));
    if (!list || !m_pAnalysis)
        return;
    list->ResetContent();
    list->AddString("-*-   Cursor");
    list->SetItemData(0, 0);
    int chosen = 0;
    for (const auto& a : m_list) {
        const std::string& description = a->GetDescription();
        const int row = list->AddString(m_pAnalysis->FormatTime(a->GetIndex(), true) + " " +
                                        (description == kCommentText ? a->GetLabel() : description));
        list->SetItemData(row, static_cast<DWORD_PTR>(a->GetIndex()));
        if (m_bEditing && a.get() == m_pSelected)
            chosen = row;
    }
    list->SetCurSel(chosen);
}

std::vector<std::string> CAnnotateOptionsDlg::GetListRows() const
{
    return pliftanaltemplates::ComboRows(GetDlgItem(IDC_LIST));
}

// KeepSorted, run by UpdateCurrentValues, must come before the combo box is filled. The enabling
// is repeated because values are rebound and controls updated in between.
void CAnnotateOptionsDlg::Refresh()
{
    EnableControls();
    UpdateCurrentValues();
    FillCursorList();
    m_Scroll.SetScrollPos(m_View.Position());
    EnableControls();
}

// Places a comment with an empty label at the index found by the last Refresh and selects it for
// editing; a used index is refused.
void CAnnotateOptionsDlg::OnAdd()
{
    if (IsTaken(m_nCurrentIndex, nullptr)) {
        AfxMessageBox(kTakenText, MB_OK);
        return;
    }
    m_list.push_back(std::make_unique<CAnnotation>("", kCommentText, m_nCurrentIndex,
                                                   m_pAnalysis ? m_pAnalysis->GetSampleRate() : 30.0));
    m_pSelected = m_list.back().get();
    Highlight(m_pSelected, 0);
    RebuildGraph();
    m_bEditing = true;
    Refresh();
}

// The cursor takes over the deleted annotation's place. The index is read first because erasing
// frees the object behind m_pSelected, and the highlight moves to the cursor before the graph is
// rebuilt.
void CAnnotateOptionsDlg::OnDelete()
{
    if (!m_pSelected)
        return;
    const int index = m_pSelected->GetIndex();
    const auto at = std::find_if(m_list.begin(), m_list.end(), [index](const auto& a) { return a->GetIndex() == index; });
    if (at != m_list.end())
        m_list.erase(at);
    m_bEditing = false;
    m_pSelected = nullptr;
    m_pCursor->SetIndex(index);
    Highlight(m_pCursor.get(), 1);
    RebuildGraph();
    Refresh();
}

// The cursor goes to the middle of the visible window, not to the annotation just left: start 200
// and width 1000 give 700.
void CAnnotateOptionsDlg::OnCursor()
{
    m_bEditing = false;
    m_pSelected = nullptr;
    m_pCursor->SetIndex(m_View.GetWidth() / 2 + m_View.GetStart());
    Highlight(m_pCursor.get(), 1);
    RebuildGraph();
    Refresh();
}

void CAnnotateOptionsDlg::OnSelectAnnotation(int row)
{
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_LIST));
    // Row 0 and rows out of range, such as -1 for no selection, mean the free cursor.
    if (row <= 0 || !list || row >= list->GetCount()) {
        OnCursor();
        return;
    }
    const int index = static_cast<int>(list->GetItemData(row));
    const auto at = std::find_if(m_list.begin(), m_list.end(), [index](const auto& a) { return a->GetIndex() == index; });
    if (at == m_list.end())
        return;
    m_pSelected = at->get();
    m_bEditing = true;
    const auto& kinds = Kinds();
    // The comment kind at the end is left out of the search. A description matching no event
    // becomes a comment, so that a radio button fits it; the analysis sees this change only after
    // OK.
    const bool event = std::any_of(kinds.begin(), kinds.end() - 1,
                                   [this](const Kind& k) { return m_pSelected->GetDescription() == k.value; });
    if (!event)
        m_pSelected->SetDescription(kCommentText);
    Highlight(m_pSelected, 0);
    RebuildGraph();
    Refresh();
}

void CAnnotateOptionsDlg::MoveHighlight(int index)
{
    m_pGraph->MoveTo(index);
}

void CAnnotateOptionsDlg::OnOK()
{
    // Text still being typed in the focused control has to reach its member before the list is
    // written out.
    CControlManager::CommitFocusControl(0, 0);
    if (m_pAnalysis) {
        m_pAnalysis->ClearAnnotations();
        // The argument order differs from the CAnnotation constructor: description first, then
        // label.
        for (const auto& a : m_list)
            m_pAnalysis->AddAnnotation(a->GetDescription(), a->GetLabel(), a->GetIndex());
    }
    CDialog::OnOK();
}

// The view follows each scroll step, but the graph is rebuilt only when scrolling ends.
void CAnnotateOptionsDlg::OnHScroll(int code, int thumb)
{
    const int p = m_View.Scrolled(code, m_Scroll.GetScrollPos(), thumb);
    m_Scroll.SetScrollPos(p);
    m_View.MoveToPosition(p);
    if (code == SB_ENDSCROLL)
        ApplyWindow();
}

void CAnnotateOptionsDlg::OnFullTrace()
{
    m_View.Full();
    if (m_pAnalysis)
        m_strRange = m_pAnalysis->FormatTime(m_View.GetWidth(), false);
    m_Scroll.SetScrollPos(m_View.Position());
    RefreshControls();
    ApplyWindow();
}

// Takes the typed range as a window width in samples. Invalid text is replaced by the current
// width, and the view stays as it is.
void CAnnotateOptionsDlg::SetTimeFromText()
{
    if (!m_pAnalysis)
        return;
    if (!m_pAnalysis->IsValidTime(m_strRange)) {
        AfxMessageBox(kInvalidTimeText, MB_OK);
        m_strRange = m_pAnalysis->FormatTime(m_View.GetWidth(), false);
        RefreshControls();
        return;
    }
    const int n = m_pAnalysis->ParseTime(m_strRange);
    const int total = m_View.GetLength();
    // Widths of 5 samples or fewer, or reaching the whole trace, show all of it: out of 9000
    // samples, 600 is used as typed, while 5 or 9000 gives 9000 and rewrites the text.
    if (n > 5 && n < total) {
        m_View.SetWidth(n);
    } else {
        m_View.SetWidth(total);
        m_strRange = m_pAnalysis->FormatTime(total, false);
    }
    m_View.CentreOn(m_nCurrentIndex);
    m_Scroll.SetScrollPos(m_View.Position());
    ApplyWindow();
    Refresh();
}

// The window is held in samples, so a new unit leaves its width alone and only the text is written
// anew. The unit must be set before the graph and the texts are renewed.
void CAnnotateOptionsDlg::OnUnitChange(int unit)
{
    if (!m_pAnalysis)
        return;
    m_pAnalysis->SetTimeUnit(unit);
    RebuildGraph();
    m_strRange = m_pAnalysis->FormatTime(m_View.GetWidth(), false);
    Refresh();
    if (m_pUnit)
        m_pUnit->SetUnit(unit);
}

// The high word of wParam is the notification, the low word the control. Other commands, OK and
// Cancel among them, go on to CDialog.
BOOL CAnnotateOptionsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (id) {
        case IDC_ADD: OnAdd(); return TRUE;
        case IDC_DELETE: OnDelete(); return TRUE;
        case IDC_CURSOR: OnCursor(); return TRUE;
        case IDC_FULL_TRACE: OnFullTrace(); return TRUE;
        default: break;
        }
    }
    if (id == IDC_LIST && HIWORD(wParam) == CBN_SELCHANGE) {
        if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_LIST)))
            OnSelectAnnotation(list->GetCurSel());
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

// Scroll messages are offered to ForwardHScroll first, and what it accepts ends here. A cursor
// move brings a Refresh, which also puts a moved annotation back in order.
LRESULT CAnnotateOptionsDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (pliftpagetools::ForwardHScroll(m_Scroll, message, wParam, lParam,
                                       [this](int code, int thumb) { OnHScroll(code, thumb); }))
        return 0;
    switch (message) {
    case CUnitChange::kUnitMessage:
        OnUnitChange(static_cast<int>(wParam));
        return 0;
    case kCursorMovedMessage:
        Refresh();
        return 1;
    default: break;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}
