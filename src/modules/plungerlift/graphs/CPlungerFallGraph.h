#pragma once
// The Plunger Fall page's one-minute view of the acoustic trace and the tubing pressure, drawn
// as recorded (in samples, the tubing in its stored unit), with the collar cursor, a position
// symbol and the numbered marks of the collars inside the view (the selected one dashed in
// collar mode). A click strictly inside the view moves the cursor or the selected collar there
// and has the page redraw; outside it is refused with a note.
#include "app/graphs/CBaseGraph.h"

#include <functional>
#include <memory>
#include <vector>

class CPLiftTestAnalysis;
class QCStaticData;

class CPlungerFallGraph : public CBaseGraph {
public:
    static constexpr const char* kTooNarrow = "To count collars need a larger time interval.";
    static constexpr const char* kOutside = "not inside min/max of data";

    struct CollarMarker {
        bool selected = false;
        QCObject* line = nullptr;
        QCObject* label = nullptr;
        int index = 0;
    };

    explicit CPlungerFallGraph(CPLiftTestAnalysis* analysis);
    ~CPlungerFallGraph() override;

    // The page's RedrawGraphs, called once a click that moved something has been handled.
    void SetOwnerPage(std::function<void()> redraw) { m_redraw = std::move(redraw); }

    void FreeData(int mode) override;
    void BuildGraph(CExQCGraph* graph) override;
    int OnGraphLButtonDown() override;
    // What a click at the chart x does.
    void ClickAt(double x);
    // The cursor line at the collar cursor, the position symbol and the collar marks.
    void UpdateMarks();
    void DropCollarMarks();

    bool HasAcoustic() const { return m_pAcoustic != nullptr; }
    bool HasTubing() const { return m_pTubing != nullptr; }
    const QCStaticData* GetAcousticSet() const { return m_pAcoustic.get(); }
    const std::vector<CollarMarker>& GetCollarMarks() const { return m_marks; }
    double GetCursorX() const { return m_dCursorX; }
    double GetSymbolX() const { return m_pointX[0]; }
    double GetAcousticMin() const { return m_dAcuMin; }
    double GetAcousticMax() const { return m_dAcuMax; }

private:
    void BuildSeries();
    void RangeForMarks(double& low, double& high) const;

    CPLiftTestAnalysis* m_pAnalysis;  // not owned
    std::function<void()> m_redraw;
    std::vector<double> m_x, m_acoustic, m_tubing;
    std::vector<double> m_pointX{0.0}, m_pointY{0.0};
    std::unique_ptr<QCStaticData> m_pAcoustic, m_pTubing, m_pPoint;
    double m_dAcuMin = 0.0, m_dAcuMax = 1.0, m_dTubMin = 0.0, m_dTubMax = 1.0;
    double m_dCursorX = 0.0;
    struct QCAxis* m_pXAxis2 = nullptr;
    struct QCAxis* m_pValueAxis = nullptr;
    QCObject* m_pCursor = nullptr;
    std::vector<CollarMarker> m_marks;
};
