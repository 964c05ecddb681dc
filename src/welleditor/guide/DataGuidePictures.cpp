/*
 * Draws the guide's pictures in code and records them as scalable metafiles. Make picks a drawing
 * function by resource number, plays it into a QPicture over a white ground and wraps the result
 * with its frame size. The drawing functions share one fixed coordinate frame, with y growing
 * downward, and the helpers for the well, the closed cards and the bottom caption. They set pens,
 * brushes and fonts on the shared painter without restoring them, so the order of calls within a
 * function matters.
 */
#include "welleditor/guide/DataGuidePictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPicture>

#include <cmath>

namespace dataguidepictures {

namespace {

// Every picture is drawn on a 196 x 158 frame (the control's shape).
constexpr double kW = 196;
// The frame is twice the 98 x 79 dialog units that the guide page gives a picture.
constexpr double kH = 158;
const QColor kEarth(196, 164, 120);
const QColor kSteel(90, 90, 100);
const QColor kFluid(40, 110, 200);
const QColor kInk(20, 20, 20);

// The default y of 134 puts the 22-high text box at 134 to 156, just inside the frame; drawings
// keep above it. Sets its own font and pen, so it can follow whatever was drawn before.
void Caption(QPainter& p, const QString& text, double y = kH - 24)
{
    QFont font("Liberation Sans");
    font.setPixelSize(17);
    font.setBold(true);
    p.setFont(font);
    p.setPen(kInk);
    p.drawText(QRectF(0, y, kW, 22), Qt::AlignCenter, text);
}

// Casing and tubing down the middle, fluid from the given depth (0 to 1 of the well's length).
void Well(QPainter& p, double fluidLevel)
{
    p.fillRect(QRectF(0, 20, kW, kH - 48), kEarth);
    const double top = 20, bottom = kH - 30;
    // The bore runs from 20 to 128, so a level of 0.55 lies at 20 + 108 * 0.55 = 79.4. A larger
    // fraction means deeper fluid.
    const double level = top + (bottom - top) * fluidLevel;
    // White first, then fluid over the lower part; the pipe walls come last so that the fills do
    // not cover them.
    p.fillRect(QRectF(84, top, 28, bottom - top), Qt::white);
    p.fillRect(QRectF(84, level, 28, bottom - level), kFluid);
    p.setPen(QPen(kSteel, 3));
    p.drawLine(QPointF(84, top - 10), QPointF(84, bottom));
    p.drawLine(QPointF(112, top - 10), QPointF(112, bottom));
    p.setPen(QPen(kSteel, 2));
    // The tubing ends 6 above the casing's bottom, leaving it open to the fluid.
    p.drawLine(QPointF(95, top - 14), QPointF(95, bottom - 6));
    p.drawLine(QPointF(101, top - 14), QPointF(101, bottom - 6));
}

void LiquidLevel(QPainter& p)
{
    Well(p, 0.55);
    // The acoustic trace beside the well: a kick at the surface, an echo at the liquid.
    QPainterPath trace;
    // The first point of the loop is (160, 22), so the trace begins with a level stroke from the
    // well's side to its centre line.
    trace.moveTo(130, 22);
    for (int i = 0; i <= 100; ++i) {
        const double y = 22 + i * 0.98;
        // The surface kick starts at amplitude 14 and fades by a factor e every 6 steps. The echo
        // replaces the small noise for i from 51 to 65. Its middle, i = 58, lies at y = 22 + 56.84
        // = 78.84, next to the fluid level of 79.4, so changing the 0.55 above means moving the
        // echo too.
        const double x = 160 + 14 * std::exp(-i / 6.0) * std::sin(i * 1.7) +
                         (std::abs(i - 58) < 8 ? 16 * std::sin((i - 50) * 0.8) : 1.5 * std::sin(i * 2.3));
        trace.lineTo(x, y);
    }
    p.setPen(QPen(QColor(200, 0, 0), 2));
    p.drawPath(trace);
    Caption(p, "Liquid Level");
}

void BottomHolePressure(QPainter& p)
{
    Well(p, 0.35);
    p.setPen(QPen(QColor(200, 0, 0), 3));
    // An arrow at y = 122, pointing at the casing wall (x = 84) just above the bottom at 128.
    p.drawLine(QPointF(60, kH - 36), QPointF(80, kH - 36));
    p.drawLine(QPointF(74, kH - 42), QPointF(80, kH - 36));
    p.drawLine(QPointF(74, kH - 30), QPointF(80, kH - 36));
    QFont font("Liberation Sans");
    font.setPixelSize(20);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(200, 0, 0));
    p.drawText(QRectF(4, kH - 70, 76, 24), Qt::AlignCenter, "BHP");
    Caption(p, "Bottom Hole Pressure");
}

void InflowPerformance(QPainter& p)
{
    const QRectF plot(34, 14, 146, 104);
    p.setPen(QPen(kInk, 2));
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    QPainterPath curve;
    for (int i = 0; i <= 50; ++i) {
        const double q = i / 50.0;                       // rate, 0 to 1
        const double pwf = 1 - 0.2 * q - 0.8 * q * q;    // the pressure left at that rate
        // Pressure is subtracted from the bottom edge because y grows downward. At q = 0.5 the
        // pressure is 0.7, giving the point (107, 45.2); the curve runs from the top left corner
        // to the bottom right one.
        const QPointF pt(plot.left() + q * plot.width(), plot.bottom() - pwf * plot.height());
        if (i == 0)
            curve.moveTo(pt);
        else
            curve.lineTo(pt);
    }
    p.setPen(QPen(QColor(0, 120, 0), 3));
    p.drawPath(curve);
    QFont font("Liberation Sans");
    font.setPixelSize(13);
    p.setFont(font);
    p.setPen(kInk);
    p.drawText(QRectF(0, 50, 32, 16), Qt::AlignCenter, "Pwf");
    p.drawText(QRectF(plot.left(), plot.bottom() + 1, plot.width(), 14), Qt::AlignCenter, "Rate");
    Caption(p, "IPR");
}

void PressureTransient(QPainter& p)
{
    QFont font("Liberation Sans");
    font.setPixelSize(24);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0, 70, 150));
    // The text is the whole picture, so it takes nearly the full frame and no caption is added.
    p.drawText(QRectF(0, 8, kW, kH - 16), Qt::AlignCenter | Qt::TextWordWrap, "Pressure\nTransient\nTest");
}

