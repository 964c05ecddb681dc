/*
 * Drives the collar-marking page: buttons, list clicks and unit changes arrive in OnCommand and
 * WindowProc, are passed to the analysis, and the page then redraws from what the analysis holds.
 * Collars, cursor, view, mode and time unit all live in the analysis; the page itself keeps only
 * its widgets, the graphs and two flags. A handler that changes collars sets m_bRebuildList before
 * it calls Refresh or RedrawGraphs, because FillCollarList rewrites the rows only when that flag
 * is up. RedrawGraphs ends in Refresh, so handlers that call it need no Refresh afterwards.
 * OnInitDialog must have run before OnSetActive, which uses the graphs without testing them.
 */
#include "modules/plungerlift/sheet/CPLiftPlungerFallPage.h"

#include "framework/controls/CControlManager.h"
#include "framework/controls/CExEdit.h"
#include "modules/plungerlift/graphs/CAcousticTraceGraph.h"
#include "modules/plungerlift/sheet/CPLiftModuleAnalSheet.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"
#include "modules/plungerlift/graphs/CPlungerFallGraph.h"
#include "modules/plungerlift/dialogs/CUnitChange.h"
#include "modules/plungerlift/dialogs/CViewDataDlg.h"
#include "modules/plungerlift/dialogs/PLiftDialogs.h"
#include "modules/plungerlift/sheet/PLiftPageTools.h"
#include "platform/ui/dialogs/MessageBoxService.h"

#include <QTreeWidget>

CPLiftPlungerFallPage::CPLiftPlungerFallPage() : CBase_Page(kTemplate, 0)
{
    m_nHelpContextId = kHelpContext;
}

// The graphs go first, then the bound controls and the unit switch, and the View Data dialog last.
// The fall graph and the dialog both hold callbacks that capture this page, so neither may outlive
// it.
CPLiftPlungerFallPage::~CPLiftPlungerFallPage()
{
    m_pTraceGraph.reset();
    m_pFallGraph.reset();
    CControlManager::DeleteControlsOf(this);
    m_pUnits.reset();
    // The dialog exists only once View Data has been pressed. Its window is destroyed while the
    // object is still there to handle that.
    if (m_pViewData)
        m_pViewData->DestroyWindow();
    m_pViewData.reset();
}

