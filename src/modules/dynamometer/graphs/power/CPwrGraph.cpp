#include "modules/dynamometer/graphs/power/CPwrGraph.h"

#include "app/graphs/CExQCGraph.h"
#include "modules/dynamometer/power/analysis/CPwrTestAnalysis.h"

#include <algorithm>
#include <numeric>

CPwrGraph::CPwrGraph(CPwrTestAnalysis* analysis, double left, double top, double right, double bottom)
    : m_pAnalysis(analysis)
{
    SetPlotAreaFractions(left, top, right, bottom, 15);
}

CPwrGraph::~CPwrGraph()
{
    ClosePrintPage();
    Detach();
    FreeData(kGraphPageVisible);
    FreeData(kGraphPagePrint);
}

void CPwrGraph::FreeData(int mode)
{
    m_sets.Free(*this, mode);
}

void CPwrGraph::PowerAndCurrentSets(CExQCGraph* chart, QCStaticData*& power, QCStaticData*& current)
{
    power = current = nullptr;
    const int n = m_pAnalysis ? m_pAnalysis->GetStrokeSampleCount() : 0;
    const double* p = n > 0 ? m_pAnalysis->GetPowerSamples() : nullptr;
    if (!p || m_pAnalysis->GetSampleCount() < n)
        return;
    std::vector<double> x(static_cast<size_t>(n));
    std::iota(x.begin(), x.end(), 0.0);
    power = m_sets.Make(*this, chart, x, {p, p + n});
    if (const double* c = m_pAnalysis->GetCurrentSamples())
        current = m_sets.Make(*this, chart, x, {c, c + n});
}

bool CPwrGraph::BeginPowerAndCurrent(CExQCGraph* chart, QCStaticData*& power, QCStaticData*& current)
{
    power = current = nullptr;
    if (!chart || !m_pAnalysis)
        return false;
    m_bBuilt = 1;
    PowerAndCurrentSets(chart, power, current);
    if (!power)
        return false;
    DrawAxes(chart, power, current, true);
    return true;
}

void CPwrGraph::DrawAxes(CExQCGraph* chart, QCStaticData* first, QCStaticData* second, bool nice)
{
    Scale& s = m_scale;
    s.xmin = 0.0;
    s.xmax = first->GetCount() > 1 ? first->GetX()[first->GetCount() - 1] : 1.0;
    if (second)
        GetCombinedRange(first, second, s.ymin, s.ymax);
    else
        first->GetYRange(s.ymin, s.ymax);
    if (nice) {
        const double low = s.ymin, high = s.ymax;
        NiceRange(s.ymin, s.ymax, s.ystep, 4, 8);
        // A curve at (or a hair below) a round value, a steady power, would run along the
        // plot's frame and vanish in it: a step more room at that end.
        const double near = 0.01 * (s.ymax - s.ymin);
        if (s.ystep > 0.0 && high > low) {
            if (s.ymax - high < near)
                s.ymax += s.ystep;
            if (low - s.ymin < near)
                s.ymin -= s.ystep;
        }
    } else {
        const double pad = 0.1 * (s.ymax - s.ymin);
        s.ymin -= pad;
        s.ymax += pad;
        s.ystep = -1.0;
    }
    chart->ScalePlotArea(s.xmin, s.ymin, s.xmax, s.ymax);
    chart->SetAxesIntercepts(s.xmin, s.ymin);
    dyngraph::ApplyAxisText(*this, chart);
    if (chart->IsPrintMode())
        chart->SetTextAttributes(0, "Arial", GetTextAttributes().size > 0 ? GetTextAttributes().size : 10, 1);
    m_pX = chart->LinearAxis(-1.0, 1, 0);
    m_pY = chart->LinearAxis(s.ystep, 1, 1);
    m_pXLabels = chart->AxisLabels(m_pX, 0, 0, 0, 0, nullptr);
    chart->AxisLabels(m_pY, 1, 0, -1, 0, nullptr);
}

void CPwrGraph::LegendEntry(CExQCGraph* chart, double x, double length, double height, double lineFactor,
                            double gap, int style, int colour, const std::string& label)
{
    // The label hangs from the height, so it stays inside the window's margin above the plot;
    // the line a little lower, lineFactor of the height measured from the plot's bottom (the
    // height times lineFactor when the plot starts at 0).
    const double line = m_scale.ymin + lineFactor * (height - m_scale.ymin);
    chart->SetLineAttributes(style, 1, colour);
    chart->AddLine(m_pX, m_pY, x, line, x + length, line);
    chart->AddText(m_pX, m_pY, label, x + length + gap * length, height, 0, 0);
    chart->SetLineAttributes(0, 0, 0);
}
