#pragma once
// The first interval of the cycle, [A] to [B], where [1] and [2] are placed.
#include "modules/plungerlift/graphs/CCycleLimitsZoneGraph.h"

class CCycleLimitsZone1Graph : public CCycleLimitsZoneGraph {
public:
    explicit CCycleLimitsZone1Graph(CPLiftTestAnalysis* analysis) : CCycleLimitsZoneGraph(analysis, 1) {}
};
