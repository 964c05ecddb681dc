/*
 * Builds and feeds a real-time line whose data set belongs to the graph while the chart draws from
 * it. BuildTrace must run before AddData has any effect, and FreeData returns the graph to the
 * unbuilt state.
 */
#include "setup/checks/CTestTraceGraph.h"

#include "app/graphs/CExQCGraph.h"
#include "model/test/CChannel.h"
#include "platform/chart/QCDynData.h"

CTestTraceGraph::CTestTraceGraph(double seconds, double minY, double maxY, double timeStep) : m_dTimeStep(timeStep)
{
    SetPlotAreaFractions(0.0, 0.0, 1.0, 1.0, 15);
    SetRange(0.0, seconds, minY, maxY);
}

CTestTraceGraph::~CTestTraceGraph()
{
    // The chart is let go here, before the member m_pDyn it draws from is destroyed.
    ClosePrintPage();
    Detach();
}

void CTestTraceGraph::FreeData(int)
{
    // The chart that drew the data set goes with its page.
    m_pDyn.reset();
    m_bBuilt = 0;
}

void CTestTraceGraph::BuildTrace(CExQCGraph* graph, int32_t capacity, int fontSize, double xTick, double yTick,
                                 int lineWidth)
{
    if (!graph)
        return;
    // A channel's rate replaces the constructor's time step: 30 samples per second give about
    // 0.033 s. Without a usable rate the earlier step stays.
    if (m_pChannel && m_pChannel->GetSampleRate() > 0.0)
        m_dTimeStep = 1.0 / m_pChannel->GetSampleRate();
    m_pDyn = std::make_unique<QCDynData>(capacity);
    graph->SetTextAttributes(0, "Arial", fontSize, 0);
    graph->SetLineAttributes(0, 1, 0);
    graph->ScalePlotArea(m_dXMin, m_dYMin, m_dXMax, m_dYMax);
    graph->SetAxesIntercepts(m_dXMin, m_dYMin);
    m_pXAxis = graph->TimeAxis(xTick, 1);
    m_pYAxis = graph->LinearAxis(yTick, 1, 1);
    graph->SetLineAttributes(0, lineWidth, 1); // the trace in blue
    graph->RTLinePlot(m_pDyn.get(), m_dTimeStep, 1);
    m_bBuilt = 1;
}

int CTestTraceGraph::AddData(const double* values, int32_t count)
{
    CExQCGraph* graph = GetChart();
    if (!graph || !m_pDyn)
        return 0;
    if (values && count > 0)
        graph->Append(m_pDyn.get(), values, count);
    return 1;
}
