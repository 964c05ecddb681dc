#pragma once
// The casing-pressure build-up after a shot: the change in pressure since the first point
// against elapsed minutes, the slope line to the point chosen for dP/dT, a dotted zero line
// and the absolute pressure on a right-hand axis over the same interval.
#include "modules/acoustic/graphs/CAcuGraph.h"

#include <string>

struct QCAxis;
struct QCObject;

class CCasingPressureGraph : public CAcuGraph {
public:
    explicit CCasingPressureGraph(CQFTestAnalysis* analysis);

    void BuildGraph(CExQCGraph* chart) override;
    void UpdateSlopeLine();
    // While a background recording writes into the test the empty graph says so.
    void SetAcquiring(int flag) { m_bAcquiring = flag; }

    // The unit key and label of pressure differences for a pressure unit key.
    static void DifferenceUnit(const std::string& pressureKey, std::string& key, std::string& label);

    // The scale of the last build, in the display units.
    struct Scale {
        double ymin = 0, ymax = 0, step = 0;  // left axis (differences)
        double pmin = 0, pmax = 0;            // right axis (pressures)
        double span = 1;                      // minutes
    };
    const Scale& GetScale() const { return m_scale; }
    QCObject* GetMessage() const { return m_pMessage; }
    QCStaticData* GetSlopeSet() const { return m_pSlope; }

private:
    void ComputeScale(const std::string& diffKey, const std::string& pressureKey);

    int m_bAcquiring = 0;
    Scale m_scale;
    std::vector<double> m_deltaP; // in the difference unit
    QCStaticData* m_pSlope = nullptr;
    QCObject* m_pMessage = nullptr;
};
