#pragma once
// The surface card of the analysis' current stroke: polished-rod load against position, on
// the range of every stroke's card so that stepping through the strokes keeps the scale, with
// the measured valve loads and the buoyant rod weight lines the card options switch on.
#include "modules/dynamometer/graphs/CDynGraph.h"

class CDynTestAnalysis;

class CSurfaceCardGraph : public CDynGraph {
public:
    explicit CSurfaceCardGraph(CDynTestAnalysis* analysis);

    void BuildGraph(CExQCGraph* chart) override;


private:
};
