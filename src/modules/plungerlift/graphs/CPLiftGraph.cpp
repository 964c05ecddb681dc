/*
 * Draws pressure and acoustic traces over a window of samples, with markers, a cursor and
 * annotation marks on top. BuildGraph does the heavy work: PrepareChannelData copies and thins the
 * samples, the axis builders scale and plot them, and the markers come last. RefreshMarkers then
 * changes only the overlay, relying on the window, axes and limits the build left behind. Derived
 * graphs choose window, traces, markers and selection through virtual methods, and a click reaches
 * them through MoveSelectedMarker.
 */
#include "modules/plungerlift/graphs/CPLiftGraph.h"

#include "app/graphs/CExQCGraph.h"
#include "modules/plungerlift/analysis/CAnnotation.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"
#include "modules/plungerlift/graphs/PLiftGraphs.h"
#include "modules/plungerlift/graphs/PLiftTimeAxis.h"
#include "platform/chart/QCObject.h"
#include "platform/chart/QCStaticData.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kBlack = 0, kBlue = 1, kGreen = 2, kRed = 4;  // palette
constexpr int kAnnotationGrey = pliftgraphs::Rgb(115, 115, 115);

} // namespace

CPLiftGraph::CPLiftGraph(CPLiftTestAnalysis* analysis, double plotBottom) : m_pAnalysis(analysis)
{
    SetPlotAreaFractions(0.07, 0.05, 0.99, plotBottom, pliftgraphs::Rgb(245, 245, 245));
}

CPLiftGraph::~CPLiftGraph()
{
    // The print page and the window are let go before FreeData destroys the series they plot.
    ClosePrintPage();
    Detach();
    FreeData(kGraphPageVisible);
}

// The thinning factor by window size: up to 30000 samples give 1, 30001 to 60000 give 3, 60001 to
// 100000 give 5, and more give 8.
int CPLiftGraph::ReductionFactor(int points)
{
    if (points >= 100001)
        return 8;
    if (points >= 60001)
        return 5;
    return points > 30000 ? 3 : 1;
}

void CPLiftGraph::FreeData(int /*mode*/)
{
    for (Series& s : m_series) {
        // Both sets leave the chart before the assignment below destroys them. The axes, markers
        // and marks came from the chart, so their pointers are only forgotten.
        RemoveDataSet(s.plotted.get());
        RemoveDataSet(s.full.get());
        s = Series{};
    }
    m_pCursor.reset();
    m_pCursorPlot = nullptr;
    m_labels.clear();
    m_markers.clear();
    m_marks.clear();
    m_pTimeAxis = m_pPressureAxis = m_pAcousticAxis = nullptr;
}

int CPLiftGraph::RecordLength() const
{
    return m_pAnalysis ? m_pAnalysis->GetNumPoints() : 0;
}

bool CPLiftGraph::AnyDrawn() const
{
    return m_series[kTubing].plotted || m_series[kCasing].plotted || m_series[kAcoustic].plotted;
}

// Without an analysis, or with an empty window, every series stays empty; AnyDrawn is then false
// and BuildGraph stops before it touches the chart.
void CPLiftGraph::PrepareChannelData()
{
    for (Series& s : m_series)
        s = Series{};
    m_pCursor.reset();
    if (!m_pAnalysis)
        return;
    const CPLiftTestAnalysis& a = *m_pAnalysis;
    // A trace needs recorded data as well as the consent of ShowsTrace, which derived graphs may
    // override.
    const bool plotted[3] = {a.HasTubingData() && ShowsTrace(kTubing), a.HasCasingData() && ShowsTrace(kCasing),
                             a.HasAcousticData() && ShowsTrace(kAcoustic)};
    int start = 0, end = 0;
    GetSampleWindow(start, end);
    const int n = end - start;
    if (n <= 0)
        return;
    // Taken from the window, not the whole record, so a narrower view shows more detail: 90000
    // samples are thinned by 5, a view of 20000 not at all.
    m_nReduction = ReductionFactor(n);
    const float* data[3] = {a.GetTubingData(), a.GetCasingData(), a.GetAcousticData()};
    const int counts[3] = {a.GetTubingCount(), a.GetCasingCount(), a.GetAcousticCount()};
    for (int t = 0; t < 3; ++t) {
        if (!plotted[t])
            continue;
        Series& s = m_series[t];
        // The samples as stored (psig); the drawn copy is converted below.
        pliftgraphs::FillSeries(data[t], counts[t], start, n, 1.0, false, false, s.x, s.y);
        s.full = std::make_unique<QCStaticData>(s.x.data(), s.y.data(), n);
        // Even a factor of 1 goes through ReducedCopy, so the plotted set is a separate object
        // whose values can be converted without changing the full one.
        s.plotted = s.full->ReducedCopy(m_nReduction);
    }
    const std::string unit = pliftgraphs::PressureUnit();
    // Only the two pressures are converted; the acoustic values are plotted as stored.
    for (int t : {kTubing, kCasing}) {
        if (QCStaticData* shown = m_series[t].plotted.get())
            for (int32_t k = 0; k < shown->GetCount(); ++k)
                shown->GetY()[k] = pliftgraphs::ToPressureUnit(shown->GetY()[k], unit);
    }
    m_dCursorX = m_dCursorY = 0.0;
    m_cursorX = {0.0};
    m_cursorY = {0.0};
    // A single point at 0, 0 for now; MoveMarkers writes the selected marker's position into the
    // two vectors.
    m_pCursor = std::make_unique<QCStaticData>(m_cursorX.data(), m_cursorY.data(), 1);
}

