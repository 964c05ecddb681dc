/*
 * Draws the uncorrected and corrected casing pressures over time on one pair of axes, with two
 * vertical marker lines that can be shifted without building the graph again. SetData, SetXRange
 * and SetMarkers only store values; BuildGraph turns them into axes, plots and markers. It also
 * keeps the y limits and the marker objects, on which MoveY1Marker and MoveY2Marker rely, so these
 * move nothing on screen until a build has drawn the markers.
 */
#include "modules/transient/graphs/CCsgPresOffsetCorrectionGraph.h"

#include "app/graphs/CExQCGraph.h"
#include "platform/chart/QCStaticData.h"

#include <algorithm>

CCsgPresOffsetCorrectionGraph::CCsgPresOffsetCorrectionGraph()
{
    SetPlotAreaFractions(0.1, 0.05, 0.98, 0.9, 15);
}

CCsgPresOffsetCorrectionGraph::~CCsgPresOffsetCorrectionGraph() = default;

void CCsgPresOffsetCorrectionGraph::SetData(const std::vector<double>& minutes, const std::vector<double>& uncorrected,
                                            const std::vector<double>& corrected)
{
    m_T = minutes;
    m_U = uncorrected;
    m_P = corrected;
}

void CCsgPresOffsetCorrectionGraph::BuildGraph(CExQCGraph* chart)
{
    if (!chart || chart->IsPrintMode())
        return;
    // The old marker objects are forgotten first, so a build that ends early on empty data leaves
    // MoveMarker nothing stale to move.
    m_pY1Line = m_pY1Label = m_pY2Line = m_pY2Label = nullptr;
    // The shortest series sets the number of points: 10 times with 9 and 8 pressures plot 8
    // points.
    const size_t n = std::min({m_T.size(), m_U.size(), m_P.size()});
    if (n == 0)
        return;
    double xmin = m_dXLower, xmax = m_dXUpper;
    // Both limits negative means that no range was chosen. A chosen range affects the x axis
    // alone; the y limits below still come from all n points.
    if (m_dXLower < 0.0 && m_dXUpper < 0.0) {
        xmin = 0.0;
        xmax = *std::max_element(m_T.begin(), m_T.begin() + static_cast<long>(n));
    }
    m_nXDivisions = NiceRange(xmin, xmax, m_dXStep, 4, 9);
    double ymin = std::min(*std::min_element(m_U.begin(), m_U.begin() + static_cast<long>(n)),
                           *std::min_element(m_P.begin(), m_P.begin() + static_cast<long>(n)));
    double ymax = std::max(*std::max_element(m_U.begin(), m_U.begin() + static_cast<long>(n)),
                           *std::max_element(m_P.begin(), m_P.begin() + static_cast<long>(n)));
    double ystep = 0.0;
    NiceRange(ymin, ymax, ystep, 4, 7);
    m_dXMin = xmin;
    m_dXMax = xmax;
    m_dYMin = ymin;
    m_dYMax = ymax;

    m_sets.clear();
    m_sets.push_back(std::make_unique<QCStaticData>(m_T.data(), m_U.data(), static_cast<int32_t>(n)));
    m_sets.push_back(std::make_unique<QCStaticData>(m_T.data(), m_P.data(), static_cast<int32_t>(n)));
    chart->ScalePlotArea(xmin, ymin, xmax, ymax);
    chart->SetAxesIntercepts(xmin, ymin);
    ApplyTextAttributes(chart);
    chart->SetTextAttributes(0, "Arial", GetTextAttributes().size, 0);
    QCAxis* xAxis = chart->LinearAxis(m_dXStep, 1, 0);
    QCAxis* yAxis = chart->LinearAxis(ystep, 1, 1);
    chart->AxisLabels(xAxis, 0, 0, -1, 0, nullptr);
    chart->AxisLabels(yAxis, 1, 0, -1, 0, nullptr);
    chart->AddPlotB(m_sets[0].get(), 3, 6, 8, 8, 0, 1);   // uncorrected: grey crosses
    chart->AddPlotB(m_sets[1].get(), 2, 5, 1, 1, 1, 1);   // corrected: blue circles joined
    chart->AxisTitle(xAxis, 0, "Time (min)");
    chart->AxisTitle(yAxis, 1, "Csg Pres. (psi)");
    chart->SetLineAttributes(0, 1, 4);
    m_pY1Line = chart->AddLine(xAxis, yAxis, m_dY1, ymin, m_dY1, ymax);
    m_pY1Label = chart->AddText(xAxis, yAxis, "Y1 -", m_dY1, ymax, 2, 0);
    m_pY2Line = chart->AddLine(xAxis, yAxis, m_dY2, ymin, m_dY2, ymax);
    m_pY2Label = chart->AddText(xAxis, yAxis, "- Y2", m_dY2, ymax, 0, 0);
    chart->SetLineAttributes(0, 0, 0);
}

void CCsgPresOffsetCorrectionGraph::MoveMarker(QCObject* line, QCObject* label, double minutes)
{
    CExQCGraph* chart = GetChart();
    if (!chart || !line)
        return;
    // The line keeps the full height of the last build's y range, and the label stays at its upper
    // end.
    chart->MoveObject(line, minutes, m_dYMin, minutes, m_dYMax);
    if (label)
        chart->MoveObject(label, minutes, m_dYMax);
    chart->UpdateChart();
}

void CCsgPresOffsetCorrectionGraph::MoveY1Marker(double minutes)
{
    // Stored even when there is nothing to move yet, so the next BuildGraph draws the marker at
    // this place.
    m_dY1 = minutes;
    MoveMarker(m_pY1Line, m_pY1Label, minutes);
}

void CCsgPresOffsetCorrectionGraph::MoveY2Marker(double minutes)
{
    m_dY2 = minutes;
    MoveMarker(m_pY2Line, m_pY2Label, minutes);
}
