#pragma once
// The current stroke's mechanical net gearbox torque over the stroke, for the unit balanced
// (mode 1) or with its existing counterbalance (mode 0), against the gearbox rating.
#include "modules/dynamometer/graphs/CDynGraph.h"

class CDynTestAnalysis;

class CTorqueGraph : public CDynGraph {
public:
    static constexpr int kExisting = 0;
    static constexpr int kBalanced = 1;
    static constexpr const char* kNotPossible = "Existing Torque Calculation Not Possible without CBE or CBM!";

    CTorqueGraph(CDynTestAnalysis* analysis, int mode);

    void BuildGraph(CExQCGraph* chart) override;

    int GetMode() const { return m_nMode; }

private:
    int m_nMode;
};
