#pragma once
// The downhole pump card of the analysis' current stroke (plunger load against plunger
// position, closed), on the range of every stroke's pump card and Fo max, with the pump
// fillage line the operator moves and the reference lines the card options switch on.
#include "app/graphs/CBaseGraph.h"
#include "modules/dynamometer/graphs/DynGraphKit.h"

class CDynTestAnalysis;
struct QCAxis;
struct QCObject;

class CPumpCardGraph : public CBaseGraph {
public:
    explicit CPumpCardGraph(CDynTestAnalysis* analysis);
    ~CPumpCardGraph() override;

    void FreeData(int mode) override;
    void BuildGraph(CExQCGraph* chart) override;

    // The fillage line goes to the stroke's fillage position; its ends in y stay.
    void MoveFillageLine();

    CDynTestAnalysis* GetAnalysis() const { return m_pAnalysis; }
    QCObject* GetFillageLine() const { return m_pFillage; }

private:
    CDynTestAnalysis* m_pAnalysis; // not owned
    dyngraph::DataSets m_sets;
    QCObject* m_pFillage = nullptr; // the chart's
};
