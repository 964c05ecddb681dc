/*
 * Plots the tail of the source array, copied anew at each build, with x times counted from 0 at
 * the first sample copied.
 */
#include "app/graphs/CSnapShotGraph.h"

#include "app/graphs/CExQCGraph.h"
#include "platform/chart/QCStaticData.h"

#include <algorithm>

CSnapShotGraph::CSnapShotGraph()
{
    SetPlotAreaFractions(0.13, 0.05, 0.93, 0.9, 16119285);
    SetGrids(1, 1);
    m_bDecimate = 0;
    m_nTickOption = 0;
    m_nYLabelDecimals = -1;
}

void CSnapShotGraph::BuildGraph(CExQCGraph* graph)
{
    const int mode = graph ? graph->GetMode() : kGraphPageVisible;
    FreeSets(mode);
    AllocateData(mode);
    if (!Sets(mode).plotted)
        return;
    DrawStatic(graph, true);
}

void CSnapShotGraph::AllocateData(int mode)
{
    int32_t n = static_cast<int32_t>(m_dSeconds * m_dSampleRate);
    // For 10 seconds at 30 per second n is 300: with 1000 samples held the copy starts at 700,
    // with 120 held it starts at 0 and n drops to 120.
    const int32_t start = std::max(0, m_nPointCount - n);
    // Never past the samples the source holds.
    n = std::min(n, m_nPointCount - start);
    if (n <= 0 || !m_pSource || !(m_dSampleRate > 0.0))
        return;
    PageSets& sets = Sets(mode);
    FillArrays(sets, start, n);
    sets.plotted = std::make_unique<QCStaticData>(sets.x.data(), sets.y.data(), n);
}
