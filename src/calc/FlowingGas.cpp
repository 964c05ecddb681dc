/*
 * Finds the pressure at the bottom of a flowing gas path, tubing or annulus, and the standard
 * volume of gas the path holds. A traverse folds the liquids into one equivalent gas with Mixture,
 * sets area, diameter and temperatures, lets PathGeometry check the rest and hands the Path to
 * Traverse. That march evaluates its points through CalcGasSegment, which calls
 * CalcFrictionFactor. Refused input leaves the missing mark in the outputs. The gas-content
 * functions read a well record and feed these same traverses.
 */
#include "calc/FlowingGas.h"
#include "calc/CalcConstants.h"

#include "calc/CalcMissing.h"
#include "calc/GasProperties.h"
#include "model/well/CGasImpurities.h"
#include "model/well/CWellData.h"

#include <array>
#include <cmath>
#include <numbers>

using calc::IsValue;
using calc::kMissing;

namespace {

constexpr int kSegments = 20;
constexpr int kNodes = kSegments + 1;
constexpr double kG = 32.17; // ft/s2, serving as g and g_c

bool AllValues(std::initializer_list<double> xs)
{
    for (double x : xs)
        if (!IsValue(x)) return false;
    return true;
}

// What both paths share once the path's own geometry and temperatures are known.
struct Path {
    double n2, h2s, co2;         // impurities of the mixture, scaled
    double gravity;              // mixture gravity
    double rateScfd;             // equivalent gas rate
    double stdTempF, stdPressure;
    // Area is in square feet but the diameter stays in inches, so formulas that need feet divide
    // it by 12.
    double area, diameterIn, relativeRoughness;
    double topTempF, bottomTempF;
    double topMD, bottomMD, topTVD, bottomTVD;
    // Applied at the top node, whatever depth that node has.
    double surfacePressure;
};

struct March {
    bool reached = false;        // the bottom node was reached
    double bottomPressure = 0.0;
    double bottomTempF = 0.0;
    double bottomZ = 0.0;
    double gasContent = kMissing;
};

// Liquid loading of the gas: an equivalent gas rate and the gravity and impurities of the
// mixture. False when the fluid data cannot give them.
bool Mixture(double n2Pct, double h2sPct, double co2Pct, double oilRate, double waterRate,
             double gasRate, double stdTempF, double stdPressure, double oilAPI, double waterSG,
             double gasGravity, bool waterInGravity, Path& path)
{
    // The water rate and gravity must be present even when waterInGravity is false and they go
    // unused.
    if (!AllValues({n2Pct, h2sPct, co2Pct, oilRate, waterRate, gasRate, stdTempF, stdPressure,
                    oilAPI, waterSG, gasGravity}))
        return false;
    if (n2Pct < 0.0 || h2sPct < 0.0 || co2Pct < 0.0 || n2Pct + h2sPct + co2Pct > 100.0)
        return false;
    if (oilAPI <= 5.9 || stdPressure <= 0.0 || oilRate < 0.0 || waterRate < 0.0 ||
        gasRate < 0.0 || gasGravity <= 0.0)
        return false;
    // Molecular weight of the oil; the API check above keeps the divisor positive. 40 API gives
    // 6084 / 34.1 = 178.
    const double mo = 6084.0 / (oilAPI - 5.9);
    const double oilSG = 141.5 / (131.5 + oilAPI);
    // Volume of one pound-mole at standard conditions: 520 R and 14.7 psia give about 379.6 ft3.
    const double vs = (calc::kRankineOffset + stdTempF) * calc::kGasConstantPrecise / stdPressure;
    const double gasScfd = gasRate * 1000000.0;
    // Oil counts as the vapour it would make: barrels to pounds, pounds to moles, moles to
    // standard cubic feet. At 60 F and 14.7 psia a barrel of 40 API oil adds about 615 scf.
    const double q = gasScfd + oilRate * 350.376 * vs * (oilSG / mo);
    // With neither gas nor oil there is no rate to divide by below.
    if (!(q > 0.0)) return false;
    double heavy = gasScfd * gasGravity + oilSG * oilRate * 4584.0;
    // Water adds weight but no volume to q, so it raises the mixture gravity and leaves the
    // equivalent rate alone.
    if (waterInGravity) heavy += waterSG * waterRate * 4584.0;
    // The oil vapour carries no impurities, so it dilutes them. 1 MMscf/D with 100 barrels of 40
    // API oil has a share of about 0.942, and 2 % CO2 becomes 1.88 %.
    const double share = gasScfd / q;
    path.rateScfd = q;
    path.gravity = heavy / q;
    path.n2 = n2Pct * share;
    path.h2s = h2sPct * share;
    path.co2 = co2Pct * share;
    path.stdTempF = stdTempF;
    path.stdPressure = stdPressure;
    return std::isfinite(path.gravity) && path.gravity > 0.0;
}

struct Point {
    double z, viscosity, density, bg, velocity, reynolds, f;
};

// Every field is either computed or the missing mark, because CalcGasSegment marks its outputs
// before it checks anything; callers must test the fields they use.
Point Evaluate(const Path& p, double tempF, double pressure)
{
    Point pt;
    CalcGasSegment(p.stdTempF, p.stdPressure, tempF, pressure, p.gravity, p.rateScfd, p.area,
                   p.diameterIn, p.relativeRoughness, &pt.z, &pt.viscosity, &pt.density, &pt.bg,
                   &pt.velocity, &pt.reynolds, &pt.f, p.co2, p.h2s, p.n2);
    return pt;
}

// The twenty-segment march down the path and the gas it holds.
March Traverse(const Path& p)
{
    March result;
    const double length = (p.bottomMD - p.topMD) / kSegments;
    // Vertical feet gained per foot of path: 9,000 ft of depth over 10,000 ft measured gives 0.9.
    // PathGeometry has made sure the divisor is positive.
    const double sinA = (p.bottomTVD - p.topTVD) / (p.bottomMD - p.topMD);
    const double sign = sinA < 0.0 ? -1.0 : 1.0;

    std::array<double, kNodes> temp{}, pressure{};
    std::array<double, kSegments> meanZ{};
    // Temperature runs linearly along the measured length, so 60 F to 160 F rises 5 F per segment.
    for (int i = 0; i < kNodes; ++i)
        temp[i] = p.topTempF + (p.bottomTempF - p.topTempF) * i / kSegments;

    pressure[0] = p.surfacePressure;
    double estimate = p.surfacePressure;
    for (int i = 0; i < kSegments; ++i) {
        bool settled = false;
        // Each pass computes the lower node's pressure from the present estimate of it and repeats
        // with the result, up to eleven times.
        for (int pass = 0; pass <= 10 && !settled; ++pass) {
            const Point top = Evaluate(p, temp[i], pressure[i]);
            const Point bottom = Evaluate(p, temp[i + 1], estimate);
            const Point mid = Evaluate(p, (temp[i] + temp[i + 1]) / 2.0,
                                       (pressure[i] + estimate) / 2.0);
            // A state that could not be evaluated ends the march with reached still false and the
            // gas content missing.
            if (!AllValues({top.velocity, bottom.velocity, mid.z, mid.density, mid.velocity,
                            mid.f}))
                return result;
            // Three parts add up to the gradient: the weight of the gas along the path, its
            // speeding up as it expands towards the top, and wall friction. Dividing by 144 turns
            // lb/ft2 per foot into psi per foot; the weight of a 5 lb/ft3 gas in a vertical path
            // alone gives about 0.035.
            const double gradient =
                (mid.density * sinA +
                 mid.velocity * mid.density * (top.velocity - bottom.velocity) / (kG * length) +
                 mid.f * mid.velocity * mid.velocity * mid.density /
                     (2.0 * kG * p.diameterIn / 12.0)) /
                144.0;
            const double next = pressure[i] + gradient * length * sign;
            if (!std::isfinite(next)) return result;
            // Settled when the pressure assumed and the pressure computed from it agree within 0.1
            // psi. The mid-point z of that same pass is kept for the gas content.
            if (std::fabs(next - estimate) <= 0.1) {
                settled = true;
                pressure[i + 1] = next;
                meanZ[i] = mid.z;
                // The next segment starts from this gradient carried on for one more length, which
                // is closer than starting from the node's own pressure.
                estimate = next + gradient * length;
                if (!(estimate > 0.0)) return result;
            } else {
                estimate = next;
            }
        }
        // One segment that will not settle voids the whole march, since each later node builds on
        // this pressure.
        if (!settled) return result;
    }

    double zStd;
    CalcGasZFactorExplicit(p.stdTempF, p.stdPressure, p.gravity, p.co2, p.h2s, p.n2, &zStd);
    if (!IsValue(zStd)) return result;
    double content = 0.0;
    for (int i = 0; i < kSegments; ++i) {
        const double meanP = (pressure[i] + pressure[i + 1]) / 2.0;
        const double meanT = (temp[i] + temp[i + 1]) / 2.0;
        // Real-gas law, segment by segment: the volume is scaled from its mean pressure,
        // temperature and z to standard conditions. 50 ft3 at ten times the standard pressure,
        // with the standard temperature and z, holds 500 scf.
        content += length * p.area * meanP / (meanZ[i] * (meanT + calc::kRankineOffset)) *
                   (calc::kRankineOffset + p.stdTempF) * zStd / p.stdPressure;
    }

    // Needed for the z-factor at the bottom node itself. If this evaluation fails the march still
    // counts as reached and bottomZ holds the missing mark, so users of bottomZ must check it.
    const Point last = Evaluate(p, temp[kSegments], pressure[kSegments]);
    result.reached = true;
    result.bottomPressure = pressure[kSegments];
    result.bottomTempF = temp[kSegments];
    result.bottomZ = last.z;
    result.gasContent = calc::FiniteOrMissing(content);
    return result;
}

// Area and diameter must already be set in p: both are checked here and the diameter divides the
// roughness.
bool PathGeometry(double topTVD, double bottomTVD, double topMD, double bottomMD,
                  double surfacePressure, double roughnessFt, Path& p)
{
    if (!AllValues({topTVD, bottomTVD, topMD, bottomMD, surfacePressure, roughnessFt}))
        return false;
    // A path needs a length; a vertical drop cannot exceed the measured one.
    if (!(bottomMD > topMD) || std::fabs(bottomTVD - topTVD) > (bottomMD - topMD) * (1 + 1e-9))
        return false;
    if (!(surfacePressure > 0.0) || roughnessFt < 0.0 || !(p.area > 0.0) ||
        !(p.diameterIn > 0.0))
        return false;
    p.topMD = topMD;
    p.bottomMD = bottomMD;
    p.topTVD = topTVD;
    p.bottomTVD = bottomTVD;
    p.surfacePressure = surfacePressure;
    // Roughness comes in feet and the diameter in inches: 0.00005 ft in a 2 in pipe gives 0.0006 /
    // 2 = 0.0003.
    p.relativeRoughness = roughnessFt * 12.0 / p.diameterIn;
    return true;
}

// Impurity percentages of the content wrappers: not entered means none.
struct Impurities {
    double co2 = 0.0, h2s = 0.0, n2 = 0.0;
};

// A null object gives zero for all three; otherwise each percentage is replaced on its own.
Impurities ImpuritiesOf(const CGasImpurities* impurities)
{
    Impurities r;
    if (!impurities) return r;
    auto orZero = [](double x) { return calc::IsMissing(x) ? 0.0 : x; };
    r.co2 = orZero(impurities->GetCO2());
    r.h2s = orZero(impurities->GetH2S());
    r.n2 = orZero(impurities->GetN2());
    return r;
}

// Gas rate of the content wrappers: the well's, at least 25 Mscf/D, in MMscf/D.
double WrapperGasRate(const CWellData& well)
{
    double mscfd = well.GetGasRate();
    // The negated test sends NaN to the floor as well as low rates. 10 Mscf/D is raised to 25 and
    // returned as 0.025.
    if (!(mscfd >= 25.0)) mscfd = 25.0;
    return mscfd * 1000.0 / 1000000.0;
}

} // namespace

