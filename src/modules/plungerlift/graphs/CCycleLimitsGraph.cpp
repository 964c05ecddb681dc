/*
 * Gives the base graph the window and the seven markers of the whole cycle, and passes a clicked
 * sample to the analysis, which holds both the selection and the markers.
 */
#include "modules/plungerlift/graphs/CCycleLimitsGraph.h"

#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"

#include <algorithm>

CCycleLimitsGraph::CCycleLimitsGraph(CPLiftTestAnalysis* analysis) : CPLiftGraph(analysis, 0.94) {}

void CCycleLimitsGraph::GetSampleWindow(int& start, int& end) const
{
    const int n = RecordLength();
    if (!HasOwnerPage()) {
        start = 0;
        end = n;
        return;
    }
    start = m_nViewStart;
    // The sample rate is the number of samples in one second: at 30 a second a view ending at 1800
    // is drawn to 1830, or to the end of the record if that comes first.
    const int second = m_pAnalysis ? static_cast<int>(m_pAnalysis->GetSampleRate()) : 0;
    end = std::min(m_nViewEnd + second, n);
}

std::vector<CPLiftGraph::MarkerSpec> CCycleLimitsGraph::GetShownMarkers() const
{
    if (!m_pAnalysis)
        return {};
    CPLiftTestAnalysis& a = *m_pAnalysis;
    constexpr int kBlack = 0, kRed = 4;
    // The last value is compared with GetSelection: 0 to 3 stand for [1] to [4], while -1 marks a
    // fixed marker that MoveMarkers skips.
    return {{&a.m_MarkerA, kBlack, -1}, {&a.m_MarkerB, kBlack, -1}, {&a.m_MarkerC, kBlack, -1},
            {&a.m_Marker1, kRed, 0},    {&a.m_Marker2, kRed, 1},    {&a.m_Marker3, kRed, 2},
            {&a.m_Marker4, kRed, 3}};
}

int CCycleLimitsGraph::GetSelection() const
{
    return m_pAnalysis ? m_pAnalysis->GetSecondaryMarkerSel() : -1;
}

void CCycleLimitsGraph::MoveSelectedMarker(int index)
{
    if (m_pAnalysis)
        m_pAnalysis->SetSecondaryMarker(index);
}