DialogTemplate CPLiftPlungerFallPage::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = kTemplate;
    t.caption = "Plunger Fall";
    t.cx = 430;
    t.cy = 300;
    // The two notes share one place, so OnSetActive shows at most one of them. The slider entry is
    // only a static holding the position and size for the real slider made in OnInitDialog.
    t.items = {
        {IDC_TRACE_FRAME, K::Static, "", 0, 5, 5, 420, 56},
        {IDC_FALL_FRAME, K::Static, "", 0, 5, 64, 250, 128},
        {IDC_NOTE_MARKERS, K::Static, kNoMarkers, 0, 20, 90, 260, 24, true},
        {IDC_NOTE_ACOUSTIC, K::Static, kNoAcoustic, 0, 20, 90, 260, 24, true},
        {IDC_LIST, K::ListView, "", LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 260, 64, 165, 128},
        {IDC_SCROLL_LEFT, K::PushButton, "<<<", 0, 5, 195, 30, 13},
        {IDC_VIEW_START, K::PushButton, "|<---", 0, 38, 195, 30, 13},
        {IDC_VIEW_END, K::PushButton, "--->|", 0, 192, 195, 30, 13},
        {IDC_SCROLL_RIGHT, K::PushButton, ">>>", 0, 225, 195, 30, 13},
        {IDC_MODE_GROUP, K::GroupBox, "Cursor", 0, 5, 211, 200, 48},
        {IDC_CURSOR_TEXT, K::Edit, "", ES_READONLY, 11, 222, 60, 12},
        {IDC_TIME_LABEL, K::Static, "h:m:s.s", 0, 74, 224, 40, 8},
        {IDC_BACK, K::PushButton, "<-", 0, 118, 221, 24, 13},
        {IDC_FORWARD, K::PushButton, "->", 0, 145, 221, 24, 13},
        {IDC_SLIDER, K::Static, "", 0, 11, 239, 56, 14},
        {IDC_ADD, K::PushButton, "Add", 0, 70, 240, 30, 13},
        {IDC_DELETE, K::PushButton, "Delete", 0, 103, 240, 36, 13},
        {IDC_CURSOR_MODE, K::PushButton, "Cursor Mode", 0, 142, 240, 58, 13},
        {IDC_GAS_VELOCITY_LABEL, K::Static, "Avg. Plunger Vel. (Gas)", 0, 212, 214, 84, 8},
        {IDC_GAS_VELOCITY, K::Edit, "", ES_READONLY, 298, 212, 40, 12},
        {IDC_GAS_VELOCITY_UNIT, K::Static, "ft/min", 0, 341, 214, 24, 8},
        {IDC_GAS_JOINTS_LABEL, K::Static, "Avg. Jts/min (Gas)", 0, 212, 228, 84, 8},
        {IDC_GAS_JOINTS, K::Edit, "", ES_READONLY, 298, 226, 40, 12},
        {IDC_LIQ_VELOCITY_LABEL, K::Static, "Avg. Plunger Vel. (Liq)", 0, 212, 242, 84, 8},
        {IDC_LIQ_VELOCITY, K::Edit, "", ES_READONLY, 298, 240, 40, 12},
        {IDC_LIQ_VELOCITY_UNIT, K::Static, "ft/min", 0, 341, 242, 24, 8},
        {IDC_LIQ_JOINTS_LABEL, K::Static, "Avg. Jts/min (Liq)", 0, 212, 256, 84, 8},
        {IDC_LIQ_JOINTS, K::Edit, "", ES_READONLY, 298, 254, 40, 12},
        {IDC_AUTO_SELECT, K::PushButton, "Auto Select", 0, 365, 195, 60, 13},
        {IDC_VIEW_DATA, K::PushButton, "View Data...", 0, 365, 211, 60, 13},
        {IDC_OPTIONS, K::PushButton, "Options...", 0, 365, 227, 60, 13},
        {IDC_REMOVE, K::PushButton, "Remove Collars", 0, 365, 243, 60, 13},
        {IDC_INPUTS_NOTE, K::Static, "", 0, 5, 262, 200, 18, true},
    };
    AddNavButtons(t, 282, 5);
    return t;
}

// Runs once per dialog window. Without a CPLiftModuleAnalSheet around it the page has no analysis,
// and the handlers then return early instead of acting.
BOOL CPLiftPlungerFallPage::OnInitDialog()
{
    m_List.SubclassDlgItem(IDC_LIST, this);
    CBase_Page::OnInitDialog();
    if (auto* sheet = dynamic_cast<CPLiftModuleAnalSheet*>(GetBaseSheet()))
        m_pAnalysis = sheet->GetAnalysis();
    m_List.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    m_List.SetSelectMode(1);
    SetColumns();
    // TakePlace yields the rectangle of the template's placeholder, and the slider is created
    // there under the same id, so GetDlgItem lookups such as the one in EnableControls still work
    // with IDC_SLIDER.
    m_Slider.Create(WS_CHILD | WS_VISIBLE | TBS_HORZ, pliftpagetools::TakePlace(*this, IDC_SLIDER), this, IDC_SLIDER);
    // Three positions, 0 to 2, which OnStep hands to the analysis as the choice of step size.
    m_Slider.SetRange(0, 2);
    m_Slider.SetPos(0);
    m_pTraceGraph = std::make_unique<CAcousticTraceGraph>(m_pAnalysis);
    m_pFallGraph = std::make_unique<CPlungerFallGraph>(m_pAnalysis);
    // Lets the graph ask for a full redraw of the page. Capturing this is sound because the page
    // owns the graph.
    m_pFallGraph->SetOwnerPage([this] { RedrawGraphs(); });
    // Each read-only average is tied to a data object looked up by name. A name the analysis does
    // not know leaves its field unbound, without an error, so a renamed object shows up only as an
    // empty field.
    if (m_pAnalysis)
        for (const auto& [id, name] : {std::pair{IDC_GAS_VELOCITY, "m_pdoFasAvgPlungerVel"},
                                       std::pair{IDC_GAS_JOINTS, "m_pdoGasAvgJtsPerMin"},
                                       std::pair{IDC_LIQ_VELOCITY, "m_pdoLiqAvgPlungerVel"},
                                       std::pair{IDC_LIQ_JOINTS, "m_pdoLiqAvgJtsPerMin"}})
            if (CDataObject* object = m_pAnalysis->FindDataObject(name))
                CControlManager::CreateBoundControl(RUNTIME_CLASS(CExEdit), object, id, this, 0);
    // Falls back to unit 0 without an analysis, the same default SetColumns uses, so label and
    // column header agree.
    m_pUnits = std::make_unique<CUnitChange>(this, IDC_TIME_LABEL, m_pAnalysis ? m_pAnalysis->GetTimeUnit() : 0);
    CControlManager::Broadcast(this, WM_DO_UPDATE, nullptr, 1);
    return TRUE;
}

