#pragma once
// The polished-rod transducer's tightening gauge: a scale from -3 to +3 mV/V with a needle
// above it, the target at the middle, the hints to loosen and to tighten and a large
// "TOO TIGHT!" warning. It draws itself over a static control of its dialog.
#include "platform/ui/controls/CStatic.h"

#include <QFont>
#include <QPolygonF>
#include <QRectF>

#include <vector>

class CSpeedOMeterGraph : public CStatic {
public:
    enum : UINT { IDS_LOOSEN = 1639, IDS_TIGHTEN = 1642 };

    CSpeedOMeterGraph();

    // The owner sets these, then calls Redraw.
    int m_bTooTight = 0;
    double m_dNeedlePos = 0.5;  // 0 the left end of the scale, 1 the right end
    int m_nNeedleStyle = 1;     // 1 a point (triangle), 0 a box
    int m_nTargetStyle = 1;     // 1 one bar, 0 two blocks either side of the middle

    // Repaints at once; with erase the whole control is filled first.
    void Redraw(int erase);

    // Where the parts lie in a control of that size (pixels).
    struct Layout {
        int left = 0, right = 0, height = 0;
        double X(double f) const;
        double Y(double f) const;
    };
    Layout LayoutFor(int width, int height) const;
    // The needle at a position (clamped to the scale): its box, or the triangle pointing down.
    QPolygonF Needle(const Layout& layout, double position) const;
    std::vector<QRectF> Target(const Layout& layout) const;
    // The warning's font: "Times New Roman", 75 units high.
    static QFont TooTightFont();
    // Paints the gauge into a control of that size.
    void Paint(QPainter& painter, int width, int height);

protected:
    bool OnPaint(QPainter& painter) override;

private:
    int m_bErase = 0;
    double m_dMargin = 0.1;
    double m_dPrevNeedlePos = 0.5;
    double m_dNeedleWidth = 0.2;
    double m_dNeedleTop = 0.2;
    double m_dNeedleHeight = 0.55;
    double m_dSplitWidth = 0.1;
    double m_dTargetHeight = 0.2;
    double m_dTargetLeft = 0.4;
    double m_dTargetRight = 0.6;
    double m_dSplitOuterLeft = 0.3;
    double m_dSplitOuterRight = 0.7;
};
