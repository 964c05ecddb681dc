#pragma once
// The stretch of the trace around the depth-reference line, in green with the reference line
// in red; the x range it shows becomes the analysis' depth-reference zoom range, the band of
// the depth-determination graph.
#include "modules/acoustic/graphs/CTraceZoomGraph.h"

class CDepthReferenceZoomGraph : public CTraceZoomGraph {
public:
    explicit CDepthReferenceZoomGraph(CQFTestAnalysis* analysis) : CTraceZoomGraph(analysis) {}
    void MoveReferenceLine();

protected:
    void GetWindow(int& first, int& count) const override;
    bool GetMarkerX(double& x) const override;
    int TraceColour() const override { return 2; }
    int MarkerColour(const CExQCGraph* chart) const override { return ScreenColour(chart, 4); }
    void OnRangeShown(double x1, double x2) override;
};
