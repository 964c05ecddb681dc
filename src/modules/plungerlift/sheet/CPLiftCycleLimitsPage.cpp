/*
 * Lets the user place four secondary markers inside a cycle bounded by markers A, B and C, and
 * view one or both of its intervals as a graph. The analysis object holds the markers and the
 * selected marker number; the page holds the two interval flags, the view window and the current
 * graph. User actions change that state and mostly end in Refresh, which reads everything back and
 * updates captions, lists, times and graph markers. When the shown intervals or the time unit
 * change, CreateGraph has to run as well, because Refresh updates just the markers of a graph
 * already built.
 */
#include "modules/plungerlift/sheet/CPLiftCycleLimitsPage.h"

#include "framework/controls/CControlManager.h"
#include "framework/data/CDataManager.h"
#include "framework/datainfo/CDataInfo.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExButton.h"
#include "framework/controls/CExCheckBox.h"
#include "framework/data/CGroupObject.h"
#include "modules/plungerlift/graphs/CCycleLimitsGraph.h"
#include "modules/plungerlift/graphs/CCycleLimitsZone1Graph.h"
#include "modules/plungerlift/graphs/CCycleLimitsZone2Graph.h"
#include "modules/plungerlift/sheet/CPLiftModuleAnalSheet.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"
#include "modules/plungerlift/sheet/PLiftAnalTemplates.h"
#include "modules/plungerlift/sheet/PLiftPageRegistry.h"
#include "platform/ui/dialogs/MessageBoxService.h"

namespace {

constexpr int kTypeInt = CDataInfo::kTypeInt;

// The four tables share one index k, which is also the analysis's secondary marker selection (0 to
// 3). The control ids are not consecutive, so they have to be looked up here instead of computed.
constexpr int kRadios[4] = {CPLiftCycleLimitsPage::IDC_MARKER_1, CPLiftCycleLimitsPage::IDC_MARKER_2,
                            CPLiftCycleLimitsPage::IDC_MARKER_3, CPLiftCycleLimitsPage::IDC_MARKER_4};
constexpr int kTimes[4] = {CPLiftCycleLimitsPage::IDC_TIME_1, CPLiftCycleLimitsPage::IDC_TIME_2,
                           CPLiftCycleLimitsPage::IDC_TIME_3, CPLiftCycleLimitsPage::IDC_TIME_4};
constexpr int kUnits[4] = {CPLiftCycleLimitsPage::IDC_UNIT_1, CPLiftCycleLimitsPage::IDC_UNIT_2,
                           CPLiftCycleLimitsPage::IDC_UNIT_3, CPLiftCycleLimitsPage::IDC_UNIT_4};
constexpr int kArrows[4] = {CPLiftCycleLimitsPage::IDC_ARROW_1, CPLiftCycleLimitsPage::IDC_ARROW_2,
                            CPLiftCycleLimitsPage::IDC_ARROW_3, CPLiftCycleLimitsPage::IDC_ARROW_4};

} // namespace

CPLiftCycleLimitsPage::CPLiftCycleLimitsPage()
    : CPLiftAnalysisPage(pliftanaltemplates::Registered(kTemplate), kCaption)
{
    SetHelpContextId(kHelpContext);
}

CPLiftCycleLimitsPage::~CPLiftCycleLimitsPage()
{
    // The graph's owner callback captures this page, so the graph is detached while the page is
    // still whole.
    if (m_pGraph)
        m_pGraph->Detach();
}

void CPLiftCycleLimitsPage::RegisterPage()
{
    PLiftPageRegistry::Add(kClassName, {[] { return std::make_unique<CPLiftCycleLimitsPage>(); }, nullptr});
}

// Also false without an analysis, so a true result lets the caller use m_pAnalysis without a null
// check of its own.
bool CPLiftCycleLimitsPage::IsCycleDefined() const
{
    return m_pAnalysis && m_pAnalysis->ArePrimaryMarkersSet();
}

// Both flags clear would give kSecond; the two toggle handlers prevent that state by switching the
// other interval on.
CPLiftCycleLimitsPage::Choice CPLiftCycleLimitsPage::GetChoice() const
{
    if (m_nFirst && m_nSecond)
        return kBoth;
    return m_nFirst ? kFirst : kSecond;
}

