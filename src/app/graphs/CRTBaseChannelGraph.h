#pragma once
// The real-time channel graph of general-data and plunger-lift acquisition: a strip chart
// whose samples always pass the decimating queue, drawn in the graph's line colour with
// optional grids, y labels and title, that its pages may also rescale on the next add.
#include "app/graphs/CBaseChannelGraph.h"

class CRTBaseChannelGraph : public CBaseChannelGraph {
public:
    CRTBaseChannelGraph();
    ~CRTBaseChannelGraph() override;

    void FreeData(int mode) override;
    void BuildGraph(CExQCGraph* graph) override;
    int UpdateData() override;
    int Rescale() override;
    virtual void ResetData();
    int AddData(const double* values, int32_t count) override;

    void SetRescaleOnNextAdd(int flag) { m_bRescaleOnNextAdd = flag; }
    int GetRescaleOnNextAdd() const { return m_bRescaleOnNextAdd; }

private:
    void AppendQueued(const double* values, int32_t count);

    int m_bRescaleOnNextAdd = 0;
};
