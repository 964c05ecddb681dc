/*
 * Draws one or two channels of the current stroke against a horizontal channel and follows a
 * cursor along them. BuildGraph first calls BuildDataSets, which fetches the channels, hands them
 * to the chart's data sets and keeps copies in m_x, m_first and m_second. MoveCursorLine and
 * ValueAt read those copies, so moving the cursor needs no new channel data. The cursor index
 * itself lives in the analysis, and the cursor objects are remembered only from a screen chart.
 */
#include "modules/dynamometer/graphs/stroke/CAnalysisPlotsGraph.h"

#include "modules/dynamometer/analysis/CDynTestAnalysis.h"
#include "modules/dynamometer/graphs/stroke/PlotChannels.h"

#include "app/graphs/CExQCGraph.h"
#include "model/MissingValue.h"
#include "platform/chart/QCObject.h"

#include <algorithm>

CAnalysisPlotsGraph::CAnalysisPlotsGraph(CDynTestAnalysis* analysis, CChannel* load) : m_pAnalysis(analysis), m_pLoad(load)
{
    SetPlotAreaFractions(0.1, 0.05, 0.9, 0.85, 15);
}

// The chart is let go before the data sets are freed, since its plots were given pointers to them.
CAnalysisPlotsGraph::~CAnalysisPlotsGraph()
{
    ClosePrintPage();
    Detach();
    FreeData(kGraphPageVisible);
    FreeData(kGraphPagePrint);
}

void CAnalysisPlotsGraph::FreeData(int mode)
{
    m_sets.Free(*this, mode);
    if (mode != kGraphPagePrint)
        m_pCursor = m_pMarker1 = m_pMarker2 = nullptr;
}

// An index outside the array gives kMissingValue instead of a read past the end; BuildGraph and
// MoveCursorLine test the horizontal value for it before they place anything.
double CAnalysisPlotsGraph::At(const std::vector<double>& v, int i) const
{
    return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<size_t>(i)] : kMissingValue;
}

// Everything is reset first, so an early return leaves null sets and false flags rather than those
// of the previous stroke. The second channel is tried only once the first has succeeded, so a
// second curve never stands alone.
void CAnalysisPlotsGraph::BuildDataSets(CExQCGraph* chart)
{
    m_pFirstSet = m_pSecondSet = nullptr;
    m_bFirst = m_bSecond = false;
    m_x.clear(), m_first.clear(), m_second.clear();
    CStrokeAnalysis* stroke = m_pAnalysis ? m_pAnalysis->GetCurrentStroke() : nullptr;
    const CDynTestAnalysis::PlotAxes axes = m_pAnalysis ? m_pAnalysis->GetPlotAxes() : CDynTestAnalysis::PlotAxes{};
    m_nHorizontal = axes.horizontal;
    m_nIds[0] = axes.firstVertical;
    m_nIds[1] = axes.secondVertical;
    const int n = plotchannels::PlotSampleCount(m_pAnalysis);
    if (!stroke || axes.horizontal <= 0 || n <= 0)
        return;
    // The cursor is corrected in the analysis itself, not in a local copy. With n = 200, an index
    // of 250 becomes 199 and -3 becomes 0; with the last-point indicator on, it becomes 199
    // whatever it was. This happens before the check for a first channel, so it applies even when
    // nothing will be drawn.
    if (m_pAnalysis->GetPlotCursor() >= n || m_pAnalysis->GetIndicatorOnLastPoint())
        m_pAnalysis->SetPlotCursor(n - 1);
    else if (m_pAnalysis->GetPlotCursor() < 0) // a damaged or stale index: the first sample
        m_pAnalysis->SetPlotCursor(0);
    if (axes.firstVertical == 0)
        return;
    std::vector<double> x(static_cast<size_t>(n), 0.0), y(static_cast<size_t>(n), 0.0);
    if (plotchannels::GetPlotHorizontalData(x.data(), m_pAnalysis) &&
        plotchannels::GetPlotChannelData(y.data(), axes.firstVertical, m_pAnalysis)) {
        // The copies must be taken before the moves below, which leave x and y without their data.
        m_x = x;
        m_first = y;
        m_pFirstSet = m_sets.Make(*this, chart, std::move(x), std::move(y));
        m_bFirst = true;
    }
    if (!m_bFirst || axes.secondVertical == 0)
        return;
    // The first x array was moved into its set, so the second set gets a freshly fetched one of
    // its own.
    std::vector<double> x2(static_cast<size_t>(n), 0.0), y2(static_cast<size_t>(n), 0.0);
    if (plotchannels::GetPlotHorizontalData(x2.data(), m_pAnalysis) &&
        plotchannels::GetPlotChannelData(y2.data(), axes.secondVertical, m_pAnalysis)) {
        m_second = y2;
        m_pSecondSet = m_sets.Make(*this, chart, std::move(x2), std::move(y2));
        m_bSecond = true;
    }
}

