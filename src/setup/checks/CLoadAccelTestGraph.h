#pragma once
// A trace of the load/acceleration amplifier test: fifteen seconds of one channel in mV/V
// over -0.2 to 1.2. On the serial models it reads its own channel on each new-data event;
// on the USB model the page hands it the indicator values.
#include "setup/checks/CTestTraceGraph.h"

#include <array>

class CLoadAccelTestGraph : public CTestTraceGraph {
public:
    static constexpr int32_t kUpdateMost = 400;

    CLoadAccelTestGraph();

    void BuildGraph(CExQCGraph* graph) override;
    // Up to 400 new values of the channel onto the trace: 1, or 0 before the chart exists.
    int UpdateData() override;
    // The range stays fixed.
    int Rescale() override { return 0; }

private:
    std::array<double, kUpdateMost> m_buffer{};
};
