/*
 * Draws the record from its first sample as a static chart with a clock axis and annotation marks.
 * BuildGraph saves the screen points, frees the old sets, has AllocateData fill new ones, then
 * scales the axes and plots. Screen points survive between builds in m_taken, and their thinned
 * form in m_reduced, so a longer record costs only the conversion of its new samples. Printing
 * fills its own sets in full and leaves both alone. A change of channel, rate or unit discards the
 * kept points.
 */
#include "modules/plungerlift/acquisition/CPLiftContinuousGraph.h"

#include "app/graphs/CExQCGraph.h"
#include "model/test/CChannel.h"
#include "model/test/CTest.h"
#include "model/test/CXData.h"
#include "modules/plungerlift/acquisition/CPLiftMgr.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"
#include "modules/plungerlift/graphs/PLiftGraphs.h"
#include "platform/chart/QCStaticData.h"
#include "platform/chart/QCTicks.h"

#include <algorithm>
#include <cmath>

CPLiftContinuousGraph::CPLiftContinuousGraph(CPLiftTestAnalysis* analysis, bool pressure)
    : m_pAnalysis(analysis), m_bPressure(pressure)
{
    m_strCaption = "PLUNGER_LIFT";
}

CPLiftContinuousGraph::~CPLiftContinuousGraph()
{
    // The print page and the chart are closed before the point sets are released. Inside the
    // destructor, FreeData is this class's version.
    ClosePrintPage();
    Detach();
    FreeData(kGraphPageVisible);
}


void CPLiftContinuousGraph::Window(int& first, int& len) const
{
    first = 0;
    len = m_nSamples;
    // A short record is widened to one interval: 60 s at 30 samples/s is 1800 points, so 500
    // samples give a length of 1800, and 5000 samples give 5000. The length can therefore exceed
    // m_nSamples, and the rest is padding.
    const int w = static_cast<int>(m_dSeconds * m_dSampleRate);
    if (w >= len)
        len = w;  // at least one interval wide
}

void CPLiftContinuousGraph::AllocateData(int mode)
{
    const CXData* data = m_pChannel ? m_pChannel->GetEngineeringData() : nullptr;
    // Only float data is read. With any other kind, or no channel, the sample pointer is null and
    // the count 0.
    const bool floats = data && data->GetKind() == CXData::kFloat;
    m_pSamples = floats ? static_cast<const float*>(data->GetDataPointer()) : nullptr;
    m_nSamples = floats ? std::max(data->GetElementCount(), 0) : 0;
    m_nPointCount = m_nSamples;
    int first = 0, len = 0;
    Window(first, len);
    // Returning here leaves no plotted set, which BuildGraph takes as nothing to draw. The negated
    // test also stops a rate that is not a number.
    if (len <= 0 || !(m_dSampleRate > 0.0))
        return;
    PageSets& sets = Sets(mode);
    const bool screen = mode != kGraphPagePrint;
    int kept = 0;
    if (screen)
        kept = FillScreenSeries(sets, first, len);
    else
        pliftgraphs::FillSeries(m_pSamples, m_nSamples, first, len, m_dSampleRate, true, m_bPressure, sets.x, sets.y);
    m_strUnit = m_bPressure ? pliftgraphs::PressureUnit() : std::string("NOUNITS");
    auto whole = std::make_unique<QCStaticData>(sets.x.data(), sets.y.data(), len);
    // When thinning is on, the thinned points are plotted and the whole series is held in full;
    // otherwise the whole series is plotted itself. Printing thins in one go, while the screen
    // extends what it kept.
    if (m_bDecimate) {
        if (screen)
            ReduceScreenSeries(sets, len, kept);
        else
            sets.plotted = whole->ReducedCopy(pliftgraphs::ReductionFactor(len));
        sets.full = std::move(whole);
    } else {
        sets.plotted = std::move(whole);
    }
}