// The start is B just for the second interval and the end is B just for the first, so kBoth spans
// A to C. With A = 100, B = 400 and C = 900: kBoth gives 100 to 900, kFirst 100 to 400, kSecond
// 400 to 900. The analysis must not be null.
void CPLiftCycleLimitsPage::GetInterval(Choice choice, int& z0, int& z1) const
{
    const CPLiftTestAnalysis& a = *m_pAnalysis;
    z0 = choice == kSecond ? a.GetMarkerBIndex() : a.GetMarkerAIndex();
    z1 = choice == kFirst ? a.GetMarkerBIndex() : a.GetMarkerCIndex();
}

// Points into the analysis, which keeps ownership. Null without an analysis or when the selection
// is outside 0 to 3, so callers must test it.
CAnnotation* CPLiftCycleLimitsPage::Selected() const
{
    if (!m_pAnalysis)
        return nullptr;
    CAnnotation* markers[] = {&m_pAnalysis->m_Marker1, &m_pAnalysis->m_Marker2, &m_pAnalysis->m_Marker3,
                              &m_pAnalysis->m_Marker4};
    const int sel = m_pAnalysis->GetSecondaryMarkerSel();
    return sel >= 0 && sel < 4 ? markers[sel] : nullptr;
}

BOOL CPLiftCycleLimitsPage::OnInitDialog()
{
    CPLiftAnalysisPage::OnInitDialog();
    // No real choice equals kNone, so the first CreateGraph sees a change of choice and opens the
    // view at full width.
    m_nShown = kNone;
    CreateValueObjects("Cycle Limits", "Select Cycle Delta Time");
    // The callbacks are plain function pointers and cannot capture, so the page travels through
    // the integer argument and is cast back.
    auto first = [](intptr_t page, int) {
        reinterpret_cast<CPLiftCycleLimitsPage*>(page)->OnFirstIntervalToggled();
        return 1;
    };
    auto second = [](intptr_t page, int) {
        reinterpret_cast<CPLiftCycleLimitsPage*>(page)->OnSecondIntervalToggled();
        return 1;
    };
    const struct {
        const char* name;
        const char* caption;
        int* flag;
        int control;
        int (*callback)(intptr_t, int);
    } boxes[] = {{"m_pdoShowPrimaryMarkerOneZone", "Primary Marker One Zone", &m_nFirst, IDC_FIRST_SHOWN, first},
                 {"m_pdoShowPrimaryMarkerTwoZone", "Primary Marker Two Zone", &m_nSecond, IDC_SECOND_SHOWN, second}};
    for (const auto& b : boxes) {
        CDataObject* object = m_pGroup ? CDataManager::CreateDataObject(m_pGroup.get(), b.name, b.caption) : nullptr;
        if (!object)
            continue;
        object->Bind(kTypeInt, b.flag, 1, 1);
        if (auto* box = dynamic_cast<CExCheckBox*>(
                CControlManager::CreateBoundControl(RUNTIME_CLASS(CExCheckBox), object, b.control, this, 0))) {
            // The box stores 1 or 0 in the bound flag, which is what GetChoice and the toggle
            // handlers test.
            box->SetCheckStrings("1", "0");
            box->SetCallback(b.callback, reinterpret_cast<intptr_t>(this));
        }
    }
    const char* names[4][2] = {{"m_pdoSecondMarkerOneTime", "Secondary Marker One Time"},
                               {"m_pdoSecondMarkerTwoTime", "Secondary Marker Two Time"},
                               {"m_pdoSecondMarkerThreeTime", "Secondary Marker Three Time"},
                               {"m_pdoSecondMarkerFourTime", "Secondary Marker Four Time"}};
    // The time fields show the strings in m_strTimes; Refresh writes those strings before it
    // updates the controls.
    for (int k = 0; k < 4; ++k)
        CreateText(names[k][0], names[k][1], &m_strTimes[k], kTimes[k]);
    auto range = [](intptr_t page, int) {
        reinterpret_cast<CPLiftCycleLimitsPage*>(page)->ApplyViewRange();
        return 1;
    };
    // The four radios share one data object and each carries its index 0 to 3, the numbering that
    // Selected uses. Their callback applies the view range, so picking a marker also recentres a
    // partial view on it.
    for (int k = 0; k < 4; ++k)
        if (auto* radio = dynamic_cast<CExButton*>(
                BindAnalysisObject("m_pdoSecondaryMarkerSelection", RUNTIME_CLASS(CExButton), kRadios[k], range)))
            radio->SetButtonValue(std::to_string(k), k == 0 ? 1 : 0);
    BindShowAnnotations(IDC_SHOW_ANNOTATIONS);
    CreateUnitPopups({IDC_UNIT_1, IDC_UNIT_2, IDC_UNIT_3, IDC_UNIT_4, IDC_UNIT_RANGE});
    RefreshControls();
    m_Slider.SetRange(0, 2);
    m_Slider.SetPos(0);
    m_nScrollPage = PLiftViewWindow::kScale;
    return TRUE;
}

