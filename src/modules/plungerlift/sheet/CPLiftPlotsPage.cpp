/*
 * Plots one or two series of the plunger lift analysis over a movable time window, and shows their
 * values at an indicator. The window (start, end, span), the indicator and the chosen series live
 * in the analysis; the page keeps the full data range and the texts bound to its edit fields.
 * OnInitDialog creates the controls and bindings, then OnSetActive works out the data range and
 * builds the graph. User actions change the analysis and mostly end in Refresh, which reads the
 * values again, redraws the graph and updates the bound fields.
 */
#include "modules/plungerlift/sheet/CPLiftPlotsPage.h"

#include "framework/controls/CControlManager.h"
#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExEdit.h"
#include "framework/data/CGroupObject.h"
#include "modules/plungerlift/sheet/CPLiftModuleAnalSheet.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"
#include "modules/plungerlift/dialogs/CPlotExportDlg.h"
#include "modules/plungerlift/graphs/CPlotsGraph.h"
#include "modules/plungerlift/dialogs/CUnitChange.h"
#include "modules/plungerlift/sheet/PLiftPageTools.h"
#include "platform/ui/windows/CWaitCursor.h"
#include "platform/ui/dialogs/MessageBoxService.h"

#include <algorithm>
#include <cmath>

namespace {

// Type codes for CDataObject::Bind. The code must fit the member behind the pointer, since Bind
// gets an untyped address: kDouble for the axis values, kText for the strings.
constexpr int kDouble = 1, kText = 5;

// Rejects NaN and infinity as well as the missing marker, because callers go on to calculate with
// the value or cast it to int, which is undefined for those two.
bool HasValue(double v)
{
    return v != kMissingValue && std::isfinite(v);
}

// The types offered, in the combos' order.
std::vector<int> OfferedTypes(bool cycleReady)
{
    // These five are offered even without a complete cycle. A ready cycle adds thirteen more,
    // making eighteen.
    std::vector<int> types{20, 21, 22, 16, 17};
    if (cycleReady)
        types.insert(types.end(), {1, 2, 3, 4, 6, 12, 8, 9, 7, 10, 11, 19, 23});
    return types;
}

} // namespace

CPLiftPlotsPage::CPLiftPlotsPage()
    : CBase_Page(kTemplate, 0), m_dLeftValue(kMissingValue), m_dRightValue(kMissingValue)
{
    m_nHelpContextId = kHelpContext;
}

CPLiftPlotsPage::~CPLiftPlotsPage()
{
    // The bound controls go first, while the data objects in m_pGroup still exist. The group is a
    // raw pointer owned by this page, so it has to be deleted by hand.
    CControlManager::DeleteControlsOf(this);
    m_pGraph.reset();
    delete m_pGroup;
    m_pUnits.reset();
}

