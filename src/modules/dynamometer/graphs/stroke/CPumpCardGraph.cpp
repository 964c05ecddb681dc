/*
 * Draws the current stroke's downhole card as a closed loop and lays over it the reference lines
 * that the profile options ask for. Loads on the axis are in thousands of pounds while the Fo
 * values arrive in pounds, so each is divided by 1000 before it is drawn. A screen build remembers
 * the fillage line in m_pFillage, and MoveFillageLine later shifts that one object without
 * building again.
 */
#include "modules/dynamometer/graphs/stroke/CPumpCardGraph.h"

#include "modules/dynamometer/analysis/CDynTestAnalysis.h"

#include "app/graphs/CExQCGraph.h"
#include "app/session/CProfileMgr.h"
#include "platform/chart/QCObject.h"

#include <cmath>

CPumpCardGraph::CPumpCardGraph(CDynTestAnalysis* analysis) : CDynGraph(analysis, 0.15, 0.05, 0.93, 0.9, 15) {}

void CPumpCardGraph::FreeData(int mode)
{
    CDynGraph::FreeData(mode);
    // The line belongs to the screen chart, so the pointer is dropped with that page; freeing the
    // print page leaves the line movable.
    if (mode != kGraphPagePrint)
        m_pFillage = nullptr;
}

void CPumpCardGraph::BuildGraph(CExQCGraph* chart)
{
    CStrokeAnalysis* stroke = m_pAnalysis ? m_pAnalysis->GetCurrentStroke() : nullptr;
    if (!chart || !stroke)
        return;
    // Copies, because closing the loop below appends a point and the stroke's own arrays must not
    // change.
    std::vector<double> px = stroke->GetDownholePosition(), py = stroke->GetDownholeLoad();
    const size_t n = std::min(px.size(), py.size());
    if (n == 0)
        return;
    // Both arrays are cut to the shorter length before the first point is repeated, so the closing
    // point lands at the same index in each: 100 pairs become 101.
    px.resize(n);
    py.resize(n);
    px.push_back(px.front()); // closed
    py.push_back(py.front());
    m_bBuilt = 1;
    QCStaticData* card = m_sets.Make(*this, chart, std::move(px), std::move(py));

    const CDynTestAnalysis::Extremes& e = m_pAnalysis->GetPumpExtremes();
    const double xmin = std::trunc(e.lowPosition);
    double xmax = stroke->GetHighestDownholePosition();
    // Written as a negated comparison, so a value that is not a number also falls back to a width
    // of 1.
    if (!(xmax > xmin))
        xmax = xmin + 1.0;
    const double foMax = m_pAnalysis->GetFoMax();
    double ymin = e.minLoad, ymax = e.peakLoad, ystep = 1.0;
    // A Fo max of 6500 counts as 6.5 on this axis and raises the top when the cards stay below it,
    // which keeps its line inside the plot.
    if (foMax != kMissingValue && foMax / 1000.0 > ymax)
        ymax = foMax / 1000.0;
    NiceRange(ymin, ymax, ystep, 3, 7);

    const dyngraph::CardAxes axes = dyngraph::PlotCard(*this, chart, card, xmin, ymin, xmax, ymax, ystep);
    QCAxis* x = axes.x;
    QCAxis* y = axes.y;
    if (chart->IsPrintMode()) {
        chart->GraphTitle("Pump Card");
        chart->AxisTitle(x, 0, "Pump Position (in)");
        chart->AxisTitle(y, 1, "Load (K-lbs)");
    }
    const CProfileMgr* options = CProfileMgr::GetProfileMgr();
    // Without a profile manager the fillage and Fo max lines are drawn, while the lines tested
    // further down stay off.
    const bool fillageLine = !options || options->GetPumpFillage();
    const bool foMaxLine = !options || options->GetFoMaxLine();
    const double fillage = stroke->GetFillagePosition();
    if (fillageLine && fillage != kMissingValue) {
        chart->SetLineAttributes(1, 0, 0);
        QCObject* line = chart->AddLine(x, y, fillage, ymin, fillage, ymax);
        if (!chart->IsPrintMode())
            m_pFillage = line;
    }
    const double gasFree = stroke->GetGasFreePosition();
    if (options && options->GetGasFree() && gasFree != kMissingValue) {
        // Not remembered: the fillage line stays the one that moves.
        chart->SetLineAttributes(1, 0, 4);
        chart->KeepLineColourInPrint();
        chart->AddLine(x, y, gasFree, ymin, gasFree, ymax);
    }
    chart->SetLineAttributes(2, 0, 0);
    if (foMaxLine && foMax != kMissingValue)
        dyngraph::LineAcross(chart, x, y, xmin, xmax, foMax / 1000.0, "  Fo Max", false);
    if (options && options->GetZeroLoad()) {
        chart->SetLineAttributes(0, 0, 0);
        dyngraph::LineAcross(chart, x, y, xmin, xmax, 0.0, "", false);
    }
    const double kt = m_pAnalysis->GetKt();
    // The test for a Kt above 0 also guards the division below. With Fo max 6000 and Kt 300 the
    // line ends at x = 20, and a peak load of 5.4 puts its upper end at 6.
    if (options && options->GetAdvAnalysis() && m_pAnalysis->IsTubingUnanchored() && kt != kMissingValue &&
        kt > 0.0 && foMax != kMissingValue) {
        // Up to the greatest pump load as it was before Fo max raised the range.
        const double endX = foMax / kt, endY = std::trunc(e.peakLoad + 1.0);
        chart->SetLineAttributes(0, 0, 0);
        chart->AddLine(x, y, 0.0, 0.0, endX, endY);
        chart->AddText(x, y, "Kt", endX, endY, 10, 0);
    }
    if (options && options->GetFoCalcFromQF()) {
        double fo = m_pAnalysis->CalcFoFromFluidLevel();
        chart->SetLineAttributes(2, 0, 0);
        if (fo != kMissingValue)
            dyngraph::LineAcross(chart, x, y, xmin, xmax, fo / 1000.0, " Fo From Fluid Level", true);
    }
    if (options && options->GetFoCalcFromValve()) {
        double fo = m_pAnalysis->GetFoFromValve();
        chart->SetLineAttributes(2, 0, 0);
        if (fo != kMissingValue)
            dyngraph::LineAcross(chart, x, y, xmin, xmax, fo / 1000.0, " Fo From Valve", true);
    }
    chart->SetLineAttributes(0, 0, 0);
}

void CPumpCardGraph::MoveFillageLine()
{
    CExQCGraph* chart = GetChart();
    CStrokeAnalysis* stroke = m_pAnalysis ? m_pAnalysis->GetCurrentStroke() : nullptr;
    if (!chart || !m_pFillage || !stroke)
        return;
    const double at = stroke->GetFillagePosition();
    // With the fillage position missing, the line stays where it last stood.
    if (at == kMissingValue)
        return;
    // Handing back the line's own y1 and y2 keeps it as tall as the range chosen when the chart
    // was built.
    chart->MoveObject(m_pFillage, at, m_pFillage->y1, at, m_pFillage->y2);
    chart->UpdateChart();
}
