/*
 * Plots the current stroke's load against the sample index, so x counts samples, not seconds.
 * BuildGraph returns without marking the graph built when there is no chart, no stroke or fewer
 * than two loads. Otherwise it refreshes the extremes, fixes the range from them and draws the
 * curve, the landmarks and the counterbalance line on one pair of axes. The series are made
 * through m_sets, and FreeData releases them by page mode.
 */
#include "modules/dynamometer/graphs/stroke/CLoadTimeGraph.h"

#include "modules/dynamometer/analysis/CDynTestAnalysis.h"

#include "app/graphs/CExQCGraph.h"

CLoadTimeGraph::CLoadTimeGraph(CDynTestAnalysis* analysis) : m_pAnalysis(analysis)
{
    SetPlotAreaFractions(0.15, 0.05, 0.98, 0.9, 15);
}

// Inside a destructor FreeData resolves to this class's own version, so both pages are released
// here, while m_sets still exists.
CLoadTimeGraph::~CLoadTimeGraph()
{
    ClosePrintPage();
    Detach();
    FreeData(kGraphPageVisible);
    FreeData(kGraphPagePrint);
}

void CLoadTimeGraph::FreeData(int mode) { m_sets.Free(*this, mode); }

void CLoadTimeGraph::BuildGraph(CExQCGraph* chart)
{
    CStrokeAnalysis* stroke = m_pAnalysis ? m_pAnalysis->GetCurrentStroke() : nullptr;
    // Two loads give samples 0 and 1 and an x range of 1; a single one would leave the axis no
    // width.
    if (!chart || !stroke || stroke->GetLoad().size() < 2)
        return;
    m_bBuilt = 1;
    const std::vector<double>& load = stroke->GetLoad();
    std::vector<double> samples(load.size());
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<double>(i);
    const double xmin = 0.0, xmax = samples.back();
    m_pAnalysis->CalcCardExtremes();
    const CDynTestAnalysis::Extremes& e = m_pAnalysis->GetSurfaceExtremes();
    double ymin = e.minLoad, ymax = e.peakLoad, ystep = 1.0;
    NiceRange(ymin, ymax, ystep, 4, 6);
    QCStaticData* series = m_sets.Make(*this, chart, std::move(samples), load);
    chart->ScalePlotArea(xmin, ymin, xmax, ymax);
    chart->SetAxesIntercepts(xmin, ymin);
    dyngraph::ApplyAxisText(*this, chart);
    QCAxis* x = chart->LinearAxis(xmax - xmin, 1, 0);
    QCAxis* y = chart->LinearAxis(ystep, 1, 1);
    chart->AxisLabels(y, 1, 0, -1, 0, nullptr);
    chart->SetLineAttributes(0, 0, dyngraph::ScreenColour(chart, 4));
    chart->AddPlotA(series, dyngraph::ScreenColour(chart, 4), 0, 0);
    chart->SetLineAttributes(0, 0, 0);
    dyngraph::StrokeLandmarks(chart, x, y, xmin, xmax, ymin, ymax);
    const double cbe = m_pAnalysis->GetCounterbalanceEffect();
    if (cbe != kMissingValue && cbe > 0.0 && m_pAnalysis->UsesCounterbalanceEffect()) {
        chart->SetLineAttributes(1, 0, 0);
        dyngraph::LineAcross(chart, x, y, xmin, xmax, cbe, "  CBE", false);
    }
    chart->SetLineAttributes(0, 0, 0);
    if (chart->IsPrintMode()) {
        chart->GraphTitle("Load vs Time");
        chart->AxisTitle(y, 1, "Load (K-lbs)");
    }
}
