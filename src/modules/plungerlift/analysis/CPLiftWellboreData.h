#pragma once
// The geometry of the plunger-lift wellbore drawing and its drawing: sky, earth, casing, the
// liquid in the casing (gaseous above gas-free), perforations, the tubing with its flow line,
// the liquid at the bottom of the tubing, the plunger and the liquid slug above it. Depths are
// in feet, positive downwards, 0 at the surface; across, 0 to 100 % of the drawing's width.
// On screen it draws through an off-screen bitmap copied in one step; in direct mode (a
// printed page) straight into the given context at the drawing rectangle.
#include "platform/gdi/GdiDefs.h"

class CDC;

class CPLiftWellboreData {
public:
    static constexpr int kPlungerPicture = 409;  // 261 x 47
    static constexpr COLORREF kGaseousColour = RGB(150, 150, 120);
    static constexpr COLORREF kGaseousColourFlagOff = RGB(0, 0, 0);
    static constexpr COLORREF kGasFreeColour = RGB(75, 75, 175);
    static constexpr COLORREF kGasFreeColourFlagOff = RGB(0, 0, 255);
    static constexpr COLORREF kEarthColour = RGB(120, 78, 31);
    static constexpr COLORREF kSkyColour = RGB(153, 188, 255);

    CPLiftWellboreData();
    virtual ~CPLiftWellboreData() = default;

    // Depth setters take a missing value as 0.
    void SetTubingBottomDepth(double depth);
    void SetPlungerDepth(double depth);
    void SetLiquidInTubing(double height);
    void SetSlugHeight(double height);
    void SetGaseousLiquidLevel(double depth);
    void SetGasFreeLiquidLevel(double depth);
    void SetPerforationDepth(double depth);
    void SetTubingShown(double shown) { m_dTubingShown = shown; }
    void SetGaseousColourFlag(int flag) { m_nGaseousColour = flag; }
    void SetGasFreeColourFlag(int flag) { m_nGasFreeColour = flag; }
    void SetShowLiquidLevel(int show) { m_nShowGasFree = show; }
    // Direct mode on: drawing goes straight into the context at the drawing rectangle.
    void SetPrintMode() { m_bDirect = true; }
    // The scale reaches at least the depth d; both liquid levels sit at the tubing bottom and
    // the perforations half way from it to d.
    void SetDepthRange(double d);
    void SetDrawRect(int left, int top, int right, int bottom);

    void Draw(CDC& dc);

    double GetTubingBottomDepth() const { return m_dTubingBottom; }
    double GetPlungerDepth() const { return m_dPlungerDepth; }
    double GetLiquidInTubing() const { return m_dLiquidInTubing; }
    double GetSlugHeight() const { return m_dSlugHeight; }
    double GetGaseousLiquidLevel() const { return m_dGaseousLevel; }
    double GetGasFreeLiquidLevel() const { return m_dGasFreeLevel; }
    double GetPerforationDepth() const { return m_dPerforationDepth; }
    double GetMinimumScaleDepth() const { return m_dMinScaleDepth; }
    int IsShowingGasFree() const { return m_nShowGasFree; }
    bool IsDirect() const { return m_bDirect; }
    const CRect& GetDrawRect() const { return m_DrawRect; }
    const CRect& GetDeviceRect() const { return m_DeviceRect; }
    // The depth scale of the last drawing.
    int GetScaleTop() const { return m_nScaleTop; }
    int GetScaleBottom() const { return m_nScaleBottom; }
    // The depth scale for the current geometry.
    void CalcScale();
    // A point in percent across and feet down, in device units.
    CPoint ToDevice(double x, double depth) const;

private:
    void DrawBox(CDC& dc, double x1, double depth1, double x2, double depth2) const;
    void DrawAll(CDC& dc, bool printing);

    double m_dTubingBottom = 0.0, m_dPlungerDepth = 0.0, m_dLiquidInTubing = 0.0, m_dSlugHeight = 0.0;
    double m_dGaseousLevel = 0.0, m_dGasFreeLevel = 0.0, m_dPerforationDepth = 0.0, m_dMinScaleDepth = 0.0;
    double m_dTubingShown = 0.0;
    int m_nGaseousColour = 0, m_nGasFreeColour = 0, m_nShowGasFree = 0;
    bool m_bDirect = false;
    CRect m_DrawRect{0, 0, 0, 0}, m_DeviceRect{0, 0, 0, 0};
    int m_nScaleTop = 0, m_nScaleBottom = 0;
};
