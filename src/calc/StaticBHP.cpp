#include "calc/StaticBHP.h"
#include "calc/CalcConstants.h"

#include "calc/CalcMissing.h"
#include "calc/GasProperties.h"
#include "calc/LiquidColumns.h"
#include "model/well/CWellData.h"

#include <cmath>
#include <limits>

using calc::IsMissing;
using calc::IsValue;
using calc::kMissing;

double calc::GasColumnPressure(CWellData* well, double surfacePressurePsig, double verticalDepth,
                               double gasGravity, int segments)
{
    if (!well || !IsValue(surfacePressurePsig) || !IsValue(verticalDepth) || !IsValue(gasGravity) ||
        gasGravity < 0.0 || segments < 1)
        return kMissing;
    const double atm = well->GetAtmosphericPressure();
    double tpc, ppc;
    if (!CalcPseudoCriticals(&tpc, &ppc, gasGravity, 0.0, 0.0, 0.0)) return kMissing;
    double p0 = surfacePressurePsig + atm;
    double t0 = well->GetSurfaceTemp() + calc::kRankineOffset;
    if (!(p0 > 0.0) || !(t0 > 0.0)) return kMissing;
    const double gradient = well->GetTemperatureGradient();
    const double h = verticalDepth / segments;

    for (int s = 0; s < segments; ++s) {
        const double z0 = CalcZFactorDPR(t0 / tpc, p0 / ppc);
        const double tb = t0 + h * gradient;
        const double tm = (t0 + tb) / 2.0;
        if (IsMissing(z0) || !(tb > 0.0)) return kMissing;
        double p1 = p0 + h * 0.01877 * p0 / (z0 * t0);
        for (int i = 0; i < 100; ++i) {
            const double z1 = CalcZFactorDPR(tb / tpc, p1 / ppc);
            if (IsMissing(z1)) return kMissing;
            const double p = p0 * std::exp(0.01877 * gasGravity * h / (((z0 + z1) / 2.0) * tm));
            if (std::fabs(p1 - p) < 0.1) {
                p0 = p;
                t0 = tb;
                break;
            }
            p1 = p;
        }
        // A segment that does not settle leaves the pressure and temperature where they were.
    }
    return calc::FiniteOrMissing(p0 - surfacePressurePsig - atm);
}

double CalcGasColumnPressure(CWellData* well, double surfacePressurePsig, double verticalDepth,
                             double gasGravity)
{
    return calc::GasColumnPressure(well, surfacePressurePsig, verticalDepth, gasGravity, 2);
}

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
double N(double x) { return IsMissing(x) ? kNaN : x; }

using calc::BHPGeometry;
using calc::BHPOutputs;
using calc::BHPTraverse;

// Oil and water of a liquid column of measured length len and area a under the mix rule
// with water fraction w; the water top sits len x w above the column's bottom.
void MixVolumes(const BHPTraverse& t, BHPOutputs& o, double len, double a, double fr, double w,
                double bottom)
{
    if (t.hasOil) {
        o.oilVolume = len * a * fr * (1.0 - w);
        o.waterVolume = len * a * fr * w;
        o.waterTopDepth = bottom - len * w;
    } else {
        o.oilVolume = 0.0;
        o.waterVolume = len * a * fr;
        o.waterTopDepth = t.LL;
    }
}

double Area(double diameterIn)
{
    if (!IsValue(diameterIn) || diameterIn <= 0.0) return kNaN;
    const double pi = 4.0 * std::atan(1.0);
    const double r = diameterIn / 12.0 / 2.0;
    return pi * r * r;
}

} // namespace

