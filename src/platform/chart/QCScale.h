#pragma once
// A world scale of a graph window: the data rectangle the plot area shows, linear or
// logarithmic per direction. A minimum above the maximum reverses the direction (depth growing
// downwards, time running to the left). Axes, plots and objects each belong to one scale, so a
// graph can show several value scales (a second y axis on the right) over one plot area.
#include <cmath>

enum class QCScaleType { Linear = 0, Log = 1 };

struct QCScale {
    double xmin = 0.0, xmax = 1.0, ymin = 0.0, ymax = 1.0;
    QCScaleType xType = QCScaleType::Linear;
    QCScaleType yType = QCScaleType::Linear;

    // The bounds as drawn. A logarithmic direction cannot show zero or negative values: a
    // non-positive bound becomes one decade below the other, and with no positive bound at
    // all the direction shows the one decade 1 to 10.
    static void Usable(QCScaleType type, double& a, double& b);
    void XBounds(double& a, double& b) const;
    void YBounds(double& a, double& b) const;

    // Where a value lies along the direction: 0 at the minimum, 1 at the maximum; NaN for a
    // value a logarithmic direction cannot show.
    static double Fraction(QCScaleType type, double a, double b, double v);
    static double Value(QCScaleType type, double a, double b, double fraction);
    double XFraction(double v) const;
    double YFraction(double v) const;
    double XValue(double fraction) const;
    double YValue(double fraction) const;
};
