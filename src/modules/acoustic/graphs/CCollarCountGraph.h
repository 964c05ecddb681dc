#pragma once
// One 2-second segment of the collar count's filtered, decimated trace after the shot, with
// the counted collars as sticks (the first and every tenth 100 high) and the liquid level as
// a broken line.
#include "modules/acoustic/graphs/CAcuGraph.h"

struct QCPlot;

class CCollarCountGraph : public CAcuGraph {
public:
    explicit CCollarCountGraph(CQFTestAnalysis* analysis);

    void SetSegment(int segment) { m_nSegment = segment; }
    int GetSegment() const { return m_nSegment; }

    void BuildDataSets(CExQCGraph* chart);
    void BuildGraph(CExQCGraph* chart) override;
    int OnGraphLButtonDown() override { return 1; }

    QCStaticData* GetTraceSet() const { return m_pTrace; }
    QCStaticData* GetMarkSet() const { return m_pMarks; }

private:
    int m_nSegment = 0;
    QCStaticData* m_pTrace = nullptr;
    QCStaticData* m_pMarks = nullptr;
};
