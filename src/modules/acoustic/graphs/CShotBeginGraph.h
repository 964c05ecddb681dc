#pragma once
// A window of the shot trace around the shot start for the shot-detection dialog, with the
// shot-start line the dialog moves and a vertical zoom.
#include "modules/acoustic/graphs/CAcuGraph.h"

struct QCObject;

class CShotBeginGraph : public CAcuGraph {
public:
    explicit CShotBeginGraph(CQFTestAnalysis* analysis);

    void SetShotStart(int index) { m_nShotStart = index; }
    void SetPointCount(int count) { m_nCount = count; }
    void SetFirstIndex(int index) { m_nFirst = index; }
    // A fraction 0 to 0.99 of the range cut away.
    void SetZoom(double zoom) { m_dZoom = zoom; }

    QCStaticData* BuildDataSets(CExQCGraph* chart);
    void BuildGraph(CExQCGraph* chart) override;
    void MoveShotLine();

    QCObject* GetShotLine() const { return m_pShotLine; }

private:
    int m_nShotStart = 0;
    int m_nCount = 0;
    int m_nFirst = 0;
    double m_dZoom = 0.0;
    QCObject* m_pShotLine = nullptr;
};
