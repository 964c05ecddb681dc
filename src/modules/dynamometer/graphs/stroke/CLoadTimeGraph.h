#pragma once
// The current stroke's polished-rod load over its samples, bottom to top and back, on the
// load range of every stroke, with the counterbalance effect when the well's torque uses it.
#include "app/graphs/CBaseGraph.h"
#include "modules/dynamometer/graphs/DynGraphKit.h"

class CDynTestAnalysis;

class CLoadTimeGraph : public CBaseGraph {
public:
    explicit CLoadTimeGraph(CDynTestAnalysis* analysis);
    ~CLoadTimeGraph() override;

    void FreeData(int mode) override;
    void BuildGraph(CExQCGraph* chart) override;

private:
    CDynTestAnalysis* m_pAnalysis; // not owned
    dyngraph::DataSets m_sets;
};