// Tubing and casing share one scale that covers both ranges, so their curves can be compared
// directly. With neither trace shown no axis is made and m_pPressureAxis stays null, which
// GetValueAxis relies on.
void CPLiftGraph::BuildPressureAxis(CExQCGraph* graph, bool acousticInFront)
{
    const QCStaticData* tubing = m_series[kTubing].plotted.get();
    const QCStaticData* casing = m_series[kCasing].plotted.get();
    if (!tubing && !casing)
        return;
    if (tubing && casing)
        GetCombinedRange(tubing, casing, m_dPressMin, m_dPressMax);
    else
        (tubing ? tubing : casing)->GetYRange(m_dPressMin, m_dPressMax);
    double step = 0.0;
    AutoScale(m_dPressMin, m_dPressMax, step, 0.0, 0.0, 1.0, 1.0);
    // The chart works with one current scale, so it is set just before the axis and plots that use
    // it; the acoustic builder and BuildGraph set it again for theirs.
    graph->ScalePlotArea(m_dWindowStart, m_dPressMin, m_dWindowEnd, m_dPressMax);
    graph->SetAxesIntercepts(m_dWindowStart, m_dPressMin);
    ApplyTextAttributes(graph);
    graph->SetLineAttributes(0, 1, kBlack);
    m_pPressureAxis = graph->LinearAxis(step, 1, 1);
    graph->AxisLabels(m_pPressureAxis, 1, 0, CPLiftTestAnalysis::GetAxisDecimals(m_dPressMin, m_dPressMax), 0, nullptr);
    // Behind the acoustic trace the pressures get paler tints, so the front curve stands out.
    if (tubing)
        m_series[kTubing].plot = graph->AddPlotC(m_series[kTubing].plotted.get(), 0,
                                                 acousticInFront ? pliftgraphs::Rgb(150, 200, 150) : kGreen, 7, 1, 1);
    if (casing)
        m_series[kCasing].plot = graph->AddPlotC(m_series[kCasing].plotted.get(), 0,
                                                 acousticInFront ? pliftgraphs::Rgb(150, 150, 200) : kBlue, 7, 1, 1);
}

void CPLiftGraph::BuildAcousticAxis(CExQCGraph* graph, bool acousticInFront)
{
    QCStaticData* acoustic = m_series[kAcoustic].plotted.get();
    if (!acoustic)
        return;
    acoustic->GetYRange(m_dAcuMin, m_dAcuMax);
    double step = 0.0;
    AutoScale(m_dAcuMin, m_dAcuMax, step, 0.0, 0.0, 1.0, 1.0);
    const bool pressure = m_series[kTubing].plotted || m_series[kCasing].plotted;
    // Next to pressures the acoustic axis crosses at the right end of the window; alone it takes
    // the usual place on the left.
    graph->SetAxesIntercepts(pressure ? m_dWindowEnd : m_dWindowStart, m_dAcuMin);
    graph->ScalePlotArea(m_dWindowStart, m_dAcuMin, m_dWindowEnd, m_dAcuMax);
    graph->SetLineAttributes(0, 1, kBlack);
    m_pAcousticAxis = graph->LinearAxis(step, 1, 1);
    if (pressure) {
        // Beside the pressures the acoustic trace keeps its own scale without an axis.
        graph->SetAxisOption(m_pAcousticAxis, 0);
    } else {
        graph->AxisLabels(m_pAcousticAxis, 1, 0, CPLiftTestAnalysis::GetAxisDecimals(m_dAcuMin, m_dAcuMax), 0, nullptr);
    }
    m_series[kAcoustic].plot =
        graph->AddPlotC(acoustic, 0, acousticInFront ? kBlack : pliftgraphs::Rgb(200, 200, 200), 7, 1, 1);
}

