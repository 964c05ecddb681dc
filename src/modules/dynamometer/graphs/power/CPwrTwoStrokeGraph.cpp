/*
 * Draws power and, when the analysis has it, current over the recorded samples, with a vertical
 * cursor line that can be moved afterwards. BuildGraph leaves the sets, the scale and the axes to
 * the base class and adds the curves, zero line, cursor and legend. MoveCursorLine shifts the line
 * BuildGraph remembered, without rebuilding the curves.
 */
#include "modules/dynamometer/graphs/power/CPwrTwoStrokeGraph.h"

#include "app/graphs/CExQCGraph.h"
#include "modules/dynamometer/power/analysis/CPwrTestAnalysis.h"
#include "platform/chart/QCObject.h"

CPwrTwoStrokeGraph::CPwrTwoStrokeGraph(CPwrTestAnalysis* analysis) : CPwrGraph(analysis, 0.15, 0.1, 0.98, 0.95) {}

void CPwrTwoStrokeGraph::FreeData(int mode)
{
    if (mode == kGraphPageVisible || !GetChart())
        m_pCursor = nullptr;
    CPwrGraph::FreeData(mode);
}

void CPwrTwoStrokeGraph::BuildGraph(CExQCGraph* chart)
{
    QCStaticData *power = nullptr, *current = nullptr;
    if (!BeginPowerAndCurrent(chart, power, current))
        return;
    const bool print = chart->IsPrintMode();
    // A print copy built while a chart is attached must not replace m_pCursor, or MoveCursorLine
    // would ask the attached chart to move a line that belongs to the printed one.
    const bool keep = !(print && GetChart());
    chart->AxisTitle(m_pY, 1, "Power (KW) & Current (Amps)");
    chart->SetLineAttributes(0, 0, 0);
    chart->AddPlotC(power, 0, 0, 7, 0, 1);
    // Dash-dot, the kit's nearest to the desktop's broken line, on screen and on paper: a
    // print copy draws both curves black, so only the pattern tells the current from the power.
    const int currentColour = print ? 2 : 0, currentStyle = 3;
    if (current) {
        chart->SetLineAttributes(currentStyle, 0, currentColour);
        chart->AddPlotC(current, currentStyle, currentColour, 7, 0, 1);
    }
    const Scale& s = m_scale;
    if (s.ymin < 0.0) {
        chart->SetLineAttributes(0, 0, 2);
        chart->AddLine(m_pX, m_pY, s.xmin, 0.0, s.xmax, 0.0);
    }
    const double x = m_pAnalysis->GetCursorPosition();
    chart->SetLineAttributes(0, 0, 1);
    QCObject* cursor = chart->AddLine(m_pX, m_pY, x, s.ymin, x, s.ymax);
    if (keep)
        m_pCursor = cursor;
    const double span = s.xmax - s.xmin, height = s.ymax + 0.08 * (s.ymax - s.ymin);
    // With xmin 0 and xmax 200 the power's line runs from 16 to 32 and its label starts near 34,
    // leaving room before the current's entry at 66.
    LegendEntry(chart, s.xmin + 0.08 * span, 0.08 * span, height, 0.97, 0.13, 0, 0, "Power");
    if (current)
        LegendEntry(chart, 0.33 * (s.xmin + s.xmax), 0.08 * span, height, 0.97, 0.13, currentStyle, currentColour,
                    "Current");
}

void CPwrTwoStrokeGraph::MoveCursorLine()
{
    CExQCGraph* chart = GetChart();
    if (!chart || !m_pCursor || !m_pAnalysis)
        return;
    const double x = m_pAnalysis->GetCursorPosition();
    chart->MoveObject(m_pCursor, x, m_pCursor->y1, x, m_pCursor->y2);
    chart->UpdateChart();
}