BOOL CPLiftCycleLimitsPage::OnSetActive()
{
    const BOOL result = CPLiftAnalysisPage::OnSetActive();
    if (!m_pAnalysis)
        return result;
    m_pAnalysis->m_nPrintMode = CPLiftTestAnalysis::kPrintReport;
    // The primary markers may have changed since the page was last active, so the graph is made
    // anew on each activation. Without a cycle there is no interval to draw, and the old graph is
    // detached.
    if (IsCycleDefined()) {
        CreateGraph();
        ShowItems({IDC_NOTE}, false);
        Refresh();
    } else {
        ShowItems({IDC_NOTE}, true);
        EnableControls();
        SetZoneCaptions();
        if (m_pGraph)
            m_pGraph->Detach();
        const CAnnotation* m = Selected();
        // An index of -1 stands for no marker.
        ShowValuesAt(m ? m->GetIndex() : -1);
    }
    SetUnitPopups(m_pAnalysis->GetTimeUnit());
    RefreshControls();
    return result;
}

void CPLiftCycleLimitsPage::CreateGraph()
{
    if (!m_pAnalysis || !IsCycleDefined())
        return;
    // The old graph is detached before the assignment below destroys it.
    if (m_pGraph)
        m_pGraph->Detach();
    const Choice choice = GetChoice();
    switch (choice) {
    case kBoth: m_pGraph = std::make_unique<CCycleLimitsGraph>(m_pAnalysis); break;
    case kFirst: m_pGraph = std::make_unique<CCycleLimitsZone1Graph>(m_pAnalysis); break;
    default: m_pGraph = std::make_unique<CCycleLimitsZone2Graph>(m_pAnalysis); break;
    }
    // Lets the graph bring the whole page up to date after it changes a marker.
    m_pGraph->SetOwnerPage([this] { Refresh(); });
    int z0 = 0, z1 = 0;
    GetInterval(choice, z0, z1);
    // The window takes a start and a length, not an end: A = 100 and C = 900 give 100 and 800.
    m_View.SetInterval(z0, z1 - z0);
    // The view is forced to full width just when other intervals are shown. Rebuilding the same
    // choice, as after a change of time unit, does not call for it.
    if (choice != m_nShown)
        m_View.Full();
    m_nShown = choice;
    WriteRangeText();
    RefreshControls();
    RebuildGraph();
    SyncScrollBar();
}


// Markers 1 and 2 belong to the first interval and 3 and 4 to the second, so each pair follows the
// flag of its own interval, and both pairs need a defined cycle.
void CPLiftCycleLimitsPage::EnableRadios()
{
    const bool defined = IsCycleDefined();
    EnableItems({IDC_MARKER_1, IDC_MARKER_2, IDC_TIME_1, IDC_TIME_2, IDC_UNIT_1, IDC_UNIT_2}, defined && m_nFirst);
    EnableItems({IDC_MARKER_3, IDC_MARKER_4, IDC_TIME_3, IDC_TIME_4, IDC_UNIT_3, IDC_UNIT_4}, defined && m_nSecond);
}