// Indexes the headers by unit and falls back to the first for a unit outside 0 to 5: 2 gives "Time
// (mins)", while -1 and 6 both give "Time (h:m:s)". A new unit needs both a new entry and a new
// bound.
std::string CPLiftPlungerFallPage::TimeHeader(int unit)
{
    static const char* const headers[] = {"Time (h:m:s)", "Time (hours)", "Time (mins)",
                                          "Time (secs)",  "Time (points)", "Time (clock)"};
    return unit >= 0 && unit < 6 ? headers[unit] : headers[0];
}

// Reads the text back from the list's header instead of working it out from the unit, so it tells
// what is on screen. Empty when the list has no tree yet.
std::string CPLiftPlungerFallPage::GetTimeHeader() const
{
    QTreeWidget* tree = m_List.Tree();
    return tree && tree->headerItem() ? tree->headerItem()->text(1).toStdString() : std::string();
}

// Inserts the columns on the first call only; later calls just rewrite the time header. That makes
// it cheap to call on each list rebuild, and m_bColumns keeps a second set of columns from being
// added.
void CPLiftPlungerFallPage::SetColumns()
{
    const std::string time = TimeHeader(m_pAnalysis ? m_pAnalysis->GetTimeUnit() : 0);
    if (!m_bColumns) {
        // The collar names ("C174") need more than the 35 pixels of the narrower font.
        m_List.InsertColumn(0, "#", 45);
        m_List.InsertColumn(1, time, 85);
        m_List.InsertColumn(2, "Velocity", 65);
        m_List.InsertColumn(3, "Depth", 55);
        m_bColumns = true;
        if (QTreeWidget* tree = m_List.Tree())
            for (int c = 0; c < 4; ++c)
                tree->headerItem()->setTextAlignment(c, Qt::AlignCenter);
    } else if (QTreeWidget* tree = m_List.Tree()) {
        tree->headerItem()->setText(1, QString::fromStdString(time));
    }
}

// The pair of markers needed depends on where the cycle starts: B and 3 when it starts at valve
// open, otherwise A and 1. Both of the pair must be set.
bool CPLiftPlungerFallPage::CanAutoSelect() const
{
    if (!m_pAnalysis)
        return false;
    const CPLiftTestAnalysis& a = *m_pAnalysis;
    return a.IsCycleStartValveOpen() ? a.IsMarkerBSet() && a.IsMarker3Set() : a.IsMarkerASet() && a.IsMarker1Set();
}

// Switches the working controls together. Turning them on enables Add, Delete and Cursor Mode
// alike, so a Refresh has to follow to narrow them to the current mode.
void CPLiftPlungerFallPage::EnableControls(bool on)
{
    for (int id : {IDC_SCROLL_LEFT, IDC_SCROLL_RIGHT, IDC_MODE_GROUP, IDC_CURSOR_TEXT, IDC_VIEW_START, IDC_VIEW_END,
                   IDC_BACK, IDC_FORWARD, IDC_SLIDER, IDC_ADD, IDC_TIME_LABEL, IDC_CURSOR_MODE, IDC_VIEW_DATA,
                   IDC_DELETE, IDC_LIST, IDC_GAS_VELOCITY, IDC_GAS_JOINTS, IDC_LIQ_VELOCITY, IDC_LIQ_JOINTS,
                   IDC_GAS_VELOCITY_LABEL, IDC_GAS_JOINTS_LABEL, IDC_LIQ_VELOCITY_LABEL, IDC_LIQ_JOINTS_LABEL,
                   IDC_GAS_VELOCITY_UNIT, IDC_LIQ_VELOCITY_UNIT, IDC_REMOVE})
        if (CWnd* item = GetDlgItem(id))
            item->EnableWindow(on ? TRUE : FALSE);
    // Kept out of the list above because it has a second condition: the markers must be set as
    // well.
    if (CWnd* autoSelect = GetDlgItem(IDC_AUTO_SELECT))
        autoSelect->EnableWindow(on && CanAutoSelect() ? TRUE : FALSE);
}

