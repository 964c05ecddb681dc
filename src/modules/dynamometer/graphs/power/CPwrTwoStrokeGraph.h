#pragma once
// The two strokes of power and current the operator recorded, with the time cursor of the
// power/current page and the printed power section.
#include "modules/dynamometer/graphs/power/CPwrGraph.h"

class CPwrTwoStrokeGraph : public CPwrGraph {
public:
    explicit CPwrTwoStrokeGraph(CPwrTestAnalysis* analysis);
    void BuildGraph(CExQCGraph* chart) override;
    void FreeData(int mode) override;
    // The cursor line goes to the analysis' cursor, keeping its height.
    void MoveCursorLine();
    QCObject* GetCursorLine() const { return m_pCursor; }

private:
    QCObject* m_pCursor = nullptr;
};