// True means the factor is settled. False leaves the missing mark for unusable input or a
// non-finite step, but the last estimate in *f when nine rounds were not enough, so callers that
// accept an estimate test *f instead of the result.
bool CalcFrictionFactor(double reynolds, double relativeRoughness, double* f)
{
    *f = kMissing;
    if (!IsValue(reynolds) || !IsValue(relativeRoughness) || reynolds <= 0.0 ||
        relativeRoughness < 0.0)
        return false;
    // Laminar flow has a closed form: a Reynolds number of 1,000 gives 0.064. From 2,000 upwards
    // the flow is treated as turbulent.
    if (reynolds < 2000.0) {
        *f = 64.0 / reynolds;
        return true;
    }
    const double e = relativeRoughness;
    // An explicit formula supplies the start for the implicit one in the loop. For a Reynolds
    // number of 100,000 and relative roughness 0.0003 it gives about 0.0195, and the first round
    // already agrees within 0.0001.
    const double inv0 = 1.14 - 2.0 * std::log10(e + 21.25 / std::pow(reynolds, 0.9));
    double f0 = 1.0 / (inv0 * inv0);
    for (int i = 0; i < 9; ++i) {
        const double inv = 1.14 - 2.0 * std::log10(e + 9.34 / (reynolds * std::sqrt(f0)));
        const double fNew = 1.0 / (inv * inv);
        if (!std::isfinite(fNew)) return false;
        if (std::fabs(f0 - fNew) <= 0.0001) {
            *f = fNew;
            return true;
        }
        // Going on from the mean of the old and new values damps any swing between rounds.
        f0 = (f0 + fNew) / 2.0;
    }
    *f = f0;
    return false;
}

