#include "platform/chart/ChartColor.h"

#include <array>

QColor ChartColor(int value)
{
    static constexpr std::array<QRgb, kChartPaletteSize> kPalette = {
        qRgb(0, 0, 0),       qRgb(0, 0, 128),     qRgb(0, 128, 0),     qRgb(0, 128, 128),
        qRgb(128, 0, 0),     qRgb(128, 0, 128),   qRgb(128, 128, 0),   qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(0, 0, 255),     qRgb(0, 255, 0),     qRgb(0, 255, 255),
        qRgb(255, 0, 0),     qRgb(255, 0, 255),   qRgb(255, 255, 0),   qRgb(255, 255, 255),
        qRgb(176, 196, 222), qRgb(200, 235, 200), qRgb(255, 250, 190), qRgb(250, 215, 220),
        qRgb(225, 215, 245), qRgb(205, 240, 240), qRgb(235, 220, 190), qRgb(215, 215, 215),
    };
    if (value >= 0 && value < kChartPaletteSize)
        return QColor(kPalette[static_cast<size_t>(value)]);
    const auto v = static_cast<unsigned>(value);
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}
