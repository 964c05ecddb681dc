/*
 * Draws the pressure change and its derivative on two logarithmic axes, with the two slope lines
 * over them. BuildGraph copies the analysis' points into buffers kept in m_sets by page mode, and
 * FreeData drops the buffers of one mode. A screen build also records the line and derivative
 * elements and the plot's range, which the Move and Show methods then use to change the chart in
 * place. A print build leaves those members alone, so printing does not disturb the chart on
 * screen.
 */
#include "modules/transient/graphs/CDravLogLogGraph.h"

#include "app/graphs/CExQCGraph.h"
#include "modules/transient/analysis/CDRAVTestAnalysis.h"
#include "modules/transient/graphs/PlotClip.h"
#include "platform/chart/QCStaticData.h"

#include <algorithm>
#include <cmath>

// Make passes pointers to the storage of x and y, so both are filled before it runs, stay
// unchanged after it and live as long as the set.
struct CDravLogLogGraph::OwnedSet {
    std::vector<double> x, y;
    std::unique_ptr<QCStaticData> set;
    void Make() { set = std::make_unique<QCStaticData>(x.data(), y.data(), static_cast<int32_t>(x.size())); }
};

CDravLogLogGraph::CDravLogLogGraph(CDRAVTestAnalysis* analysis) : m_pAnalysis(analysis)
{
    SetPlotAreaFractions(0.15, 0.05, 0.85, 0.9, 15);
}

CDravLogLogGraph::~CDravLogLogGraph() = default;

void CDravLogLogGraph::FreeData(int mode)
{
    // The derivative plot is recorded for the screen only, so dropping another mode's data leaves
    // the pointer in place.
    if (mode == kGraphPageVisible)
        m_pDerivPlot = nullptr;
    m_sets.erase(mode);
}

void CDravLogLogGraph::BuildGraph(CExQCGraph* chart)
{
    if (!chart || !m_pAnalysis)
        return;
    const bool screen = !chart->IsPrintMode();
    if (screen) {
        // Cleared before the early returns below: if nothing can be drawn, the Move and Show
        // methods find null and do nothing.
        m_pUnitLine = m_pHalfLine = nullptr;
        m_pDerivPlot = nullptr;
    }
    const CLogLogAnalysis& l = m_pAnalysis->m_LogLog;
    if (l.m_dXLow == kMissingValue || l.m_dXHigh == kMissingValue || l.m_nPoints <= 0)
        return;
    auto points = std::make_unique<OwnedSet>();
    // The stored count is capped by the shorter array, so the copies stay in range: a count of 50
    // with 48 times and 50 pressures gives 48 points.
    const int n = std::min<int>(l.m_nPoints, static_cast<int>(std::min(l.m_DT.size(), l.m_DP.size())));
    points->x.assign(l.m_DT.begin(), l.m_DT.begin() + n);
    points->y.assign(l.m_DP.begin(), l.m_DP.begin() + n);
    if (points->x.empty())
        return;
    points->Make();
    std::unique_ptr<OwnedSet> deriv;
    const int nd = std::min<int>(l.m_nDerivPoints, static_cast<int>(std::min(l.m_DerivT.size(), l.m_DerivP.size())));
    if (nd > 0) {
        deriv = std::make_unique<OwnedSet>();
        deriv->x.assign(l.m_DerivT.begin(), l.m_DerivT.begin() + nd);
        deriv->y.assign(l.m_DerivP.begin(), l.m_DerivP.begin() + nd);
        deriv->Make();
    }

    // The analysis keeps its limits as powers of ten: an m_dXLow of -1 puts the left edge at 0.1.
    const double xl = std::pow(10.0, l.m_dXLow), xh = std::pow(10.0, l.m_dXHigh);
    double yl = std::pow(10.0, l.m_dYLow), yh = std::pow(10.0, l.m_dYHigh);
    // The y range reaches whole decades that hold the derivative too.
    if (deriv) {
        // Zero in lo or hi means no positive value found yet; values at or below zero are passed
        // over because they have no logarithm. With limits 1 and 100 and a derivative from 0.3 to
        // 250, the range becomes 0.1 to 1000.
        double lo = 0.0, hi = 0.0;
        for (double v : deriv->y)
            if (v > 0.0) {
                lo = lo > 0.0 ? std::min(lo, v) : v;
                hi = std::max(hi, v);
            }
        if (lo > 0.0 && lo < yl)
            yl = std::pow(10.0, std::floor(std::log10(lo)));
        if (hi > yh)
            yh = std::pow(10.0, std::ceil(std::log10(hi)));
    }
    if (screen) {
        // MoveLine clips against this range later, so it has to match the scale given to the
        // screen chart.
        m_dXLeft = xl;
        m_dXRight = xh;
        m_dYBottom = yl;
        m_dYTop = yh;
    }
    chart->ScalePlotArea(xl, yl, xh, yh, QCScaleType::Log, QCScaleType::Log);
    chart->SetAxesIntercepts(xl, yl);
    ApplyTextAttributes(chart);
    if (!screen) {
        chart->SetTextAttributes(0, "Arial", GetTextAttributes().size, 0);
        // On paper the graph names itself, as the Horner and MDH graphs do.
        chart->GraphTitle("Log-Log Plot");
    }
    QCAxis* xAxis = chart->LogAxis(1, 0);
    QCAxis* yAxis = chart->LogAxis(1, 1);
    chart->AxisLabels(xAxis, 0, 0, -1, 0, nullptr);
    chart->AxisLabels(yAxis, 1, 0, -1, 0, nullptr);
    chart->AddPlotB(points->set.get(), 2, 5, 1, 1, 0, 1);

    // Returns null for a line the analysis has not placed. The attributes are set back to zero
    // afterwards so that later drawing does not take on this line's width and colour.
    auto line = [&](const CLogLogAnalysis::SlopeLine& s, int colour) -> QCObject* {
        if (s.startT == kMissingValue)
            return nullptr;
        double x1 = s.startT, y1 = s.startP, x2 = s.endT, y2 = s.endP;
        if (!plotclip::ClipSegment(x1, y1, x2, y2, xl, xh, yl, yh, true, true))
            x2 = x1, y2 = y1;  // nothing of it on the plot: a point the page can still move
        chart->SetLineAttributes(0, 2, colour);
        QCObject* object = chart->AddLine(xAxis, yAxis, x1, y1, x2, y2);
        chart->SetLineAttributes(0, 0, 0);
        return object;
    };
    // On paper m_nSlopeLine picks the line: 1 the unit slope, 2 the half slope, and other values
    // neither.
    const bool printUnit = !screen && l.m_nSlopeLine == 1;
    const bool printHalf = !screen && l.m_nSlopeLine == 2;
    QCObject* unit = screen || printUnit ? line(l.m_Unit, 4) : nullptr;
    QCObject* half = screen || printHalf ? line(l.m_Half, 2) : nullptr;
    QCPlot* derivPlot = nullptr;
    if (deriv && (screen || (l.m_bShowDerivative && nd > 0)))
        derivPlot = chart->AddPlotB(deriv->set.get(), 4, 5, 4, 4, 0, 1);
    chart->AxisTitle(xAxis, 0, "Del Time");
    chart->AxisTitle(yAxis, 1, "Del Pressure (psia)");
    if (screen) {
        m_pUnitLine = unit;
        m_pHalfLine = half;
        m_pDerivPlot = derivPlot;
    }
    // Moving the owners into the map does not move the buffers themselves, so the set pointers
    // already given to the chart stay valid until FreeData for this mode.
    auto& sets = m_sets[chart->GetMode()];
    sets.push_back(std::move(points));
    if (deriv)
        sets.push_back(std::move(deriv));
}

