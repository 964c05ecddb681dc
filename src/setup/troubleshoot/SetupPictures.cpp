/*
 * Draws the setup pictures with QPainter calls and registers each drawing function under its
 * picture id. Most pictures begin with Fit, which maps the fixed canvas onto the control, and then
 * combine small helpers such as Case, Connector, Switch and Arrow in canvas coordinates. The
 * painter's pen, brush and font are shared state: helpers change them without putting them back,
 * though those that set a brush leave it empty at the end. A new picture should therefore set its
 * pen and brush before each shape that depends on them.
 */
#include "setup/troubleshoot/SetupPictures.h"

#include "platform/ui/resources/PictureResources.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace setuppictures {

namespace {

// Every drawing is made on a 200 x 150 canvas, fitted into the control keeping its shape.
constexpr double kCanvasW = 200.0;
constexpr double kCanvasH = 150.0;

const QColor kCase(70, 74, 80);
const QColor kPanel(150, 156, 162);
const QColor kArrow(200, 30, 30);
const QColor kGreen(30, 160, 60);
const QColor kRed(210, 35, 35);

// The smaller ratio keeps the whole canvas inside the area, and the spare room is split evenly. In
// a 400 x 200 area the scale is min(2, 1.333) = 1.333, so the drawing is 266.7 wide and starts
// 66.7 from the left. The transform is added to the painter's current one and stays in force, so
// call this once per picture, before drawing.
void Fit(QPainter& p, const QRectF& area)
{
    const double scale = std::min(area.width() / kCanvasW, area.height() / kCanvasH);
    // The shift comes before the scale because it is measured in the control's units; in the other
    // order it would be scaled too.
    p.translate(area.left() + (area.width() - kCanvasW * scale) / 2.0,
                area.top() + (area.height() - kCanvasH * scale) / 2.0);
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing, true);
}

// Leaves its font and a black pen on the painter, so a coloured or thick line drawn afterwards
// needs its pen set again. The size grows and shrinks with the canvas transform.
void Text(QPainter& p, const QRectF& box, const QString& text, double size = 7.0, bool bold = false)
{
    QFont font("Arial");
    font.setPointSizeF(size);
    font.setBold(bold);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, text);
}

