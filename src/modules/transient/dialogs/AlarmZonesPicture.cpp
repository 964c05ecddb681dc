#include "modules/transient/dialogs/AlarmZonesPicture.h"

#include "platform/ui/resources/PictureResources.h"

#include <QPainter>

#include <mutex>

namespace alarmzones {

namespace {

void DrawZones(QPainter& p, const QRectF& area)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const double w = area.width(), h = area.height();
    const double top = area.top(), left = area.left();
    const double shallow = top + kShallowAt * h;
    const double deep = top + kDeepAt * h;
    const double bottom = area.bottom();
    const QColor limit = QColor::fromRgb(kLimitRgb);

    // Ground at the surface, the well bore through it.
    const double surface = top + 0.07 * h;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(214, 196, 160));
    p.drawRect(QRectF(left, surface, w, bottom - surface));
    const QRectF bore(left + 0.08 * w, surface, 0.22 * w, bottom - surface);
    // Gas above the liquid, the liquid column from a level between the limits down.
    const double level = (shallow + deep) / 2.0;
    p.setBrush(QColor(236, 240, 244));
    p.drawRect(QRectF(bore.left(), bore.top(), bore.width(), level - bore.top()));
    p.setBrush(QColor(120, 160, 210));
    p.drawRect(QRectF(bore.left(), level, bore.width(), bottom - level));
    // Casing walls and the tubing in the middle of the bore.
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.drawLine(QPointF(bore.left(), surface - 0.04 * h), QPointF(bore.left(), bottom));
    p.drawLine(QPointF(bore.right(), surface - 0.04 * h), QPointF(bore.right(), bottom));
    p.setPen(QPen(QColor(90, 90, 90), 1.0));
    const double tubing = bore.center().x();
    p.drawLine(QPointF(tubing - 0.025 * w, surface - 0.04 * h), QPointF(tubing - 0.025 * w, bottom));
    p.drawLine(QPointF(tubing + 0.025 * w, surface - 0.04 * h), QPointF(tubing + 0.025 * w, bottom));

    // The two limits across the whole picture, towards their fields.
    p.setPen(QPen(limit, 1.5, Qt::DashLine));
    p.drawLine(QPointF(left, shallow), QPointF(area.right(), shallow));
    p.drawLine(QPointF(left, deep), QPointF(area.right(), deep));

    // The zones named beside the well, each in the middle of its band.
    QFont font = p.font();
    font.setPointSizeF(7.0);
    p.setFont(font);
    p.setPen(Qt::black);
    const double textLeft = bore.right() + 0.06 * w;
    const QRectF band1(textLeft, surface, area.right() - textLeft, shallow - surface);
    const QRectF band2(textLeft, shallow, area.right() - textLeft, deep - shallow);
    const QRectF band3(textLeft, deep, area.right() - textLeft, bottom - deep);
    p.drawText(band1, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("1: Shallow"));
    p.drawText(band2, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("2: Between"));
    p.drawText(band3, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("3: Deep"));
    p.restore();
}

} // namespace

void Register()
{
    static std::once_flag done;
    std::call_once(done, [] { PictureResources::Add(kPicture, &DrawZones); });
}

} // namespace alarmzones
