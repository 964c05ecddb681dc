/*
 * Plots joints per second against elapsed minutes and lets a click choose a shot. BuildGraph
 * scales the plot twice when collar percentages are present, first for them and then for the
 * velocities, so each series is drawn while its own scale is in force. A click goes through
 * SelectAt, which finds the nearest point, updates the analysis' selection and marker and then
 * tells the page. The selection line is drawn only in BuildGraph, from the marker held by the
 * analysis.
 */
#include "modules/transient/graphs/CDravVelAnalysisGraph.h"

#include "app/graphs/CExQCGraph.h"
#include "modules/transient/analysis/CDRAVTestAnalysis.h"
#include "modules/transient/sheet/CDravVelAnalysisPage.h"
#include "platform/chart/QCStaticData.h"

#include <algorithm>

struct CDravVelAnalysisGraph::OwnedSet {
    std::vector<double> x, y;
    std::unique_ptr<QCStaticData> set;
    // The arguments are moved into the members before the body runs, so the set points at the
    // members' storage and not at the parameters. Its length is that of the shorter vector.
    OwnedSet(std::vector<double> xs, std::vector<double> ys) : x(std::move(xs)), y(std::move(ys))
    {
        set = std::make_unique<QCStaticData>(x.data(), y.data(), static_cast<int32_t>(std::min(x.size(), y.size())));
    }
};

CDravVelAnalysisGraph::CDravVelAnalysisGraph(CDRAVTestAnalysis* analysis) : m_pAnalysis(analysis)
{
    SetPlotAreaFractions(0.1, 0.05, 0.95, 0.9, 15);
}

CDravVelAnalysisGraph::~CDravVelAnalysisGraph() = default;

void CDravVelAnalysisGraph::FreeData(int mode)
{
    m_sets.erase(mode);
}

