/*
 * Runs the page that plots two chosen quantities of the current stroke against a third and steps
 * an indicator along the curves. The axis choices, cursor, step and check marks live in the
 * analysis; the page's controls are rebuilt from it. A new choice is written to the analysis
 * first, then the dependent lists are refilled, the graph is drawn and the labels and values
 * follow. The lists limit one another, so that a quantity already on one axis is not offered on
 * another. Export and print go through actions shared by all pages of this class.
 */
#include "modules/dynamometer/sheet/CAnalysisPlotsPage.h"

#include "modules/dynamometer/analysis/CDynTestAnalysis.h"
#include "modules/dynamometer/graphs/stroke/CAnalysisPlotsGraph.h"
#include "modules/dynamometer/graphs/stroke/PlotChannels.h"
#include "modules/dynamometer/sheet/DynAnalTemplates.h"

#include "app/session/CProfileMgr.h"
#include "app/sheets/CBasePropertySheet.h"
#include "model/test/CAcqSet.h"
#include "model/test/CSensor.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "model/MissingValue.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/lists/CComboBox.h"

namespace {

// A static inside a function is made at the first call, so an action can be set even while other
// statics are still being initialised. It starts empty, and OnCommand tests it before calling.
CAnalysisPlotsPage::Action& ExportAction()
{
    static CAnalysisPlotsPage::Action action;
    return action;
}

// Kept in the same way as the export action; while it is empty, printing goes through the main
// window.
CAnalysisPlotsPage::Action& PrintAction()
{
    static CAnalysisPlotsPage::Action action;
    return action;
}

// The list text of a vertical quantity: two read otherwise in the list than in their name.
std::string ListText(int id)
{
    // These texts affect the lists and, through UpdateLabels, the captions above the value boxes;
    // the channel's own name stays as it is.
    switch (id) {
    case 0: return "NONE";
    case 9: return "Plunger Velocity (In/sec)";
    case 17: return "Calculated Motor RPM (KW)";
    default: return plotchannels::GetPlotChannelName(id);
    }
}

} // namespace

void CAnalysisPlotsPage::SetExportAction(Action action) { ExportAction() = std::move(action); }
void CAnalysisPlotsPage::SetPrintAction(Action action) { PrintAction() = std::move(action); }

CAnalysisPlotsPage::CAnalysisPlotsPage(int templateId, UINT captionId, CTest* test)
    : CDynAnalPage(templateId, captionId, test, kHelpContext)
{
}

// Drops the graph while the slider and the base page still exist. The destructor also has to be
// defined in this file, where the graph's type is complete, since the header only declares it.
CAnalysisPlotsPage::~CAnalysisPlotsPage() { m_pGraph.reset(); }

DialogTemplate CAnalysisPlotsPage::MakeTemplate()
{
    using K = DialogItemKind;
    using namespace dynanaltemplates;
    DialogTemplate t;
    t.id = kTemplate;
    t.cx = kPageWidth;
    t.cy = kPageHeight;
    constexpr DWORD kValue = ES_READONLY | ES_RIGHT;
    // The right column: lists and boxes wide enough for "Base Right Axis Data Off Left Axis".
    const int c = 307, w = 131;
    // The column runs from 307 to 438, just right of the frame, which ends at 304. Both step
    // buttons keep 2 units from its edges: Backward starts at 309 and Forward ends at 307 + 131 -
    // 2 = 436.
    t.items = {
        {IDC_FRAME, K::Static, "", SS_CENTER, 4, 4, 300, 226},
        {0, K::Static, "Stroke", 0, c, 6, 26, 8},
        {IDC_PLOT_STROKES, K::ComboBox, "", CBS_DROPDOWNLIST, c + 28, 4, 40, 80},
        {0, K::Static, "Left Axis", 0, c, 22, 60, 8},
        {IDC_LEFT_LIST, K::ComboBox, "", CBS_DROPDOWNLIST, c, 31, w, 120},
        {0, K::Static, "Right Axis", 0, c, 48, 60, 8},
        {IDC_RIGHT_LIST, K::ComboBox, "", CBS_DROPDOWNLIST, c, 57, w, 120},
        {0, K::Static, "Horizontal Axis", 0, c, 74, 60, 8},
        {IDC_HORIZONTAL_LIST, K::ComboBox, "", CBS_DROPDOWNLIST, c, 83, w, 80},
        {IDC_SHARE_SCALE, K::CheckBox, "Base Right Axis Data Off Left Axis", 0, c, 102, w, 10},
        {IDC_ON_LAST_POINT, K::CheckBox, "Place Indicator on last point.", 0, c, 114, w, 10},
        {IDC_INDICATOR_GROUP, K::GroupBox, "Indicator Movement Control", 0, c - 1, 128, w + 2, 110},
        {IDC_BACKWARD, K::PushButton, "&<-- Backward", 0, c + 2, 140, 60, 12},
        {IDC_FORWARD, K::PushButton, "Forward --&>", 0, c + w - 62, 140, 60, 12},
        {IDC_SLIDER, K::Static, "", 0, c + 2, 156, w - 4, 14},
        {IDC_HORIZONTAL_LABEL, K::Static, "", 0, c + 2, 174, w - 4, 8},
        {IDC_X_VALUE, K::Edit, "", kValue, c + 2, 183, 60, 11},
        {IDC_LEFT_LABEL, K::Static, "", 0, c + 2, 196, w - 4, 8},
        {IDC_LEFT_VALUE, K::Edit, "", kValue, c + 2, 205, 60, 11},
        {IDC_RIGHT_LABEL, K::Static, "", 0, c + 2, 218, w - 4, 8},
        {IDC_RIGHT_VALUE, K::Edit, "", kValue, c + 2, 227, 60, 11},
        {IDC_PRINT, K::PushButton, "Print", 0, c, 246, 60, 14},
        {IDC_EXPORT, K::PushButton, "Export...", 0, c + w - 60, 246, 60, 14},
    };
    CBase_Page::AddNavButtons(t, kNavRow);
    return t;
}

