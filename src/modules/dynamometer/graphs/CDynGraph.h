#pragma once
// A dynamometer graph over one analysis: the plot-area fractions it opens with, the data sets
// it plots on each page, and their release when a page goes or the graph goes.
#include "app/graphs/CBaseGraph.h"
#include "modules/dynamometer/graphs/DynGraphKit.h"

class CDynTestAnalysis;

class CDynGraph : public CBaseGraph {
public:
    ~CDynGraph() override;

    // Frees the data sets of the page of that mode.
    void FreeData(int mode) override;

    CDynTestAnalysis* GetAnalysis() const { return m_pAnalysis; }

protected:
    CDynGraph(CDynTestAnalysis* analysis, double left, double top, double right, double bottom, int background);

    CDynTestAnalysis* m_pAnalysis; // not owned
    dyngraph::DataSets m_sets;
};
