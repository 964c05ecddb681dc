/*
 * Draws the complete shot trace with its overlays in one pass and keeps pointers to the objects in
 * m_h, so that later changes of the analysis only move, show or relabel what is already there.
 * BuildGraph places the objects by sample index on the x axis and by scaled amplitude on the y
 * axis. The update methods read the analysis afresh and redraw the chart once at their end.
 * Visibility and position are mostly handled by separate methods, so a change of both needs both
 * calls.
 */
#include "modules/acoustic/graphs/CDetermineDepthGraph.h"

#include "app/graphs/CExQCGraph.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"
#include "platform/chart/QCObject.h"
#include "platform/chart/QCStaticData.h"

#include <algorithm>
#include <cstdio>

CDetermineDepthGraph::CDetermineDepthGraph(CQFTestAnalysis* analysis) : CAcuGraph(analysis)
{
    SetPlotAreaFractions(0.06, 0.08, 0.99, 0.92, 15);
}

void CDetermineDepthGraph::BuildGraph(CExQCGraph* chart)
{
    if (!chart || !m_pAnalysis)
        return;
    CQFTestAnalysis& a = *m_pAnalysis;
    // A build for which KeepsHandles answers false draws the same picture but leaves m_h
    // untouched, so the update methods go on working with the objects of the last kept build.
    const bool keep = KeepsHandles(chart);
    Handles h;
    QCStaticData* trace = AcquireTrace(chart);
    const double rate = a.m_Trace.rate;
    const int shot = a.m_Kick.shotStart;
    const int kick = a.m_Kick.kick;
    const int n = a.m_Trace.n;
    // Everything that divides by the rate or counts from the shot relies on this test. The shot
    // index must be checked against the missing value before it enters any arithmetic.
    const bool usable = IsUsableRate(rate) && trace && n > 0 && shot != CQFTestAnalysis::kMissingInt;
    // the display window: from a second before the shot to 1.5 s after the kick
    const double x1 = usable ? a.GetPreShotStartIndex() : 0.0;
    // Without a usable trace the axis runs from 0 to the last sample index, but at least to 1, so
    // n = 0 still gives the range 0 to 1.
    const double x2 = usable ? a.GetTraceEndTime() : std::max(n - 1, 1);
    double max = 0, min = 0, range = 0;
    a.GetScaledTraceRange(0, max, min, range);

    // The scale gets a width of at least one sample when the end does not lie beyond the start.
    chart->ScalePlotArea(x1, min, x2 > x1 ? x2 : x1 + 1.0, max);
    chart->SetAxesIntercepts(x1, 0.0);
    ApplyAxisText(chart);
    h.xAxis = chart->LinearAxis(x2 - x1, 1, 0);
    chart->SetAxisOption(h.xAxis, 0);
    h.yAxis = chart->LinearAxis(range, 1, 1);
    chart->SetAxisOption(h.yAxis, 0);
    m_dMin = min, m_dMax = max, m_dRange = range, m_dX1 = x1;
    // Only the axes are set in h at this point. Storing it clears the other handles, which makes
    // the later moves and shows do nothing instead of touching objects of an earlier build.
    if (!usable) { // the frame alone
        if (keep)
            m_h = h;
        m_bBuilt = 1;
        return;
    }
    chart->SetLineAttributes(0, 0, 0);
    const int method = a.m_Depth.method;
    const bool dividerMethod = method == CQFTestAnalysis::kAutomatic || method == CQFTestAnalysis::kManual;

    // bands beneath the trace
    const double w1 = a.m_Depth.windowStart == CQFTestAnalysis::kMissingInt ? x1 : a.m_Depth.windowStart;
    // The band is created for every method and merely hidden for the others, so a switch of method
    // needs no rebuild. A missing window start puts it at the left edge until MoveDividerBand gets
    // a real one.
    h.dividerBand = chart->AddBand(h.xAxis, h.yAxis, w1, max, w1 + a.m_Depth.windowLength, min, 16);
    chart->ShowObject(h.dividerBand, dividerMethod);
    double z1 = 0, z2 = 0;
    a.GetDepthReferenceZoomRange(z1, z2);
    h.zoomBand = chart->AddBand(h.xAxis, h.yAxis, z1, max, z2, min, 17);
    // The zoom band is a screen aid and stays off paper, while the reference line further down is
    // printed too.
    chart->ShowObject(h.zoomBand, a.m_Depth.showReference && !chart->IsPrintMode());

    chart->SetLineAttributes(0, 0, 0);
    chart->AddPlotA(trace, 0, 0, 1);
    chart->SetLineAttributes(1, 0, 0);
    const double k = kick == CQFTestAnalysis::kMissingInt ? x1 : kick;
    // With no kick found the line and its text stand at the left edge of the plot; they are not
    // hidden.
    h.liquidLine = chart->AddLine(h.xAxis, h.yAxis, k, min, k, max);
    h.liquidText = chart->AddText(h.xAxis, h.yAxis, "-LL", k, max, 0, 0);

    // time labels every second after the shot (every two beyond 10 s to the kick)
    const double toKick = kick == CQFTestAnalysis::kMissingInt ? 0.0 : (kick - shot) / rate;
    // The step is a number of samples, not seconds. At a rate of 1000 and a step of 1000, the
    // third pass has s = 2000 and writes "2" at index shot + 2000.
    const int step = TimeTickStep(rate, toKick);
    // The 64-bit counter cannot overflow when the last step goes past the end of the trace.
    for (long long s = 0; s < n - shot; s += step) {
        char text[32];
        std::snprintf(text, sizeof text, "%d", static_cast<int>(s / rate));
        chart->AddText(h.xAxis, h.yAxis, text, shot + static_cast<double>(s), max, 14, 0);
    }
    chart->AddText(h.xAxis, h.yAxis, "Sec", x1, max, 8, 0);
    chart->AddText(h.xAxis, h.yAxis, a.IsImplosionGun() ? "Implosion" : "Explosion", x1, min, 8, 0);
    DrawAmplitudeText(chart, x1, max, min, range);

    // collar marks below the trace window
    chart->SetLineAttributes(0, 1, 0);
    // The marks have to be computed before they are fetched, since they depend on the current
    // state of the analysis.
    a.ComputeCollarMarks();
    const CQFTestAnalysis::CollarMarks& marks = a.GetCollarMarks();
    // Marks beyond the fixed number of ticks are dropped: 25 marks give 20 ticks.
    const int count = std::min(static_cast<int>(marks.x.size()), kCollarTicks);
    // Ticks reach a tenth of the range below the plot: min = -5 and range = 10 put their lower end
    // at -6.
    const double below = min - range / 10.0;
    // All ticks and texts are created even when there are fewer marks. The spare ones wait hidden
    // at the left edge with a blank text, so UpdateCollarMarks can use them when the number of
    // marks grows.
    for (int i = 0; i < kCollarTicks; ++i) {
        const bool drawn = i < count;
        const double t = drawn ? marks.x[static_cast<size_t>(i)] : x1;
        char text[32] = " ";
        if (drawn)
            std::snprintf(text, sizeof text, " %.0f", marks.joints[static_cast<size_t>(i)]);
        h.collarTicks[static_cast<size_t>(i)] = chart->AddLine(h.xAxis, h.yAxis, t, min, t, below);
        h.collarTexts[static_cast<size_t>(i)] = chart->AddText(h.xAxis, h.yAxis, text, t, below, 8, 0);
        chart->ShowObject(h.collarTicks[static_cast<size_t>(i)], drawn);
        chart->ShowObject(h.collarTexts[static_cast<size_t>(i)], drawn);
        // This text is made once, at the first tick, even when there is no mark. UpdateCollarMarks
        // takes its handle as the sign that the whole set of ticks exists.
        if (i == 0)
            h.firstCollarText = chart->AddText(h.xAxis, h.yAxis, marks.firstText, t, below, 10, 0);
    }
    chart->ShowObject(h.firstCollarText, count > 0);

    chart->SetLineAttributes(1, 3, 0);
    const double c = a.GetCollarLineIndex();
    h.collarLine = chart->AddLine(h.xAxis, h.yAxis, c, min, c, max);
    h.collarText = chart->AddText(h.xAxis, h.yAxis, "C -", c, max, 2, 0);
    const bool collarShown = dividerMethod && a.IsCollarLineSet();
    chart->ShowObject(h.collarLine, collarShown);
    chart->ShowObject(h.collarText, collarShown);

    chart->SetLineAttributes(1, 0, ScreenColour(chart, 4));
    const double m = a.m_Depth.marker == CQFTestAnalysis::kMissingInt ? x1 : a.m_Depth.marker;
    // A missing marker is parked at the left edge. The line is shown by method alone, so it can be
    // visible there until MoveMarkerLine gets a position.
    h.markerLine = chart->AddLine(h.xAxis, h.yAxis, m, min, m, max);
    h.markerText = chart->AddText(h.xAxis, h.yAxis, "-DM", m, max, 0, 0);
    chart->ShowObject(h.markerLine, method == CQFTestAnalysis::kDownHoleMarker);
    chart->ShowObject(h.markerText, method == CQFTestAnalysis::kDownHoleMarker);

    chart->SetLineAttributes(1, 0, ScreenColour(chart, 4));
    const double r = a.m_Depth.cursor == CQFTestAnalysis::kMissingInt ? x1 : a.m_Depth.cursor;
    h.referenceLine = chart->AddLine(h.xAxis, h.yAxis, r, min, r, max);
    chart->ShowObject(h.referenceLine, a.m_Depth.showReference);
    if (keep)
        m_h = h;
    m_bBuilt = 1;
}

