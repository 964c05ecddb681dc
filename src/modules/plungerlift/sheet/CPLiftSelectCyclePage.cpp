/*
 * Lets the user mark out one cycle on a recorded trace by placing three primary markers. The
 * markers, the selection and the pattern live in the shared analysis object; the page itself keeps
 * the view window, the three time texts and the pattern last shown. Handlers change the analysis
 * first and then call Refresh, which rebuilds captions, annotation list, values, graph and times
 * from it. OnInitDialog has to run before that, because it creates the graph and binds the
 * controls.
 */
#include "modules/plungerlift/sheet/CPLiftSelectCyclePage.h"

#include "framework/controls/CExButton.h"
#include "framework/controls/CExCombo.h"
#include "modules/plungerlift/sheet/CPLiftModuleAnalSheet.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"
#include "modules/plungerlift/graphs/CSelectCycleGraph.h"
#include "modules/plungerlift/sheet/PLiftAnalTemplates.h"
#include "modules/plungerlift/sheet/PLiftPageRegistry.h"
#include "platform/ui/dialogs/MessageBoxService.h"

// Registered puts the dialog templates in place before the base class receives the template
// number, so the resource exists by the time the dialog is created from it.
CPLiftSelectCyclePage::CPLiftSelectCyclePage()
    : CPLiftAnalysisPage(pliftanaltemplates::Registered(kTemplate), kCaption)
{
    SetHelpContextId(kHelpContext);
}

CPLiftSelectCyclePage::~CPLiftSelectCyclePage() = default;

void CPLiftSelectCyclePage::RegisterPage()
{
    // The refresh entry may be handed a page of another class or one whose window does not exist
    // yet. Both are skipped, because Refresh works on live controls.
    PLiftPageRegistry::Add(kClassName, {[] { return std::make_unique<CPLiftSelectCyclePage>(); },
                                        [](CBase_Page& page) {
                                            if (auto* p = dynamic_cast<CPLiftSelectCyclePage*>(&page); p && p->IsWindow())
                                                p->Refresh();
                                        }});
}

bool CPLiftSelectCyclePage::HasSamples() const
{
    // One channel is enough. The leading test of m_pAnalysis also lets callers use the pointer
    // freely after a true result.
    return m_pAnalysis && (m_pAnalysis->HasTubingData() || m_pAnalysis->HasCasingData() || m_pAnalysis->HasAcousticData());
}

// Gives the index of the marker being edited, or -1 without an analysis. A selection other than 1
// or 2 counts as marker A.
int CPLiftSelectCyclePage::SelectedIndex() const
{
    if (!m_pAnalysis)
        return -1;
    switch (m_pAnalysis->m_nPrimaryMarkerSel) {
    case 1: return m_pAnalysis->GetMarkerBIndex();
    case 2: return m_pAnalysis->GetMarkerCIndex();
    default: return m_pAnalysis->GetMarkerAIndex();
    }
}

BOOL CPLiftSelectCyclePage::OnInitDialog()
{
    CPLiftAnalysisPage::OnInitDialog();
    m_View.SetInterval(0, m_pAnalysis ? m_pAnalysis->GetNumPoints() : 0);
    m_View.Full();
    WriteRangeText();
    m_pGraph = std::make_unique<CSelectCycleGraph>(m_pAnalysis);
    // The callback holds a bare pointer to the page. The page owns the graph through m_pGraph, so
    // it outlives the callback.
    m_pGraph->SetOwnerPage([this] { Refresh(); });
    if (HasSamples())
        RebuildGraph();

    CreateValueObjects("Select Cycle", "Select Cycle Delta Time");
    // The three text objects are bound to the addresses of m_strTimes, which Refresh fills through
    // WriteMarkerTimes. The strings must therefore stay members and not move while the controls
    // exist.
    CreateText("m_pdoPrimaryMarkerOneTime", "Primary Marker One Time", &m_strTimes[0], IDC_TIME_A);
    CreateText("m_pdoPrimaryMarkerTwoTime", "Primary Marker Two Time", &m_strTimes[1], IDC_TIME_B);
    CreateText("m_pdoPrimaryMarkerThreeTime", "Primary Marker Three Time", &m_strTimes[2], IDC_TIME_C);
    // The lambda captures nothing: the page comes in as an integer and is cast back to this class.
    auto pattern = [](intptr_t page, int) {
        reinterpret_cast<CPLiftSelectCyclePage*>(page)->OnPatternChange();
        return 1;
    };
    if (auto* list = dynamic_cast<CExCombo*>(
            BindAnalysisObject("m_pdoPrimaryMarkerOne", RUNTIME_CLASS(CExCombo), IDC_PATTERN, pattern)))
        list->SetListStrings({CPLiftTestAnalysis::kValveOpens, CPLiftTestAnalysis::kValveCloses});
    auto range = [](intptr_t page, int) {
        reinterpret_cast<CPLiftSelectCyclePage*>(page)->ApplyViewRange();
        return 1;
    };
    // The three buttons share one property and differ by value, the same 0, 1 and 2 that
    // m_nPrimaryMarkerSel is tested against. A click runs ApplyViewRange, so the view is also
    // recentred on the newly chosen marker.
    const std::pair<int, const char*> radios[] = {{IDC_MARKER_A, "0"}, {IDC_MARKER_B, "1"}, {IDC_MARKER_C, "2"}};
    for (const auto& [id, value] : radios)
        if (auto* radio = dynamic_cast<CExButton*>(
                BindAnalysisObject("m_pdoPrimaryMarkerSelection", RUNTIME_CLASS(CExButton), id, range)))
            radio->SetButtonValue(value, id == IDC_MARKER_A ? 1 : 0);
    BindShowAnnotations(IDC_SHOW_ANNOTATIONS);
    CreateUnitPopups({IDC_UNIT_A, IDC_UNIT_B, IDC_UNIT_C, IDC_UNIT_RANGE});
    RefreshControls();

    m_Slider.SetRange(0, 4);
    m_Slider.SetPos(0);
    SyncScrollBar();
    return TRUE;
}

