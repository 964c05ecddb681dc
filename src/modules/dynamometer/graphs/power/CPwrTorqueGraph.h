#pragma once
// The stroke's gearbox torque from the motor's power, as measured and as balanced, with the
// movable marker, the stroke's positions, the windows the peaks are sought in (or the
// mid-stroke line of a RotaFlex unit) and a legend.
#include "modules/dynamometer/graphs/power/CPwrGraph.h"

class CPwrTorqueGraph : public CPwrGraph {
public:
    explicit CPwrTorqueGraph(CPwrTestAnalysis* analysis);
    void BuildGraph(CExQCGraph* chart) override;
    void FreeData(int mode) override;
    // The drawn curves take the analysis' torque values now and are redrawn; false when a curve
    // now leaves the scale, so the graph must be built again.
    [[nodiscard]] bool RefreshCurves();
    // The marker line goes to the analysis' marker, keeping its height.
    void MoveMarkerLine();
    QCObject* GetMarkerLine() const { return m_pMarker; }
    QCStaticData* GetMeasuredCurve() const { return m_pMeasured; }
    QCStaticData* GetBalancedCurve() const { return m_pBalanced; }

private:
    QCObject* m_pMarker = nullptr;
    QCStaticData* m_pMeasured = nullptr;
    QCStaticData* m_pBalanced = nullptr;
};
