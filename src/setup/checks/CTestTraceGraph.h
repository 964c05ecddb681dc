#pragma once
// What the amplifier tests' traces share: one channel drawn as a real-time line over a fixed
// range that fills the whole window, the values handed in by the page or read by the graph.
#include "app/graphs/CBaseGraph.h"

#include <cstdint>
#include <memory>

class CChannel;
class QCDynData;

class CTestTraceGraph : public CBaseGraph {
public:
    ~CTestTraceGraph() override;

    void FreeData(int mode) override;
    // Hands the values to the trace: 1, or 0 before the chart exists.
    virtual int AddData(const double* values, int32_t count);

    void SetChannel(CChannel* channel) { m_pChannel = channel; }
    const QCDynData* GetData() const { return m_pDyn.get(); }
    double GetTimeStep() const { return m_dTimeStep; }

protected:
    CTestTraceGraph(double seconds, double minY, double maxY, double timeStep);
    // The trace's chart: the channel's time step, `capacity` values over the range, the time
    // axis ticked every xTick seconds and the value axis every yTick.
    void BuildTrace(CExQCGraph* graph, int32_t capacity, int fontSize, double xTick, double yTick, int lineWidth);

    CChannel* m_pChannel = nullptr;
    double m_dTimeStep;
    std::unique_ptr<QCDynData> m_pDyn;
};
