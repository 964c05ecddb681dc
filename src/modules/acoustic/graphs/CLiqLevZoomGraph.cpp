/*
 * Feeds the base zoom graph with the kick's display window and the selected kick time, and leaves
 * the marker line where it stands while that time is missing.
 */
#include "modules/acoustic/graphs/CLiqLevZoomGraph.h"

#include "modules/acoustic/analysis/CQFTestAnalysis.h"

void CLiqLevZoomGraph::GetWindow(int& first, int& count) const
{
    first = m_pAnalysis->m_Kick.displayStart;
    count = m_pAnalysis->m_Kick.displayLength;
}

bool CLiqLevZoomGraph::GetMarkerX(double& x) const
{
    const double t = m_pAnalysis->GetSelectedKickTime();
    if (t == kMissingValue)
        return false;
    x = t;
    return true;
}

void CLiqLevZoomGraph::MoveLiquidLevelLine()
{
    double x = 0;
    if (GetMarkerX(x))
        MoveMarkerTo(x);
}
