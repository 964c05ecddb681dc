#include "simulator/CBuildUpGenerator.h"

#include "calc/GasProperties.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kAtmosphere = 14.7;
constexpr double kStandardRankine = 520.0;
constexpr double kRankineOffset = 460.0;
} // namespace

CBuildUpGenerator::CBuildUpGenerator(const Params& params) : m_p(params)
{
    m_gas0 = StandardVolume(m_p.casingPsig + kAtmosphere, m_p.annulusFt3PerFt * m_p.liquidDepthFt);
    m_bhp0 = GasColumnBottom(m_p.casingPsig, m_p.liquidDepthFt) +
             m_p.liquidGradient * std::max(0.0, m_p.pumpDepthFt - m_p.liquidDepthFt);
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

double CBuildUpGenerator::LiquidDepth(double seconds) const
{
    if (m_p.mode != Mode::ShutIn || seconds <= 0.0)
        return m_p.liquidDepthFt;
    // The level at which the gas above, compressed by the rising liquid, and the liquid
    // column below give the bottom-hole pressure: bisection between the start and the top.
    const double target = BottomHolePressure(seconds);
    double deep = m_p.liquidDepthFt, shallow = 1.0;
    for (int i = 0; i < 60; ++i) {
        const double d = 0.5 * (deep + shallow);
        const double pc = PressureOfGas(m_gas0, m_p.annulusFt3PerFt * d) - kAtmosphere;
        const double bhp = GasColumnBottom(pc, d) + m_p.liquidGradient * std::max(0.0, m_p.pumpDepthFt - d);
        if (bhp < target)
            deep = d;  // too little pressure: the liquid must rise further
        else
            shallow = d;
    }
    return 0.5 * (deep + shallow);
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
        return PressureOfGas(m_gas0, m_p.annulusFt3PerFt * LiquidDepth(seconds)) - kAtmosphere;
    }
    return m_p.casingPsig;
}
