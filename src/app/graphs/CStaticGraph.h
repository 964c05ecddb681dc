#pragma once
// The graph of samples already acquired: the source array over the seconds shown at the
// sample rate, plotted once. Over 30,000 points it plots a reduced copy (one point in 3, 5, 8
// or 12) and keeps the full set beside it. Each page (the screen's and a print copy's) has its
// own sets, made when the page builds and freed with that page.
#include "app/graphs/CBaseGraph.h"

#include <memory>
#include <vector>

struct QCPlot;

class CStaticGraph : public CBaseGraph {
public:
    static constexpr size_t kTimeLabelBytes = 42;

    CStaticGraph();
    ~CStaticGraph() override;

    void FreeData(int mode) override;
    void BuildGraph(CExQCGraph* graph) override;
    // Fills the page's sets from the source (the mode of the page being built).
    virtual void AllocateData(int mode);
    // Labels of the times from start to end (seconds after the start time) every step;
    // returns how many were made.
    virtual int BuildTimeLabels(double start, double end, double step);
    virtual CTime GetStartTime() const { return m_startTime; }

    void SetDecimate(int flag) { m_bDecimate = flag; }
    // The caller keeps the array; it must hold the samples the graph shows.
    void SetSource(const double* samples) { m_pSource = samples; }
    void SetStartTime(CTime time) { m_startTime = time; }

    // The page's sets (the screen page's unless asked for the print page), null when that page
    // has none.
    QCStaticData* GetFullSet(int mode = kGraphPageVisible) const { return Sets(mode).full.get(); }
    QCStaticData* GetPlottedSet(int mode = kGraphPageVisible) const { return Sets(mode).plotted.get(); }
    // Label i of the block, empty when there is none.
    std::string GetTimeLabel(size_t i) const;
    void GetAxisRanges(double& xmin, double& xmax, double& ymin, double& ymax) const;

protected:
    // The data of one page: the arrays, the full set over them when the plot is reduced, and
    // the plotted set (the reduced copy, or the set over the arrays).
    struct PageSets {
        std::vector<double> x, y;
        std::unique_ptr<QCStaticData> full;
        std::unique_ptr<QCStaticData> plotted;
    };
    PageSets& Sets(int mode) { return m_sets[mode == kGraphPagePrint ? 1 : 0]; }
    const PageSets& Sets(int mode) const { return m_sets[mode == kGraphPagePrint ? 1 : 0]; }
    // Fills the page's arrays with n samples of the source from first on, at the sample rate.
    void FillArrays(PageSets& sets, int32_t first, int32_t n) const;
    // Forgets and frees the page's sets.
    void FreeSets(int mode);
    // Builds the axes and the plot of the page's plotted set; the x ticks divide the range
    // into ten, or fall every tenth of the seconds shown.
    void DrawStatic(CExQCGraph* graph, bool ticksFromSeconds);

    int m_bDecimate = 1;
    PageSets m_sets[2]; // the screen page's and the print page's
    QCPlot* m_pPlot = nullptr;
    std::vector<char> m_timeLabels;
    double m_dYAxisMin = 0.0, m_dYAxisMax = 0.0, m_dXAxisMin = 0.0, m_dXAxisMax = 0.0;
    const double* m_pSource = nullptr;
    CTime m_startTime;
};
