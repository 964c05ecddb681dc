#include "modules/dynamometer/graphs/power/CPwrResultGraph.h"

#include "app/graphs/CExQCGraph.h"

CPwrResultGraph::CPwrResultGraph(CPwrTestAnalysis* analysis) : CPwrGraph(analysis, 0.15, 0.1, 0.98, 0.95) {}

void CPwrResultGraph::BuildGraph(CExQCGraph* chart)
{
    QCStaticData *power = nullptr, *current = nullptr;
    if (!BeginPowerAndCurrent(chart, power, current))
        return;
    // The current dash-dot on screen and on paper, where both curves print black.
    constexpr int currentStyle = 3;
    chart->SetLineAttributes(0, 0, 0);
    chart->AddPlotC(power, 0, 0, 7, 0, 1);
    if (current) {
        chart->SetLineAttributes(currentStyle, 0, 1);
        chart->AddPlotC(current, currentStyle, 1, 7, 0, 1);
    }
    const Scale& s = m_scale;
    if (s.ymin < 0.0) {
        chart->SetLineAttributes(0, 0, 2);
        chart->AddLine(m_pX, m_pY, s.xmin, 0.0, s.xmax, 0.0);
    }
    // Lines of an eighth of the width: longer ones run the power's label into the current's
    // line in the page's small frame.
    const double span = s.xmax - s.xmin, height = s.ymax + 0.08 * (s.ymax - s.ymin), length = 0.12 * span;
    LegendEntry(chart, s.xmin + 0.06 * span, length, height, 0.96, 0.2, 0, 0, "Power (KW)");
    if (current)
        LegendEntry(chart, (s.xmin + s.xmax) / 2.0, length, height, 0.96, 0.2, currentStyle, 1, "Current (Amp)");
}