DialogTemplate CPLiftPlotsPage::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = kTemplate;
    t.caption = "Plots";
    t.cx = 430;
    t.cy = 300;
    // The scroll bar and the slider are static placeholders here; OnInitDialog creates the real
    // controls in their places under the same ids. The note lies inside the graph area and is
    // shown when there is nothing to plot. The height of 120 for the combo boxes includes their
    // dropped-down list.
    t.items = {
        {IDC_LEFT_LABEL, K::Static, "Left Axis", 0, 5, 7, 34, 8},
        {IDC_LEFT, K::ComboBox, "", CBS_DROPDOWNLIST, 40, 5, 150, 120},
        {IDC_RIGHT_LABEL, K::Static, "Right Axis", 0, 200, 7, 36, 8},
        {IDC_RIGHT, K::ComboBox, "", CBS_DROPDOWNLIST, 238, 5, 150, 120},
        {IDC_GRAPH, K::Static, "", 0, 5, 21, 420, 170},
        {IDC_NOTE, K::Static, kNoCycle, 0, 120, 100, 200, 10},
        {IDC_SCROLL, K::Static, "", 0, 5, 193, 420, 10},
        {IDC_RANGE_LABEL, K::Static, "X -Axis Range", 0, 5, 209, 48, 8},
        {IDC_RANGE, K::Edit, "", 0, 54, 207, 56, 12},
        {IDC_UNITS, K::Static, "h:m:s", 0, 113, 209, 40, 8},
        {IDC_FULL_TRACE, K::PushButton, "Full Trace", 0, 156, 206, 50, 14},
        {IDC_BASE_RIGHT, K::CheckBox, "Base Right Axis Data Off Left Axis", 0, 214, 207, 140, 10},
        {IDC_GRID, K::CheckBox, "Draw Horizontal Grid Lines", 0, 214, 219, 140, 10},
        {IDC_STEP_LABEL, K::Static, "Step", 0, 5, 228, 20, 8},
        {IDC_SLIDER, K::Static, "", 0, 26, 226, 70, 14},
        {IDC_BACKWARD, K::PushButton, "&<-- Backward", 0, 100, 226, 52, 14},
        {IDC_FORWARD, K::PushButton, "Forward --&>", 0, 156, 226, 52, 14},
        {IDC_LEFT_NAME, K::Edit, "", ES_READONLY, 5, 246, 150, 12},
        {IDC_LEFT_VALUE, K::Edit, "", ES_READONLY, 158, 246, 56, 12},
        {IDC_RIGHT_NAME, K::Edit, "", ES_READONLY, 5, 261, 150, 12},
        {IDC_RIGHT_VALUE, K::Edit, "", ES_READONLY, 158, 261, 56, 12},
        {IDC_ELAPSED_NAME, K::Edit, "", ES_READONLY, 220, 246, 60, 12},
        {IDC_ELAPSED_VALUE, K::Edit, "", ES_READONLY, 283, 246, 70, 12},
        {IDC_INCREMENT_LABEL, K::Static, "Step Increment", 0, 220, 263, 52, 8},
        {IDC_STEP, K::Edit, "", 0, 274, 261, 30, 12},
        {IDC_INCREMENT_UNIT, K::Static, "secs", 0, 307, 263, 20, 8},
        {IDC_EXPORT, K::PushButton, "Export", 0, 364, 244, 60, 14},
        {IDC_PRINT, K::PushButton, "Print", 0, 364, 261, 60, 14},
    };
    AddNavButtons(t, 282, 5);
    return t;
}

BOOL CPLiftPlotsPage::OnInitDialog()
{
    m_Left.SubclassDlgItem(IDC_LEFT, this);
    m_Right.SubclassDlgItem(IDC_RIGHT, this);
    CBase_Page::OnInitDialog();
    // The analysis may still be null after this; OnSetActive asks the sheet again.
    if (auto* sheet = dynamic_cast<CPLiftModuleAnalSheet*>(GetBaseSheet()))
        m_pAnalysis = sheet->GetAnalysis();
    m_Slider.Create(WS_CHILD | WS_VISIBLE | TBS_HORZ, pliftpagetools::TakePlace(*this, IDC_SLIDER), this, IDC_SLIDER);
    // The five slider positions, 0 to 4, are handed to GetStepSize as the choice of step for the
    // Backward and Forward buttons.
    m_Slider.SetRange(0, 4);
    m_Slider.SetPos(0);
    m_Scroll.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, pliftpagetools::TakePlace(*this, IDC_SCROLL), this, IDC_SCROLL);
    m_Scroll.SetScrollRange(0, kScrollMax);
    // Must come before RefreshBoundControls below, which has no bound fields to update until the
    // data objects and edits exist.
    CreateDataObjects();
    m_pUnits = std::make_unique<CUnitChange>(this, IDC_UNITS, m_pAnalysis ? m_pAnalysis->GetTimeUnit() : 0);
    RefreshBoundControls();
    return TRUE;
}

