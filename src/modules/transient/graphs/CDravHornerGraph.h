#pragma once
// The Horner graph: BHP against (Tp + dt) / dt, large ratios on the left.
#include "modules/transient/graphs/CDravSemiLogGraph.h"

class CDravHornerGraph : public CDravSemiLogGraph {
public:
    explicit CDravHornerGraph(CDRAVTestAnalysis* analysis);

protected:
    const char* XTitle() const override { return "(Tp + del t)  / del t"; }
    const char* PrintTitle() const override { return "Horner Analysis"; }
    void StoreWindow(double left, double right, double top, double bottom) override;
};
