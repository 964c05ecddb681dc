/*
 * Shows a window of the shot trace with time ticks, the marker line and the liquid-level kick. The
 * x axis counts samples of the trace, and only the tick labels are turned into seconds after the
 * shot. BuildGraph borrows the shared trace and keeps the marker's handle, which MoveMarkerLine
 * then uses to shift the line without a rebuild. The handle is null after a build that could draw
 * only the frame, and moving then does nothing.
 */
#include "modules/acoustic/graphs/CDepthMarkerGraph.h"

#include "app/graphs/CExQCGraph.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"
#include "platform/chart/QCObject.h"

#include <cstdio>

CDepthMarkerGraph::CDepthMarkerGraph(CQFTestAnalysis* analysis) : CAcuGraph(analysis)
{
    SetPlotAreaFractions(0.03, 0.08, 0.99, 0.92, 15);
}

QCStaticData* CDepthMarkerGraph::BuildDataSets(CExQCGraph* chart)
{
    return AcquireTrace(chart);
}

void CDepthMarkerGraph::BuildGraph(CExQCGraph* chart)
{
    if (!chart || !m_pAnalysis)
        return;
    CQFTestAnalysis& a = *m_pAnalysis;
    const bool keep = KeepsHandles(chart);
    QCStaticData* trace = BuildDataSets(chart);
    const double rate = a.m_Trace.rate;
    const int shot = a.m_Kick.shotStart;
    const int n = a.m_Trace.n;
    const double start = a.m_Depth.markerWindowStart;
    const int length = a.m_Depth.markerWindowLength;
    // A window without a length still gets one sample, so the axis has a width.
    const double end = start + (length > 0 ? length : 1);
    double max = 0, min = 0, span = 0;
    a.GetScaledTraceRange(0, max, min, span);
    chart->ScalePlotArea(start, min, end, max);
    chart->SetAxesIntercepts(start, 0.0);
    ApplyAxisText(chart);
    QCAxis* xAxis = chart->LinearAxis(end - start, 1, 0);
    chart->SetAxisOption(xAxis, 0);
    QCAxis* yAxis = chart->LinearAxis(span, 1, 1);
    chart->SetAxisOption(yAxis, 0);
    m_bBuilt = 1;
    // The ticks divide by the rate and count from the shot, so both must be known before anything
    // more than the frame is drawn.
    if (!IsUsableRate(rate) || !trace || n <= 0 || shot == CQFTestAnalysis::kMissingInt) {
        if (keep)
            m_pMarkerLine = nullptr;
        return; // the frame alone
    }

    // one-second ticks; two seconds over a window longer than 10 s, quarters under 2 s
    const double seconds = length / rate;
    int step = TimeTickStep(rate, seconds);
    const char* format = "%.0f";
    if (seconds <= 10.0 && seconds < 2.0) {
        // At 1000 samples a second a window of 1500 samples lasts 1.5 s, so the step is 250 and
        // the labels run 0.00, 0.25, 0.50. The floor of one sample keeps the loop below advancing.
        step = std::max(1, static_cast<int>(0.25 * std::min(rate, 1e9)));
        format = "%.2f";
    }
    // The counter is wider than int because a step can reach 2e9, and adding it could pass the int
    // range. Ticks start at the shot and run to the end of the trace, whatever part the window
    // shows.
    for (long long i = 0; i < n - shot; i += step) {
        char label[20];
        std::snprintf(label, sizeof label, format, i / rate);
        const double x = shot + static_cast<double>(i);
        chart->SetLineAttributes(2, 0, 16);
        chart->AddText(xAxis, yAxis, label, x, max, 14, 0);
        chart->AddLine(xAxis, yAxis, x, min, x, max);
    }
    DrawAmplitudeText(chart, start, max, min, span);
    chart->SetLineAttributes(0, 0, 0);
    chart->AddPlotA(trace, 0, 0, 1);
    chart->SetLineAttributes(1, 0, 0);
    // An unset marker is drawn at the window start, so there is a line for MoveMarkerLine to shift
    // once a position is chosen.
    const double m = a.m_Depth.marker == CQFTestAnalysis::kMissingInt ? start : a.m_Depth.marker;
    QCObject* marker = chart->AddLine(xAxis, yAxis, m, min, m, max);
    chart->SetLineAttributes(2, 3, ScreenColour(chart, 4));
    const double kick = a.GetSelectedKickTime();
    if (kick != kMissingValue) {
        chart->AddLine(xAxis, yAxis, kick, min, kick, max);
        chart->AddText(xAxis, yAxis, "-LL", kick, max, 0, 0);
    }
    if (keep)
        m_pMarkerLine = marker;
}

void CDepthMarkerGraph::MoveMarkerLine()
{
    CExQCGraph* chart = GetChart();
    const int m = m_pAnalysis->m_Depth.marker;
    if (!chart || !m_pMarkerLine || m == CQFTestAnalysis::kMissingInt)
        return;
    // Only x changes; the line keeps the ends it got from the trace range in the last build.
    chart->MoveObject(m_pMarkerLine, m, m_pMarkerLine->y1, m, m_pMarkerLine->y2);
    chart->UpdateChart();
}
