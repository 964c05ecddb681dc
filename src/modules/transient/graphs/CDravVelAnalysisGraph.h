#pragma once
// The velocity analysis of a pressure-transient series: each usable shot's joints per second
// against elapsed minutes, the fit points, the selected point with its vertical line, and the
// percentage of collars counted on a right-hand axis when asked for. A press selects the
// nearest point in time.
#include "app/graphs/CBaseGraph.h"

#include <map>
#include <memory>
#include <vector>

class CDRAVTestAnalysis;
class CDravVelAnalysisPage;
class QCObject;
class QCStaticData;

class CDravVelAnalysisGraph : public CBaseGraph {
public:
    explicit CDravVelAnalysisGraph(CDRAVTestAnalysis* analysis);
    ~CDravVelAnalysisGraph() override;

    void SetOwnerPage(CDravVelAnalysisPage* page) { m_pOwnerPage = page; }
    void FreeData(int mode) override;
    void BuildGraph(CExQCGraph* chart) override;
    int OnGraphLButtonDown() override;

    // The point a click at the minutes selects (the first or last beyond the ends; else the
    // nearer neighbour, the earlier at equal distance).
    static int NearestPoint(const std::vector<double>& minutes, double x);
    // Selects the point nearest the minutes; the owner page follows.
    void SelectAt(double minutes);

    QCObject* GetSelectionLine() const { return m_pSelectionLine; }
    bool HasCollarsAxis() const { return m_bCollarsAxis; }

private:
    struct OwnedSet;
    CDRAVTestAnalysis* m_pAnalysis;
    CDravVelAnalysisPage* m_pOwnerPage = nullptr;
    std::map<int, std::vector<std::unique_ptr<OwnedSet>>> m_sets;  // by page mode
    QCObject* m_pSelectionLine = nullptr;
    bool m_bCollarsAxis = false;
};