// Tells whether a vertical list may offer the quantity, given what the analysis can work out and
// what the horizontal axis shows. An id without a case is refused, so a new channel stays out of
// the lists until it gets one here.
bool CAnalysisPlotsPage::Listed(int id) const
{
    const CDynTestAnalysis* a = GetDynAnalysis();
    if (!a)
        return false;
    const CStrokeAnalysis* stroke = a->GetCurrentStroke();
    const bool card = a->CanAnalyseCard(), torque = a->CanAnalyseTorque(), power = a->CanAnalysePower();
    const bool strokePower = stroke && stroke->HasPowerData();
    const int horizontal = a->GetPlotAxes().horizontal;
    const CSensor* sensor = GetLoadSensor();
    const CProfileMgr* profile = CProfileMgr::GetProfileMgr();
    // A PRT load sensor blocks the quantities 10 and 11 unless the profile allows them. With no
    // sensor found they are not blocked; with a PRT sensor and no profile they are.
    const bool prtAllowed = (profile && profile->GetAllowPRTTorque()) || !(sensor && sensor->IsPRTSensor());
    const CWellData* well = a->GetWellData();
    switch (id) {
    case 1: case 2: case 6: case 7: case 8: case 9: case 23: return card;
    case 3: case 4: return strokePower;
    // Vertical ids 5, 20, 21 and 22 are the same quantities as horizontal ids 1, 2, 3 and 4. Each
    // is refused here while it is the horizontal axis, and FillHorizontal applies the same pairs
    // the other way round.
    case 5: return horizontal != 1;
    case 10: case 11: return torque && prtAllowed;
    case 12: case 13: return strokePower && power;
    case 14: case 15: case 16: case 19: return torque;
    case 17:
        // All three motor figures of the well must be known as well; one missing value is enough
        // to drop the entry.
        return strokePower && power && well && well->m_pdoRatedRPM != kMissingValue &&
               well->m_pdoSynchronousRPM != kMissingValue && well->m_pdoMotorRating != kMissingValue;
    case 18: return false;
    case 20: return horizontal != 2;
    case 21: return horizontal != 3;
    case 22: return horizontal != 4 && torque;
    default: return false;
    }
}

// Rebuilds one vertical list, leaving out the quantity on the other vertical axis. Listed reads
// the horizontal choice from the analysis, so new axes must be stored there before this is called.
void CAnalysisPlotsPage::FillVertical(int listId, int select, int other)
{
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(listId));
    if (!list)
        return;
    list->ResetContent();
    // The id travels as item data, because positions shift with what is left out. NONE is added
    // without a test, so both vertical axes can be empty at once.
    list->SetItemData(list->AddString(ListText(0)), 0);
    for (int id = 1; id < plotchannels::kChannelCount; ++id)
        if (id != other && Listed(id))
            list->SetItemData(list->AddString(ListText(id)), static_cast<DWORD_PTR>(id));
    // If the stored quantity is not offered for this stroke, nothing stays selected. The analysis
    // keeps its choice, and SelectedId gives -1.
    list->SetCurSel(-1);
    for (int i = 0; i < list->GetCount(); ++i)
        if (static_cast<int>(list->GetItemData(i)) == select)
            list->SetCurSel(i);
    // A change on a vertical axis can free or block a horizontal entry, so that list is rebuilt
    // each time.
    FillHorizontal();
}

