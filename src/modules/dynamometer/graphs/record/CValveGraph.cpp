/*
 * Draws the valve check's load curve with its bands, window, marker and weight lines, and later
 * shifts the window and the marker without a rebuild. BuildGraph takes all times and loads from
 * the analysis and remembers the movable objects only when it draws a screen chart. The two Move
 * methods then read the analysis' current times and apply them to those objects. FreeData for any
 * page but the print one clears the pointers, after which the Move methods do nothing until the
 * next screen build.
 */
#include "modules/dynamometer/graphs/record/CValveGraph.h"

#include "modules/dynamometer/analysis/CValveTestAnalysis.h"

#include "app/graphs/CExQCGraph.h"
#include "model/MissingValue.h"
#include "platform/chart/QCObject.h"

#include <algorithm>
#include <cmath>

CValveGraph::CValveGraph(CValveTestAnalysis* analysis) : m_pAnalysis(analysis)
{
    SetPlotAreaFractions(0.08, 0.12, 0.95, 0.9, 15);
}

// The print page is closed and the chart detached before the data sets go, because the plots were
// added with pointers to those sets.
CValveGraph::~CValveGraph()
{
    ClosePrintPage();
    Detach();
    FreeData(kGraphPageVisible);
    FreeData(kGraphPagePrint);
}

void CValveGraph::FreeData(int mode)
{
    m_sets.Free(*this, mode);
    // Freeing the print page keeps these pointers, since they refer to the screen chart, whose
    // markers must stay movable.
    if (mode != kGraphPagePrint)
        m_pTVWindow = m_pTVText = m_pSVLine = m_pSVText = nullptr;
}

