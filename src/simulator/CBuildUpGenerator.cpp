#include "simulator/CBuildUpGenerator.h"

#include "calc/GasProperties.h"
#include "calc/LiquidColumns.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kAtmosphere = 14.7;
constexpr double kStandardRankine = 520.0;
constexpr double kRankineOffset = 460.0;
constexpr double kMinFraction = 0.187;  // the field curve's range
// The air's molecular weight over the gas constant (lb-mole R / (psi ft3)).
constexpr double kAirOverR = 28.97 / 10.732;
} // namespace

CBuildUpGenerator::CBuildUpGenerator(const Params& params) : m_p(params)
{
    m_gas0 = StandardVolume(m_p.casingPsig + kAtmosphere, m_p.annulusFt3PerFt * m_p.liquidDepthFt);
    m_liquid0 = std::max(0.0, m_p.pumpDepthFt - m_p.liquidDepthFt) *
                WithLevel(m_gas0, m_p.liquidDepthFt, m_bhp0).liquidFraction;
    const double startShare = m_p.startWaterShare >= 0.0 ? m_p.startWaterShare : m_p.waterShare;
    m_oil0 = (1.0 - std::clamp(startShare, 0.0, 1.0)) * m_liquid0;
    WithLevel(m_gas0, m_p.liquidDepthFt, m_bhp0);
    // Only a column of oil and water remembers how high it stood: one of a single liquid weighs
    // the same whichever way it went.
    if (m_p.mode == Mode::ShutIn && m_p.annularGasMscfPerDay > 0.0 && IsSegregated())
        FindHighestColumn();
}

void CBuildUpGenerator::FindHighestColumn()
{
    // The column rises while the bottom-hole pressure outruns the gas coming in, and falls from
    // then on: its liquid has one highest point. A geometric grid of times brackets it (to about
    // 170 days), a golden-section search in the logarithm of the time finds it.
    auto liquidAt = [this](double logSeconds) {
        double liquid = 0.0;
        (void)Solve(std::exp(logSeconds), -1.0, &liquid);
        return liquid;
    };
    constexpr int kSteps = 36;
    constexpr double kFirst = 10.0, kGrowth = 1.5;
    int best = -1;
    double most = m_liquid0;
    for (int k = 0; k < kSteps; ++k) {
        const double liquid = liquidAt(std::log(kFirst) + k * std::log(kGrowth));
        if (liquid > most) {
            most = liquid;
            best = k;
        }
    }
    if (best == kSteps - 1)
        return;  // still rising
    if (best < 0) {
        m_peakSeconds = 0.0;  // falling from the start
        m_peakLiquid = m_liquid0;
        return;
    }
    double lo = std::log(kFirst) + (best - 1) * std::log(kGrowth), hi = lo + 2.0 * std::log(kGrowth);
    const double golden = (std::sqrt(5.0) - 1.0) / 2.0;
    double a = hi - golden * (hi - lo), b = lo + golden * (hi - lo);
    double la = liquidAt(a), lb = liquidAt(b);
    for (int i = 0; i < 24; ++i) {
        if (la > lb) {
            hi = b;
            b = a;
            lb = la;
            a = hi - golden * (hi - lo);
            la = liquidAt(a);
        } else {
            lo = a;
            a = b;
            la = lb;
            b = lo + golden * (hi - lo);
            lb = liquidAt(b);
        }
    }
    const double at = la > lb ? a : b;
    m_peakSeconds = std::exp(at);
    m_peakLiquid = std::max({m_liquid0, most, la, lb});
}

bool CBuildUpGenerator::IsSegregated() const
{
    return m_p.waterShare < 1.0 && m_p.oilGradient > 0.0 && m_p.waterGradient > 0.0;
}

double CBuildUpGenerator::ColumnGradient(double liquidFt, double heightFt, double topPsia, double highestFt) const
{
    if (!IsSegregated() || !(liquidFt > 0.0) || !(m_liquid0 > 0.0))
        return m_p.liquidGradient;
    // The oil's volume factor at mid-column, whose pressure depends on the oil's gradient.
    double oilGradient = m_p.oilGradient;
    if (m_p.oilGradientAt)
        for (int i = 0; i < 4; ++i) {
            const double g = m_p.oilGradientAt(topPsia + oilGradient * heightFt / 2.0);
            if (!std::isfinite(g) || !(g > 0.0))
                break;
            oilGradient = g;
        }
    // The oil of the start and the production's share of what came in since, up to the most
    // the column held; what it lost since was water, the oil only once the water is gone.
    const double share = std::clamp(m_p.waterShare, 0.0, 1.0);
    const double highest = std::max(m_liquid0, highestFt < 0.0 ? liquidFt : highestFt);
    const double oil = std::min(liquidFt, m_oil0 + (1.0 - share) * (highest - m_liquid0));
    return (oil * oilGradient + (liquidFt - oil) * m_p.waterGradient) / liquidFt;
}

