#include "app/graphs/CSnapShotGraph.h"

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
    AllocateData();
    if (!m_pPlotted)
        return;
    DrawStatic(graph, true);
}

void CSnapShotGraph::AllocateData()
{
    int32_t n = static_cast<int32_t>(m_dSeconds * m_dSampleRate);
    const int32_t start = std::max(0, m_nPointCount - n);
    // Never past the samples the source holds.
    n = std::min(n, m_nPointCount - start);
    if (n <= 0 || !m_pSource || !(m_dSampleRate > 0.0))
        return;
    auto* x = new double[static_cast<size_t>(n)];
    auto* y = new double[static_cast<size_t>(n)];
    for (int32_t i = 0; i < n; ++i) {
        x[i] = i / m_dSampleRate;
        y[i] = m_pSource[start + i];
    }
    m_pPlotted = new QCStaticData(x, y, n);
}