void CPLiftPlotsPage::CreateDataObjects()
{
    CDataManager::CreateRoot();
    m_pGroup = CDataManager::CreateGroup(nullptr, "PLIFT AllChannels", "PLIFT AllChannels");
    // Makes a data object over a member of this page and, for a nonzero id, an edit control bound
    // to it. Id 0, used for the units, gives a data object without a control. The result is null
    // in that case and on failure, which the dynamic_cast of the range field passes through.
    auto bind = [this](const char* name, const char* caption, int type, void* field, int id) {
        CDataObject* object = m_pGroup ? CDataManager::CreateDataObject(m_pGroup, name, caption) : nullptr;
        if (!object)
            return static_cast<CWnd*>(nullptr);
        object->Bind(type, field, 1, 1);
        return id ? CControlManager::CreateBoundControl(RUNTIME_CLASS(CExEdit), object, id, this, 0) : nullptr;
    };
    if (auto* range = dynamic_cast<CExEdit*>(bind("m_pdoDeltaTime", "PLIFT AllChannels Delta Time", kText, &m_strRange,
                                                  IDC_RANGE))) {
        range->SetEnterOptions(1, 1, 1);
        // The callback is a plain static function, so the page travels along as an integer and is
        // cast back in RangeCommitted. StepCommitted works the same way.
        range->SetCallback(&CPLiftPlotsPage::RangeCommitted, reinterpret_cast<intptr_t>(this));
    }
    bind("m_pdoLeftAxisValue", "PLIFT Left Axis Value", kDouble, &m_dLeftValue, IDC_LEFT_VALUE);
    bind("m_pdoLeftAxisName", "PLIFT Left Axis Name", kText, &m_strLeftName, IDC_LEFT_NAME);
    bind("m_pdoLeftAxisUnit", "PLIFT Left Axis Unit", kText, &m_strLeftUnit, 0);
    bind("m_pdoRightAxisValue", "PLIFT Right Axis Value", kDouble, &m_dRightValue, IDC_RIGHT_VALUE);
    bind("m_pdoRightAxisName", "PLIFT Right Axis Name", kText, &m_strRightName, IDC_RIGHT_NAME);
    bind("m_pdoRightAxisUnit", "PLIFT Right Axis Unit", kText, &m_strRightUnit, 0);
    bind("m_pdoElapsedTimeValue", "PLIFT Elapsed Time Value", kText, &m_strElapsed, IDC_ELAPSED_VALUE);
    bind("m_pdoElapsedTimeName", "PLIFT Elapsed Time Name", kText, &m_strElapsedName, IDC_ELAPSED_NAME);
    bind("m_pdoElapsedTimeUnit", "PLIFT Elapsed Time Unit", kText, &m_strElapsedUnit, 0);
    // The step increment is the analysis' own (1 to 600 s).
    if (CDataObject* step = m_pAnalysis ? m_pAnalysis->FindDataObject("m_pdoStepIncrement") : nullptr)
        if (auto* edit = dynamic_cast<CExEdit*>(
                CControlManager::CreateBoundControl(RUNTIME_CLASS(CExEdit), step, IDC_STEP, this, 0))) {
            edit->SetEnterOptions(1, 1, 1);
            edit->SetCallback(&CPLiftPlotsPage::StepCommitted, reinterpret_cast<intptr_t>(this));
        }
}

int CPLiftPlotsPage::RangeCommitted(intptr_t page, int /*reason*/)
{
    reinterpret_cast<CPLiftPlotsPage*>(page)->SetRangeFromText();
    return 1;
}

int CPLiftPlotsPage::StepCommitted(intptr_t page, int /*reason*/)
{
    reinterpret_cast<CPLiftPlotsPage*>(page)->OnStepIncrementChange();
    return 1;
}

// Call this after writing to a bound member such as m_strRange, so that the edit fields take up
// the new value.
void CPLiftPlotsPage::RefreshBoundControls()
{
    CControlManager::Broadcast(this, WM_DO_UPDATE, nullptr, 1);
}

