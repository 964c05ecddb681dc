/*
 * Draws one amplifier trace, fed either from its own channel in UpdateData or by values passed to
 * AddData.
 */
#include "setup/checks/CLoadAccelTestGraph.h"

#include "model/test/CChannel.h"

namespace {
constexpr int32_t kCapacity = 450; // fifteen seconds at 30 samples per second
} // namespace

CLoadAccelTestGraph::CLoadAccelTestGraph() : CTestTraceGraph(15.0, -0.2, 1.2, 0.05) {}

void CLoadAccelTestGraph::BuildGraph(CExQCGraph* graph)
{
    BuildTrace(graph, kCapacity, 9, 5.0, 1.4, 2);
}

int CLoadAccelTestGraph::UpdateData()
{
    if (!GetChart() || !GetData())
        return 0;
    // Without a channel nothing is read, yet the result is still 1.
    if (m_pChannel) {
        const int32_t n = m_pChannel->ReadSignal(m_buffer.data(), kUpdateMost);
        if (n > 0)
            AddData(m_buffer.data(), n);
    }
    return 1;
}
