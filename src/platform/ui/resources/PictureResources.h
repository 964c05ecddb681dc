#pragma once
// The program's pictures by number, for picture controls of dialog templates: each picture is
// a drawing that paints itself into any rectangle, so it stays sharp at every size and on
// paper. Each part of the program adds the pictures it owns at start-up.
#include <QRectF>

#include <functional>

class QPainter;

class PictureResources {
public:
    // Paints the picture into the rectangle.
    using Drawing = std::function<void(QPainter& painter, const QRectF& area)>;

    // Adds or replaces the picture with its id.
    static void Add(int id, Drawing drawing);
    static bool Contains(int id);
    // Paints the picture; false (nothing painted) for an id without one.
    static bool Draw(int id, QPainter& painter, const QRectF& area);
};
