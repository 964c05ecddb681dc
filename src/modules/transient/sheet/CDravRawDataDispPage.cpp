/*
 * Plots up to two shot values against time and reads them out for the selected shot. The axis
 * choices, the step and the omitted shots are kept in the analysis, while the range of shots on
 * view belongs to the graph. A change of axis, shot or omission is stored first, then the analysis
 * is recalculated, the graph brought up to date and the readouts refilled. A change of range only
 * rebuilds the graph.
 */
#include "modules/transient/sheet/CDravRawDataDispPage.h"

#include "modules/transient/analysis/CDRAVTestAnalysis.h"
#include "modules/transient/graphs/CDravDataTimeGraph.h"
#include "modules/transient/series/CDravMgr.h"
#include "modules/transient/dialogs/CNumberOfShotEntriesDlg.h"
#include "modules/transient/shots/CShotEntry.h"
#include "modules/transient/sheet/TransientAnalTemplates.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/lists/CComboBox.h"

#include <algorithm>

namespace {

// The type is the number CShotEntry takes to look up a value, its name and its units. The boxes
// carry it as item data, so the order of the rows is free to change.
struct Choice {
    const char* name;
    int type;
};

// No entry may use type 0: FillChoices gives it to "NONE" and FillValues reads it as an axis that
// is switched off.
constexpr Choice kChoices[] = {
    {"Casing Pressure", 2},
    {"BHP", 11},
    {"Depth To Liquid", 7},
    {"Pressure Transducer Temperature", 3},
    {"Battery Voltage", 1},
    {"Electronics Temperature", 15},
    {"Time To Liquid", 4},
    {"Joints Per Second", 8},
    {"Smoothed Joints Per Second", 9},
    {"Original Acoustic Velocity", 5},
    {"Smoothed Acoustic Velocity", 6},
    {"Liquid Correction Factor", 14},
    {"Liquid Afterflow", 12},
    {"Gas Afterflow", 13},
    {"Percent Collars Counted", 10},
    {"Velocity Liquid Level", 16},
};

CDravMgr* Mgr() { return CDravMgr::GetDravMgr(); }

} // namespace

// The analysis is fetched once, here, so the manager must already hold its test when the page is
// made; the sheet attaches the test to a manager without one before it adds pages. With no manager
// the pointer stays null and the handlers do nothing.
CDravRawDataDispPage::CDravRawDataDispPage() : CBase_Page(kTemplate, transientanaltemplates::kTimePlotsCaption)
{
    m_nHelpContextId = 55;
    if (CDravMgr* mgr = Mgr())
        m_pAnalysis = mgr->GetTestAnalysis();
}

CDravRawDataDispPage::~CDravRawDataDispPage() = default;

CComboBox* CDravRawDataDispPage::GetBox(bool leftBox) const
{
    return dynamic_cast<CComboBox*>(GetDlgItem(leftBox ? IDC_LEFT_AXIS : IDC_RIGHT_AXIS));
}

// Since no choice has type 0, an other of 0 leaves nothing out, and both boxes can stand at
// "NONE". The row to select is found by item data, because leaving out a choice makes list
// positions differ from table positions.
void CDravRawDataDispPage::FillChoices(CComboBox& box, int own, int other)
{
    box.ResetContent();
    box.SetItemData(box.AddString("NONE"), 0);
    for (const Choice& c : kChoices)
        if (c.type != other)
            box.SetItemData(box.AddString(c.name), static_cast<DWORD_PTR>(c.type));
    for (int i = 0; i < box.GetCount(); ++i)
        if (static_cast<int>(box.GetItemData(i)) == own)
            box.SetCurSel(i);
}

BOOL CDravRawDataDispPage::OnInitDialog()
{
    CBase_Page::OnInitDialog();
    if (!m_pAnalysis)
        return TRUE;
    // Each time the dialog is built the plot starts again with Casing Pressure on the left, "NONE"
    // on the right and a step of one shot. The boxes and the slider below read these fields, so
    // they are set first.
    m_pAnalysis->m_nTimePlotFirst = 2;
    m_pAnalysis->m_nTimePlotSecond = 0;
    m_pAnalysis->m_nTimePlotStep = 1;
    if (CComboBox* left = GetBox(true))
        FillChoices(*left, m_pAnalysis->m_nTimePlotFirst, m_pAnalysis->m_nTimePlotSecond);
    if (CComboBox* right = GetBox(false))
        FillChoices(*right, m_pAnalysis->m_nTimePlotSecond, m_pAnalysis->m_nTimePlotFirst);
    m_pGraph = std::make_unique<CDravDataTimeGraph>(m_pAnalysis);
    m_pGraph->SetOwnerPage(this);
    m_Step.Create(WS_CHILD | WS_VISIBLE | TBS_HORZ, transientanaltemplates::TakePlaceOf(*this, IDC_STEP), this, 0);
    m_Step.SetRange(1, 10);
    m_Step.SetPos(m_pAnalysis->m_nTimePlotStep);
    return TRUE;
}

