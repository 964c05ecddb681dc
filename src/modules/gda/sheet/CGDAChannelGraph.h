#pragma once
// The graph of one recorded channel on its analysis page: the page's window of the signal or
// of the engineering values against seconds from the first sample.
#include "modules/gda/sheet/CGdaWindowGraph.h"

#include <memory>
#include <string>
#include <vector>

class CChannel;
class CGdaAnalPage;
class QCStaticData;

class CGDAChannelGraph : public CGdaWindowGraph {
public:
    static constexpr const char* kNoDataText = "NO DATA AVAILABLE";

    CGDAChannelGraph();
    ~CGDAChannelGraph() override;

    void SetChannel(CChannel* channel) { m_pChannel = channel; }
    void SetPage(const CGdaAnalPage* page) { m_pPage = page; }
    void SetEngUnits(bool on) { m_bEngUnits = on; }
    bool GetEngUnits() const { return m_bEngUnits; }

    // The points of the page's window; none without a channel or an empty window.
    void BuildData();
    void FreeData(int mode) override;
    void BuildGraph(CExQCGraph* graph) override;

    // "Channel [n]: name (units)", or "label (units)" for a channel without a name.
    std::string GetYTitle() const;
    const QCStaticData* GetData() const { return m_pData.get(); }

private:
    CChannel* m_pChannel = nullptr;
    const CGdaAnalPage* m_pPage = nullptr;
    bool m_bEngUnits = false;
    std::vector<double> m_x;
    std::vector<double> m_y;
    std::unique_ptr<QCStaticData> m_pData;
};
