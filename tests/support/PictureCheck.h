#pragma once
// What a saved picture of a screen must show, so that a picture test fails when the screen it
// photographs is broken: not one flat colour, and the controls a person works with (buttons,
// edits, lists, combo boxes) shown whole inside the picture and drawn there, not left blank.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QColor>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QRect>
#include <QSet>
#include <QString>
#include <QWidget>

#include <gmock/gmock.h>  // the tests expect PictureFaults IsEmpty()

#include <cstdlib>
#include <string>
#include <vector>

namespace uitest {

// Distinct colours in the part of the image inside area, counted up to `enough`.
inline int ColoursIn(const QImage& image, QRect area, int enough = 8)
{
    area = area.intersected(image.rect());
    QSet<QRgb> seen;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            seen.insert(image.pixel(x, y));
            if (seen.size() >= enough)
                return enough;
        }
    return static_cast<int>(seen.size());
}

// Whether some pixel of the image has the colour, each channel within the tolerance (lines and
// markers are drawn smoothed, so only their middle has the colour exactly).
// With an area, only pixels inside it count (a marker's column, a curve's stretch).
inline bool HasColour(const QImage& image, const QColor& colour, int tolerance = 24, QRect area = {})
{
    area = area.isNull() ? image.rect() : area.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) <= tolerance && std::abs(c.green() - colour.green()) <= tolerance &&
                std::abs(c.blue() - colour.blue()) <= tolerance)
                return true;
        }
    return false;
}

// Whether the widget is one a person works with on a screen. The edit field inside an editable
// combo box or a spin box is part of that control (an empty one is one flat colour), so only
// the outer control counts.
inline bool IsControl(const QWidget* w)
{
    const bool control = qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
                         qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractItemView*>(w);
    const QWidget* parent = w->parentWidget();
    return control && !(parent && (qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent)));
}

// What the picture of the window (as grab() took it) fails to show: an empty list when it is
// not flat and every visible control of the window lies whole inside it with more than one
// colour where it stands; otherwise one line per fault, naming the control by its class and text.
inline std::vector<std::string> PictureFaults(const QWidget* window, const QImage& image)
{
    std::vector<std::string> faults;
    if (image.isNull() || ColoursIn(image, image.rect(), 3) < 3) {
        faults.push_back("the picture is blank");
        return faults;
    }
    const double scale = image.devicePixelRatio();  // image pixels per widget pixel
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!IsControl(w) || w->window() != window->window() || !w->isVisibleTo(window) ||
            w->visibleRegion().isEmpty())
            continue;
        const QRect at(w->mapTo(window, QPoint(0, 0)) * scale, w->size() * scale);
        QString text;
        if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            text = b->text();
        else if (const auto* e = qobject_cast<const QLineEdit*>(w))
            text = e->text();
        const std::string name = std::string(w->metaObject()->className()) + " \"" + text.toStdString() + "\"";
        if (!image.rect().contains(at))
            faults.push_back(name + " lies outside the picture");
        else if (ColoursIn(image, at, 2) < 2)
            faults.push_back(name + " is not drawn");
    }
    return faults;
}

// Takes the picture of the window, saves it to path (a PNG) and returns what it fails to show;
// a picture that could not be saved is a fault too.
inline std::vector<std::string> SavePicture(QWidget* window, const std::string& path)
{
    const QImage image = window->grab().toImage();
    std::vector<std::string> faults = PictureFaults(window, image);
    if (!image.save(QString::fromStdString(path)))
        faults.push_back("the picture could not be saved to " + path);
    return faults;
}

} // namespace uitest