BOOL CPLiftSelectCyclePage::OnSetActive()
{
    const BOOL result = CPLiftAnalysisPage::OnSetActive();
    if (!m_pAnalysis)
        return result;
    m_pAnalysis->m_nPrintMode = CPLiftTestAnalysis::kPrintReport;
    if (HasSamples()) {
        Refresh();
    } else {
        // Refresh is not run without samples, so marker A is set to -1, the value used here for no
        // position, and the controls and the note are brought up to date directly.
        m_pAnalysis->SetMarkerAIndex(-1);
        EnableControls();
        ShowItems({IDC_NOTE}, true);
        RefreshControls();
    }
    SetUnitPopups(m_pAnalysis->GetTimeUnit());
    return result;
}

void CPLiftSelectCyclePage::EnableControls()
{
    const bool data = HasSamples();
    // The test of data comes first because HasSamples is false when there is no analysis, and then
    // the count must not be asked for.
    const bool annotations = data && m_pAnalysis->GetAnnotationCount() > 0;
    EnableItems({IDC_RANGE_LABEL, IDC_RANGE, IDC_FULL_TRACE, IDC_MARKERS_GROUP, IDC_ARROW_A, IDC_ARROW_B, IDC_ARROW_C,
                 IDC_MARKER_A, IDC_MARKER_B, IDC_MARKER_C, IDC_PATTERN, IDC_TIME_A, IDC_TIME_B, IDC_TIME_C,
                 IDC_VALUES_GROUP, IDC_TUBING_LABEL, IDC_CASING_LABEL, IDC_ACOUSTIC_LABEL, IDC_TUBING, IDC_CASING,
                 IDC_ACOUSTIC, IDC_TUBING_UNIT, IDC_CASING_UNIT, IDC_STEP_BACK, IDC_STEP_FORWARD, IDC_RESET,
                 IDC_ANNOTATION_OPTIONS, IDC_ANNOTATIONS_GROUP},
                data);
    m_Scroll.EnableWindow(data ? TRUE : FALSE);
    m_Slider.EnableWindow(data ? TRUE : FALSE);
    EnableItems({IDC_SHOW_ANNOTATIONS, IDC_ANNOTATION_LIST, IDC_APPLY}, annotations);
    ShowItems({IDC_NOTE}, !data);
}

// Writes the radio captions and also gives an unset B or C a starting position. Refresh calls it
// before it reads any marker index, so the list, values and times already show that position.
void CPLiftSelectCyclePage::SetMarkerCaptions()
{
    if (!m_pAnalysis)
        return;
    CPLiftTestAnalysis& a = *m_pAnalysis;
    if (CWnd* radio = GetDlgItem(IDC_MARKER_A))
        radio->SetWindowText("Marker [A]: ");
    if (CWnd* radio = GetDlgItem(IDC_MARKER_B))
        radio->SetWindowText("Marker [B]: " + a.GetMarkerBDescription());
    if (CWnd* radio = GetDlgItem(IDC_MARKER_C))
        radio->SetWindowText("Marker [C]: " + a.GetMarkerCDescription());
    const int sel = a.m_nPrimaryMarkerSel;
    int low = 0, high = 0;
    // A marker selected for the first time starts halfway between its limits: with low 100 and
    // high 201 it lands on 101 / 2 + 100 = 150. Marker A gets no such start.
    if (sel == 1 && !a.IsMarkerBSet()) {
        a.GetMarkerBLimits(low, high);
        a.SetMarkerBIndex((high - low) / 2 + low);
    } else if (sel == 2 && !a.IsMarkerCSet()) {
        a.GetMarkerCLimits(low, high);
        a.SetMarkerCIndex((high - low) / 2 + low);
    }
    const int arrows[] = {IDC_ARROW_A, IDC_ARROW_B, IDC_ARROW_C};
    const int edits[] = {IDC_TIME_A, IDC_TIME_B, IDC_TIME_C};
    // The arrow shows and the time field is enabled for the selected marker alone.
    for (int k = 0; k < 3; ++k) {
        ShowItems({arrows[k]}, k == sel);
        EnableItems({edits[k]}, k == sel);
    }
}

