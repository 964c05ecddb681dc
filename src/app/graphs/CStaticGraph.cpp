/*
 * Turns an array of samples into a drawn plot, with separate buffers for the screen page and the
 * print page. BuildGraph empties the page's sets, has AllocateData copy the source and wrap it in
 * data sets, then lets DrawStatic take the axis ranges from the plotted set and draw. Without a
 * source or a positive sample rate no set is made and nothing is drawn. The axis ranges and the
 * axis and plot pointers are shared by both pages, so they describe the page drawn last.
 */
#include "app/graphs/CStaticGraph.h"

#include "app/graphs/CExQCGraph.h"
#include "platform/chart/QCStaticData.h"

#include <cmath>
#include <cstring>

CStaticGraph::CStaticGraph()
{
    SetPlotAreaFractions(0.055, 0.05, 0.96, 0.9, 16119285);
    SetGrids(1, 0);
    m_nLineColor = 2;
    m_nYLabelDecimals = 1;
}

CStaticGraph::~CStaticGraph()
{
    ClosePrintPage();
    Detach();
    FreeData(1);
}

void CStaticGraph::FillArrays(PageSets& sets, int32_t first, int32_t n) const
{
    sets.x.resize(static_cast<size_t>(n));
    sets.y.resize(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        // Time runs from the first copied sample, whatever its place in the source: at 30 per
        // second, i = 60 lies at 2.0.
        sets.x[static_cast<size_t>(i)] = i / m_dSampleRate;
        sets.y[static_cast<size_t>(i)] = m_pSource[first + i];
    }
}

void CStaticGraph::AllocateData(int mode)
{
    int32_t n = static_cast<int32_t>(m_dSeconds * m_dSampleRate);
    // The larger count wins: 10 seconds at 30 per second is 300, but a point count of 500 gives
    // 500. The source must hold that many.
    n = std::max(n, static_cast<int32_t>(m_nPointCount));
    if (n <= 0 || !m_pSource || !(m_dSampleRate > 0.0))
        return;
    PageSets& sets = Sets(mode);
    FillArrays(sets, 0, n);
    auto whole = std::make_unique<QCStaticData>(sets.x.data(), sets.y.data(), n);
    if (m_bDecimate) {
        int factor = 1;
        // The limits are strict, so 30,000 points keep factor 1 and 60,000 at factor 3 leave about
        // 20,000. Even factor 1 makes a copy, so the full set exists whenever decimation is on, as
        // BuildGraph expects.
        if (n > 200000)
            factor = 12;
        else if (n > 100000)
            factor = 8;
        else if (n > 60000)
            factor = 5;
        else if (n > 30000)
            factor = 3;
        sets.plotted = whole->ReducedCopy(factor);
        sets.full = std::move(whole);
    } else {
        sets.plotted = std::move(whole);
    }
}

void CStaticGraph::BuildGraph(CExQCGraph* graph)
{
    const int mode = graph ? graph->GetMode() : kGraphPageVisible;
    FreeSets(mode);
    AllocateData(mode);
    if ((m_bDecimate && !Sets(mode).full) || !Sets(mode).plotted)
        return;
    DrawStatic(graph, false);
}

void CStaticGraph::DrawStatic(CExQCGraph* graph, bool ticksFromSeconds)
{
    if (!graph)
        return;
    QCStaticData* plotted = Sets(graph->GetMode()).plotted.get();
    if (!plotted)
        return;
    plotted->GetXRange(m_dXAxisMin, m_dXAxisMax);
    // 65 seconds give a tick step of 6 in the first form; the second divides the data's own x
    // range.
    const double xTick = ticksFromSeconds ? std::floor(m_dSeconds / 10.0) : (m_dXAxisMax - m_dXAxisMin) / 10.0;
    plotted->GetYRange(m_dYAxisMin, m_dYAxisMax);
    double yStep = 0.0;
    AutoScale(m_dYAxisMin, m_dYAxisMax, yStep, 0.0, 0.0, 1.0, 1.0);

    ApplyTextAttributes(graph);
    graph->ScalePlotArea(m_dXAxisMin, m_dYAxisMin, m_dXAxisMax, m_dYAxisMax);
    graph->SetAxesIntercepts(m_dXAxisMin, m_dYAxisMin);
    graph->SetLineAttributes(0, 1, 0);
    m_pXAxis = graph->LinearAxis(xTick, m_nTickOption, 0);
    graph->AxisLabels(m_pXAxis, 0, 0, 1, 0, nullptr);
    graph->AxisTitle(m_pXAxis, 0, m_strXTitle);
    m_pYAxis = graph->LinearAxis(yStep, m_nTickOption, 1);
    graph->AxisLabels(m_pYAxis, 1, 0, m_nYLabelDecimals, 0, nullptr);
    graph->AxisTitle(m_pYAxis, 1, m_strYTitle);
    graph->SetLineAttributes(0, 0, 13158600);
    if (m_nYGrid)
        graph->Grid(m_pYAxis, 0);
    if (m_nXGrid)
        graph->Grid(m_pXAxis, 0);
    graph->SetLineAttributes(0, 1, m_nLineColor);
    m_pPlot = graph->AddPlotC(plotted, 0, m_nLineColor, 7, 2, 1);
    m_bBuilt = 1;
}

int CStaticGraph::BuildTimeLabels(double start, double end, double step)
{
    m_timeLabels.clear();
    // Written as negated tests so that NaN is refused as well; the label block is already empty by
    // then.
    if (!(step > 0.0) || !(end >= start) || !std::isfinite(end - start))
        return 0;
    // Rounded up, so the last label may pass the end: 0 to 25 by 10 gives 3 steps and four labels,
    // at 0, 10, 20 and 30 seconds.
    const double span = std::ceil((end - start) / step);
    if (span > 1e6)
        return 0;
    const size_t count = static_cast<size_t>(span);
    // Each label has a fixed slot filled with zeros, and the copy below leaves the last byte
    // alone, so GetTimeLabel can read a slot as a terminated string.
    m_timeLabels.assign((count + 1) * kTimeLabelBytes, '\0');
    const CTime base = GetStartTime();
    for (size_t i = 0; i <= count; ++i) {
        const auto seconds = static_cast<int64_t>(start + static_cast<double>(i) * step);
        const std::string text = CTime(base.GetTime() + seconds).Format("%H:%M:%S");
        std::memcpy(&m_timeLabels[i * kTimeLabelBytes], text.data(), std::min(text.size(), kTimeLabelBytes - 1));
    }
    return static_cast<int>(count + 1);
}

std::string CStaticGraph::GetTimeLabel(size_t i) const
{
    if ((i + 1) * kTimeLabelBytes > m_timeLabels.size())
        return {};
    return std::string(&m_timeLabels[i * kTimeLabelBytes]);
}

void CStaticGraph::GetAxisRanges(double& xmin, double& xmax, double& ymin, double& ymax) const
{
    xmin = m_dXAxisMin;
    xmax = m_dXAxisMax;
    ymin = m_dYAxisMin;
    ymax = m_dYAxisMax;
}

void CStaticGraph::FreeSets(int mode)
{
    PageSets& sets = Sets(mode);
    // The pointers are taken off the graph's list while the sets still exist; the assignment then
    // frees them.
    RemoveDataSet(sets.plotted.get());
    RemoveDataSet(sets.full.get());
    sets = PageSets{};
}

void CStaticGraph::FreeData(int mode)
{
    FreeSets(mode);
    // Both pages share the labels, so closing a print copy must not take them from the screen.
    if (mode != kGraphPagePrint)
        m_timeLabels.clear();
}