// Fills all seven outputs or leaves all seven at the missing mark: results are stored only after
// the last check has passed. None of the output pointers may be null.
void CalcGasSegment(double stdTempF, double stdPressure, double tempF, double pressure,
                    double gasGravity, double gasRateScfd, double areaFt2, double diameterIn,
                    double relativeRoughness, double* z, double* viscosity, double* density,
                    double* volumeFactor, double* velocity, double* reynolds, double* f,
                    double co2Pct, double h2sPct, double n2Pct)
{
    for (double* out : {z, viscosity, density, volumeFactor, velocity, reynolds, f})
        *out = kMissing;
    if (!AllValues({stdTempF, stdPressure, tempF, pressure, gasGravity, gasRateScfd, areaFt2,
                    diameterIn, relativeRoughness}))
        return;
    if (!(pressure > 0.0) || !(areaFt2 > 0.0) || !(diameterIn > 0.0) || tempF + calc::kRankineOffset <= 0.0 ||
        stdTempF + calc::kRankineOffset <= 0.0 || !(stdPressure > 0.0))
        return;

    double zz, mu;
    // z comes first because viscosity, density and volume factor all depend on it.
    CalcGasZFactorExplicit(tempF, pressure, gasGravity, co2Pct, h2sPct, n2Pct, &zz);
    if (!IsValue(zz) || zz <= 0.0) return;
    CalcGasViscosity(tempF, gasGravity, pressure, &mu, zz);
    if (!IsValue(mu) || mu <= 0.0) return;

    const double tR = tempF + calc::kRankineOffset;
    // Pressure times molecular weight over zRT: 1,000 psia, gravity 0.65, z 0.9 and 600 R give
    // about 3.25 lb/ft3.
    const double rho = pressure * gasGravity * calc::kAirMolecularWeight / (zz * calc::kGasConstantPrecise * tR);
    // Cubic feet in place per standard cubic foot. The same state with 14.7 psia and 60 F as
    // standard gives about 0.0153.
    const double bg = (stdPressure / (stdTempF + calc::kRankineOffset)) * tR * zz / pressure;
    // The daily volume in place is spread over the area and the seconds of a day: 1,000,000 scf/D
    // at 0.0153 through 0.1 ft2 flows at about 1.8 ft/s.
    const double vel = gasRateScfd * bg / (areaFt2 * 24.0 * 60.0 * 60.0);
    const double re = 1488.0 * vel * rho * (diameterIn / 12.0) / mu;
    double fr = 0.0;
    // Without forward flow the friction factor stays 0 and the other results are still delivered.
    // The result of CalcFrictionFactor is dropped, so an unsettled estimate is used and only a
    // missing one refuses the segment.
    if (vel > 0.0) {
        CalcFrictionFactor(re, relativeRoughness, &fr);
        if (!IsValue(fr)) return;
    }
    *z = zz;
    *viscosity = mu;
    *density = rho;
    *volumeFactor = bg;
    *velocity = vel;
    *reynolds = re;
    *f = fr;
}

