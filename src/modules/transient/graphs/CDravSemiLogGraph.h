#pragma once
// What the Horner and MDH graphs share: the build-up's points (BHP against a logarithmic
// abscissa), the fit rectangle of the analysis' window, the fitted line, and a new window
// dragged with the left button (press and release corners, ordered and clamped to the
// plot, then the owner page refits). Horner draws large ratios on the left.
#include "app/graphs/CBaseGraph.h"

#include <map>
#include <memory>
#include <vector>

class CDRAVTestAnalysis;
class CDravSemiLogPage;
class CSemiLogAnalysis;
class QCObject;
class QCStaticData;

class CDravSemiLogGraph : public CBaseGraph {
public:
    CDravSemiLogGraph(CDRAVTestAnalysis* analysis, CSemiLogAnalysis& method);
    ~CDravSemiLogGraph() override;

    void SetOwnerPage(CDravSemiLogPage* page) { m_pOwnerPage = page; }
    void FreeData(int mode) override;
    void BuildGraph(CExQCGraph* chart) override;
    int OnGraphLButtonDown() override;
    int OnGraphLButtonUp() override;

    // Shows or hides the fit rectangle on the screen chart.
    void ShowFitRect(int show);
    bool IsFitRectShown() const;
    // Sets the analysis' window from two corners in plot units, in any order, clamped to the
    // plot; the owner page refreshes.
    void SetWindowFromCorners(double x1, double y1, double x2, double y2);

    // The plot's ranges after the last build: x from left to right as drawn, y bottom to top.
    double GetLeftX() const { return m_dLeftX; }
    double GetRightX() const { return m_dRightX; }
    double GetBottomY() const { return m_dBottomY; }
    double GetTopY() const { return m_dTopY; }
    QCObject* GetFitRect() const { return m_pFitRect; }
    QCObject* GetFitLine() const { return m_pFitLine; }

protected:
    virtual const char* XTitle() const = 0;
    virtual const char* PrintTitle() const = 0;
    // Stores the ordered, clamped window in the analysis.
    virtual void StoreWindow(double left, double right, double top, double bottom) = 0;

    CDRAVTestAnalysis* m_pAnalysis;
    CSemiLogAnalysis& m_Method;

private:
    struct OwnedSet;
    CDravSemiLogPage* m_pOwnerPage = nullptr;
    std::map<int, std::vector<std::unique_ptr<OwnedSet>>> m_sets;  // by page mode
    QCObject* m_pFitRect = nullptr;
    QCObject* m_pFitLine = nullptr;
    double m_dLeftX = 0.0, m_dRightX = 0.0, m_dBottomY = 0.0, m_dTopY = 0.0;
    double m_dPressX = 0.0, m_dPressY = 0.0;
    bool m_bPressed = false;
};
