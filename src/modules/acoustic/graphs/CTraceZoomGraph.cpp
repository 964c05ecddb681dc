/*
 * Cuts a stretch of samples out of the trace, scales the plot to it and draws one marker line. The
 * derived graph is asked for the window first, told the resulting x range next, and asked for the
 * marker place last. Its answers to these calls are all that sets one zoom graph apart from
 * another, besides colours. MoveMarkerTo shifts the kept line afterwards without cutting a new
 * stretch.
 */
#include "modules/acoustic/graphs/CTraceZoomGraph.h"

#include "app/graphs/CExQCGraph.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"
#include "platform/chart/QCObject.h"
#include "platform/chart/QCStaticData.h"

#include <algorithm>

CTraceZoomGraph::CTraceZoomGraph(CQFTestAnalysis* analysis) : CAcuGraph(analysis)
{
    SetPlotAreaFractions(0.01, 0.08, 0.99, 0.97, 15);
}

void CTraceZoomGraph::GetShownRange(double& x1, double& x2, double& y1, double& y2) const
{
    x1 = m_dX1, x2 = m_dX2, y1 = m_dY1, y2 = m_dY2;
}

void CTraceZoomGraph::BuildGraph(CExQCGraph* chart)
{
    if (!chart || !m_pAnalysis)
        return;
    const CQFTestAnalysis& a = *m_pAnalysis;
    const bool keep = KeepsHandles(chart);
    int first = 0, count = 0;
    GetWindow(first, count);
    // only the samples the trace has
    const int n = std::min(a.m_Trace.n, static_cast<int>(a.m_Trace.x.size()));
    // A window that starts before the trace loses its leading part: first = -20 and count = 100
    // become 0 and 80.
    if (first < 0) {
        count += first;
        first = 0;
    }
    // A window wholly outside the trace gives a negative count here, which becomes 0 and leads to
    // the empty frame.
    count = std::max(0, std::min(count, n - first));
    double x1 = 0, x2 = 1, y1 = -0.1, y2 = 0.1;
    QCStaticData* set = nullptr;
    if (count > 0) {
        std::vector<double> x(static_cast<size_t>(count)), y(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            x[static_cast<size_t>(i)] = first + i;
            y[static_cast<size_t>(i)] = a.m_Trace.x[static_cast<size_t>(first + i)];
        }
        set = MakeDataSet(chart, std::move(x), std::move(y));
        set->GetXRange(x1, x2);
        set->GetYRange(y1, y2);
        if (y2 - y1 < 1e-7)
            y1 = -0.1, y2 = 0.1;
        if (x2 <= x1)
            x2 = x1 + 1.0;
        // Called only when there are samples, so an empty stretch leaves the range reported
        // earlier in force.
        OnRangeShown(x1, x2);
    }
    m_dX1 = x1, m_dX2 = x2, m_dY1 = y1, m_dY2 = y2;
    chart->ScalePlotArea(x1, y1, x2, y2);
    chart->SetAxesIntercepts(x1, y1);
    ApplyAxisText(chart);
    QCAxis* xAxis = chart->LinearAxis(x2 - x1, 1, 0);
    chart->SetAxisOption(xAxis, 0);
    QCAxis* yAxis = chart->LinearAxis(y2 - y1, 1, 1);
    chart->SetAxisOption(yAxis, 0);
    m_bBuilt = 1;
    if (!set) { // the empty frame
        if (keep)
            m_pMarkerLine = nullptr;
        return;
    }
    chart->SetLineAttributes(0, 0, TraceColour());
    chart->AddPlotA(set, TraceColour(), 0, 1);
    chart->SetLineAttributes(1, 0, MarkerColour(chart));
    double mx = x1;
    const bool placed = GetMarkerX(mx);
    QCObject* line = chart->AddLine(xAxis, yAxis, mx, y1, mx, y2);
    // A marker without a place is still created, hidden at the left edge, so that MoveMarkerTo can
    // show it once it has one.
    chart->ShowObject(line, placed);
    if (keep)
        m_pMarkerLine = line;
}

void CTraceZoomGraph::MoveMarkerTo(double x)
{
    CExQCGraph* chart = GetChart();
    if (!chart || !m_pMarkerLine)
        return;
    chart->MoveObject(m_pMarkerLine, x, m_pMarkerLine->y1, x, m_pMarkerLine->y2);
    chart->ShowObject(m_pMarkerLine, 1);
    chart->UpdateChart();
}
