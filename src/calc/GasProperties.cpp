#include "calc/GasProperties.h"
#include "calc/CalcConstants.h"

#include "calc/CalcMissing.h"
#include "model/well/CWellData.h"

#include <cmath>

using calc::IsMissing;
using calc::IsValue;
using calc::kMissing;

namespace {

// Mole fractions of the impurities; false when a percentage is missing, outside 0..100 or
// the three add up to more than the whole gas.
bool ImpurityFractions(double co2Pct, double h2sPct, double n2Pct, double& yCO2, double& yH2S,
                       double& yN2)
{
    for (double pct : {co2Pct, h2sPct, n2Pct})
        if (!IsValue(pct) || pct < 0.0 || pct > 100.0) return false;
    if (co2Pct + h2sPct + n2Pct > 100.0 + 1e-9) return false;
    yCO2 = co2Pct / 100.0;
    yH2S = h2sPct / 100.0;
    yN2 = n2Pct / 100.0;
    return true;
}

// Standing's hydrocarbon pseudo-criticals mixed with the impurities by Kay's rule and
// corrected by Wichert-Aziz. The z fit and the pseudo-critical function differ in two
// details, so the caller chooses them.
void SourPseudoCriticals(double gravity, double yCO2, double yH2S, double yN2,
                         double gravityWhenNoHydrocarbon, bool clampA, double& tpc, double& ppc)
{
    const double yHC = 1.0 - yCO2 - yH2S - yN2;
    double gHC = yHC > 0.01 ? (gravity - 0.967 * yN2 - 1.52 * yCO2 - 1.18 * yH2S) / yHC
                            : gravityWhenNoHydrocarbon;
    if (gHC < 0.55) gHC = 0.55;

    const double ppcHC = 677.0 + 15.0 * gHC - 37.5 * gHC * gHC;
    const double tpcHC = 168.0 + 325.0 * gHC - 12.5 * gHC * gHC;

    const double ppcMix = yHC * ppcHC + 493.0 * yN2 + 1071.0 * yCO2 + 1306.0 * yH2S;
    const double tpcMix = yHC * tpcHC + 227.0 * yN2 + 548.0 * yCO2 + 672.0 * yH2S;

    double a = yCO2 + yH2S;
    if (clampA && a < 0.0) a = 0.0;
    const double b = yH2S;
    const double e = 120.0 * (std::pow(a, 0.9) - std::pow(a, 1.6)) +
                     15.0 * (std::pow(b, 0.5) - std::pow(b, 4.0));
    tpc = tpcMix - e;
    ppc = ppcMix * (tpcMix - e) / (tpcMix + b * (1.0 - b) * e);
}

} // namespace

int CalcPseudoCriticals(double* tpc, double* ppc, double gasGravity, double co2Pct,
                        double h2sPct, double n2Pct)
{
    *tpc = kMissing;
    *ppc = kMissing;
    double yCO2, yH2S, yN2;
    if (!IsValue(gasGravity) || !ImpurityFractions(co2Pct, h2sPct, n2Pct, yCO2, yH2S, yN2))
        return 0;
    double t, p;
    SourPseudoCriticals(gasGravity, yCO2, yH2S, yN2, gasGravity, true, t, p);
    if (!std::isfinite(t) || !std::isfinite(p)) return 0;
    *tpc = t;
    *ppc = p;
    return 1;
}

namespace {

// Newton's method on the reduced density; `classify` tells a gas's root from a denser one (at
// some cost), else every converged root counts as the gas's.
ZFactorRoot SolveDPR(double tr, double pr, double* z, bool classify)
{
    *z = kMissing;
    if (!IsValue(tr) || !IsValue(pr) || tr <= 0.0 || pr < 0.0) return ZFactorRoot::None;

    *z = 1.0;
    double r = 0.27 * pr / tr;
    if (!(r > 0.0)) return ZFactorRoot::Gas;

    const double tr2 = tr * tr;
    const double c3 = 0.5353 * tr - 0.6123;
    const double c2 = 0.3151 * tr - 1.0467 - 0.5783 / tr2;
    const double c7 = 0.6816 / tr2;
    // The residual's slope in the reduced density, for the probes below.
    auto slope = [&](double x) {
        const double x2 = x * x;
        return 6.0 * 0.06423 * x2 * x2 * x + 3.0 * c3 * x2 + 2.0 * c2 * x + tr +
               c7 * x2 * (3.0 + 0.6845 * x2 * (3.0 - 2.0 * 0.6845 * x2)) * std::exp(-0.6845 * x2);
    };
    for (int i = 0; i < 100; ++i) {
        const double r2 = r * r;
        const double ex = std::exp(-0.6845 * r2);
        const double f = 0.06423 * r2 * r2 * r2 + c3 * r2 * r + c2 * r2 + tr * r +
                         c7 * r2 * r * (1.0 + 0.6845 * r2) * ex - 0.27 * pr;
        const double df = 6.0 * 0.06423 * r2 * r2 * r + 3.0 * c3 * r2 + 2.0 * c2 * r + tr +
                          c7 * r2 * (3.0 + 0.6845 * r2 * (3.0 - 2.0 * 0.6845 * r2)) * ex;
        const double next = r - f / df;
        // A zero slope or a runaway step cannot converge: give up as for no convergence.
        if (!std::isfinite(next)) return ZFactorRoot::None;
        if (std::fabs(next - r) < 0.0001) {
            const double found = 0.27 * pr / (tr * next);
            if (!std::isfinite(found) || found < 0.0) return ZFactorRoot::None;
            *z = found;
            // The residual is the isotherm's pressure less the one asked for: the gas's root is
            // the lightest, reached while the isotherm still rises. A root past a fall of the
            // isotherm is the liquid's (or the unstable middle one) of a gas that would have
            // condensed. Above a reduced temperature of about 1.02 the isotherm rises all the
            // way and has the one root.
            if (!classify || tr >= 1.05) return ZFactorRoot::Gas;
            constexpr int kProbes = 24;
            for (int k = 1; k <= kProbes; ++k)
                if (!(slope(next * k / kProbes) > 0.0)) return ZFactorRoot::Denser;
            return ZFactorRoot::Gas;
        }
        r = next;
    }
    return ZFactorRoot::None;
}

} // namespace

