/*
 * Limits the continuous graph to the newest snapshot interval by choosing which samples it draws.
 */
#include "modules/plungerlift/acquisition/CPLiftSnapShotGraph.h"

#include <algorithm>

CPLiftSnapShotGraph::CPLiftSnapShotGraph(CPLiftTestAnalysis* analysis, bool pressure)
    : CPLiftContinuousGraph(analysis, pressure)
{
    SetPlotAreaFractions(0.13, 0.05, 0.93, 0.9, 16119285);
    SetGrids(1, 1);
    m_bDecimate = 0;
}

void CPLiftSnapShotGraph::Window(int& first, int& len) const
{
    // At 60 s and 250 per second len is 15000: of 20000 samples the window starts at 5000.
    len = static_cast<int>(m_dSeconds * m_dSampleRate);
    first = std::max(0, m_nSamples - len);
}
