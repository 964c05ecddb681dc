#pragma once
// The stretch of the trace around the selected liquid-level kick (depth-determination page).
#include "modules/acoustic/graphs/CTraceZoomGraph.h"

class CLiqLevZoomGraph : public CTraceZoomGraph {
public:
    explicit CLiqLevZoomGraph(CQFTestAnalysis* analysis) : CTraceZoomGraph(analysis) {}
    void MoveLiquidLevelLine();

protected:
    void GetWindow(int& first, int& count) const override;
    bool GetMarkerX(double& x) const override;
};
