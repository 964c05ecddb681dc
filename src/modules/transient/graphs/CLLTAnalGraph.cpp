/*
 * Draws the level graph with each shot's m_dLiquidDepth as its depth and with the analysis' own
 * bounds in place of the current alarm's.
 */
#include "modules/transient/graphs/CLLTAnalGraph.h"

#include "model/MissingValue.h"

#include "modules/transient/shots/CLLTShotEntry.h"
#include "modules/transient/analysis/CLLTTestAnalysis.h"

CLLTAnalGraph::CLLTAnalGraph(CLLTTestAnalysis* analysis) : CLLTGraph(analysis)
{
    SetPlotAreaFractions(0.15, 0.05, 0.9, 0.9, 15);
}

double CLLTAnalGraph::ShotDepth(const CLLTShotEntry& shot) const
{
    return shot.m_dLiquidDepth;
}

CLLTGraph::Bounds CLLTAnalGraph::GetBounds() const
{
    // Missing bounds draw no lines, so a graph without an analysis stays valid.
    if (!m_pAnalysis)
        return {kMissingValue, kMissingValue, "Depth"};
    return {m_pAnalysis->m_dShallowBound, m_pAnalysis->m_dDeepBound, "Depth"};
}
