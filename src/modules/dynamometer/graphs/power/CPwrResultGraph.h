#pragma once
// The stroke's motor power and current over its samples, with a legend, on the power-results
// page and the printed economics section.
#include "modules/dynamometer/graphs/power/CPwrGraph.h"

class CPwrResultGraph : public CPwrGraph {
public:
    explicit CPwrResultGraph(CPwrTestAnalysis* analysis);
    void BuildGraph(CExQCGraph* chart) override;
};
