#pragma once
// The whole fall window of the acoustic trace on the Plunger Fall page, drawn as recorded in
// samples, with the two markers that bound the fall and a box where the one-minute view lies
// (moved with the view, never rebuilt for it). A click does nothing.
#include "app/graphs/CBaseGraph.h"

#include <memory>
#include <vector>

class CPLiftTestAnalysis;
class QCStaticData;

class CAcousticTraceGraph : public CBaseGraph {
public:
    explicit CAcousticTraceGraph(CPLiftTestAnalysis* analysis);
    ~CAcousticTraceGraph() override;

    void FreeData(int mode) override;
    void BuildGraph(CExQCGraph* graph) override;
    // The box spans the current view window.
    void MoveViewBox();

    const QCStaticData* GetSeries() const { return m_pSeries.get(); }
    const QCObject* GetViewBox() const { return m_pBox; }
    const std::vector<QCObject*>& GetMarkerLabels() const { return m_labels; }

private:
    CPLiftTestAnalysis* m_pAnalysis;  // not owned
    std::vector<double> m_x, m_y;
    std::unique_ptr<QCStaticData> m_pSeries;
    struct QCAxis* m_pXAxis2 = nullptr;
    struct QCAxis* m_pYAxis2 = nullptr;
    QCObject* m_pBox = nullptr;
    std::vector<QCObject*> m_lines, m_labels;
    double m_dYMin2 = 0.0, m_dYMax2 = 1.0;
};
