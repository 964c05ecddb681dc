#pragma once
// The strip chart of one channel: the newest window of samples scrolling in from the right,
// fed from the channel's sample buffer on every data-arrival event (or by its page through
// AddData). Over 14,000 points the samples pass a decimating queue, and the y axis follows
// the data when their span differs from the axis by more than a tenth.
#include "app/graphs/CBaseGraph.h"
#include "app/graphs/CExQCGraph.h"
#include "platform/chart/QCGraphPtr.h"

#include <functional>
#include <memory>
#include <vector>

class CChannel;
class CDecimatingQueue;
class CXData;
class QCDynData;
struct QCAxisLabels;
struct QCPlot;

// The most points a live plot holds over its window.
constexpr int32_t kMaxLivePoints = 14000;

class CBaseChannelGraph : public CBaseGraph {
public:
    CBaseChannelGraph();
    ~CBaseChannelGraph() override;

    void FreeData(int mode) override;
    void BuildGraph(CExQCGraph* graph) override;
    int UpdateData() override;
    int Rescale() override;
    virtual int AddData(const double* values, int32_t count);
    void ResetData();

    void SetChannel(CChannel* channel) { m_pChannel = channel; }
    void SetRealUnits(int flag) { m_bRealUnits = flag; }
    void SetWindowSeconds(double seconds) { m_dWindow = seconds; }
    void SetRescaleInterval(double seconds) { m_dRescaleInterval = seconds; }
    void SetAutoRescaleOnAdd(int flag) { m_bAutoRescaleOnAdd = flag; }
    void SetLabelLink(int flag) { m_bLabelLink = flag; }
    void SetAxisOptions(int xAxis, int yAxis, int yTitle);

    int IsStopped() const { return m_bStopped; }
    int32_t GetReadBufferCapacity() const { return m_nReadBufSize; }
    int32_t GetRescaleThreshold() const { return m_nRescaleThreshold; }
    int32_t GetSamplesSinceRescale() const { return m_nSinceRescale; }
    double GetDisplayedRate() const { return m_dDispRate; }
    double GetDisplayedPeriod() const { return m_dDispPeriod; }
    const CDecimatingQueue* GetQueue() const { return m_pQueue.get(); }
    const QCDynData* GetDynData() const { return m_pDyn.get(); }
    CExQCGraph* GetChartGraph() const { return m_pGraph.get(); }

protected:
    bool GraphUsable() const;
    // Takes the graph, picks the channel's engineering or signal samples (with their unit
    // label) and its rate; false, with the graph stopped, when there is nothing to draw.
    bool SelectChannelSource(CExQCGraph* graph, std::string& units);
    void Append(const double* values, int32_t count);
    // Reads what the source holds into the read buffer, hands it to append and rescales when
    // enough samples came since the last time; returns 1.
    int PullSamples(const std::function<void(const double*, int32_t)>& append);

    CChannel* m_pChannel = nullptr;
    CXData* m_pSource = nullptr;
    int32_t m_nRescaleThreshold = 0;
    int32_t m_nLastRead = 0;
    int32_t m_nReadBufSize = 0;
    double m_dSamplePeriod = 0.05;
    double m_dPlotParameter = 0.7;
    double m_dChannelRate = 0.0;
    double m_dWindow = 60.0;
    double m_dRescaleInterval = 2.0;
    int m_bAutoRescaleOnAdd = 0;
    int m_bLabelLink = 1;
    int m_bRealUnits = 0;
    int m_bStopped = 0;
    int m_nPlotKind = 1;
    int32_t m_nSinceRescale = 0;
    std::vector<double> m_readBuf;
    int m_nXAxisOption = 1;
    int m_nYAxisOption = 1;
    int m_bYTitle = 1;
    QCGraphPtr<CExQCGraph> m_pGraph;
    std::unique_ptr<QCDynData> m_pDyn;
    std::vector<std::unique_ptr<QCDynData>> m_retiredDyn;
    QCPlot* m_pPlot = nullptr;
    QCAxisLabels* m_pTimeLabels = nullptr;
    std::unique_ptr<CDecimatingQueue> m_pQueue;
    double m_dDispRate = 0.0;
    double m_dDispPeriod = 0.0;
};
