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
    WithLevel(m_gas0, m_p.liquidDepthFt, m_bhp0);
}

bool CBuildUpGenerator::IsSegregated() const
{
    return m_p.waterShare < 1.0 && m_p.oilGradient > 0.0 && m_p.waterGradient > 0.0;
}

double CBuildUpGenerator::ColumnGradient(double liquidFt, double heightFt, double topPsia) const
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
    const double share = std::clamp(m_p.waterShare, 0.0, 1.0);
    const double oil = std::min(liquidFt, (1.0 - share) * std::max(m_liquid0, liquidFt));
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

CBuildUpGenerator::Annulus CBuildUpGenerator::WithLevel(double standardFt3, double levelFt, double& bhp) const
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
    const double liquid = ColumnGradient(height * a.liquidFraction, height, top + kAtmosphere);
    bhp = top + height * (a.liquidFraction * liquid + (1.0 - a.liquidFraction) * gasGradient);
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
    // The level at which the gas above, compressed by the rising liquid and grown by the
    // inflow, and the column below give the bottom-hole pressure: bisection between the
    // bottom and the top.
    const double target = BottomHolePressure(seconds);
    const double gas = GasAt(seconds);
    const double bottom = std::max(m_p.pumpDepthFt, 1.0);
    Annulus a = WithLevel(gas, bottom, bhp);
    if (bhp >= target) {
        // More gas than the bottom-hole pressure holds: the liquid is pushed to the bottom and
        // the gas beyond it does not get in; the casing reads the bottom-hole pressure less
        // the gas column.
        double casing = target;
        for (int i = 0; i < 20; ++i)
            casing = target - (GasColumnBottom(casing, bottom) - casing);
        a.casingPsig = casing;
        a.liquidFraction = 1.0;
        return a;
    }
    double deep = bottom, shallow = 1.0;
    for (int i = 0; i < 60; ++i) {
        const double d = 0.5 * (deep + shallow);
        WithLevel(gas, d, bhp);
        if (bhp < target)
            deep = d;  // too little pressure: the liquid must rise further
        else
            shallow = d;
    }
    return WithLevel(gas, 0.5 * (deep + shallow), bhp);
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