void CAnalysisPlotsPage::FillHorizontal()
{
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_HORIZONTAL_LIST));
    const CDynTestAnalysis* a = GetDynAnalysis();
    if (!list || !a)
        return;
    const CDynTestAnalysis::PlotAxes& axes = a->GetPlotAxes();
    const auto shown = [&](int id) { return axes.firstVertical == id || axes.secondVertical == id; };
    list->ResetContent();
    list->SetItemData(list->AddString("NONE"), 0);
    if (!shown(5))
        list->SetItemData(list->AddString("Polished Rod Position (In)"), 1);
    if (!shown(20))
        list->SetItemData(list->AddString("Plunger Position (In)"), 2);
    if (!shown(21))
        list->SetItemData(list->AddString("Elapsed time (Sec)"), 3);
    if (!shown(22) && a->CanAnalyseTorque())
        list->SetItemData(list->AddString("Crank Angle (Degrees)"), 4);
    // NONE is the fallback when the stored horizontal quantity is not in the list. Only the
    // display falls back; the analysis is not changed.
    list->SetCurSel(0);
    for (int i = 0; i < list->GetCount(); ++i)
        if (static_cast<int>(list->GetItemData(i)) == axes.horizontal)
            list->SetCurSel(i);
}

void CAnalysisPlotsPage::FillPlotStrokes() { FillStrokeList(IDC_PLOT_STROKES); }

std::vector<int> CAnalysisPlotsPage::ListIds(int listId) const
{
    std::vector<int> ids;
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(listId)))
        for (int i = 0; i < list->GetCount(); ++i)
            ids.push_back(static_cast<int>(list->GetItemData(i)));
    return ids;
}

int CAnalysisPlotsPage::SelectedId(int listId) const
{
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(listId));
    const int at = list ? list->GetCurSel() : -1;
    // Returns -1 when the list is absent or nothing is selected, which keeps it apart from 0, the
    // id of NONE.
    return at >= 0 ? static_cast<int>(list->GetItemData(at)) : -1;
}

void CAnalysisPlotsPage::Choose(int listId, int id)
{
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(listId));
    if (!list)
        return;
    for (int i = 0; i < list->GetCount(); ++i)
        if (static_cast<int>(list->GetItemData(i)) == id) {
            list->SetCurSel(i);
            // Selecting by code sends no CBN_SELCHANGE, so the reaction is called directly. An id
            // the list does not hold changes nothing.
            OnListChanged(listId);
            return;
        }
}

BOOL CAnalysisPlotsPage::OnInitDialog()
{
    CDynAnalPage::OnInitDialog();
    CDynTestAnalysis* a = GetDynAnalysis();
    if (!a)
        return TRUE;
    CAcqSet* set = m_pTest ? m_pTest->FindAcqSet("DYNA") : nullptr;
    // The load channel may be null, when the test has no DYNA set or the set has no LOAD channel.
    m_pGraph = std::make_unique<CAnalysisPlotsGraph>(a, set ? set->FindChannel("LOAD") : nullptr);
    // The indicator starts on the last point: in a stroke of 200 points that is index 199.
    if (CStrokeAnalysis* stroke = GetCurrentStroke())
        a->SetPlotCursor(stroke->GetCount() - 1);
    const CDynTestAnalysis::PlotAxes axes = a->GetPlotAxes();
    FillVertical(IDC_LEFT_LIST, axes.firstVertical, axes.secondVertical);
    FillVertical(IDC_RIGHT_LIST, axes.secondVertical, axes.firstVertical);
    FillHorizontal();
    // The template has only a static under this id; the slider itself is a member of the page. Its
    // lowest position is 1, so a step always moves the indicator by a multiple of at least one.
    PlaceSlider(m_slider, IDC_SLIDER);
    m_slider.SetRange(1, 10);
    m_slider.SetPos(1);
    UpdateLabels();
    return TRUE;
}

BOOL CAnalysisPlotsPage::OnSetActive()
{
    const BOOL result = CDynAnalPage::OnSetActive();
    // The current stroke may have changed while another page was in front, so the stroke list, the
    // graph and the values are all brought up to date here.
    FillPlotStrokes();
    Redraw();
    UpdateLabels();
    // The plots are marked for printing only while this page is the active one; OnKillActive takes
    // the mark back.
    if (CDynTestAnalysis* a = GetDynAnalysis())
        a->SetPrintPlots(1);
    return result;
}

