/*
 * Draws the current stroke's surface card and then the load lines that the profile options turn
 * on. The range is taken from the extremes of all strokes before anything is plotted, and
 * dyngraph::PlotCard returns the two axes that the titles and the later lines are attached to.
 * Without a profile manager the four optional lines are left out, while the rod stretch line is
 * still asked for.
 */
#include "modules/dynamometer/graphs/stroke/CSurfaceCardGraph.h"

#include "modules/dynamometer/analysis/CDynTestAnalysis.h"

#include "app/graphs/CExQCGraph.h"
#include "app/session/CProfileMgr.h"

#include <cmath>

CSurfaceCardGraph::CSurfaceCardGraph(CDynTestAnalysis* analysis) : CDynGraph(analysis, 0.15, 0.05, 0.93, 0.9, 15) {}

void CSurfaceCardGraph::BuildGraph(CExQCGraph* chart)
{
    CStrokeAnalysis* stroke = m_pAnalysis ? m_pAnalysis->GetCurrentStroke() : nullptr;
    // Returning before m_bBuilt is set leaves the graph unbuilt when either half of the card is
    // empty.
    if (!chart || !stroke || stroke->GetPosition().empty() || stroke->GetLoad().empty())
        return;
    m_bBuilt = 1;
    QCStaticData* card = m_sets.Make(*this, chart, stroke->GetPosition(), stroke->GetLoad());
    const CDynTestAnalysis::Extremes& e = m_pAnalysis->GetSurfaceExtremes();
    const double xmin = std::trunc(e.lowPosition);
    // With the low and high positions both at 3, the axis runs from 3 to 4 instead of having no
    // width.
    const double xmax = e.highPosition > xmin ? e.highPosition : xmin + 1.0;
    double ymin = e.minLoad, ymax = e.peakLoad, ystep = 1.0;
    NiceRange(ymin, ymax, ystep, 4, 6);

    const dyngraph::CardAxes axes = dyngraph::PlotCard(*this, chart, card, xmin, ymin, xmax, ymax, ystep);
    QCAxis* x = axes.x;
    QCAxis* y = axes.y;
    if (chart->IsPrintMode()) {
        chart->GraphTitle("Surface Card");
        chart->AxisTitle(x, 0, "Polished Rod Position (in)");
        chart->AxisTitle(y, 1, "Load (K-lbs)");
    }
    const CProfileMgr* options = CProfileMgr::GetProfileMgr();
    chart->SetLineAttributes(2, 0, 0);
    if (options && options->GetMeasuredSV())
        dyngraph::LineAcross(chart, x, y, xmin, xmax, m_pAnalysis->GetValveSVLoad(), " SV (measured)", true);
    if (options && options->GetMeasuredTV())
        dyngraph::LineAcross(chart, x, y, xmin, xmax, m_pAnalysis->GetValveTVLoad(), " TV (measured)", true);
    if (options && options->GetWrf())
        dyngraph::LineAcross(chart, x, y, xmin, xmax, m_pAnalysis->GetBuoyantRodWeight(), " Wrf", false);
    if (options && options->GetWrfPlusFo())
        dyngraph::LineAcross(chart, x, y, xmin, xmax, m_pAnalysis->GetBuoyantRodWeightPlusFoMax(), " Wrf + Fo Max", false);
    // Comes after NiceRange, so the ymax handed over is the top of the plotted range, not the raw
    // peak load.
    dyngraph::RodStretchLine(chart, x, y, *m_pAnalysis, *stroke, ymax);
    chart->SetLineAttributes(0, 0, 0);
}
