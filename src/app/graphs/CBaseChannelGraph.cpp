/*
 * Draws one channel as a real-time line plot. BuildGraph picks the sample source, works out the
 * displayed rate and creates the axes and plot; after that UpdateData pulls samples from the
 * source, or AddData takes them from a caller, and both pass through Append. Rescale fits the y
 * axis once enough samples have come in. m_bStopped guards the feeding methods: it is set when
 * there is nothing to draw or the data was freed, and cleared when a graph is selected again.
 */
#include "app/graphs/CBaseChannelGraph.h"

#include "app/graphs/CDecimatingQueue.h"
#include "app/graphs/CExQCGraph.h"
#include "model/test/CChannel.h"
#include "model/test/CXData.h"
#include "platform/chart/QCDynData.h"
#include "platform/core/TextUtil.h"

#include <cmath>

CBaseChannelGraph::CBaseChannelGraph()
{
    SetPlotAreaFractions(0.1, 0.05, 0.95, 0.9, 15);
}

CBaseChannelGraph::~CBaseChannelGraph()
{
    // The pages go first, so FreeData still reaches this class.
    ClosePrintPage();
    Detach();
}

void CBaseChannelGraph::SetAxisOptions(int xAxis, int yAxis, int yTitle)
{
    m_nXAxisOption = xAxis;
    m_nYAxisOption = yAxis;
    m_bYTitle = yTitle;
}

bool CBaseChannelGraph::GraphUsable() const
{
    // The guarded pointer reads null once the page destroyed the graph window.
    return m_pGraph && m_pGraph->IsWindow();
}

bool CBaseChannelGraph::SelectChannelSource(CExQCGraph* graph, std::string& units)
{
    m_pGraph = graph;
    m_bStopped = 0;
    if (!m_pChannel || !graph) {
        m_bStopped = 1;
        return false;
    }
    // The channel's real-unit label is its GetEngUnits, the unit label ("V", "mV/V") its
    // GetSignalUnits.
    units = m_pChannel->GetSignalUnits();
    if (m_bRealUnits) {
        // A channel without engineering data falls back to its signal data, and the flag is
        // cleared so that it matches the units returned.
        m_pSource = m_pChannel->GetEngineeringData();
        if (m_pSource)
            units = m_pChannel->GetEngUnits();
        else {
            m_pSource = m_pChannel->GetSignalData();
            m_bRealUnits = 0;
        }
    } else {
        m_pSource = m_pChannel->GetSignalData();
    }
    m_dChannelRate = m_pChannel->GetSampleRate();
    if (!(m_dChannelRate > 0.0) || !std::isfinite(m_dChannelRate)) {
        // A channel without a rate has no time axis to draw against.
        m_bStopped = 1;
        return false;
    }
    return true;
}

void CBaseChannelGraph::BuildGraph(CExQCGraph* graph)
{
    std::string units;
    if (!SelectChannelSource(graph, units))
        return;
    m_dSamplePeriod = 1.0 / m_dChannelRate;
    // At 1000 samples a second over 60 seconds this is 60000 points; divided by 14000 and rounded
    // up, the factor is 5, so 200 points a second are shown and the window holds 12000.
    const double points = std::floor(m_dChannelRate * m_dWindow);
    int32_t factor = 1;
    m_pQueue.reset();
    if (points > kMaxLivePoints) {
        factor = static_cast<int32_t>(std::ceil(points / kMaxLivePoints));
        m_pQueue = std::make_unique<CDecimatingQueue>(factor, false);
    }
    m_dDispRate = m_dChannelRate / factor;
    m_dDispPeriod = 1.0 / m_dDispRate;
    // Room for three seconds of samples, and at least one: a rate of 0.2 would otherwise give an
    // empty buffer.
    m_nReadBufSize = std::max(static_cast<int32_t>(m_dChannelRate * 3.0), 1);
    m_readBuf.assign(static_cast<size_t>(m_nReadBufSize), 0.0);
    // A second page (printing) builds its own set while the first page still draws the old.
    if (m_pDyn)
        m_retiredDyn.push_back(std::move(m_pDyn));
    m_pDyn = std::make_unique<QCDynData>(static_cast<int32_t>(m_dDispRate * m_dWindow));

    graph->SetTextAttributes(0, "Arial", 10, 1);
    graph->SetLineAttributes(0, 1, 0);
    graph->ScalePlotArea(m_dXMin, m_dYMin, m_dXMax, m_dYMax);
    graph->SetAxesIntercepts(m_dXMin, m_dYMin);
    m_pXAxis = graph->TimeAxis(m_dXMax, 4);
    m_pTimeLabels = graph->TimeLabels(m_pXAxis);
    graph->SetTextAttributes(0, "Arial", 8, 0);
    m_pYAxis = graph->LinearAxis(m_dYMax - m_dYMin, 0, 1);
    if (m_nYAxisOption)
        graph->AxisLabels(m_pYAxis, 1, 0, -1, 0, nullptr);
    if (m_nPlotKind == 1)
        m_pPlot = graph->RTLinePlot(m_pDyn.get(), m_dDispPeriod, m_dPlotParameter, m_nPlotKind);
    else
        m_pPlot = graph->RTLinePlot(m_pDyn.get(), m_dDispPeriod, m_nPlotKind);
    if (m_bLabelLink)
        graph->LinkLabelsToPlot(m_pTimeLabels, m_pPlot);
    // Counted in samples as they arrive, before decimation: 1000 a second with an interval of 2
    // seconds gives 2000.
    m_nRescaleThreshold = static_cast<int32_t>(m_dChannelRate * m_dRescaleInterval);
    m_strYTitle = text::Format("%s (%s)", m_pChannel->GetName().c_str(), units.c_str());
    if (m_bYTitle)
        graph->AxisTitle(m_pYAxis, 1, m_strYTitle);
    graph->SetAxisOption(m_pXAxis, m_nXAxisOption);
    graph->SetAxisOption(m_pTimeLabels, m_nXAxisOption);
    graph->SetAxisOption(m_pYAxis, m_nYAxisOption);
    m_nSinceRescale = 0;
    m_bBuilt = 1;
}

