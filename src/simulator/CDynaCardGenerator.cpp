#include "simulator/CDynaCardGenerator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// 0 to 1 with no kink at either end, so the string is not set ringing by a corner.
double Smooth(double x)
{
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3.0 - 2.0 * x);
}
constexpr double kGravity = 32.174;          // ft/s2
constexpr double kWaterLbPerFt3 = 62.4;
} // namespace

CDynaCardGenerator::CDynaCardGenerator(const Params& params, Motion surface) : m_p(params), m_surface(std::move(surface))
{
    if (!m_surface) {
        const double half = m_p.strokeIn / 12.0 / 2.0;
        const double omega = 2.0 * std::numbers::pi * m_p.spm / 60.0;
        m_surface = [half, omega](double t) { return half * (1.0 - std::cos(omega * t)); };
    }
    Solve();
}

double CDynaCardGenerator::BuoyantWeight() const
{
    const double volumeFt3 = m_p.rodAreaIn2 / 144.0 * m_p.rodLengthFt;
    return volumeFt3 * (m_p.rodDensityLbPerFt3 - m_p.fluidSpecificGravity * kWaterLbPerFt3);
}

double CDynaCardGenerator::CardLoad(double fraction, bool upstroke) const
{
    // The load the pump settles to at a place in its stroke; the change after a reversal is
    // spread over the valves' travel by the caller.
    const double f = std::clamp(fraction, 0.0, 1.0);
    const double fo = m_p.fluidLoadLbf;
    const double r = std::clamp(m_p.valveTravel, 1e-3, 0.5);
    switch (m_p.card) {
    case PumpCard::Full:
        return upstroke ? fo : 0.0;
    case PumpCard::FluidPound:
        // The plunger falls through gas until it strikes the liquid, then the load goes.
        return upstroke ? fo : fo * Smooth((f - m_p.fillage) / r + 1.0);
    case PumpCard::GasInterference:
        // The gas below the plunger compresses gradually before the load goes.
        return upstroke ? fo : fo * Smooth((f - m_p.fillage) / (1.0 - m_p.fillage));
    case PumpCard::LeakingValve:
        // Fluid slips past the travelling valve: the load falls off across the upstroke.
        return upstroke ? fo * (1.0 - m_p.leak * f) : 0.0;
    }
    return 0.0;
}

