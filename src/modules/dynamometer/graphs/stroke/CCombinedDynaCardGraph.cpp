/*
 * Draws the current stroke's surface card and, when it can be worked out, its pump card on common
 * axes, then lays the reference lines chosen in the profile over them. BuildGraph does this in one
 * pass: it has the stroke and the analysis calculate, derives the axis ranges from the results,
 * and only then draws. The load axis is in thousands of pounds, so Fo values in lbf are divided by
 * 1000 on the way in. No chart objects are remembered, so a changed stroke or option shows only
 * after another build.
 */
#include "modules/dynamometer/graphs/stroke/CCombinedDynaCardGraph.h"

#include "modules/dynamometer/analysis/CDynTestAnalysis.h"

#include "app/graphs/CExQCGraph.h"
#include "app/session/CProfileMgr.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

CCombinedDynaCardGraph::CCombinedDynaCardGraph(CDynTestAnalysis* analysis) : m_pAnalysis(analysis)
{
    SetPlotAreaFractions(0.15, 0.05, 0.93, 0.95, 15);
}

// As the plots hold pointers to the data sets, the chart is released before the sets are freed.
CCombinedDynaCardGraph::~CCombinedDynaCardGraph()
{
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
    // The pump extremes and Fo max are refreshed only after the downhole card has been calculated,
    // and both are read further down for the ranges and lines. If the calculation fails, pump
    // stays null, which takes the pump card out of the ranges and suppresses the fillage and
    // gas-free lines.
    if (stroke->CalcCard(0)) {
        m_pAnalysis->CalcPumpCardExtremes();
        m_pAnalysis->UpdateFoMax();
        stroke->CalcPumpEfficiency();
        std::vector<double> px = stroke->GetDownholePosition(), py = stroke->GetDownholeLoad();
        // Position and load are cut to their common length so that every point has both.
        const size_t n = std::min(px.size(), py.size());
        if (n > 0) {
            px.resize(n), py.resize(n);
            // Repeating the first point closes the card's loop: 200 points become 201, and the
            // last segment leads back to the start.
            px.push_back(px.front()), py.push_back(py.front());
            pump = m_sets.Make(*this, chart, std::move(px), std::move(py));
        }
    }
    const CDynTestAnalysis::Extremes& s = m_pAnalysis->GetSurfaceExtremes();
    const CDynTestAnalysis::Extremes& p = m_pAnalysis->GetPumpExtremes();
    const double xmin = std::trunc(pump ? std::min(s.lowPosition, p.lowPosition) : s.lowPosition);
    double xmax = std::max(pump ? stroke->GetHighestDownholePosition() : s.highPosition, s.highPosition);
    // Written as a negation so that a NaN is caught as well as an empty range. The width serves as
    // the x axis step below and must be positive.
    if (!(xmax > xmin))
        xmax = xmin + 1.0;
    double ymin = pump ? std::min(s.minLoad, p.minLoad) : s.minLoad;
    double ymax = pump ? std::max(s.peakLoad, p.peakLoad) : s.peakLoad;
    const CProfileMgr* options = CProfileMgr::GetProfileMgr();
    // Reads one profile option through a pointer to its getter. Without a profile manager the
    // fallback decides: the Fo max and pump fillage lines show, the other optional lines do not.
    auto on = [options](int (CProfileMgr::*get)() const, bool fallback) {
        return options ? (options->*get)() != 0 : fallback;
    };
    const double foMax = m_pAnalysis->GetFoMax();
    // Each reference line that is shown widens the range to hold it (klbf).
    auto widen = [&](bool shown, double lbf, double scale) {
        if (!shown || lbf == kMissingValue)
            return;
        // With ymax at 12, an Fo of 15000 lbf and a scale of 1000 give 15, and ymax becomes 15. A
        // hidden or missing line leaves the range alone.
        const double at = lbf / scale;
        if (at > ymax)
            ymax = at;
        else if (at < ymin)
            ymin = at;
    };
    widen(on(&CProfileMgr::GetFoMaxLine, true), foMax, 1000.0);
    widen(on(&CProfileMgr::GetFoCalcFromQF, false), m_pAnalysis->GetStoredFoFromFluidLevel(), 1000.0);
    widen(on(&CProfileMgr::GetFoCalcFromValve, false), m_pAnalysis->GetStoredFoFromValve(), 1000.0);
    // The rod weights are already in thousands of pounds, hence the scale of 1.
    widen(on(&CProfileMgr::GetWrf, false), m_pAnalysis->GetBuoyantRodWeight(), 1.0);
    widen(on(&CProfileMgr::GetWrfPlusFo, false), m_pAnalysis->GetBuoyantRodWeightPlusFoMax(), 1.0);
    double ystep = 1.0;
    // Rounding comes after all the widening, so that the step and limits suit the final range.
    NiceRange(ymin, ymax, ystep, 6, 10);

    chart->ScalePlotArea(xmin, ymin, xmax, ymax);
    chart->SetAxesIntercepts(xmin, ymin);
    chart->SetTextAttributes(0, "Arial", 10, 1);
    if (chart->IsPrintMode())
        dyngraph::ApplyAxisText(*this, chart);
    // The step equals the whole width, so the axis is divided only at its ends: a range of 0 to
    // 144 is marked at 0 and 144.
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

    // The zero-load line runs to the longer stroke and labels the shorter one (the plunger's or
    // the polished rod's), marked on the line and on the bottom axis.
    const double plungerStroke = pump ? stroke->GetHighestDownholePosition() : s.highPosition;
    // With a plunger stroke of 120.4 and a polished-rod stroke of 144.0, the line runs to 144.0
    // and the text "120.4" stands at x = 120.4. Without a pump card both are the polished rod's
    // stroke, so the marks coincide.
    const double shorter = std::min(plungerStroke, s.highPosition), longer = std::max(plungerStroke, s.highPosition);
    if (on(&CProfileMgr::GetZeroLoad, false)) {
        // The tick height is one hundredth of the load range, so it keeps its proportion on any
        // scale: 0.2 for a range of 0 to 20.
        const double tick = 0.01 * (ymax - ymin);
        chart->SetLineAttributes(0, 0, 0);
        chart->AddLine(x, y, xmin, 0.0, longer, 0.0);
        char label[32];
        std::snprintf(label, sizeof label, "%.1f", shorter);
        chart->AddText(x, y, label, shorter, 0.0, 6, 0);
        chart->AddLine(x, y, shorter, 0.0, shorter, tick);
        chart->AddLine(x, y, longer, 0.0, longer, tick);
        chart->AddLine(x, y, shorter, ymin, shorter, ymin + tick);
    }
    chart->SetTextAttributes(0, "Arial", 10, 1);

    chart->SetLineAttributes(2, 0, 0);
    if (on(&CProfileMgr::GetFoMaxLine, true) && foMax != kMissingValue)
        dyngraph::LineAcross(chart, x, y, xmin, xmax, foMax / 1000.0, " Fo Max", false);
    // Both Fo values are worked out when missing, whether or not their lines show.
    const double fromShot = m_pAnalysis->CalcFoFromFluidLevel();
    if (on(&CProfileMgr::GetFoCalcFromQF, false) && fromShot != kMissingValue)
        dyngraph::LineAcross(chart, x, y, xmin, xmax, fromShot / 1000.0, " Fo From Fluid Level", true);
    const double fromValve = m_pAnalysis->GetFoFromValve();
    if (on(&CProfileMgr::GetFoCalcFromValve, false) && fromValve != kMissingValue)
        dyngraph::LineAcross(chart, x, y, xmin, xmax, fromValve / 1000.0, " Fo From Valve", true);

    // The vertical pump lines reach a little beyond the pump card: loads from -0.4 to 5.3 give
    // trunc(-1.4) = -1 and trunc(6.3) = 6. The values matter only when there is a pump card, which
    // both uses check.
    const double low = std::trunc(p.minLoad - 1.0), high = std::trunc(p.peakLoad + 1.0);
    const double fillage = stroke->GetFillagePosition();
    if (pump && on(&CProfileMgr::GetPumpFillage, true) && fillage != kMissingValue) {
        chart->SetLineAttributes(1, 0, 0);
        chart->AddLine(x, y, fillage, low, fillage, high);
    }
    const double gasFree = stroke->GetGasFreePosition();
    if (pump && on(&CProfileMgr::GetGasFree, false) && gasFree != kMissingValue) {
        chart->SetLineAttributes(1, 0, 4);
        chart->KeepLineColourInPrint();
        chart->AddLine(x, y, gasFree, low, gasFree, high);
    }

    chart->SetLineAttributes(2, 0, 0);
    if (on(&CProfileMgr::GetWrf, false))
        dyngraph::LineAcross(chart, x, y, xmin, xmax, m_pAnalysis->GetBuoyantRodWeight(), " Wrf", false);
    if (on(&CProfileMgr::GetWrfPlusFo, false))
        dyngraph::LineAcross(chart, x, y, xmin, xmax, m_pAnalysis->GetBuoyantRodWeightPlusFoMax(), " Wrf + Fo Max",
                             false);
    // The measured valve loads run to the polished rod's stroke, their texts at the right end.
    auto measured = [&](bool shown, double at, const char* text) {
        if (!shown || at == kMissingValue)
            return;
        // The line ends at the polished rod's highest position while its text stands at xmax, so a
        // longer plunger stroke leaves a gap between them.
        chart->AddLine(x, y, xmin, at, s.highPosition, at);
        chart->AddText(x, y, text, xmax, at, 10, 0);
    };
    measured(on(&CProfileMgr::GetMeasuredTV, false), m_pAnalysis->GetValveTVLoad(), " TV (measured)");
    measured(on(&CProfileMgr::GetMeasuredSV, false), m_pAnalysis->GetValveSVLoad(), " SV (measured)");

    const double kt = m_pAnalysis->GetKt();
    // The line is drawn only for unanchored tubing, and kt must be positive because it is the
    // divisor below.
    if (m_pAnalysis->IsTubingUnanchored() && kt != kMissingValue && kt > 0.0 && foMax != kMissingValue) {
        // The line rises from the origin by kt lbf per inch until it is 1500 lbf above Fo max.
        // With foMax 4500 and kt 500 it ends at x = 6000 / 500 = 12 and y = 6.0; truncation drops
        // fractions of a pound before the scaling.
        const double endX = (foMax + 1500.0) / kt, endY = std::trunc(foMax + 1500.0) / 1000.0;
        chart->SetLineAttributes(0, 0, 0);
        chart->AddLine(x, y, 0.0, 0.0, endX, endY);
        chart->AddText(x, y, "Kt", endX, endY, 10, 0);
    }
    dyngraph::RodStretchLine(chart, x, y, *m_pAnalysis, *stroke, ymax);
    chart->SetLineAttributes(0, 0, 0);
}