namespace calc {

double BHPTraverse::TVD(double md) const { return well->GetTVD(md); }

double BHPTraverse::Pg(double md) const
{
    return Ps + N(CalcGasColumnPressure(well, Ps, TVD(md), g));
}

double BHPTraverse::Q(double V, double tmean) const
{
    if (std::isnan(V)) return kNaN;
    return N(CalcGasRateFromBuildup(well, V, dPdt, g, (Ps + PLL) / 2.0, tmean));
}

double BHPTraverse::GradientMeanTemp() const { return ts + gradient * TVD(LL) / 2.0; }
double BHPTraverse::WellMeanTemp() const { return (ts + tbh) / 2.0; }
double BHPTraverse::Tc(double a, double b) const { return ts + gradient * TVD(b - (b - a) / 2.0); }

double BHPTraverse::OilColumn(double tc, double start, double height, double topGauge) const
{
    return N(CalcOilColumnGradient(well, tc, start, g, height, topGauge + atm));
}

double BHPTraverse::Mix(double h, double fr, double topGauge, double tc, double start,
                        double water) const
{
    if (!hasOil) return waterGradient;
    return OilColumn(tc, start, h * fr, topGauge) * (1.0 - water) + waterGradient * water;
}

bool BHPTraverse::OilRuleIsOil() const { return hasOil || oilAssumed; }
bool BHPTraverse::TailMixHasOil() const { return hasOil && !std::isnan(tw); }

double BHPTraverse::TailMix(double h, double fr, double topGauge, double tc, double start) const
{
    if (!TailMixHasOil()) return waterGradient;
    return OilColumn(tc, start, h * fr, topGauge) * (1.0 - tw) + waterGradient * tw;
}

double BHPTraverse::G(double h, double fr, double u, double topGauge, double tc, double& gg) const
{
    const double pmid = topGauge + u * h * fr / 2.0;
    gg = GasGradient(tc, pmid);
    return h * fr * u + h * (1.0 - fr) * gg;
}

double BHPTraverse::GasGradient(double tempF, double gauge) const
{
    const double z = N(CalcZFactor(tempF, gauge + atm, g));
    return (gauge + atm) * g * calc::kAirMolecularWeight / (z * calc::kGasConstantPrecise * (tempF + calc::kRankineOffset)) /
           calc::kSquareInchesPerSquareFoot;
}

double BHPTraverse::FractionFrom(double columnLength, double current) const
{
    if (!computeF || !IsValue(dPdt)) return current;
    return N(CalcPercentLiquid(columnLength, LL, dPdt)) / 100.0;
}

void BHPTraverse::SetLiquidLevel(double md)
{
    LL = md;
    PLL = Pg(md);
}

double BHPOutput(double x) { return std::isfinite(x) ? x : kMissing; }

bool PrepareBHPTraverse(CWellData* well, double liquidLevelDepth, double dPdt,
                        double surfacePressure, double gasGravity, bool pumpedWell,
                        double tailWaterFraction, bool computeF, BHPOilRule rule,
                        BHPTraverse& t)
{
    if (!well) return false;
    t.well = well;
    t.F = well->GetFormationDepth(false);
    t.Pd = well->GetPumpDepth(false);
    // No formation depth, or no liquid level, surface pressure or gravity to start from:
    // nothing can be worked out, and no number is made up.
    if (!(t.F > 0.01) || !IsValue(liquidLevelDepth) || !IsValue(surfacePressure) ||
        !IsValue(gasGravity))
        return false;
    const bool hasPump = t.Pd > 0.01;

    const bool hasTubing = well->HasTubingOD(), hasCasing = well->HasCasingOD();
    t.geometry = BHPGeometry::None;
    t.A = t.ACSG = t.AANN = t.ATUB = kNaN;
    if (hasTubing && hasCasing) {
        if (hasPump) {
            t.geometry = BHPGeometry::Annulus;
            t.ACSG = Area(well->GetCasingID());
            t.AANN = t.ACSG - Area(well->GetTubingOD());
            t.ATUB = Area(well->GetTubingID());
        } else {
            t.geometry = BHPGeometry::SingleArea;
            t.A = Area(well->GetCasingID());
        }
    } else if (hasTubing || hasCasing) {
        if (hasPump) {
            t.geometry = BHPGeometry::SinglePump;
            t.A = Area(hasTubing ? well->GetTubingID() : well->GetCasingID());
        } else {
            t.geometry = BHPGeometry::Single;
        }
    }
    if (t.geometry == BHPGeometry::None) return false;

    t.atm = well->GetAtmosphericPressure();
    t.ts = well->GetSurfaceTemp();
    t.tbh = well->GetBottomholeTemp();
    t.gradient = well->GetTemperatureGradient();
    t.oilGradient = well->GetOilGradient();
    t.waterGradient = CalcWaterGradient(well);
    t.LL = liquidLevelDepth;
    t.dPdt = dPdt;
    t.Ps = surfacePressure;
    t.g = gasGravity;
    t.tw = IsValue(tailWaterFraction) && tailWaterFraction > 0.0 ? tailWaterFraction : kNaN;
    t.pumped = pumpedWell;
    t.computeF = computeF;

    const double oilRaw = well->GetOilRateRaw();
    const double water = well->GetWaterRate();
    const bool oilMissing = IsMissing(oilRaw);
    t.hasOil = !oilMissing && oilRaw >= rule.oilThreshold;
    t.oilAssumed = rule.assumeOilWhenMissing && oilMissing && pumpedWell;
    const double oil = oilMissing ? 0.0 : oilRaw;
    t.v = oil + water > 0.0 ? water / (oil + water) : 1.0;
    t.PLL = t.Pg(t.LL);
    return true;
}

int SelectBHPCase(const BHPTraverse& t, bool annulusShot)
{
    const double LL = t.LL, F = t.F, Pd = t.Pd;
    switch (t.geometry) {
    case BHPGeometry::Single:
        return LL <= F ? 1 : 2;
    case BHPGeometry::SingleArea:
        return LL <= F ? 3 : 4;
    case BHPGeometry::SinglePump:
        if (Pd < F) return LL <= Pd ? 5 : LL <= F ? 6 : 7;
        return LL <= F ? 8 : LL < Pd ? 9 : 10;
    case BHPGeometry::Annulus:
        if (annulusShot) {
            if (Pd >= F) return LL <= F ? 11 : LL <= Pd ? 12 : 13;
            return LL <= Pd ? 14 : LL <= F ? 15 : 16;
        }
        if (Pd <= F) return LL <= Pd ? 17 : LL <= F ? 18 : 19;
        return LL <= Pd ? 20 : 21;
    case BHPGeometry::None:
        break;
    }
    return 0;
}

void RunBHPCase(const BHPTraverse& t, int caseNo, BHPOutputs& o)
{
    const double LL = t.LL, F = t.F, Pd = t.Pd, v = t.v, PLL = t.PLL;
    const double A = t.A, ACSG = t.ACSG, AANN = t.AANN, ATUB = t.ATUB;
    const BHPGeometry geometry = t.geometry;
    const bool pumpedWell = t.pumped;
    const double tubingVolume = pumpedWell ? 0.0 : ATUB * Pd;
    auto TVD = [&](double md) { return t.TVD(md); };
    auto FractionFrom = [&](double columnLength) { o.f = t.FractionFrom(columnLength, o.f); };
    double gg = kNaN;
    // Gas from the level down past the pump and the formation (cases 7 and 10).
    auto GasPastPumpAndFormation = [&](double meanTemp) {
        o.f = 1.0;
        o.waterTopDepth = LL;
        o.oilVolume = o.waterVolume = 0.0;
        o.gasFreeLevelDepth = LL;
        o.liquidLevelPressure = PLL;
        o.annularGasRate = t.Q(A * LL, meanTemp);
        o.formationPressure = t.Pg(F);
        o.pumpIntakePressure = t.Pg(Pd);
    };
    // The gaseous column from the level to the formation above a pump below it (cases 8 and
    // 11): its fraction, heights (counted to the pump in a pumped well), gas-free level and
    // the gas rate through the area it stands in. Returns the fraction.
    auto GaseousColumnAbovePump = [&](double area) {
        FractionFrom(F - LL);
        const double f = o.f;
        if (pumpedWell) {
            o.gaseousColumnHeight = TVD(Pd) - TVD(LL);
            o.gasFreeLiquidHeight = (TVD(F) - TVD(LL)) * f + (TVD(Pd) - TVD(F));
        } else {
            o.gaseousColumnHeight = TVD(F) - TVD(LL);
            o.gasFreeLiquidHeight = o.gaseousColumnHeight * f;
        }
        o.gasFreeLevelDepth = F - (F - LL) * f;
        o.liquidLevelPressure = PLL;
        o.annularGasRate = t.Q(area * o.gasFreeLevelDepth, t.GradientMeanTemp());
        return f;
    };

    switch (caseNo) {
    case 1: case 3: {
        // Cases 1 and 3: a gaseous column from the liquid level to the formation.
        FractionFrom(F - LL);
        const double f = o.f;
        o.waterTopDepth = F;
        o.gaseousColumnHeight = TVD(F) - TVD(LL);
        o.gasFreeLiquidHeight = o.gaseousColumnHeight * f;
        o.gasFreeLevelDepth = F - (F - LL) * f;
        o.liquidLevelPressure = PLL;
        const double H = o.gaseousColumnHeight, tc = t.Tc(LL, F);
        const double u = t.Mix(H, f, PLL, tc, t.oilGradient, v);
        if (!t.hasOil) o.waterTopDepth = LL;
        o.formationPressure = PLL + t.G(H, f, u, PLL, tc, gg);
        if (geometry == BHPGeometry::SingleArea) {
            o.annularGasRate = t.Q(A * o.gasFreeLevelDepth, t.GradientMeanTemp());
            MixVolumes(t, o, F - LL, A, f, v, F);
            if (t.hasOil) o.waterTopDepth = F - (TVD(F) - TVD(LL)) * v;
        }
        break;
    }
    case 2: case 4: {
        // Cases 2 and 4: gas down to the formation.
        o.f = 1.0;
        o.waterTopDepth = LL;
        o.gasFreeLevelDepth = LL;
        o.liquidLevelPressure = PLL;
        o.formationPressure = t.Pg(F);
        if (geometry == BHPGeometry::SingleArea) {
            o.oilVolume = o.waterVolume = 0.0;
            o.annularGasRate = t.Q(A * LL, t.GradientMeanTemp());
        }
        break;
    }
    case 5: case 6: {
        // Cases 5 and 6: gaseous column to the formation, the pump within it or above.
        FractionFrom(F - LL);
        const double f = o.f;
        o.waterTopDepth = F;
        o.gaseousColumnHeight = TVD(F) - TVD(LL);
        o.gasFreeLiquidHeight = o.gaseousColumnHeight * f;
        o.gasFreeLevelDepth = F - (F - LL) * f;
        o.liquidLevelPressure = PLL;
        o.annularGasRate = t.Q(A * o.gasFreeLevelDepth, t.GradientMeanTemp());
        const double H = o.gaseousColumnHeight, tc = t.Tc(LL, F);
        const double u = t.Mix(H, f, PLL, tc, t.oilGradient, v);
        MixVolumes(t, o, F - LL, A, f, v, F);
        o.formationPressure = PLL + t.G(H, f, u, PLL, tc, gg);
        if (LL <= Pd) {
            const double hp = TVD(Pd) - TVD(LL);
            o.pumpIntakePressure = PLL + hp * f * u + hp * (1.0 - f) * gg;
        } else {
            o.pumpIntakePressure = t.Pg(Pd);
        }
        break;
    }
    case 7:
        // Case 7: gas below the pump to the formation.
        GasPastPumpAndFormation(t.WellMeanTemp());
        break;
    case 8: {
        // Case 8: gaseous column to the formation, liquid below it to the pump.
        const double f = GaseousColumnAbovePump(A);
        o.waterTopDepth = F;
        const double H = TVD(F) - TVD(LL), tc = t.Tc(LL, F);
        const double u = t.Mix(H, f, PLL, tc, t.oilGradient, v);
        MixVolumes(t, o, F - LL, A, f, v, F);
        o.formationPressure = PLL + t.G(H, f, u, PLL, tc, gg);

        const double H2 = TVD(Pd) - TVD(F), tc2 = t.Tc(F, Pd);
        const double below = (Pd - F) * A * f;
        double u2;
        if (pumpedWell) {
            u2 = t.Mix(H2, f, o.formationPressure, tc2, u, v);
            if (t.hasOil) {
                o.oilVolume += below * (1.0 - v);
                o.waterVolume += below * v;
            } else {
                o.waterVolume += below;
            }
        } else if (v <= 0.0 && t.hasOil) {
            u2 = t.OilColumn(tc2, u, H2 * f, o.formationPressure);
            o.oilVolume += below;
        } else {
            u2 = t.waterGradient;
            o.waterVolume += below;
        }
        o.pumpIntakePressure = o.formationPressure + u2 * H2;
        break;
    }
    case 9: {
        // Case 9: liquid from the level (below the formation) to the pump.
        o.f = 1.0;
        const double f = o.f;
        o.waterTopDepth = LL;
        if (pumpedWell) o.gaseousColumnHeight = o.gasFreeLiquidHeight = TVD(Pd) - TVD(LL);
        o.gasFreeLevelDepth = LL;
        o.liquidLevelPressure = PLL;
        o.annularGasRate = t.Q(A * LL, t.GradientMeanTemp());
        o.formationPressure = t.Pg(F);
        const double H = TVD(Pd) - TVD(LL), tc = t.Tc(LL, Pd);
        double u;
        if (pumpedWell) {
            u = t.Mix(H, f, PLL, tc, t.oilGradient, v);
            MixVolumes(t, o, Pd - LL, A, f, v, Pd);
        } else if (v <= 0.0 && t.hasOil) {
            u = t.OilColumn(tc, t.oilGradient, H * f, PLL);
            o.waterTopDepth = Pd;
            o.oilVolume = A * H * f;
            o.waterVolume = 0.0;
        } else {
            u = t.waterGradient;
            o.oilVolume = 0.0;
            o.waterVolume = A * H * f;
        }
        o.pumpIntakePressure = PLL + u * H;
        break;
    }
    case 10:
        // Case 10: gas down past the pump.
        GasPastPumpAndFormation(t.GradientMeanTemp());
        break;
    case 11: {
        // Case 11: gaseous column to the formation, liquid below it to the pump.
        const double f = GaseousColumnAbovePump(AANN);
        o.waterTopDepth = Pd;
        const double H = TVD(F) - TVD(LL), tc = t.Tc(LL, F);
        const bool oilCol = t.OilRuleIsOil();
        const double u = oilCol ? t.OilColumn(tc, t.oilGradient, H * f, PLL) : t.waterGradient;
        if (oilCol) {
            o.oilVolume = (F - LL) * AANN * f;
            o.waterVolume = 0.0;
        } else {
            o.waterTopDepth = LL;
            o.oilVolume = 0.0;
            o.waterVolume = (F - LL) * AANN * f;
        }
        o.formationPressure = PLL + H * f * u;
        const double H2 = TVD(Pd) - TVD(F);
        const double u2 = oilCol ? t.OilColumn(t.Tc(F, Pd), u, H2, o.formationPressure) : t.waterGradient;
        (oilCol ? o.oilVolume : o.waterVolume) += (Pd - F) * AANN;
        o.pumpIntakePressure = o.formationPressure + u2 * H2;
        break;
    }
    case 12: {
        // Case 12: liquid from the level (below the formation) to the pump.
        o.f = 1.0;
        o.waterTopDepth = Pd;
        if (pumpedWell) o.gaseousColumnHeight = o.gasFreeLiquidHeight = TVD(Pd) - TVD(LL);
        o.gasFreeLevelDepth = LL;
        o.liquidLevelPressure = PLL;
        o.annularGasRate = t.Q(AANN * LL, t.GradientMeanTemp());
        o.formationPressure = t.Pg(F);
        const double H = TVD(Pd) - TVD(LL);
        const bool oilCol = t.OilRuleIsOil();
        const double u = oilCol ? t.OilColumn(t.tbh, t.oilGradient, H, PLL) : t.waterGradient;
        if (oilCol) {
            o.oilVolume = (Pd - LL) * AANN;
            o.waterVolume = 0.0;
        } else {
            o.waterTopDepth = LL;
            o.oilVolume = 0.0;
            o.waterVolume = (Pd - LL) * AANN;
        }
        o.pumpIntakePressure = PLL + H * u;
        break;
    }
    case 13: {
        // Case 13: gas down past the pump.
        o.waterTopDepth = v <= 0.0 && t.hasOil ? 0.0 : LL;
        o.oilVolume = o.waterVolume = 0.0;
        o.f = 1.0;
        o.gasFreeLevelDepth = LL;
        o.liquidLevelPressure = PLL;
        o.annularGasRate = t.Q(AANN * Pd + (LL - Pd) * ACSG + tubingVolume, t.GradientMeanTemp());
        o.pumpIntakePressure = t.Pg(Pd);
        o.formationPressure = t.Pg(F);
        break;
    }
    case 14: {
        // Case 14: gaseous annulus down to the pump, the casing below it to the formation.
        FractionFrom(F - LL);
        const double f = o.f;
        if (std::isnan(o.f2)) o.f2 = 1.0 - (1.0 - f) * AANN / ACSG;
        const double f2 = o.f2;
        o.waterTopDepth = Pd;
        if (pumpedWell) {
            o.gaseousColumnHeight = TVD(Pd) - TVD(LL);
            o.gasFreeLiquidHeight = o.gaseousColumnHeight * f;
        } else {
            o.gaseousColumnHeight = TVD(F) - TVD(LL);
            o.gasFreeLiquidHeight = (TVD(Pd) - TVD(LL)) * f + (TVD(F) - TVD(Pd)) * f2;
        }
        // Where the liquid would stand without its gas.
        const double VL = (Pd - LL) * f * AANN, VG = (F - Pd) * (1.0 - f2) * ACSG;
        o.gasFreeLevelDepth = VL < VG ? F - (F - Pd) * f2 - VL / ACSG : Pd - (VL - VG) / AANN;
        o.liquidLevelPressure = PLL;
        o.annularGasRate = t.Q((Pd - (Pd - LL) * f) * AANN + (F - Pd) * ACSG * (1.0 - f2) + tubingVolume,
                   t.GradientMeanTemp());
        const double H = TVD(Pd) - TVD(LL), tc = t.Tc(LL, Pd);
        double u;
        if (pumpedWell) {
            const bool oilCol = t.OilRuleIsOil();
            u = oilCol ? t.OilColumn(tc, t.oilGradient, H * f, PLL) : t.waterGradient;
            if (oilCol) {
                o.oilVolume = (Pd - LL) * AANN * f;
                o.waterVolume = 0.0;
            } else {
                o.waterTopDepth = LL;
                o.oilVolume = 0.0;
                o.waterVolume = (Pd - LL) * AANN * f;
            }
        } else {
            u = t.Mix(H, f, PLL, tc, t.oilGradient, v);
            MixVolumes(t, o, Pd - LL, AANN, f, v, Pd);
        }
        o.pumpIntakePressure = PLL + u * H * f;
        const double H2 = TVD(F) - TVD(Pd);
        const double u2 = t.TailMix(H2, f2, o.pumpIntakePressure, t.Tc(Pd, F), u);
        const double tail = (F - Pd) * ACSG * f2;
        if (t.TailMixHasOil()) {
            o.oilVolume += tail * (1.0 - t.tw);
            o.waterVolume += tail * t.tw;
        } else {
            o.waterVolume += tail;
        }
        o.formationPressure = o.pumpIntakePressure + H2 * f2 * u2;
        break;
    }
    case 15: {
        // Case 15: the level between the pump and the formation.
        FractionFrom(F - LL);
        if (std::isnan(o.f2))
            o.f2 = o.f;
        else
            o.f = o.f2;
        const double f = o.f, f2 = o.f2;
        o.waterTopDepth = F;
        if (!pumpedWell) {
            o.gaseousColumnHeight = TVD(F) - TVD(LL);
            o.gasFreeLiquidHeight = o.gaseousColumnHeight * f;
        }
        o.gasFreeLevelDepth = F - (F - LL) * f;
        o.liquidLevelPressure = PLL;
        o.annularGasRate = t.Q(AANN * Pd + (F - LL) * ACSG * (1.0 - f) + tubingVolume, t.GradientMeanTemp());
        o.pumpIntakePressure = t.Pg(Pd);
        const double H = TVD(F) - TVD(LL);
        const double u = t.TailMix(H, f, PLL, t.Tc(LL, F), t.oilGradient);
        if (t.TailMixHasOil()) {
            o.oilVolume = (F - LL) * ACSG * f2 * (1.0 - t.tw);
            o.waterVolume = (F - LL) * ACSG * f2 * t.tw;
            o.waterTopDepth = F - (F - LL) * t.tw;
        } else {
            o.waterTopDepth = LL;
            o.oilVolume = 0.0;
            o.waterVolume = (F - LL) * ACSG * f;
        }
        o.formationPressure = PLL + H * f * u;
        break;
    }
    case 16: {
        // Case 16: gas down past the formation.
        o.waterTopDepth = LL;
        o.oilVolume = o.waterVolume = 0.0;
        o.f = o.f2 = 1.0;
        o.gasFreeLevelDepth = LL;
        o.liquidLevelPressure = PLL;
        o.annularGasRate = t.Q(AANN * Pd + (LL - Pd) * ACSG + tubingVolume, t.WellMeanTemp());
        o.pumpIntakePressure = t.Pg(Pd);
        o.formationPressure = t.Pg(F);
        break;
    }
    case 17: {
        // Case 17: gaseous tubing down to its end, the casing below it to the formation.
        FractionFrom(F - LL);
        const double f = o.f;
        if (std::isnan(o.f2)) o.f2 = 1.0 - (1.0 - f) * ATUB / ACSG;
        const double f2 = o.f2;
        o.waterTopDepth = F;
        o.gaseousColumnHeight = TVD(F) - TVD(LL);
        o.gasFreeLiquidHeight = (TVD(Pd) - TVD(LL)) * f + (TVD(F) - TVD(Pd)) * f2;
        const double VL = (Pd - LL) * f * ATUB, VG = (F - Pd) * (1.0 - f2) * ACSG;
        o.gasFreeLevelDepth = VL < VG ? F - (F - Pd) * f2 - VL / ACSG : Pd - (VL - VG) / ATUB;
        o.liquidLevelPressure = PLL;
        o.annularGasRate = t.Q(AANN * Pd + (F - Pd) * ACSG * (1.0 - f2) + (Pd - (Pd - LL) * f) * ATUB,
                   t.GradientMeanTemp());
        const double H = TVD(Pd) - TVD(LL), tc = t.Tc(LL, Pd);
        const double u = t.Mix(H, f, PLL, tc, t.oilGradient, v);
        if (t.hasOil) {
            o.oilVolume = (Pd - LL) * ATUB * f;
            o.waterVolume = 0.0;
            o.waterTopDepth = Pd - (Pd - LL) * v;
        } else {
            o.waterTopDepth = LL;
            o.oilVolume = 0.0;
            o.waterVolume = (Pd - LL) * ATUB * f;
        }
        o.pumpIntakePressure = PLL + t.G(H, f, u, PLL, tc, gg);
        const double H2 = TVD(F) - TVD(Pd), tc2 = t.Tc(Pd, F);
        const double u2 = t.TailMix(H2, f2, o.pumpIntakePressure, tc2, u);
        const double tail = (F - Pd) * ACSG * f2;
        if (t.TailMixHasOil()) {
            o.oilVolume += tail * (1.0 - t.tw);
            o.waterVolume += tail * t.tw;
        } else {
            o.waterVolume += tail;
        }
        o.formationPressure = o.pumpIntakePressure + t.G(H2, f2, u2, o.pumpIntakePressure, tc2, gg);
        break;
    }
    case 18: {
        // Case 18: the level in the casing between the tubing end and the formation.
        FractionFrom(F - LL);
        if (std::isnan(o.f2))
            o.f2 = o.f;
        else
            o.f = o.f2;
        const double f = o.f, f2 = o.f2;
        o.waterTopDepth = F;
        o.gaseousColumnHeight = TVD(F) - TVD(LL);
        o.gasFreeLiquidHeight = o.gaseousColumnHeight * f;
        o.gasFreeLevelDepth = F - (F - LL) * f;
        o.liquidLevelPressure = PLL;
        o.annularGasRate = t.Q(AANN * Pd + ATUB * Pd + (F - o.gasFreeLiquidHeight - Pd) * ACSG, t.GradientMeanTemp());
        o.pumpIntakePressure = t.Pg(Pd);
        const double H = o.gaseousColumnHeight, tc = t.Tc(LL, F);
        const double w = std::isnan(t.tw) ? v : t.tw;
        const double u = t.Mix(H, f, PLL, tc, t.oilGradient, w);
        MixVolumes(t, o, F - LL, ACSG, f, w, F);
        o.formationPressure = PLL + t.G(H, f2, u, PLL, tc, gg);
        break;
    }
    case 19: {
        // Case 19: gas down past the formation.
        o.waterTopDepth = LL;
        o.oilVolume = o.waterVolume = 0.0;
        o.f = o.f2 = 1.0;
        o.gasFreeLevelDepth = LL;
        o.liquidLevelPressure = PLL;
        o.annularGasRate = t.Q(AANN * Pd + ATUB * Pd + (F - Pd) * ACSG, t.WellMeanTemp());
        o.pumpIntakePressure = t.Pg(Pd);
        o.formationPressure = t.Pg(F);
        break;
    }
    case 20: {
        // Case 20: the tubing ends below the formation; the formation sits in gas above it.
        FractionFrom(Pd - LL);
        const double f = o.f;
        o.waterTopDepth = Pd;
        o.gaseousColumnHeight = TVD(Pd) - TVD(LL);
        o.gasFreeLiquidHeight = o.gaseousColumnHeight * f;
        o.gasFreeLevelDepth = Pd - (Pd - LL) * f;
        o.liquidLevelPressure = PLL;
        o.annularGasRate = t.Q(AANN * Pd + (Pd - (Pd - LL) * f) * ATUB, t.GradientMeanTemp());
        const double H = o.gaseousColumnHeight, tc = t.Tc(LL, Pd);
        const double u = t.Mix(H, f, PLL, tc, t.oilGradient, v);
        MixVolumes(t, o, Pd - LL, ATUB, f, v, Pd);
        o.pumpIntakePressure = PLL + t.G(H, f, u, PLL, tc, gg);
        const double tp = t.ts + t.gradient * TVD(Pd);
        o.formationPressure = o.pumpIntakePressure - (TVD(Pd) - TVD(F)) * t.GasGradient(tp, o.pumpIntakePressure);
        break;
    }
    case 21: {
        // Case 21: gas down past the tubing end.
        o.f = 1.0;
        o.oilVolume = o.waterVolume = 0.0;
        o.waterTopDepth = LL;
        o.gasFreeLevelDepth = LL;
        o.liquidLevelPressure = PLL;
        o.annularGasRate = t.Q(AANN * Pd + ATUB * Pd + (LL - Pd) * ACSG, t.WellMeanTemp());
        o.pumpIntakePressure = t.Pg(Pd);
        o.formationPressure = t.Pg(F);
        break;
    }
    default:
        break;
    }
}

} // namespace calc