void CValveGraph::BuildGraph(CExQCGraph* chart)
{
    if (!chart || !m_pAnalysis || m_pAnalysis->GetTime().empty())
        return;
    m_bBuilt = 1;
    const std::vector<double>& time = m_pAnalysis->GetTime();
    double xmin = 0.0, xmax = 1.0, ymin = 0.0, ymax = 1.0, xstep = 1.0, ystep = 1.0;
    dyngraph::Range(time, xmin, xmax);
    NiceRange(xmin, xmax, xstep, 4, 8);
    dyngraph::Range(m_pAnalysis->GetLoad(), ymin, ymax);
    const double wrf = m_pAnalysis->GetBuoyantWeightKlbs();
    if (wrf != kMissingValue) {
        if (wrf > ymax)
            ymax = std::trunc(wrf);
        else if (wrf < ymin)
            ymin = std::trunc(wrf);
    }
    const double wrfFo = m_pAnalysis->GetBuoyantWeightFluidLoadKlbs();
    if (wrfFo != kMissingValue) {
        // Unlike the weight alone, this value enters the range untruncated: with ymax 9.2 and a
        // value of 12.4, ymax becomes 12.4 before NiceRange settles the limits and the step.
        ymax = std::max(ymax, wrfFo);
        ymin = std::min(ymin, wrfFo);
    }
    NiceRange(ymin, ymax, ystep, 4, 8);
    QCStaticData* load = m_sets.Make(*this, chart, time, m_pAnalysis->GetLoad());

    chart->ScalePlotArea(xmin, ymin, xmax, ymax);
    chart->SetAxesIntercepts(xmin, ymin);
    dyngraph::ApplyAxisText(*this, chart);
    QCAxis* x = chart->LinearAxis(xstep, 1, 0);
    QCAxis* y = chart->LinearAxis(ystep, 1, 1);
    chart->AxisLabels(x, 0, 0, 2, 0, nullptr);
    chart->AxisLabels(y, 1, 0, -1, 0, nullptr);
    const int n = static_cast<int>(time.size());
    // Clamps an index into the record, so an interval that reaches past the end stops at the last
    // sample: with n = 1000, start 990 and length 20 ask for index 1010 and get time[999]. The
    // empty check at the top keeps n - 1 from going negative.
    const auto timeAt = [&](int i) { return time[static_cast<size_t>(std::clamp(i, 0, n - 1))]; };
    // At most 100 intervals are drawn, however many the analysis reports; each band spans the full
    // height of the load scale.
    for (int k = 0; k < std::min(m_pAnalysis->GetFlatIntervalCount(), 100); ++k) {
        const int start = m_pAnalysis->GetFlatIntervalStart(k), length = m_pAnalysis->GetFlatIntervalLength(k);
        chart->AddBand(x, y, timeAt(start), ymax, timeAt(start + length), ymin, 7);
    }
    chart->SetLineAttributes(0, 0, dyngraph::ScreenColour(chart, 4));
    chart->AddPlotA(load, dyngraph::ScreenColour(chart, 4), 0, 0);
    const bool screen = !chart->IsPrintMode();
    const double tv = m_pAnalysis->GetTravellingValveTime(), tvEnd = m_pAnalysis->GetTravellingValveEndTime();
    if (tv != kMissingValue && tvEnd != kMissingValue) {
        chart->SetLineAttributes(1, 0, 0);
        QCObject* window = chart->AddRectangle(x, y, tv, ymin, tvEnd, ymax);
        QCObject* text = chart->AddText(x, y, "TV", tv, ymax, 8, 0);
        if (screen)
            m_pTVWindow = window, m_pTVText = text;
    }
    if (wrf != kMissingValue) {
        chart->SetLineAttributes(1, 2, dyngraph::ScreenColour(chart, 2));
        dyngraph::LineAcross(chart, x, y, xmin, xmax, wrf, " BUOYANT WEIGHT", false);
        dyngraph::LineAcross(chart, x, y, xmin, xmax, wrfFo, " BUOYANT WEIGHT + FO MAX", false);
    }
    const double sv = m_pAnalysis->GetStandingValveTime();
    if (sv != kMissingValue) {
        chart->SetLineAttributes(1, 3, 0);
        QCObject* line = chart->AddLine(x, y, sv, ymin, sv, ymax);
        QCObject* text = chart->AddText(x, y, "SV", sv, ymax, 14, 0);
        if (screen)
            m_pSVLine = line, m_pSVText = text;
    }
    // The acceleration comes after everything on the load scale because ScalePlotArea replaces
    // that scale with amin to amax here; a load item added after this block would have to restore
    // the old scale first.
    const std::vector<double>& accel = m_pAnalysis->GetSmoothedAcceleration();
    if (m_pAnalysis->GetShowAcceleration() && !accel.empty()) {
        double amin = 0.0, amax = 1.0, astep = 1.0;
        dyngraph::Range(accel, amin, amax);
        NiceRange(amin, amax, astep, 4, 6);
        // Both arrays are cut to the shorter length so that each point has a time and a value:
        // 1000 times and 990 accelerations give 990 points.
        QCStaticData* a = m_sets.Make(*this, chart, std::vector<double>(time.begin(), time.begin() + std::min(time.size(), accel.size())),
                                      std::vector<double>(accel.begin(), accel.begin() + std::min(time.size(), accel.size())));
        chart->SetAxesIntercepts(xmax, amin);
        chart->ScalePlotArea(xmin, amin, xmax, amax);
        chart->SetLineAttributes(0, 0, dyngraph::ScreenColour(chart, 16));
        chart->AddPlotA(a, dyngraph::ScreenColour(chart, 16), 0, 0);
    }
    chart->SetLineAttributes(0, 0, 0);
    if (chart->IsPrintMode()) {
        chart->GraphTitle("Traveling Valve Analysis  (Load K-lbs)");
        chart->AxisTitle(x, 0, "Time Seconds");
    }
}

// Only moves a window that a screen build left behind and never creates one. The new times replace
// the x ends while the stored y1 and y2 are passed back, so the height stays. If either time is
// missing, the window remains where it was.
void CValveGraph::MoveTravellingValveMarker()
{
    CExQCGraph* chart = GetChart();
    if (!chart || !m_pTVWindow || !m_pAnalysis)
        return;
    const double tv = m_pAnalysis->GetTravellingValveTime(), end = m_pAnalysis->GetTravellingValveEndTime();
    if (tv == kMissingValue || end == kMissingValue)
        return;
    chart->MoveObject(m_pTVWindow, tv, m_pTVWindow->y1, end, m_pTVWindow->y2);
    if (m_pTVText)
        chart->MoveObject(m_pTVText, tv, m_pTVText->y1);
    chart->UpdateChart();
}

// Works like the travelling-valve move, but the marker is a vertical line, so the one time serves
// as both x ends.
void CValveGraph::MoveStandingValveMarker()
{
    CExQCGraph* chart = GetChart();
    if (!chart || !m_pSVLine || !m_pAnalysis)
        return;
    const double sv = m_pAnalysis->GetStandingValveTime();
    if (sv == kMissingValue)
        return;
    chart->MoveObject(m_pSVLine, sv, m_pSVLine->y1, sv, m_pSVLine->y2);
    if (m_pSVText)
        chart->MoveObject(m_pSVText, sv, m_pSVText->y1);
    chart->UpdateChart();
}
