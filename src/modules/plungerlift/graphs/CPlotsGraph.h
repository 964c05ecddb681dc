#pragma once
// The Plots page's graph and the printed Plots page: the analysis' left plot type over the
// plot window on the left axis, the right type on a shared scale (a same-kind pair with the
// base-right-off-left flag) or its own right axis, plunger depth always and plunger velocity
// by the invert flag drawn downward, time labels in the analysis' unit, optional horizontal
// grid lines, and the indicator line when it lies strictly inside the window. A click strictly
// inside the x range hands its position to the owner page. Points without a value are left out
// of the curves.
#include "app/graphs/CBaseGraph.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CPLiftTestAnalysis;
class QCStaticData;

class CPlotsGraph : public CBaseGraph {
public:
    explicit CPlotsGraph(CPLiftTestAnalysis* analysis);
    ~CPlotsGraph() override;

    // The page's indicator setter followed by its refresh, called with the clicked x once the
    // click has been handled.
    void SetOwnerPage(std::function<void(double)> onClick) { m_onClick = std::move(onClick); }

    void FreeData(int mode) override;
    void BuildGraph(CExQCGraph* graph) override;
    int OnGraphLButtonDown() override;
    // What a click at the chart x does.
    void ClickAt(double x);

    // Whether a type is drawn increasing downward.
    static bool IsInvertedType(int type, bool invertVelocity);

    const QCStaticData* GetLeftSet() const { return m_pLeft.get(); }
    const QCStaticData* GetRightSet() const { return m_pRight.get(); }
    bool IsSharedScale() const { return m_bShared; }
    bool IsLeftInverted() const { return m_dLeftMin > m_dLeftMax; }
    bool IsRightInverted() const { return m_dRightMin > m_dRightMax; }
    bool HasIndicator() const { return m_pIndicator != nullptr; }
    double GetXMin() const { return m_dXLo; }
    double GetXMax() const { return m_dXHi; }
    const std::vector<std::string>& GetTimeLabels() const { return m_labels; }
    struct QCAxis* GetLeftAxis() const { return m_pLeftAxis; }
    struct QCAxis* GetRightAxis() const { return m_pRightAxis; }

private:
    void BuildSeries();
    std::unique_ptr<QCStaticData> MakeSet(int type, std::vector<double>& x, std::vector<double>& y);

    CPLiftTestAnalysis* m_pAnalysis;  // not owned
    std::function<void(double)> m_onClick;
    std::vector<double> m_leftX, m_leftY, m_rightX, m_rightY;
    std::unique_ptr<QCStaticData> m_pLeft, m_pRight;
    double m_dXLo = 0.0, m_dXHi = 1.0, m_dXTick = 1.0;
    double m_dLeftMin = 0.0, m_dLeftMax = 1.0, m_dRightMin = 0.0, m_dRightMax = 1.0;
    bool m_bShared = false;
    std::vector<std::string> m_labels;
    struct QCAxis* m_pLeftAxis = nullptr;
    struct QCAxis* m_pRightAxis = nullptr;
    struct QCAxis* m_pTimeAxis = nullptr;
    QCObject* m_pIndicator = nullptr;
};