void CAnalysisPlotsGraph::BuildGraph(CExQCGraph* chart)
{
    if (!chart)
        return;
    BuildDataSets(chart);
    // A first set exists only if there was an analysis with a current stroke, which is why
    // m_pAnalysis is used below without a null test.
    if (!m_pFirstSet)
        return;
    m_bBuilt = 1;
    const bool screen = !chart->IsPrintMode();
    double xmin = 0.0, xmax = 1.0, xstep = 1.0;
    dyngraph::Range(m_x, xmin, xmax);
    AutoScale(xmin, xmax, xstep, 0, 0, 1, 1);
    // Sharing needs a second set, the analysis' setting and a channel that fits the left axis; if
    // one of them fails, the second curve gets its own scale.
    m_bShared = m_pSecondSet && m_pAnalysis->GetRightAxisOffLeft() &&
                plotchannels::PlotChannelSharesLeftAxis(m_nIds[1], m_pAnalysis);
    double ymin = 0.0, ymax = 1.0, ystep = 1.0;
    // On a shared scale the range must cover both curves, or the second could run out of the plot
    // area.
    if (m_bShared)
        GetCombinedRange(m_pFirstSet, m_pSecondSet, ymin, ymax);
    else
        dyngraph::Range(m_first, ymin, ymax);
    AutoScale(ymin, ymax, ystep, 0, 0, 1, 1);

    chart->ScalePlotArea(xmin, ymin, xmax, ymax);
    chart->SetAxesIntercepts(xmin, ymin);
    dyngraph::ApplyAxisText(*this, chart);
    chart->SetLineAttributes(0, 0, 0);
    QCAxis* x = chart->LinearAxis(xstep, 1, 0);
    chart->SetLineAttributes(0, 0, 4);
    QCAxis* y = chart->LinearAxis(ystep, 1, 1);
    chart->AxisLabels(x, 0, 0, 1, 0, nullptr);
    chart->AxisLabels(y, 1, 0, 2, 0, nullptr);
    chart->SetLineAttributes(0, m_bShared ? 3 : 2, 4);
    chart->KeepLineColourInPrint();
    chart->AddPlotA(m_pFirstSet, 4, m_bShared ? 3 : 2, 0);
    chart->AxisTitle(x, 0, plotchannels::GetPlotHorizontalAxisName(m_nHorizontal));
    if (screen)
        chart->SetTextAttributes(4, "Arial", 8, 0);
    chart->AxisTitle(y, 1, plotchannels::GetPlotChannelName(m_nIds[0]));
    if (screen)
        chart->SetTextAttributes(0, "Arial", 8, 0);
    const int cursor = m_pAnalysis->GetPlotCursor();
    m_dCursorX = At(m_x, cursor);
    m_dCursorFirst = At(m_first, cursor);
    m_dCursorSecond = m_bSecond ? At(m_second, cursor) : kMissingValue;
    QCObject* marker1 = m_dCursorX != kMissingValue ? chart->AddMarker(x, y, m_dCursorX, m_dCursorFirst, 5, 8, 4) : nullptr;
    QCObject* marker2 = nullptr;
    if (m_pSecondSet) {
        QCAxis* right = nullptr;
        if (m_bShared) {
            // A second axis on the left axis' scale, at the right edge, for the second title.
            chart->SetAxesIntercepts(xmax, ymin);
            chart->SetLineAttributes(0, 0, 4);
            right = chart->LinearAxis(ystep, 1, 2);
        } else {
            // The second curve's own scale must be in force before its axis, plot and marker are
            // added. With 0 to 10 on the left and -40 to 40 on the right, a second value of 0 sits
            // at mid-height, level with 5 on the left.
            double amin = 0.0, amax = 1.0, astep = 1.0;
            dyngraph::Range(m_second, amin, amax);
            AutoScale(amin, amax, astep, 0, 0, 1, 1);
            chart->SetAxesIntercepts(xmax, amin);
            chart->ScalePlotArea(xmin, amin, xmax, amax);
            chart->SetLineAttributes(0, 0, 0);
            right = chart->LinearAxis(astep, 1, 2);
            chart->AxisLabels(right, 2, 0, 2, 0, nullptr);
        }
        if (screen)
            chart->SetLineAttributes(0, 2, 2);
        else
            chart->SetLineAttributes(1, 3, 0);
        chart->AddPlotA(m_pSecondSet, screen ? 2 : 0, screen ? 2 : 3, 0);
        if (m_dCursorX != kMissingValue)
            marker2 = chart->AddMarker(x, right, m_dCursorX, m_dCursorSecond, 5, 8, 2);
        if (screen)
            chart->SetTextAttributes(2, "Arial", 8, 0);
        chart->AxisTitle(right, 2, plotchannels::GetPlotChannelName(m_nIds[1]));
        if (screen)
            chart->SetTextAttributes(0, "Arial", 8, 0);
        if (!m_bShared) {
            // Back to the left axis' scale for the cursor line.
            chart->ScalePlotArea(xmin, ymin, xmax, ymax);
        }
    }
    chart->SetLineAttributes(1, 0, 0);
    // The line runs from ymin to ymax in left-axis units, so it depends on the left scale being in
    // force again.
    QCObject* line = m_dCursorX != kMissingValue ? chart->AddLine(x, y, m_dCursorX, ymin, m_dCursorX, ymax) : nullptr;
    chart->SetLineAttributes(0, 0, 0);
    if (screen)
        m_pCursor = line, m_pMarker1 = marker1, m_pMarker2 = marker2;
}

