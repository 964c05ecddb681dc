/*
 * Plots the load of a counterbalance test against time, with a vertical cursor line and horizontal
 * lines for the buoyant weight without and with the fluid load. BuildGraph draws all of it from
 * the analysis; MoveCursorLine only shifts the screen's cursor line, which a build must have drawn
 * first. A missing cursor time or buoyant weight leaves its lines out.
 */
#include "modules/dynamometer/graphs/record/CCBEMethod1Graph.h"

#include "modules/dynamometer/analysis/CCBETestAnalysis.h"

#include "app/graphs/CExQCGraph.h"
#include "model/MissingValue.h"
#include "platform/chart/QCObject.h"

CCBEMethod1Graph::CCBEMethod1Graph(CCBETestAnalysis* analysis) : m_pAnalysis(analysis)
{
    SetPlotAreaFractions(0.1, 0.09, 0.95, 0.9, 15);
}

CCBEMethod1Graph::~CCBEMethod1Graph()
{
    // The print page is closed and the chart detached before FreeData releases the series they
    // draw.
    ClosePrintPage();
    Detach();
    FreeData(kGraphPageVisible);
    FreeData(kGraphPagePrint);
}

void CCBEMethod1Graph::FreeData(int mode)
{
    m_sets.Free(*this, mode);
    // Only a screen build sets m_pCursor, so freeing the print data leaves it in place.
    if (mode != kGraphPagePrint)
        m_pCursor = nullptr;
}

void CCBEMethod1Graph::BuildGraph(CExQCGraph* chart)
{
    // Without time samples the plot stays blank, with no message, and m_bBuilt is left as it was.
    if (!chart || !m_pAnalysis || m_pAnalysis->GetTime().empty())
        return;
    m_bBuilt = 1;
    double xmin = 0.0, xmax = 1.0, ymin = 0.0, ymax = 1.0, xstep = 1.0, ystep = 1.0;
    dyngraph::Range(m_pAnalysis->GetTime(), xmin, xmax);
    dyngraph::Range(m_pAnalysis->GetLoad(), ymin, ymax);
    NiceRange(xmin, xmax, xstep, 4, 8);
    NiceRange(ymin, ymax, ystep, 4, 8);
    QCStaticData* series = m_sets.Make(*this, chart, m_pAnalysis->GetTime(), m_pAnalysis->GetLoad());
    chart->ScalePlotArea(xmin, ymin, xmax, ymax);
    chart->SetAxesIntercepts(xmin, ymin);
    dyngraph::ApplyAxisText(*this, chart);
    QCAxis* x = chart->LinearAxis(xstep, 1, 0);
    QCAxis* y = chart->LinearAxis(ystep, 1, 1);
    chart->AxisLabels(x, 0, 0, 2, 0, nullptr);
    chart->AxisLabels(y, 1, 0, -1, 0, nullptr);
    chart->SetLineAttributes(0, 0, dyngraph::ScreenColour(chart, 4));
    chart->AddPlotA(series, dyngraph::ScreenColour(chart, 4), 0, 0);
    chart->SetLineAttributes(1, 0, 0);
    const double at = m_pAnalysis->GetCursorTime();
    if (at != kMissingValue) {
        QCObject* cursor = chart->AddLine(x, y, at, ymin, at, ymax);
        if (!chart->IsPrintMode())
            m_pCursor = cursor;
    }
    const double wrf = m_pAnalysis->GetBuoyantWeightKlbs();
    if (wrf != kMissingValue) {
        chart->SetLineAttributes(1, 0, 2);
        chart->KeepLineColourInPrint();
        dyngraph::LineAcross(chart, x, y, xmin, xmax, wrf, " BUOYANT WEIGHT", false);
        dyngraph::LineAcross(chart, x, y, xmin, xmax, m_pAnalysis->GetBuoyantWeightFluidLoadKlbs(),
                             " BUOYANT WEIGHT + FLUID LOAD", false);
    }
    chart->SetLineAttributes(0, 0, 0);
    if (chart->IsPrintMode()) {
        chart->GraphTitle("Counterbalance Effect Analysis");
        chart->AxisTitle(x, 0, "Time Seconds");
        chart->AxisTitle(y, 1, "Load K-lbs");
    }
}

void CCBEMethod1Graph::MoveCursorLine()
{
    CExQCGraph* chart = GetChart();
    // A null analysis is turned into the missing value, so the one test below covers both cases.
    const double at = m_pAnalysis ? m_pAnalysis->GetCursorTime() : kMissingValue;
    if (!chart || !m_pCursor || at == kMissingValue)
        return;
    // The height is read back from the line itself, because the ymin and ymax it was drawn with
    // are local to BuildGraph.
    chart->MoveObject(m_pCursor, at, m_pCursor->y1, at, m_pCursor->y2);
    chart->UpdateChart();
}
