#include "calc/LiquidSplitBHP.h"

#include "calc/CalcMissing.h"
#include "calc/LiquidSplit.h"
#include "calc/StaticBHP.h"

#include <algorithm>
#include <cmath>
#include <limits>

using calc::BHPOutputs;
using calc::BHPTraverse;
using calc::IsMissing;
using calc::IsValue;
using calc::kMissing;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// The split arithmetic hands back the missing mark; inside the traverse that is NaN.
double N(double x) { return IsMissing(x) ? kNaN : x; }
calc::LiquidSplit N(calc::LiquidSplit s) { return {N(s.oil), N(s.water), N(s.columnWaterFraction)}; }

// Below this much prior liquid (ft3) the prior amounts are rebuilt from the column.
constexpr double kSmallPrior = 1e-5;
constexpr double kSmallPriorAnnulus = 0.0001;

// Gradient of a column of oil and water with water fraction w. Oil carried over from an
// earlier traverse weighs as oil even when the well reports no oil rate (a pumped well
// without rates hands on an annulus of oil); only a column of water alone skips it.
double ColumnGradient(const BHPTraverse& t, double w, double tc, double start, double oilHeight,
                      double topGauge)
{
    const bool holdsOil = t.hasOil || !(w >= 1.0);
    const double oil = holdsOil ? t.OilColumn(tc, start, oilHeight, topGauge) : 0.0;
    return oil * (1.0 - w) + t.waterGradient * w;
}

struct Columns {
    double oilLength = kNaN, oilHeight = kNaN, waterLength = kNaN, waterHeight = kNaN;
};

// Gas-free lengths of the water (at the bottom) and the oil above it, measured up from
// `bottom`, and their vertical heights.
Columns FromLengths(const BHPTraverse& t, double bottom, double oilLength, double waterLength)
{
    Columns c;
    c.oilLength = oilLength;
    c.waterLength = waterLength;
    const double waterTop = bottom - waterLength;
    c.waterHeight = t.TVD(bottom) - t.TVD(waterTop);
    c.oilHeight = t.TVD(waterTop) - t.TVD(waterTop - oilLength);
    return c;
}

// The liquid stacked up from `bottom`: the lowest `capacityBelow` ft3 sit in a section of
// area `areaBelow`, the rest in one of area `areaAbove`.
Columns Stacked(const BHPTraverse& t, double bottom, double oil, double water, double areaBelow,
                double capacityBelow, double areaAbove)
{
    auto length = [&](double v) {
        return v <= capacityBelow ? v / areaBelow
                                  : capacityBelow / areaBelow + (v - capacityBelow) / areaAbove;
    };
    const double waterLength = length(water);
    return FromLengths(t, bottom, length(water + oil) - waterLength, waterLength);
}

} // namespace

