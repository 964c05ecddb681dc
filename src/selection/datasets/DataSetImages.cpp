/*
 * Paints the icon strips for the data-set dialogs at run time. TreeStrip and StateStrip each take
 * a mask-coloured canvas from Strip and open one painter on it. They then call the shape helpers
 * with the left edge of a cell, so a picture's index is that edge divided by kImageSize. The
 * helpers set their own pens and brushes, as the painter carries these over from one cell to the
 * next.
 */
#include "selection/datasets/DataSetImages.h"

#include <QPainter>
#include <QPainterPath>

namespace datasetimages {

namespace {

QImage Strip(int count)
{
    QImage strip(count * kImageSize, kImageSize, QImage::Format_RGB32);
    // fromRgb ignores the alpha bits, so kMask, which has none set, still fills as opaque magenta.
    strip.fill(QColor::fromRgb(kMask));
    return strip;
}

// A sheet of paper with a folded corner and a few lines of its colour.
void Document(QPainter& p, int x, QColor lines, bool marked)
{
    QPainterPath sheet;
    sheet.moveTo(x + 3, 1);
    sheet.lineTo(x + 10, 1);
    sheet.lineTo(x + 13, 4);
    sheet.lineTo(x + 13, 14);
    sheet.lineTo(x + 3, 14);
    sheet.closeSubpath();
    p.setPen(QColor(60, 60, 60));
    p.setBrush(Qt::white);
    p.drawPath(sheet);
    p.drawLine(x + 10, 1, x + 10, 4);
    p.drawLine(x + 10, 4, x + 13, 4);
    p.setPen(lines);
    for (int y = 6; y <= 12; y += 2)
        p.drawLine(x + 5, y, x + 11, y);
    // The dot is centred at x + 11 with radius 3, so it stays inside the 16-pixel cell and does
    // not spill into the next picture.
    if (marked) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 30, 30));
        p.drawEllipse(QPoint(x + 11, 11), 3, 3);
    }
}

void Folder(QPainter& p, int x, bool open)
{
    p.setPen(QColor(120, 90, 20));
    p.setBrush(QColor(240, 200, 80));
    p.drawRect(x + 1, 4, 13, 9);
    p.drawRect(x + 1, 2, 5, 2);
    if (open) {
        p.setBrush(QColor(255, 225, 130));
        const QPoint flap[] = {{x + 3, 7}, {x + 15, 7}, {x + 13, 13}, {x + 1, 13}};
        p.drawPolygon(flap, 4);
    }
}

// A well: a derrick over a casing line, blue for a base well file, grey for a well that only
// has data sets; selected pictures get a highlight behind them.
void Well(QPainter& p, int x, QColor colour, bool selected)
{
    if (selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 240, 150));
        p.drawRect(x, 0, 16, 16);
    }
    p.setPen(QPen(colour, 1.5));
    p.drawLine(x + 8, 1, x + 3, 13);
    p.drawLine(x + 8, 1, x + 13, 13);
    p.drawLine(x + 5, 8, x + 11, 8);
    p.drawLine(x + 2, 14, x + 14, 14);
}

// Draws an empty box when checks is 0. Each further tick sits 3 pixels lower: the first runs from
// (x + 4, 5) down to (x + 7, 8) and up to (x + 12, 1).
void Box(QPainter& p, int x, int checks, QColor colour)
{
    p.setPen(QColor(70, 70, 70));
    p.setBrush(Qt::white);
    p.drawRect(x + 2, 2, 11, 11);
    p.setPen(QPen(colour, 2));
    for (int i = 0; i < checks; ++i) {
        const int dy = i * 3;
        p.drawLine(x + 4, 7 + dy - 2, x + 7, 10 + dy - 2);
        p.drawLine(x + 7, 10 + dy - 2, x + 12, 3 + dy - 2);
    }
}

} // namespace

QImage TreeStrip()
{
    QImage strip = Strip(9);
    QPainter p(&strip);
    // Smoothed edges would mix the drawing with the magenta behind it, and those blended pixels
    // would no longer match the mask.
    p.setRenderHint(QPainter::Antialiasing, false);
    Document(p, 0 * kImageSize, QColor(40, 90, 200), false);
    Document(p, 1 * kImageSize, QColor(120, 120, 120), false);
    Folder(p, 2 * kImageSize, true);
    Folder(p, 3 * kImageSize, false);
    Well(p, 4 * kImageSize, QColor(20, 70, 190), true);
    Well(p, 5 * kImageSize, QColor(20, 70, 190), false);
    Well(p, 6 * kImageSize, QColor(110, 110, 110), true);
    Well(p, 7 * kImageSize, QColor(110, 110, 110), false);
    Document(p, 8 * kImageSize, QColor(200, 120, 30), true);
    return strip;
}

QImage StateStrip()
{
    QImage strip = Strip(4);
    QPainter p(&strip);
    // Drawing starts at cell 1. Cell 0 keeps the plain mask, so state 0 shows no picture.
    Box(p, 1 * kImageSize, 0, Qt::black);
    Box(p, 2 * kImageSize, 1, QColor(0, 130, 0));
    Box(p, 3 * kImageSize, 1, QColor(0, 70, 200));
    return strip;
}

} // namespace datasetimages
