#pragma once
// The surface card of the analysis' current stroke: polished-rod load against position, on
// the range of every stroke's card so that stepping through the strokes keeps the scale, with
// the measured valve loads and the buoyant rod weight lines the card options switch on.
#include "app/graphs/CBaseGraph.h"
#include "modules/dynamometer/graphs/DynGraphKit.h"

class CDynTestAnalysis;

class CSurfaceCardGraph : public CBaseGraph {
public:
    explicit CSurfaceCardGraph(CDynTestAnalysis* analysis);
    ~CSurfaceCardGraph() override;

    void FreeData(int mode) override;
    void BuildGraph(CExQCGraph* chart) override;

    CDynTestAnalysis* GetAnalysis() const { return m_pAnalysis; }

private:
    CDynTestAnalysis* m_pAnalysis; // not owned
    dyngraph::DataSets m_sets;
};
