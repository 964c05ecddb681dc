/*
 * Feeds the base graph the page's view window and the analysis' three primary markers, and hands a
 * marker's move back to the analysis.
 */
#include "modules/plungerlift/CSelectCycleGraph.h"

#include "modules/plungerlift/CPLiftTestAnalysis.h"

CSelectCycleGraph::CSelectCycleGraph(CPLiftTestAnalysis* analysis) : CPLiftGraph(analysis, 0.90) {}

void CSelectCycleGraph::GetSampleWindow(int& start, int& end) const
{
    start = m_nViewStart;
    end = m_nViewEnd;
}

std::vector<const CAnnotation*> CSelectCycleGraph::GetShownMarkers() const
{
    if (!m_pAnalysis)
        return {};
    return {&m_pAnalysis->m_MarkerA, &m_pAnalysis->m_MarkerB, &m_pAnalysis->m_MarkerC};
}

int CSelectCycleGraph::GetSelectedMarker() const
{
    // A selection outside 0 to 2 matches no marker in the list above and becomes -1, as does a
    // missing analysis.
    const int selected = m_pAnalysis ? m_pAnalysis->m_nPrimaryMarkerSel : -1;
    return selected >= 0 && selected <= 2 ? selected : -1;
}

void CSelectCycleGraph::MoveSelectedMarker(int index)
{
    if (m_pAnalysis)
        m_pAnalysis->SetPrimaryMarker(index);
}
