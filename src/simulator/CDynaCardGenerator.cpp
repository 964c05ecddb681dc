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
// The Newmark step with a little numerical damping of the highest modes (gamma above a half),
// stable at any step length.
constexpr double kGamma = 0.55;
constexpr double kBeta = (kGamma + 0.5) * (kGamma + 0.5) / 4.0;

bool Usable(const CDynaCardGenerator::Taper& t)
{
    auto positive = [](double v) { return std::isfinite(v) && v > 0.0; };
    return positive(t.lengthFt) && positive(t.areaIn2) && positive(t.weightLbPerFt) && positive(t.densityLbPerFt3) &&
           positive(t.youngPsi);
}

// The plunger's state between steps: its direction, where it last turned and the load it had
// there. The direction turns when the plunger has come back a little from its last extreme (so
// a tremor at a reversal does not flip it); after a turn the load moves from where it was to
// the card's over the valves' travel.
struct Plunger {
    bool up = true;
    double extreme = 0.0, turnPlace = 0.0, turnLoad = 0.0;
    double low = 0.0, high = 1.0;  // the span of the last stroke (ft)
};

} // namespace

CDynaCardGenerator::CDynaCardGenerator(const Params& params, Motion surface) : m_p(params), m_surface(std::move(surface))
{
    if (!m_surface) {
        const double half = m_p.strokeIn / 12.0 / 2.0;
        const double omega = 2.0 * std::numbers::pi * m_p.spm / 60.0;
        m_surface = [half, omega](double t) { return half * (1.0 - std::cos(omega * t)); };
    }
    m_tapers = TapersOf(m_p);
    Solve();
}

std::vector<CDynaCardGenerator::Taper> CDynaCardGenerator::TapersOf(const Params& params)
{
    std::vector<Taper> tapers;
    for (const Taper& t : params.tapers)
        if (Usable(t))
            tapers.push_back(t);
    if (tapers.empty()) {
        Taper t;
        t.lengthFt = params.rodLengthFt;
        t.areaIn2 = params.rodAreaIn2;
        t.densityLbPerFt3 = params.rodDensityLbPerFt3;
        t.weightLbPerFt = params.rodAreaIn2 / 144.0 * params.rodDensityLbPerFt3;
        t.youngPsi = params.youngPsi;
        tapers.push_back(t);
    }
    return tapers;
}

double CDynaCardGenerator::BuoyantWeightOf(const std::vector<Taper>& tapers, double specificGravity)
{
    double sum = 0.0;
    for (const Taper& t : tapers) {
        const double vertical = t.verticalFt >= 0.0 ? t.verticalFt : t.lengthFt;
        sum += t.weightLbPerFt * vertical * (1.0 - specificGravity * kWaterLbPerFt3 / t.densityLbPerFt3);
    }
    return sum;
}

double CDynaCardGenerator::GetRodLengthFt() const
{
    double sum = 0.0;
    for (const Taper& t : m_tapers)
        sum += t.lengthFt;
    return sum;
}

double CDynaCardGenerator::BuoyantWeight() const
{
    return BuoyantWeightOf(m_tapers, m_p.fluidSpecificGravity);
}

double CDynaCardGenerator::CardLoad(double fraction, bool upstroke) const
{
    // The load the pump settles to at a place in its stroke; the change after a reversal is
    // spread over the valves' travel by the caller.
    const double f = std::clamp(fraction, 0.0, 1.0);
    const double fo = m_p.fluidLoadLbf;
    const double r = std::clamp(m_p.valveTravel, 1e-3, 0.5);
    const double fill = std::clamp(m_p.fillage, 0.0, 1.0);
    switch (m_p.card) {
    case PumpCard::Full:
        return upstroke ? fo : 0.0;
    case PumpCard::FluidPound:
        // The plunger falls through gas until it strikes the liquid at the fillage, then the
        // load goes (half of it gone at the liquid).
        return upstroke ? fo : fo * Smooth((f - fill) / r + 0.5);
    case PumpCard::GasInterference:
        // The gas below the plunger compresses gradually before the load goes.
        return upstroke ? fo : fo * Smooth((f - fill) / std::max(1.0 - fill, 1e-3));
    case PumpCard::LeakingValve:
        // Fluid slips past the travelling valve: the load falls off across the upstroke.
        return upstroke ? fo * (1.0 - m_p.leak * f) : 0.0;
    }
    return 0.0;
}

