#pragma once
// The current stroke's motor current (or, as the stroke's choice says, its power) over the
// stroke's samples, bottom to top and back, with the motor's full-load current.
#include "app/graphs/CBaseGraph.h"
#include "modules/dynamometer/graphs/DynGraphKit.h"

class CDynTestAnalysis;

class CCurPwrGraph : public CBaseGraph {
public:
    explicit CCurPwrGraph(CDynTestAnalysis* analysis);
    ~CCurPwrGraph() override;

    void FreeData(int mode) override;
    void BuildGraph(CExQCGraph* chart) override;

private:
    CDynTestAnalysis* m_pAnalysis; // not owned
    dyngraph::DataSets m_sets;
};
