#pragma once
// The pump card of the intake-pressure worksheet: the current stroke's card with its fillage
// line, Fo max, the Fo the fluid-level shot and the valve check would give (when the
// worksheet shows them), and the stroke's Fo up and Fo down lines, which move as the
// operator steps them.
#include "modules/dynamometer/graphs/CDynGraph.h"

class CDynTestAnalysis;
struct QCObject;

class CWSheetPumpCardGraph : public CDynGraph {
public:
    explicit CWSheetPumpCardGraph(CDynTestAnalysis* analysis);

    void FreeData(int mode) override;
    void BuildGraph(CExQCGraph* chart) override;

    // The Fo up (down) line goes to the stroke's Fo up (down); its x ends stay.
    void MoveFoUpLine();
    void MoveFoDownLine();

    QCObject* GetFoUpLine() const { return m_pFoUp; }
    QCObject* GetFoDownLine() const { return m_pFoDown; }

private:
    void MoveLine(QCObject* line, double lbf);

    QCObject* m_pFoUp = nullptr;   // the screen chart's
    QCObject* m_pFoDown = nullptr;
};