bool CDetermineDepthGraph::IsPrinting() const
{
    const CExQCGraph* chart = GetChart();
    return chart && chart->IsPrintMode();
}

// A missing chart or a null handle is ignored here and in Move, which lets the update methods run
// before the first build or after a build of the bare frame.
void CDetermineDepthGraph::Show(QCObject* object, bool show)
{
    if (CExQCGraph* chart = GetChart(); chart && object)
        chart->ShowObject(object, show);
}

void CDetermineDepthGraph::Move(QCObject* object, double x1, double y1, double x2, double y2)
{
    if (CExQCGraph* chart = GetChart(); chart && object)
        chart->MoveObject(object, x1, y1, x2, y2);
}

// Keeps the object's own y values and gives both ends the same x. That suits upright lines and
// texts; a band would collapse to zero width, so bands go through Move with two x values.
void CDetermineDepthGraph::MoveX(QCObject* object, double x)
{
    if (object)
        Move(object, x, object->y1, x, object->y2);
}

void CDetermineDepthGraph::Refresh()
{
    if (CExQCGraph* chart = GetChart())
        chart->UpdateChart();
}

// Changes visibility only; the place of the band is the business of MoveDividerBand.
void CDetermineDepthGraph::UpdateDividerBand()
{
    const int method = m_pAnalysis->m_Depth.method;
    Show(m_h.dividerBand, method == CQFTestAnalysis::kAutomatic || method == CQFTestAnalysis::kManual);
    Refresh();
}

