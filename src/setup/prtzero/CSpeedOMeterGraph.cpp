/*
 * Draws a horizontal gauge with a needle, a target and a scale of seven marks. Positions are
 * fractions, across of the span between the margins and down of the height; LayoutFor takes the
 * window's size and X and Y turn fractions into pixels, so the drawing scales with its control.
 * The owner sets the needle position, styles and too-tight flag, then calls Redraw, which leads
 * through OnPaint to Paint.
 */
#include "setup/prtzero/CSpeedOMeterGraph.h"

#include "platform/ui/resources/StringTable.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
const QColor kLightGrey(192, 192, 192);
constexpr const char* kScaleLabels[] = {"-3", "-2", "-1", "0", "1", "2", "3 (mV/V)"};
} // namespace

CSpeedOMeterGraph::CSpeedOMeterGraph()
{
    StringTable::AddMissing({{IDS_LOOSEN, "-- LOOSEN --"}, {IDS_TIGHTEN, "-- TIGHTEN --"}});
}

// Rounds toward zero to whole pixels. With left 30 and right 270, 0.5 gives 150. Fractions outside
// 0 to 1 are allowed and fall in the margins: -0.008 gives 28.
double CSpeedOMeterGraph::Layout::X(double f) const
{
    return std::trunc(left + (right - left) * f);
}

double CSpeedOMeterGraph::Layout::Y(double f) const
{
    return std::trunc(height * f);
}

CSpeedOMeterGraph::Layout CSpeedOMeterGraph::LayoutFor(int width, int height) const
{
    Layout layout;
    layout.left = static_cast<int>(width * m_dMargin);
    layout.right = static_cast<int>(width * (1.0 - m_dMargin));
    layout.height = height;
    return layout;
}

QPolygonF CSpeedOMeterGraph::Needle(const Layout& layout, double position) const
{
    // Clamps the centre, not the edges: a reading of +4 asks for 1.17 and is drawn at 1, with half
    // the needle's width in the margin.
    const double p = std::clamp(position, 0.0, 1.0);
    const double left = layout.X(p - m_dNeedleWidth / 2.0);
    const double right = layout.X(p + m_dNeedleWidth / 2.0);
    const double top = layout.Y(m_dNeedleTop);
    const double bottom = layout.Y(m_dNeedleTop + m_dNeedleHeight);
    if (m_nNeedleStyle == 0)
        return QPolygonF(QRectF(QPointF(left, top), QPointF(right, bottom)));
    // A triangle whose tip points down at the scale, midway between the rounded edges.
    return QPolygonF({QPointF(left, top), QPointF(right, top), QPointF((left + right) / 2.0, bottom)});
}

std::vector<QRectF> CSpeedOMeterGraph::Target(const Layout& layout) const
{
    const double top = layout.Y(0.0);
    const double bottom = layout.Y(m_dTargetHeight);
    if (m_nTargetStyle == 1)
        return {QRectF(QPointF(layout.X(m_dTargetLeft), top), QPointF(layout.X(m_dTargetRight), bottom))};
    // The two blocks leave open the very span that the single bar would fill.
    return {QRectF(QPointF(layout.X(m_dSplitOuterLeft), top), QPointF(layout.X(m_dTargetLeft), bottom)),
            QRectF(QPointF(layout.X(m_dTargetRight), top), QPointF(layout.X(m_dSplitOuterRight), bottom))};
}

QFont CSpeedOMeterGraph::TooTightFont()
{
    QFont font("Times New Roman");
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(75);
    font.setWeight(QFont::Normal);
    return font;
}

void CSpeedOMeterGraph::Redraw(int erase)
{
    // Set before the window is invalidated, because UpdateWindow may paint at once and Paint
    // clears it.
    m_bErase = erase;
    Invalidate();
    UpdateWindow();
}

bool CSpeedOMeterGraph::OnPaint(QPainter& painter)
{
    const CRect r = GetClientRect();
    Paint(painter, r.Width(), r.Height());
    return true;
}

void CSpeedOMeterGraph::Paint(QPainter& painter, int width, int height)
{
    const Layout layout = LayoutFor(width, height);
    painter.save();
    // No outline, so the filled shapes keep their computed size; the pen comes back for the text
    // below.
    painter.setPen(Qt::NoPen);
    // A widget repaints its whole area, so the background is filled each time; the erase
    // request is then simply done.
    painter.fillRect(QRectF(0, 0, width, height), kLightGrey);
    m_bErase = 0;
    painter.setBrush(Qt::black);
    painter.drawPolygon(Needle(layout, m_dNeedlePos));
    for (const QRectF& block : Target(layout))
        painter.drawRect(block);

    painter.drawRect(QRectF(QPointF(layout.X(0.0), layout.Y(0.75)), QPointF(layout.X(1.0), layout.Y(0.80))));
    painter.setPen(Qt::black);
    QFont labels("Arial");
    // A twelfth of the height, but at least 9 pixels: a height of 84 would give 7 and gets 9,
    // while 240 gives 20.
    labels.setPixelSize(std::max(9, height / 12));
    painter.setFont(labels);
    const QFontMetricsF metrics(labels);
    for (int i = 0; i <= 6; ++i) {
        // Mark i stands for the value i - 3, matching the page's (value + 3) / 6: label "1" is at
        // 4/6, where a reading of 1 puts the needle. The loop's bound must agree with the number
        // of labels.
        const double f = i / 6.0;
        painter.fillRect(QRectF(QPointF(layout.X(f - 0.008), layout.Y(0.75)), QPointF(layout.X(f + 0.008), layout.Y(0.88))),
                         Qt::black);
        // Text is placed by its baseline, so the ascent is added to hang it below the mark.
        painter.drawText(QPointF(layout.X(f - 0.008), layout.Y(0.88) + metrics.ascent()), kScaleLabels[i]);
    }
    painter.drawText(QPointF(layout.X(0.0), layout.Y(0.1) + metrics.ascent()),
                     QString::fromStdString(StringTable::Load(IDS_LOOSEN)));
    painter.drawText(QPointF(layout.X(0.85), layout.Y(0.1) + metrics.ascent()),
                     QString::fromStdString(StringTable::Load(IDS_TIGHTEN)));
    // Drawn last, so the warning lies over the needle and the target.
    if (m_bTooTight) {
        const QFont font = TooTightFont();
        painter.setFont(font);
        painter.drawText(QPointF(layout.left, QFontMetricsF(font).ascent()), "TOO TIGHT!");
    }
    painter.restore();
    m_dPrevNeedlePos = m_dNeedlePos;
}