void CPLiftGraph::BuildTimeLabels(CExQCGraph* graph, double start, double end, double step)
{
    m_labels.clear();
    if (m_pAnalysis)
        plifttimeaxis::AddTimeLabels(graph, *m_pAnalysis, m_pTimeAxis, start, end, step, m_labels);
}

// Follows the same preference as GetValueAxis: the pressure range wins and the acoustic one serves
// when it is the only axis. Markers span these limits, so both methods must agree on the axis.
double CPLiftGraph::GetValueMin() const
{
    return m_pPressureAxis || !m_pAcousticAxis ? m_dPressMin : m_dAcuMin;
}

double CPLiftGraph::GetValueMax() const
{
    return m_pPressureAxis || !m_pAcousticAxis ? m_dPressMax : m_dAcuMax;
}

QCAxis* CPLiftGraph::GetValueAxis() const
{
    return m_pPressureAxis ? m_pPressureAxis : m_pAcousticAxis;
}

void CPLiftGraph::BuildGraph(CExQCGraph* graph)
{
    // Freed before the checks below, so switching off the last trace leaves no pointers to the
    // previous build.
    FreeData(kGraphPageVisible);
    PrepareChannelData();
    if (!graph || !AnyDrawn())
        return;
    // One trace is enough for the time range, since all of them were filled from the same start
    // and count.
    const QCStaticData* first = m_series[kTubing].plotted ? m_series[kTubing].plotted.get()
                                : m_series[kCasing].plotted ? m_series[kCasing].plotted.get()
                                                            : m_series[kAcoustic].plotted.get();
    first->GetXRange(m_dWindowStart, m_dWindowEnd);
    // NiceRange gets copies because only its step is used; the window keeps its exact sample
    // limits.
    double lo = m_dWindowStart, hi = m_dWindowEnd, step = 0.0;
    NiceRange(lo, hi, step, 4, 8);
    // A window of one sample has equal ends. Sample 500 alone becomes 500 to 501, and a step that
    // is not positive falls back to that full width, so neither scale nor tick step is zero.
    if (!(m_dWindowEnd > m_dWindowStart))
        m_dWindowEnd = m_dWindowStart + 1.0;
    if (!(step > 0.0))
        step = m_dWindowEnd - m_dWindowStart;
    // What is built last lies on top.
    const bool acousticInFront = AcousticInFront();
    if (acousticInFront) {
        BuildPressureAxis(graph, true);
        BuildAcousticAxis(graph, true);
    } else {
        BuildAcousticAxis(graph, false);
        BuildPressureAxis(graph, false);
    }
    ApplyTextAttributes(graph);
    const double vmin = GetValueMin(), vmax = GetValueMax();
    // The builder that ran last may have left the acoustic scale in force. Setting the limits
    // again ties the time axis, the cursor and the markers to the axis GetValueAxis returns.
    graph->ScalePlotArea(m_dWindowStart, vmin, m_dWindowEnd, vmax);
    graph->SetAxesIntercepts(m_dWindowStart, vmin);
    graph->SetLineAttributes(0, 1, kBlack);
    m_pTimeAxis = graph->LinearAxis(step, 1, 0);
    BuildTimeLabels(graph, m_dWindowStart, m_dWindowEnd, step);
    QCAxis* value = GetValueAxis();
    graph->AxisTitle(m_pTimeAxis, 0, m_pAnalysis->GetTimeUnitName());
    m_pCursorPlot = graph->AddPlotB(m_pCursor.get(), 2, 12, kRed, kRed, 0, 0);
    for (const MarkerSpec& spec : GetShownMarkers()) {
        MarkerObjects objects;
        objects.spec = spec;
        // An entry without a marker still gets a line and an empty label, at 0, so m_markers holds
        // one item per entry; ShowMarkersInWindow hides it.
        const double at = spec.marker ? spec.marker->GetIndex() : 0.0;
        graph->SetLineAttributes(0, 0, spec.colour);
        objects.line = graph->AddLine(m_pTimeAxis, value, at, vmax, at, vmin);
        graph->SetTextAttributes(spec.colour, "Arial", 10, 0);
        objects.label = graph->AddText(m_pTimeAxis, value, spec.marker ? spec.marker->GetLabel() : std::string(), at,
                                       vmax, LabelPlacement(at), 0);
        m_markers.push_back(objects);
    }
    PlaceMarkerLabels();
    m_bBuilt = 1;
    // Graphs with a selectable marker dash it and place the cursor at once, without waiting for
    // the first refresh.
    if (MovesMarkersWhenBuilt())
        MoveMarkers();
}