// Callers must have checked m_pAnalysis. The old results are cleared before the new calculation,
// whose return value is not used here.
void CDravRawDataDispPage::Recalculate()
{
    m_pAnalysis->ClearAnalysisResults();
    (void)m_pAnalysis->Calculate(0);
}

// The graph is made only when there is an analysis, so testing the graph covers both pointers.
void CDravRawDataDispPage::UpdateGraph()
{
    if (!m_pGraph)
        return;
    m_pGraph->SetValueTypes(m_pAnalysis->m_nTimePlotFirst, m_pAnalysis->m_nTimePlotSecond);
    m_pGraph->Create(GetDlgItem(IDC_FRAME));
}

BOOL CDravRawDataDispPage::OnSetActive()
{
    const BOOL result = CBase_Page::OnSetActive();
    if (!m_pAnalysis)
        return result;
    m_pAnalysis->m_nPrintLayout = 2;
    // The range is centred before UpdateGraph so that the rebuilt graph already shows it.
    if (m_pGraph && m_pGraph->IsRangeShown())
        m_pGraph->CenterRange();
    UpdateGraph();
    FillValues();
    return result;
}

BOOL CDravRawDataDispPage::OnKillActive()
{
    if (m_pAnalysis)
        m_pAnalysis->m_nPrintLayout = 0;
    return CPropertyPage::OnKillActive();
}

void CDravRawDataDispPage::OnAxisChanged(bool leftBox)
{
    CComboBox* box = GetBox(leftBox);
    CComboBox* other = GetBox(!leftBox);
    if (!m_pAnalysis || !box || box->GetCurSel() < 0)
        return;
    // The selection is read as a value type, not as a list position. Changing the left box from 2
    // to 11, for example, refills the right box without "BHP" and offers "Casing Pressure" there
    // again.
    const int type = static_cast<int>(box->GetItemData(box->GetCurSel()));
    (leftBox ? m_pAnalysis->m_nTimePlotFirst : m_pAnalysis->m_nTimePlotSecond) = type;
    if (other)
        FillChoices(*other, leftBox ? m_pAnalysis->m_nTimePlotSecond : m_pAnalysis->m_nTimePlotFirst, type);
    Recalculate();
    UpdateGraph();
    FillValues();
}

void CDravRawDataDispPage::OnMove(int direction)
{
    CDravMgr* mgr = Mgr();
    if (!m_pAnalysis || !mgr || m_pAnalysis->GetShotCount() == 0)
        return;
    // The early return for zero shots keeps last at 0 or more, which the clamp below needs for
    // valid bounds.
    const int last = m_pAnalysis->GetShotCount() - 1;
    const int step = std::clamp(m_pAnalysis->m_nTimePlotStep, 1, 10);
    // A step that would overshoot stops at the first or last shot: with 20 shots, index 17 and
    // step 5, the sum 22 becomes 19.
    const int index = std::clamp(mgr->GetSelectedShotIndex() + direction * step, 0, last);
    mgr->SelectShot(index);
    Recalculate();
    if (m_pGraph) {
        const CShotEntry* s = m_pAnalysis->GetShotEntry(index);
        const double at = s ? s->GetElapsedMinutes() : 0.0;
        // Reaching the edge of the range already counts as past it, and only the edge in the
        // direction of travel is tested. The shot is selected before this point so that the range
        // can be centred on the new selection.
        const bool past = direction > 0 ? at >= m_pGraph->GetRangeEnd() : at <= m_pGraph->GetRangeStart();
        if (m_pGraph->IsRangeShown() && past) {
            m_pGraph->CenterRange();
            UpdateGraph();
        }
        // The line is moved after any rebuild, so it is placed on the graph now on view. Within
        // the range this is the only change to the plot.
        m_pGraph->MoveSelectionLine();
    }
    FillValues();
}

void CDravRawDataDispPage::OnStepEnd()
{
    if (m_pAnalysis)
        m_pAnalysis->m_nTimePlotStep = m_Step.GetPos();
}

void CDravRawDataDispPage::OnOmit()
{
    if (!m_pAnalysis)
        return;
    // The check box holds the wanted state, so it is read rather than toggled; FillValues later
    // sets it back from the analysis.
    m_pAnalysis->SetShotOmitted(m_pAnalysis->GetSelectedShotIndex(), IsDlgButtonChecked(IDC_OMIT) ? 1 : 0);
    Recalculate();
    UpdateGraph();
    FillValues();
}

