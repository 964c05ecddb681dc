#include "simulator/CPlungerLiftGenerator.h"

#include "calc/LiquidColumns.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kBarrelsPerCubicFoot = 0.17809439002671415;

} // namespace

double CPlungerLiftGenerator::LiquidLevelFt() const
{
    return m_p.depthFt - std::clamp(m_p.liquidFt, 0.0, m_p.depthFt);
}

double CPlungerLiftGenerator::GasFallSeconds() const
{
    return std::max(m_p.dropSeconds, 0.0) + LiquidLevelFt() / std::max(m_p.fallFtPerMin, 1.0) * 60.0;
}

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

double CPlungerLiftGenerator::Closed(const std::vector<double>& curve, double t, double fallback)
{
    if (curve.empty())
        return fallback;
    const double at = std::clamp(t, 0.0, static_cast<double>(curve.size() - 1));
    const size_t k = std::min(static_cast<size_t>(at), curve.size() - 1);
    if (k + 1 >= curve.size())
        return curve.back();
    return curve[k] + (at - static_cast<double>(k)) * (curve[k + 1] - curve[k]);
}

double CPlungerLiftGenerator::CasingPressure(double seconds) const
{
    const double t = std::fmod(std::max(0.0, seconds), CycleSeconds());
    const double closed = ClosedSeconds();
    if (t < closed)
        return Closed(m_closedCasing, t, m_p.casingLowPsig);
    // Open: the casing gas drives the plunger up and then flows; it falls back to the low
    // value by the end of the afterflow, nearly level over its last minutes.
    const double open = CycleSeconds() - closed;
    const double x = (t - closed) / open;
    return CasingHigh() + (m_p.casingLowPsig - CasingHigh()) * (1.0 - std::exp(-8.0 * x)) / (1.0 - std::exp(-8.0));
}

double CPlungerLiftGenerator::TubingPressure(double seconds) const
{
    const double t = std::fmod(std::max(0.0, seconds), CycleSeconds());
    const double closed = ClosedSeconds();
    if (t < closed)
        return Closed(m_closedTubing, t, m_p.linePsig);
    // Blow-down to the line after opening, a bump as the slug surfaces with the plunger.
    const double high = std::max(m_p.linePsig, CasingHigh() - SlugHeadPsi());
    const double sinceOpen = t - closed;
    double p = m_p.linePsig + (high - m_p.linePsig) * std::exp(-sinceOpen / std::max(m_p.blowDownSeconds, 0.1));
    const double sinceArrival = t - ArrivalOffset();
    if (std::fabs(sinceArrival) < 30.0)
        p += 0.5 * SlugHeadPsi() * std::exp(-sinceArrival * sinceArrival / 100.0);
    return p;
}

double CPlungerLiftGenerator::ShutInBuildUpPsiPerMin(double seconds) const
{
    const double t = std::fmod(std::max(0.0, seconds), CycleSeconds());
    if (t >= ClosedSeconds())
        return 0.0;
    const double a = std::max(0.0, t - 30.0), b = std::min(ClosedSeconds(), t + 30.0);
    return b > a ? (Closed(m_closedTubing, b, 0.0) - Closed(m_closedTubing, a, 0.0)) / (b - a) * 60.0 : 0.0;
}

double CPlungerLiftGenerator::SlugBarrels() const
{
    const double squareFeet = std::numbers::pi / 4.0 * m_p.tubingIdIn * m_p.tubingIdIn / 144.0;
    return SlugGasFreeFt() * squareFeet * kBarrelsPerCubicFoot;
}

CPlungerLiftGenerator::GasContent CPlungerLiftGenerator::IdealGas(const Params& p)
{
    // Standard volume per cubic foot of pipe at a gauge pressure, at 60 F and 14.7 psia.
    const double perCubicFoot = 520.0 / (p.gasTempF + 460.0) / 14.7;
    const double annulus = std::numbers::pi / 4.0 * (p.casingIdIn * p.casingIdIn - p.tubingOdIn * p.tubingOdIn) / 144.0;
    const double bore = std::numbers::pi / 4.0 * p.tubingIdIn * p.tubingIdIn / 144.0;
    const double depth = p.depthFt;
    return {[=](double psig) { return annulus * depth * (psig + 14.7) * perCubicFoot; },
            [=](double psig, double length) { return length > 0.0 ? bore * length * (psig + 14.7) * perCubicFoot : 0.0; }};
}

CPlungerLiftGenerator::CPlungerLiftGenerator(const Params& params, const GasContent& content) : m_p(params)
{
    SolveClosedPart(content);
}