void CPLiftCycleLimitsPage::EnableControls()
{
    const bool defined = IsCycleDefined();
    ShowItems({IDC_NOTE}, !defined);
    EnableItems({IDC_FIRST_SHOWN, IDC_SECOND_SHOWN, IDC_FIRST_GROUP, IDC_SECOND_GROUP, IDC_VALUES_GROUP,
                 IDC_TUBING_LABEL, IDC_CASING_LABEL, IDC_ACOUSTIC_LABEL, IDC_TUBING, IDC_CASING, IDC_ACOUSTIC,
                 IDC_TUBING_UNIT, IDC_CASING_UNIT, IDC_STEP_BACK, IDC_STEP_FORWARD, IDC_ANNOTATION_OPTIONS,
                 IDC_ANNOTATIONS_GROUP, IDC_PRESSURE, IDC_ACOUSTIC_RADIO, IDC_FOREGROUND, IDC_RANGE, IDC_RANGE_LABEL,
                 IDC_FULL_TRACE, IDC_UNIT_RANGE, IDC_RESET},
                defined);
    EnableRadios();
    m_Scroll.EnableWindow(defined ? TRUE : FALSE);
    m_Slider.EnableWindow(defined ? TRUE : FALSE);
    // Arrows are just hidden here; Refresh shows the one that belongs to the selected marker.
    if (!defined)
        ShowItems({IDC_ARROW_1, IDC_ARROW_2, IDC_ARROW_3, IDC_ARROW_4}, false);
    // The test of defined comes first because it also rules out a null analysis.
    const bool annotations = defined && m_pAnalysis->GetAnnotationCount() > 0;
    EnableItems({IDC_SHOW_ANNOTATIONS, IDC_ANNOTATION_LIST, IDC_APPLY}, annotations);
}

void CPLiftCycleLimitsPage::SetZoneCaptions()
{
    if (!m_pAnalysis)
        return;
    // The names depend on the cycle's pattern, so they are set before the descriptions are read
    // below.
    m_pAnalysis->NameSecondaryMarkers();
    // A cycle that starts with the valve opening flows from A to B and is shut in from B to C;
    // otherwise the two captions change places.
    const bool opens = m_pAnalysis->IsCycleStartValveOpen();
    // The doubled ampersand shows as a single one, since window text takes a lone ampersand as a
    // shortcut mark.
    const std::string flowing = "Unloading && After-flow Time Periods", shutIn = "Shut-In Time Period";
    if (CWnd* group = GetDlgItem(IDC_FIRST_GROUP))
        group->SetWindowText("Interval [A] to [B]: Defines " + (opens ? flowing : shutIn));
    if (CWnd* group = GetDlgItem(IDC_SECOND_GROUP))
        group->SetWindowText("Interval [B] to [C]: Defines " + (opens ? shutIn : flowing));
    const std::string descriptions[4] = {m_pAnalysis->GetMarker1Description(), m_pAnalysis->GetMarker2Description(),
                                         m_pAnalysis->GetMarker3Description(), m_pAnalysis->GetMarker4Description()};
    for (int k = 0; k < 4; ++k)
        if (CWnd* radio = GetDlgItem(kRadios[k]))
            radio->SetWindowText("Marker [" + std::to_string(k + 1) + "]: " + descriptions[k]);
}

// Offers just the annotations that the selected marker could move to. Needs a non-null analysis,
// which Refresh checks first.
void CPLiftCycleLimitsPage::FillAnnotations()
{
    const CPLiftTestAnalysis& a = *m_pAnalysis;
    const int sel = a.GetSecondaryMarkerSel();
    const CAnnotation* m = Selected();
    FillAnnotationList(
        [&a, sel](int t) {
            const int A = a.GetMarkerAIndex(), B = a.GetMarkerBIndex(), C = a.GetMarkerCIndex();
            // Bounds are exclusive, and the second marker of a pair must also lie past the first.
            // With A = 100, B = 400 and marker 1 at 200, marker 2 can take 201 to 399. A marker
            // cleared to -1 adds no bound.
            switch (sel) {
            case 0: return A < t && t < B;
            case 1: return A < t && t < B && t > a.GetMarker1Index();
            case 2: return B < t && t < C;
            case 3: return B < t && t < C && t > a.GetMarker3Index();
            default: return false;
            }
        },
        m ? m->GetIndex() : -1);
}