void CDynaCardGenerator::Solve()
{
    const int n = std::max(2, m_p.segments);
    const double length = m_p.rodLengthFt;
    const double dx = length / n;
    const double area = m_p.rodAreaIn2;                         // in2
    const double ea = m_p.youngPsi * area;                       // lbf
    const double rho = m_p.rodDensityLbPerFt3 / kGravity;        // slug/ft3
    const double a = std::sqrt(m_p.youngPsi * 144.0 / rho);      // ft/s
    const double period = 60.0 / m_p.spm;
    const int perStroke = std::max(1, static_cast<int>(std::lround(period * m_p.sampleRate)));
    const double dtSample = period / perStroke;
    // Time steps inside a sample, keeping the explicit scheme stable (CFL below 0.5).
    const int sub = std::max(1, static_cast<int>(std::ceil(dtSample * a / (0.5 * dx))));
    const double dt = dtSample / sub;
    const double r2 = (a * dt / dx) * (a * dt / dx);
    // The first strokes are run with extra damping so that the start (a string at rest taking
    // up the fluid load at once) leaves no ringing in the strokes kept.
    const double settling = std::max(m_p.damping, 3.0);
    const double segmentMass = rho * area / 144.0 * dx;          // slug
    const double buoyant = BuoyantWeight();

    // u: displacement of each node from its static place, ft (positive up); node 0 at the
    // surface, node n at the pump.
    std::vector<double> prev(n + 1, 0.0), cur(n + 1, 0.0), next(n + 1, 0.0);
    const double pumpStroke = m_p.strokeIn / 12.0;
    double pumpLow = 0.0, pumpHigh = pumpStroke;
    // The plunger's direction turns when it has come back a little from its last extreme (so
    // a tremor at a reversal does not flip it); after a turn the load moves from where it was
    // to the card's over the valves' travel.
    bool up = true;
    double extreme = 0.0;
    double turnPlace = 0.0;
    double turnLoad = 0.0;
    double load = 0.0;
    const double turnDistance = 0.002 * pumpStroke;
    const int strokes = 10;
    m_surfaceLoad.assign(perStroke, 0.0);
    m_surfacePos.assign(perStroke, 0.0);
    m_pumpPos.assign(perStroke, 0.0);
    m_pumpLoad.assign(perStroke, 0.0);
    double strokeLow = 1e9, strokeHigh = -1e9;
    for (int s = 0; s < strokes; ++s) {
        const double c = s < strokes - 2 ? settling : m_p.damping;
        for (int k = 0; k < perStroke; ++k) {
            double pumpForce = 0.0;
            for (int j = 0; j < sub; ++j) {
                const double t = (static_cast<double>(s) * perStroke + k) * dtSample + (j + 1) * dt;
                // Interior nodes.
                for (int i = 1; i < n; ++i)
                    next[i] = (2.0 * cur[i] - (1.0 - 0.5 * c * dt) * prev[i] + r2 * (cur[i + 1] - 2.0 * cur[i] + cur[i - 1])) /
                              (1.0 + 0.5 * c * dt);
                next[0] = m_surface(t);
                // The pump: a half segment of mass under the rod's pull and the pump's load.
                const double velocity = (cur[n] - prev[n]) / dt;
                if (up ? cur[n] > extreme : cur[n] < extreme)
                    extreme = cur[n];
                if (up ? cur[n] < extreme - turnDistance : cur[n] > extreme + turnDistance) {
                    up = !up;
                    turnPlace = extreme;
                    turnLoad = load;
                    extreme = cur[n];
                }
                const double span = std::max(pumpHigh - pumpLow, 1e-6);
                const double travel = std::fabs(cur[n] - turnPlace) / span / std::clamp(m_p.valveTravel, 1e-3, 0.5);
                load = turnLoad + (CardLoad((cur[n] - pumpLow) / span, up) - turnLoad) * Smooth(travel);
                pumpForce = load;
                const double pull = ea * (cur[n - 1] - cur[n]) / dx;
                const double mass = 0.5 * segmentMass;
                const double accel = (pull - pumpForce) / mass - c * velocity;
                next[n] = 2.0 * cur[n] - prev[n] + accel * dt * dt;
                prev.swap(cur);
                cur.swap(next);
            }
            strokeLow = std::min(strokeLow, cur[n]);
            strokeHigh = std::max(strokeHigh, cur[n]);
            if (s == strokes - 1) {
                // Polished-rod load: the pull of the top segment, the pump's static load and the
                // rods' weight carried at rest.
                m_surfaceLoad[k] = ea * (cur[0] - cur[1]) / dx + buoyant;
                m_surfacePos[k] = cur[0] * 12.0;
                m_pumpPos[k] = (cur[n] - pumpLow) * 12.0;
                m_pumpLoad[k] = pumpForce;
            }
        }
        // The plunger's stroke as it came out of this stroke sets the card's span next time.
        pumpLow = strokeLow;
        pumpHigh = strokeHigh;
        strokeLow = 1e9;
        strokeHigh = -1e9;
    }
}

double CDynaCardGenerator::Load(int64_t index) const
{
    const auto n = static_cast<int64_t>(m_surfaceLoad.size());
    return m_surfaceLoad[static_cast<size_t>(((index % n) + n) % n)];
}

double CDynaCardGenerator::Position(int64_t index) const
{
    const auto n = static_cast<int64_t>(m_surfacePos.size());
    return m_surfacePos[static_cast<size_t>(((index % n) + n) % n)];
}

double CDynaCardGenerator::PumpPosition(int64_t index) const
{
    const auto n = static_cast<int64_t>(m_pumpPos.size());
    return m_pumpPos[static_cast<size_t>(((index % n) + n) % n)];
}

double CDynaCardGenerator::PumpLoad(int64_t index) const
{
    const auto n = static_cast<int64_t>(m_pumpLoad.size());
    return m_pumpLoad[static_cast<size_t>(((index % n) + n) % n)];
}
