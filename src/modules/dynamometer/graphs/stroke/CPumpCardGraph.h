#pragma once
// The downhole pump card of the analysis' current stroke (plunger load against plunger
// position, closed), on the range of every stroke's pump card and Fo max, with the pump
// fillage line the operator moves and the reference lines the card options switch on.
#include "modules/dynamometer/graphs/CDynGraph.h"

class CDynTestAnalysis;
struct QCAxis;
struct QCObject;

class CPumpCardGraph : public CDynGraph {
public:
    explicit CPumpCardGraph(CDynTestAnalysis* analysis);

    void FreeData(int mode) override;
    void BuildGraph(CExQCGraph* chart) override;

    // The fillage line goes to the stroke's fillage position; its ends in y stay.
    void MoveFillageLine();

    QCObject* GetFillageLine() const { return m_pFillage; }

private:
    QCObject* m_pFillage = nullptr; // the chart's
};