void CPLiftCycleLimitsPage::Refresh()
{
    if (!m_pAnalysis)
        return;
    EnableControls();
    SetZoneCaptions();
    const int sel = m_pAnalysis->GetSecondaryMarkerSel();
    // A selection in a hidden interval moves to the first marker of the shown one: with just the
    // first interval shown, 2 or 3 becomes 0; with just the second, 0 or 1 becomes 2.
    if (m_nFirst && !m_nSecond && (sel == 2 || sel == 3))
        m_pAnalysis->m_nSecondaryMarkerSel = 0;
    else if (!m_nFirst && m_nSecond && (sel == 0 || sel == 1))
        m_pAnalysis->m_nSecondaryMarkerSel = 2;
    if (IsCycleDefined())
        m_pAnalysis->PlaceSecondaryMarker();
    // Read again because the lines above may have changed the selection. Just the selected marker
    // keeps its time, unit and arrow visible.
    const int now = m_pAnalysis->GetSecondaryMarkerSel();
    for (int k = 0; k < 4; ++k)
        ShowItems({kTimes[k], kUnits[k], kArrows[k]}, k == now && IsCycleDefined());
    FillAnnotations();
    if (m_pGraph && m_pGraph->IsBuilt())
        m_pGraph->RefreshMarkers();
    if (CPLiftModuleAnalSheet* sheet = Sheet())
        sheet->ShowObjectProperties();
    const CAnnotation* m = Selected();
    ShowValuesAt(m ? m->GetIndex() : -1);
    SetUnitPopups(m_pAnalysis->GetTimeUnit());
    const CAnnotation* markers[] = {&m_pAnalysis->m_Marker1, &m_pAnalysis->m_Marker2, &m_pAnalysis->m_Marker3,
                                    &m_pAnalysis->m_Marker4};
    // The strings must be filled before RefreshControls, which passes them on to the fields.
    WriteMarkerTimes(markers, m_strTimes);
    WriteRangeText();
    RefreshControls();
}

// One interval has to stay shown, so clearing this flag sets the other. The choice then differs
// from m_nShown, and CreateGraph picks another graph class and resets the view to full.
void CPLiftCycleLimitsPage::OnFirstIntervalToggled()
{
    if (!m_nFirst)
        m_nSecond = 1;
    EnableRadios();
    CreateGraph();
    Refresh();
}

void CPLiftCycleLimitsPage::OnSecondIntervalToggled()
{
    if (!m_nSecond)
        m_nFirst = 1;
    EnableRadios();
    CreateGraph();
    Refresh();
}

void CPLiftCycleLimitsPage::OnApplyToMarker()
{
    if (!m_pAnalysis)
        return;
    const int t = ChosenAnnotationIndex();
    // Negative means that no annotation is chosen.
    if (t < 0)
        return;
    CPLiftTestAnalysis& a = *m_pAnalysis;
    constexpr UINT kAsk = MB_YESNO | MB_ICONERROR;
    switch (a.GetSecondaryMarkerSel()) {
    case 0:
        // Marker 1 has to stay before marker 2. If marker 2 is at 300, choosing 300 or later asks
        // first and then clears marker 2, while 299 is applied at once. Answering no leaves both
        // unchanged. Markers 3 and 4 work the same way.
        if (a.IsMarker2Set() && t >= a.GetMarker2Index()) {
            if (AfxMessageBox("Set Secondary Marker Two to -*-, because it is less than Secondary Marker One", kAsk) != IDYES)
                return;
            a.SetMarker2Index(-1);
        }
        a.SetMarker1Index(t);
        break;
    // No question here: FillAnnotations limits the list for this marker to times past marker 1.
    case 1: a.SetMarker2Index(t); break;
    case 2:
        if (a.IsMarker4Set() && t >= a.GetMarker4Index()) {
            if (AfxMessageBox("Set Secondary Marker Four to -*-, because it is less than Secondary Marker Three", kAsk) !=
                IDYES)
                return;
            a.SetMarker4Index(-1);
        }
        a.SetMarker3Index(t);
        break;
    case 3: a.SetMarker4Index(t); break;
    default: return;
    }
    a.ValidateSecondaryMarkers();
    RefreshControls();
    Refresh();
}

