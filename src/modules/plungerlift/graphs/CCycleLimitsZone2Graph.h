#pragma once
// The second interval of the cycle, [B] to [C], where [3] and [4] are placed.
#include "modules/plungerlift/graphs/CCycleLimitsZoneGraph.h"

class CCycleLimitsZone2Graph : public CCycleLimitsZoneGraph {
public:
    explicit CCycleLimitsZone2Graph(CPLiftTestAnalysis* analysis) : CCycleLimitsZoneGraph(analysis, 2) {}
};
