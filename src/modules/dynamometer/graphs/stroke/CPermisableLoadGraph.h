#pragma once
// The current stroke's surface card against the loads the gearbox permits along the stroke,
// with the existing counterbalance and with the unit balanced.
#include "app/graphs/CBaseGraph.h"
#include "modules/dynamometer/graphs/DynGraphKit.h"

class CDynTestAnalysis;

class CPermisableLoadGraph : public CBaseGraph {
public:
    explicit CPermisableLoadGraph(CDynTestAnalysis* analysis);
    ~CPermisableLoadGraph() override;

    void FreeData(int mode) override;
    void BuildGraph(CExQCGraph* chart) override;

private:
    CDynTestAnalysis* m_pAnalysis; // not owned
    dyngraph::DataSets m_sets;
};
