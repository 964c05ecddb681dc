#pragma once
// The surface card and the pump card of the current stroke on one plot (the "OneGraph" card
// option), each on the range of every stroke's cards, with the fillage line and Fo max. Its
// build lets the stroke work out its horsepower and pump card again first.
#include "app/graphs/CBaseGraph.h"
#include "modules/dynamometer/graphs/DynGraphKit.h"

class CDynTestAnalysis;

class CCombinedDynaCardGraph : public CBaseGraph {
public:
    explicit CCombinedDynaCardGraph(CDynTestAnalysis* analysis);
    ~CCombinedDynaCardGraph() override;

    void FreeData(int mode) override;
    void BuildGraph(CExQCGraph* chart) override;

private:
    CDynTestAnalysis* m_pAnalysis; // not owned
    dyngraph::DataSets m_sets;
};