void CDetermineDepthGraph::UpdateMethodMarkers()
{
    Show(m_h.zoomBand, m_pAnalysis->m_Depth.showReference && !IsPrinting());
    const bool marker = m_pAnalysis->m_Depth.method == CQFTestAnalysis::kDownHoleMarker;
    Show(m_h.markerLine, marker);
    Show(m_h.markerText, marker);
    Refresh();
}

// Leaves the line where it stands when the marker is missing, and does not show or hide it:
// UpdateMethodMarkers does that.
void CDetermineDepthGraph::MoveMarkerLine()
{
    const int m = m_pAnalysis->m_Depth.marker;
    if (m == CQFTestAnalysis::kMissingInt)
        return;
    MoveX(m_h.markerLine, m);
    MoveX(m_h.markerText, m);
    Refresh();
}

void CDetermineDepthGraph::UpdateCollarLine()
{
    const int method = m_pAnalysis->m_Depth.method;
    const bool shown = (method == CQFTestAnalysis::kAutomatic || method == CQFTestAnalysis::kManual)
        && m_pAnalysis->IsCollarLineSet();
    Show(m_h.collarLine, shown);
    Show(m_h.collarText, shown);
    Refresh();
}

void CDetermineDepthGraph::MoveCollarLine()
{
    const double c = m_pAnalysis->GetCollarLineIndex();
    MoveX(m_h.collarLine, c);
    MoveX(m_h.collarText, c);
    Refresh();
}

