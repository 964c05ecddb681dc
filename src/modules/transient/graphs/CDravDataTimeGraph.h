#pragma once
// The time plots of a pressure-transient series: one shot value against elapsed minutes on the
// left axis and, when chosen, a second on a right-hand axis; omitted shots drawn apart; a
// vertical line at the selected shot; all shots or a range of them centred on the selection.
// A press selects the nearest shot in time.
#include "app/graphs/CBaseGraph.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CDRAVTestAnalysis;
class CDravRawDataDispPage;
class QCObject;
class QCStaticData;

class CDravDataTimeGraph : public CBaseGraph {
public:
    explicit CDravDataTimeGraph(CDRAVTestAnalysis* analysis);
    ~CDravDataTimeGraph() override;

    void SetOwnerPage(CDravRawDataDispPage* page) { m_pOwnerPage = page; }
    void SetValueTypes(int left, int right)
    {
        m_nLeft = left;
        m_nRight = right;
    }
    void FreeData(int mode) override;
    void BuildGraph(CExQCGraph* chart) override;
    int OnGraphLButtonDown() override;

    // The selection line to the selected shot's minutes.
    void MoveSelectionLine();
    // The range of the range size centred on the selected shot, and shown.
    void CenterRange();
    void ShowAllShots() { m_bRangeShown = 0; }
    void SetRangeSize(int shots) { m_nRangeSize = shots; }
    int GetRangeSize() const { return m_nRangeSize; }
    int IsRangeShown() const { return m_bRangeShown; }
    double GetRangeStart() const { return m_dRangeStart; }
    double GetRangeEnd() const { return m_dRangeEnd; }
    // The shot a press at the minutes selects, by the rules of the shown range.
    int ShotAt(double minutes) const;
    void SelectAt(double minutes);

    QCObject* GetSelectionLine() const { return m_pSelectionLine; }
    bool IsLeftInverted() const { return m_bLeftInverted; }
    bool HasRightAxis() const { return m_bRightAxis; }
    // The (minutes, value) points of a value type: usable shots, or the omitted ones.
    void CollectSeries(int type, bool omitted, std::vector<double>& x, std::vector<double>& y) const;
    // The value range of a type widened as drawn (casing pressure opened up when nearly flat).
    static void WidenRange(int type, double& low, double& high, double& step, int maxSteps);

private:
    struct OwnedSet;
    CDRAVTestAnalysis* m_pAnalysis;
    CDravRawDataDispPage* m_pOwnerPage = nullptr;
    std::map<int, std::vector<std::unique_ptr<OwnedSet>>> m_sets;  // by page mode
    int m_nLeft = 2, m_nRight = 2;
    int m_bRangeShown = 0;
    int m_nRangeSize = 0;
    double m_dRangeStart = 0.0, m_dRangeEnd = 0.0;
    double m_dLeftLow = 0.0, m_dLeftHigh = 1.0;
    QCObject* m_pSelectionLine = nullptr;
    bool m_bLeftInverted = false;
    bool m_bRightAxis = false;
};