// The bottom pressure tells how far the calculation got: the missing mark when the input was
// refused, 0 when the march did not reach the bottom, otherwise the pressure. The gas content is
// missing in both failing cases.
void CalcAnnulusFlowTraverse(double n2Pct, double h2sPct, double co2Pct, double oilRate,
                             double waterRate, double gasRate, double stdTempF,
                             double stdPressure, double oilAPI, double waterSG,
                             double gasGravity, double bottomholeTempF, double roughnessFt,
                             double gradientDepth, double tempGradient, double tubingOD,
                             double casingID, double topTVD, double bottomTVD, double topMD,
                             double bottomMD, double surfacePressure, double* bottomPressure,
                             double* gasContent, double* /*reserved*/)
{
    *bottomPressure = kMissing;
    *gasContent = kMissing;

    Path p{};
    // Here the produced water weighs on the gas column; the tubing traverse passes false.
    if (!Mixture(n2Pct, h2sPct, co2Pct, oilRate, waterRate, gasRate, stdTempF, stdPressure,
                 oilAPI, waterSG, gasGravity, true, p))
        return;
    if (!AllValues({bottomholeTempF, gradientDepth, tempGradient, tubingOD, casingID}) ||
        tubingOD < 0.0 || !(casingID > tubingOD))
        return;
    // Ring between casing and tubing, inches squared to square feet: 5 in casing around 2.375 in
    // tubing gives about 0.106 ft2. The hydraulic diameter of the ring is the difference of the
    // two, 2.625 in.
    p.area = (casingID * casingID - tubingOD * tubingOD) * 0.785398175 / 144.0;
    p.diameterIn = casingID - tubingOD;
    if (!PathGeometry(topTVD, bottomTVD, topMD, bottomMD, surfacePressure, roughnessFt, p))
        return;

    double surfaceTempF = bottomholeTempF - tempGradient * gradientDepth;
    // The floor shifts the whole profile and not just its top. 120 F at 8,000 ft with 0.01 F/ft
    // leads back to 40 F; raised to 60 F, the temperature at 8,000 ft becomes 140 F.
    if (surfaceTempF < 60.0) surfaceTempF = 60.0;
    p.topTempF = surfaceTempF + tempGradient * topTVD;
    p.bottomTempF = surfaceTempF + tempGradient * bottomTVD;

    *bottomPressure = 0.0;
    const March m = Traverse(p);
    if (!m.reached) return;
    *bottomPressure = m.bottomPressure;
    *gasContent = m.gasContent;
}