void Arrow(QPainter& p, QPointF from, QPointF to)
{
    p.setPen(QPen(kArrow, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    // The two back corners of the head lie 8 units behind the tip, turned 0.45 radian to either
    // side of the shaft. For an arrow from (100, 8) to (100, 63) the angle is a right angle and
    // the corners fall at about (96.5, 55.8) and (103.5, 55.8).
    const double angle = std::atan2(to.y() - from.y(), to.x() - from.x());
    const double head = 8.0;
    QPainterPath tip;
    tip.moveTo(to);
    tip.lineTo(to.x() - head * std::cos(angle - 0.45), to.y() - head * std::sin(angle - 0.45));
    tip.lineTo(to.x() - head * std::cos(angle + 0.45), to.y() - head * std::sin(angle + 0.45));
    tip.closeSubpath();
    p.fillPath(tip, kArrow);
}

// The instrument seen from the front and a little above: its top panel and a side.
void Case(QPainter& p, const QRectF& front)
{
    // Depth comes from moving the back edges 18 right and 16 up, so the drawing reaches that far
    // beyond the given front. A front of (30, 40, 130, 95) extends to x = 178 and y = 24, which
    // callers must allow for within the canvas.
    QPainterPath top;
    top.moveTo(front.left(), front.top());
    top.lineTo(front.left() + 18, front.top() - 16);
    top.lineTo(front.right() + 18, front.top() - 16);
    top.lineTo(front.right(), front.top());
    top.closeSubpath();
    p.setPen(QPen(Qt::black, 1.0));
    p.fillPath(top, kPanel);
    // Only the outline is wanted here, but drawPath also fills with the current brush, so the
    // brush has to be empty on entry or it would cover the panel colour.
    p.drawPath(top);
    QPainterPath side;
    side.moveTo(front.right(), front.top());
    side.lineTo(front.right() + 18, front.top() - 16);
    side.lineTo(front.right() + 18, front.bottom() - 16);
    side.lineTo(front.right(), front.bottom());
    side.closeSubpath();
    p.fillPath(side, kCase.darker(130));
    p.drawPath(side);
    p.setBrush(kCase);
    p.drawRoundedRect(front, 3, 3);
    p.setBrush(Qt::NoBrush);
    Text(p, QRectF(front.left(), front.bottom() - 14, front.width(), 12), "TARNIVO", 6.5, true);
}

// A round connector: its shell and a ring of pins.
void Connector(QPainter& p, QPointF centre, double radius, int pins, const QString& label)
{
    p.setPen(QPen(Qt::black, 1.0));
    p.setBrush(QColor(190, 190, 190));
    p.drawEllipse(centre, radius, radius);
    p.setBrush(Qt::black);
    // One pin, or a smaller count, is drawn as a single centre contact, as on a coaxial socket.
    if (pins <= 1) {
        p.drawEllipse(centre, radius * 0.25, radius * 0.25);
    } else {
        for (int i = 0; i < pins; ++i) {
            // The ring starts at the right and runs clockwise on screen, since y grows downwards.
            // Six pins stand 60 degrees apart; with a radius of 12 they lie 6.6 from the centre.
            const double a = 2.0 * M_PI * i / pins;
            p.drawEllipse(QPointF(centre.x() + 0.55 * radius * std::cos(a), centre.y() + 0.55 * radius * std::sin(a)),
                          radius * 0.12, radius * 0.12);
        }
    }
    p.setBrush(Qt::NoBrush);
    // An empty label lets a caller place the text itself, which Connect needs because it draws the
    // connector under a squashed transform.
    if (!label.isEmpty())
        Text(p, QRectF(centre.x() - 30, centre.y() + radius + 1, 60, 16), label, 5.5);
}

void Lamp(QPainter& p, QPointF centre, const QColor& colour, const QString& label)
{
    p.setPen(QPen(Qt::black, 0.8));
    p.setBrush(colour);
    p.drawEllipse(centre, 5, 5);
    p.setBrush(Qt::NoBrush);
    Text(p, QRectF(centre.x() - 25, centre.y() + 6, 50, 10), label, 5.5);
}

// A toggle switch lever up (on).
void Switch(QPainter& p, QPointF centre)
{
    p.setPen(QPen(Qt::black, 1.0));
    p.setBrush(QColor(220, 220, 220));
    p.drawRoundedRect(QRectF(centre.x() - 10, centre.y() - 14, 20, 28), 3, 3);
    p.setBrush(QColor(40, 40, 40));
    p.drawEllipse(centre, 5, 5);
    // The thick round-ended pen makes the lever; it ends 20 above the centre, 6 beyond the top of
    // the plate.
    p.setPen(QPen(QColor(40, 40, 40), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre, QPointF(centre.x(), centre.y() - 20));
    p.setBrush(Qt::NoBrush);
    Text(p, QRectF(centre.x() + 11, centre.y() - 16, 20, 10), "ON", 6, true);
    Text(p, QRectF(centre.x() + 11, centre.y() + 6, 20, 10), "OFF", 6, true);
}

void Check(QPainter& p, QPointF centre, double size)
{
    QPainterPath path;
    path.moveTo(centre.x() - size, centre.y());
    path.lineTo(centre.x() - size * 0.3, centre.y() + size * 0.7);
    path.lineTo(centre.x() + size, centre.y() - size * 0.8);
    p.setPen(QPen(kGreen, size * 0.35, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The tick is an open path, and a brush left set would fill it as a triangle, so callers must
    // arrive with an empty brush.
    p.drawPath(path);
}

void Cross(QPainter& p, QPointF centre, double size)
{
    // The size is half the width of the mark, so a size of 16 spans 32 units plus the pen, whose
    // width grows with the size.
    p.setPen(QPen(kRed, size * 0.35, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(centre.x() - size, centre.y() - size), QPointF(centre.x() + size, centre.y() + size));
    p.drawLine(QPointF(centre.x() - size, centre.y() + size), QPointF(centre.x() + size, centre.y() - size));
}

// --- the pictures

void MasterSwitch(QPainter& p, const QRectF& area)
{
    Fit(p, area);
    p.setPen(QPen(Qt::black, 1.0));
    p.setBrush(kPanel);
    p.drawRoundedRect(QRectF(40, 20, 120, 110), 4, 4);
    p.setBrush(Qt::NoBrush);
    Text(p, QRectF(40, 24, 120, 12), "MASTER SWITCH", 7, true);
    Switch(p, QPointF(100, 80));
    Arrow(p, QPointF(175, 40), QPointF(112, 66));
}

void PowerPanel(QPainter& p, const QRectF& area, bool arrow)
{
    Fit(p, area);
    p.setPen(QPen(Qt::black, 1.0));
    p.setBrush(kPanel);
    p.drawRoundedRect(QRectF(15, 15, 170, 120), 4, 4);
    p.setBrush(Qt::NoBrush);
    Text(p, QRectF(15, 18, 170, 12), "POWER PANEL", 7, true);
    Switch(p, QPointF(55, 80));
    Text(p, QRectF(25, 108, 60, 10), "POWER", 6, true);
    Lamp(p, QPointF(110, 55), kGreen, "BATTERY");
    Lamp(p, QPointF(150, 55), kGreen, "AMP POWER");
    Connector(p, QPointF(130, 98), 10, 3, "CHARGER");
    // The flag is the only difference between the two power panel pictures. The tip stops just
    // above the switch plate's upper left corner at (45, 66).
    if (arrow)
        Arrow(p, QPointF(20, 40), QPointF(45, 64));
}

void TopPanel(QPainter& p, const QRectF& area, bool redButton, bool fivePin)
{
    Fit(p, area);
    p.setPen(QPen(Qt::black, 1.0));
    p.setBrush(kPanel);
    p.drawRoundedRect(QRectF(20, 25, 160, 112), 5, 5);
    p.setBrush(Qt::NoBrush);
    Connector(p, QPointF(55, 75), 12, 6, "6-PIN TEST OUTPUT");
    Connector(p, QPointF(100, 75), 9, 1, "COAX TEST OUTPUT");
    p.setPen(QPen(Qt::black, 1.0));
    // The button colour and the extra connector below are what tell the models' panels apart; the
    // rest of the layout is common.
    p.setBrush(redButton ? kRed : QColor(60, 60, 60));
    p.drawEllipse(QPointF(145, 75), 9, 9);
    p.setBrush(Qt::NoBrush);
    Text(p, QRectF(115, 86, 60, 16), "TEST BUTTON", 5.5);
    Arrow(p, QPointF(40, 8), QPointF(52, 60));
    Arrow(p, QPointF(100, 8), QPointF(100, 63));
    Arrow(p, QPointF(170, 8), QPointF(148, 63));
    if (fivePin) {
        // The label is left empty because Connector would put it below the ring, across the
        // panel's lower edge at y = 137; it is drawn to the right instead.
        Connector(p, QPointF(100, 122), 7, 5, {});
        Text(p, QRectF(110, 112, 66, 20), "5-PIN TEST OUTPUT", 5.5);
        Arrow(p, QPointF(62, 148), QPointF(94, 127));
    }
}

// The instrument with a test output on its top and an input on its side, an arrow at each.
void Connect(QPainter& p, const QRectF& area, int topPins, int sidePins, const QString& topLabel,
             const QString& sideLabel)
{
    Fit(p, area);
    const QRectF front(30, 55, 120, 80);
    Case(p, front);
    // The top panel's output, seen at an angle.
    p.save();
    // Halving the height turns the round connector into an ellipse 20 wide and 10 high, lying in
    // the top face between y = 39 and 55. The save and restore around it keep the squash away from
    // the label and arrow that follow.
    p.translate(95, 47);
    p.scale(1.0, 0.5);
    Connector(p, QPointF(0, 0), 10, topPins, {});
    p.restore();
    Text(p, QRectF(60, 2, 80, 10), topLabel, 6, true);
    Arrow(p, QPointF(100, 12), QPointF(96, 42));
    // The input on the side.
    p.save();
    // Here the width is halved instead, giving an ellipse from x = 154 to 164 on the side face,
    // which runs from 150 to 168.
    p.translate(159, 95);
    p.scale(0.5, 1.0);
    Connector(p, QPointF(0, 0), 10, sidePins, {});
    p.restore();
    // The side label stands on one line under the case's side, clear of the drawing.
    Text(p, QRectF(100, 136, 100, 13), sideLabel, 6, true);
    Arrow(p, QPointF(195, 85), QPointF(166, 94));
}

void CablePlug(QPainter& p, const QRectF& area)
{
    Fit(p, area);
    // The connector on the left, the plug coming in from the right.
    p.setPen(QPen(Qt::black, 1.0));
    p.setBrush(QColor(190, 190, 190));
    p.drawRect(QRectF(20, 55, 40, 40));
    p.setBrush(Qt::black);
    // The pins stand at y = 62, 73 and 84 and end at x = 74, leaving a gap of 21 before the plug
    // at 95, so the two read as not yet joined.
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(60, 62 + i * 11, 14, 3));
    p.setBrush(QColor(40, 40, 40));
    p.drawRoundedRect(QRectF(95, 55, 50, 40), 4, 4);
    p.setPen(QPen(QColor(40, 40, 40), 8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(145, 75), QPointF(190, 75));
    p.setBrush(Qt::NoBrush);
    Arrow(p, QPointF(130, 35), QPointF(85, 35));
    Text(p, QRectF(10, 100, 60, 20), "TARNIVO", 6, true);
    Text(p, QRectF(90, 100, 70, 20), "TRANSDUCER CABLE", 6, true);
}

// The instrument case with its screen, and a mark on the screen.
void Screen(QPainter& p, const QRectF& area, int mark)
{
    Fit(p, area);
    const QRectF front(30, 40, 130, 95);
    Case(p, front);
    const QRectF screen(50, 52, 90, 55);
    p.setPen(QPen(Qt::black, 1.0));
    p.setBrush(QColor(200, 222, 200));
    p.drawRect(screen);
    p.setBrush(Qt::NoBrush);
    // Only the sign of the mark counts: positive draws a tick, negative a cross, and zero leaves
    // the screen blank.
    if (mark > 0)
        Check(p, screen.center(), 18);
    else if (mark < 0)
        Cross(p, screen.center(), 16);
}

void ConnectionMade(QPainter& p, const QRectF& area)
{
    Fit(p, area);
    Case(p, QRectF(30, 50, 120, 85));
    // The large tick spans x = 57 to 133 and stays above the name at the foot of the case.
    Check(p, QPointF(95, 80), 38);
}

void SerialCable(QPainter& p, const QRectF& area)
{
    Fit(p, area);
    // A laptop: its screen and its base, the cable entering the base's side.
    p.setPen(QPen(Qt::black, 1.0));
    p.setBrush(QColor(60, 60, 66));
    p.drawRoundedRect(QRectF(40, 20, 100, 70), 3, 3);
    p.setBrush(QColor(120, 160, 210));
    p.drawRect(QRectF(47, 27, 86, 56));
    QPainterPath base;
    base.moveTo(40, 92);
    base.lineTo(140, 92);
    base.lineTo(160, 118);
    base.lineTo(20, 118);
    base.closeSubpath();
    p.fillPath(base, QColor(90, 90, 96));
    p.drawPath(base);
    p.setBrush(QColor(40, 40, 40));
    p.drawRect(QRectF(152, 100, 12, 8));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(40, 40, 40), 4, Qt::SolidLine, Qt::RoundCap));
    // The cable leaves the plug's right edge, 152 + 12 = 164, at the middle of its height.
    p.drawLine(QPointF(164, 104), QPointF(195, 104));
    Arrow(p, QPointF(185, 135), QPointF(160, 111));
    Text(p, QRectF(100, 125, 70, 20), "SERIAL CABLE", 6, true);
}


// The polished-rod transducer from the front: its body with the label, the connector on the
// left and the adjusting screw on the right.
void PrtBody(QPainter& p, const QRectF& area)
{
    Fit(p, area);
    p.setPen(QPen(Qt::black, 1.0));
    p.setBrush(QColor(180, 184, 190));
    p.drawRoundedRect(QRectF(45, 45, 110, 60), 8, 8);
    p.setBrush(QColor(235, 235, 220));
    p.drawRect(QRectF(70, 58, 60, 22));
    Text(p, QRectF(70, 58, 60, 22), "PRT", 8, true);
    p.setBrush(QColor(60, 60, 60));
    p.drawRect(QRectF(25, 65, 20, 20));
    p.setBrush(QColor(120, 120, 120));
    p.drawRect(QRectF(155, 70, 30, 10));
    // The knob starts at x = 183, 2 before the end of the shaft, so that the two join without a
    // gap.
    p.drawEllipse(QRectF(183, 62, 12, 26));
    p.setBrush(Qt::NoBrush);
    Text(p, QRectF(5, 95, 60, 20), "CONNECTOR", 6, true);
    Text(p, QRectF(140, 95, 60, 20), "ADJUSTING SCREW", 6, true);
}

// The transducer clamped on the polished rod, its cable hanging from the connector.
void PrtOnRod(QPainter& p, const QRectF& area)
{
    Fit(p, area);
    p.setPen(QPen(Qt::black, 1.0));
    p.setBrush(QColor(200, 200, 205));
    // The rod is painted first, so the bar and the transducer body drawn later cover it and appear
    // in front.
    p.drawRect(QRectF(92, 5, 16, 140));
    p.setBrush(QColor(70, 70, 76));
    p.drawRect(QRectF(50, 10, 100, 10));
    Text(p, QRectF(150, 5, 50, 20), "CARRIER BAR", 6, true);
    p.setBrush(QColor(180, 184, 190));
    p.drawRoundedRect(QRectF(75, 60, 50, 36), 5, 5);
    p.setBrush(QColor(60, 60, 60));
    p.drawRect(QRectF(62, 70, 13, 14));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(40, 40, 40), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(62, 77), QPointF(30, 77));
    // Both cable pieces share the point (30, 77), where their round ends fill the corner.
    p.drawLine(QPointF(30, 77), QPointF(30, 140));
    Arrow(p, QPointF(165, 55), QPointF(128, 72));
    Text(p, QRectF(135, 40, 64, 14), "TRANSDUCER", 6, true);
}

// A yellow panel that says in red that the transducer may hang upside down.
void UpsideDown(QPainter& p, const QRectF& area, const QString& what)
{
    // Works in the control's own coordinates without Fit, so the panel fills the area whatever its
    // shape.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(kRed, 2.0));
    p.setBrush(QColor(255, 230, 40));
    // The inset of 1 keeps the frame, 2 wide and centred on the edge, inside the area.
    p.drawRect(area.adjusted(1, 1, -1, -1));
    QFont font("Arial");
    font.setBold(true);
    // A fifth of the height, but at least 9 pixels: a height of 100 gives 20, while 40 would give
    // 8 and is raised to 9.
    font.setPixelSize(std::max(9, static_cast<int>(area.height() / 5)));
    p.setFont(font);
    p.drawText(area.adjusted(4, 2, -4, -2), Qt::AlignCenter | Qt::TextWordWrap,
               "WARNING!\n" + what + " MAY BE UPSIDE DOWN");
}

} // namespace

// May be called repeatedly and from several threads: call_once lets one call add the pictures
// while others wait for it to finish. Nothing is drawn here.
void Register()
{
    static std::once_flag done;
    std::call_once(done, [] {
        PictureResources::Add(kMasterSwitch, MasterSwitch);
        // Functions that need more than a painter and an area are wrapped in lambdas that fix the
        // extra arguments.
        PictureResources::Add(kPowerPanelArrow, [](QPainter& p, const QRectF& a) { PowerPanel(p, a, true); });
        PictureResources::Add(kPowerPanel, [](QPainter& p, const QRectF& a) { PowerPanel(p, a, false); });
        PictureResources::Add(kTopPanel, [](QPainter& p, const QRectF& a) { TopPanel(p, a, true, false); });
        PictureResources::Add(kTopPanelK2, [](QPainter& p, const QRectF& a) { TopPanel(p, a, true, true); });
        PictureResources::Add(kTopPanelK3, [](QPainter& p, const QRectF& a) { TopPanel(p, a, false, false); });
        // One drawing serves all three ids, so a model that is to look different must be taken out
        // of this list. The 1 and 1 are the pin counts of the top and side connectors.
        for (int id : {int{kCoaxConnect}, int{kCoaxConnectK2}, int{kCoaxConnectK3}})
            PictureResources::Add(id, [](QPainter& p, const QRectF& a) {
                Connect(p, a, 1, 1, "COAX TEST OUTPUT", "COAX A/D INPUT");
            });
        // Same drawing as the coaxial one, with a ring of 6 pins on top and 8 at the side.
        for (int id : {int{kMasterCable}, int{kMasterCableK2}, int{kMasterCableK3}})
            PictureResources::Add(id, [](QPainter& p, const QRectF& a) {
                Connect(p, a, 6, 8, "6-PIN TEST OUTPUT", "8-PIN A/D INPUT");
            });
        PictureResources::Add(kCablePlug, CablePlug);
        PictureResources::Add(kPrtBody, PrtBody);
        PictureResources::Add(kPrtOnRod, PrtOnRod);
        PictureResources::Add(kPrtUpsideDown, [](QPainter& p, const QRectF& a) { UpsideDown(p, a, "PRT"); });
        PictureResources::Add(kAccelUpsideDown,
                              [](QPainter& p, const QRectF& a) { UpsideDown(p, a, "TRANSDUCER"); });
        PictureResources::Add(kConnectionMade, ConnectionMade);
        PictureResources::Add(kSerialCable, SerialCable);
        // These three share one drawing and differ only in the mark passed: 0 for blank, 1 for the
        // tick, -1 for the cross.
        PictureResources::Add(kDiagnosticPlain, [](QPainter& p, const QRectF& a) { Screen(p, a, 0); });
        PictureResources::Add(kDiagnosticPassed, [](QPainter& p, const QRectF& a) { Screen(p, a, 1); });
        PictureResources::Add(kDiagnosticFailed, [](QPainter& p, const QRectF& a) { Screen(p, a, -1); });
    });
}

} // namespace setuppictures