// Rebuilds a combo with the series type stored as item data, NONE being 0. leaveOut is the type
// chosen on the other axis, so one series can't be picked twice. Without a ready cycle and with 21
// left out, the list is NONE, 20, 22, 16, 17, and select 16 ends up at row 3.
void CPLiftPlotsPage::FillPlotTypeCombo(CComboBox& combo, int select, int leaveOut)
{
    combo.ResetContent();
    combo.SetItemData(combo.AddString("NONE"), 0);
    if (m_pAnalysis)
        for (int type : OfferedTypes(m_pAnalysis->IsCycleReady()))
            if (type != leaveOut)
                combo.SetItemData(combo.AddString(m_pAnalysis->GetSeriesName(type, true)), static_cast<DWORD_PTR>(type));
    // If select is not on offer, for instance type 8 without a ready cycle, the combo stays
    // without a selection. The type stored in the analysis is not touched, so it can be selected
    // again later.
    combo.SetCurSel(-1);
    for (int k = 0; k < combo.GetCount(); ++k)
        if (static_cast<int>(combo.GetItemData(k)) == select) {
            combo.SetCurSel(k);
            break;
        }
}

BOOL CPLiftPlotsPage::OnSetActive()
{
    const BOOL result = CBase_Page::OnSetActive();
    if (!m_pAnalysis)
        if (auto* sheet = dynamic_cast<CPLiftModuleAnalSheet*>(GetBaseSheet()))
            m_pAnalysis = sheet->GetAnalysis();
    if (!m_pAnalysis)
        return result;
    CPLiftTestAnalysis& a = *m_pAnalysis;
    a.SetPrintMode(CPLiftTestAnalysis::kPrintPlots);
    // With neither a ready cycle nor collars there is nothing to plot: the graph is dropped, the
    // controls are disabled and the note appears. Dropping the graph also makes a later activation
    // work out the data range afresh.
    if (!a.IsCycleReady() && a.GetCollarCount() == 0) {
        DeleteGraph();
        ShowControls(false);
        return result;
    }
    {
        CWaitCursor wait;
        a.CalcDynamicIPR();
    }
    FillPlotTypeCombo(m_Left, a.m_nLeftPlotType, a.m_nRightPlotType);
    FillPlotTypeCombo(m_Right, a.m_nRightPlotType, a.m_nLeftPlotType);
    // Runs on the first activation with data and again after DeleteGraph. On other visits the
    // graph is kept, and with it the window the user has set.
    if (!m_pGraph) {
        m_pGraph = std::make_unique<CPlotsGraph>(m_pAnalysis);
        // A position reported by the graph becomes the new indicator, and Refresh then updates the
        // values and the drawing.
        m_pGraph->SetOwnerPage([this](double x) {
            SetIndicator(x);
            Refresh();
        });
        a.CalcPlotWindow();
        // The plot limits just calculated are saved as the full data range, before scrolling or a
        // typed range narrows them. OnFullTrace and the clamping in SetRangeFromText rely on these
        // copies. With a ready cycle the range starts at marker A, whatever the plot start is.
        m_dDataEnd = HasValue(a.m_dPlotEnd) ? a.m_dPlotEnd : 0.0;
        m_dDataStart = a.IsCycleReady() ? a.GetMarkerAIndex() : (HasValue(a.m_dPlotStart) ? a.m_dPlotStart : 0.0);
        UpdateScrollBar();
    }
    ShowControls(true);
    Refresh();
    return result;
}

void CPLiftPlotsPage::ShowControls(bool on)
{
    for (int id : {IDC_LEFT_LABEL, IDC_RIGHT_LABEL, IDC_LEFT, IDC_RIGHT, IDC_SCROLL, IDC_RANGE_LABEL, IDC_RANGE,
                   IDC_UNITS, IDC_FULL_TRACE, IDC_STEP_LABEL, IDC_BACKWARD, IDC_FORWARD, IDC_SLIDER, IDC_BASE_RIGHT,
                   IDC_GRID, IDC_LEFT_NAME, IDC_LEFT_VALUE, IDC_RIGHT_NAME, IDC_RIGHT_VALUE, IDC_ELAPSED_NAME,
                   IDC_ELAPSED_VALUE, IDC_EXPORT, IDC_PRINT, IDC_INCREMENT_LABEL, IDC_STEP, IDC_INCREMENT_UNIT})
        if (CWnd* item = GetDlgItem(id))
            item->EnableWindow(on ? TRUE : FALSE);
    if (CWnd* note = GetDlgItem(IDC_NOTE)) {
        note->ShowWindow(on ? SW_HIDE : SW_SHOW);
        note->EnableWindow(on ? FALSE : TRUE);
    }
    // Runs after the loop above, since it takes back the enabling of two controls: with a window
    // that can't move, scrolling and typing a range have no effect.
    if (on && !CanMoveWindow())
        for (int id : {IDC_SCROLL, IDC_RANGE})
            if (CWnd* item = GetDlgItem(id))
                item->EnableWindow(FALSE);
}

