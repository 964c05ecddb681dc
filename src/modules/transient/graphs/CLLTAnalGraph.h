#pragma once
// The shot history of a liquid-level-tracking test, on its analysis page and its printed
// report: the level each shot's acoustic analysis found against minutes since the test
// start, depth growing downward, from the first shot of the display window, with the
// analysis' shallow and deep alarm bounds as labelled lines.
#include "modules/transient/graphs/CLLTGraph.h"

class CLLTAnalGraph : public CLLTGraph {
public:
    explicit CLLTAnalGraph(CLLTTestAnalysis* analysis);

protected:
    double ShotDepth(const CLLTShotEntry& shot) const override;
    Bounds GetBounds() const override;
};
