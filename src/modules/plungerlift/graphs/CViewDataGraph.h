#pragma once
// Velocity and depth of the falling plunger at the marked collars against time: the velocity
// of every collar but the first on the left axis (inverted by the analysis' flag), the depth
// on the right axis growing downward and ending at the pump depth when the pattern's
// plunger-on-bottom markers are set, the plunger-hits-liquid and bottom-of-tubing lines, and
// a dotted line at the selected collar. A click picks the nearest collar (the later one on a
// tie) and tells the owner window (1125); a double click tells it 1126. The printed View Data
// page draws the same graph.
#include "app/graphs/CBaseGraph.h"

#include <memory>
#include <string>
#include <vector>

class CPLiftTestAnalysis;
class CWnd;
class QCStaticData;

class CViewDataGraph : public CBaseGraph {
public:
    static constexpr UINT kPickedMessage = WM_USER + 101;        // 1125
    static constexpr UINT kDoubleClickMessage = WM_USER + 102;   // 1126

    explicit CViewDataGraph(CPLiftTestAnalysis* analysis);
    ~CViewDataGraph() override;

    CWnd* m_pOwner = nullptr;  // receives the notifications; not owned

    void FreeData(int mode) override;
    void BuildGraph(CExQCGraph* graph) override;
    int OnGraphLButtonDown() override;
    int OnGraphLButtonDblClk() override;
    void MoveSelectionLine();

    // The collar a click at x picks among collars at ascending sample indexes; -1 for none.
    static int PickCollar(const std::vector<int>& indexes, double x);
    // Picks the collar for the chart x, tells the owner and moves the line (what a click does).
    void PickAt(double x);

    // What the last build made (for the dialog, the printout and tests).
    const QCStaticData* GetVelocitySet() const { return m_pVelocity.get(); }
    const QCStaticData* GetDepthSet() const { return m_pDepth.get(); }
    double GetHitsLiquidDepth() const { return m_dHitsLiquid; }
    double GetBottomDepth() const { return m_dBottom; }
    bool IsVelocityInverted() const { return m_dVelMin > m_dVelMax; }
    double GetSelectionX() const { return m_dSelectionX; }
    const std::vector<std::string>& GetTimeLabels() const { return m_labels; }

private:
    void BuildSeries();

    CPLiftTestAnalysis* m_pAnalysis;  // not owned
    std::vector<double> m_velX, m_velY, m_depX, m_depY;
    std::unique_ptr<QCStaticData> m_pVelocity, m_pDepth;
    double m_dHitsLiquid, m_dBottom;
    double m_dXMinV = 0.0, m_dXMaxV = 1.0, m_dXTick = 1.0;
    double m_dVelMin = 0.0, m_dVelMax = 1.0, m_dDepMin = 0.0, m_dDepMax = 1.0;
    std::vector<std::string> m_labels;
    QCObject* m_pSelection = nullptr;
    struct QCAxis* m_pVelAxis = nullptr;
    struct QCAxis* m_pTimeAxis = nullptr;
    double m_dSelectionX = 0.0;
};
