#pragma once
// The profile of a deviated hole: true vertical depth downwards against the cumulative
// horizontal displacement, drawn from the used stations of the survey (in feet as stored),
// with a marker at every station but the last. After drawing it puts the extent of the
// profile into the two label objects, so the statics beside the picture show them in the
// current depth unit.
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CPen.h"
#include "platform/ui/controls/CStatic.h"

#include <cstdint>
#include <vector>

class CDataObject;
class CDC;

class CDeviatedWellboreGraph : public CStatic {
public:
    static constexpr int kMargin = 15;
    static constexpr int kMarkerRadius = 3;

    struct Point {
        long long x = 0;  // ft of horizontal displacement
        long long y = 0;  // ft of vertical depth
    };

    CDeviatedWellboreGraph();

    // Keeps the objects and the flags (none owned); the device rectangle is the client area
    // less the margin.
    void SetData(CDataObject* md, CDataObject* tvd, CDataObject* maxX, CDataObject* maxY, const uint8_t* flags,
                 int rows);

    // The surface point followed by one point per used station. A station whose vertical
    // change exceeds its change along the hole adds no horizontal displacement.
    static std::vector<Point> BuildProfile(const std::vector<double>& md, const std::vector<double>& tvd,
                                           const uint8_t* flags);

    // A cell's value; the missing mark when it has none.
    static double CellValue(const CDataObject* o, int i);

    // Draws the profile onto the context and sets the labels.
    void Draw(CDC& dc);
    const CRect& GetDeviceRect() const { return m_device; }

protected:
    bool OnPaint(QPainter& painter) override;

private:
    CPoint Map(const Point& p) const;

    CDataObject* m_pMD = nullptr;
    CDataObject* m_pTVD = nullptr;
    CDataObject* m_pMaxX = nullptr;
    CDataObject* m_pMaxY = nullptr;
    const uint8_t* m_pFlags = nullptr;
    int m_nRows = 0;
    CRect m_device{0, 0, 0, 0};
    double m_worldLeft = 0, m_worldRight = 0, m_worldTop = 0, m_worldBottom = 0;
    CPen m_pen;
    CBrush m_brush;
};
