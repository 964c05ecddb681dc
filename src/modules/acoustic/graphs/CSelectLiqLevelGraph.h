#pragma once
// The whole shot trace of the select-liquid-level page: a dotted time grid after the shot,
// the liquid-level line and, for a pressure-transient or liquid-level-tracking series, the
// kick search window as a band.
#include "modules/acoustic/graphs/CAcuGraph.h"

struct QCObject;
struct QCPlot;

class CSelectLiqLevelGraph : public CAcuGraph {
public:
    explicit CSelectLiqLevelGraph(CQFTestAnalysis* analysis);

    void BuildGraph(CExQCGraph* chart) override;
    void SetShowKickWindow(int flag) { m_bShowKickWindow = flag; }

    void MoveKickWindow();
    void MoveLiquidLevelLine();

    QCObject* GetKickWindowBand() const { return m_pKickBand; }
    QCObject* GetLiquidLevelLine() const { return m_pLiquidLine; }
    QCPlot* GetTracePlot() const { return m_pTracePlot; }

private:
    int m_bShowKickWindow = 0;
    QCObject* m_pKickBand = nullptr;
    QCObject* m_pLiquidLine = nullptr;
    QCPlot* m_pTracePlot = nullptr;
};