BOOL CAnalysisPlotsPage::OnKillActive()
{
    if (CDynTestAnalysis* a = GetDynAnalysis())
        a->SetPrintPlots(0);
    return CPropertyPage::OnKillActive();
}

void CAnalysisPlotsPage::DrawGraph()
{
    if (m_pGraph)
        if (CWnd* frame = GetDlgItem(IDC_FRAME))
            m_pGraph->Create(frame);
}

// Shows the current stroke again, or detaches the graph from its frame when there is none. The
// graph object is kept, so a later stroke can be drawn with it.
void CAnalysisPlotsPage::Redraw()
{
    CDynTestAnalysis* a = GetDynAnalysis();
    if (GetCurrentStroke())
        DrawGraph();
    else if (m_pGraph)
        m_pGraph->Detach();
    UpdateValueBoxes();
    // A stored step below 1 is raised to the slider's lowest position.
    if (a)
        m_slider.SetPos(std::max(a->GetPlotCursorStep(), 1));
}

void CAnalysisPlotsPage::UpdateValueBoxes()
{
    // The boxes are emptied first, so a missing value or an absent curve leaves a blank instead of
    // the number from the previous point.
    for (int id : {IDC_X_VALUE, IDC_LEFT_VALUE, IDC_RIGHT_VALUE})
        SetItemText(id, "");
    const CDynTestAnalysis* a = GetDynAnalysis();
    if (!a || !m_pGraph || !m_pGraph->HasFirst())
        return;
    const int i = a->GetPlotCursor();
    const auto put = [this](int id, double v) {
        // Two decimals in at least five places: 3.14159 becomes " 3.14" and 1234.5 becomes
        // "1234.50".
        if (v != kMissingValue)
            SetItemText(id, text::Format("%5.2lf", v));
    };
    // The graph numbers its values 0 for the horizontal axis, 1 for the left curve and 2 for the
    // right one.
    put(IDC_X_VALUE, m_pGraph->ValueAt(0, i));
    put(IDC_LEFT_VALUE, m_pGraph->ValueAt(1, i));
    if (m_pGraph->HasSecond())
        put(IDC_RIGHT_VALUE, m_pGraph->ValueAt(2, i));
}

void CAnalysisPlotsPage::UpdateLabels()
{
    const CDynTestAnalysis* a = GetDynAnalysis();
    const auto shownText = [this](int listId) {
        auto* list = dynamic_cast<CComboBox*>(GetDlgItem(listId));
        const int at = list ? list->GetCurSel() : -1;
        return at >= 0 ? list->GetLBText(at) : std::string();
    };
    // The captions repeat the selected list texts, so the lists must be filled before this runs. A
    // list without a selection gives an empty caption.
    SetItemText(IDC_LEFT_LABEL, shownText(IDC_LEFT_LIST));
    SetItemText(IDC_RIGHT_LABEL, shownText(IDC_RIGHT_LIST));
    SetItemText(IDC_HORIZONTAL_LABEL, shownText(IDC_HORIZONTAL_LIST));
    // The indicator follows the left curve, so stepping is switched off while the left axis is set
    // to NONE.
    const bool left = a && a->GetPlotAxes().firstVertical != 0;
    m_slider.EnableWindow(left ? TRUE : FALSE);
    EnableItem(IDC_FORWARD, left);
    EnableItem(IDC_BACKWARD, left);
    UpdateValueBoxes();
    // With no horizontal quantity the box shows zero. This has to follow UpdateValueBoxes, which
    // clears the box.
    if (m_pGraph && m_pGraph->HasFirst() && m_pGraph->GetHorizontalId() == 0)
        SetItemText(IDC_X_VALUE, text::Format("%5.2lf", 0.0));
    const bool stroke = GetCurrentStroke() != nullptr;
    for (int id : {IDC_LEFT_LABEL, IDC_RIGHT_LABEL, IDC_HORIZONTAL_LABEL, IDC_X_VALUE, IDC_LEFT_VALUE, IDC_RIGHT_VALUE,
                   IDC_INDICATOR_GROUP, IDC_FORWARD, IDC_BACKWARD})
        ShowItem(id, stroke);
    m_slider.ShowWindow(stroke ? SW_SHOW : SW_HIDE);
    SetCheck(IDC_SHARE_SCALE, a && a->GetRightAxisOffLeft());
    SetCheck(IDC_ON_LAST_POINT, a && a->GetIndicatorOnLastPoint());
}

