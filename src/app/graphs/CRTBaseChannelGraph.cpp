/*
 * Feeds a live strip chart from two directions: UpdateData pulls samples from the source, AddData
 * takes a batch from the caller, and both go through AppendQueued, which thins them and appends
 * the result to the dynamic data set. BuildGraph has to run first, because it makes the queue and
 * the data set that the others test for. AddData also counts samples and calls Rescale when enough
 * have come in or a rescale was requested.
 */
#include "app/graphs/CRTBaseChannelGraph.h"

#include "app/graphs/CDecimatingQueue.h"
#include "app/graphs/CExQCGraph.h"
#include "model/test/CChannel.h"
#include "model/test/CXData.h"
#include "platform/chart/QCDynData.h"
#include "platform/core/TextUtil.h"

#include <cmath>

CRTBaseChannelGraph::CRTBaseChannelGraph()
{
    m_nRescaleThreshold = 2;
    m_dPlotParameter = 0.0;
    SetPlotAreaFractions(0.13, 0.05, 0.93, 0.9, 16119285);
}

// Both calls are made here rather than left to a base destructor, where virtual calls would no
// longer reach this class's overrides.
CRTBaseChannelGraph::~CRTBaseChannelGraph()
{
    ClosePrintPage();
    Detach();
}

void CRTBaseChannelGraph::BuildGraph(CExQCGraph* graph)
{
    std::string units;
    if (!SelectChannelSource(graph, units))
        return;
    m_dSampleRate = m_dChannelRate;
    m_dSamplePeriod = 1.0 / m_dChannelRate;
    // The factor is the smallest whole number that brings one window's points down to
    // kMaxLivePoints: one point above the limit gives 2, which halves the display rate.
    const double points = std::floor(m_dChannelRate * m_dWindow);
    const int32_t factor = points > kMaxLivePoints ? static_cast<int32_t>(std::ceil(points / kMaxLivePoints)) : 1;
    m_pQueue = std::make_unique<CDecimatingQueue>(factor, false);
    m_dDispRate = m_dChannelRate / factor;
    m_dDispPeriod = 1.0 / m_dDispRate;
    // Room for three seconds of samples, and at least one: a rate of 0.2 gives 0.6, truncated to 0
    // and raised to 1.
    m_nReadBufSize = std::max(static_cast<int32_t>(m_dChannelRate * 3.0), 1);
    m_readBuf.assign(static_cast<size_t>(m_nReadBufSize), 0.0);
    // An earlier plot was given a raw pointer to the old set, so a rebuild retires the set instead
    // of destroying it.
    if (m_pDyn)
        m_retiredDyn.push_back(std::move(m_pDyn));
    m_pDyn = std::make_unique<QCDynData>(static_cast<int32_t>(m_dDispRate * m_dWindow));

    graph->SetTextAttributes(m_nLineColor, "Arial", 10, 1);
    graph->SetLineAttributes(0, 1, 0);
    graph->ScalePlotArea(m_dXMin, m_dYMin, m_dXMax, m_dYMax);
    graph->SetAxesIntercepts(m_dXMin, m_dYMin);
    m_pXAxis = graph->TimeAxis(std::floor(m_dWindow / 4.0), 2);
    m_pTimeLabels = graph->TimeLabels(m_pXAxis);
    graph->SetTextAttributes(m_nLineColor, "Arial", 8, 0);
    m_pYAxis = graph->LinearAxis(m_dYMax - m_dYMin, 4, 1);
    m_strYTitle = text::Format("%s (%s)", m_pChannel->GetName().c_str(), units.c_str());
    if (m_nYLabelFlag) {
        graph->AxisLabels(m_pYAxis, 1, 0, m_nYLabelDecimals, 0, nullptr);
        graph->AxisTitle(m_pYAxis, 1, m_strYTitle);
    }
    graph->SetLineAttributes(0, 1, 13158600);
    if (m_nXGrid)
        graph->Grid(m_pXAxis, 0);
    if (m_nYGrid)
        graph->Grid(m_pYAxis, 0);
    graph->SetLineAttributes(0, 1, m_nLineColor);
    m_pPlot = graph->RTLinePlot(m_pDyn.get(), m_dDispPeriod, m_dPlotParameter, m_nPlotKind);
    if (m_bLabelLink)
        graph->LinkLabelsToPlot(m_pTimeLabels, m_pPlot);
    // Counted in samples before decimation, as AddData counts them: 30 per second with an interval
    // of 2 gives 60.
    m_nRescaleThreshold = static_cast<int32_t>(m_dChannelRate * m_dRescaleInterval);
    graph->SetAxisOption(m_pXAxis, m_nXAxisOption);
    graph->SetAxisOption(m_pTimeLabels, m_nXAxisOption);
    graph->SetAxisOption(m_pYAxis, m_nYAxisOption);
    m_nSinceRescale = 0;
    m_bBuilt = 1;
}