void CDetermineDepthGraph::UpdateDepthReference()
{
    const bool shown = m_pAnalysis->m_Depth.showReference != 0;
    Show(m_h.referenceLine, shown);
    Show(m_h.zoomBand, shown && !IsPrinting());
    Refresh();
}

// The band edges come from the range that the depth-reference zoom graph reports while it is
// built. That graph therefore has to be rebuilt before this call, or the band keeps the previous
// range.
void CDetermineDepthGraph::MoveDepthReferenceLine()
{
    const int r = m_pAnalysis->m_Depth.cursor;
    if (r == CQFTestAnalysis::kMissingInt)
        return;
    MoveX(m_h.referenceLine, r);
    double z1 = 0, z2 = 0; // the band follows the zoom graph's range
    m_pAnalysis->GetDepthReferenceZoomRange(z1, z2);
    if (m_h.zoomBand)
        Move(m_h.zoomBand, z1, m_h.zoomBand->y1, z2, m_h.zoomBand->y2);
    Refresh();
}

void CDetermineDepthGraph::MoveDividerBand()
{
    const CQFTestAnalysis::Depth& d = m_pAnalysis->m_Depth;
    if (!m_h.dividerBand || d.windowStart == CQFTestAnalysis::kMissingInt)
        return;
    Move(m_h.dividerBand, d.windowStart, m_h.dividerBand->y1, d.windowStart + d.windowLength, m_h.dividerBand->y2);
    Refresh();
}

void CDetermineDepthGraph::UpdateCollarMarks()
{
    CExQCGraph* chart = GetChart();
    // The text exists only after a kept build with a usable trace, and the ticks were created in
    // the same pass, so this one test covers the pointers used below.
    if (!chart || !m_h.firstCollarText)
        return;
    m_pAnalysis->ComputeCollarMarks();
    const CQFTestAnalysis::CollarMarks& marks = m_pAnalysis->GetCollarMarks();
    const int count = std::min(static_cast<int>(marks.x.size()), kCollarTicks);
    chart->SetObjectText(m_h.firstCollarText, marks.firstText);
    for (int i = 0; i < kCollarTicks; ++i) {
        QCObject* tick = m_h.collarTicks[static_cast<size_t>(i)];
        QCObject* text = m_h.collarTexts[static_cast<size_t>(i)];
        // Only ticks in use are moved and relabelled. If the marks shrink from 12 to 9, entries 9
        // to 11 keep their old place and are just hidden.
        if (i < count) {
            const double t = marks.x[static_cast<size_t>(i)];
            chart->MoveObject(tick, t, tick->y1, t, tick->y2);
            chart->MoveObject(text, t, text->y1);
            char label[32];
            std::snprintf(label, sizeof label, " %.0f", marks.joints[static_cast<size_t>(i)]);
            chart->SetObjectText(text, label);
            if (i == 0)
                chart->MoveObject(m_h.firstCollarText, t, m_h.firstCollarText->y1);
        }
        chart->ShowObject(tick, i < count);
        chart->ShowObject(text, i < count);
    }
    chart->ShowObject(m_h.firstCollarText, count > 0);
    chart->UpdateChart();
}