// Moves the selected marker first and checks it afterwards; a position that the check rejects is
// undone by a step the other way. An unset marker has no position to step from and is left alone.
void CPLiftCycleLimitsPage::Step(bool forward)
{
    CAnnotation* marker = Selected();
    if (!m_pAnalysis || !marker || !marker->IsSet())
        return;
    // Read once, so that the undo uses the same step choice as the move.
    const int choice = StepChoice();
    if (forward)
        marker->StepForward(choice);
    else
        marker->StepBack(choice);
    CPLiftTestAnalysis& a = *m_pAnalysis;
    int low = 0, high = 0, accepted = 1;
    // Each marker has its own limits, which are fetched after the move and passed to its check.
    switch (a.GetSecondaryMarkerSel()) {
    case 0: a.GetMarker1Limits(low, high); accepted = a.CheckMarker1(low, high); break;
    case 1: a.GetMarker2Limits(low, high); accepted = a.CheckMarker2(low, high); break;
    case 2: a.GetMarker3Limits(low, high); accepted = a.CheckMarker3(low, high); break;
    case 3: a.GetMarker4Limits(low, high); accepted = a.CheckMarker4(low, high); break;
    default: break;
    }
    if (!accepted) {
        if (forward)
            marker->StepBack(choice);
        else
            marker->StepForward(choice);
    }
    a.ValidateSecondaryMarkers();
    RefreshControls();
    Refresh();
}

void CPLiftCycleLimitsPage::OnStepForward() { Step(true); }

void CPLiftCycleLimitsPage::OnStepBack() { Step(false); }

// Takes the typed width of the view. It also runs when a marker radio is picked, so the text may
// be unchanged and just the centre new.
void CPLiftCycleLimitsPage::ApplyViewRange()
{
    if (!m_pAnalysis || !IsCycleDefined())
        return;
    if (!m_pAnalysis->IsValidTime(m_strRange)) {
        // The view is left as it was and the field goes back to the current width.
        AfxMessageBox(kInvalidTimeText, MB_OK);
        WriteRangeText();
        RefreshControls();
        return;
    }
    const int n = m_pAnalysis->ParseTime(m_strRange);
    const int length = m_View.GetLength();
    // Widths from 6 up to the interval length plus one are accepted: for a length of 800, 6 to
    // 801. Others are reported and replaced by the full length.
    if (n <= 5 || n > length + 1) {
        AfxMessageBox(kOutOfRangeText, MB_OK);
        m_View.SetWidth(length);
    } else {
        m_View.SetWidth(n);
    }
    // Centred on the selected marker inside the shown interval; a window as wide as the
    // interval is the interval.
    if (m_View.GetWidth() < length)
        if (const CAnnotation* m = Selected(); m && m->IsSet())
            m_View.CentreOn(m->GetIndex());
    // Written after the window is settled, so the field shows the width in use and not what was
    // typed.
    WriteRangeText();
    SyncScrollBar();
    RebuildGraph();
    Refresh();
}

void CPLiftCycleLimitsPage::OnFullTrace()
{
    if (!IsCycleDefined())
        return;
    // The interval is read again from the primary markers. Just the view changes here, so the
    // marker lists and captions need no Refresh.
    int z0 = 0, z1 = 0;
    GetInterval(GetChoice(), z0, z1);
    m_View.SetInterval(z0, z1 - z0);
    m_View.Full();
    WriteRangeText();
    RefreshControls();
    SyncScrollBar();
    RebuildGraph();
}

void CPLiftCycleLimitsPage::OnReset()
{
    if (AfxMessageBox(kResetQuestion, MB_YESNO) != IDYES)
        return;
    // Both flags are set first, so the handlers called below leave them alone and rebuild the
    // graph for the whole cycle.
    m_nFirst = m_nSecond = 1;
    // The sheet does the reset when there is one; without it the page clears the secondary markers
    // itself.
    if (CPLiftModuleAnalSheet* sheet = Sheet())
        sheet->ResetAfterCycleLimits();
    else if (m_pAnalysis)
        m_pAnalysis->ClearSecondaryMarkers();
    OnFirstIntervalToggled();
    OnSecondIntervalToggled();
    Refresh();
}

CPLiftGraph* CPLiftCycleLimitsPage::GetPageGraph() const
{
    return m_pGraph.get();
}

void CPLiftCycleLimitsPage::OnTimeUnitChange(int unit)
{
    if (!m_pAnalysis)
        return;
    // The unit is stored before the graph is made again, so the new graph is built with it already
    // set. CreateGraph does nothing without a defined cycle, and Refresh still updates the texts.
    m_pAnalysis->SetTimeUnit(unit);
    CreateGraph();
    Refresh();
    SetUnitPopups(unit);
}
