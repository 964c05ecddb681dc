/*
 * Draws one segment of the filtered collar trace, the counted collars and the liquid level.
 * BuildDataSets cuts the analysis arrays to their usable length and copies them into sets for the
 * chart's page. BuildGraph then scales the plot to the range of the chosen segment, so the sets
 * hold the whole trace and the axis limits pick the part to show. SetSegment only stores the
 * number, and a new build is needed to show it.
 */
#include "modules/acoustic/graphs/CCollarCountGraph.h"

#include "app/graphs/CExQCGraph.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"
#include "platform/chart/QCStaticData.h"

#include <algorithm>

CCollarCountGraph::CCollarCountGraph(CQFTestAnalysis* analysis) : CAcuGraph(analysis)
{
    SetPlotAreaFractions(0.0, 0.08, 1.0, 0.95, 15);
}

void CCollarCountGraph::BuildDataSets(CExQCGraph* chart)
{
    const CQFTestAnalysis& a = *m_pAnalysis;
    const CQFTestAnalysis::Collars& cc = a.m_Collars;
    // Both handles are cleared first, so a build with too little data skips the plots instead of
    // reusing sets from an earlier one.
    m_pTrace = m_pMarks = nullptr;
    const int kick = a.m_Kick.kick == CQFTestAnalysis::kMissingInt ? 0 : a.m_Kick.kick;
    // The trace stops at the kick: a kick of 8000 allows 2000 points, or fewer if either array is
    // shorter. A missing kick counts as 0 and leaves no trace.
    const size_t n = std::min({static_cast<size_t>(std::max(kick / 4, 0)), cc.filtered.size(), cc.filteredTime.size()});
    if (n > 0)
        m_pTrace = MakeDataSet(chart, std::vector<double>(cc.filteredTime.begin(), cc.filteredTime.begin() + static_cast<std::ptrdiff_t>(n)),
                               std::vector<double>(cc.filtered.begin(), cc.filtered.begin() + static_cast<std::ptrdiff_t>(n)));
    const int collars = cc.count == CQFTestAnalysis::kMissingInt ? 0 : cc.count;
    // One entry more than the collar count is used, so 12 collars take 13 marks. Below 3 collars
    // no marks are made.
    const size_t marks = std::min({static_cast<size_t>(std::max(collars + 1, 0)), cc.markerPos.size(), cc.markerValue.size()});
    if (collars + 1 > 3 && marks > 0)
        m_pMarks = MakeDataSet(chart, std::vector<double>(cc.markerPos.begin(), cc.markerPos.begin() + static_cast<std::ptrdiff_t>(marks)),
                               std::vector<double>(cc.markerValue.begin(), cc.markerValue.begin() + static_cast<std::ptrdiff_t>(marks)));
}

void CCollarCountGraph::BuildGraph(CExQCGraph* chart)
{
    if (!chart || !m_pAnalysis)
        return;
    BuildDataSets(chart);
    int start = 0, end = 0;
    m_pAnalysis->GetCollarSegmentRange(m_nSegment, start, end);
    // An empty range is widened to one sample, for example 400 to 401, so the axis keeps a width
    // and a positive step.
    if (end <= start)
        end = start + 1;
    chart->ScalePlotArea(start, -100.0, end, 100.0);
    chart->SetAxesIntercepts(start, -100.0);
    ApplyAxisText(chart);
    QCAxis* xAxis = chart->LinearAxis(end - start, 1, 0);
    chart->SetAxisOption(xAxis, 0);
    QCAxis* yAxis = chart->LinearAxis(200.0, 1, 1);
    chart->SetAxisOption(yAxis, 0);
    m_bBuilt = 1;
    if (m_pTrace) {
        chart->SetLineAttributes(0, 0, ScreenColour(chart, 12));
        chart->AddPlotA(m_pTrace, ScreenColour(chart, 12), 0, 1);
    }
    chart->SetLineAttributes(2, 5, 0);
    const double kick = m_pAnalysis->GetDecimatedKickIndex();
    chart->AddLine(xAxis, yAxis, kick, -100.0, kick, 100.0);
    if (m_pMarks) {
        chart->SetLineAttributes(0, 0, 0);
        chart->AddPlotD(m_pMarks, 0, 1, 1);
    }
}