BOOL CPLiftPlungerFallPage::OnSetActive()
{
    const BOOL result = CBase_Page::OnSetActive();
    if (!m_pAnalysis)
        return result;
    CPLiftTestAnalysis& a = *m_pAnalysis;
    a.SetPrintMode(CPLiftTestAnalysis::kPrintViewData);
    // Comes before the test of the view width below, which decides between graphs and notes.
    a.InitCollarView();
    // A negative mode counts as not chosen yet and becomes cursor mode; a mode already chosen
    // survives leaving and re-entering the page.
    if (a.m_nCollarMode < 0)
        a.m_nCollarMode = 1;
    auto note = [this](int id, bool shown) {
        if (CWnd* item = GetDlgItem(id))
            item->ShowWindow(shown ? SW_SHOW : SW_HIDE);
    };
    // Graphs need both acoustic data and a view wider than zero. If either is lacking, the other
    // branch detaches the graphs and shows one note: the markers note when the data is there, the
    // acoustic note when it is not.
    if (a.HasAcousticData() && a.GetViewWidth() > 0) {
        note(IDC_NOTE_MARKERS, false);
        note(IDC_NOTE_ACOUSTIC, false);
        EnableControls(true);
        // Velocities are worked out before Refresh, which puts their texts in the list and updates
        // the bound averages.
        a.CalcCollarVelocities();
        if (CWnd* frame = GetDlgItem(IDC_TRACE_FRAME))
            m_pTraceGraph->Create(frame);
        if (CWnd* frame = GetDlgItem(IDC_FALL_FRAME))
            m_pFallGraph->Create(frame);
        m_bRebuildList = true;
        Refresh();
    } else {
        note(IDC_NOTE_MARKERS, a.HasAcousticData());
        note(IDC_NOTE_ACOUSTIC, !a.HasAcousticData());
        EnableControls(false);
        m_pTraceGraph->Detach();
        m_pFallGraph->Detach();
        // The list and cursor text are filled directly here. Refresh would enable Add or Delete
        // according to the mode and so undo the disabling just done.
        m_bRebuildList = true;
        SetColumns();
        FillCollarList();
        SetDlgItemText(IDC_CURSOR_TEXT, a.FormatTime(a.m_CollarCursor.GetIndex(), true));
    }
    if (m_pUnits)
        m_pUnits->SetUnit(a.GetTimeUnit());
    // The speed through the liquid ends at the tubing intake: without the depths it has none.
    pliftpagetools::ShowInputsNote(*this, IDC_INPUTS_NOTE, m_pAnalysis);
    return result;
}

BOOL CPLiftPlungerFallPage::OnKillActive()
{
    if (m_pFallGraph)
        m_pFallGraph->DropCollarMarks();
    return CBase_Page::OnKillActive();
}

