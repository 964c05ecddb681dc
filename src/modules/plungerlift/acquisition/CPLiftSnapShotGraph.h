#pragma once
// The last snapshot interval of one plunger-lift channel (lower left of a channel page).
#include "modules/plungerlift/acquisition/CPLiftContinuousGraph.h"

class CPLiftSnapShotGraph : public CPLiftContinuousGraph {
public:
    CPLiftSnapShotGraph(CPLiftTestAnalysis* analysis, bool pressure);

protected:
    // Exactly one interval: the last (int)(seconds × rate) samples.
    void Window(int& first, int& len) const override;
    double TickDivisions() const override { return 5.0; }
};