// Bottom pressure and gas content follow the same convention as in CalcAnnulusFlowTraverse. The
// two critical rates are the least gas rates that still carry water and condensate drops upwards,
// and they stay missing unless the march reached the bottom. Only coleman equal to 1 picks
// Coleman's constants.
void CalcTubingFlowTraverse(double n2Pct, double h2sPct, double co2Pct, double oilRate,
                            double waterRate, double gasRate, double stdTempF,
                            double stdPressure, double oilAPI, double waterSG, double gasGravity,
                            double bottomholeTempF, double roughnessFt, double gradientDepth,
                            double surfaceTempF, double tubingID, double topTVD,
                            double bottomTVD, double topMD, double bottomMD,
                            double surfacePressure, int coleman, double* bottomPressure,
                            double* gasContent, double* waterCriticalRate,
                            double* condensateCriticalRate, double* /*reserved*/)
{
    *bottomPressure = kMissing;
    *gasContent = kMissing;
    *waterCriticalRate = kMissing;
    *condensateCriticalRate = kMissing;

    Path p{};
    if (!Mixture(n2Pct, h2sPct, co2Pct, oilRate, waterRate, gasRate, stdTempF, stdPressure,
                 oilAPI, waterSG, gasGravity, false, p))
        return;
    if (!AllValues({bottomholeTempF, gradientDepth, surfaceTempF, tubingID}) ||
        !(gradientDepth > 0.0) || !(tubingID > 0.0))
        return;
    // Circle area with inches turned into feet, as 576 is 4 x 144: a 2 in bore gives about 0.0218
    // ft2.
    p.area = std::numbers::pi * tubingID * tubingID / 576.0;
    p.diameterIn = tubingID;
    if (!PathGeometry(topTVD, bottomTVD, topMD, bottomMD, surfacePressure, roughnessFt, p))
        return;

    // Both end temperatures are given here, so the gradient follows from them and no 60 F floor
    // applies.
    const double tempGradient = (bottomholeTempF - surfaceTempF) / gradientDepth;
    p.topTempF = surfaceTempF + tempGradient * topTVD;
    p.bottomTempF = surfaceTempF + tempGradient * bottomTVD;

    *bottomPressure = 0.0;
    const March m = Traverse(p);
    if (!m.reached) return;
    *bottomPressure = m.bottomPressure;
    *gasContent = m.gasContent;

    // Turner's or Coleman's droplet model at the bottom of the path.
    const double kw = coleman == 1 ? 4.43 : 5.62;
    const double kc = coleman == 1 ? 3.37 : 4.02;
    const double bp = m.bottomPressure;
    double vw = 0.0, vc = 0.0;
    if (bp > 0.0) {
        // Critical velocity in ft/s, with 0.0031 x pressure standing for the gas density. At 1,000
        // psia Turner's water constant gives about 9.0 and Coleman's about 7.1. Above roughly
        // 14,500 psia the condensate term turns negative, the power yields NaN and that rate ends
        // up missing.
        vw = kw * std::pow(67.0 - 0.0031 * bp, 0.25) / std::sqrt(0.0031 * bp);
        vc = kc * std::pow(45.0 - 0.0031 * bp, 0.25) / std::sqrt(0.0031 * bp);
    }
    // Pressure and gas content are already stored and remain valid when only the critical rates
    // cannot be given.
    if (!IsValue(m.bottomZ) || m.bottomZ <= 0.0) return;
    // Gas rate in MMscf/D per ft/s of velocity. 1,000 psia, 0.0218 ft2, 620 R and z 0.9 give about
    // 0.12, so 9.0 ft/s needs about 1.08 MMscf/D.
    const double perVelocity = 3.06 * bp * p.area / ((m.bottomTempF + calc::kRankineOffset) * m.bottomZ);
    *waterCriticalRate = calc::FiniteOrMissing(perVelocity * vw);
    *condensateCriticalRate = calc::FiniteOrMissing(perVelocity * vc);
}

