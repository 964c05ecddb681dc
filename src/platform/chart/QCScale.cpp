#include "platform/chart/QCScale.h"

#include <algorithm>
#include <limits>

void QCScale::Usable(QCScaleType type, double& a, double& b)
{
    if (type != QCScaleType::Log)
        return;
    const bool aBad = !(a > 0.0);
    const bool bBad = !(b > 0.0);
    if (aBad && bBad) {
        const bool reversed = a > b;
        a = reversed ? 10.0 : 1.0;
        b = reversed ? 1.0 : 10.0;
    } else if (aBad) {
        a = b / 10.0;
    } else if (bBad) {
        b = a / 10.0;
    }
}

void QCScale::XBounds(double& a, double& b) const
{
    a = xmin;
    b = xmax;
    Usable(xType, a, b);
}

void QCScale::YBounds(double& a, double& b) const
{
    a = ymin;
    b = ymax;
    Usable(yType, a, b);
}

double QCScale::Fraction(QCScaleType type, double a, double b, double v)
{
    if (type == QCScaleType::Log) {
        if (!(v > 0.0))
            return std::numeric_limits<double>::quiet_NaN();
        const double la = std::log10(a), lb = std::log10(b);
        return lb != la ? (std::log10(v) - la) / (lb - la) : 0.5;
    }
    return b != a ? (v - a) / (b - a) : 0.5;
}

double QCScale::Value(QCScaleType type, double a, double b, double fraction)
{
    if (type == QCScaleType::Log) {
        const double la = std::log10(a), lb = std::log10(b);
        return std::pow(10.0, la + fraction * (lb - la));
    }
    return a + fraction * (b - a);
}

double QCScale::XFraction(double v) const
{
    double a = 0.0, b = 0.0;
    XBounds(a, b);
    return Fraction(xType, a, b, v);
}

double QCScale::YFraction(double v) const
{
    double a = 0.0, b = 0.0;
    YBounds(a, b);
    return Fraction(yType, a, b, v);
}

double QCScale::XValue(double fraction) const
{
    double a = 0.0, b = 0.0;
    XBounds(a, b);
    return Value(xType, a, b, fraction);
}

double QCScale::YValue(double fraction) const
{
    double a = 0.0, b = 0.0;
    YBounds(a, b);
    return Value(yType, a, b, fraction);
}
