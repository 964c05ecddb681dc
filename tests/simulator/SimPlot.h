/*
 * Save goes over the series twice: first to find the range they share, then to map each point
 * linearly into the plot rectangle and join it to the one before.
 */
#pragma once
// Draws a few traces into a PNG for a person to look at (QPainter on a QImage): each
// series is x,y pairs in its own colour, on shared axes with the ranges written in the
// corners and a title.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace simplot {

// Points are joined in the order they are stored, so a curve has to be sorted by the caller. An
// empty label leaves the series out of the legend.
struct Series {
    std::vector<std::pair<double, double>> points;
    QColor colour;
    QString label;
};

inline bool Save(const std::string& path, const QString& title, const QString& xLabel, const QString& yLabel,
                 const std::vector<Series>& series)
{
    const int w = 900, h = 560, left = 80, right = 20, top = 50, bottom = 60;
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The limits start the wrong way round, so the first point replaces all four.
    double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
    for (const Series& s : series)
        for (const auto& [x, y] : s.points) {
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    // A range without width would divide by zero in the mapping below; if every x is 5, the axis
    // runs from 5 to 6.
    if (!(x1 > x0))
        x1 = x0 + 1.0;
    if (!(y1 > y0))
        y1 = y0 + 1.0;
    // Keeps curves off the frame. The corner texts show the padded range: 0 to 10 becomes -0.5 to
    // 10.5.
    const double pad = 0.05 * (y1 - y0);
    y0 -= pad;
    y1 += pad;
    const QRectF plot(left, top, w - left - right, h - top - bottom);
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(plot);
    QFont font = p.font();
    font.setPixelSize(14);
    p.setFont(font);
    p.drawText(QRectF(0, 8, w, 30), Qt::AlignCenter, title);
    font.setPixelSize(12);
    p.setFont(font);
    p.drawText(QRectF(left, h - bottom + 5, 200, 20), Qt::AlignLeft, QString::number(x0, 'g', 5));
    p.drawText(QRectF(w - right - 200, h - bottom + 5, 200, 20), Qt::AlignRight, QString::number(x1, 'g', 5));
    p.drawText(QRectF(left, h - bottom + 25, w - left - right, 20), Qt::AlignCenter, xLabel);
    p.drawText(QRectF(0, top, left - 5, 20), Qt::AlignRight, QString::number(y1, 'g', 5));
    p.drawText(QRectF(0, h - bottom - 20, left - 5, 20), Qt::AlignRight, QString::number(y0, 'g', 5));
    // The rotation must apply to the y label alone, so the painter's state is put back after it.
    p.save();
    p.translate(15, top + plot.height() / 2);
    p.rotate(-90);
    p.drawText(QRectF(-150, -10, 300, 20), Qt::AlignCenter, yLabel);
    p.restore();
    int legend = 0;
    for (const Series& s : series) {
        p.setPen(QPen(s.colour, 1.5));
        QPointF last;
        bool first = true;
        for (const auto& [x, y] : s.points) {
            // Pixel rows grow downwards, so y is taken off the bottom edge. The plot is 800 pixels
            // wide: x = 5 in a range of 0 to 10 lands at 80 + 400 = 480.
            const QPointF pt(plot.left() + (x - x0) / (x1 - x0) * plot.width(),
                             plot.bottom() - (y - y0) / (y1 - y0) * plot.height());
            if (!first)
                p.drawLine(last, pt);
            last = pt;
            first = false;
        }
        // Only labelled series take a legend row, 16 pixels each, so no gaps appear.
        if (!s.label.isEmpty()) {
            p.drawLine(QPointF(left + 10, top + 12 + 16 * legend), QPointF(left + 40, top + 12 + 16 * legend));
            p.setPen(Qt::black);
            p.drawText(QPointF(left + 46, top + 16 + 16 * legend), s.label);
            ++legend;
        }
    }
    // Painting has to be finished before the image is saved; the result is false if the file could
    // not be written.
    p.end();
    return image.save(QString::fromStdString(path));
}

} // namespace simplot
