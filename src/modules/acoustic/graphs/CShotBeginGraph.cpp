/*
 * Plots a chosen run of trace samples with an upright line at the shot start. The setters only
 * store values: first index, point count and zoom take effect at the next BuildGraph, while a new
 * shot start can also be applied by MoveShotLine. Since the samples are plotted against their
 * trace index, the shot index serves directly as the x of the line.
 */
#include "modules/acoustic/graphs/CShotBeginGraph.h"

#include "app/graphs/CExQCGraph.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"
#include "platform/chart/QCObject.h"
#include "platform/chart/QCStaticData.h"

#include <algorithm>

CShotBeginGraph::CShotBeginGraph(CQFTestAnalysis* analysis) : CAcuGraph(analysis)
{
    SetPlotAreaFractions(0.06, 0.08, 0.99, 0.97, 15);
}

// Returns null when no sample falls in the window; BuildGraph then draws an empty frame without a
// shot line.
QCStaticData* CShotBeginGraph::BuildDataSets(CExQCGraph* chart)
{
    const CQFTestAnalysis::Trace& t = m_pAnalysis->m_Trace;
    const int n = std::min(t.n, static_cast<int>(t.x.size()));
    const int first = std::max(m_nFirst, 0);
    // Cuts the window at the end of the trace: with 5000 samples, first 4900 and a count of 300,
    // 100 samples remain.
    const int count = std::min(m_nCount, n - first);
    if (count <= 0)
        return nullptr;
    std::vector<double> x(static_cast<size_t>(count)), y(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        x[static_cast<size_t>(i)] = first + i;
        y[static_cast<size_t>(i)] = t.x[static_cast<size_t>(first + i)];
    }
    return MakeDataSet(chart, std::move(x), std::move(y));
}

void CShotBeginGraph::BuildGraph(CExQCGraph* chart)
{
    if (!chart || !m_pAnalysis)
        return;
    const bool keep = KeepsHandles(chart);
    QCStaticData* set = BuildDataSets(chart);
    double x1 = 0, x2 = 1, lo = -0.1, hi = 0.1;
    if (set) {
        set->GetXRange(x1, x2);
        set->GetYRange(lo, hi);
        x1 = std::max(x1, 0.0);
        if (x2 <= x1)
            x2 = x1 + 1.0;
    }
    // A flat trace would give a scale without height, so it gets a small default range.
    if (hi - lo < 1e-7)
        lo = -0.1, hi = 0.1;
    const double zoom = std::clamp(m_dZoom, 0.0, 0.99);
    // Both limits shrink towards zero: a zoom of 0.75 turns 8 and -4 into 2 and -1. The clamp at
    // 0.99 keeps the limits from meeting at zero.
    const double max = hi * (1.0 - zoom), min = lo * (1.0 - zoom);
    chart->ScalePlotArea(x1, min, x2, max);
    chart->SetAxesIntercepts(x1, min);
    ApplyAxisText(chart);
    QCAxis* xAxis = chart->LinearAxis(x2 - x1, 1, 0);
    chart->SetAxisOption(xAxis, 0);
    QCAxis* yAxis = chart->LinearAxis(hi - lo, 1, 1);
    chart->SetAxisOption(yAxis, 0);
    m_bBuilt = 1;
    QCObject* line = nullptr;
    if (set) {
        chart->SetLineAttributes(0, 0, 3);
        chart->AddPlotA(set, 3, 0, 1);
        chart->SetLineAttributes(0, 2, 0);
        line = chart->AddLine(xAxis, yAxis, m_nShotStart, min, m_nShotStart, max);
        DrawAmplitudeText(chart, x1, max, min, max - min);
    }
    if (keep)
        m_pShotLine = line;
}

void CShotBeginGraph::MoveShotLine()
{
    CExQCGraph* chart = GetChart();
    if (!chart || !m_pShotLine)
        return;
    chart->MoveObject(m_pShotLine, m_nShotStart, m_pShotLine->y1, m_nShotStart, m_pShotLine->y2);
    chart->UpdateChart();
}