void CRTBaseChannelGraph::AppendQueued(const double* values, int32_t count)
{
    m_pQueue->Add(values, count);
    int32_t n = 0;
    std::unique_ptr<double[]> out = m_pQueue->TakeDecimated(n);
    if (n > 0)
        m_pGraph->Append(m_pDyn.get(), out.get(), n);
}

int CRTBaseChannelGraph::UpdateData()
{
    if (!GraphUsable() || m_bStopped || !m_pSource || !m_pQueue)
        return 0;
    return PullSamples([this](const double* values, int32_t count) { AppendQueued(values, count); });
}

int CRTBaseChannelGraph::AddData(const double* values, int32_t count)
{
    if (!GraphUsable())
        return 0;
    // While stopped or not yet built the batch is dropped, yet the call reports success.
    if (m_bStopped || !m_pQueue)
        return 1;
    // An empty or null batch still goes on to a requested rescale and the redraw.
    if (count < 1 || !values)
        count = 0;
    m_pGraph->SetLineAttributes(0, 1, m_nLineColor);
    if (count > 0)
        AppendQueued(values, count);
    if (m_bAutoRescaleOnAdd || m_bRescaleOnNextAdd) {
        // The test is strict: with a threshold of 60, batches of 20 trigger on the fourth. The
        // count returns to 0 only when Rescale changes the axis, otherwise each further add tries
        // again.
        m_nSinceRescale += count;
        if (m_nSinceRescale > m_nRescaleThreshold || m_bRescaleOnNextAdd)
            Rescale();
    }
    m_pGraph->Redraw();
    return 1;
}

int CRTBaseChannelGraph::Rescale()
{
    int done = 0;
    if (GraphUsable() && !m_bStopped && m_pDyn) {
        double axisMin = 0.0, axisMax = 0.0, dataMin = 0.0, dataMax = 0.0;
        m_pGraph->GetAxisRange(m_pYAxis, axisMin, axisMax);
        if (m_pGraph->GetDataRange(m_pDyn.get(), false, dataMin, dataMax)) {
            const double axisSpan = std::fabs(axisMax - axisMin);
            const double dataSpan = std::fabs(dataMax - dataMin);
            const double ref = std::max(axisSpan, dataSpan);
            // The spans must differ by more than 5% of the larger: axis 100 against data 96 gives
            // 0.04 and stays, data 90 gives 0.1 and rescales. Nearly flat spans are left alone,
            // which also keeps the divisor above zero.
            if (axisSpan > 1e-7 && dataSpan > 1e-7 && std::fabs(axisSpan - dataSpan) / ref > 0.05) {
                m_pGraph->GetDataRange(m_pDyn.get(), true, dataMin, dataMax);
                m_pGraph->RescaleYAxis(m_pYAxis, dataMin, dataMax, (dataMax - dataMin) / 5.0);
                m_pGraph->MoveXAxis(m_pXAxis, dataMin);
                m_pGraph->RedrawAxis(m_pYAxis);
                m_nSinceRescale = 0;
                done = 1;
            }
        }
    }
    // Cleared even when nothing was rescaled, so a request lasts for one attempt.
    m_bRescaleOnNextAdd = 0;
    return done;
}

void CRTBaseChannelGraph::ResetData()
{
    CBaseChannelGraph::ResetData();
}

void CRTBaseChannelGraph::FreeData(int mode)
{
    CBaseChannelGraph::FreeData(mode);
}