// Gas held between surface and pump. Oil and water count only for AnnulusLiquid::WellRates, while
// the gas rate of at least 25 Mscf/D is used either way. Without a well or a positive pump depth
// the content stays missing.
void CalcAnnulusGasContent(CWellData* well, CGasImpurities* impurities, double surfacePressure,
                           double gasGravity, double* gasContent, AnnulusLiquid liquid)
{
    *gasContent = kMissing;
    if (!well) return;
    const Impurities imp = ImpuritiesOf(impurities);
    const double pumpTVD = well->GetPumpDepth(1);
    const double pumpMD = well->GetPumpDepth(0);
    if (!(pumpTVD > 0.0)) return;
    const double bht = well->GetBottomholeTemp();
    // The traverse works back from this gradient to the surface temperature and applies its 60 F
    // floor, so a well entered with 40 F at surface is calculated with 60 F.
    const double gradient = (bht - well->GetSurfaceTemp()) / pumpTVD;

    // The values go to the traverse in single precision.
    auto f = [](double x) { return calc::IsMissing(x) ? x : double(float(x)); };
    double bottomPressure, reserved = 0.0;
    const bool rates = liquid == AnnulusLiquid::WellRates;
    // The missing mark is passed on unrounded because the traverse's input checks compare against
    // its exact value.
    CalcAnnulusFlowTraverse(f(imp.n2), f(imp.h2s), f(imp.co2), rates ? f(well->GetOilRate()) : 0.0,
                            rates ? f(well->GetWaterRate()) : 0.0, f(WrapperGasRate(*well)),
                            f(well->GetStandardTemperature()), f(well->GetStandardPressure()),
                            f(well->GetOilAPI()), f(well->GetWaterSG()), f(gasGravity), f(bht),
                            f(well->GetRoughness()), f(pumpTVD), f(gradient),
                            f(well->GetTubingOD()), f(well->GetCasingID()), 0.0, f(pumpTVD), 0.0,
                            f(pumpMD), f(surfacePressure), &bottomPressure, gasContent,
                            &reserved);
}

