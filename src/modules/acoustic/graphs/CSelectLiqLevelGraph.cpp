/*
 * Draws the whole shot trace over a grid of seconds, with the kick line and an optional search
 * band. BuildGraph lays down the band first, then the grid and the trace, and the kick line last,
 * so the trace stays readable on top of the band. The handles it keeps let the two move methods
 * follow a changed kick or search window without a rebuild.
 */
#include "modules/acoustic/graphs/CSelectLiqLevelGraph.h"

#include "app/graphs/CExQCGraph.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"
#include "platform/chart/QCObject.h"
#include "platform/chart/QCStaticData.h"

#include <cstdio>

CSelectLiqLevelGraph::CSelectLiqLevelGraph(CQFTestAnalysis* analysis) : CAcuGraph(analysis)
{
    SetPlotAreaFractions(0.06, 0.08, 0.99, 0.92, 15);
}

void CSelectLiqLevelGraph::BuildGraph(CExQCGraph* chart)
{
    if (!chart || !m_pAnalysis)
        return;
    CQFTestAnalysis& a = *m_pAnalysis;
    const bool keep = KeepsHandles(chart);
    QCStaticData* trace = AcquireTrace(chart);
    const double rate = a.m_Trace.rate;
    const int shot = a.m_Kick.shotStart;
    const int kick = a.m_Kick.kick;
    const int n = a.m_Trace.n;
    const bool usable = IsUsableRate(rate) && trace && n > 0 && shot != CQFTestAnalysis::kMissingInt;
    const double x1 = usable ? a.GetPreShotStartIndex() : 0.0;
    double lo = 0, x2 = x1 + 1.0;
    // The right end comes from the data set itself. Its lower bound goes to lo and is not used, as
    // the plot starts at the pre-shot index.
    if (trace && trace->GetCount() > 0)
        trace->GetXRange(lo, x2);
    double max = 0, min = 0, range = 0;
    a.GetScaledTraceRange(0, max, min, range);

    chart->ScalePlotArea(x1, min, x2 > x1 ? x2 : x1 + 1.0, max);
    chart->SetAxesIntercepts(x1, 0.0);
    ApplyAxisText(chart);
    QCAxis* xAxis = chart->LinearAxis(x2 - x1, 1, 0);
    chart->SetAxisOption(xAxis, 0);
    QCAxis* yAxis = chart->LinearAxis(range, 1, 1);
    chart->SetAxisOption(yAxis, 0);
    m_bBuilt = 1;
    if (!usable)
        return; // the frame alone

    QCObject* band = nullptr;
    // The flag counts only at build time. With it off the band stays null and MoveKickWindow does
    // nothing, so switching it on later needs a new build.
    if (m_bShowKickWindow)
        band = chart->AddBand(xAxis, yAxis, a.GetKickWindowStart(), max, a.GetKickWindowEnd(), min, 7);
    const double toKick = kick == CQFTestAnalysis::kMissingInt ? 0.0 : (kick - shot) / rate;
    const int step = TimeTickStep(rate, toKick);
    chart->SetLineAttributes(2, 0, 16);
    // The counter runs in samples from the shot. At a rate of 1000, s = 3000 writes "3" and draws
    // a grid line at shot + 3000.
    for (long long s = 0; s < n - shot; s += step) {
        char text[32];
        std::snprintf(text, sizeof text, "%d", static_cast<int>(s / rate));
        const double x = shot + static_cast<double>(s);
        chart->AddText(xAxis, yAxis, text, x, max, 14, 0);
        chart->AddLine(xAxis, yAxis, x, min, x, max);
    }
    chart->AddText(xAxis, yAxis, "Sec", x1, max, 8, 0);
    DrawAmplitudeText(chart, x1, max, min, range);
    chart->SetLineAttributes(0, 0, 0);
    QCPlot* plot = chart->AddPlotA(trace, 0, 0, 1);
    chart->SetLineAttributes(1, 0, 0);
    // A missing kick puts the line at the left edge.
    const double k = kick == CQFTestAnalysis::kMissingInt ? x1 : kick;
    QCObject* line = chart->AddLine(xAxis, yAxis, k, min, k, max);
    if (keep) {
        m_pKickBand = band;
        m_pTracePlot = plot;
        m_pLiquidLine = line;
    }
}

void CSelectLiqLevelGraph::MoveKickWindow()
{
    CExQCGraph* chart = GetChart();
    if (!chart || !m_pKickBand)
        return;
    chart->MoveObject(m_pKickBand, m_pAnalysis->GetKickWindowStart(), m_pKickBand->y1,
                      m_pAnalysis->GetKickWindowEnd(), m_pKickBand->y2);
    chart->UpdateChart();
}

// The band is moved even when the kick is missing or the line does not exist, because the search
// window can change on its own.
void CSelectLiqLevelGraph::MoveLiquidLevelLine()
{
    CExQCGraph* chart = GetChart();
    const int kick = m_pAnalysis->m_Kick.kick;
    if (chart && m_pLiquidLine && kick != CQFTestAnalysis::kMissingInt) {
        chart->MoveObject(m_pLiquidLine, kick, m_pLiquidLine->y1, kick, m_pLiquidLine->y2);
        chart->UpdateChart();
    }
    MoveKickWindow();
}