void CDravRawDataDispPage::OnSetRange()
{
    if (!m_pGraph)
        return;
    CNumberOfShotEntriesDlg dialog(this);
    // The dialog opens with the current size only if a range is on view; otherwise it keeps its
    // own initial value. Cancelling leaves the graph as it was.
    if (m_pGraph->IsRangeShown())
        dialog.m_nValue = m_pGraph->GetRangeSize();
    if (dialog.DoModal() != IDOK)
        return;
    m_pGraph->SetRangeSize(dialog.m_nValue);
    m_pGraph->CenterRange();
    UpdateGraph();
}

void CDravRawDataDispPage::OnShowAll()
{
    if (!m_pGraph)
        return;
    m_pGraph->ShowAllShots();
    UpdateGraph();
}

void CDravRawDataDispPage::FillValues()
{
    const CShotEntry* s = m_pAnalysis ? m_pAnalysis->GetShotEntry(m_pAnalysis->GetSelectedShotIndex()) : nullptr;
    const int left = m_pAnalysis ? m_pAnalysis->m_nTimePlotFirst : 0;
    const int right = m_pAnalysis ? m_pAnalysis->m_nTimePlotSecond : 0;
    // The left axis governs the whole readout: with "NONE" on the left, the right value is hidden
    // too, even if the right box has a choice.
    const bool shown = s && left != 0;
    const bool rightShown = shown && right != 0;
    for (int id : {IDC_OMIT, IDC_STEP_GROUP, IDC_LEFT_SYMBOL, IDC_RIGHT_SYMBOL, IDC_MOVE_RIGHT, IDC_MOVE_LEFT,
                   IDC_SHOT_LABEL, IDC_LEFT_VALUE, IDC_LEFT_NAME, IDC_LEFT_UNITS})
        if (CWnd* w = GetDlgItem(id))
            w->ShowWindow(shown ? SW_SHOW : SW_HIDE);
    m_Step.ShowWindow(shown ? SW_SHOW : SW_HIDE);
    for (int id : {IDC_RIGHT_VALUE, IDC_RIGHT_NAME, IDC_RIGHT_UNITS})
        if (CWnd* w = GetDlgItem(id))
            w->ShowWindow(rightShown ? SW_SHOW : SW_HIDE);
    if (!shown)
        return;
    const int index = m_pAnalysis->GetSelectedShotIndex();
    // A missing value gives a blank field instead of the marker number; 87.456 would read "87.46".
    auto value = [](double v) { return v == kMissingValue ? std::string() : text::Format("%5.2lf", v); };
    SetDlgItemText(IDC_SHOT_LABEL, "Shot #");
    SetDlgItemText(IDC_SHOT, s->FormatShotLabel(index));
    SetDlgItemText(IDC_TIME_UNIT, "min");
    SetDlgItemText(IDC_TIME, text::Format("%6.2lf", s->GetElapsedMinutes()));
    SetDlgItemText(IDC_LEFT_VALUE, value(s->GetValue(left)));
    SetDlgItemText(IDC_LEFT_NAME, CShotEntry::GetShotValueName(left, false));
    SetDlgItemText(IDC_LEFT_UNITS, CShotEntry::GetShotValueUnits(left));
    if (rightShown) {
        SetDlgItemText(IDC_RIGHT_VALUE, value(s->GetValue(right)));
        SetDlgItemText(IDC_RIGHT_NAME, CShotEntry::GetShotValueName(right, false));
        SetDlgItemText(IDC_RIGHT_UNITS, CShotEntry::GetShotValueUnits(right));
    }
    CheckDlgButton(IDC_OMIT, m_pAnalysis->IsShotOmitted(index) ? 1 : 0);
}

LRESULT CDravRawDataDispPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The slider's other scroll messages are swallowed, so the step is stored once, when tracking
    // ends, and not at every position on the way.
    if (message == WM_HSCROLL && reinterpret_cast<CSliderCtrl*>(lParam) == &m_Step) {
        if (LOWORD(wParam) == TB_ENDTRACK)
            OnStepEnd();
        return 0;
    }
    return CBase_Page::WindowProc(message, wParam, lParam);
}

BOOL CDravRawDataDispPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == CBN_SELCHANGE && (LOWORD(wParam) == IDC_LEFT_AXIS || LOWORD(wParam) == IDC_RIGHT_AXIS)) {
        OnAxisChanged(LOWORD(wParam) == IDC_LEFT_AXIS);
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_MOVE_LEFT: OnMove(-1); return TRUE;
        case IDC_MOVE_RIGHT: OnMove(1); return TRUE;
        case IDC_OMIT: OnOmit(); return TRUE;
        case IDC_SET_RANGE: OnSetRange(); return TRUE;
        case IDC_SHOW_ALL: OnShowAll(); return TRUE;
        default: break;
        }
    }
    return CBase_Page::OnCommand(wParam, lParam);
}
