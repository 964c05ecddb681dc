#pragma once
// The MDH graph: BHP against the shut-in time in hours.
#include "modules/transient/graphs/CDravSemiLogGraph.h"

class CDravMDHGraph : public CDravSemiLogGraph {
public:
    explicit CDravMDHGraph(CDRAVTestAnalysis* analysis);

protected:
    const char* XTitle() const override { return "Del Time (hrs)"; }
    const char* PrintTitle() const override { return "MDH Analysis"; }
    void StoreWindow(double left, double right, double top, double bottom) override;
};
