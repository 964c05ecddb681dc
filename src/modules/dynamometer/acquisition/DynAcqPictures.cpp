#include "modules/dynamometer/acquisition/DynAcqPictures.h"

#include "modules/dynamometer/acquisition/DynAcqTexts.h"
#include "platform/ui/resources/PictureResources.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <mutex>

namespace dynpictures {

namespace {

// Both drawings are made on a 200 x 150 canvas, fitted into the control keeping its shape.
constexpr double kCanvasW = 200.0;
constexpr double kCanvasH = 150.0;

void Fit(QPainter& p, const QRectF& area)
{
    const double scale = std::min(area.width() / kCanvasW, area.height() / kCanvasH);
    p.translate(area.left() + (area.width() - kCanvasW * scale) / 2.0,
                area.top() + (area.height() - kCanvasH * scale) / 2.0);
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing, true);
}

void Label(QPainter& p, const QRectF& box, const char* text, double size, bool bold = false)
{
    QFont font("Arial");
    font.setPointSizeF(size);
    font.setBold(bold);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, text);
}

// A yellow warning triangle with a lightning bolt.
void HighVoltage(QPainter& p, const QRectF& area)
{
    p.save();
    Fit(p, area);
    QPainterPath triangle;
    triangle.moveTo(100, 6);
    triangle.lineTo(190, 144);
    triangle.lineTo(10, 144);
    triangle.closeSubpath();
    p.fillPath(triangle, QColor(250, 205, 20));
    p.setPen(QPen(Qt::black, 7.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(triangle);
    QPainterPath bolt;
    bolt.moveTo(112, 40);
    bolt.lineTo(80, 96);
    bolt.lineTo(100, 96);
    bolt.lineTo(86, 134);
    bolt.lineTo(124, 80);
    bolt.lineTo(104, 80);
    bolt.lineTo(118, 40);
    bolt.closeSubpath();
    p.fillPath(bolt, Qt::black);
    p.restore();
}

// The rod hanging from the carrier bar of the horsehead's bridle, the transducer on the bar,
// the clamp on the rod above it.
void PolishedRodTransducer(QPainter& p, const QRectF& area)
{
    p.save();
    Fit(p, area);
    const QColor steel(150, 156, 162), dark(70, 74, 80), sensor(40, 110, 190);
    p.setPen(QPen(Qt::black, 1.0));
    // Bridle cables.
    p.setPen(QPen(dark, 2.0));
    p.drawLine(QPointF(52, 4), QPointF(52, 84));
    p.drawLine(QPointF(108, 4), QPointF(108, 84));
    // Carrier bar.
    p.setPen(QPen(Qt::black, 1.0));
    p.setBrush(steel);
    p.drawRect(QRectF(40, 84, 80, 12));
    // Polished rod through the bar, the transducer and the clamp.
    p.setBrush(QColor(205, 208, 212));
    p.drawRect(QRectF(76, 20, 8, 126));
    // Transducer on the bar.
    p.setBrush(sensor);
    p.drawRoundedRect(QRectF(64, 66, 32, 18), 3, 3);
    // Rod clamp on the transducer.
    p.setBrush(dark);
    p.drawRect(QRectF(62, 52, 36, 14));
    // Cable to the instrument.
    p.setPen(QPen(sensor, 2.0));
    p.setBrush(Qt::NoBrush);
    QPainterPath cable;
    cable.moveTo(96, 75);
    cable.cubicTo(130, 75, 140, 110, 170, 112);
    p.drawPath(cable);
    p.setPen(QPen(Qt::black, 1.0));
    Label(p, QRectF(124, 40, 74, 24), "Polished Rod Transducer", 7.5, true);
    Label(p, QRectF(124, 8, 74, 18), "Rod Clamp", 7.0);
    Label(p, QRectF(0, 100, 40, 18), "Carrier Bar", 7.0);
    Label(p, QRectF(140, 114, 60, 18), "To Tarnivo", 7.0);
    p.setPen(QPen(Qt::black, 0.8));
    p.drawLine(QPointF(140, 22), QPointF(98, 58));
    p.drawLine(QPointF(124, 52), QPointF(96, 72));
    p.drawLine(QPointF(20, 102), QPointF(40, 92));
    p.restore();
}

} // namespace

void Register()
{
    static std::once_flag done;
    std::call_once(done, [] {
        PictureResources::Add(dynacq::kPictureHighVoltage, &HighVoltage);
        PictureResources::Add(dynacq::kPicturePolishedRodTransducer, &PolishedRodTransducer);
    });
}

} // namespace dynpictures
