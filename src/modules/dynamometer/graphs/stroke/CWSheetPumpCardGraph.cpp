/*
 * Draws the current stroke's downhole card with its fillage line and up to five Fo lines, on a
 * range widened for Fo max, Fo up and Fo down. A screen build keeps the Fo up and Fo down lines in
 * m_pFoUp and m_pFoDown, and MoveFoUpLine and MoveFoDownLine later shift them through MoveLine. Fo
 * values are held in pounds and divided by 1000 wherever they meet the axis. A print build draws
 * the same lines but stores no pointers, so the screen's lines remain the ones that move.
 */
#include "modules/dynamometer/graphs/stroke/CWSheetPumpCardGraph.h"

#include "modules/dynamometer/analysis/CDynTestAnalysis.h"

#include "app/graphs/CExQCGraph.h"
#include "platform/chart/QCObject.h"

#include <cmath>

CWSheetPumpCardGraph::CWSheetPumpCardGraph(CDynTestAnalysis* analysis)
    : CDynGraph(analysis, 0.15, 0.05, 0.93, 0.9, 15)
{
}

void CWSheetPumpCardGraph::FreeData(int mode)
{
    CDynGraph::FreeData(mode);
    // Both pointers refer to objects on the screen chart and must not outlive that page.
    if (mode != kGraphPagePrint)
        m_pFoUp = m_pFoDown = nullptr;
}

void CWSheetPumpCardGraph::BuildGraph(CExQCGraph* chart)
{
    CStrokeAnalysis* stroke = m_pAnalysis ? m_pAnalysis->GetCurrentStroke() : nullptr;
    if (!chart || !stroke || stroke->GetDownholePosition().empty())
        return;
    m_bBuilt = 1;
    QCStaticData* card = m_sets.Make(*this, chart, stroke->GetDownholePosition(), stroke->GetDownholeLoad());
    const CDynTestAnalysis::Extremes& e = m_pAnalysis->GetPumpExtremes();
    const double xmin = std::trunc(e.lowPosition);
    double xmax = stroke->GetHighestDownholePosition();
    if (!(xmax > xmin))
        xmax = xmin + 1.0;
    double ymin = e.minLoad, ymax = e.peakLoad, ystep = 1.0;
    // These three can push the range either way: with cards from 0.5 to 6, a Fo max of 7000 raises
    // the top to 7 and a Fo down of -200 lowers the bottom to -0.2. Missing values are skipped so
    // that the marker is never taken for a load. The fluid-shot and valve-check values take no
    // part in the range.
    for (double lbf : {m_pAnalysis->GetFoMax(), stroke->GetFoUp(), stroke->GetFoDown()}) {
        if (lbf == kMissingValue)
            continue;
        if (lbf / 1000.0 > ymax)
            ymax = lbf / 1000.0;
        else if (lbf / 1000.0 < ymin)
            ymin = lbf / 1000.0;
    }
    NiceRange(ymin, ymax, ystep, 3, 7);

    const dyngraph::CardAxes axes = dyngraph::PlotCard(*this, chart, card, xmin, ymin, xmax, ymax, ystep);
    QCAxis* x = axes.x;
    QCAxis* y = axes.y;
    const double fillage = stroke->GetFillagePosition();
    if (fillage != kMissingValue) {
        chart->SetLineAttributes(1, 0, 0);
        chart->AddLine(x, y, fillage, ymin, fillage, ymax);
    }
    chart->SetLineAttributes(2, 0, 0);
    const double foMax = m_pAnalysis->GetFoMax();
    if (foMax != kMissingValue)
        dyngraph::LineAcross(chart, x, y, xmin, xmax, foMax / 1000.0, "  Fo Max", false);
    // Draws one labelled horizontal line across the plot, provided that the value is known and the
    // worksheet option with that flag is on. Flag 0 stands for the fluid shot and flag 1 for the
    // valve check. In print the label takes the axis text style instead of its own colour.
    const auto reference = [&](double lbf, int flag, int colour, const char* text) {
        if (lbf == kMissingValue || !m_pAnalysis->GetWorksheetOption(flag))
            return;
        if (chart->IsPrintMode())
            dyngraph::ApplyAxisText(*this, chart);
        else
            chart->SetTextAttributes(colour, "Arial", 8, 1);
        chart->SetLineAttributes(2, 0, dyngraph::ScreenColour(chart, colour));
        chart->AddLine(x, y, xmin, lbf / 1000.0, xmax, lbf / 1000.0);
        chart->AddText(x, y, text, xmax / 2.0, lbf / 1000.0, 14, 0);
    };
    reference(m_pAnalysis->CalcFoFromFluidLevel(), 0, 9, "Fo Fluid Shot");
    reference(m_pAnalysis->GetFoFromValve(), 1, 2, "Fo Valve Check");
    const int colour = dyngraph::ScreenColour(chart, 12);
    if (chart->IsPrintMode())
        dyngraph::ApplyAxisText(*this, chart);
    else
        chart->SetTextAttributes(colour, "Arial", 10, 1);
    chart->SetLineAttributes(2, 0, colour);
    const bool screen = !chart->IsPrintMode();
    // A stroke without Fo up gets no line, so m_pFoUp is not set here and later moves have nothing
    // to shift until a build draws one. The same holds for Fo down.
    if (stroke->GetFoUp() != kMissingValue) {
        const double at = stroke->GetFoUp() / 1000.0;
        QCObject* line = chart->AddLine(x, y, xmin, at, xmax, at);
        chart->AddText(x, y, "FoUp", xmax, at, 6, 0);
        if (screen)
            m_pFoUp = line;
    }
    if (stroke->GetFoDown() != kMissingValue) {
        const double at = stroke->GetFoDown() / 1000.0;
        QCObject* line = chart->AddLine(x, y, xmin, at, xmax, at);
        chart->AddText(x, y, "FoDn", xmax, at, 14, 0);
        if (screen)
            m_pFoDown = line;
    }
    chart->SetLineAttributes(0, 0, 0);
    if (chart->IsPrintMode()) {
        chart->GraphTitle("Pump Card");
        chart->AxisTitle(x, 0, "Pump Position (in)");
        chart->AxisTitle(y, 1, "Load (K-lbs)");
    }
}

// Shared by both movers. A null line or a missing value leaves the chart as it is.
void CWSheetPumpCardGraph::MoveLine(QCObject* line, double lbf)
{
    CExQCGraph* chart = GetChart();
    if (!chart || !line || lbf == kMissingValue)
        return;
    // The line's own x ends are passed back, so it shifts straight up or down: 4500 pounds puts it
    // at 4.5. The axis range is not worked out again here.
    chart->MoveObject(line, line->x1, lbf / 1000.0, line->x2, lbf / 1000.0);
    chart->UpdateChart();
}

void CWSheetPumpCardGraph::MoveFoUpLine()
{
    CStrokeAnalysis* stroke = m_pAnalysis ? m_pAnalysis->GetCurrentStroke() : nullptr;
    // The value is read from the current stroke at each call, so the stroke has to be changed
    // before the line is moved.
    if (stroke)
        MoveLine(m_pFoUp, stroke->GetFoUp());
}

void CWSheetPumpCardGraph::MoveFoDownLine()
{
    CStrokeAnalysis* stroke = m_pAnalysis ? m_pAnalysis->GetCurrentStroke() : nullptr;
    if (stroke)
        MoveLine(m_pFoDown, stroke->GetFoDown());
}
