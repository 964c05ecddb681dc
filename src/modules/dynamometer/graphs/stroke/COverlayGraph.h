#pragma once
// The surface cards of the analysis' strokes on one plot (up to the first 1000), each drawn
// once and shown or hidden as the overlay page steps through them: strokes up to the
// analysis' overlay index are shown when the chart is built. The buoyant rod weight and the
// weight plus Fo max stand for the standing- and travelling-valve loads, with the
// counterbalance effect when the well's torque uses it.
#include "app/graphs/CBaseGraph.h"
#include "modules/dynamometer/graphs/DynGraphKit.h"

#include <vector>

class CDynTestAnalysis;
struct QCPlot;

class COverlayGraph : public CBaseGraph {
public:
    static constexpr int kMaxStrokes = 1000;

    explicit COverlayGraph(CDynTestAnalysis* analysis);
    ~COverlayGraph() override;

    void FreeData(int mode) override;
    void BuildGraph(CExQCGraph* chart) override;

    void HideStroke(int i);
    void ShowStroke(int i);
    // Whether stroke i's card is drawn and shown now.
    bool IsStrokeShown(int i) const;
    int GetDrawnCount() const { return static_cast<int>(m_plots.size()); }

private:
    void SetShown(int i, bool show);

    CDynTestAnalysis* m_pAnalysis; // not owned
    dyngraph::DataSets m_sets;
    std::vector<QCPlot*> m_plots; // the screen chart's, one per stroke drawn
};