void CBaseChannelGraph::Append(const double* values, int32_t count)
{
    if (count <= 0)
        return;
    if (!m_pQueue) {
        m_pGraph->Append(m_pDyn.get(), values, count);
        return;
    }
    m_pQueue->Add(values, count);
    // The queue may have nothing to hand out yet, in which case n stays 0 and the plot is not
    // touched.
    int32_t n = 0;
    std::unique_ptr<double[]> out = m_pQueue->TakeDecimated(n);
    if (n > 0)
        m_pGraph->Append(m_pDyn.get(), out.get(), n);
}

int CBaseChannelGraph::PullSamples(const std::function<void(const double*, int32_t)>& append)
{
    // Neither the source nor the graph is checked here, so callers must do that first, as
    // UpdateData does. One call reads no more than the buffer holds.
    m_nLastRead = m_pSource->GetDoubles(m_readBuf.data(), m_nReadBufSize);
    if (m_nLastRead > 0) {
        append(m_readBuf.data(), m_nLastRead);
        m_nSinceRescale += m_nLastRead;
        // Only a Rescale that changes the axis sets the counter back to 0, so once past the
        // threshold each further batch tries again.
        if (m_nSinceRescale > m_nRescaleThreshold)
            Rescale();
    }
    return 1;
}

int CBaseChannelGraph::UpdateData()
{
    if (!GraphUsable() || m_bStopped || !m_pSource)
        return 0;
    return PullSamples([this](const double* values, int32_t count) { Append(values, count); });
}

int CBaseChannelGraph::AddData(const double* values, int32_t count)
{
    // Returns 0 only when the graph window is gone; a stopped graph or empty input is ignored and
    // still returns 1.
    if (!GraphUsable())
        return 0;
    if (m_bStopped || !values || count <= 0)
        return 1;
    Append(values, count);
    if (m_bAutoRescaleOnAdd) {
        m_nSinceRescale += count;
        if (m_nSinceRescale > m_nRescaleThreshold)
            Rescale();
    }
    return 1;
}

int CBaseChannelGraph::Rescale()
{
    if (!GraphUsable() || m_bStopped || !m_pDyn)
        return 0;
    double axisMin = 0.0, axisMax = 0.0, dataMin = 0.0, dataMax = 0.0;
    m_pGraph->GetAxisRange(m_pYAxis, axisMin, axisMax);
    if (!m_pGraph->GetDataRange(m_pDyn.get(), false, dataMin, dataMax))
        return 0;
    const double axisSpan = std::fabs(axisMax - axisMin);
    const double dataSpan = std::fabs(dataMax - dataMin);
    const double ref = std::max(axisSpan, dataSpan);
    // The difference is taken relative to the larger span. With an axis span of 2, a data span of
    // 1.9 gives 0.05 and changes nothing, while 3 gives 0.33 and rescales. Spans of 0.0001 or less
    // are left alone.
    if (axisSpan > 0.0001 && dataSpan > 0.0001 && std::fabs(axisSpan - dataSpan) / ref > 0.1) {
        m_pGraph->GetDataRange(m_pDyn.get(), true, dataMin, dataMax);
        // Five steps over the data: a range of 0 to 10 gives a step of 2.
        const double step = (dataMax - dataMin) / 5.0;
        m_pGraph->RescaleYAxis(m_pYAxis, dataMin, dataMax, step);
        // The time axis crosses at the new minimum, so it stays at the bottom of the plot.
        m_pGraph->MoveXAxis(m_pXAxis, dataMin);
        m_pGraph->RedrawAxis(m_pYAxis);
        m_nSinceRescale = 0;
        return 1;
    }
    return 0;
}

void CBaseChannelGraph::ResetData()
{
    if (m_bStopped || !GraphUsable())
        return;
    m_pGraph->ClearData(m_pDyn.get());
    // Samples still waiting in the queue would otherwise come out into the emptied plot.
    if (m_pQueue)
        m_pQueue->Clear();
    m_pGraph->ResetPlot(m_pPlot);
    if (m_bLabelLink)
        m_pGraph->ResetLabels(m_pTimeLabels, 0.0);
}

void CBaseChannelGraph::FreeData(int)
{
    // Set before the buffers go, so later updates return early instead of using them. Sets in
    // m_retiredDyn stay until the object is destroyed.
    m_bStopped = 1;
    m_readBuf.clear();
    m_readBuf.shrink_to_fit();
    m_nReadBufSize = 0;
    m_pDyn.reset();
}
