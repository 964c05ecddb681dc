#pragma once
// Pressure against depth for the continuous removal of liquids: the gas gradient from the
// surface to the formation, the liquid gradient from the gas/liquid interface to the
// producing bottom-hole pressure, and optionally the static bottom-hole pressure.
#include "modules/acoustic/graphs/CAcuGraph.h"

class CDeLiqGraph : public CAcuGraph {
public:
    explicit CDeLiqGraph(CQFTestAnalysis* analysis);

    void BuildGraph(CExQCGraph* chart) override;

    // What the last build read, and its pressure (x) and depth (y) ranges.
    double m_dFormationDepth, m_dSurfacePressure, m_dInterfacePressure, m_dProducingBHP, m_dDepthToLiquid,
        m_dGasColumnPressure;
    double m_dXMin = 0, m_dXMaxShown = 1, m_dXStep = 0.5, m_dYMinShown = 0, m_dYMaxShown = 1, m_dYStep = 0.5;
};