void CPLiftPlotsPage::Refresh()
{
    if (!m_pAnalysis)
        return;
    CPLiftTestAnalysis& a = *m_pAnalysis;
    m_strLeftName = m_Left.GetCurSel() >= 0 ? m_Left.GetLBText(m_Left.GetCurSel()) : std::string();
    m_strRightName = m_Right.GetCurSel() >= 0 ? m_Right.GetLBText(m_Right.GetCurSel()) : std::string();
    UpdateValues();
    // NONE counts as a selection here, being row 0; a combo without a selection, at -1, locks the
    // range field.
    if (CWnd* range = GetDlgItem(IDC_RANGE))
        range->EnableWindow(m_Left.GetCurSel() >= 0 && m_Right.GetCurSel() >= 0 && CanMoveWindow() ? TRUE : FALSE);
    m_strRange = a.FormatTime(HasValue(a.m_dPlotSpan) ? static_cast<int>(a.m_dPlotSpan) : 0, false);
    if (m_pUnits)
        m_pUnits->SetUnit(a.GetTimeUnit());
    m_strElapsedName = a.GetTimeUnit() == CPLiftTestAnalysis::kClock ? "Time" : "Elapsed Time";
    // The bound fields are updated last, once the names, values, range and time texts above have
    // been set.
    RedrawGraph();
    RefreshBoundControls();
}

void CPLiftPlotsPage::UpdateValues()
{
    // Cleared up front, so that an early return leaves missing values rather than those of an
    // earlier position.
    m_dLeftValue = m_dRightValue = kMissingValue;
    m_strElapsed.clear();
    // Covers both no selection (-1) and NONE (row 0). In these cases the right value and the time
    // stay empty too.
    if (!m_pAnalysis || m_Left.GetCurSel() <= 0)
        return;
    CPLiftTestAnalysis& a = *m_pAnalysis;
    a.PlacePlotIndicator();
    // Series are read by their offset from marker A, while the indicator is an absolute position:
    // indicator 5300.7 with marker A at 5000 gives 300. The time text below takes the absolute
    // position.
    const int at = static_cast<int>(a.m_dPlotIndicator) - a.GetMarkerAIndex();
    m_dLeftValue = a.GetSeriesValue(static_cast<int>(m_Left.GetItemData(m_Left.GetCurSel())), at, true);
    if (m_Right.GetCurSel() > 0)
        m_dRightValue = a.GetSeriesValue(static_cast<int>(m_Right.GetItemData(m_Right.GetCurSel())), at, true);
    m_strElapsed = a.FormatTime(static_cast<int>(a.m_dPlotIndicator), true);
}

void CPLiftPlotsPage::RedrawGraph()
{
    if (!m_pAnalysis || !m_pGraph)
        return;
    m_pAnalysis->PlacePlotIndicator();
    CWaitCursor wait;
    if (CWnd* frame = GetDlgItem(IDC_GRAPH))
        m_pGraph->Create(frame);
}

