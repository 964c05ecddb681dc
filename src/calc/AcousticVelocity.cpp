#include "calc/AcousticVelocity.h"
#include "calc/CalcConstants.h"

#include "calc/CalcMissing.h"
#include "calc/GasProperties.h"

#include <cmath>

using calc::IsValue;
using calc::kMissing;

namespace {

constexpr double kR = calc::kGasConstant;
constexpr double kRc = 1.987;  // Btu / (lb-mole R)

// Reduced equation-of-state constants of the residual heat capacity.
constexpr double kGammaReduced = 0.4361778;
constexpr double kC0Reduced = 0.027271364;
constexpr double kCReduced = -0.015674794;

} // namespace

double CalcAcousticVelocity(double tempF, double pressurePsig, double gasGravity,
                            double atmosphericPressure, double co2Pct, double h2sPct,
                            double n2Pct)
{
    if (!IsValue(tempF) || !IsValue(pressurePsig) || !IsValue(gasGravity) ||
        !IsValue(atmosphericPressure) || gasGravity <= 0.0)
        return kMissing;

    const double t = tempF + calc::kRankineOffset;
    const double p = pressurePsig + atmosphericPressure;
    if (t <= 0.0) return kMissing;

    double tpc, ppc;
    if (!CalcPseudoCriticals(&tpc, &ppc, gasGravity, co2Pct, h2sPct, n2Pct)) return kMissing;
    if (p < 0.0001) return kMissing;
    return CalcAcousticVelocityFromPseudoCriticals(tempF, p, gasGravity, tpc, ppc);
}

double CalcAcousticVelocityFromPseudoCriticals(double tempF, double pressurePsia, double gasGravity,
                                               double tpc, double ppc)
{
    if (!IsValue(tempF) || !IsValue(pressurePsia) || !IsValue(gasGravity) || !IsValue(tpc) ||
        !IsValue(ppc) || gasGravity <= 0.0)
        return kMissing;
    const double t = tempF + calc::kRankineOffset;
    const double p = pressurePsia;
    if (t <= 0.0 || !(p > 0.0) || ppc < 0.0001 || tpc <= 0.0) return kMissing;

    const double r2 = kR * kR;
    const double tpc2 = tpc * tpc;
    const double gamma = kGammaReduced * r2 * tpc2 / (ppc * ppc);
    const double c0 = kC0Reduced * r2 * tpc2 * tpc2 / ppc;
    const double c = kCReduced * r2 * kR * tpc2 * tpc2 * tpc / (ppc * ppc);

    // Ideal-gas heat capacities, fitted in F and gravity.
    const double g = gasGravity;
    const double cp0 = 3.7771 - 0.001105 * tempF + 7.5281 * g + 0.65621 * g * g +
                       0.014609 * tempF * g;
    const double cv0 = cp0 - kRc;

    const double z = CalcZFactorDPR(t / tpc, p / ppc);
    const double zP = CalcZFactorDPR(t / tpc, (p + 1.0) / ppc);
    const double zT = CalcZFactorDPR((t + 0.5) / tpc, p / ppc);
    if (!IsValue(z) || !IsValue(zP) || !IsValue(zT) || z <= 0.0) return kMissing;

    const double v = z * kR * t / p;
    const double e = std::exp(-gamma / (v * v));
    const double cv = cv0 + (6.0 / (t * t * t * v)) * (c0 + c * ((v * e - v) / gamma + e / (2.0 * v)));

    const double dzdp = zP - z;          // per psi
    const double dzdt = (zT - z) / 0.5;  // per R
    const double zt = z + t * dzdt;
    const double cp = cv + kRc * zt * zt / (z - p * dzdp);
    const double k = cp / cv;

    const double c2 = 32.17 * z * (k / (1.0 - (p / z) * dzdp)) * 1545.0 * t / (29.0 * g);
    if (!std::isfinite(c2) || !(c2 > 0.0)) return kMissing;
    return std::sqrt(c2);
}

double CalcGasGravityFromVelocity(double velocity, double tempF, double pressurePsig,
                                  double atmosphericPressure, double co2Pct, double h2sPct,
                                  double n2Pct, bool* converged)
{
    if (converged) *converged = false;
    if (!IsValue(velocity) || velocity <= 0.0) return kMissing;

    auto velocityAt = [&](double gravity) {
        return CalcAcousticVelocity(tempF, pressurePsig, gravity, atmosphericPressure, co2Pct,
                                    h2sPct, n2Pct);
    };

    double g = 0.7;
    double step = 0.01;
    double cPrev = velocityAt(g + step);
    // Inputs the velocity cannot be computed from give no gravity (rather than the start
    // value dressed up as an answer).
    if (!IsValue(cPrev)) return kMissing;

    // A secant step that leaves 0.55..4 is held at the bound and the search goes on from
    // there: the curve is convex, so a first step from 0.7 towards a light gas overshoots
    // below 0.55 even when the answer lies above it. Only a second step out through the
    // same bound means the velocity needs a gravity outside the range.
    double bound = 0.0;
    for (int n = 0;; ++n) {
        const double c = velocityAt(g);
        if (IsValue(c) && IsValue(cPrev) && std::fabs(step) > 1e-9) {
            const double slope = (c - cPrev) / step;
            if (slope > 1e-9) {
                const double gOld = g;
                g = g - (velocity - c) / slope;
                if (g > 4.0 || g < 0.55) {
                    const double edge = g > 4.0 ? 4.00001 : 0.55001;
                    if (bound == edge) return edge;
                    bound = edge;
                    g = edge;
                } else {
                    bound = 0.0;
                }
                step = gOld - g;
            }
        }
        if (n > 10) return g;
        if (IsValue(c) && std::fabs(velocity - c) < 1.0) {
            if (converged) *converged = bound == 0.0;
            return g;
        }
        cPrev = c;
    }
}