void CalcBHP(CWellData* well, double liquidLevelDepth, double dPdt, double surfacePressure,
             double gasGravity, bool annulusShot, bool pumpedWell, bool /*reservedFlag*/,
             double tailWaterFraction, double* liquidFraction, double* tailLiquidFraction,
             double* gaseousColumnHeight, double* gasFreeLiquidHeight, double* /*output5*/,
             double* /*output6*/, double* gasFreeLevelDepth, double* annularGasRate,
             double* liquidLevelPressure, double* formationPressure, double* pumpIntakePressure,
             double* oilVolume, double* waterVolume, double* waterTopDepth)
{
    for (double* p : {gaseousColumnHeight, gasFreeLiquidHeight, gasFreeLevelDepth, annularGasRate,
                      liquidLevelPressure, formationPressure, pumpIntakePressure, oilVolume,
                      waterVolume})
        *p = kMissing;
    const bool computeF = IsMissing(*liquidFraction);
    if (computeF) *liquidFraction = 1.0;

    calc::BHPTraverse t;
    if (!calc::PrepareBHPTraverse(well, liquidLevelDepth, dPdt, surfacePressure, gasGravity,
                                  pumpedWell, tailWaterFraction, computeF, calc::BHPOilRule{}, t))
        return;

    BHPOutputs o;
    o.f = *liquidFraction;
    o.f2 = IsMissing(*tailLiquidFraction) ? kNaN : *tailLiquidFraction;
    o.ClearResults();
    o.waterTopDepth = *waterTopDepth;
    calc::RunBHPCase(t, calc::SelectBHPCase(t, annulusShot), o);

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
}
