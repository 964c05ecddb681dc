#pragma once
// The close-up of the selected liquid-level kick on the select-liquid-level page: the same
// picture as the depth page's zoom graph.
#include "modules/acoustic/graphs/CLiqLevZoomGraph.h"

class CLiqLevCloseUpGraph : public CLiqLevZoomGraph {
public:
    explicit CLiqLevCloseUpGraph(CQFTestAnalysis* analysis) : CLiqLevZoomGraph(analysis) {}
};