// Sets the thumb size from the plot span, so it has to be called after the span changes. A missing
// span counts as the full data.
void CPLiftPlotsPage::UpdateScrollBar()
{
    const double span = Span();
    const double width = m_pAnalysis && HasValue(m_pAnalysis->m_dPlotSpan) ? m_pAnalysis->m_dPlotSpan : span;
    // The data is mapped onto a scale of 32767 units. A window of 900 in data of 3600 gives
    // 8191.75, rounded down to 8191. The test keeps an empty span from being divided by.
    m_nPage = span > 0.0 ? static_cast<int>(std::floor(32767.0 / span * width)) : kScrollMax;
    // The thumb shows the window's share of the data; the bar keeps the position to the limit.
    SCROLLINFO info;
    // With SIF_PAGE alone the range set in OnInitDialog is left as it is.
    info.fMask = SIF_PAGE;
    info.nPage = static_cast<UINT>(std::max(m_nPage, 0));
    m_Scroll.SetScrollInfo(&info);
}

void CPLiftPlotsPage::OnHScroll(UINT code, int position)
{
    if (!m_pAnalysis || !CanMoveWindow())
        return;
    CPLiftTestAnalysis& a = *m_pAnalysis;
    const double span = Span();
    const double width = a.m_dPlotSpan;
    int low = 0, high = 0;
    m_Scroll.GetScrollRange(&low, &high);
    // The limit replaces the range maximum because it allows for the thumb size; scrolling to the
    // far right then stops with the end of the window at the end of the data.
    high = m_Scroll.GetScrollLimit();
    int pos = m_Scroll.GetScrollPos();
    // An arrow click moves by a tenth of the window: width 900 in a span of 3600 gives 819 scroll
    // units. A page click moves by the full thumb size.
    const int line = static_cast<int>(std::trunc(width * 0.1 * 32767.0 / span));
    switch (code) {
    case SB_LINELEFT: if (pos > low) pos = std::max(low, pos - line); break;
    case SB_LINERIGHT: if (pos < high) pos = std::min(high, pos + line); break;
    case SB_PAGELEFT: if (pos > low) pos = std::max(low, pos - m_nPage); break;
    case SB_PAGERIGHT: if (pos < high) pos = std::min(high, pos + m_nPage); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: pos = position; break;
    case SB_LEFT: pos = low; break;
    case SB_RIGHT: pos = high; break;
    // The graph is redrawn when scrolling ends. While the thumb is dragged, just the window limits
    // below follow it, which spares a redraw for each tracking message.
    case SB_ENDSCROLL: RedrawGraph(); break;
    default: break;
    }
    m_Scroll.SetScrollPos(pos);
    UpdateScrollBar();
    // Read back because the bar may have held the position to its limit; the window must follow
    // the position actually reached.
    pos = m_Scroll.GetScrollPos();
    // Turns scroll units back into data positions: 8191 in a span of 3600 moves the start by 899.
    // The end is derived from the start, so scrolling keeps the width.
    a.m_dPlotStart = m_dDataStart + std::trunc(pos * span / 32767.0);
    a.m_dPlotEnd = a.m_dPlotStart + width;
}

// Puts the window back to the full range saved when the graph was built. The span is set before
// UpdateScrollBar, which sizes the thumb from it.
void CPLiftPlotsPage::OnFullTrace()
{
    if (!m_pAnalysis)
        return;
    CPLiftTestAnalysis& a = *m_pAnalysis;
    a.m_dPlotEnd = m_dDataEnd;
    a.m_dPlotSpan = Span();
    a.m_dPlotStart = m_dDataStart;
    m_strRange = a.FormatTime(static_cast<int>(a.m_dPlotSpan), false);
    RefreshBoundControls();
    UpdateScrollBar();
    Refresh();
}

