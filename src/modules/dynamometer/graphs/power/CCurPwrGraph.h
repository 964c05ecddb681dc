#pragma once
// The current stroke's motor current (or, as the stroke's choice says, its power) over the
// stroke's samples, bottom to top and back, with the motor's full-load current.
#include "modules/dynamometer/graphs/CDynGraph.h"

class CDynTestAnalysis;

class CCurPwrGraph : public CDynGraph {
public:
    explicit CCurPwrGraph(CDynTestAnalysis* analysis);

    void BuildGraph(CExQCGraph* chart) override;
};
