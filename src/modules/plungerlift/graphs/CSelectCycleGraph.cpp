/*
 * Gives the base graph the window, markers and selection of the Select Cycle page, and passes a
 * move back to the analysis.
 */
#include "modules/plungerlift/graphs/CSelectCycleGraph.h"

#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"

CSelectCycleGraph::CSelectCycleGraph(CPLiftTestAnalysis* analysis) : CPLiftGraph(analysis, 0.90) {}

void CSelectCycleGraph::GetSampleWindow(int& start, int& end) const
{
    start = m_nViewStart;
    end = m_nViewEnd;
}

std::vector<CPLiftGraph::MarkerSpec> CSelectCycleGraph::GetShownMarkers() const
{
    if (!m_pAnalysis)
        return {};
    constexpr int kRed = 4;
    // The specs point at the analysis' own markers, so they are valid only while the analysis
    // lives.
    return {{&m_pAnalysis->m_MarkerA, kRed, 0}, {&m_pAnalysis->m_MarkerB, kRed, 1}, {&m_pAnalysis->m_MarkerC, kRed, 2}};
}

int CSelectCycleGraph::GetSelection() const
{
    return m_pAnalysis ? m_pAnalysis->m_nPrimaryMarkerSel : -1;
}

void CSelectCycleGraph::MoveSelectedMarker(int index)
{
    if (m_pAnalysis)
        m_pAnalysis->SetPrimaryMarker(index);
}