// Offers only annotations that keep the markers in order. With A at 100 and B at 250, choosing C
// refuses index 250 and accepts 251. The analysis must exist, which Refresh checks before calling.
void CPLiftSelectCyclePage::FillAnnotations()
{
    const CPLiftTestAnalysis& a = *m_pAnalysis;
    const int sel = a.m_nPrimaryMarkerSel;
    FillAnnotationList(
        [&a, sel](int index) {
            if (sel == 1)
                return index > a.GetMarkerAIndex();
            if (sel == 2)
                return index > a.GetMarkerBIndex() && index > a.GetMarkerAIndex();
            return true;
        },
        SelectedIndex());
}

void CPLiftSelectCyclePage::Refresh()
{
    if (!m_pAnalysis)
        return;
    EnableControls();
    // Naming comes before SetMarkerCaptions, which reads the marker descriptions.
    m_pAnalysis->NameMarkersByPattern();
    m_pAnalysis->NameSecondaryMarkers();
    // Kept so that OnPatternChange can go back to this pattern when the user cancels.
    m_strPattern = m_pAnalysis->m_strMarkerPattern;
    SetMarkerCaptions();
    FillAnnotations();
    ShowValuesAt(SelectedIndex());
    if (HasSamples())
        RebuildGraph();
    SetUnitPopups(m_pAnalysis->GetTimeUnit());
    const CAnnotation* markers[] = {&m_pAnalysis->m_MarkerA, &m_pAnalysis->m_MarkerB, &m_pAnalysis->m_MarkerC};
    WriteMarkerTimes(markers, m_strTimes);
    if (CPLiftModuleAnalSheet* sheet = Sheet())
        sheet->ShowObjectProperties();
    m_nScrollPage = m_View.PageSize();
    WriteRangeText();
    RefreshControls();
}


// Moves the selected marker to the chosen annotation while keeping A before B before C. A later
// marker at or before the new index is cleared after a confirmation; a refusal leaves the markers
// as they were.
void CPLiftSelectCyclePage::OnApplyToMarker()
{
    if (!m_pAnalysis)
        return;
    const int t = ChosenAnnotationIndex();
    if (t < 0)
        return;
    CPLiftTestAnalysis& a = *m_pAnalysis;
    constexpr UINT kAsk = MB_YESNO | MB_ICONERROR;
    switch (a.m_nPrimaryMarkerSel) {
    case 0: {
        // Both questions are asked before anything is written, so a No to the second does not
        // leave B already cleared. With B at 300, C at 500 and a new A at 400, only B is asked
        // about and cleared.
        bool unsetB = false, unsetC = false;
        if (a.IsMarkerBSet() && t >= a.GetMarkerBIndex()) {
            if (AfxMessageBox("Make Primary Marker Two not have a value, because it is less than Primary Marker One",
                              kAsk) != IDYES)
                return;
            unsetB = true;
        }
        if (a.IsMarkerCSet() && t >= a.GetMarkerCIndex()) {
            if (AfxMessageBox("Make Primary Marker Three not have a value, because it is less than Primary Marker One",
                              kAsk) != IDYES)
                return;
            unsetC = true;
        }
        if (unsetB)
            a.SetMarkerBIndex(-1);
        if (unsetC)
            a.SetMarkerCIndex(-1);
        a.SetMarkerAIndex(t);
        break;
    }
    case 1:
        if (a.IsMarkerCSet() && t >= a.GetMarkerCIndex()) {
            if (AfxMessageBox("Set Primary Marker Three to -*-, because it is less than Primary Marker Two", kAsk) != IDYES)
                return;
            a.SetMarkerCIndex(-1);
        }
        a.SetMarkerBIndex(t);
        break;
    // No primary marker follows C, so there is nothing to clear; FillAnnotations has already
    // filtered the list by A and B.
    case 2: a.SetMarkerCIndex(t); break;
    default: return;
    }
    // The secondary markers depend on the primary ones, so they are checked again before the page
    // is redrawn.
    a.ValidateSecondaryMarkers();
    RefreshControls();
    Refresh();
}