// The ends arrive by value, so clipping changes only local copies and the analysis keeps the full
// line. A line wholly off the plot shrinks to a point, and a later move can stretch it again.
void CDravLogLogGraph::MoveLine(QCObject* line, double x1, double y1, double x2, double y2)
{
    CExQCGraph* chart = GetChart();
    if (!chart || !line || x1 == kMissingValue)
        return;
    if (!plotclip::ClipSegment(x1, y1, x2, y2, m_dXLeft, m_dXRight, m_dYBottom, m_dYTop, true, true))
        x2 = x1, y2 = y1;
    chart->MoveObject(line, x1, y1, x2, y2);
    chart->UpdateChart();
}

void CDravLogLogGraph::MoveUnitSlopeLine()
{
    const auto& s = m_pAnalysis->m_LogLog.m_Unit;
    MoveLine(m_pUnitLine, s.startT, s.startP, s.endT, s.endP);
}

void CDravLogLogGraph::MoveHalfSlopeLine()
{
    const auto& s = m_pAnalysis->m_LogLog.m_Half;
    MoveLine(m_pHalfLine, s.startT, s.startP, s.endT, s.endP);
}

void CDravLogLogGraph::ShowUnitSlopeLine(int show)
{
    if (CExQCGraph* chart = GetChart(); chart && m_pUnitLine) {
        chart->ShowObject(m_pUnitLine, show);
        chart->UpdateChart();
    }
}

void CDravLogLogGraph::ShowHalfSlopeLine(int show)
{
    if (CExQCGraph* chart = GetChart(); chart && m_pHalfLine) {
        chart->ShowObject(m_pHalfLine, show);
        chart->UpdateChart();
    }
}

bool CDravLogLogGraph::IsDerivativeShown() const
{
    return m_pDerivPlot && m_pDerivPlot->visible;
}

void CDravLogLogGraph::ShowDerivative(int show)
{
    CExQCGraph* chart = GetChart();
    if (!chart || !m_pDerivPlot)
        return;
    chart->ShowPlot(m_pDerivPlot, show);
    chart->UpdateChart();
}

void CDravLogLogGraph::RebuildDerivative()
{
    // The chart is made again from the analysis' derivative; its y range takes in the new
    // points. What the lines and the derivative show stays as it was.
    const bool unit = m_pUnitLine && m_pUnitLine->visible;
    const bool half = m_pHalfLine && m_pHalfLine->visible;
    const bool deriv = IsDerivativeShown();
    // The three flags are read before this call because a screen build clears the pointers they
    // come from and draws new elements.
    if (!GetParentWnd() || !Create(GetParentWnd()))
        return;
    ShowUnitSlopeLine(unit ? 1 : 0);
    ShowHalfSlopeLine(half ? 1 : 0);
    ShowDerivative(deriv ? 1 : 0);
}