// Brings the page in line with the analysis without recreating the graphs; it only updates the
// marks on the fall graph. Any nonzero m_nCollarMode is cursor mode, zero is collar mode.
void CPLiftPlungerFallPage::Refresh()
{
    if (!m_pAnalysis)
        return;
    CPLiftTestAnalysis& a = *m_pAnalysis;
    const bool cursorMode = a.m_nCollarMode != 0;
    const CCollarMarker* selected = a.GetSelectedCollar();
    // The time shown follows the mode. With the cursor at sample 500 and the selected collar at
    // 740, cursor mode shows the time of 500 and collar mode that of 740. Collar mode with nothing
    // selected falls back to the cursor.
    const int shownAt = cursorMode || !selected ? a.m_CollarCursor.GetIndex() : selected->GetIndex();
    SetDlgItemText(IDC_CURSOR_TEXT, a.FormatTime(shownAt, true));
    // Add and Delete exclude each other: adding works at the cursor, deleting on the chosen
    // collar.
    if (CWnd* add = GetDlgItem(IDC_ADD))
        add->EnableWindow(cursorMode ? TRUE : FALSE);
    if (CWnd* del = GetDlgItem(IDC_DELETE))
        del->EnableWindow(cursorMode ? FALSE : TRUE);
    SetDlgItemText(IDC_MODE_GROUP, cursorMode ? std::string("Cursor")
                                              : "Collar # " + (selected ? selected->GetLabel() : std::string()));
    FillCollarList();
    if (CWnd* mode = GetDlgItem(IDC_CURSOR_MODE))
        mode->EnableWindow(cursorMode ? FALSE : TRUE);
    if (m_pFallGraph)
        m_pFallGraph->UpdateMarks();
    if (auto* sheet = dynamic_cast<CPLiftModuleAnalSheet*>(GetBaseSheet()))
        sheet->ShowObjectProperties();
    CControlManager::Broadcast(this, WM_DO_UPDATE, nullptr, 1);
}

// Works in two steps: a full rebuild if one was asked for, then scrolling to the row that matters.
// Rows are inserted in collar order, so a row number is also a collar index; OnListClick and the
// selected-row update below rely on that, and sorting the list would break both.
void CPLiftPlungerFallPage::FillCollarList()
{
    if (!m_pAnalysis)
        return;
    CPLiftTestAnalysis& a = *m_pAnalysis;
    if (m_bRebuildList) {
        m_List.DeleteAllItems();
        SetColumns();
        const auto& collars = a.GetCollars();
        for (size_t k = 0; k < collars.size(); ++k) {
            const int row = m_List.InsertItem(static_cast<int>(k), collars[k]->GetLabel());
            m_List.SetItemText(row, 1, a.FormatTime(collars[k]->GetIndex(), true));
            m_List.SetItemText(row, 2, collars[k]->GetVelocityText());
            m_List.SetItemText(row, 3, collars[k]->GetDepthText());
        }
        // Lowered once the rows are fresh, so later refreshes, such as those from scrolling, leave
        // them alone.
        m_bRebuildList = false;
    }
    const int inView = a.CountCollarsInView();
    // Picks the row to show in order of preference: the first collar in the view, else the
    // selected collar, else the last row. An empty list is left alone.
    if (inView > 0 && a.m_nFirstCollarInView >= 0) {
        m_List.EnsureVisible(a.m_nFirstCollarInView);
    } else if (const CCollarMarker* selected = a.GetSelectedCollar()) {
        const int row = a.m_nSelectedCollar;
        m_List.SetItemText(row, 1, a.FormatTime(selected->GetIndex(), true));
        m_List.SetItemText(row, 2, selected->GetVelocityText());
        m_List.SetItemText(row, 3, selected->GetDepthText());
        m_List.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        m_List.EnsureVisible(row);
    } else if (m_List.GetItemCount() > 0) {
        m_List.EnsureVisible(m_List.GetItemCount() - 1);
    }
}

// Recreates the fall graph in its frame, then refreshes the rest. Refresh runs even when there is
// no acoustic data to draw, so the list and buttons stay current.
void CPLiftPlungerFallPage::RedrawGraphs()
{
    if (m_pFallGraph) {
        // The marks of the old graph are dropped before Create builds it again; OnKillActive drops
        // them too when the page is left.
        m_pFallGraph->DropCollarMarks();
        if (CWnd* frame = GetDlgItem(IDC_FALL_FRAME); frame && m_pAnalysis && m_pAnalysis->HasAcousticData())
            m_pFallGraph->Create(frame);
    }
    Refresh();
}

void CPLiftPlungerFallPage::MoveViewBox()
{
    if (m_pTraceGraph)
        m_pTraceGraph->MoveViewBox();
}

// Does nothing until View Data has been opened, nor when the dialog object has no window.
void CPLiftPlungerFallPage::RebuildViewData()
{
    if (m_pViewData && m_pViewData->IsWindow())
        m_pViewData->RebuildGraph();
}