void CPLiftGraph::ShowMarkersInWindow()
{
    CExQCGraph* graph = GetChart();
    if (!graph)
        return;
    for (const MarkerObjects& m : m_markers) {
        // A missing marker counts as -1 and is hidden like one with a negative index. Both ends of
        // the window count as inside.
        const int at = m.spec.marker ? m.spec.marker->GetIndex() : -1;
        const bool inside = at >= 0 && at >= m_dWindowStart && at <= m_dWindowEnd;
        graph->ShowObject(m.line, inside ? 1 : 0);
        graph->ShowObject(m.label, inside ? 1 : 0);
    }
}

void CPLiftGraph::MoveMarkers()
{
    CExQCGraph* graph = GetChart();
    if (!graph)
        return;
    const double vmin = GetValueMin(), vmax = GetValueMax();
    const int selection = GetSelection();
    for (MarkerObjects& m : m_markers) {
        // Fixed markers, with selection -1, keep their solid line and their place.
        if (m.spec.selection < 0 || !m.line)
            continue;
        const bool selected = m.spec.selection == selection;
        m.line->line.style = selected ? 1 : 0;
        if (selected) {
            // The cursor sits at the foot of the selected line. When no marker matches the
            // selection it keeps its last position, which is 0, 0 after a build.
            m_dCursorX = m.spec.marker ? m.spec.marker->GetIndex() : 0.0;
            m_dCursorY = vmin;
        }
    }
    // The vectors get their single element in PrepareChannelData, so this method must not run
    // before a build; RefreshMarkers makes sure of that with AnyDrawn.
    m_cursorX[0] = m_dCursorX;
    m_cursorY[0] = m_dCursorY;
    for (MarkerObjects& m : m_markers) {
        if (m.spec.selection < 0)
            continue;
        const double at = m.spec.marker ? m.spec.marker->GetIndex() : 0.0;
        graph->MoveObject(m.line, at, vmax, at, vmin);
        graph->MoveObject(m.label, at, vmax);
    }
    // A move can change the order and spacing of the markers, so the label places are worked out
    // afresh.
    PlaceMarkerLabels();
}

void CPLiftGraph::PlaceMarkerLabels()
{
    // Over the plot's top edge, centred on the line; a marker closer to the one before than a
    // label is wide ([A] [1] [2] in a long view) hangs its label just inside the plot beside
    // its line instead, so neighbouring labels never run together.
    std::vector<MarkerObjects*> shown;
    // Markers with a negative index are left out, so they take no room from the labels that are
    // shown.
    for (MarkerObjects& m : m_markers)
        if (m.label && m.spec.marker && m.spec.marker->GetIndex() >= 0)
            shown.push_back(&m);
    // Each label is judged against those to its left, so the order must be by position and not by
    // the order of the list.
    std::sort(shown.begin(), shown.end(), [](const MarkerObjects* x, const MarkerObjects* y) {
        return x->spec.marker->GetIndex() < y->spec.marker->GetIndex();
    });
    const double apart = 0.045 * (m_dWindowEnd - m_dWindowStart);
    double lastOver = -1e300, lastInside = -1e300;
    for (MarkerObjects* m : shown) {
        const double at = m->spec.marker->GetIndex();
        // In a window of 0 to 1000 a label counts as 45 wide. With markers at 100, 120 and 160,
        // the first goes over the plot, the second is only 20 away and hangs inside, and the third
        // is 60 from the first and goes over again.
        if (at - lastOver >= apart || at - lastInside < apart) {
            m->label->placement = LabelPlacement(at);
            lastOver = at;
        } else {
            // Within one label width of the right end, beyond 955 in that window, the label uses
            // the other alignment so that it stays in the plot.
            m->label->placement = m_dWindowEnd - at < apart ? 2 : 0;  // right or left, top
            lastInside = at;
        }
    }
}

