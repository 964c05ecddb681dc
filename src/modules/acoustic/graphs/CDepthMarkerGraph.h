#pragma once
// A window of the shot trace for the down-hole marker dialog: time ticks after the shot, the
// amplitude caption, the marker line the dialog moves and the liquid-level kick line.
#include "modules/acoustic/graphs/CAcuGraph.h"

struct QCObject;

class CDepthMarkerGraph : public CAcuGraph {
public:
    explicit CDepthMarkerGraph(CQFTestAnalysis* analysis);

    QCStaticData* BuildDataSets(CExQCGraph* chart);
    void BuildGraph(CExQCGraph* chart) override;
    void MoveMarkerLine();

    QCObject* GetMarkerLine() const { return m_pMarkerLine; }

private:
    QCObject* m_pMarkerLine = nullptr;
};
