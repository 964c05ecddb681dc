#pragma once
// The last seconds of an acquisition: the newest samples of the source, without decimation.
#include "app/graphs/CStaticGraph.h"

class CSnapShotGraph : public CStaticGraph {
public:
    CSnapShotGraph();
    void BuildGraph(CExQCGraph* graph) override;
    // The point count is the number of samples the source holds.
    void AllocateData(int mode) override;
};
