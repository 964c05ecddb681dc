#pragma once
// The whole shot trace of the depth-determination page: the liquid-level line, time labels
// after the shot, the collar window band, the depth-reference zoom band and line, the collar
// marks below the trace, the manual collar line and the down-hole marker. The page builds it
// once and moves its markers through the update operations after it changed the analysis.
#include "modules/acoustic/graphs/CAcuGraph.h"

#include <array>

struct QCAxis;
struct QCObject;

class CDetermineDepthGraph : public CAcuGraph {
public:
    static constexpr int kCollarTicks = 20;

    explicit CDetermineDepthGraph(CQFTestAnalysis* analysis);

    void BuildGraph(CExQCGraph* chart) override;

    void UpdateDividerBand();
    void UpdateMethodMarkers();
    void MoveMarkerLine();
    void UpdateCollarLine();
    void MoveCollarLine();
    void UpdateDepthReference();
    void MoveDepthReferenceLine();
    void MoveDividerBand();
    void UpdateCollarMarks();

    struct Handles {
        QCAxis* xAxis = nullptr;
        QCAxis* yAxis = nullptr;
        QCObject* liquidLine = nullptr;
        QCObject* liquidText = nullptr;
        QCObject* dividerBand = nullptr;
        QCObject* zoomBand = nullptr;
        std::array<QCObject*, kCollarTicks> collarTicks{};
        std::array<QCObject*, kCollarTicks> collarTexts{};
        QCObject* firstCollarText = nullptr;
        QCObject* collarLine = nullptr;
        QCObject* collarText = nullptr;
        QCObject* markerLine = nullptr;
        QCObject* markerText = nullptr;
        QCObject* referenceLine = nullptr;
    };
    const Handles& GetHandles() const { return m_h; }

private:
    void Show(QCObject* object, bool show);
    void Move(QCObject* object, double x1, double y1, double x2, double y2);
    void MoveX(QCObject* object, double x);
    bool IsPrinting() const;
    void Refresh();

    Handles m_h;
    double m_dMin = 0.0, m_dMax = 0.0, m_dRange = 0.0, m_dX1 = 0.0;
};
