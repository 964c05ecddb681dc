#pragma once
// Where CDC::TextOut puts a text: the box at the context's selected font, with the text
// alignment's reference point on its left, centre or right and on its top, baseline or bottom.
// Shared by the drawing itself and by the recording context, which keeps the box of each text.
#include <QRectF>

#include <string>

class CDC;

namespace textplacement {

// The text's box in device units.
QRectF TextOutBox(const CDC& dc, int x, int y, const std::string& text);

} // namespace textplacement