namespace {

// The pressure at which a content that grows with it (a point every psi from `from`, walked
// up as far as needed, never past 10,000 psi) holds `wanted`.
struct ContentCurve {
    std::function<double(double)> content;
    double from;
    std::vector<double> points;

    double PressureFor(double wanted)
    {
        constexpr double kMostPsig = 10000.0;
        if (points.empty())
            points.push_back(content(from));
        while (points.back() < wanted && from + static_cast<double>(points.size() - 1) < kMostPsig)
            points.push_back(content(from + static_cast<double>(points.size())));
        size_t hi = points.size() - 1;
        while (hi > 0 && points[hi - 1] >= wanted)
            --hi;
        if (hi == 0 || !(points[hi] > points[hi - 1]))
            return from + static_cast<double>(hi);
        const double x = std::clamp((wanted - points[hi - 1]) / (points[hi] - points[hi - 1]), 0.0, 1.0);
        return from + static_cast<double>(hi - 1) + x;
    }
};

} // namespace

void CPlungerLiftGenerator::SolveClosedPart(const GasContent& content)
{
    const int seconds = static_cast<int>(std::ceil(ClosedSeconds()));
    const double scfPerSecond = m_p.formationMscfPerDay * 1000.0 / 86400.0;
    const double liquid = m_p.depthFt - LiquidLevelFt();
    // The slug's load and the tubing's gas length follow the liquid fraction, which follows
    // the tubing's rate of rise: a few rounds settle it.
    m_slugFraction = 1.0;
    for (int round = 0; round < 4; ++round) {
        const double head = SlugHeadPsi(), gasLength = m_p.depthFt - SlugGasFreeFt();
        const double low = m_p.casingLowPsig, line = std::min(m_p.linePsig, low - head);
        m_closedCasing.assign(static_cast<size_t>(seconds) + 1, low);
        m_closedTubing.assign(static_cast<size_t>(seconds) + 1, line);
        // Closed, the tubing fills first: the formation's gas passes up through the liquid
        // until the tubing stands at the casing less the slug's load...
        ContentCurve tubing{[&](double psig) { return content.tubing(psig, gasLength); }, line, {}};
        const double start = content.annulus(low) + content.tubing(line, gasLength);
        const double full = content.tubing(low - head, gasLength) - content.tubing(line, gasLength);
        // ...then the annulus and the tubing build together.
        ContentCurve both{[&](double casing) { return content.annulus(casing) + content.tubing(casing - head, gasLength); },
                          low, {}};
        for (int k = 1; k <= seconds; ++k) {
            const double added = scfPerSecond * k;
            const auto at = static_cast<size_t>(k);
            if (added < full) {
                m_closedTubing[at] = tubing.PressureFor(content.tubing(line, gasLength) + added);
            } else {
                m_closedCasing[at] = both.PressureFor(start + added);
                m_closedTubing[at] = m_closedCasing[at] - head;
            }
        }
        if (!(liquid > 0.0))
            break;
        // The fraction as read where the plunger meets the liquid: a column of none at the
        // tubing intake building at the tubing's rate there.
        const double fraction =
            std::clamp(CalcPercentLiquid(0.0, m_p.depthFt, ShutInBuildUpPsiPerMin(GasFallSeconds())) / 100.0, 0.187, 1.0);
        const bool settled = std::fabs(fraction - m_slugFraction) < 1e-6;
        m_slugFraction = fraction;
        if (settled)
            break;
    }
}

double CPlungerLiftGenerator::CollarStrikeOffset(int k) const
{
    const double depth = k * m_p.jointFt;
    if (k < 0 || !(m_p.jointFt > 0.0) || depth > LiquidLevelFt())
        return -1.0;
    return std::max(m_p.dropSeconds, 0.0) + depth / std::max(m_p.fallFtPerMin, 1.0) * 60.0;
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
        const double inTubing = t - std::max(m_p.dropSeconds, 0.0);
        if (m_p.jointFt > 0.0 && inTubing >= 0.0 && t < GasFallSeconds()) {
            const double joint = m_p.jointFt / std::max(m_p.fallFtPerMin, 1.0) * 60.0;
            const int k = static_cast<int>(std::floor(inTubing / joint + 1e-9));
            v = std::max(v, knock(inTubing - k * joint, m_p.collarVolts));
        }
        return v;
    }
    const double since = t - ArrivalOffset();
    if (since < 0.0 || since > 10.0 * m_p.arrivalSeconds)
        return 0.0;
    // A struck-bell pulse: a fast rise and a ringing decay.
    return m_p.arrivalVolts * std::exp(-since / m_p.arrivalSeconds) * std::cos(2.0 * 3.14159265358979 * 40.0 * since);
}