ZFactorRoot SolveZFactorDPR(double tr, double pr, double* z)
{
    return SolveDPR(tr, pr, z, true);
}

double CalcZFactorDPR(double tr, double pr)
{
    double z;
    if (SolveDPR(tr, pr, &z, false) == ZFactorRoot::None) return IsValue(z) ? 1.0 : kMissing;
    return z;
}

double CalcZFactor(double tempF, double pressurePsia, double gasGravity)
{
    if (!IsValue(tempF) || !IsValue(pressurePsia) || pressurePsia < 0.0) return kMissing;
    double tpc, ppc;
    if (!CalcPseudoCriticals(&tpc, &ppc, gasGravity, 0.0, 0.0, 0.0)) return kMissing;
    if (pressurePsia < 0.0001 || ppc < 0.0001) return 1.0;
    return CalcZFactorDPR((tempF + calc::kRankineOffset) / tpc, pressurePsia / ppc);
}

void CalcGasZFactorExplicit(double tempF, double pressurePsia, double gasGravity, double co2Pct,
                            double h2sPct, double n2Pct, double* z)
{
    *z = kMissing;
    double yCO2, yH2S, yN2;
    if (!IsValue(tempF) || !IsValue(pressurePsia) || !IsValue(gasGravity) || pressurePsia < 0.0 ||
        !ImpurityFractions(co2Pct, h2sPct, n2Pct, yCO2, yH2S, yN2))
        return;
    double tpc, ppc;
    SourPseudoCriticals(gasGravity, yCO2, yH2S, yN2, 0.55, false, tpc, ppc);
    const double tr = (tempF + 459.69) / tpc;
    if (!(tr > 0.0) || !(ppc > 0.0)) return;
    const double pr = pressurePsia / ppc;
    const double x = pr / (tr * tr);
    *z = calc::FiniteOrMissing(1.0 + 0.1219 * std::pow(tr, 0.638) *
                                         (x - (tr - 7.76 + 14.75 / tr)) *
                                         (1.0 - std::exp(-(0.3 * x + 0.441 * x * x))));
}

void CalcGasViscosity(double tempF, double gasGravity, double pressurePsia, double* viscosityCp,
                      double z)
{
    *viscosityCp = kMissing;
    if (!IsValue(tempF) || !IsValue(gasGravity) || !IsValue(pressurePsia) || !IsValue(z)) return;
    const double tR = tempF + calc::kRankineOffset;
    if (tR <= 0.0 || z <= 0.0 || gasGravity < 0.0 || pressurePsia < 0.0) return;
    const double m = 29.0 * gasGravity;
    const double k = (9.4 + 0.02 * m) * std::pow(tR, 1.5) / (209.0 + 19.0 * m + tR);
    const double x = 3.5 + 986.0 / tR + 0.01 * m;
    const double y = 2.4 - 0.2 * x;
    // Gas constant 10.72 in this correlation.
    const double rho = pressurePsia * m / (10.72 * z * tR * 62.4);
    *viscosityCp = calc::FiniteOrMissing(k * std::exp(x * std::pow(rho, y)) / 10000.0);
}

double CalcMeanGasColumnTemp(CWellData* well, double depth)
{
    if (!well) return kMissing;
    const double surface = well->GetSurfaceTemp();
    if (IsMissing(depth)) return (surface + well->GetBottomholeTemp()) / 2.0;
    return calc::FiniteOrMissing(surface + well->GetTemperatureGradient() *
                                               (well->GetTVD(depth) - well->GetKellyBushing()) * 0.5);
}

double CalcGasRateFromBuildup(CWellData* well, double volumeFt3, double dPdtPsiPerMin,
                              double gasGravity, double pressurePsig, double tempF)
{
    if (!well || !IsValue(volumeFt3) || !IsValue(dPdtPsiPerMin) || !IsValue(pressurePsig) ||
        !IsValue(tempF) || tempF + calc::kRankineOffset <= 0.0)
        return kMissing;
    const double z = CalcZFactor(tempF, pressurePsig + well->GetAtmosphericPressure(), gasGravity);
    if (IsMissing(z)) return kMissing;
    // 379 scf per lb-mole; gas constant 10.73 psi ft3 / (lb-mole R).
    double scfPerMin = volumeFt3 * dPdtPsiPerMin * 379.0 / (z * calc::kGasConstant * (tempF + calc::kRankineOffset));
    if (scfPerMin < 0.0) scfPerMin = 0.0;
    return calc::FiniteOrMissing(scfPerMin * 60.0 * 24.0 / 1000.0);
}
