#include "calc/AcousticVelocity.h"
#include "calc/CalcConstants.h"

#include "calc/CalcMissing.h"
#include "calc/GasProperties.h"

#include <algorithm>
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

constexpr double kLightest = 0.55;
constexpr double kHeaviest = 4.0;
constexpr double kLightBound = 0.55001;
constexpr double kHeavyBound = 4.00001;

// The z-factor at a reduced state, and whether it is a gas's (when `gas` is given).
double ZFactor(double tr, double pr, bool* gas)
{
    if (!gas) return CalcZFactorDPR(tr, pr);
    double z;
    const ZFactorRoot root = SolveZFactorDPR(tr, pr, &z);
    if (root != ZFactorRoot::Gas) *gas = false;
    return root == ZFactorRoot::None && IsValue(z) ? 1.0 : z;
}

// The speed of sound from the pseudo-criticals at an absolute pressure. With `gas` given it
// also tells (false) when a z-factor it rests on is not a gas's.
double Speed(double tempF, double pressurePsia, double gasGravity, double tpc, double ppc,
             bool* gas)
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

    const double z = ZFactor(t / tpc, p / ppc, gas);
    const double zP = ZFactor(t / tpc, (p + 1.0) / ppc, gas);
    const double zT = ZFactor((t + 0.5) / tpc, p / ppc, gas);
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

double Speed(double tempF, double pressurePsig, double gasGravity, double atmosphericPressure,
             double co2Pct, double h2sPct, double n2Pct, bool* gas)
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
    return Speed(tempF, p, gasGravity, tpc, ppc, gas);
}

// How far up the gravities a gas reaches at the search's temperature and pressure. Past a
// gravity that depends on them the gas would have condensed: the z-factor equation has no gas
// root there (the solution fails, or lands on the liquid's), and the speeds computed from it
// jump about, far above and below any gas's, so a search that strays there ends anywhere. The
// walk goes up from the search's start in steps of 0.05, only as far as the search asks, and
// the gas ends before the first step that is no gas or whose speed does not fall.
template <class VelocityAt>
class GasReach {
public:
    GasReach(const VelocityAt& velocityAt, double start, double cStart)
        : m_velocityAt(velocityAt), m_start(start), m_cLast(cStart)
    {
    }

    // Whether gravity g (at most 4) lies within the gas, walking on as far as g needs.
    bool Covers(double g)
    {
        while (!m_ended && Gravity(m_reached) < g && Gravity(m_reached + 1) <= kHeaviest + 1e-9) {
            const double c = m_velocityAt(Gravity(m_reached + 1));
            if (!IsValue(c) || !(c < m_cLast)) {
                m_ended = true;
                break;
            }
            ++m_reached;
            m_cLast = c;
        }
        return !m_ended || g <= Gravity(m_reached);
    }

    // Where a search that asks for more gas than there is stops: the bound itself when the gas
    // reaches it, else the heaviest gravity walked that is still a gas ...
    double Heaviest() const { return m_ended ? Gravity(m_reached) : kHeavyBound; }
    // ... and the speed of the heaviest gravity walked.
    double SlowestSpeed() const { return m_cLast; }

private:
    double Gravity(int step) const { return m_start + 0.05 * step; }

    const VelocityAt& m_velocityAt;
    double m_start;
    double m_cLast;
    int m_reached = 0;
    bool m_ended = false;
};

// The gravity of the slowest gas between lo and hi, where the speeds fall to a least one and
// rise again or stop being a gas's (a golden-section search; no gas counts as no speed).
template <class VelocityAt>
double SlowestGravity(const VelocityAt& velocityAt, double lo, double hi)
{
    const auto speed = [&](double g) {
        const double c = velocityAt(g);
        return IsValue(c) ? c : HUGE_VAL;
    };
    const double r = 0.5 * (std::sqrt(5.0) - 1.0);
    double a = hi - r * (hi - lo), b = lo + r * (hi - lo);
    double ca = speed(a), cb = speed(b);
    while (hi - lo > 1e-6) {
        if (ca <= cb) {
            hi = b, b = a, cb = ca;
            a = hi - r * (hi - lo);
            ca = speed(a);
        } else {
            lo = a, a = b, ca = cb;
            b = lo + r * (hi - lo);
            cb = speed(b);
        }
    }
    return ca <= cb ? a : b;
}

