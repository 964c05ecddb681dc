/*
 * Draws the current stroke's load against position as one card, scaled to the analysis' surface
 * extremes instead of the stroke's own. BuildGraph makes the data set, fixes the range, draws the
 * axes and the curve, and then adds the reference lines that the profile switches on. The data
 * sets belong to m_sets and go with their page.
 */
#include "modules/dynamometer/graphs/CSurfaceCardGraph.h"

#include "modules/dynamometer/analysis/CDynTestAnalysis.h"

#include "app/graphs/CExQCGraph.h"
#include "app/session/CProfileMgr.h"

#include <cmath>

CSurfaceCardGraph::CSurfaceCardGraph(CDynTestAnalysis* analysis) : m_pAnalysis(analysis)
{
    SetPlotAreaFractions(0.15, 0.05, 0.95, 0.88, 15);
}

CSurfaceCardGraph::~CSurfaceCardGraph()
{
    // Closing the print page and detaching come before the frees, since the chart must no longer
    // hold the sets by then.
    ClosePrintPage();
    Detach();
    FreeData(kGraphPageVisible);
    FreeData(kGraphPagePrint);
}

void CSurfaceCardGraph::FreeData(int mode) { m_sets.Free(*this, mode); }

void CSurfaceCardGraph::BuildGraph(CExQCGraph* chart)
{
    CStrokeAnalysis* stroke = m_pAnalysis ? m_pAnalysis->GetCurrentStroke() : nullptr;
    // With nothing to plot the build ends before m_bBuilt is set.
    if (!chart || !stroke || stroke->GetPosition().empty() || stroke->GetLoad().empty())
        return;
    m_bBuilt = 1;
    QCStaticData* card = m_sets.Make(*this, chart, stroke->GetPosition(), stroke->GetLoad());
    const CDynTestAnalysis::Extremes& e = m_pAnalysis->GetSurfaceExtremes();
    const double xmin = std::trunc(e.lowPosition);
    // The range must have a width: a low and a high both at 42 give an axis from 42 to 43.
    const double xmax = e.highPosition > xmin ? e.highPosition : xmin + 1.0;
    double ymin = e.minLoad, ymax = e.peakLoad, ystep = 1.0;
    NiceRange(ymin, ymax, ystep, 4, 6);

    chart->ScalePlotArea(xmin, ymin, xmax, ymax);
    chart->SetAxesIntercepts(xmin, ymin);
    dyngraph::ApplyAxisText(*this, chart);
    QCAxis* x = chart->LinearAxis(xmax - xmin, 1, 0);
    QCAxis* y = chart->LinearAxis(ystep, 1, 1);
    chart->AxisLabels(x, 0, 0, 1, 0, nullptr);
    chart->AxisLabels(y, 1, 0, -1, 0, nullptr);
    chart->SetLineAttributes(0, 0, dyngraph::ScreenColour(chart, 4));
    chart->AddPlotA(card, dyngraph::ScreenColour(chart, 4), 0, 0);
    if (chart->IsPrintMode()) {
        chart->GraphTitle("Surface Card");
        chart->AxisTitle(x, 0, "Polished Rod Position (in)");
        chart->AxisTitle(y, 1, "Load (K-lbs)");
    }
    const CProfileMgr* options = CProfileMgr::GetProfileMgr();
    // Without a profile the card stands alone, with no reference lines.
    if (!options)
        return;
    // One line style serves all four reference lines. None of the loads is tested here, because
    // LineAcross draws nothing for a missing one. The measured valve loads carry their text at the
    // right end and the rod weights at the left.
    chart->SetLineAttributes(2, 0, 0);
    if (options->GetMeasuredSV())
        dyngraph::LineAcross(chart, x, y, xmin, xmax, m_pAnalysis->GetValveSVLoad(), " SV (measured)", true);
    if (options->GetMeasuredTV())
        dyngraph::LineAcross(chart, x, y, xmin, xmax, m_pAnalysis->GetValveTVLoad(), " TV (measured)", true);
    if (options->GetWrf())
        dyngraph::LineAcross(chart, x, y, xmin, xmax, m_pAnalysis->GetBuoyantRodWeight(), " Wrf", false);
    if (options->GetWrfPlusFo())
        dyngraph::LineAcross(chart, x, y, xmin, xmax, m_pAnalysis->GetBuoyantRodWeightPlusFoMax(), " Wrf + Fo Max", false);
    chart->SetLineAttributes(0, 0, 0);
}