void CDravVelAnalysisGraph::BuildGraph(CExQCGraph* chart)
{
    if (!chart || !m_pAnalysis)
        return;
    const bool screen = !chart->IsPrintMode();
    if (screen) {
        // Reset before the early return, so an empty series reports neither a selection line nor a
        // collars axis.
        m_pSelectionLine = nullptr;
        m_bCollarsAxis = false;
    }
    const auto& v = m_pAnalysis->m_Vel;
    if (v.count <= 0 || v.minutes.empty())
        return;
    auto& sets = m_sets[chart->GetMode()];
    // Takes its vectors by value, so the analysis' arrays are copied and each set has its own
    // buffers. The returned pointer stays good while m_sets grows, because the vector holds owners
    // and not the sets themselves.
    auto add = [&sets](std::vector<double> x, std::vector<double> y) {
        sets.push_back(std::make_unique<OwnedSet>(std::move(x), std::move(y)));
        return sets.back()->set.get();
    };
    QCStaticData* points = add(v.minutes, v.jts);
    QCStaticData* collars = m_pAnalysis->m_bCollarCountsPresent ? add(v.minutes, v.collars) : nullptr;
    QCStaticData* fit = nullptr;
    QCStaticData* selected = nullptr;
    // The marker depends on the fit: with fewer than two fit points neither the fit nor the
    // selected point and its line is drawn.
    if (v.fitCount > 1) {
        fit = add(v.fitMinutes, v.fitJts);
        if (v.markerMinutes != kMissingValue && v.markerJts != kMissingValue)
            selected = add({v.markerMinutes}, {v.markerJts});
    }

    double xmin = *std::min_element(v.minutes.begin(), v.minutes.end());
    double xmax = *std::max_element(v.minutes.begin(), v.minutes.end());
    double xstep = 0.0;
    NiceRange(xmin, xmax, xstep, 4, 8);
    ApplyTextAttributes(chart);
    if (!screen) {
        chart->SetTextAttributes(0, "Arial", GetTextAttributes().size, 0);
        chart->GraphTitle("Velocity Analysis");
    }
    // Collars go first, on a fixed scale of 0 to 100. Crossing the axes at xmax puts this vertical
    // axis on the right edge.
    if (collars) {
        chart->ScalePlotArea(xmin, 0.0, xmax, 100.0);
        chart->AddPlotB(collars, 1, 4, 8, 8, 1, 1);
        chart->SetAxesIntercepts(xmax, 0.0);
        QCAxis* right = chart->LinearAxis(20.0, 1, 1);
        chart->AxisLabels(right, 2, 0, 0, 0, nullptr);
        chart->AxisTitle(right, 2, "% Collars");
        if (screen)
            m_bCollarsAxis = true;
    }
    double ymin = *std::min_element(v.jts.begin(), v.jts.end());
    double ymax = *std::max_element(v.jts.begin(), v.jts.end());
    double ystep = 0.0;
    NiceRange(ymin, ymax, ystep, 4, 8);
    // Replaces the percentage scale. The points, the fit and the selection line below are in
    // joints per second and must be added after this call.
    chart->ScalePlotArea(xmin, ymin, xmax, ymax);
    chart->SetAxesIntercepts(xmin, ymin);
    QCAxis* xAxis = chart->LinearAxis(xstep, 1, 0);
    QCAxis* yAxis = chart->LinearAxis(ystep, 1, 1);
    chart->AxisLabels(xAxis, 0, 0, -1, 0, nullptr);
    chart->AxisLabels(yAxis, 1, 0, -1, 0, nullptr);
    chart->AddPlotB(points, 6, 5, 1, 1, 0, 1);
    if (fit)
        chart->AddPlotB(fit, 2, 6, 4, 4, 1, 1);
    if (selected) {
        chart->AddPlotB(selected, 5, 10, 2, 2, 0, 1);
        chart->SetLineAttributes(1, 1, 2);
        // Both ends have the marker's time and run over the full velocity range, which makes the
        // line vertical from edge to edge.
        QCObject* line = chart->AddLine(xAxis, yAxis, v.markerMinutes, ymin, v.markerMinutes, ymax);
        chart->SetLineAttributes(0, 0, 0);
        if (screen)
            m_pSelectionLine = line;
    }
    chart->AxisTitle(xAxis, 0, "Del Time (min)");
    chart->AxisTitle(yAxis, 1, "Velocity (jts/sec)");
}

// The minutes must ascend, since the search is binary; an empty series gives -1.
int CDravVelAnalysisGraph::NearestPoint(const std::vector<double>& minutes, double x)
{
    if (minutes.empty())
        return -1;
    if (x >= minutes.back())
        return static_cast<int>(minutes.size()) - 1;
    if (x <= minutes.front())
        return 0;
    const auto at = std::lower_bound(minutes.begin(), minutes.end(), x);
    const int i = static_cast<int>(at - minutes.begin());
    // The checks above leave x strictly between the ends, so i is at least 1 and i - 1 is valid.
    // For minutes 0, 10 and 20, x = 14 finds i = 2, compares 6 with 4 and returns 1; x = 15 ties
    // at 5 and also returns 1.
    return minutes[static_cast<size_t>(i)] - x < x - minutes[static_cast<size_t>(i - 1)] ? i : i - 1;
}

void CDravVelAnalysisGraph::SelectAt(double minutes)
{
    const int point = NearestPoint(m_pAnalysis->m_Vel.minutes, minutes);
    if (point < 0)
        return;
    // The index is stored before the marker is updated, and the page is told last so that it sees
    // both changes.
    m_pAnalysis->m_Vel.selected = point;
    m_pAnalysis->UpdateVelMarker();
    if (m_pOwnerPage)
        m_pOwnerPage->OnPointSelected();
}

int CDravVelAnalysisGraph::OnGraphLButtonDown()
{
    CExQCGraph* chart = GetChart();
    double x = 0.0, y = 0.0;
    if (chart && chart->GetPressPosition(nullptr, x, y))
        SelectAt(x);
    return 1;
}
