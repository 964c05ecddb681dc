#include "calc/LiquidSplit.h"

#include "calc/CalcMissing.h"

#include <algorithm>

namespace calc {

namespace {

LiquidSplit Grow(double o0, double w0, double vl, double v)
{
    const double n = vl - (o0 + w0);
    return {o0 + (1.0 - v) * n, w0 + v * n, 0.0};
}

bool Usable(double o0, double w0, double vl, double v)
{
    return IsValue(o0) && IsValue(w0) && IsValue(vl) && IsValue(v);
}

constexpr LiquidSplit kNoSplit{kMissing, kMissing, kMissing};

} // namespace

void RebuildPriorAmounts(double& priorOil, double& priorWater, double threshold,
                         double rebuildVolume, double waterCut)
{
    if (!IsValue(priorOil)) priorOil = 0.0;
    if (!IsValue(priorWater)) priorWater = 0.0;
    if (priorOil + priorWater >= threshold) return;
    if (!IsValue(rebuildVolume) || !IsValue(waterCut)) return;
    priorWater = rebuildVolume * waterCut;
    priorOil = rebuildVolume * (1.0 - waterCut);
}

LiquidSplit SplitPlain(double o0, double w0, double vl, double v)
{
    if (!Usable(o0, w0, vl, v)) return kNoSplit;
    if (o0 + w0 > vl) {
        const double excess = o0 + w0 - vl;
        if (excess < w0) return {o0, w0 - excess, 0.0};
        return {o0 - (excess - w0), 0.0, 0.0};
    }
    return Grow(o0, w0, vl, v);
}

LiquidSplit SplitGrowing(double o0, double w0, double vl, double v)
{
    if (!Usable(o0, w0, vl, v)) return kNoSplit;
    return Grow(o0, w0, vl, v);
}

LiquidSplit SplitWithSump(double o0, double w0, double vl, double v, double c)
{
    if (!Usable(o0, w0, vl, v) || !IsValue(c)) return kNoSplit;
    LiquidSplit s;
    if (o0 + w0 > vl && c <= o0) {
        // The oil reaches the formation: the liquid that falls back through the perforations
        // is oil, and the water under it in the sump stays. Where the oil only came down to
        // the formation with this loss (the water above it went first), the oil is what the
        // column above the formation holds and the sump keeps the water.
        s.oil = std::max(o0 - (o0 + w0 - vl), c);
        s.water = vl - s.oil;
    } else {
        // Otherwise the water stands at the perforations: a shrinking column loses its water
        // first, and the oil shrinks only once the water is gone.
        s = SplitPlain(o0, w0, vl, v);
    }
    // A loss larger than all the liquid cannot leave a negative volume.
    if (s.oil < 0.0) s.oil = 0.0;
    if (s.water < 0.0) s.water = 0.0;
    // Whichever way the liquid changed, the oil floats at the top of the column and water
    // fills the rest of it (and the sump below): the column's water is what the oil leaves.
    s.columnWaterFraction = c > 0.0 && c >= s.oil ? (c - s.oil) / c : 0.0;
    return s;
}

double WaterFraction(double water, double oil)
{
    if (!IsValue(water) || !IsValue(oil)) return kMissing;
    const double total = water + oil;
    return total > 0.0 ? water / total : 0.0;
}

double WaterTopDepth(double bottom, double top, double w)
{
    if (!IsValue(bottom) || !IsValue(top) || !IsValue(w)) return kMissing;
    return bottom - (bottom - top) * w;
}

} // namespace calc