// A closed card: a surface card (tilted) or a pump card (square).
void Card(QPainter& p, const QRectF& r, bool surface)
{
    // The surface outline closes by having its second curve end at the starting point; the pump
    // outline is a parallelogram leaning by a tenth of its width. Pen and brush are the caller's.
    QPainterPath card;
    if (surface) {
        card.moveTo(r.left(), r.bottom() - r.height() * 0.2);
        card.cubicTo(r.left() + r.width() * 0.2, r.top(), r.left() + r.width() * 0.5, r.top(), r.right(), r.top() + r.height() * 0.15);
        card.cubicTo(r.right() - r.width() * 0.1, r.bottom(), r.left() + r.width() * 0.4, r.bottom(), r.left(), r.bottom() - r.height() * 0.2);
    } else {
        card.moveTo(r.left(), r.bottom());
        card.lineTo(r.left() + r.width() * 0.1, r.top());
        card.lineTo(r.right(), r.top());
        card.lineTo(r.right() - r.width() * 0.1, r.bottom());
        card.closeSubpath();
    }
    p.drawPath(card);
}

void PumpCard(QPainter& p)
{
    p.setPen(QPen(QColor(0, 0, 170), 2.5));
    Card(p, QRectF(30, 8, 136, 50), true);
    p.setPen(QPen(QColor(200, 0, 0), 2.5));
    Card(p, QRectF(40, 72, 116, 40), false);
    Caption(p, "Pump Card");
}

