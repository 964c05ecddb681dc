/*
 * Draws one channel's window on an analysis page. BuildGraph first has BuildData copy the page's
 * current window into a fresh data set, then draws axes, grid and curve, or a notice when there is
 * nothing to plot. The channel and page are borrowed pointers and must be set before building.
 */
#include "modules/gda/sheet/CGDAChannelGraph.h"

#include "app/graphs/CExQCGraph.h"
#include "model/test/CChannel.h"
#include "modules/gda/sheet/CGdaAnalPage.h"
#include "platform/chart/QCStaticData.h"

CGDAChannelGraph::CGDAChannelGraph()
{
    SetPlotAreaFractions(0.15, 0.12, 0.95, 0.85, 16119285);
}

CGDAChannelGraph::~CGDAChannelGraph()
{
    ClosePrintPage();
    Detach();
    FreeData(kGraphPageVisible);
}

void CGDAChannelGraph::FreeData(int /*mode*/)
{
    // The data set leaves the chart before it is destroyed, so the chart keeps no pointer to freed
    // data.
    RemoveDataSet(m_pData.get());
    m_pData.reset();
}

void CGDAChannelGraph::BuildData()
{
    FreeData(kGraphPageVisible);
    m_x.clear();
    m_y.clear();
    if (!m_pChannel || !m_pPage)
        return;
    m_pData = WindowData(*m_pChannel, m_bEngUnits, m_pPage->GetWindow(), m_x, m_y);
}

std::string CGDAChannelGraph::GetYTitle() const
{
    if (!m_pChannel)
        return {};
    // Engineering units need both the page's choice and a channel that uses them; otherwise the
    // signal units are shown.
    const std::string units =
        m_bEngUnits && m_pChannel->IsUseEngUnits() ? m_pChannel->GetEngUnits() : m_pChannel->GetSignalUnits();
    return ChannelTitle(*m_pChannel, units);
}

void CGDAChannelGraph::BuildGraph(CExQCGraph* graph)
{
    BuildData();
    if (!graph)
        return;
    ApplyTextAttributes(graph);
    if (!m_pData) {
        graph->SetTextAttributes(0, "Arial", 12, 1);
        graph->AddPageText(kNoDataText, 0.35, 0.5, 4, 0);
        m_bBuilt = 1;
        return;
    }
    const TimeAxes axes = DrawTimeAxes(graph, *m_pData, "Time (Seconds)", GetYTitle());
    graph->SetLineAttributes(0, 1, 13158600);
    graph->Grid(axes.x, 0);
    graph->Grid(axes.y, 0);
    graph->AddPlotC(m_pData.get(), 0, graph->GetMode() == 5 ? 0 : 4, 7, 1, 1);
    m_bBuilt = 1;
}
