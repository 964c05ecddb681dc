#pragma once
// A dial voltmeter on a graph: a needle over the range minimum to maximum with a labelled
// tick every step. The page sets the range and step before creating the graph in a frame
// control, then hands it each new reading.
#include "app/graphs/CBaseGraph.h"

#include <memory>

class QCDynData;

class CVoltMeterGraph : public CBaseGraph {
public:
    CVoltMeterGraph();
    ~CVoltMeterGraph() override;

    void FreeData(int mode) override;
    void BuildGraph(CExQCGraph* graph) override;

    void SetMeter(double minimum, double maximum, double step)
    {
        m_dMin = minimum;
        m_dMax = maximum;
        m_dStep = step;
    }
    double GetMinimum() const { return m_dMin; }
    double GetMaximum() const { return m_dMax; }
    double GetStep() const { return m_dStep; }
    // The needle shows the value; 0 before the meter is built.
    int SetValue(double value);
    // The newest value the needle shows (the minimum before any).
    double GetValue() const;

private:
    double m_dMin = 0.0;
    double m_dMax = 1.0;
    double m_dStep = 0.1;
    int m_nDrawFlag = 1;
    std::unique_ptr<QCDynData> m_pDyn;
};