void GearboxTorque(QPainter& p)
{
    // A beam unit: base, samson post, walking beam, horse head, crank.
    p.setPen(QPen(kSteel, 4));
    p.drawLine(QPointF(20, 112), QPointF(120, 112));
    p.drawLine(QPointF(70, 112), QPointF(70, 40));
    p.drawLine(QPointF(18, 38), QPointF(110, 40));
    p.setBrush(kSteel);
    p.drawRect(QRectF(8, 28, 14, 34));
    // Without this the filled horse head's brush would also fill the crank circle and the torque
    // curve, as Qt fills an open path too.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(104, 92), 12, 12);
    p.drawLine(QPointF(104, 92), QPointF(104, 42));
    // The torque over a stroke.
    QPainterPath torque;
    for (int i = 0; i <= 60; ++i) {
        const double x = 126 + i;
        // One full sine wave plus a smaller one at twice the frequency, about the axis at y = 70:
        // 40 at i = 15, 70 at i = 30 and 100 at i = 45.
        const double y = 70 - 30 * std::sin(i * 6.283 / 60) - 8 * std::sin(i * 12.566 / 60);
        if (i == 0)
            torque.moveTo(x, y);
        else
            torque.lineTo(x, y);
    }
    p.setPen(QPen(QColor(200, 0, 0), 2.5));
    p.drawPath(torque);
    p.setPen(QPen(kInk, 1));
    p.drawLine(QPointF(126, 70), QPointF(188, 70));
    Caption(p, "Gearbox Torque");
}

void MotorPower(QPainter& p)
{
    p.setPen(QPen(kInk, 2));
    p.setBrush(QColor(70, 110, 170));
    p.drawRoundedRect(QRectF(40, 30, 100, 66), 10, 10);
    p.setBrush(kSteel);
    p.drawRect(QRectF(140, 56, 30, 12));
    p.drawRect(QRectF(50, 96, 80, 12));
    p.setPen(QPen(Qt::white, 2));
    for (int i = 0; i < 5; ++i)
        p.drawLine(QPointF(52 + i * 18, 38), QPointF(52 + i * 18, 88));
    // A lightning bolt for the electric power.
    p.setPen(Qt::NoPen);
    // With the pen switched off the bolt is filled without an outline. It comes after the motor's
    // ribs so that it lies over them.
    p.setBrush(QColor(255, 200, 0));
    const QPointF bolt[] = {{98, 36}, {80, 64}, {92, 64}, {84, 90}, {106, 58}, {94, 58}};
    p.drawPolygon(bolt, 6);
    Caption(p, "Motor Power");
}

void LiftingCost(QPainter& p)
{
    QFont font("Liberation Serif");
    font.setPixelSize(96);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0, 120, 40));
    p.drawText(QRectF(0, 0, kW, kH - 30), Qt::AlignCenter, "$");
    Caption(p, "Lifting Cost");
}

}  // namespace

// The numbers here must match the resource ids in the guide page's table; an unlisted one returns
// before the null draw pointer could be called.
CEnhMetaFile Make(int resourceId)
{
    void (*draw)(QPainter&) = nullptr;
    switch (resourceId) {
    case 419: draw = &LiquidLevel; break;
    case 420: draw = &BottomHolePressure; break;
    case 421: draw = &InflowPerformance; break;
    case 433: draw = &PressureTransient; break;
    case 423: draw = &PumpCard; break;
    case 418: draw = &GearboxTorque; break;
    case 424: draw = &MotorPower; break;
    case 425: draw = &LiftingCost; break;
    default: return {};
    }
    QPicture picture;
    {
        // The inner block ends the painter, and with it the recording, before the picture is moved
        // out below.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(QRectF(0, 0, kW, kH), Qt::white);
        draw(painter);
    }
    return CEnhMetaFile(std::move(picture), QRectF(0, 0, kW, kH));
}

}  // namespace dataguidepictures