double CBuildUpGenerator::GasAt(double seconds) const
{
    const double inflow = m_p.mode == Mode::ShutIn ? std::max(0.0, m_p.annularGasMscfPerDay) : 0.0;
    return m_gas0 + inflow * 1000.0 * std::max(0.0, seconds) / 86400.0;
}

double CBuildUpGenerator::ColumnFraction(double levelFt, double risePsiPerMin) const
{
    // The gas rises from the formation: the gas-free level lies within the column down to it.
    const double height = std::max(0.0, std::max(m_p.pumpDepthFt, m_p.formationDepthFt) - levelFt);
    if (!(risePsiPerMin > 0.0) || height <= 0.0 || levelFt >= m_p.pumpDepthFt)
        return 1.0;
    // f where the curve meets the column's own parameter, which grows as f falls (more gas
    // puts the gas-free level deeper); the curve falls faster, so one crossing.
    auto excess = [&](double f) {
        return LogGasFlowForFraction(f) - std::log10((levelFt + (1.0 - f) * height) * risePsiPerMin);
    };
    if (excess(1.0) >= 0.0)
        return 1.0;
    if (excess(kMinFraction) <= 0.0)
        return kMinFraction;
    double lo = kMinFraction, hi = 1.0;
    for (int i = 0; i < 50; ++i) {
        const double mid = 0.5 * (lo + hi);
        (excess(mid) > 0.0 ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

double CBuildUpGenerator::BelowPump(double liquidFraction, double gasGradient) const
{
    const double casing = m_p.casingFt3PerFt, annulus = m_p.annulusFt3PerFt;
    const double height = m_p.formationDepthFt - m_p.pumpDepthFt;
    if (!(casing > annulus) || !(annulus > 0.0) || !(height > 0.0))
        return 0.0;
    // The column's gas spread over the casing's area; the well's water lies at the bottom.
    const double f = 1.0 - (1.0 - liquidFraction) * annulus / casing;
    const double liquid = !IsSegregated() ? m_p.liquidGradient
                          : m_p.waterShare > 0.0 ? m_p.waterGradient
                                                 : m_p.oilGradient;
    return height * (f * liquid + (1.0 - f) * gasGradient);
}

CBuildUpGenerator::Annulus CBuildUpGenerator::WithLevel(double standardFt3, double levelFt, double& bhp,
                                                        double highestFt) const
{
    Annulus a;
    a.levelFt = levelFt;
    const double volume = m_p.annulusFt3PerFt * levelFt;
    const double psia = PressureOfGas(standardFt3, volume);
    a.casingPsig = psia - kAtmosphere;
    const double inflow = m_p.mode == Mode::ShutIn ? std::max(0.0, m_p.annularGasMscfPerDay) : 0.0;
    if (inflow > 0.0) {
        // The rise the inflow would give the gas above the liquid, the level standing still.
        const double step = 1e-4 * standardFt3;
        const double perScf = (PressureOfGas(standardFt3 + step, volume) - psia) / step;
        a.risePsiPerMin = perScf * inflow * 1000.0 / 1440.0;
    }
    a.liquidFraction = ColumnFraction(levelFt, a.risePsiPerMin);
    const double top = GasColumnBottom(a.casingPsig, levelFt);
    const double height = std::max(0.0, m_p.pumpDepthFt - levelFt);
    const double t = m_p.temperatureF + kRankineOffset;
    const double z = CalcZFactor(m_p.temperatureF, top + kAtmosphere, m_p.gasGravity);
    const double gasGradient = (top + kAtmosphere) * m_p.gasGravity * kAirOverR / (z * t) / 144.0;
    const double liquid = ColumnGradient(height * a.liquidFraction, height, top + kAtmosphere, highestFt);
    bhp = top + height * (a.liquidFraction * liquid + (1.0 - a.liquidFraction) * gasGradient) +
          BelowPump(a.liquidFraction, gasGradient);
    return a;
}

double CBuildUpGenerator::StandardVolume(double psia, double volumeFt3) const
{
    const double t = m_p.temperatureF + kRankineOffset;
    const double z = CalcZFactor(m_p.temperatureF, psia, m_p.gasGravity);
    return psia * volumeFt3 * kStandardRankine / (z * t * kAtmosphere);
}

double CBuildUpGenerator::PressureOfGas(double standardFt3, double volumeFt3) const
{
    const double t = m_p.temperatureF + kRankineOffset;
    const double ideal = standardFt3 * kAtmosphere * t / (volumeFt3 * kStandardRankine);
    double p = ideal;
    for (int i = 0; i < 50; ++i) {
        const double next = ideal * CalcZFactor(m_p.temperatureF, p, m_p.gasGravity);
        if (std::fabs(next - p) < 1e-9 * p)
            return next;
        p = next;
    }
    return p;
}

double CBuildUpGenerator::GasColumnBottom(double casingPsig, double depthFt) const
{
    // A static gas column: p grows by the gas density over the depth (a small correction).
    const double psia = casingPsig + kAtmosphere;
    const double t = m_p.temperatureF + kRankineOffset;
    const double z = CalcZFactor(m_p.temperatureF, psia, m_p.gasGravity);
    return casingPsig * 1.0 + psia * (std::exp(0.01875 * m_p.gasGravity * depthFt / (z * t)) - 1.0);
}

double CBuildUpGenerator::SemilogSlope(double permeabilityMd, double payFt, double rate, double volumeFactor,
                                       double viscosityCp)
{
    if (!(permeabilityMd > 0.0) || !(payFt > 0.0))
        return 0.0;
    return 162.6 * rate * volumeFactor * viscosityCp / (permeabilityMd * payFt);
}

double CBuildUpGenerator::BottomHolePressure(double seconds) const
{
    if (m_p.mode != Mode::ShutIn || seconds <= 0.0)
        return m_bhp0;
    // Unit slope at first (storage), the semilog line later: m log10(1 + t / t0), with t the
    // equivalent time after a finite producing time.
    const double t0 = std::max(m_p.storageHours, 1e-6) * 3600.0;
    const double tp = m_p.producingHours * 3600.0;
    const double t = tp > 0.0 ? tp * seconds / (tp + seconds) : seconds;
    return m_bhp0 + m_p.slopePsiPerCycle * std::log10(1.0 + t / t0);
}

CBuildUpGenerator::Annulus CBuildUpGenerator::AnnulusAt(double seconds) const
{
    double bhp = 0.0;
    if (m_p.mode != Mode::ShutIn || seconds <= 0.0)
        return WithLevel(m_gas0, m_p.liquidDepthFt, bhp);
    return Solve(seconds, seconds <= m_peakSeconds ? -1.0 : m_peakLiquid);
}

CBuildUpGenerator::Annulus CBuildUpGenerator::Solve(double seconds, double highestFt, double* liquidFt) const
{
    double bhp = 0.0;
    // The level at which the gas above, compressed by the rising liquid and grown by the
    // inflow, and the column below give the bottom-hole pressure: bisection between the
    // bottom and the top.
    const double target = BottomHolePressure(seconds);
    const double gas = GasAt(seconds);
    const double bottom = std::max(m_p.pumpDepthFt, 1.0);
    if (liquidFt)
        *liquidFt = 0.0;
    Annulus a = WithLevel(gas, bottom, bhp, highestFt);
    if (bhp >= target) {
        // More gas than the bottom-hole pressure holds: the liquid is pushed to the bottom and
        // the gas beyond it does not get in; the casing reads the bottom-hole pressure less
        // the gas column (and the casing's liquid below the pump).
        const double below = bhp - GasColumnBottom(a.casingPsig, bottom);
        double casing = target - below;
        for (int i = 0; i < 20; ++i)
            casing = target - below - (GasColumnBottom(casing, bottom) - casing);
        a.casingPsig = casing;
        a.liquidFraction = 1.0;
        return a;
    }
    double deep = bottom, shallow = 1.0;
    for (int i = 0; i < 60; ++i) {
        const double d = 0.5 * (deep + shallow);
        WithLevel(gas, d, bhp, highestFt);
        if (bhp < target)
            deep = d;  // too little pressure: the liquid must rise further
        else
            shallow = d;
    }
    a = WithLevel(gas, 0.5 * (deep + shallow), bhp, highestFt);
    if (liquidFt)
        *liquidFt = std::max(0.0, m_p.pumpDepthFt - a.levelFt) * a.liquidFraction;
    return a;
}

double CBuildUpGenerator::LiquidDepth(double seconds) const
{
    return m_p.mode == Mode::ShutIn ? AnnulusAt(seconds).levelFt : m_p.liquidDepthFt;
}

double CBuildUpGenerator::LiquidFraction(double seconds) const
{
    return m_p.mode == Mode::ShutIn ? AnnulusAt(seconds).liquidFraction : 1.0;
}

double CBuildUpGenerator::CasingPressure(double seconds) const
{
    switch (m_p.mode) {
    case Mode::Steady:
        return m_p.casingPsig;
    case Mode::GasInflow: {
        const double scf = m_gas0 + m_p.inflowMscfPerDay * 1000.0 * std::max(0.0, seconds) / 86400.0;
        return PressureOfGas(scf, m_p.annulusFt3PerFt * m_p.liquidDepthFt) - kAtmosphere;
    }
    case Mode::ShutIn:
        return AnnulusAt(seconds).casingPsig;
    }
    return m_p.casingPsig;
}
