#pragma once
// The wellbore picture's model and painter: casing walls, the tubing inside them, the liquid
// from the liquid level down with an oil band on top, perforations at the formation depth and,
// for a gaseous column, rising gas bubbles. Widths are fixed (0..100 across); depths are drawn
// to scale on an axis worked out from the depths at each paint. The same painter draws on the
// screen and into a printer context, after the caller has laid it out in its rectangle.
#include "platform/gdi/CDC.h"

#include <cstdint>

class CWellboreData {
public:
    CWellboreData() = default;
    virtual ~CWellboreData() = default;

    // Stores the rectangle and shrinks it by the margin into the plot bounds.
    void Layout(int left, int top, int right, int bottom);
    void Draw(CDC* dc);

    // Depths in feet; a missing value is stored as 0 (nothing to draw).
    void SetLiquidLevel(double depth);
    void SetOilColumnBottom(double depth);
    void SetFormationDepth(double depth);
    void SetTubingDepth(double depth);
    // Percentages; missing is stored as 0 oil and 100 water.
    void SetOilBelowTubing(double percent);
    void SetWaterBelowTubing(double percent);
    // Sizes in inches, used only as given (at least 0.001) or not.
    void SetCasingID(double inches) { m_dCasingID = inches; }
    void SetTubingOD(double inches) { m_dTubingOD = inches; }
    void SetGaseousColumn(bool gaseous) { m_bGaseousColumn = gaseous ? 1 : 0; }
    // 0..3 as the acoustic analysis gives it; 1 is liquid standing in the tubing.
    void SetFlowPathCase(int flowPathCase) { m_nFlowPathCase = flowPathCase; }
    void SetShowOil(bool show) { m_bShowOil = show ? 1 : 0; }
    void SetShowWater(bool show) { m_bShowWater = show ? 1 : 0; }
    void SetOption(bool option) { m_bOption = option ? 1 : 0; }
    void SetSetFlag(bool set) { m_bSet = set ? 1 : 0; }

    double GetLiquidLevel() const { return m_dLiquidLevel; }
    double GetOilColumnBottom() const { return m_dOilColumnBottom; }
    double GetFormationDepth() const { return m_dFormationDepth; }
    double GetTubingDepth() const { return m_dTubingDepth; }
    double GetCasingID() const { return m_dCasingID; }
    double GetTubingOD() const { return m_dTubingOD; }
    double GetOilPercent() const { return m_dOilPercent; }
    double GetWaterPercent() const { return m_dWaterPercent; }
    bool GetGaseousColumn() const { return m_bGaseousColumn != 0; }
    int GetFlowPathCase() const { return m_nFlowPathCase; }
    bool GetShowOil() const { return m_bShowOil != 0; }
    bool GetShowWater() const { return m_bShowWater != 0; }
    bool GetOption() const { return m_bOption != 0; }
    bool GetSetFlag() const { return m_bSet != 0; }
    int GetBubbleDensity() const { return m_nBubbleDensity; }

    // The depth axis of the last paint, in feet.
    double GetAxisTop() const { return m_dAxisTop; }
    double GetAxisBottom() const { return m_dAxisBottom; }
    const CRect& GetClientRect() const { return m_rcClient; }
    CRect GetPlotRect() const { return {m_nPlotLeft, m_nPlotTop, m_nPlotRight, m_nPlotBottom}; }

    // Works the depth axis out from the depths; false when no depth is above 0.001 ft or
    // the axis comes out with no height to scale into.
    bool WorkOutAxis();
    // A world point (0..100 across, feet down) in the context's units, on the current axis.
    CPoint ToDevice(double x, double depth) const;

private:
    struct Tools;
    void DrawRectangle(CDC& dc, double x1, double d1, double x2, double d2) const;
    void DrawFill(CDC& dc, const CBrush& brush, double x1, double d1, double x2, double d2) const;
    void DrawOutline(CDC& dc, double x1, double d1, double x2, double d2) const;
    void DrawBubbleColumn(CDC& dc, double x, double offset) const;
    int BubbleSpacing(double radius) const;

    double m_dAxisBottom = 0;
    double m_dAxisTop = 0;
    double m_dHMax = 100;
    double m_dHMin = 0;
    int m_nPlotBottom = 0;
    int m_nPlotTop = 0;
    int m_nPlotRight = 0;
    int m_nPlotLeft = 0;
    CRect m_rcClient;
    int m_nMargin = 5;
    int m_nFlowPathCase = 0;
    double m_dLiquidLevel = 0;
    double m_dOilColumnBottom = 0;
    double m_dFormationDepth = 0;
    double m_dTubingDepth = 0;
    double m_dCasingID = 0;
    double m_dTubingOD = 0;
    double m_dWaterPercent = 0;
    double m_dOilPercent = 0;
    uint8_t m_bGaseousColumn = 0;
    int m_nBubbleDensity = 4;
    uint8_t m_bShowOil = 1;
    uint8_t m_bShowWater = 0;
    uint8_t m_bOption = 1;
    uint8_t m_bSet = 0;
};