// Shifts the line and markers to the analysis' current index, using the arrays of the last build.
// An index outside them leaves everything in place. The m_dCursor values stay as BuildGraph set
// them; ValueAt gives the values at another index.
void CAnalysisPlotsGraph::MoveCursorLine()
{
    CExQCGraph* chart = GetChart();
    if (!chart || !m_pCursor || !m_pAnalysis)
        return;
    const int i = m_pAnalysis->GetPlotCursor();
    const double x = At(m_x, i);
    if (x == kMissingValue)
        return;
    chart->MoveObject(m_pCursor, x, m_pCursor->y1, x, m_pCursor->y2);
    if (m_pMarker1)
        chart->MoveObject(m_pMarker1, x, At(m_first, i));
    if (m_pMarker2 && m_bSecond)
        chart->MoveObject(m_pMarker2, x, At(m_second, i));
    chart->UpdateChart();
}

// A channel that was not built, an index outside the arrays or a selector other than 0 to 2 gives
// kMissingValue. The horizontal values count as present only together with the first channel.
double CAnalysisPlotsGraph::ValueAt(int which, int index) const
{
    switch (which) {
    case 0: return m_bFirst ? At(m_x, index) : kMissingValue;
    case 1: return m_bFirst ? At(m_first, index) : kMissingValue;
    case 2: return m_bSecond ? At(m_second, index) : kMissingValue;
    default: return kMissingValue;
    }
}
