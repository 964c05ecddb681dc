/*
 * Plots up to two channels over one time axis, each with its own value scale. BuildData drops the
 * old data sets and has Fill rebuild each Side from the page's current choice and window.
 * BuildGraph depends on the left side: without its data nothing is drawn, whereas a missing right
 * side only leaves out the second axis and curve. The page's cursor is added last, and
 * m_bCursorDrawn tells whether it was.
 */
#include "modules/gda/CGDAPlotsGraph.h"

#include "app/graphs/CExQCGraph.h"
#include "model/CChannel.h"
#include "modules/gda/CGDAPlotsPage.h"
#include "platform/chart/QCStaticData.h"

#include <algorithm>

CGDAPlotsGraph::CGDAPlotsGraph()
{
    SetPlotAreaFractions(0.15, 0.05, 0.85, 0.85, 16119285);
}

CGDAPlotsGraph::~CGDAPlotsGraph()
{
    ClosePrintPage();
    Detach();
    FreeData(kGraphPageVisible);
}

void CGDAPlotsGraph::FreeData(int /*mode*/)
{
    // A side without data passes null to RemoveDataSet, so both sides can be handled alike.
    for (Side* side : {&m_left, &m_right}) {
        RemoveDataSet(side->data.get());
        side->data.reset();
    }
}

// m_pPage must be set. An early return leaves side.data untouched, so an unusable side ends up
// without data only because BuildData has called FreeData beforehand.
void CGDAPlotsGraph::Fill(Side& side, bool right)
{
    side.x.clear();
    side.y.clear();
    const FormattingData* entry = right ? m_pPage->Right() : m_pPage->Left();
    // entry is read only after a channel was found for it, which relies on ChannelOf giving null
    // for a null entry.
    const CChannel* channel = m_pPage->ChannelOf(entry);
    if (!channel)
        return;
    const bool eng = entry->engineering && channel->IsUseEngUnits();
    const auto* source = static_cast<const double*>(eng ? channel->GetEngineeringBuffer() : channel->GetSignalBuffer());
    const int available = eng ? channel->GetEngineeringCount() : channel->GetSignalCount();
    const int first = std::max(0, m_pPage->GetWindow().GetStart());
    // Cut to what the buffer holds: with 600 samples, a first of 500 and a length of 300, 100 are
    // plotted.
    const int count = std::min(m_pPage->GetWindow().GetLength(), available - first);
    const double rate = channel->GetSampleRate();
    if (!source || count <= 0 || !(rate > 0.0))
        return;
    for (int j = 0; j < count; ++j) {
        side.x.push_back((first + j) / rate);
        side.y.push_back(source[first + j]);
    }
    // Made only after the loop, because push_back can move the vectors' storage and the pointers
    // handed over must be the final ones.
    side.data = std::make_unique<QCStaticData>(side.x.data(), side.y.data(), count);
}

void CGDAPlotsGraph::BuildData()
{
    FreeData(kGraphPageVisible);
    if (!m_pPage)
        return;
    Fill(m_left, false);
    Fill(m_right, true);
}

std::string CGDAPlotsGraph::TitleOf(bool right) const
{
    // May be called without a page or with no channel chosen; the title is then empty.
    const FormattingData* entry = m_pPage ? (right ? m_pPage->Right() : m_pPage->Left()) : nullptr;
    const CChannel* channel = m_pPage ? m_pPage->ChannelOf(entry) : nullptr;
    if (!channel)
        return {};
    const std::string units = m_pPage->UnitOf(*entry);
    if (!channel->GetName().empty())
        return "Channel [" + std::to_string(channel->GetId()) + "]: " + channel->GetName() + " (" + units + ")";
    return channel->GetLabel() + " (" + units + ")";
}

void CGDAPlotsGraph::BuildGraph(CExQCGraph* graph)
{
    // Cleared ahead of the early return, so a build that draws nothing does not report a cursor.
    m_bCursorDrawn = false;
    BuildData();
    if (!graph || !m_left.data)
        return;
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0, xstep = 0, ystep = 0;
    m_left.data->GetXRange(xmin, xmax);
    m_left.data->GetYRange(ymin, ymax);
    if (!(xmax > xmin))
        xmax = xmin + 1.0;
    if (!(ymax > ymin)) {
        ymin -= 0.5;
        ymax += 0.5;
    }
    NiceRange(xmin, xmax, xstep, 4, 8);
    NiceRange(ymin, ymax, ystep, 4, 8);
    // The range stored is the left side's; the right side's scale is only given to the chart
    // further down.
    SetRange(xmin, xmax, ymin, ymax);
    graph->SetTextAttributes(0, "Arial", 9, 0);
    graph->ScalePlotArea(xmin, ymin, xmax, ymax);
    graph->SetAxesIntercepts(xmin, ymin);
    graph->SetLineAttributes(0, 1, 0);
    QCAxis* xAxis = graph->LinearAxis(xstep, 1, 0);
    graph->AxisLabels(xAxis, 0, 0, -1, 0, nullptr);
    graph->AxisTitle(xAxis, 0, "Elapsed Time in Seconds");
    QCAxis* yAxis = graph->LinearAxis(ystep, 1, 1);
    graph->AxisLabels(yAxis, 1, 0, -1, 0, nullptr);
    graph->AxisTitle(yAxis, 1, TitleOf(false));
    graph->AddPlotC(m_left.data.get(), 0, 2, 7, 1, 1);
    if (m_right.data) {
        double rmin = 0, rmax = 0;
        m_right.data->GetYRange(rmin, rmax);
        if (!(rmax > rmin)) {
            rmin -= 0.5;
            rmax += 0.5;
        }
        double rstep = 0;
        NiceRange(rmin, rmax, rstep, 4, 8);
        // The plot area is scaled again with the same times but the right side's values, so a
        // small signal is not flattened by a large one on the left. Crossing the axes at xmax puts
        // the second value axis on the right edge.
        graph->ScalePlotArea(xmin, rmin, xmax, rmax);
        graph->SetAxesIntercepts(xmax, rmin);
        QCAxis* rAxis = graph->LinearAxis((rmax - rmin) / 5.0, 1, 1);
        graph->AxisLabels(rAxis, 2, 0, -1, 0, nullptr);
        graph->AxisTitle(rAxis, 2, TitleOf(true));
        graph->AddPlotC(m_right.data.get(), 0, 1, 7, 1, 1);
    }
    // The cursor where it falls inside the time shown.
    const double t = m_pPage->GetCursorTime();
    // The comparison is strict, so a cursor exactly on either end of the axis is not drawn.
    if (t > xmin && t < xmax) {
        graph->SetLineAttributes(0, 1, 255);
        graph->AddLine(xAxis, yAxis, t, ymin, t, ymax);
        graph->AddMarker(xAxis, yAxis, t, ymin, 2, 10, 255);
        graph->AddMarker(xAxis, yAxis, t, ymax, 3, 10, 255);
        m_bCursorDrawn = true;
    }
    m_bBuilt = 1;
}
