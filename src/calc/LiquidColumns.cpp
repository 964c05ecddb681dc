#include "calc/LiquidColumns.h"

#include "calc/CalcMissing.h"

#include <algorithm>
#include <cmath>

using calc::IsMissing;
using calc::kMissing;

namespace {

constexpr double kMinFraction = 0.187;

// log10 of the gas-flow parameter as an empirical function of the liquid fraction; it
// falls from 4.76 at f = 0.187 to 1.76 at f = 1.
double LogGasFlowForFraction(double f)
{
    return 12.2931 + f * (-73.3729 + f * (237.929 + f * (-376.313 + f * (288.571 + f * -87.3472))));
}

} // namespace

double CalcLiquidFraction(double x)
{
    if (IsMissing(x)) return kMissing;
    if (x <= 0.0) return 1.0;
    const double l = std::log10(x);
    if (l > 5.0) return kMinFraction;
    // The top of the curve itself counts as gas-free, so 10^1.76 gives 1 at once.
    if (l <= 1.76) return 1.0;

    double lo = kMinFraction, hi = 1.0;
    double mid = (lo + hi) / 2.0;
    for (int i = 0; i < 100; ++i) {
        const double at = LogGasFlowForFraction(mid);
        if (std::fabs(at - l) <= 0.005) break;
        // The curve falls with f: a value at or below the target means f is too large.
        if (at <= l)
            hi = mid;
        else
            lo = mid;
        mid = (lo + hi) / 2.0;
    }
    return std::clamp(mid, kMinFraction, 1.0);
}

double CalcPercentLiquid(double columnLength, double topDepth, double dPdt)
{
    if (IsMissing(columnLength) || IsMissing(topDepth) || IsMissing(dPdt)) return kMissing;
    if (columnLength < 0.0) return 100.0;

    double f = 1.0, next = 1.0, x = 0.0;
    for (int i = 0; i < 15; ++i) {
        x = (topDepth + (1.0 - f) * columnLength) * dPdt;
        next = CalcLiquidFraction(x);
        if (std::fabs(next - f) < 0.005) break;
        f = next;
    }
    if (next > 1.0 || x < 0.0) next = 1.0;
    if (next < kMinFraction) next = kMinFraction;
    return 100.0 * next;
}