void CPLiftPlotsPage::SetRangeFromText()
{
    if (!m_pAnalysis || !CanMoveWindow())
        return;
    CPLiftTestAnalysis& a = *m_pAnalysis;
    // Overwrites the typed text with the span in force, so the field never keeps a rejected entry.
    auto restore = [&] {
        m_strRange = a.FormatTime(static_cast<int>(a.m_dPlotSpan), false);
        RefreshBoundControls();
    };
    if (!a.IsValidTime(m_strRange)) {
        AfxMessageBox(kInvalidTime, MB_OK);
        restore();
        return;
    }
    const double span = Span();
    const int n = a.ParseTime(m_strRange);
    // Both bounds are exclusive. In data of 3600, 6 to 3599 are accepted; 5 or 3600 brings up the
    // message and the window falls back to the whole span, which restore then writes into the
    // field.
    if (n > 5 && n < span) {
        a.m_dPlotSpan = n;
    } else {
        AfxMessageBox(kOutOfRange, MB_OK);
        a.m_dPlotSpan = span;
        restore();
    }
    UpdateScrollBar();
    const double width = a.m_dPlotSpan;
    a.PlacePlotIndicator();
    // Centres the new window on the indicator and shifts it back inside the data without changing
    // its width. For data from 0 to 3600 and width 900, an indicator at 200 gives 0 to 900, and
    // one at 3500 gives 2700 to 3600.
    double start = a.m_dPlotIndicator - width / 2.0, end = start + width;
    if (start < m_dDataStart) {
        start = m_dDataStart;
        end = start + width;
    }
    if (end > m_dDataEnd) {
        end = m_dDataEnd;
        start = end - width;
    }
    a.m_dPlotStart = start;
    a.m_dPlotEnd = end;
    // The reverse of the conversion in OnHScroll: a start 2700 into a span of 3600 becomes
    // position 24575.
    m_Scroll.SetScrollPos(static_cast<int>(std::floor((start - m_dDataStart) * (32767.0 / span))));
    RedrawGraph();
}

void CPLiftPlotsPage::StepBackward()
{
    if (!m_pAnalysis)
        return;
    CPLiftTestAnalysis& a = *m_pAnalysis;
    a.PlacePlotIndicator();
    double at = a.m_dPlotIndicator - CPLiftTestAnalysis::GetStepSize(m_Slider.GetPos());
    // The lower stop is marker A of a ready cycle, otherwise the first collar, otherwise 0. With
    // marker A at 5000, a step of 10 back from 5003 ends at 5000.
    const double floor = a.IsCycleReady() ? a.GetMarkerAIndex()
                         : a.GetCollarCount() ? a.GetCollars().front()->GetIndex() : 0.0;
    a.m_dPlotIndicator = std::max(at, floor);
    Refresh();
}

void CPLiftPlotsPage::StepForward()
{
    if (!m_pAnalysis)
        return;
    CPLiftTestAnalysis& a = *m_pAnalysis;
    a.PlacePlotIndicator();
    double at = a.m_dPlotIndicator + CPLiftTestAnalysis::GetStepSize(m_Slider.GetPos());
    // The upper stop is marker C, otherwise the last collar. With neither, the target serves as
    // its own ceiling and the step is taken in full.
    const double ceiling = a.IsCycleReady() ? a.GetMarkerCIndex()
                           : a.GetCollarCount() ? a.GetCollars().back()->GetIndex() : at;
    a.m_dPlotIndicator = std::min(at, ceiling);
    Refresh();
}

void CPLiftPlotsPage::OnStepIncrementChange()
{
    if (!m_pAnalysis)
        return;
    // The caches are emptied before the recalculation, so that it can't take up volumes worked out
    // with the old increment.
    m_pAnalysis->ClearVolumeCaches();
    {
        CWaitCursor wait;
        m_pAnalysis->CalcDynamicIPR();
    }
    Refresh();
}

// Stores the position unchecked. The methods here call PlacePlotIndicator before they read the
// indicator, so keep that order in new code.
void CPLiftPlotsPage::SetIndicator(double position)
{
    if (m_pAnalysis)
        m_pAnalysis->m_dPlotIndicator = position;
}

void CPLiftPlotsPage::DeleteGraph()
{
    // The graph is detached before it is destroyed. OnSetActive builds a new one when it finds
    // m_pGraph empty.
    if (m_pGraph)
        m_pGraph->Detach();
    m_pGraph.reset();
}

