#pragma once
// Colour values of the charting kit: 0 to 15 index the standard 16-colour palette (0 black,
// 1 blue, ... 7 light gray, 8 gray, ... 15 white); larger values are RGB values with red in
// the low byte (16119285 is 245, 245, 245).
#include <QColor>

QColor ChartColor(int value);