void CalcBHPWithLiquidSplit(CWellData* well, double liquidLevelDepth, double dPdt,
                            double surfacePressure, double gasGravity, bool annulusShot,
                            bool pumpedWell, bool /*reservedFlag*/, double /*tailWaterFraction*/,
                            double priorOilVolume, double priorWaterVolume,
                            double priorLevelDepth, double* liquidFraction,
                            double* tailLiquidFraction, double* gaseousColumnHeight,
                            double* gasFreeLiquidHeight, double* /*output5*/,
                            double* /*output6*/, double* gasFreeLevelDepth,
                            double* annularGasRate, double* liquidLevelPressure,
                            double* formationPressure, double* pumpIntakePressure,
                            double* oilVolume, double* waterVolume, double* waterTopDepth,
                            double* oilColumnLength, double* oilColumnHeight,
                            double* waterColumnLength, double* waterColumnHeight)
{
    for (double* p : {gaseousColumnHeight, gasFreeLiquidHeight, gasFreeLevelDepth, annularGasRate,
                      liquidLevelPressure, formationPressure, pumpIntakePressure})
        *p = kMissing;
    for (double* p : {oilVolume, waterVolume, oilColumnLength, oilColumnHeight, waterColumnLength,
                      waterColumnHeight})
        *p = 0.0;
    const bool computeF = IsMissing(*liquidFraction);
    if (computeF) *liquidFraction = 1.0;

    // The water cut only shares new liquid here; the columns mix by their own water, so no
    // oil is assumed in a pumped well without an oil rate.
    const calc::BHPOilRule rule{0.0001, false};
    BHPTraverse t;
    if (!calc::PrepareBHPTraverse(well, liquidLevelDepth, dPdt, surfacePressure, gasGravity,
                                  pumpedWell, kMissing, computeF, rule, t))
        return;

    BHPOutputs o;
    o.f = *liquidFraction;
    o.f2 = IsMissing(*tailLiquidFraction) ? kNaN : *tailLiquidFraction;
    o.ClearResults();
    o.waterTopDepth = *waterTopDepth;

    double o0 = IsValue(priorOilVolume) ? priorOilVolume : 0.0;
    double w0 = IsValue(priorWaterVolume) ? priorWaterVolume : 0.0;
    const double d0 = IsValue(priorLevelDepth) ? priorLevelDepth : t.LL;
    const double v = t.v, F = t.F, Pd = t.Pd, ACSG = t.ACSG;
    auto TVD = [&](double md) { return t.TVD(md); };
    auto Rebuild = [&](double threshold, double volume) {
        calc::RebuildPriorAmounts(o0, w0, threshold, N(volume), v);
    };
    // Liquid from the prior level down to a pump below the formation: gaseous above it.
    auto VolumeToPump = [&](double area, double f) {
        return d0 < F ? ((Pd - F) + (F - d0) * f) * area : (Pd - d0) * area;
    };

    const int c = calc::SelectBHPCase(t, annulusShot);
    Columns cols;
    double gg = kNaN;
    switch (c) {
    case 3:
    case 5:
    case 6:
    case 15:
    case 18:
    case 20: {
        // One gaseous column from the level down to the formation (the tubing end in case 20).
        calc::RunBHPCase(t, c, o);
        const double LL = t.LL, PLL = t.PLL, f = o.f;
        const bool casing = c == 15 || c == 18;
        const double area = c == 20 ? t.ATUB : casing ? ACSG : t.A;
        const double bottom = c == 20 ? Pd : F;
        Rebuild(kSmallPrior, (bottom - d0) * f * area);
        const double VL = (bottom - LL) * f * area;
        const calc::LiquidSplit s = N(calc::SplitPlain(o0, w0, VL, v));
        const double w = casing ? (VL > 0.0 ? s.water / VL : 0.0) : N(calc::WaterFraction(s.water, s.oil));
        o.oilVolume = s.oil;
        o.waterVolume = s.water;
        o.waterTopDepth = N(calc::WaterTopDepth(bottom, LL, w));
        const double H = TVD(bottom) - TVD(LL), tc = t.Tc(LL, bottom);
        const double u = ColumnGradient(t, w, tc, t.oilGradient, H * f, PLL);
        if (c == 20) {
            o.pumpIntakePressure = PLL + t.G(H, f, u, PLL, tc, gg);
            const double tp = t.ts + t.gradient * TVD(Pd);
            o.formationPressure = o.pumpIntakePressure - (TVD(Pd) - TVD(F)) * t.GasGradient(tp, o.pumpIntakePressure);
        } else if (c == 15) {
            o.formationPressure = PLL + H * f * u;
        } else {
            o.formationPressure = PLL + t.G(H, c == 18 ? o.f2 : f, u, PLL, tc, gg);
            if (c == 5) {
                const double hp = TVD(Pd) - TVD(LL);
                o.pumpIntakePressure = PLL + hp * f * u + hp * (1.0 - f) * gg;
            }
        }
        cols = Stacked(t, bottom, s.oil, s.water, area, kInf, area);
        break;
    }
    case 8:
    case 11: {
        // A gaseous column down to the formation and a sump of liquid below it to the pump.
        calc::RunBHPCase(t, c, o);
        const double LL = t.LL, PLL = t.PLL, f = o.f;
        const double area = c == 8 ? t.A : t.AANN;
        Rebuild(c == 8 ? kSmallPrior : kSmallPriorAnnulus, VolumeToPump(area, f));
        const double VL = ((Pd - F) + (F - LL) * f) * area;
        const double C = (F - LL) * f * area;
        const calc::LiquidSplit s = N(calc::SplitWithSump(o0, w0, VL, v, C));
        o.oilVolume = s.oil;
        o.waterVolume = s.water;
        const double w1 = s.columnWaterFraction;
        o.waterTopDepth = N(calc::WaterTopDepth(F, LL, w1));
        const double H = TVD(F) - TVD(LL), tc = t.Tc(LL, F);
        const double u = ColumnGradient(t, w1, tc, t.oilGradient, H * f, PLL);
        o.formationPressure = c == 8 ? PLL + t.G(H, f, u, PLL, tc, gg) : PLL + H * f * u;

        const double sump = (Pd - F) * area;
        double w2 = 1.0;
        if (c == 8 ? C < s.oil : sump > s.water) {
            // The oil reaches below the formation: the water top lies in the sump.
            w2 = sump > 0.0 ? (c == 8 ? (sump - (s.oil - C)) / sump : s.water / sump) : 0.0;
            o.waterTopDepth = Pd - (Pd - F) * w2;
        }
        const double H2 = TVD(Pd) - TVD(F);
        const double u2 = ColumnGradient(t, w2, t.Tc(F, Pd), u, H2, o.formationPressure);
        o.pumpIntakePressure = o.formationPressure + u2 * H2;

        // What the diagram shows is bounded by the gas-free liquid above the formation.
        const double cap = F - o.gasFreeLevelDepth;
        const double oilLength = std::min(s.oil / area, cap);
        cols = FromLengths(t, F, oilLength, std::min(s.water / area, std::max(cap - oilLength, 0.0)));
        break;
    }
    case 9:
    case 12: {
        // Liquid from a level below the formation to the pump. Without enough liquid to reach
        // the measured level, the prior liquid shows where the level really stands: above the
        // pump by what it fills. The move comes before any rebuild, so with no prior liquid
        // at all the level goes down to the pump.
        const double area = c == 9 ? t.A : t.AANN;
        const double LLmeasured = t.LL;
        const double moved = Pd - (o0 + w0) / area;
        if (moved > t.LL) t.SetLiquidLevel(moved);
        const double f = 1.0; // no gaseous column here
        Rebuild(c == 9 ? kSmallPrior : kSmallPriorAnnulus, VolumeToPump(area, f));
        calc::RunBHPCase(t, c, o);
        const double LL = t.LL, PLL = t.PLL;
        if (c == 9) {
            o.gaseousColumnHeight = o.gasFreeLiquidHeight = kNaN;
        } else if (pumpedWell) {
            o.gaseousColumnHeight = o.gasFreeLiquidHeight = TVD(Pd) - TVD(LLmeasured);
        }
        const double VL = (Pd - LL) * f * area;
        const calc::LiquidSplit s = N(calc::SplitGrowing(o0, w0, VL, v));
        o.oilVolume = s.oil;
        o.waterVolume = s.water;
        const double w = N(calc::WaterFraction(s.water, s.oil));
        o.waterTopDepth = N(calc::WaterTopDepth(Pd, LL, w));
        const double H = TVD(Pd) - TVD(LL);
        const double u = c == 9 ? ColumnGradient(t, w, t.Tc(LL, Pd), t.oilGradient, H * f, PLL)
                                : ColumnGradient(t, w, t.tbh, t.oilGradient, H, PLL);
        o.pumpIntakePressure = o.liquidLevelPressure + u * H;
        break;
    }
    case 14:
    case 17: {
        // A gaseous column down to the pump (case 14, annulus) or the tubing end (case 17),
        // and the casing below it to the formation.
        calc::RunBHPCase(t, c, o);
        const double LL = t.LL, PLL = t.PLL, f = o.f, f2 = o.f2;
        const double area = c == 14 ? t.AANN : t.ATUB;
        Rebuild(kSmallPriorAnnulus, d0 < Pd ? (F - Pd) * f2 * ACSG + (Pd - d0) * f * area
                                            : (F - d0) * f * ACSG);
        const double La = (Pd - LL) * f * area, Lb = (F - Pd) * f2 * ACSG;
        const calc::LiquidSplit s = N(calc::SplitPlain(o0, w0, La + Lb, v));
        o.oilVolume = s.oil;
        o.waterVolume = s.water;
        const double W = s.water;
        double w = 0.0, w2 = 1.0;
        o.waterTopDepth = Pd; // the water fills the casing below exactly
        if (Lb < W) {
            w = La > 0.0 ? (W - Lb) / La : 0.0;
            o.waterTopDepth = Pd - (Pd - LL) * w;
        } else if (Lb > W) {
            w2 = W / Lb;
            o.waterTopDepth = F - (F - Pd) * w2;
        }
        const double H = TVD(Pd) - TVD(LL), tc = t.Tc(LL, Pd);
        const double H2 = TVD(F) - TVD(Pd), tc2 = t.Tc(Pd, F);
        if (c == 14) {
            const double u = ColumnGradient(t, w, tc, t.oilGradient, H, PLL);
            o.pumpIntakePressure = PLL + u * H * f;
            const double u2 = ColumnGradient(t, w2, tc2, u, H2 * f2, o.pumpIntakePressure);
            o.formationPressure = o.pumpIntakePressure + H2 * f2 * u2;
        } else {
            const double u = ColumnGradient(t, w, tc, t.oilGradient, H * f, PLL);
            o.pumpIntakePressure = PLL + t.G(H, f, u, PLL, tc, gg);
            const double u2 = ColumnGradient(t, w2, tc2, u, H2 * f2, o.pumpIntakePressure);
            o.formationPressure = o.pumpIntakePressure + t.G(H2, f2, u2, o.pumpIntakePressure, tc2, gg);
        }
        cols = Stacked(t, F, s.oil, s.water, ACSG, Lb, area);
        break;
    }
    default:
        // Gas down past the liquid, or a single pipe without a flow area: as CalcBHP.
        calc::RunBHPCase(t, c, o);
        o.oilVolume = o.waterVolume = 0.0;
        break;
    }

    using calc::BHPOutput;
    *liquidFraction = BHPOutput(o.f);
    if (!std::isnan(o.f2)) *tailLiquidFraction = BHPOutput(o.f2);
    *gaseousColumnHeight = BHPOutput(o.gaseousColumnHeight);
    *gasFreeLiquidHeight = BHPOutput(o.gasFreeLiquidHeight);
    *gasFreeLevelDepth = BHPOutput(o.gasFreeLevelDepth);
    *annularGasRate = BHPOutput(o.annularGasRate);
    *liquidLevelPressure = BHPOutput(o.liquidLevelPressure + t.atm);
    *formationPressure = BHPOutput(o.formationPressure + t.atm);
    *pumpIntakePressure = BHPOutput(o.pumpIntakePressure + t.atm);
    *oilVolume = BHPOutput(o.oilVolume);
    *waterVolume = BHPOutput(o.waterVolume);
    *waterTopDepth = BHPOutput(o.waterTopDepth);
    *oilColumnLength = BHPOutput(cols.oilLength);
    *oilColumnHeight = BHPOutput(cols.oilHeight);
    *waterColumnLength = BHPOutput(cols.waterLength);
    *waterColumnHeight = BHPOutput(cols.waterHeight);
}
