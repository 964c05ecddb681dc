/*
 * Draws one or two quantities of an analysis against time and turns a click on the chart into a
 * time position for the owner. Each build first frees the previous one, then collects the points,
 * works out the ranges, and lays down the left scale, axes and curve before the right ones. The
 * ranges found by the build stay in members, which the click test reads later. Without a left
 * curve nothing else is drawn, so the right quantity depends on the left one having data.
 */
#include "modules/plungerlift/graphs/CPlotsGraph.h"

#include "app/graphs/CExQCGraph.h"
#include "model/MissingValue.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"
#include "modules/plungerlift/graphs/PLiftGraphs.h"
#include "modules/plungerlift/graphs/PLiftTimeAxis.h"
#include "platform/chart/QCAxis.h"
#include "platform/chart/QCStaticData.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kBlue = 1, kGreen = 2, kRed = 4;

// False for the missing-value marker and for NaN or infinity, so none of these can reach the
// ranges or the curves.
bool HasValue(double v)
{
    return v != kMissingValue && std::isfinite(v);
}

} // namespace

CPlotsGraph::CPlotsGraph(CPLiftTestAnalysis* analysis) : m_pAnalysis(analysis)
{
    SetPlotAreaFractions(0.15, 0.05, 0.85, 0.85, pliftgraphs::Rgb(245, 245, 245));
}

CPlotsGraph::~CPlotsGraph()
{
    // FreeData is virtual and has to run here: once this destructor ends, the base class can no
    // longer reach this override.
    ClosePrintPage();
    Detach();
    FreeData(kGraphPageVisible);
}

bool CPlotsGraph::IsInvertedType(int type, bool invertVelocity)
{
    return type == 16 || (type == 17 && invertVelocity);
}

void CPlotsGraph::FreeData(int /*mode*/)
{
    // The data sets are taken off the chart while they still exist, and only then destroyed. The
    // axis and indicator pointers are just cleared, which also makes later clicks do nothing until
    // the next build.
    RemoveDataSet(m_pLeft.get());
    RemoveDataSet(m_pRight.get());
    m_pLeft.reset();
    m_pRight.reset();
    m_labels.clear();
    m_pLeftAxis = m_pRightAxis = m_pTimeAxis = nullptr;
    m_pIndicator = nullptr;
}

// Returns null for type 0, for a plot window without both ends, or when fewer than two points have
// a value. The caller's x and y are emptied in each of these early cases except the last, where
// they may keep a single point.
std::unique_ptr<QCStaticData> CPlotsGraph::MakeSet(int type, std::vector<double>& x, std::vector<double>& y)
{
    x.clear();
    y.clear();
    CPLiftTestAnalysis& a = *m_pAnalysis;
    if (type == 0 || !HasValue(a.m_dPlotStart) || !HasValue(a.m_dPlotEnd))
        return nullptr;
    const int start = static_cast<int>(a.m_dPlotStart), end = static_cast<int>(a.m_dPlotEnd);
    const int origin = a.GetMarkerAIndex();
    std::vector<double> values, positions;
    // The values are asked for relative to marker A, the times by absolute sample index. With
    // marker A at 1000 and a window of 1500 to 4000, this call gets 500 to 3000 and
    // BuildTimeSeries gets 1500 to 4000.
    a.BuildSeries(type, values, true, start - origin, end - origin);
    if (values.size() <= 1)
        return nullptr;
    a.BuildTimeSeries(positions, start, end);
    // Only the length common to both is paired, so neither vector is read past its end.
    const size_t n = std::min(values.size(), positions.size());
    for (size_t k = 0; k < n; ++k)
        if (HasValue(values[k])) {
            // Time and value are kept or dropped together: values 5, missing, 7 at times 0, 1, 2
            // leave the points (0, 5) and (2, 7).
            x.push_back(positions[k]);
            y.push_back(values[k]);
        }
    if (x.size() <= 1)
        return nullptr;
    return std::make_unique<QCStaticData>(x.data(), y.data(), static_cast<int32_t>(x.size()));
}

