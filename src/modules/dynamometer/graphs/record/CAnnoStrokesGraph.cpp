/*
 * Plots a channel's whole record against time and marks the stroke boundaries on it. BuildGraph
 * asks the virtual Series for the x and y values, the titles and the x distance of one sample, so
 * a subclass can supply other data and keep the drawing. Boundaries are sample numbers, which that
 * distance turns into x positions. Without data a message takes the graph's place.
 */
#include "modules/dynamometer/graphs/record/CAnnoStrokesGraph.h"

#include "modules/dynamometer/analysis/CDynTestAnalysis.h"

#include "app/graphs/CExQCGraph.h"
#include "model/test/CChannel.h"

#include <algorithm>
#include <cstdio>

CAnnoStrokesGraph::CAnnoStrokesGraph(CDynTestAnalysis* analysis, CChannel* channel)
    : m_pAnalysis(analysis), m_pChannel(channel)
{
    SetPlotAreaFractions(0.15, 0.12, 0.95, 0.85, 15);
}

CAnnoStrokesGraph::~CAnnoStrokesGraph()
{
    // The print page and the chart are let go before the data they plot are freed. Called from a
    // destructor, FreeData runs this class's version even when the object was a subclass.
    ClosePrintPage();
    Detach();
    FreeData(kGraphPageVisible);
    FreeData(kGraphPagePrint);
}

void CAnnoStrokesGraph::FreeData(int mode) { m_sets.Free(*this, mode); }

double CAnnoStrokesGraph::Rate() const
{
    const CChannel* accel = m_pAnalysis ? m_pAnalysis->GetAccelChannel() : nullptr;
    // The channel's own rate wins, even when it is 0; the acceleration channel is asked only when
    // there is no channel. A rate that is not positive becomes 1, since Series divides by it, and
    // x then simply counts samples.
    const double rate = m_pChannel ? m_pChannel->GetSampleRate() : accel ? accel->GetSampleRate() : 0.0;
    return rate > 0.0 ? rate : 1.0;
}

bool CAnnoStrokesGraph::Series(std::vector<double>& x, std::vector<double>& y, std::string& xTitle, std::string& yTitle,
                               double& xPerSample)
{
    if (!m_pChannel)
        return false;
    // Bounded by both counts, so engineering values are drawn no further than the shorter of the
    // signal and the engineering data.
    const int n = m_bEngineeringUnits ? std::min(m_pChannel->GetSignalCount(), m_pChannel->GetEngineeringCount())
                                      : m_pChannel->GetSignalCount();
    if (n <= 0)
        return false;
    y.assign(static_cast<size_t>(n), 0.0);
    if (m_bEngineeringUnits)
        m_pChannel->GetEngineeringSection(y.data(), 0, n, true);
    else
        m_pChannel->GetSignalSection(y.data(), 0, n, true);
    const bool accelInG = m_bEngineeringUnits && m_pChannel->GetName() == "ACCEL";
    if (accelInG) {
        // Acceleration in g about 1 g, whatever the transducer's offset.
        double mean = 0.0;
        for (double v : y)
            mean += v;
        mean /= n;
        // Taking off the mean removes the offset: with a mean of 50, a value of 436.08858 becomes
        // 386.08858 / 386.08858 + 1 = 2 g, and a value equal to the mean becomes 1 g.
        for (double& v : y)
            v = (v - mean) / kInPerSec2PerG + 1.0;
    }
    const double rate = Rate();
    xPerSample = 1.0 / rate;
    x.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        x[static_cast<size_t>(i)] = i / rate;
    xTitle = "Time (Seconds)";
    const std::string units = accelInG ? " G " : m_bEngineeringUnits ? m_pChannel->GetEngUnits() : m_pChannel->GetSignalUnits();
    yTitle = m_pChannel->GetName() + " (" + units + ")";
    return true;
}

void CAnnoStrokesGraph::BuildGraph(CExQCGraph* chart)
{
    if (!chart)
        return;
    std::vector<double> x, y;
    std::string xTitle, yTitle;
    double xPerSample = 1.0;
    if (!Series(x, y, xTitle, yTitle, xPerSample) || x.empty()) {
        chart->SetTextAttributes(m_text.colour, m_text.face, 12, m_text.style);
        chart->AddPageText("NO DATA AVAILABLE", 0.35, 0.5, 8, 0);
        return;
    }
    m_bBuilt = 1;
    double ymin = 0.0, ymax = 1.0, xmin = 0.0, xmax = 1.0, xstep = 1.0, ystep = 1.0;
    // Both ranges must be read before Make, which is handed x and y by move.
    dyngraph::Range(y, ymin, ymax);
    dyngraph::Range(x, xmin, xmax);
    NiceRange(xmin, xmax, xstep, 4, 8);
    NiceRange(ymin, ymax, ystep, 4, 8);
    QCStaticData* series = m_sets.Make(*this, chart, std::move(x), std::move(y));

    chart->ScalePlotArea(xmin, ymin, xmax, ymax);
    chart->SetAxesIntercepts(xmin, ymin);
    ApplyTextAttributes(chart);
    QCAxis* xAxis = chart->LinearAxis(xstep, 1, 0);
    QCAxis* yAxis = chart->LinearAxis(ystep, 1, 1);
    chart->AxisLabels(xAxis, 0, 0, 2, 0, nullptr);
    chart->AxisLabels(yAxis, 1, 0, -1, 0, nullptr);
    double low = ymin, high = ymax;
    chart->GetAxisRange(yAxis, low, high);
    // The stroke boundaries, numbered between them above the plot.
    const int boundaries = m_pAnalysis && m_pAnalysis->GetStrokeCount() > 0 ? m_pAnalysis->GetBoundaryCount() : 0;
    if (boundaries > 0 && boundaries <= kMaxMarks) {
        chart->SetLineAttributes(0, 0, 2);
        chart->KeepLineColourInPrint();
        double previous = 0.0;
        for (int i = 0; i < boundaries; ++i) {
            // At 30 samples per second xPerSample is 1/30, so a boundary at sample 90 is drawn at
            // 3 seconds.
            const double at = m_pAnalysis->GetBoundary(i) * xPerSample;
            chart->AddLine(xAxis, yAxis, at, low, at, high);
            // The first boundary only sets previous, since a stroke needs two. With boundaries at
            // 2 and 8 seconds the number 1 is placed at 5, a tenth of the axis' height above its
            // top.
            if (i >= 1 && i <= 24) {
                char number[16];
                std::snprintf(number, sizeof number, "%d", i);
                chart->AddText(xAxis, yAxis, number, (previous + at) / 2.0, low + 1.1 * (high - low), 6, 0);
            }
            previous = at;
        }
    }
    chart->SetLineAttributes(0, 0, dyngraph::ScreenColour(chart, 4));
    chart->AddPlotA(series, dyngraph::ScreenColour(chart, 4), 0, 0);
    if (!xTitle.empty())
        chart->AxisTitle(xAxis, 0, xTitle);
    chart->AxisTitle(yAxis, 1, yTitle);
    if (m_bZeroLine && ymin < 0.0) {
        chart->SetLineAttributes(2, 0, 0);
        chart->AddLine(xAxis, yAxis, xmin, 0.0, xmax, 0.0);
    }
    chart->SetLineAttributes(0, 0, 0);
}
