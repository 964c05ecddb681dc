#pragma once
// The graph of samples already acquired: the source array over the seconds shown at the
// sample rate, plotted once. Over 30,000 points it plots a reduced copy (one point in 3, 5, 8
// or 12) and keeps the full set beside it.
#include "app/graphs/CBaseGraph.h"

#include <vector>

struct QCPlot;

class CStaticGraph : public CBaseGraph {
public:
    static constexpr size_t kTimeLabelBytes = 42;

    CStaticGraph();
    ~CStaticGraph() override;

    void FreeData(int mode) override;
    void BuildGraph(CExQCGraph* graph) override;
    virtual void AllocateData();
    // Labels of the times from start to end (seconds after the start time) every step;
    // returns how many were made.
    virtual int BuildTimeLabels(double start, double end, double step);
    virtual CTime GetStartTime() const { return m_startTime; }

    void SetDecimate(int flag) { m_bDecimate = flag; }
    // The caller keeps the array; it must hold the samples the graph shows.
    void SetSource(const double* samples) { m_pSource = samples; }
    void SetStartTime(CTime time) { m_startTime = time; }

    QCStaticData* GetFullSet() const { return m_pFull; }
    QCStaticData* GetPlottedSet() const { return m_pPlotted; }
    // Label i of the block, empty when there is none.
    std::string GetTimeLabel(size_t i) const;
    void GetAxisRanges(double& xmin, double& xmax, double& ymin, double& ymax) const;

protected:
    // Builds the axes and the plot; the x ticks divide the range into ten, or fall every
    // tenth of the seconds shown.
    void DrawStatic(CExQCGraph* graph, bool ticksFromSeconds);

    int m_bDecimate = 1;
    QCStaticData* m_pFull = nullptr;
    QCStaticData* m_pPlotted = nullptr;
    QCPlot* m_pPlot = nullptr;
    std::vector<char> m_timeLabels;
    double m_dYAxisMin = 0.0, m_dYAxisMax = 0.0, m_dXAxisMin = 0.0, m_dXAxisMax = 0.0;
    const double* m_pSource = nullptr;
    CTime m_startTime;
};
