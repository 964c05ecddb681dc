/*
 * Draws up to two entries chosen on the plots page over one time axis, with the cursor line on
 * top. BuildGraph pulls the entries, window and cursor time from the page each time, so the page
 * must update its state before asking for a redraw. A press in the plot goes the other way: its
 * time is handed back to the page, which moves the cursor and redraws.
 */
#include "modules/gda/sheet/CGDAPlotsGraph.h"

#include "app/graphs/CExQCGraph.h"
#include "model/test/CChannel.h"
#include "modules/gda/sheet/CGDAPlotsPage.h"
#include "platform/chart/QCScale.h"
#include "platform/chart/QCStaticData.h"

#include <QMetaObject>
#include <QWidget>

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
    for (Side* side : {&m_left, &m_right}) {
        // Both sides are taken off the chart before their data is freed, as the chart refers to it
        // by raw pointer.
        RemoveDataSet(side->data.get());
        side->data.reset();
    }
}

void CGDAPlotsGraph::Fill(Side& side, bool right)
{
    side.x.clear();
    side.y.clear();
    const FormattingData* entry = right ? m_pPage->Right() : m_pPage->Left();
    const CChannel* channel = m_pPage->ChannelOf(entry);
    // Nothing chosen on this side: its data stays null, which BuildGraph and the press handler
    // test for.
    if (!channel)
        return;
    side.data = WindowData(*channel, entry->engineering, m_pPage->GetWindow(), side.x, side.y);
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
    const FormattingData* entry = m_pPage ? (right ? m_pPage->Right() : m_pPage->Left()) : nullptr;
    const CChannel* channel = m_pPage ? m_pPage->ChannelOf(entry) : nullptr;
    if (!channel)
        return {};
    const std::string units = m_pPage->UnitOf(*entry);
    return ChannelTitle(*channel, units);
}

void CGDAPlotsGraph::BuildGraph(CExQCGraph* graph)
{
    // Cleared first, because the early return below would otherwise leave the flag of the previous
    // chart standing.
    m_bCursorDrawn = false;
    BuildData();
    // The left entry supplies the time axis, so a right entry alone draws nothing.
    if (!graph || !m_left.data)
        return;
    const TimeAxes axes = DrawTimeAxes(graph, *m_left.data, "Elapsed Time in Seconds", TitleOf(false));
    graph->AddPlotC(m_left.data.get(), 0, 2, 7, 1, 1);
    if (m_right.data) {
        double rmin = 0, rmax = 0;
        m_right.data->GetYRange(rmin, rmax);
        OpenFlatRange(rmin, rmax);
        double rstep = 0;
        NiceRange(rmin, rmax, rstep, 4, 8);
        // Only the value range changes; the time limits stay those of the left entry, so both
        // curves line up. The axis crosses at the right edge, and its step is a fifth of the
        // range: 0 to 10 is marked every 2.
        graph->ScalePlotArea(axes.xmin, rmin, axes.xmax, rmax);
        graph->SetAxesIntercepts(axes.xmax, rmin);
        QCAxis* rAxis = graph->LinearAxis((rmax - rmin) / 5.0, 1, 1);
        graph->AxisLabels(rAxis, 2, 0, -1, 0, nullptr);
        graph->AxisTitle(rAxis, 2, TitleOf(true));
        graph->AddPlotC(m_right.data.get(), 0, 1, 7, 1, 1);
    }
    // The cursor where it falls inside the time shown.
    const double t = m_pPage->GetCursorTime();
    // Strict limits: a cursor exactly on an edge, such as 0 s on an axis starting at 0, is not
    // drawn.
    if (t > axes.xmin && t < axes.xmax) {
        graph->SetLineAttributes(0, 1, 255);
        // The line runs over the left entry's axes, whose value limits span the plot height, even
        // when the right scale was set last.
        graph->AddLine(axes.x, axes.y, t, axes.ymin, t, axes.ymax);
        graph->AddMarker(axes.x, axes.y, t, axes.ymin, 2, 10, 255);
        graph->AddMarker(axes.x, axes.y, t, axes.ymax, 3, 10, 255);
        m_bCursorDrawn = true;
    }
    m_bBuilt = 1;
}

int CGDAPlotsGraph::OnGraphLButtonDown()
{
    CExQCGraph* chart = GetChart();
    if (!m_pPage || !m_left.data || !chart)
        return 1;
    // The time axis is the first scale's; the right entry's scale shares it.
    const QCScale* time = chart->GetScales().empty() ? nullptr : chart->GetScales().front().get();
    double x = 0.0, y = 0.0;
    if (!chart->GetPressPosition(time, x, y))
        return 1;
    // Moving the cursor builds the chart again: that runs once this press has been handled,
    // never inside the mouse handler of the chart it would delete (nor for a page gone by then).
    CGDAPlotsPage* page = m_pPage;
    // The lambda copies the page pointer and the time, since this call's locals are gone when it
    // runs.
    if (QWidget* context = page->GetWidget())
        QMetaObject::invokeMethod(context, [page, x] { page->MoveCursorTo(x); }, Qt::QueuedConnection);
    return 1;
}
