/*
 * Limits the cycle graph to one interval: the zone picks the two primary markers that bound it and
 * the pair of secondary markers that can be selected, while the analysis keeps the selection
 * itself.
 */
#include "modules/plungerlift/graphs/CCycleLimitsZoneGraph.h"

#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"

#include <algorithm>

// Any zone other than 2 is taken as 1, so the later tests need to tell only two cases apart.
CCycleLimitsZoneGraph::CCycleLimitsZoneGraph(CPLiftTestAnalysis* analysis, int zone)
    : CPLiftGraph(analysis, 0.94), m_nZone(zone == 2 ? 2 : 1)
{
}

void CCycleLimitsZoneGraph::GetSampleWindow(int& start, int& end) const
{
    start = m_nViewStart;
    // The end is exclusive, so one is added to draw the view's last sample: a view of 100 to 200
    // gives 101 samples.
    end = std::min(m_nViewEnd + 1, RecordLength());
}

std::vector<CPLiftGraph::MarkerSpec> CCycleLimitsZoneGraph::GetShownMarkers() const
{
    if (!m_pAnalysis)
        return {};
    CPLiftTestAnalysis& a = *m_pAnalysis;
    constexpr int kBlack = 0, kRed = 4;
    const bool first = m_nZone == 1;
    // All four secondary markers are listed in both zones, but the other interval's pair gets -1,
    // so it is neither dashed nor given the cursor whatever the analysis has selected.
    return {{first ? &a.m_MarkerA : &a.m_MarkerB, kBlack, -1},
            {first ? &a.m_MarkerB : &a.m_MarkerC, kBlack, -1},
            {&a.m_Marker1, kRed, first ? 0 : -1},
            {&a.m_Marker2, kRed, first ? 1 : -1},
            {&a.m_Marker3, kRed, first ? -1 : 2},
            {&a.m_Marker4, kRed, first ? -1 : 3}};
}

int CCycleLimitsZoneGraph::GetSelection() const
{
    return m_pAnalysis ? m_pAnalysis->GetSecondaryMarkerSel() : -1;
}

void CCycleLimitsZoneGraph::MoveSelectedMarker(int index)
{
    if (m_pAnalysis)
        m_pAnalysis->SetSecondaryMarker(index);
}
