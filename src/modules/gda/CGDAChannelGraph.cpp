/*
 * Draws one recorded channel against time, over the window its page has chosen. BuildGraph first
 * calls BuildData, which copies the window's samples into m_x and m_y and wraps them in m_pData,
 * then scales the axes from the ranges of that data set. When no data set could be made, a short
 * text takes the place of the plot.
 */
#include "modules/gda/CGDAChannelGraph.h"

#include "app/graphs/CExQCGraph.h"
#include "model/CChannel.h"
#include "modules/gda/CGdaAnalPage.h"
#include "platform/chart/QCStaticData.h"

#include <algorithm>

CGDAChannelGraph::CGDAChannelGraph()
{
    SetPlotAreaFractions(0.15, 0.12, 0.95, 0.85, 16119285);
}

CGDAChannelGraph::~CGDAChannelGraph()
{
    // The data set is freed last, after the print page is closed and the graph detached.
    ClosePrintPage();
    Detach();
    FreeData(kGraphPageVisible);
}

void CGDAChannelGraph::FreeData(int /*mode*/)
{
    // The graph lets go of the data set before it is destroyed, so it keeps no pointer to freed
    // memory. m_pData may be null here, as on the first build.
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
    // Engineering values need both the view's choice and a channel that has them; otherwise the
    // signal buffer is drawn.
    const bool eng = m_bEngUnits && m_pChannel->IsUseEngUnits();
    const auto* source = static_cast<const double*>(eng ? m_pChannel->GetEngineeringBuffer() : m_pChannel->GetSignalBuffer());
    const int available = eng ? m_pChannel->GetEngineeringCount() : m_pChannel->GetSignalCount();
    // With 1000 samples, a start of 900 and a length of 200, count becomes min(200, 100) = 100. A
    // start beyond the end makes count negative, and the check below then leaves m_pData null.
    const int start = std::max(0, m_pPage->GetWindow().GetStart());
    // Never past the samples the buffer holds.
    const int count = std::min(m_pPage->GetWindow().GetLength(), available - start);
    const double rate = m_pChannel->GetSampleRate();
    if (!source || count <= 0 || !(rate > 0.0))
        return;
    m_x.resize(static_cast<size_t>(count));
    m_y.resize(static_cast<size_t>(count));
    for (int j = 0; j < count; ++j) {
        // Time counts from the start of the record, not of the window: at 30 samples a second,
        // sample 300 lies at 10 s.
        m_x[static_cast<size_t>(j)] = (start + j) / rate;
        m_y[static_cast<size_t>(j)] = source[start + j];
    }
    m_pData = std::make_unique<QCStaticData>(m_x.data(), m_y.data(), count);
}

std::string CGDAChannelGraph::GetYTitle() const
{
    if (!m_pChannel)
        return {};
    const std::string units =
        m_bEngUnits && m_pChannel->IsUseEngUnits() ? m_pChannel->GetEngUnits() : m_pChannel->GetSignalUnits();
    if (!m_pChannel->GetName().empty())
        return "Channel [" + std::to_string(m_pChannel->GetId()) + "]: " + m_pChannel->GetName() + " (" + units + ")";
    return m_pChannel->GetLabel() + " (" + units + ")";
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
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0, xstep = 0, ystep = 0;
    m_pData->GetXRange(xmin, xmax);
    m_pData->GetYRange(ymin, ymax);
    // A single sample has no width and a constant signal no height, so both ranges are widened
    // before steps are worked out. A signal constant at 5 is given 4.5 to 5.5.
    if (!(xmax > xmin))
        xmax = xmin + 1.0;
    if (!(ymax > ymin)) {
        ymin -= 0.5;
        ymax += 0.5;
    }
    NiceRange(xmin, xmax, xstep, 4, 8);
    NiceRange(ymin, ymax, ystep, 4, 8);
    SetRange(xmin, xmax, ymin, ymax);
    graph->SetTextAttributes(0, "Arial", 9, 0);
    graph->ScalePlotArea(xmin, ymin, xmax, ymax);
    graph->SetAxesIntercepts(xmin, ymin);
    graph->SetLineAttributes(0, 1, 0);
    QCAxis* xAxis = graph->LinearAxis(xstep, 1, 0);
    graph->AxisLabels(xAxis, 0, 0, -1, 0, nullptr);
    graph->AxisTitle(xAxis, 0, "Time (Seconds)");
    QCAxis* yAxis = graph->LinearAxis(ystep, 1, 1);
    graph->AxisLabels(yAxis, 1, 0, -1, 0, nullptr);
    graph->AxisTitle(yAxis, 1, GetYTitle());
    graph->SetLineAttributes(0, 1, 13158600);
    graph->Grid(xAxis, 0);
    graph->Grid(yAxis, 0);
    graph->AddPlotC(m_pData.get(), 0, graph->GetMode() == 5 ? 0 : 4, 7, 1, 1);
    m_bBuilt = 1;
}
