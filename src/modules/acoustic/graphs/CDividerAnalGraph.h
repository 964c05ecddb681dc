#pragma once
// The filtered collar-count window of the depth-determination page with eleven joint divider
// marks over its upper half, at the divider start and every divider spacing after it.
#include "modules/acoustic/graphs/CAcuGraph.h"

#include <array>

struct QCObject;

class CDividerAnalGraph : public CAcuGraph {
public:
    static constexpr int kMarks = 11;

    explicit CDividerAnalGraph(CQFTestAnalysis* analysis);

    void BuildGraph(CExQCGraph* chart) override;
    void MoveDividerMarks();

    const std::array<QCObject*, kMarks>& GetMarks() const { return m_marks; }

private:
    // The marks span the upper half of the plot: from y1 to y2 in world units.
    double m_dMarkY1 = 0.5, m_dMarkY2 = 1.0;
    std::array<QCObject*, kMarks> m_marks{};
};