// The gravity whose speed is the velocity, between the lightest gravity and the heaviest gas
// (`heaviest`, `ended` when the gas ends there): the first two neighbours of the gravities at
// steps of 0.05 whose speeds lie on either side of the velocity enclose it; failing those,
// the last of them and the slowest gas, which lies within a step of where the gas ends. The
// interpolated crossing (Illinois) narrows the two until a speed comes within 1 ft/s. False
// when nothing encloses the velocity, or when what does is a jump rather than a crossing.
template <class VelocityAt>
bool EnclosedGravity(const VelocityAt& velocityAt, double velocity, double heaviest, bool ended,
                     double& gravity)
{
    double lo = kLightest, fLo = velocityAt(lo) - velocity;
    double hi = lo, fHi = fLo;
    const auto encloses = [&] { return IsValue(fLo) && IsValue(fHi) && (fLo > 0.0) != (fHi > 0.0); };
    for (int k = 1; hi < heaviest && !encloses(); ++k) {
        lo = hi, fLo = fHi;
        hi = std::min(kLightest + 0.05 * k, heaviest);
        fHi = velocityAt(hi) - velocity;
    }
    if (!encloses() && ended) {
        // From the last step lighter than the slowest gas.
        const double slowest = SlowestGravity(velocityAt, std::max(kLightest, heaviest - 0.05), heaviest + 0.05);
        lo = slowest < heaviest ? std::max(kLightest, heaviest - 0.05) : heaviest;
        fLo = velocityAt(lo) - velocity;
        hi = slowest;
        fHi = velocityAt(hi) - velocity;
    }
    if (!encloses()) return false;
    int kept = 0;  // which end stayed last time: 1 the light one, -1 the heavy one
    for (int n = 0; n < 60 && std::fabs(hi - lo) > 1e-9; ++n) {
        const double g = (lo * fHi - hi * fLo) / (fHi - fLo);
        const double f = velocityAt(g) - velocity;
        if (!IsValue(f)) return false;
        if (std::fabs(f) < 1.0) {
            gravity = g;
            return true;
        }
        if ((f > 0.0) == (fLo > 0.0)) {
            lo = g, fLo = f;
            if (kept == -1) fHi *= 0.5;
            kept = -1;
        } else {
            hi = g, fHi = f;
            if (kept == 1) fLo *= 0.5;
            kept = 1;
        }
    }
    return false;
}

} // namespace

double CalcAcousticVelocity(double tempF, double pressurePsig, double gasGravity,
                            double atmosphericPressure, double co2Pct, double h2sPct,
                            double n2Pct)
{
    return Speed(tempF, pressurePsig, gasGravity, atmosphericPressure, co2Pct, h2sPct, n2Pct,
                 nullptr);
}

double CalcAcousticVelocityFromPseudoCriticals(double tempF, double pressurePsia, double gasGravity,
                                               double tpc, double ppc)
{
    return Speed(tempF, pressurePsia, gasGravity, tpc, ppc, nullptr);
}

double CalcGasGravityFromVelocity(double velocity, double tempF, double pressurePsig,
                                  double atmosphericPressure, double co2Pct, double h2sPct,
                                  double n2Pct, bool* converged)
{
    if (converged) *converged = false;
    if (!IsValue(velocity) || velocity <= 0.0) return kMissing;

    // Only a gas's speed counts: one computed where the gas would have condensed is none.
    auto velocityAt = [&](double gravity) {
        bool gas = true;
        const double c = Speed(tempF, pressurePsig, gravity, atmosphericPressure, co2Pct, h2sPct,
                               n2Pct, &gas);
        return gas ? c : kMissing;
    };

    double g = 0.7;
    double step = 0.01;
    double cPrev = velocityAt(g + step);
    // Inputs the velocity cannot be computed from give no gravity (rather than the start
    // value dressed up as an answer).
    if (!IsValue(cPrev)) return kMissing;
    const double cStart = velocityAt(g);
    if (!IsValue(cStart)) return kMissing;
    GasReach reach(velocityAt, g, cStart);

    // A secant step below 0.55 is held at the bound and the search goes on from there: the
    // curve is convex, so a first step from 0.7 towards a light gas overshoots below 0.55 even
    // when the answer lies above it. Only a second step out means the velocity needs a lighter
    // gas. A step past the heaviest gas (4, or less where a heavier gas would have condensed)
    // ends the search when the velocity is slower than that gas's, and is held there when not.
    double bound = 0.0;
    for (int n = 0;; ++n) {
        const double c = n == 0 ? cStart : velocityAt(g);
        if (IsValue(c) && IsValue(cPrev) && std::fabs(step) > 1e-9) {
            const double slope = (c - cPrev) / step;
            if (slope > 1e-9) {
                const double gOld = g;
                g = g - (velocity - c) / slope;
                if (g < kLightest) {
                    if (bound == kLightBound) return kLightBound;
                    bound = g = kLightBound;
                } else if (!reach.Covers(std::min(g, kHeaviest)) || g > kHeaviest) {
                    // Slower than the heaviest gas there is: no gravity gives it. Otherwise
                    // the answer lies below the edge the step went past.
                    if (velocity < reach.SlowestSpeed()) return kHeavyBound;
                    bound = kHeavyBound;
                    g = reach.Heaviest();
                } else {
                    bound = 0.0;
                }
                step = gOld - g;
            }
        }
        if (n > 10) {
            // The secant has not settled (near the critical point the speeds it steps on can
            // rise with the gravity): the crossing is looked for between the lightest gravity
            // and the heaviest gas, and without one the velocity lies outside their speeds.
            (void)reach.Covers(kHeaviest);
            const bool ended = reach.Heaviest() < kHeaviest;
            if (EnclosedGravity(velocityAt, velocity, std::min(reach.Heaviest(), kHeaviest), ended, g)) {
                if (converged) *converged = true;
                return g;
            }
            if (velocity < reach.SlowestSpeed()) return kHeavyBound;
            const double cLightest = velocityAt(kLightest);
            if (IsValue(cLightest) && velocity > cLightest) return kLightBound;
            return g;
        }
        if (IsValue(c) && std::fabs(velocity - c) < 1.0) {
            if (converged) *converged = bound == 0.0;
            return g;
        }
        cPrev = c;
    }
}
