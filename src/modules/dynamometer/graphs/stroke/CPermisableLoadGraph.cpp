/*
 * Draws the current stroke's surface card together with up to two permissible-load curves, each
 * plotted against the same rod positions. BuildGraph makes the data sets first, because whether
 * the balanced set exists also decides the load range. The x range comes from the extremes of all
 * strokes, while the y range comes from this stroke's card and its balanced curve, so the load
 * scale can change from stroke to stroke.
 */
#include "modules/dynamometer/graphs/stroke/CPermisableLoadGraph.h"

#include "modules/dynamometer/analysis/CDynTestAnalysis.h"

#include "app/graphs/CExQCGraph.h"

#include <algorithm>
#include <cmath>

CPermisableLoadGraph::CPermisableLoadGraph(CDynTestAnalysis* analysis) : m_pAnalysis(analysis)
{
    SetPlotAreaFractions(0.15, 0.05, 0.93, 0.9, 15);
}

CPermisableLoadGraph::~CPermisableLoadGraph()
{
    ClosePrintPage();
    Detach();
    FreeData(kGraphPageVisible);
    FreeData(kGraphPagePrint);
}

void CPermisableLoadGraph::FreeData(int mode) { m_sets.Free(*this, mode); }

void CPermisableLoadGraph::BuildGraph(CExQCGraph* chart)
{
    CStrokeAnalysis* stroke = m_pAnalysis ? m_pAnalysis->GetCurrentStroke() : nullptr;
    if (!chart || !stroke || stroke->GetPosition().empty())
        return;
    m_bBuilt = 1;
    const std::vector<double>& position = stroke->GetPosition();
    // Cuts the positions to the length of the load array so that x and y pair up one to one: 200
    // positions with 199 loads give the first 199 positions.
    const auto against = [&](const std::vector<double>& load) {
        const size_t n = std::min(position.size(), load.size());
        return std::vector<double>(position.begin(), position.begin() + static_cast<std::ptrdiff_t>(n));
    };
    QCStaticData* card = m_sets.Make(*this, chart, position, stroke->GetLoad());
    const std::vector<double>& balanced = stroke->GetBalancedPermissibleLoad();
    const std::vector<double>& existing = stroke->GetExistingPermissibleLoad();
    // An empty array gives a null set, which later skips the plot and, for the balanced curve, its
    // share in the range.
    QCStaticData* balancedSet = balanced.empty() ? nullptr : m_sets.Make(*this, chart, against(balanced), balanced);
    QCStaticData* existingSet = existing.empty() ? nullptr : m_sets.Make(*this, chart, against(existing), existing);

    const CDynTestAnalysis::Extremes& e = m_pAnalysis->GetSurfaceExtremes();
    const double xmin = std::trunc(e.lowPosition);
    const double xmax = e.highPosition > xmin ? e.highPosition : xmin + 1.0;
    double ymin = 0.0, ymax = 1.0, ystep = 1.0;
    dyngraph::Range(stroke->GetLoad(), ymin, ymax);
    double bmin = 0.0, bmax = 0.0;
    if (balancedSet && dyngraph::Range(balanced, bmin, bmax)) {
        // The ends are the midpoints between the card's and the balanced curve's ends, not the
        // union of both. A card from 4 to 20 with a balanced curve from 0 to 60 gives 2 to 40
        // before rounding, so a wide curve stretches the scale half as far. The existing curve has
        // no say in the range.
        ymin = (ymin + bmin) / 2.0;
        ymax = (ymax + bmax) / 2.0;
    }
    NiceRange(ymin, ymax, ystep, 4, 6);
    chart->ScalePlotArea(xmin, ymin, xmax, ymax);
    chart->SetAxesIntercepts(xmin, ymin);
    dyngraph::ApplyAxisText(*this, chart);
    QCAxis* x = chart->LinearAxis(xmax - xmin, 1, 0);
    QCAxis* y = chart->LinearAxis(ystep, 1, 1);
    chart->AxisLabels(x, 0, 0, 1, 0, nullptr);
    chart->AxisLabels(y, 1, 0, -1, 0, nullptr);
    chart->SetLineAttributes(0, 0, dyngraph::ScreenColour(chart, 2));
    chart->AddPlotA(card, dyngraph::ScreenColour(chart, 2), 0, 0);
    if (balancedSet) {
        chart->SetLineAttributes(2, 0, dyngraph::ScreenColour(chart, 4));
        chart->AddPlotA(balancedSet, dyngraph::ScreenColour(chart, 4), 0, 0);
    }
    // Both permissible curves use colour 4; the first pen argument, 1 here and 2 for the balanced
    // curve, is what tells them apart.
    if (existingSet) {
        chart->SetLineAttributes(1, 0, dyngraph::ScreenColour(chart, 4));
        chart->AddPlotA(existingSet, dyngraph::ScreenColour(chart, 4), 0, 0);
    }
    chart->SetLineAttributes(0, 0, 0);
    if (chart->IsPrintMode()) {
        chart->GraphTitle("Permissable Load");
        chart->AxisTitle(x, 0, "Polished Rod Position (in)");
        chart->AxisTitle(y, 1, "Load (K-lbs)");
    }
}
