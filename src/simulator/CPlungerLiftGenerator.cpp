#include "simulator/CPlungerLiftGenerator.h"

#include <algorithm>
#include <cmath>

double CPlungerLiftGenerator::LiquidLevelFt() const
{
    return m_p.depthFt - std::clamp(m_p.liquidFt, 0.0, m_p.depthFt);
}

double CPlungerLiftGenerator::GasFallSeconds() const { return LiquidLevelFt() / std::max(m_p.fallFtPerMin, 1.0) * 60.0; }

double CPlungerLiftGenerator::FallSeconds() const
{
    const double inLiquid = std::min(std::max(m_p.liquidFallFtPerMin, 1.0), std::max(m_p.fallFtPerMin, 1.0));
    return GasFallSeconds() + (m_p.depthFt - LiquidLevelFt()) / inLiquid * 60.0;
}
double CPlungerLiftGenerator::RiseSeconds() const { return m_p.depthFt / std::max(m_p.riseFtPerMin, 1.0) * 60.0; }

double CPlungerLiftGenerator::CycleSeconds() const
{
    return FallSeconds() + ShutInSeconds() + RiseSeconds() + AfterflowSeconds();
}

double CPlungerLiftGenerator::ArrivalOffset() const { return FallSeconds() + ShutInSeconds() + RiseSeconds(); }

CPlungerLiftGenerator::Phase CPlungerLiftGenerator::PhaseAt(double seconds) const
{
    const double t = std::fmod(std::max(0.0, seconds), CycleSeconds());
    if (t < FallSeconds())
        return Phase::Fall;
    if (t < FallSeconds() + ShutInSeconds())
        return Phase::ShutIn;
    if (t < ArrivalOffset())
        return Phase::Rise;
    return Phase::Afterflow;
}

double CPlungerLiftGenerator::CasingHigh() const
{
    return m_p.casingLowPsig + m_p.casingBuildPsiPerMin * (FallSeconds() + ShutInSeconds()) / 60.0;
}

double CPlungerLiftGenerator::CasingPressure(double seconds) const
{
    const double t = std::fmod(std::max(0.0, seconds), CycleSeconds());
    const double closed = FallSeconds() + ShutInSeconds();
    if (t < closed)
        return m_p.casingLowPsig + m_p.casingBuildPsiPerMin * t / 60.0;
    // Open: the casing gas drives the plunger up and then flows; it falls back to the low
    // value by the end of the afterflow.
    const double open = CycleSeconds() - closed;
    const double x = (t - closed) / open;
    return CasingHigh() + (m_p.casingLowPsig - CasingHigh()) * (1.0 - std::exp(-4.0 * x)) / (1.0 - std::exp(-4.0));
}

double CPlungerLiftGenerator::TubingPressure(double seconds) const
{
    const double t = std::fmod(std::max(0.0, seconds), CycleSeconds());
    const double closed = FallSeconds() + ShutInSeconds();
    if (t < closed)
        return std::max(m_p.linePsig, CasingPressure(t) - m_p.slugHeadPsi);
    // Blow-down to the line after opening, a bump as the slug surfaces with the plunger.
    const double high = std::max(m_p.linePsig, CasingHigh() - m_p.slugHeadPsi);
    const double sinceOpen = t - closed;
    double p = m_p.linePsig + (high - m_p.linePsig) * std::exp(-sinceOpen / std::max(m_p.blowDownSeconds, 0.1));
    const double sinceArrival = t - ArrivalOffset();
    if (std::fabs(sinceArrival) < 30.0)
        p += 0.5 * m_p.slugHeadPsi * std::exp(-sinceArrival * sinceArrival / 100.0);
    return p;
}

double CPlungerLiftGenerator::CollarStrikeOffset(int k) const
{
    const double depth = k * m_p.jointFt;
    if (k < 1 || !(m_p.jointFt > 0.0) || depth > LiquidLevelFt())
        return -1.0;
    return depth / std::max(m_p.fallFtPerMin, 1.0) * 60.0;
}

double CPlungerLiftGenerator::ArrivalSignal(double seconds) const
{
    const double t = std::fmod(std::max(0.0, seconds), CycleSeconds());
    if (t < FallSeconds()) {
        // A short decaying knock for each collar the plunger passes in the gas, and one where
        // it hits the liquid; below the liquid level it is not heard.
        const auto knock = [this](double since, double volts) {
            return since >= 0.0 && since < 4.0 * m_p.collarSeconds ? volts * std::exp(-since / m_p.collarSeconds) : 0.0;
        };
        double v = knock(t - GasFallSeconds(), m_p.hitsLiquidVolts);
        if (m_p.jointFt > 0.0 && t < GasFallSeconds()) {
            const double joint = m_p.jointFt / std::max(m_p.fallFtPerMin, 1.0) * 60.0;
            const int k = static_cast<int>(std::floor(t / joint + 1e-9));
            if (k >= 1)
                v = std::max(v, knock(t - k * joint, m_p.collarVolts));
        }
        return v;
    }
    const double since = t - ArrivalOffset();
    if (since < 0.0 || since > 10.0 * m_p.arrivalSeconds)
        return 0.0;
    // A struck-bell pulse: a fast rise and a ringing decay.
    return m_p.arrivalVolts * std::exp(-since / m_p.arrivalSeconds) * std::cos(2.0 * 3.14159265358979 * 40.0 * since);
}
