/*
 * Draws the current stroke's surface card on one pair of axes and, when it can be calculated, its
 * pump card too. BuildGraph first lets the stroke and the analysis calculate what the plot reads,
 * then makes the data sets, then settles a range that holds both cards and Fo max, and draws last.
 * The order matters because the scale is fixed before the first curve is added. The sets stay in
 * m_sets until their page is freed.
 */
#include "modules/dynamometer/graphs/CCombinedDynaCardGraph.h"

#include "modules/dynamometer/analysis/CDynTestAnalysis.h"

#include "app/graphs/CExQCGraph.h"
#include "app/session/CProfileMgr.h"

#include <algorithm>
#include <cmath>

CCombinedDynaCardGraph::CCombinedDynaCardGraph(CDynTestAnalysis* analysis) : m_pAnalysis(analysis)
{
    SetPlotAreaFractions(0.1, 0.05, 0.95, 0.9, 15);
}

CCombinedDynaCardGraph::~CCombinedDynaCardGraph()
{
    // The print page and the chart go first, so that nothing still plots the data sets when they
    // are freed.
    ClosePrintPage();
    Detach();
    FreeData(kGraphPageVisible);
    FreeData(kGraphPagePrint);
}

void CCombinedDynaCardGraph::FreeData(int mode) { m_sets.Free(*this, mode); }

void CCombinedDynaCardGraph::BuildGraph(CExQCGraph* chart)
{
    CStrokeAnalysis* stroke = m_pAnalysis ? m_pAnalysis->GetCurrentStroke() : nullptr;
    if (!chart || !stroke || stroke->GetPosition().empty())
        return;
    m_bBuilt = 1;
    stroke->CalcHorsepower();
    stroke->CalcPolishedRodEfficiency();
    QCStaticData* surface = m_sets.Make(*this, chart, stroke->GetPosition(), stroke->GetLoad());
    QCStaticData* pump = nullptr;
    // When the card cannot be calculated pump stays null, and the surface card is still plotted
    // alone.
    if (stroke->CalcCard(0)) {
        m_pAnalysis->CalcPumpCardExtremes();
        m_pAnalysis->UpdateFoMax();
        stroke->CalcPumpEfficiency();
        std::vector<double> px = stroke->GetDownholePosition(), py = stroke->GetDownholeLoad();
        // Position and load are cut to the shorter length, then the first point is repeated to
        // close the loop: 200 positions and 198 loads give 199 points.
        const size_t n = std::min(px.size(), py.size());
        if (n > 0) {
            px.resize(n), py.resize(n);
            px.push_back(px.front()), py.push_back(py.front());
            pump = m_sets.Make(*this, chart, std::move(px), std::move(py));
        }
    }
    const CDynTestAnalysis::Extremes& s = m_pAnalysis->GetSurfaceExtremes();
    // The pump extremes are used only together with a pump card, because they are calculated only
    // on that path.
    const CDynTestAnalysis::Extremes& p = m_pAnalysis->GetPumpExtremes();
    const double xmin = std::trunc(pump ? std::min(s.lowPosition, p.lowPosition) : s.lowPosition);
    double xmax = std::max(pump ? stroke->GetHighestDownholePosition() : s.highPosition, s.highPosition);
    // Written as a negation so that a NaN xmax also gets the one-inch fallback.
    if (!(xmax > xmin))
        xmax = xmin + 1.0;
    double ymin = pump ? std::min(s.minLoad, p.minLoad) : s.minLoad;
    double ymax = pump ? std::max(s.peakLoad, p.peakLoad) : s.peakLoad;
    const CProfileMgr* options = CProfileMgr::GetProfileMgr();
    const double foMax = m_pAnalysis->GetFoMax();
    // Fo max is in lbf and the axis in klbf. The range widens to keep its line inside the plot:
    // 5200 lbf over a top of 4.8 raises the top to 5.2. Without a profile the line counts as
    // switched on.
    if ((!options || options->GetFoMaxLine()) && foMax != kMissingValue) {
        if (foMax / 1000.0 > ymax)
            ymax = foMax / 1000.0;
        else if (foMax / 1000.0 < ymin)
            ymin = foMax / 1000.0;
    }
    double ystep = 1.0;
    NiceRange(ymin, ymax, ystep, 6, 10);

    chart->ScalePlotArea(xmin, ymin, xmax, ymax);
    chart->SetAxesIntercepts(xmin, ymin);
    chart->SetTextAttributes(0, "Arial", 10, 1);
    if (chart->IsPrintMode())
        dyngraph::ApplyAxisText(*this, chart);
    QCAxis* x = chart->LinearAxis(xmax - xmin, 1, 0);
    QCAxis* y = chart->LinearAxis(ystep, 1, 1);
    chart->AxisLabels(x, 0, 0, 1, 0, nullptr);
    chart->AxisLabels(y, 1, 0, 2, 0, nullptr);
    chart->SetLineAttributes(0, 2, dyngraph::ScreenColour(chart, 1));
    chart->AddPlotA(surface, dyngraph::ScreenColour(chart, 1), 2, 0);
    if (pump) {
        chart->SetLineAttributes(0, 2, dyngraph::ScreenColour(chart, 4));
        chart->AddPlotA(pump, dyngraph::ScreenColour(chart, 4), 2, 0);
    }
    if (chart->IsPrintMode()) {
        chart->GraphTitle("Surface and Pump Cards");
        chart->AxisTitle(x, 0, "Position (in)");
        chart->AxisTitle(y, 1, "Load (K-lbs)");
    }
    chart->SetLineAttributes(2, 0, 0);
    if ((!options || options->GetFoMaxLine()) && foMax != kMissingValue)
        dyngraph::LineAcross(chart, x, y, xmin, xmax, foMax / 1000.0, " Fo Max", false);
    const double fillage = stroke->GetFillagePosition();
    // The line reaches past the pump loads to whole klbf: loads from 2.6 to 6.3 give a line from 1
    // to 7.
    if (pump && (!options || options->GetPumpFillage()) && fillage != kMissingValue) {
        chart->SetLineAttributes(1, 0, 0);
        chart->AddLine(x, y, fillage, std::trunc(p.minLoad - 1.0), fillage, std::trunc(p.peakLoad + 1.0));
    }
    chart->SetLineAttributes(0, 0, 0);
}