// Moves the selected marker by the step from StepChoice. The result of the step is dropped, since
// Refresh redraws from whatever index the analysis then holds.
void CPLiftSelectCyclePage::OnStepForward()
{
    if (!m_pAnalysis)
        return;
    const int choice = StepChoice();
    switch (m_pAnalysis->m_nPrimaryMarkerSel) {
    case 0: (void)m_pAnalysis->StepMarkerAForward(choice); break;
    case 1: (void)m_pAnalysis->StepMarkerBForward(choice); break;
    case 2: (void)m_pAnalysis->StepMarkerCForward(choice); break;
    default: break;
    }
    m_pAnalysis->ValidateSecondaryMarkers();
    RefreshControls();
    Refresh();
}

// Mirrors OnStepForward, with the same check of the secondary markers before the redraw.
void CPLiftSelectCyclePage::OnStepBack()
{
    if (!m_pAnalysis)
        return;
    const int choice = StepChoice();
    switch (m_pAnalysis->m_nPrimaryMarkerSel) {
    case 0: (void)m_pAnalysis->StepMarkerABack(choice); break;
    case 1: (void)m_pAnalysis->StepMarkerBBack(choice); break;
    case 2: (void)m_pAnalysis->StepMarkerCBack(choice); break;
    default: break;
    }
    m_pAnalysis->ValidateSecondaryMarkers();
    RefreshControls();
    Refresh();
}

void CPLiftSelectCyclePage::ApplyViewRange()
{
    if (!m_pAnalysis)
        return;
    // A rejected entry leaves the view alone, and the text of the current range is written back
    // over it.
    if (!m_pAnalysis->IsValidTime(m_strRange)) {
        AfxMessageBox(kInvalidTimeText, MB_OK);
        WriteRangeText();
        RefreshControls();
        return;
    }
    const int n = m_pAnalysis->ParseTime(m_strRange);
    const int total = m_View.GetLength();
    // A width is accepted only above 5 and below the full length; otherwise the whole record is
    // shown. For a length of 3600, an entry of 600 gives 600, while 5 or 4000 gives 3600.
    m_View.SetWidth(n > 5 && n < total ? n : total);
    WriteRangeText();
    m_View.CentreOn(SelectedIndex());
    SyncScrollBar();
    Refresh();
}

// The markers do not change here, so only the range text, scroll bar and graph are redone, without
// a full Refresh.
void CPLiftSelectCyclePage::OnFullTrace()
{
    m_View.Full();
    WriteRangeText();
    RefreshControls();
    SyncScrollBar();
    RebuildGraph();
}

void CPLiftSelectCyclePage::OnPatternChange()
{
    if (!m_pAnalysis)
        return;
    if (AfxMessageBox(kPatternQuestion, MB_OKCANCEL) == IDOK) {
        // The analysis already holds the new pattern at this point. It is copied because the reset
        // may overwrite it, and is put back afterwards.
        const std::string chosen = m_pAnalysis->m_strMarkerPattern;
        OnReset();
        m_pAnalysis->m_strMarkerPattern = chosen;
        m_pAnalysis->NameMarkersByPattern();
        m_pAnalysis->NameSecondaryMarkers();
    } else {
        // On cancel the pattern of the last Refresh returns; anything other than kValveCloses
        // becomes kValveOpens.
        m_pAnalysis->m_strMarkerPattern = m_strPattern == CPLiftTestAnalysis::kValveCloses
                                              ? CPLiftTestAnalysis::kValveCloses
                                              : CPLiftTestAnalysis::kValveOpens;
    }
    Refresh();
}

void CPLiftSelectCyclePage::OnReset()
{
    if (AfxMessageBox(kResetQuestion, MB_YESNO) != IDYES)
        return;
    // With a sheet the reset goes through it, so other pages can follow. Without one, only the
    // primary markers are reset and this page is redrawn.
    if (CPLiftModuleAnalSheet* sheet = Sheet()) {
        sheet->ResetAfterSelectCycle();
    } else if (m_pAnalysis) {
        m_pAnalysis->ResetPrimaryMarkers();
        Refresh();
    }
}

// Null until OnInitDialog has created the graph.
CPLiftGraph* CPLiftSelectCyclePage::GetPageGraph() const
{
    return m_pGraph.get();
}

void CPLiftSelectCyclePage::OnTimeUnitChange(int unit)
{
    if (!m_pAnalysis)
        return;
    // The unit goes into the analysis first, because Refresh takes it from there.
    m_pAnalysis->SetTimeUnit(unit);
    Refresh();
    SetUnitPopups(unit);
}
