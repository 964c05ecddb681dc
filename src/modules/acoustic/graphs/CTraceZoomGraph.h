#pragma once
// A short stretch of the shot trace enlarged, with one marker line: the base of the
// liquid-level zoom and close-up graphs and of the depth-reference zoom graph. Each graph
// owns its copy of the stretch; an empty stretch draws the frame alone.
#include "modules/acoustic/graphs/CAcuGraph.h"

struct QCObject;

class CTraceZoomGraph : public CAcuGraph {
public:
    explicit CTraceZoomGraph(CQFTestAnalysis* analysis);

    void BuildGraph(CExQCGraph* chart) override;

    QCObject* GetMarkerLine() const { return m_pMarkerLine; }
    // The x and y range of the last build.
    void GetShownRange(double& x1, double& x2, double& y1, double& y2) const;

protected:
    // The stretch: first sample index and sample count.
    virtual void GetWindow(int& first, int& count) const = 0;
    // Where the marker line stands (trace x); false when it has no place.
    virtual bool GetMarkerX(double& x) const = 0;
    virtual int TraceColour() const { return 0; }
    virtual int MarkerColour(const CExQCGraph* /*chart*/) const { return 0; }
    virtual void OnRangeShown(double /*x1*/, double /*x2*/) {}
    void MoveMarkerTo(double x);

private:
    QCObject* m_pMarkerLine = nullptr;
    double m_dX1 = 0, m_dX2 = 0, m_dY1 = 0, m_dY2 = 0;
};
