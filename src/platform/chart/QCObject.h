#pragma once
// A drawn object of a graph window, the handle the object operations return: a line segment,
// a rectangle (outlined or filled, a shaded band), a text at a point of a scale, a marker
// symbol at a point, or a text placed by fractions of the window or the plot area. The graph
// owns it; the handle stays the same when the object is moved, re-texted, shown or hidden.
#include "platform/chart/QCAttributes.h"

#include <QRectF>

#include <string>

struct QCScale;

// How a dragged object may move.
enum class QCDragMode { None = 0, Horizontal, Vertical, Free };

struct QCObject {
    enum class Kind { Line, Rectangle, Text, Marker, PageText };
    Kind kind = Kind::Line;
    const QCScale* scale = nullptr;   // the world coordinates of all but a page text
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;  // a point object uses x1, y1
    QCLineAttributes line;
    bool filled = false;             // a rectangle filled with fillColour (and no outline)
    int fillColour = 15;
    std::string text;
    QCTextAttributes font;
    int placement = 0;   // text alignment: 0 left, 2 right, 6 centre; plus 0 top, 8 bottom, 24 baseline
    int rotation = 0;    // tenths of a degree, counter-clockwise
    int pageFrame = 0;   // a page text's fractions: 0 of the window, 1 of the plot area
    int marker = 1;      // a marker's symbol kind and size (pixels)
    int markerSize = 8;
    bool visible = true;
    // A text that gives way: where it would meet a bar, a text drawn before it or the plot's
    // top edge, it goes to the other side of its point (below a line it labels), or under the
    // text it meets. Its point and placement stay as set.
    bool keepClear = false;
    QCDragMode drag = QCDragMode::None;
    mutable QRectF drawn; // where a text, line or rectangle was drawn last (hit-testing of texts)
};
