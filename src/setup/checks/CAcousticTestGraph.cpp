#include "setup/checks/CAcousticTestGraph.h"

namespace {
constexpr int32_t kCapacity = 500; // two seconds at 250 samples per second
} // namespace

CAcousticTestGraph::CAcousticTestGraph() : CTestTraceGraph(2.0, -0.0003, 0.0003, 1.0 / 250.0) {}

void CAcousticTestGraph::BuildGraph(CExQCGraph* graph)
{
    BuildTrace(graph, kCapacity, 8, 0.5, m_dYMax, 1);
}