void CPLiftContinuousGraph::ReduceScreenSeries(PageSets& sets, int len, int kept)
{
    const int factor = pliftgraphs::ReductionFactor(len);
    // Points thinned by another factor lie at other samples, so a new factor starts the thinned
    // series from nothing.
    if (factor != m_reduced.factor) {
        m_reduced = Reduced{};
        m_reduced.factor = factor;
        kept = 0;
    }
    // Point j is page point j × factor: those inside the kept points stand.
    const size_t stand = std::min(static_cast<size_t>((std::max(kept, 0) + factor - 1) / factor), m_reduced.x.size());
    if (stand < m_reduced.x.size()) {
        // Points given up (a short record's padding): the values' range is taken again.
        m_reduced.x.resize(stand);
        m_reduced.y.resize(stand);
        // The range can only grow in the loop, so after a cut it must be taken from the points
        // that remain. With none left, the first new point sets it.
        if (stand > 0) {
            const auto [lo, hi] = std::minmax_element(m_reduced.y.begin(), m_reduced.y.end());
            m_reduced.low = *lo;
            m_reduced.high = *hi;
        }
    }
    if (const size_t wanted = static_cast<size_t>(std::max(len, 0) / factor + 1); m_reduced.x.capacity() < wanted) {
        // Room is worked out in full points and then divided by the factor, so the thinned series
        // follows the same growth rule as the full one.
        const size_t room = RoomFor(wanted * static_cast<size_t>(factor)) / static_cast<size_t>(factor) + 1;
        m_reduced.x.reserve(room);
        m_reduced.y.reserve(room);
    }
    for (size_t i = stand * static_cast<size_t>(factor); i < static_cast<size_t>(len); i += static_cast<size_t>(factor)) {
        const double y = sets.y[i];
        if (m_reduced.y.empty())
            m_reduced.low = m_reduced.high = y;
        m_reduced.low = std::min(m_reduced.low, y);
        m_reduced.high = std::max(m_reduced.high, y);
        m_reduced.x.push_back(sets.x[i]);
        m_reduced.y.push_back(y);
    }
    sets.plotted = std::make_unique<QCStaticData>(m_reduced.x.data(), m_reduced.y.data(),
                                                  static_cast<int32_t>(m_reduced.x.size()));
}

void CPLiftContinuousGraph::SetChannel(CChannel* channel)
{
    // Only a different pointer clears the kept points. A channel that restarts under the same
    // pointer needs an explicit ForgetSamples.
    if (channel != m_pChannel)
        ForgetSamples();
    m_pChannel = channel;
}

void CPLiftContinuousGraph::ForgetSamples()
{
    m_taken = Taken{};
    m_reduced = Reduced{};
}

void CPLiftContinuousGraph::KeepScreenSeries()
{
    PageSets& sets = Sets(kGraphPageVisible);
    // After one call the page's vectors have been moved out, so a second call stops here and does
    // not overwrite the kept points with empty ones.
    if (sets.x.empty())
        return;
    m_taken.x = std::move(sets.x);
    m_taken.y = std::move(sets.y);
}

size_t CPLiftContinuousGraph::RoomFor(size_t points) const
{
    // The longest recording the manager makes at this rate (its address space only: the pages
    // are taken as the points fill them), up to kMostPointsKept; beyond it half as much again.
    const double rate = m_dSampleRate > 0.0 ? m_dSampleRate : 0.0;
    const double longest = std::min(rate * 3600.0 * CPLiftMgr::kHours, static_cast<double>(kMostPointsKept));
    // The new room is at least half as much again as asked: 1000 points reserve 1500 or more. With
    // no valid rate this rule alone decides.
    return std::max(points + points / 2, static_cast<size_t>(longest));
}

int CPLiftContinuousGraph::FillScreenSeries(PageSets& sets, int first, int len)
{
    const std::string unit = m_bPressure ? pliftgraphs::PressureUnit() : std::string();
    // Kept points are reused only if start, rate and unit match, the record has not become
    // shorter, and the vectors still hold every counted sample. Anything else fills from the
    // beginning. An acoustic series has an empty unit, so a pressure unit change does not touch
    // it.
    const bool same = first == m_taken.first && m_dSampleRate == m_taken.rate && unit == m_taken.unit &&
                      m_nSamples - first >= m_taken.samples && m_taken.x.size() == m_taken.y.size() &&
                      m_taken.x.size() >= static_cast<size_t>(m_taken.samples);
    // With 600 samples kept and 900 now recorded, 600 points stand and only 300 are converted.
    int from = same ? std::min(m_taken.samples, len) : 0;
    std::vector<double> x = std::move(m_taken.x), y = std::move(m_taken.y);
    if (!same)
        x.clear(), y.clear();
    // Room for the page at once, so no later snapshot moves every point it holds.
    if (const size_t wanted = static_cast<size_t>(std::max(len, 0)); x.capacity() < wanted || y.capacity() < wanted) {
        const size_t room = RoomFor(wanted);
        x.reserve(room);
        y.reserve(room);
    }
    // This cuts off padding from an earlier, shorter record, which the new tail replaces with real
    // samples.
    x.resize(static_cast<size_t>(from));
    y.resize(static_cast<size_t>(from));
    std::vector<double> tailX, tailY;
    pliftgraphs::FillSeries(m_pSamples, m_nSamples, first + from, len - from, m_dSampleRate, true, m_bPressure, tailX,
                            tailY);
    x.insert(x.end(), tailX.begin(), tailX.end());
    y.insert(y.end(), tailY.begin(), tailY.end());
    sets.x = std::move(x);
    sets.y = std::move(y);
    // The vectors now belong to the page, and only the description of them stays here.
    // KeepScreenSeries must bring them back before the next fill, or the size test fails and
    // everything is converted again.
    m_taken = Taken{};
    m_taken.first = first;
    // Only real samples are counted, not padding: 500 samples in a length of 1800 count as 500, so
    // the next fill resumes at sample 500.
    m_taken.samples = std::clamp(m_nSamples - first, 0, len);
    m_taken.rate = m_dSampleRate;
    m_taken.unit = unit;
    return from;
}

