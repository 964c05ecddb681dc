/*
 * Feeds the base zoom graph with the cursor window and cursor position from the analysis' depth
 * data, hands the drawn x range back to the analysis, and moves the marker only while a cursor is
 * set.
 */
#include "modules/acoustic/graphs/CDepthReferenceZoomGraph.h"

#include "modules/acoustic/analysis/CQFTestAnalysis.h"

void CDepthReferenceZoomGraph::GetWindow(int& first, int& count) const
{
    first = m_pAnalysis->m_Depth.cursorWindowStart;
    count = m_pAnalysis->m_Depth.cursorWindowLength;
}

bool CDepthReferenceZoomGraph::GetMarkerX(double& x) const
{
    const int r = m_pAnalysis->m_Depth.cursor;
    if (r == CQFTestAnalysis::kMissingInt)
        return false;
    x = r;
    return true;
}

void CDepthReferenceZoomGraph::OnRangeShown(double x1, double x2)
{
    m_pAnalysis->SetDepthReferenceZoomRange(x1, x2);
}

void CDepthReferenceZoomGraph::MoveReferenceLine()
{
    double x = 0;
    if (GetMarkerX(x))
        MoveMarkerTo(x);
}
