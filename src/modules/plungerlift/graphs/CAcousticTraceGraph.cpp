/*
 * Plots the acoustic samples of the fall against their sample index, with the view box behind the
 * trace and the two bounding markers over it. BuildGraph copies the samples, scales both axes and
 * keeps the box and the vertical limits. MoveViewBox then shifts the box alone, so it has an
 * effect only after a build and until the next FreeData.
 */
#include "modules/plungerlift/graphs/CAcousticTraceGraph.h"

#include "app/graphs/CExQCGraph.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"
#include "modules/plungerlift/graphs/PLiftGraphs.h"
#include "platform/chart/QCStaticData.h"

namespace {

constexpr int kBlack = 0, kWhite = 15;

} // namespace

CAcousticTraceGraph::CAcousticTraceGraph(CPLiftTestAnalysis* analysis) : m_pAnalysis(analysis)
{
    SetPlotAreaFractions(0.01, 0.08, 0.99, 0.92, pliftgraphs::Rgb(195, 211, 253));
}

CAcousticTraceGraph::~CAcousticTraceGraph()
{
    // The print page and the window are let go before the series they plot is freed.
    ClosePrintPage();
    Detach();
    FreeData(kGraphPageVisible);
}

void CAcousticTraceGraph::FreeData(int /*mode*/)
{
    // The series leaves the chart before it is destroyed, so no plot is left pointing at freed
    // data. The other pointers were handed out by the chart and are only forgotten here, not
    // deleted.
    RemoveDataSet(m_pSeries.get());
    m_pSeries.reset();
    m_pBox = nullptr;
    m_lines.clear();
    m_labels.clear();
    m_pXAxis2 = m_pYAxis2 = nullptr;
}

void CAcousticTraceGraph::BuildGraph(CExQCGraph* graph)
{
    FreeData(kGraphPageVisible);
    m_x.clear();
    m_y.clear();
    if (!m_pAnalysis || !graph)
        return;
    const CPLiftTestAnalysis& a = *m_pAnalysis;
    // The end is exclusive: a fall from 1000 to 1500 plots samples 1000 to 1499. An empty or
    // reversed range leaves the vectors empty and nothing is drawn.
    for (int i = a.GetFallStart(); i < a.GetFallEnd(); ++i) {
        m_x.push_back(i);
        m_y.push_back(a.GetAcousticValue(i));
    }
    if (m_x.empty())
        return;
    m_pSeries = std::make_unique<QCStaticData>(m_x.data(), m_y.data(), static_cast<int32_t>(m_x.size()));
    double xmin = 0.0, xmax = 0.0, xtick = 0.0, ytick = 0.0;
    m_pSeries->GetXRange(xmin, xmax);
    // The scaling works on copies because only its tick step is wanted. The axis keeps the data's
    // own range plus 100 samples on each side, so 1000 to 1499 is drawn from 900 to 1599.
    double lo = xmin, hi = xmax;
    AutoScale(lo, hi, xtick, 0.0, 0.0, 1.0, 1.0);
    xmin -= 100.0;
    xmax += 100.0;
    m_pSeries->GetYRange(m_dYMin2, m_dYMax2);
    // The scaled limits stay in members because MoveViewBox needs the same top and bottom for the
    // box later.
    AutoScale(m_dYMin2, m_dYMax2, ytick, 0.0, 0.0, 1.0, 1.0);
    ApplyTextAttributes(graph);
    graph->ScalePlotArea(xmin, m_dYMin2, xmax, m_dYMax2);
    graph->SetAxesIntercepts(xmin, m_dYMin2);
    graph->SetLineAttributes(0, 1, kBlack);
    m_pXAxis2 = graph->LinearAxis(xtick, 1, 0);
    m_pYAxis2 = graph->LinearAxis(ytick, 1, 1);
    graph->SetAxisOption(m_pYAxis2, 0);
    graph->SetLineAttributes(0, 1, kWhite);
    // Added before the trace, so the filled box lies behind the curve instead of covering it.
    m_pBox = graph->AddRectangle(m_pXAxis2, m_pYAxis2, a.m_nViewStart, m_dYMax2, a.m_nViewEnd, m_dYMin2);
    graph->SetTextAttributes(kBlack, "Arial", 7, 0);
    graph->AddPlotC(m_pSeries.get(), 0, kBlack, 7, 1, 1);
    // The start of the cycle decides which markers bound the fall: [B] and [3] when it starts with
    // the valve opening, otherwise [A] and [1].
    const bool opens = a.IsCycleStartValveOpen();
    const CAnnotation* bounds[2] = {opens ? &a.m_MarkerB : &a.m_MarkerA, opens ? &a.m_Marker3 : &a.m_Marker1};
    for (const CAnnotation* marker : bounds) {
        const double at = marker->GetIndex();
        graph->SetLineAttributes(0, 1, kBlack);
        m_lines.push_back(graph->AddLine(m_pXAxis2, m_pYAxis2, at, m_dYMax2, at, m_dYMin2));
        m_labels.push_back(graph->AddText(m_pXAxis2, m_pYAxis2, marker->GetLabel(), at, m_dYMax2, 14, 0));
    }
    m_bBuilt = 1;
}

void CAcousticTraceGraph::MoveViewBox()
{
    CExQCGraph* graph = GetChart();
    if (!graph || !m_pBox || !m_pAnalysis)
        return;
    graph->MoveObject(m_pBox, m_pAnalysis->m_nViewStart, m_dYMax2, m_pAnalysis->m_nViewEnd, m_dYMin2);
    graph->Redraw();
}
