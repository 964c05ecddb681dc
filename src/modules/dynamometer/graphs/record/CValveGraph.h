#pragma once
// The valve-check record: load against time with the flat intervals the analysis found, the
// travelling-valve window and the standing-valve marker the operator moves, the buoyant rod
// weight lines and, when asked for, the smoothed acceleration on its own scale.
#include "app/graphs/CBaseGraph.h"
#include "modules/dynamometer/graphs/DynGraphKit.h"

class CValveTestAnalysis;
struct QCObject;

class CValveGraph : public CBaseGraph {
public:
    explicit CValveGraph(CValveTestAnalysis* analysis);
    ~CValveGraph() override;

    void FreeData(int mode) override;
    void BuildGraph(CExQCGraph* chart) override;

    void MoveTravellingValveMarker();
    void MoveStandingValveMarker();

    QCObject* GetTravellingValveWindow() const { return m_pTVWindow; }
    QCObject* GetStandingValveLine() const { return m_pSVLine; }

private:
    CValveTestAnalysis* m_pAnalysis; // not owned
    dyngraph::DataSets m_sets;
    // The screen chart's movable objects.
    QCObject* m_pTVWindow = nullptr;
    QCObject* m_pTVText = nullptr;
    QCObject* m_pSVLine = nullptr;
    QCObject* m_pSVText = nullptr;
};