int CPLiftGraph::LabelPlacement(double at) const
{
    // Centred over its line, but a marker at an end of the window keeps its label over the
    // plot: not over the value labels on the left, not cut at the right.
    const double near = 0.02 * (m_dWindowEnd - m_dWindowStart);
    // In a window of 0 to 1000 the margin is 20, so a marker at 10 gets 8, one at 990 gets 10 and
    // one at 500 gets 14.
    if (at - m_dWindowStart < near)
        return 8;   // left, bottom
    if (m_dWindowEnd - at < near)
        return 10;  // right, bottom
    return 14;      // centre, bottom
}

void CPLiftGraph::DrawAnnotationMarks()
{
    CExQCGraph* graph = GetChart();
    if (!graph)
        return;
    // The old lines are taken off the chart before the list is cleared; otherwise each refresh
    // would leave another set behind.
    for (QCObject* mark : m_marks)
        graph->RemoveObject(mark);
    m_marks.clear();
    const double vmin = GetValueMin(), vmax = GetValueMax();
    graph->SetLineAttributes(2, 1, kAnnotationGrey);
    for (const int index : MarkedAnnotations()) {
        const double at = index;
        // Strictly inside: a mark on the window's edge would sit on the axis.
        if (at > m_dWindowStart && at < m_dWindowEnd)
            if (QCObject* line = graph->AddLine(m_pTimeAxis, GetValueAxis(), at, vmax, at, vmin))
                m_marks.push_back(line);
    }
}

bool CPLiftGraph::ShowsTrace(Trace t) const
{
    if (!m_pAnalysis)
        return false;
    switch (t) {
    case kTubing: return m_pAnalysis->m_bShowTubing != 0;
    case kCasing: return m_pAnalysis->m_bShowCasing != 0;
    default: return m_pAnalysis->m_bShowAcoustic != 0;
    }
}

// Only a foreground value of 1 puts the acoustic trace on top; any other value, or no analysis,
// leaves the pressures in front.
bool CPLiftGraph::AcousticInFront() const
{
    return m_pAnalysis && m_pAnalysis->m_nForeground == 1;
}

std::vector<int> CPLiftGraph::MarkedAnnotations() const
{
    std::vector<int> indexes;
    // With annotations switched off the list is empty, so DrawAnnotationMarks just removes the old
    // marks. Positions outside the window are returned too and dropped there.
    if (m_pAnalysis && m_pAnalysis->m_bShowAnnotations)
        for (const auto& annotation : m_pAnalysis->GetAnnotations())
            indexes.push_back(annotation->GetIndex());
    return indexes;
}

// Hiding the markers outside the window and drawing the annotation marks happen here and not in
// BuildGraph, so a fresh build needs this call as well. The redraw comes last and shows all
// changes together.
void CPLiftGraph::RefreshMarkers()
{
    if (!AnyDrawn())
        return;
    ShowMarkersInWindow();
    MoveMarkers();
    DrawAnnotationMarks();
    if (CExQCGraph* graph = GetChart())
        graph->Redraw();
}

// Moves the selected marker to the clicked sample. The refresh is put off until the event is over,
// because it replaces the very chart whose click is still being handled.
int CPLiftGraph::OnGraphLButtonDown()
{
    CExQCGraph* graph = GetChart();
    if (!AnyDrawn() || !graph)
        return 1;
    double x = 0.0, y = 0.0;
    // The click against the value axis' scale, the x truncated to a sample.
    const QCAxis* value = GetValueAxis();
    // A press the chart cannot place leaves the marker where it is and asks for no refresh.
    if (!graph->GetPressPosition(value ? value->scale : nullptr, x, y))
        return 1;
    // The fraction is dropped, so 1234.9 moves the marker to sample 1234. The derived graph
    // decides which marker that is and may limit the position.
    MoveSelectedMarker(static_cast<int>(x));
    // The page's refresh builds this chart again.
    AfterThisEvent(m_refresh);
    return 1;
}