void CPLiftPlungerFallPage::OnAdd()
{
    if (!m_pAnalysis)
        return;
    m_pAnalysis->AddCollar();
    m_bRebuildList = true;
    Refresh();
    RedrawGraphs();
    MoveViewBox();
    RebuildViewData();
}

void CPLiftPlungerFallPage::OnDelete()
{
    if (!m_pAnalysis)
        return;
    m_pAnalysis->DeleteCollar();
    m_bRebuildList = true;
    Refresh();
    RebuildViewData();
}

// Moves the cursor or the selected collar, depending on the mode, by the slider's choice of step.
// A zero result from the analysis means nothing moved, and the operator is told which limit was
// reached.
void CPLiftPlungerFallPage::OnStep(bool forward)
{
    if (!m_pAnalysis)
        return;
    CPLiftTestAnalysis& a = *m_pAnalysis;
    const int choice = m_Slider.GetPos();
    if (a.m_nCollarMode != 0) {
        const int moved = forward ? a.StepCollarCursorForward(choice) : a.StepCollarCursorBack(choice);
        if (!moved)
            AfxMessageBox(forward ? kCursorMax : kCursorMin, MB_OK);
        SetDlgItemText(IDC_CURSOR_TEXT, a.FormatTime(a.m_CollarCursor.GetIndex(), true));
    } else {
        // What the gas properties built on the collars no longer holds once one moves.
        a.ResetGasProperties();
        const int moved = forward ? a.StepCollarForward(choice) : a.StepCollarBack(choice);
        if (!moved)
            AfxMessageBox(forward ? kCollarMax : kCollarMin, MB_OK);
        // A moved collar changes what the list shows, so the rows are rebuilt; the cursor branch
        // changes no collar and skips this.
        m_bRebuildList = true;
    }
    RedrawGraphs();
    MoveViewBox();
}

void CPLiftPlungerFallPage::OnCursorMode()
{
    if (!m_pAnalysis)
        return;
    m_pAnalysis->m_nCollarMode = 1;
    m_bRebuildList = true;
    Refresh();
}

void CPLiftPlungerFallPage::OnAutoSelect()
{
    if (!m_pAnalysis)
        return;
    CPLiftTestAnalysis& a = *m_pAnalysis;
    a.AutoSelectCollars();
    m_bRebuildList = true;
    RedrawGraphs();
    MoveViewBox();
    RebuildViewData();
}

void CPLiftPlungerFallPage::OnScroll(bool right)
{
    if (!m_pAnalysis)
        return;
    right ? m_pAnalysis->ScrollCollarViewRight() : m_pAnalysis->ScrollCollarViewLeft();
    RedrawGraphs();
    MoveViewBox();
}

void CPLiftPlungerFallPage::OnViewEdge(bool end)
{
    if (!m_pAnalysis)
        return;
    end ? m_pAnalysis->ShowCollarViewEnd() : m_pAnalysis->ShowCollarViewStart();
    RedrawGraphs();
    MoveViewBox();
}

// The dialog is made on the first press and kept for the life of the page; later presses only show
// it again. Its analysis, owner and callback are set before Create, so they are in place when its
// window comes up.
void CPLiftPlungerFallPage::OnViewData()
{
    if (!m_pViewData) {
        m_pViewData = std::make_unique<CViewDataDlg>();
        m_pViewData->m_pAnalysis = m_pAnalysis;
        m_pViewData->m_pOwnerPage = this;
        m_pViewData->m_onCollarPicked = [this] {
            auto* sheet = dynamic_cast<CPLiftModuleAnalSheet*>(GetBaseSheet());
            // The dialog can stay open while another page is in front. A pick made then leaves
            // this page alone, and OnSetActive rebuilds the list when the operator comes back.
            // Without a sheet the pick is always handled.
            if (!sheet || sheet->GetActivePage() == this)
                OnCollarPicked();
        };
        m_pViewData->Create(this);
    }
    m_pViewData->ShowWindow(SW_SHOW);
}

