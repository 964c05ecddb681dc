#pragma once
// The log-log graph of a pressure-transient build-up: the pressure change against the shut-in
// time on two logarithmic axes, its derivative, and the unit-slope and half-slope lines the
// page moves in place. On screen both lines and the derivative are drawn and the page shows
// or hides them; a print shows only the chosen line and the derivative when it is shown.
#include "app/graphs/CBaseGraph.h"

#include <map>
#include <memory>
#include <vector>

class CDRAVTestAnalysis;
class QCObject;
class QCPlot;
class QCStaticData;

class CDravLogLogGraph : public CBaseGraph {
public:
    explicit CDravLogLogGraph(CDRAVTestAnalysis* analysis);
    ~CDravLogLogGraph() override;

    void FreeData(int mode) override;
    void BuildGraph(CExQCGraph* chart) override;

    // The line's element to the analysis' current ends; its visibility.
    void MoveUnitSlopeLine();
    void ShowUnitSlopeLine(int show);
    void MoveHalfSlopeLine();
    void ShowHalfSlopeLine(int show);
    void ShowDerivative(int show);
    // The derivative's points anew (the chart made again, its y range widened to whole
    // decades that hold them); what is shown stays shown.
    void RebuildDerivative();

    QCObject* GetUnitSlopeLine() const { return m_pUnitLine; }
    QCObject* GetHalfSlopeLine() const { return m_pHalfLine; }
    QCPlot* GetDerivativePlot() const { return m_pDerivPlot; }
    bool IsDerivativeShown() const;
    void GetYRange(double& bottom, double& top) const
    {
        bottom = m_dYBottom;
        top = m_dYTop;
    }

private:
    struct OwnedSet;
    void MoveLine(QCObject* line, double x1, double y1, double x2, double y2);

    CDRAVTestAnalysis* m_pAnalysis;
    std::map<int, std::vector<std::unique_ptr<OwnedSet>>> m_sets;  // by page mode
    QCPlot* m_pDerivPlot = nullptr;
    QCObject* m_pUnitLine = nullptr;
    QCObject* m_pHalfLine = nullptr;
    double m_dXLeft = 1.0, m_dXRight = 10.0, m_dYBottom = 1.0, m_dYTop = 10.0;
};
