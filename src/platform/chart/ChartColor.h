#pragma once
// Colour values of the charting kit: 0 to 15 index the standard 16-colour palette (0 black,
// 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 light gray, 8 gray, 9 light blue,
// 10 light green, 11 light cyan, 12 light red, 13 light magenta, 14 yellow, 15 white); 16 to
// 23 are the kit's further pale shades for bands and light grid lines (16 steel blue, 17
// pale green, 18 pale yellow, 19 pale rose, 20 lavender, 21 pale cyan, 22 sand, 23 silver);
// larger values are RGB values with red in the low byte (16119285 is 245, 245, 245).
#include <QColor>

constexpr int kChartPaletteSize = 24;

QColor ChartColor(int value);
