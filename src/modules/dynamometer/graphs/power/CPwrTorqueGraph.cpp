/*
 * Draws a stroke's measured and balanced torque on one scale and lets the drawn copy be adjusted
 * without a rebuild. BuildGraph makes the sets, axes, curves and marker line, then remembers the
 * marker and both curves. RefreshCurves overwrites the remembered curves' values in place and
 * MoveMarkerLine shifts the remembered line, so both depend on an earlier build. A print copy made
 * while a chart is attached leaves the remembered pointers alone.
 */
#include "modules/dynamometer/graphs/power/CPwrTorqueGraph.h"

#include "app/graphs/CExQCGraph.h"
#include "modules/dynamometer/power/analysis/CPwrTestAnalysis.h"
#include "platform/chart/QCObject.h"

#include <algorithm>
#include <numeric>

CPwrTorqueGraph::CPwrTorqueGraph(CPwrTestAnalysis* analysis) : CPwrGraph(analysis, 0.14, 0.1, 0.98, 0.92) {}

void CPwrTorqueGraph::FreeData(int mode)
{
    // Cleared before the base class frees the sets, so that RefreshCurves cannot write through a
    // pointer to a freed curve. Freeing the print data while a chart is attached keeps them, since
    // they then belong to that chart.
    if (mode == kGraphPageVisible || !GetChart())
        m_pMarker = nullptr, m_pMeasured = m_pBalanced = nullptr;
    CPwrGraph::FreeData(mode);
}

void CPwrTorqueGraph::BuildGraph(CExQCGraph* chart)
{
    if (!chart || !m_pAnalysis)
        return;
    m_bBuilt = 1;
    const int n = m_pAnalysis->GetStrokeSampleCount();
    const double* measured = m_pAnalysis->GetMeasuredTorque();
    if (n <= 0 || !measured)
        return;
    const bool keep = !(chart->IsPrintMode() && GetChart());
    std::vector<double> x(static_cast<size_t>(n));
    std::iota(x.begin(), x.end(), 0.0);
    QCStaticData* mea = m_sets.Make(*this, chart, x, {measured, measured + n});
    const double* balanced = m_pAnalysis->GetBalancedTorque();
    QCStaticData* bal = balanced ? m_sets.Make(*this, chart, x, {balanced, balanced + n}) : nullptr;
    // The scale holds both curves: the balanced torque swings below the measured one.
    DrawAxes(chart, mea, bal, false);
    // On paper both curves are black: the balanced one is dash-dot there, in the legend too,
    // as the current beside the power.
    const int balancedStyle = chart->IsPrintMode() ? 3 : 0;
    chart->SetLineAttributes(0, 0, 0);
    chart->AddPlotC(mea, 0, 0, 7, 0, 1);
    if (bal) {
        chart->SetLineAttributes(balancedStyle, 0, 1);
        chart->AddPlotC(bal, balancedStyle, 1, 7, 0, 1);
    }
    const Scale& s = m_scale;
    chart->SetLineAttributes(0, 0, 1);
    QCObject* marker = chart->AddLine(m_pX, m_pY, m_pAnalysis->GetMarkerPosition(), s.ymin,
                                      m_pAnalysis->GetMarkerPosition(), s.ymax);
    chart->SetLineAttributes(0, 0, 0);
    // The stroke's ends and top name the x axis' ends and middle, under the plot where no
    // curve runs through them.
    if (m_pXLabels)
        m_pXLabels->given = {{s.xmin, "BOTTOM"}, {(s.xmin + s.xmax) / 2.0, "TOP"}, {s.xmax, "BOTTOM"}};
    if (s.ymin < 0.0) {
        chart->SetLineAttributes(0, 0, 2);
        chart->AddLine(m_pX, m_pY, s.xmin, 0.0, s.xmax, 0.0);
    }
    // Half is the middle of the stroke in samples. With n = 100 and a margin of 10 the bars run
    // from 10 to 40 and from 60 to 90, which keeps 10 samples clear of both ends and of the
    // middle.
    const double half = n / 2.0, span = s.ymax - s.ymin;
    if (m_pAnalysis->IsRotaFlex()) {
        chart->SetLineAttributes(0, 0, 2);
        chart->AddLine(m_pX, m_pY, half, s.ymin, half, s.ymax);
    } else if (const int m = m_pAnalysis->GetMargin(); m > 0) {
        const double top = s.ymax + 0.025 * span;
        chart->AddBand(m_pX, m_pY, m, s.ymax, half - m, top, 0);
        chart->AddBand(m_pX, m_pY, half + m, s.ymax, n - m, top, 0);
    }
    // The legend above the peak-search bars.
    const double xspan = s.xmax - s.xmin, height = s.ymax + 0.105 * span;
    // The labels hang 1.105 spans above the plot's bottom and the lines lie at 0.96 of that, about
    // 1.061, which clears the bars ending at 1.025.
    LegendEntry(chart, s.xmin, 0.15 * xspan, height, 0.96, 0.13, 0, 0, "Measured");
    LegendEntry(chart, (s.xmin + s.xmax) / 2.0, 0.15 * xspan, height, 0.96, 0.13, balancedStyle, 1, "Balanced Torq.");
    if (keep) {
        m_pMarker = marker;
        m_pMeasured = mea;
        m_pBalanced = bal;
    }
}

bool CPwrTorqueGraph::RefreshCurves()
{
    CExQCGraph* chart = GetChart();
    const int n = m_pAnalysis ? m_pAnalysis->GetStrokeSampleCount() : 0;
    // Without a chart or samples no curve can leave the scale, hence true and no call for a
    // rebuild.
    if (!chart || n <= 0)
        return true;
    bool fits = true;
    for (auto [set, values] : {std::pair{m_pMeasured, m_pAnalysis->GetMeasuredTorque()},
                               std::pair{m_pBalanced, m_pAnalysis->GetBalancedTorque()}})
        if (set && values) {
            // The set keeps the size it was built with, so the copy stops at the smaller count and
            // never writes past the set's end.
            const int count = std::min<int>(n, set->GetCount());
            std::copy_n(values, count, set->GetY());
            const auto [low, high] = std::minmax_element(values, values + count);
            // The scale itself stays as built. On a scale of -150 to 450 a peak of 460 is still
            // copied and drawn, but turns the result false for the caller to act on.
            fits = fits && *low >= m_scale.ymin && *high <= m_scale.ymax;
        }
    chart->UpdateChart();
    return fits;
}

void CPwrTorqueGraph::MoveMarkerLine()
{
    CExQCGraph* chart = GetChart();
    if (!chart || !m_pMarker || !m_pAnalysis)
        return;
    const double x = m_pAnalysis->GetMarkerPosition();
    chart->MoveObject(m_pMarker, x, m_pMarker->y1, x, m_pMarker->y2);
    chart->UpdateChart();
}