void CPLiftPlungerFallPage::OnCollarPicked()
{
    m_bRebuildList = true;
    RedrawGraphs();
    MoveViewBox();
    FillCollarList();
}

// Redraws only when the options were accepted with OK.
void CPLiftPlungerFallPage::OnOptions()
{
    if (m_pAnalysis && pliftdialogs::GraphOptions(this, *m_pAnalysis) == IDOK)
        RedrawGraphs();
}

// Switches to collar mode on the clicked collar. A click on the empty part of the list arrives as
// row -1 and is ignored, as is a row past the last collar.
void CPLiftPlungerFallPage::OnListClick(int row)
{
    if (!m_pAnalysis || row < 0 || row >= m_pAnalysis->GetCollarCount())
        return;
    m_pAnalysis->SelectCollar(row);
    m_pAnalysis->CentreCollarCursor();
    // Set before the redraw, since Refresh reads the mode to choose the time, the group's title
    // and the enabled buttons. OnCursorMode is the way back.
    m_pAnalysis->m_nCollarMode = 0;
    RedrawGraphs();
    MoveViewBox();
}

// Asks first, and anything but Yes leaves the collars as they are. Within the sheet the clearing
// is left to the sheet, which also resets its gas properties page; otherwise the page clears the
// collars, gas properties and cycle results itself.
void CPLiftPlungerFallPage::OnReset()
{
    if (AfxMessageBox(kRemoveQuestion, MB_YESNO) != IDYES || !m_pAnalysis)
        return;
    if (auto* sheet = dynamic_cast<CPLiftModuleAnalSheet*>(GetBaseSheet())) {
        sheet->ResetAfterPlungerFall();
        sheet->ResetGasPropertiesPage();
    } else {
        m_pAnalysis->ClearCollars();
        m_pAnalysis->ResetGasProperties();
        m_pAnalysis->ClearCycleResults();
    }
    // The view is set up again after the collars are gone and before the redraw that uses it.
    m_pAnalysis->InitCollarView();
    m_bRebuildList = true;
    RedrawGraphs();
    MoveViewBox();
    RebuildViewData();
}

LRESULT CPLiftPlungerFallPage::OnUnitChange(int unit)
{
    if (!m_pAnalysis)
        return 0;
    // The unit is stored first because the column header and the unit label are both read back
    // from the analysis.
    m_pAnalysis->SetTimeUnit(unit);
    m_bRebuildList = true;
    Refresh();
    if (m_pUnits)
        m_pUnits->SetUnit(m_pAnalysis->GetTimeUnit());
    return 0;
}

// Turns button clicks into handler calls; other ids and notifications go on to the base page.
BOOL CPLiftPlungerFallPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_ADD: OnAdd(); return TRUE;
        case IDC_DELETE: OnDelete(); return TRUE;
        case IDC_BACK: OnStep(false); return TRUE;
        case IDC_FORWARD: OnStep(true); return TRUE;
        case IDC_CURSOR_MODE: OnCursorMode(); return TRUE;
        case IDC_AUTO_SELECT: OnAutoSelect(); return TRUE;
        case IDC_SCROLL_LEFT: OnScroll(false); return TRUE;
        case IDC_SCROLL_RIGHT: OnScroll(true); return TRUE;
        case IDC_VIEW_START: OnViewEdge(false); return TRUE;
        case IDC_VIEW_END: OnViewEdge(true); return TRUE;
        case IDC_VIEW_DATA: OnViewData(); return TRUE;
        case IDC_OPTIONS: OnOptions(); return TRUE;
        case IDC_REMOVE: OnReset(); return TRUE;
        default: break;
        }
    }
    return CBase_Page::OnCommand(wParam, lParam);
}

LRESULT CPLiftPlungerFallPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == CUnitChange::kUnitMessage)
        return OnUnitChange(static_cast<int>(wParam));
    if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        // The id and code are checked before the cast below: only a click from the list carries an
        // NMITEMACTIVATE, other notifications come with other structures.
        if (header && header->idFrom == IDC_LIST && header->code == NM_CLICK) {
            OnListClick(reinterpret_cast<const NMITEMACTIVATE*>(header)->iItem);
            return 0;
        }
    }
    return CBase_Page::WindowProc(message, wParam, lParam);
}