CTime CPLiftContinuousGraph::GetStartTime() const
{
    CPLiftMgr* manager = CPLiftMgr::GetPLiftMgr();
    // The manager's test comes first, then the analysis' test, and the stored time only when
    // neither exists.
    CTest* test = manager ? manager->GetTest() : nullptr;
    if (!test && m_pAnalysis)
        test = m_pAnalysis->GetTest();
    return test ? test->GetSecondTime() : m_startTime;
}

void CPLiftContinuousGraph::BuildGraph(CExQCGraph* graph)
{
    if (!graph)
        return;
    const int mode = graph->GetMode();
    m_marks.clear();
    // The points must be moved out before FreeSets, which would otherwise release them and force a
    // full conversion.
    if (mode != kGraphPagePrint)
        KeepScreenSeries();
    FreeSets(mode);
    AllocateData(mode);
    QCStaticData* plotted = Sets(mode).plotted.get();
    if (!plotted)
        return;
    // For thinned screen points the limits are already known, which spares a pass over the series.
    if (mode != kGraphPagePrint && m_bDecimate && !m_reduced.x.empty()) {
        // The screen's points rise in x, and their values' range grows with them.
        m_dXAxisMin = m_reduced.x.front();
        m_dXAxisMax = m_reduced.x.back();
        m_dYAxisMin = m_reduced.low;
        m_dYAxisMax = m_reduced.high;
    } else {
        plotted->GetXRange(m_dXAxisMin, m_dXAxisMax);
        plotted->GetYRange(m_dYAxisMin, m_dYAxisMax);
    }
    double yStep = 0.0;
    AutoScale(m_dYAxisMin, m_dYAxisMax, yStep, 0.0, 0.0, 1.0, 1.0);
    // A single point has no width, so the tick would be 0; the axis call below then uses 1.
    const double xTick = (m_dXAxisMax - m_dXAxisMin) / TickDivisions();
    graph->SetTextAttributes(0, "Arial", 8, 0);
    graph->ScalePlotArea(m_dXAxisMin, m_dYAxisMin, m_dXAxisMax, m_dYAxisMax);
    graph->SetAxesIntercepts(m_dXAxisMin, m_dYAxisMin);
    graph->SetLineAttributes(0, 1, 0);
    m_pXAxis = graph->LinearAxis(xTick > 0.0 ? xTick : 1.0, m_nTickOption, 0);
    QCAxisLabels* clock = graph->AxisLabels(m_pXAxis, 0, 0, 0, 0, nullptr);
    // The x values are offsets from the start of the test, so its start time is given to the clock
    // labels as their base.
    graph->SetLabelFormat(clock, QCLabelFormat::Clock, static_cast<double>(GetStartTime().GetTime()));
    graph->AxisTitle(m_pXAxis, 0, m_strXTitle);
    m_pYAxis = graph->LinearAxis(yStep, m_nTickOption, 1);
    graph->AxisLabels(m_pYAxis, 1, 0, m_nYLabelDecimals, 0, nullptr);
    graph->AxisTitle(m_pYAxis, 1, m_strYTitle);
    graph->SetLineAttributes(0, 1, pliftgraphs::Rgb(200, 200, 200));
    if (m_nYGrid)
        graph->Grid(m_pYAxis, 0);
    if (m_nXGrid)
        graph->Grid(m_pXAxis, 0);
    graph->SetLineAttributes(0, 1, m_nLineColor);
    m_pPlot = graph->AddPlotC(plotted, 0, m_nLineColor, 7, 2, 1);
    // Must be set before RedrawMarks, which does nothing on a graph not yet built.
    m_bBuilt = 1;
    RedrawMarks();
}

void CPLiftContinuousGraph::RedrawMarks()
{
    CExQCGraph* graph = GetChart();
    if (!graph || !m_bBuilt)
        return;
    // The old marks are taken off the chart first, so repeated calls do not pile them up.
    for (QCObject* mark : m_marks)
        graph->RemoveObject(mark);
    const double rate = m_dSampleRate > 0.0 ? m_dSampleRate : 1.0;
    m_marks = pliftgraphs::MarkAnnotations(graph, m_pXAxis, m_pYAxis, m_pAnalysis,
                                           [rate](int index) { return index / rate; }, m_dXAxisMin, m_dXAxisMax,
                                           m_dYAxisMax, m_dYAxisMin);
    graph->Redraw();
}

void CPLiftContinuousGraph::FreeData(int mode)
{
    if (mode != kGraphPagePrint) {
        m_marks.clear();
        // The screen points are moved to m_taken before the base class frees the sets, so a graph
        // closed and opened again need not convert them anew.
        KeepScreenSeries();
    }
    CStaticGraph::FreeData(mode);
}