void CalcTubingGasContent(CWellData* well, CGasImpurities* impurities, double surfacePressure,
                          double gasGravity, double depth, double* gasContent, double /*unused1*/,
                          double /*unused2*/)
{
    *gasContent = kMissing;
    if (!well || !IsValue(depth)) return;
    const Impurities imp = ImpuritiesOf(impurities);
    const double pumpTVD = well->GetPumpDepth(1);
    // The pump depth only sets how fast the temperature rises; the path itself ends at depth.
    // Without a pump depth the bottomhole temperature is taken to lie at depth.
    const double gradientDepth = pumpTVD > 0.0 ? pumpTVD : depth;
    double bottomPressure, waterRate, condensateRate, reserved = 0.0;
    // The same depth goes in as vertical and measured, which makes the path straight down.
    // Standard conditions and roughness are fixed here, not read from the well as in
    // CalcAnnulusGasContent, and the critical rates are discarded.
    CalcTubingFlowTraverse(imp.n2, imp.h2s, imp.co2, well->GetOilRate(), well->GetWaterRate(),
                           WrapperGasRate(*well), 60.0, 14.7, well->GetOilAPI(),
                           well->GetWaterSG(), gasGravity, well->GetBottomholeTemp(), 0.00005,
                           gradientDepth, well->GetSurfaceTemp(), well->GetTubingID(), 0.0, depth,
                           0.0, depth, surfacePressure, 0, &bottomPressure, gasContent,
                           &waterRate, &condensateRate, &reserved);
}

void CalcAnnulusGasContentChange(CWellData* well, CGasImpurities* impurities, double pressure1,
                                 double pressure2, double /*ignored*/, double gasGravity,
                                 double* change)
{
    // Both calls write the missing mark before anything else, so these are set even for a null
    // well. The change is positive when pressure2 holds more gas.
    double content1, content2;
    CalcAnnulusGasContent(well, impurities, pressure1, gasGravity, &content1);
    CalcAnnulusGasContent(well, impurities, pressure2, gasGravity, &content2);
    *change = IsValue(content1) && IsValue(content2) ? content2 - content1 : kMissing;
}

void CalcAnnulusGasTraverse(double n2Pct, double h2sPct, double co2Pct, double oilRate,
                            double waterRate, double gasRateMMscf, double stdTempF,
                            double stdPressure, double oilAPI, double waterSG, double gasGravity,
                            double bottomholeTempF, double tolerance, double gradientMD,
                            double surfaceTempF, double tubingID, double topTVD, double bottomTVD,
                            double topMD, double bottomMD, double surfacePressure, int coleman,
                            double* flowingPressure, double* unread, double* waterCriticalRate,
                            double* condensateCriticalRate)
{
    // Runs the tubing traverse in spite of the name: tolerance is passed as the roughness in feet
    // and gradientMD as the depth of the temperature gradient. The gas content is written to
    // unread, which therefore may not be null.
    CalcTubingFlowTraverse(n2Pct, h2sPct, co2Pct, oilRate, waterRate, gasRateMMscf, stdTempF,
                           stdPressure, oilAPI, waterSG, gasGravity, bottomholeTempF, tolerance,
                           gradientMD, surfaceTempF, tubingID, topTVD, bottomTVD, topMD, bottomMD,
                           surfacePressure, coleman, flowingPressure, unread, waterCriticalRate,
                           condensateCriticalRate, nullptr);
}