void CPLiftPlotsPage::OnLeftAxisChange()
{
    if (!m_pAnalysis || m_Left.GetCurSel() < 0)
        return;
    m_pAnalysis->m_nLeftPlotType = static_cast<int>(m_Left.GetItemData(m_Left.GetCurSel()));
    // Refilling the other combo removes the series just chosen here and brings back the one given
    // up. Setting a selection from code sends no CBN_SELCHANGE, so the two handlers don't trigger
    // each other.
    FillPlotTypeCombo(m_Right, m_pAnalysis->m_nRightPlotType, m_pAnalysis->m_nLeftPlotType);
    Refresh();
}

void CPLiftPlotsPage::OnRightAxisChange()
{
    if (!m_pAnalysis || m_Right.GetCurSel() < 0)
        return;
    m_pAnalysis->m_nRightPlotType = static_cast<int>(m_Right.GetItemData(m_Right.GetCurSel()));
    FillPlotTypeCombo(m_Left, m_pAnalysis->m_nLeftPlotType, m_pAnalysis->m_nRightPlotType);
    Refresh();
}

void CPLiftPlotsPage::OnBaseRightOffLeft()
{
    if (m_pAnalysis)
        m_pAnalysis->m_bBaseRightOffLeft = IsDlgButtonChecked(IDC_BASE_RIGHT) ? 1 : 0;
    // The values at the indicator don't depend on this option, so a redraw is enough and a full
    // Refresh is not needed.
    RedrawGraph();
}

void CPLiftPlotsPage::OnDrawGridLines()
{
    if (m_pAnalysis)
        m_pAnalysis->m_bDrawGridLines = IsDlgButtonChecked(IDC_GRID) ? 1 : 0;
    RedrawGraph();
}

LRESULT CPLiftPlotsPage::OnUnitChange(int unit)
{
    if (m_pAnalysis)
        m_pAnalysis->SetTimeUnit(unit);
    Refresh();
    // The unit is read back from the analysis, so the control shows the unit in force rather than
    // the one asked for.
    if (m_pUnits && m_pAnalysis)
        m_pUnits->SetUnit(m_pAnalysis->GetTimeUnit());
    return 0;
}

void CPLiftPlotsPage::OnPrint()
{
    pliftpagetools::ShowPrintPreview(this);
}

void CPLiftPlotsPage::OnExport()
{
    CPlotExportDlg dialog(this);
    // Has to be set before DoModal, as the constructor is given just the parent page.
    dialog.m_pAnalysis = m_pAnalysis;
    dialog.DoModal();
}

BOOL CPLiftPlotsPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    // The notification code is tested along with the id, because a combo box sends other
    // notifications under the same id, such as opening its list.
    if (code == CBN_SELCHANGE && id == IDC_LEFT) {
        OnLeftAxisChange();
        return TRUE;
    }
    if (code == CBN_SELCHANGE && id == IDC_RIGHT) {
        OnRightAxisChange();
        return TRUE;
    }
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_BACKWARD: StepBackward(); return TRUE;
        case IDC_FORWARD: StepForward(); return TRUE;
        case IDC_PRINT: OnPrint(); return TRUE;
        case IDC_EXPORT: OnExport(); return TRUE;
        case IDC_FULL_TRACE: OnFullTrace(); return TRUE;
        case IDC_BASE_RIGHT: OnBaseRightOffLeft(); return TRUE;
        case IDC_GRID: OnDrawGridLines(); return TRUE;
        default: break;
        }
    }
    return CBase_Page::OnCommand(wParam, lParam);
}

LRESULT CPLiftPlotsPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == CUnitChange::kUnitMessage)
        return OnUnitChange(static_cast<int>(wParam));
    // The slider is a horizontal trackbar and sends WM_HSCROLL as well, so the sender is compared
    // with the scroll bar. Slider messages go to the base class; its position is read when a step
    // is made. The thumb position comes in the high word, whose 16 bits hold the 32767 scale.
    if (message == WM_HSCROLL && reinterpret_cast<CWnd*>(lParam) == &m_Scroll) {
        OnHScroll(LOWORD(wParam), HIWORD(wParam));
        return 0;
    }
    return CBase_Page::WindowProc(message, wParam, lParam);
}