void CAnalysisPlotsPage::OnListChanged(int listId)
{
    // An empty selection is ignored, so a list that lost its entry cannot overwrite the stored
    // axes.
    CDynTestAnalysis* a = GetDynAnalysis();
    const int id = SelectedId(listId);
    if (!a || id < 0)
        return;
    CDynTestAnalysis::PlotAxes axes = a->GetPlotAxes();
    if (listId == IDC_LEFT_LIST) {
        axes.firstVertical = id;
        a->SetPlotAxes(axes);
        // Only the other vertical list is refilled; the entries of the list just used depend on
        // the two axes that did not change.
        FillVertical(IDC_RIGHT_LIST, axes.secondVertical, axes.firstVertical);
    } else if (listId == IDC_RIGHT_LIST) {
        axes.secondVertical = id;
        a->SetPlotAxes(axes);
        FillVertical(IDC_LEFT_LIST, axes.firstVertical, axes.secondVertical);
    } else if (listId == IDC_HORIZONTAL_LIST) {
        axes.horizontal = id;
        a->SetPlotAxes(axes);
        // Both vertical lists depend on the horizontal choice, so both are refilled.
        FillVertical(IDC_LEFT_LIST, axes.firstVertical, axes.secondVertical);
        FillVertical(IDC_RIGHT_LIST, axes.secondVertical, axes.firstVertical);
    }
    DrawGraph();
    UpdateLabels();
}

void CAnalysisPlotsPage::MoveIndicator(int direction)
{
    CDynTestAnalysis* a = GetDynAnalysis();
    if (!a)
        return;
    // The analysis moves the cursor first, since the line and the boxes both take their position
    // from it.
    a->MoveCursor(direction);
    if (m_pGraph)
        m_pGraph->MoveCursorLine();
    UpdateValueBoxes();
}

BOOL CAnalysisPlotsPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    CDynTestAnalysis* a = GetDynAnalysis();
    if (HIWORD(wParam) == CBN_SELCHANGE) {
        if (id == IDC_PLOT_STROKES) {
            if (TakeStrokeChoice(IDC_PLOT_STROKES))
                Redraw();
            return TRUE;
        }
        if (id == IDC_LEFT_LIST || id == IDC_RIGHT_LIST || id == IDC_HORIZONTAL_LIST) {
            OnListChanged(id);
            return TRUE;
        }
    }
    // Without an analysis the buttons are left to the base page.
    if (HIWORD(wParam) == BN_CLICKED && a) {
        switch (id) {
        case IDC_FORWARD: MoveIndicator(+1); return TRUE;
        case IDC_BACKWARD: MoveIndicator(-1); return TRUE;
        case IDC_ON_LAST_POINT:
            a->SetIndicatorOnLastPoint(IsChecked(IDC_ON_LAST_POINT) ? 1 : 0);
            Redraw();
            return TRUE;
        case IDC_SHARE_SCALE:
            a->SetRightAxisOffLeft(IsChecked(IDC_SHARE_SCALE) ? 1 : 0);
            // Only the curves are drawn again; the numbers in the boxes stay as they are.
            DrawGraph();
            return TRUE;
        case IDC_PRINT:
            // The view prints the test with this page's graph, as the frame's print command does.
            a->SetPrintPlots(1);
            if (PrintAction())
                PrintAction()(this, a);
            else if (CBasePropertySheet* sheet = GetBaseSheet())
                sheet->GetHost().mainWindow.PostMessage(CBasePropertySheet::kPrintMessage, 0, 0);
            return TRUE;
        case IDC_EXPORT:
            if (ExportAction())
                ExportAction()(this, a);
            return TRUE;
        default: break;
        }
    }
    return CDynAnalPage::OnCommand(wParam, lParam);
}

LRESULT CAnalysisPlotsPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The step is stored when the slider is released; the positions passed on the way go to the
    // base page. lParam is compared with the address of the slider object, which tells it from
    // other scrolling controls.
    if (message == WM_HSCROLL && reinterpret_cast<CSliderCtrl*>(lParam) == &m_slider && LOWORD(wParam) == TB_ENDTRACK) {
        if (CDynTestAnalysis* a = GetDynAnalysis())
            a->SetPlotCursorStep(m_slider.GetPos());
        return 0;
    }
    return CDynAnalPage::WindowProc(message, wParam, lParam);
}