void CDynaCardGenerator::Solve()
{
    // The string as springs between lumped masses: node 0 the polished rod, node n the pump.
    double length = 0.0;
    for (const Taper& t : m_tapers)
        length += t.lengthFt;
    const int wanted = std::max({m_p.segments, 2, static_cast<int>(m_tapers.size())});
    std::vector<double> mass(1, 0.0), spring;  // slug per node, lbf/ft per segment
    double dtWave = 1e30;                       // the shortest time a wave crosses a segment
    for (const Taper& t : m_tapers) {
        const int pieces = std::max(1, static_cast<int>(std::lround(wanted * t.lengthFt / length)));
        const double dx = t.lengthFt / pieces;
        const double perFoot = t.weightLbPerFt / kGravity;
        const double ea = t.youngPsi * t.areaIn2;
        dtWave = std::min(dtWave, dx / std::sqrt(ea / perFoot));
        for (int k = 0; k < pieces; ++k) {
            mass.back() += 0.5 * perFoot * dx;
            mass.push_back(0.5 * perFoot * dx);
            spring.push_back(ea / dx);
        }
    }
    const int n = static_cast<int>(spring.size());

    const double period = 60.0 / m_p.spm;
    const int perStroke = std::max(1, static_cast<int>(std::lround(period * m_p.sampleRate)));
    const double dtSample = period / perStroke;
    // Steps short enough for a wave to cross a segment and for the samples, as many as that
    // takes within the bounds.
    const double wantedDt = std::min(dtWave, 0.5 * dtSample);
    const double stepsWanted = std::ceil(period / wantedDt);
    m_steps = static_cast<int>(std::clamp(stepsWanted, double{kMinStepsPerStroke}, double{kMaxStepsPerStroke}));
    const int K = m_steps;
    const double dt = period / K;

    // The polished rod over one stroke, on the steps' grid (the motion repeats every stroke).
    std::vector<double> top(static_cast<size_t>(K));
    for (int j = 0; j < K; ++j)
        top[static_cast<size_t>(j)] = m_surface(j * dt);
    auto topAt = [&](int j) { return top[static_cast<size_t>(((j % K) + K) % K)]; };

    // Newmark's constants.
    const double a0 = 1.0 / (kBeta * dt * dt), a1 = kGamma / (kBeta * dt), a2 = 1.0 / (kBeta * dt);
    const double a3 = 1.0 / (2.0 * kBeta) - 1.0, a4 = kGamma / kBeta - 1.0, a5 = dt / 2.0 * (kGamma / kBeta - 2.0);

    std::vector<double> u(static_cast<size_t>(n) + 1, 0.0), v(u.size(), 0.0), acc(u.size(), 0.0);
    std::vector<double> diag(u.size()), rhs(u.size()), upper(u.size()), next(u.size());
    const double pumpStroke = m_p.strokeIn / 12.0;
    Plunger plunger;
    plunger.high = pumpStroke;
    const double turnDistance = 0.002 * pumpStroke;
    const double travel = std::clamp(m_p.valveTravel, 1e-3, 0.5);
    // The pump's load at a plunger place for the plunger's state.
    auto pumpLoadAt = [&](double place) {
        const double span = std::max(plunger.high - plunger.low, 1e-6);
        const double moved = std::fabs(place - plunger.turnPlace) / span / travel;
        return plunger.turnLoad +
               (CardLoad((place - plunger.low) / span, plunger.up) - plunger.turnLoad) * Smooth(moved);
    };
    double load = 0.0;

    // The kept stroke on the steps' grid: polished-rod load, pump place and load.
    std::vector<double> keptLoad(static_cast<size_t>(K) + 1), keptPump(keptLoad.size()), keptPumpLoad(keptLoad.size());
    const double buoyant = BuoyantWeight();
    auto keep = [&](int j, double c) {
        const double vTop = (topAt(j + 1) - topAt(j - 1)) / (2.0 * dt);
        const double aTop = (topAt(j + 1) - 2.0 * topAt(j) + topAt(j - 1)) / (dt * dt);
        // The top segment's pull and the inertia of the half segment above it.
        keptLoad[static_cast<size_t>(j)] =
            spring[0] * (topAt(j) - u[1]) + mass[0] * (aTop + c * vTop) + buoyant - m_p.tubingLoadLbf;
        keptPump[static_cast<size_t>(j)] = u[static_cast<size_t>(n)];
        keptPumpLoad[static_cast<size_t>(j)] = load;
    };

    for (int s = 0; s < kStrokes; ++s) {
        const double c = s < kStrokes - 2 ? std::max(m_p.damping, kSettlingDamping) : m_p.damping;
        const bool kept = s == kStrokes - 1;
        double strokeLow = 1e30, strokeHigh = -1e30;
        if (kept)
            keep(0, c);
        for (int j = 1; j <= K; ++j) {
            // The pump's load, linearised about the plunger's place for this step (a stiffness
            // that only holds the plunger, so the step stays stable).
            const double place = u[static_cast<size_t>(n)];
            const double h = std::max(1e-6, 1e-4 * pumpStroke);
            const double stiffness = std::max(0.0, (pumpLoadAt(place + h) - pumpLoadAt(place - h)) / (2.0 * h));
            // The tridiagonal system of nodes 1..n.
            for (int i = 1; i <= n; ++i) {
                const auto k = static_cast<size_t>(i);
                const double m = mass[k];
                diag[k] = spring[k - 1] + (i < n ? spring[k] : 0.0) + (a0 + c * a1) * m;
                upper[k] = i < n ? -spring[k] : 0.0;
                rhs[k] = m * (a0 * u[k] + a2 * v[k] + a3 * acc[k]) + c * m * (a1 * u[k] + a4 * v[k] + a5 * acc[k]);
            }
            const double surfaceNext = topAt(j);
            rhs[1] += spring[0] * surfaceNext;
            diag[static_cast<size_t>(n)] += stiffness;
            rhs[static_cast<size_t>(n)] -= load - stiffness * place;
            // Thomas' elimination down the string, then back up.
            for (int i = 2; i <= n; ++i) {
                const auto k = static_cast<size_t>(i);
                const double w = upper[k - 1] / diag[k - 1];
                diag[k] -= w * upper[k - 1];
                rhs[k] -= w * rhs[k - 1];
            }
            next[static_cast<size_t>(n)] = rhs[static_cast<size_t>(n)] / diag[static_cast<size_t>(n)];
            for (int i = n - 1; i >= 1; --i) {
                const auto k = static_cast<size_t>(i);
                next[k] = (rhs[k] - upper[k] * next[k + 1]) / diag[k];
            }
            next[0] = surfaceNext;
            for (int i = 0; i <= n; ++i) {
                const auto k = static_cast<size_t>(i);
                const double aNew = i == 0 ? 0.0 : a0 * (next[k] - u[k]) - a2 * v[k] - a3 * acc[k];
                v[k] += dt * ((1.0 - kGamma) * acc[k] + kGamma * aNew);
                acc[k] = aNew;
                u[k] = next[k];
            }
            // The plunger's direction and load at its new place.
            const double x = u[static_cast<size_t>(n)];
            if (plunger.up ? x > plunger.extreme : x < plunger.extreme)
                plunger.extreme = x;
            if (plunger.up ? x < plunger.extreme - turnDistance : x > plunger.extreme + turnDistance) {
                plunger.up = !plunger.up;
                plunger.turnPlace = plunger.extreme;
                plunger.turnLoad = load;
                plunger.extreme = x;
            }
            load = pumpLoadAt(x);
            strokeLow = std::min(strokeLow, x);
            strokeHigh = std::max(strokeHigh, x);
            if (kept)
                keep(j, c);
        }
        // The plunger's stroke as it came out of this stroke sets the card's span next time.
        if (!kept) {
            plunger.low = strokeLow;
            plunger.high = strokeHigh;
        }
    }

    // The samples of the kept stroke, read off the steps' grid.
    m_surfaceLoad.assign(static_cast<size_t>(perStroke), 0.0);
    m_surfacePos.assign(m_surfaceLoad.size(), 0.0);
    m_pumpPos.assign(m_surfaceLoad.size(), 0.0);
    m_pumpLoad.assign(m_surfaceLoad.size(), 0.0);
    for (int k = 0; k < perStroke; ++k) {
        const double t = k * dtSample;
        const double at = t / dt;
        const int j = std::min(static_cast<int>(at), K - 1);
        const double w = at - j;
        auto between = [&](const std::vector<double>& grid) {
            return grid[static_cast<size_t>(j)] + w * (grid[static_cast<size_t>(j) + 1] - grid[static_cast<size_t>(j)]);
        };
        const auto i = static_cast<size_t>(k);
        m_surfaceLoad[i] = between(keptLoad);
        m_surfacePos[i] = m_surface(t) * 12.0;
        m_pumpPos[i] = (between(keptPump) - plunger.low) * 12.0;
        m_pumpLoad[i] = between(keptPumpLoad);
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
