#pragma once
// The acoustic amplifier test's trace: the last two seconds of the high-pass filtered
// acoustic channel over a fixed range (volts), drawn as the page hands it new values.
#include "setup/checks/CTestTraceGraph.h"

class CAcousticTestGraph : public CTestTraceGraph {
public:
    CAcousticTestGraph();

    void BuildGraph(CExQCGraph* graph) override;

    void SetYRange(double minimum, double maximum)
    {
        m_dYMin = minimum;
        m_dYMax = maximum;
    }
};
