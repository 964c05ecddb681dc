#include "calc/LiquidColumns.h"
#include "calc/CalcConstants.h"

#include "calc/CalcMissing.h"
#include "model/well/CWellData.h"

#include <algorithm>
#include <cmath>

using calc::IsMissing;
using calc::IsValue;
using calc::kMissing;

namespace {

constexpr double kMinFraction = 0.187;

} // namespace

double LogGasFlowForFraction(double f)
{
    return 12.2931 + f * (-73.3729 + f * (237.929 + f * (-376.313 + f * (288.571 + f * -87.3472))));
}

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

double CalcOilFVF(CWellData* well, double tempF, double pressurePsia, double gasGravity)
{
    if (!well || !IsValue(tempF) || !IsValue(pressurePsia) || !IsValue(gasGravity) ||
        pressurePsia < 0.0 || tempF + calc::kRankineOffset <= 0.0)
        return kMissing;
    if (gasGravity <= 0.0) return 1.0;

    // Vasquez-Beggs, with the constants split at API 30.
    const double api = well->GetOilAPI();
    const bool heavy = api <= 30.0;
    const double c1 = heavy ? 0.0362 : 0.0178;
    const double c2 = heavy ? 1.0937 : 1.187;
    const double c3 = heavy ? 25.724 : 23.931;
    const double a1 = heavy ? 4.677e-4 : 4.670e-4;
    const double a2 = heavy ? 1.751e-5 : 1.100e-5;
    const double a3 = heavy ? -1.811e-8 : 1.337e-9;

    const double rs = c1 * gasGravity * std::pow(pressurePsia, c2) * std::exp(c3 * api / (tempF + calc::kRankineOffset));
    return calc::FiniteOrMissing(1.0 + a1 * rs + (tempF - 60.0) * (api / gasGravity) * (a2 + a3 * rs));
}

double CalcOilGradient(CWellData* well, double oilFVF)
{
    if (!well || IsMissing(oilFVF)) return kMissing;
    if (oilFVF <= 0.0) oilFVF = 1.0;
    return calc::kWaterGradient * well->GetOilSpecificGravity() / oilFVF;
}

double CalcWaterGradient(CWellData* well)
{
    if (!well) return kMissing;
    return calc::kWaterGradient * well->GetWaterSG();
}

double CalcOilColumnGradient(CWellData* well, double tempF, double startGradient, double gasGravity,
                             double columnHeight, double topPressure)
{
    if (!well || !IsValue(tempF) || !IsValue(startGradient) || !IsValue(gasGravity) ||
        !IsValue(columnHeight) || !IsValue(topPressure))
        return kMissing;
    // The volume factor is taken at mid-column, whose pressure depends on the gradient.
    double previousBo = 1.2, g = startGradient;
    for (int n = 1;; ++n) {
        const double bo = CalcOilFVF(well, tempF, topPressure + g * columnHeight / 2.0, gasGravity);
        if (IsMissing(bo)) return kMissing;
        g = CalcOilGradient(well, bo);
        if (n >= 100) return well->GetOilGradient();
        if (std::fabs(previousBo - bo) <= 0.001) return g;
        previousBo = bo;
    }
}

double CalcLiquidColumnHeight(CWellData* well, bool vertical, double depth)
{
    if (!well || !IsValue(depth)) return kMissing;
    const double pump = well->GetPumpDepth(false);
    const double formation = well->GetFormationDepth(false);
    const double bottom = pump > 0.0 && pump <= formation ? pump : formation;
    // Neither depth entered: there is no bottom to measure to.
    if (bottom <= 0.0) return kMissing;
    const double height = vertical ? well->GetTVD(bottom) - well->GetTVD(depth) : bottom - depth;
    return height < 0.0 ? 0.0 : calc::FiniteOrMissing(height);
}