void CPlotsGraph::BuildSeries()
{
    m_pLeft = MakeSet(m_pAnalysis->m_nLeftPlotType, m_leftX, m_leftY);
    m_pRight = m_pLeft ? MakeSet(m_pAnalysis->m_nRightPlotType, m_rightX, m_rightY) : nullptr;
}

void CPlotsGraph::BuildGraph(CExQCGraph* graph)
{
    FreeData(kGraphPageVisible);
    m_bShared = false;
    if (!m_pAnalysis)
        return;
    // The sets are built even when there is no chart to draw on, so GetLeftSet and GetRightSet
    // still answer.
    BuildSeries();
    if (!graph)
        return;
    CPLiftTestAnalysis& a = *m_pAnalysis;
    // A quantity with no value in the window is said so in place of a curve.
    // One worked out from the well's depths while they are missing says what to enter.
    double below = 0.0;
    // Writes the message at height y and each missing input 0.05 further on: a message at 0.45
    // puts two such lines at 0.50 and 0.55.
    auto noValues = [&](int type, double y) {
        y = std::max(y, below);
        graph->SetTextAttributes(0, "Arial", 10, 1);
        graph->AddPageText(a.GetSeriesName(type, false) + ": NO DATA AVAILABLE", 0.5, y, 6, 1);
        if (!CPLiftTestAnalysis::IsRecordedSeries(type))
            for (const std::string& line : a.GetMissingInputLines())
                graph->AddPageText(line, 0.5, y += 0.05, 6, 1);
        below = y + 0.05;
    };
    if (!m_pLeft) {
        if (a.m_nLeftPlotType != 0) {
            noValues(a.m_nLeftPlotType, 0.45);
            m_bBuilt = 1;
        }
        return;
    }
    m_pLeft->GetXRange(m_dXLo, m_dXHi);
    // NiceRange works on copies, so only its tick is used and the time axis keeps the exact first
    // and last times of the left curve.
    double lo = m_dXLo, hi = m_dXHi;
    NiceRange(lo, hi, m_dXTick, 4, 8);
    // A range without width becomes 1.0 wide, and a tick that is not positive becomes the whole
    // range, so the axis has a usable scale and step.
    if (!(m_dXHi > m_dXLo))
        m_dXHi = m_dXLo + 1.0;
    if (!(m_dXTick > 0.0))
        m_dXTick = m_dXHi - m_dXLo;
    const bool invertVelocity = a.m_bInvertVelocity != 0;
    const int unit = a.GetTimeUnit();
    const std::string xTitle =
        (unit == CPLiftTestAnalysis::kClock ? "Time - " : "Elapsed Time - ") + a.GetTimeUnitName();
    auto titles = [&] {
        graph->SetTextAttributes(0, "Arial", 10, 1);
        graph->AxisTitle(m_pLeftAxis, 1, a.GetSeriesName(a.m_nLeftPlotType, true));
        graph->AxisTitle(m_pTimeAxis, 0, xTitle);
    };
    ApplyTextAttributes(graph);
    // One scale serves both curves only if the right set exists, the flag is on and the analysis
    // calls the two types a same-axis pair.
    m_bShared = m_pRight && a.m_bBaseRightOffLeft && a.IsSameAxisPair();
    double tick = 0.0;
    if (m_bShared) {
        GetCombinedRange(m_pLeft.get(), m_pRight.get(), m_dLeftMin, m_dLeftMax);
        AutoScale(m_dLeftMin, m_dLeftMax, tick, 0.0, 0.0, 1.0, 1.0);
    } else {
        m_pLeft->GetYRange(m_dLeftMin, m_dLeftMax);
        AutoScale(m_dLeftMin, m_dLeftMax, tick, 0.0, 0.0, 1.0, 1.0);
        // Swapping the ends turns the axis over: 0 to 8000 becomes 8000 to 0, with 8000 at the
        // lower edge. IsLeftInverted relies on this order.
        if (IsInvertedType(a.m_nLeftPlotType, invertVelocity))
            std::swap(m_dLeftMin, m_dLeftMax);
    }
    graph->ScalePlotArea(m_dXLo, m_dLeftMin, m_dXHi, m_dLeftMax);
    // The axes cross at the first value of the scale, so the time axis stays at the same edge when
    // the ends are swapped.
    graph->SetAxesIntercepts(m_dXLo, m_dLeftMin);
    graph->SetLineAttributes(0, 1, 0);
    m_pTimeAxis = graph->LinearAxis(m_dXTick, 1, 0);
    m_pLeftAxis = graph->LinearAxis(tick, 1, 1);
    if (a.m_bDrawGridLines)
        graph->Grid(m_pLeftAxis, 0);
    graph->AxisLabels(m_pLeftAxis, 1, 0, CPLiftTestAnalysis::GetAxisDecimals(m_dLeftMin, m_dLeftMax), 0, nullptr);
    plifttimeaxis::AddTimeLabels(graph, a, m_pTimeAxis, m_dXLo, m_dXHi, m_dXTick, m_labels);
    graph->AddPlotC(m_pLeft.get(), 0, kGreen, 7, 2, 1);
    titles();
    if (m_pRight) {
        if (m_bShared) {
            graph->AddPlotC(m_pRight.get(), 0, kBlue, 7, 2, 1);
            graph->SetTextAttributes(kBlue, "Arial", 10, 1);
            graph->AxisTitle(m_pLeftAxis, 1, a.GetSeriesName(a.m_nLeftPlotType, true) + "  /  " +
                                                 a.GetSeriesName(a.m_nRightPlotType, true));
        } else {
            m_pRight->GetYRange(m_dRightMin, m_dRightMax);
            double rtick = 0.0;
            AutoScale(m_dRightMin, m_dRightMax, rtick, 0.0, 0.0, 1.0, 1.0);
            if (IsInvertedType(a.m_nRightPlotType, invertVelocity))
                std::swap(m_dRightMin, m_dRightMax);
            ApplyTextAttributes(graph);
            // The same plot area is scaled again with the same time range, which keeps both curves
            // aligned in time while the right one gets its own values.
            graph->ScalePlotArea(m_dXLo, m_dRightMin, m_dXHi, m_dRightMax);
            graph->SetAxesIntercepts(m_dXHi, m_dRightMin);
            graph->SetLineAttributes(0, 1, 0);
            // The range may run backwards, so the step uses its absolute size: 5000 to 0 gives
            // five steps of 1000.
            m_pRightAxis = graph->LinearAxis(std::fabs(m_dRightMax - m_dRightMin) / 5.0, 1, 1);
            graph->AxisLabels(m_pRightAxis, 2, 0, CPLiftTestAnalysis::GetAxisDecimals(m_dRightMin, m_dRightMax), 0,
                              nullptr);
            graph->AddPlotC(m_pRight.get(), 0, kBlue, 7, 2, 1);
            graph->SetTextAttributes(0, "Arial", 10, 1);
            graph->AxisTitle(m_pRightAxis, 2, a.GetSeriesName(a.m_nRightPlotType, true));
        }
    }
    if (!m_pRight && a.m_nRightPlotType != 0)
        noValues(a.m_nRightPlotType, 0.5);
    const double at = a.m_dPlotIndicator;
    if (HasValue(at) && at > a.m_dPlotStart && at < a.m_dPlotEnd) {
        graph->SetLineAttributes(1, 0, kRed);
        // The line runs between the ends of the left scale, so it spans the full height whichever
        // way that axis points.
        m_pIndicator = graph->AddLine(m_pTimeAxis, m_pLeftAxis, at, m_dLeftMin, at, m_dLeftMax);
    }
    m_bBuilt = 1;
}

void CPlotsGraph::ClickAt(double x)
{
    if (!m_pLeft)
        return;
    // The page sets its indicator there and builds this chart again.
    if (x > m_dXLo && x < m_dXHi && m_onClick)
        AfterThisEvent([onClick = m_onClick, x] { onClick(x); });
}

int CPlotsGraph::OnGraphLButtonDown()
{
    CExQCGraph* graph = GetChart();
    double x = 0.0, y = 0.0;
    // The press is converted through the left axis' scale, whose x range is the one ClickAt tests
    // against.
    if (graph && m_pLeftAxis && graph->GetPressPosition(m_pLeftAxis->scale, x, y))
        ClickAt(x);
    return 1;
}
