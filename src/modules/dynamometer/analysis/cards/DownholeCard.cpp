/*
 * Carries a surface card down the rod string to the pump. The taper table first yields a wave
 * speed, from which come the damping coefficient and a depth step; each step then gets its own
 * mass and stiffness. CalcDownholeCard turns surface positions into velocities, marches velocity
 * and load down step by step, and integrates the last velocities back into positions.
 * DownholeCardJob wraps this with its own copy of the inputs, so Solve must run before its card is
 * read and SameInputs tells whether that card still applies.
 */
#include "modules/dynamometer/analysis/cards/DownholeCard.h"

#include "modules/dynamometer/analysis/cards/TaperTable.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

double TotalLength(const TaperTable& t)
{
    double sum = 0.0;
    for (int i = 0; i < t.count; ++i)
        sum += t.length[static_cast<size_t>(i)];
    return sum;
}

// d[i] = x[i+1] - x[i-1] with the neighbours of a periodic record.
template <typename Body>
void ForEachCentral(int n, Body body)
{
    if (n == 1) {
        body(0, 0, 0);
        return;
    }
    body(0, n - 1, 1);
    for (int i = 1; i < n - 1; ++i)
        body(i, i - 1, i + 1);
    body(n - 1, n - 2, 0);
}

// Mass per foot (slug/ft) and axial stiffness (lbf) of each depth step. A step that spans
// several tapers takes the mass and the compliance of each piece by its share of the step.
void StepCoefficients(const TaperTable& t, double dx, int steps, std::vector<double>& mass, std::vector<double>& ea)
{
    std::vector<double> length(t.length.begin(), t.length.begin() + t.count);
    length.back() += 1.0;
    auto taperEA = [&](int j) { return t.modulus[static_cast<size_t>(j)] * t.area[static_cast<size_t>(j)]; };
    auto taperMass = [&](int j) { return t.weight[static_cast<size_t>(j)] / kCardGravity; };
    double s = 0.0;
    int j = 0;
    for (int k = 0; k < steps; ++k) {
        s += dx;
        if (std::fabs(s - length[static_cast<size_t>(j)]) < 0.01)
            s -= 1.0;
        if (!(s > length[static_cast<size_t>(j)] && j < t.count - 1)) {
            mass[static_cast<size_t>(k)] = taperMass(j);
            ea[static_cast<size_t>(k)] = taperEA(j);
            continue;
        }
        const int first = j;
        double inner = 0.0, m = 0.0, compliance = 0.0;
        // Moves down until s lies within a taper. With dx = 10 and tapers of 95, 4 and 201 ft, the
        // step ending at 100 ft leaves s = 5 in the second taper, which lies wholly inside, and
        // then s = 1 in the third.
        while (s > length[static_cast<size_t>(j)] && j < t.count - 1) {
            s -= length[static_cast<size_t>(j)];
            ++j;
            if (s > length[static_cast<size_t>(j)] && j < t.count - 1) {
                // A taper lying wholly inside the step.
                const double piece = length[static_cast<size_t>(j)];
                inner += piece;
                m += piece / dx * taperMass(j);
                compliance += piece / dx / taperEA(j);
            }
        }
        const double last = std::min(s, dx) / dx;
        // What the last and inner pieces leave over belongs to the taper the step began in. In
        // that example last is 0.1, the inner share 0.4 and top 0.5, the 5 ft from 90 to 95. The
        // floor at zero stops rounding from giving a negative share.
        const double top = std::max(0.0, 1.0 - last - inner / dx);
        m += last * taperMass(j) + top * taperMass(first);
        compliance += last / taperEA(j) + top / taperEA(first);
        mass[static_cast<size_t>(k)] = m;
        ea[static_cast<size_t>(k)] = compliance > 0.0 ? 1.0 / compliance : taperEA(j);
    }
}

} // namespace

// Takes the smallest ratio of modulus to density, so the slowest taper sets the speed used for the
// whole string; an empty table gives 0.
double CardWaveSpeed(const TaperTable& t)
{
    double emin = std::numeric_limits<double>::max();
    for (int i = 0; i < t.count; ++i)
        emin = std::min(emin, t.modulus[static_cast<size_t>(i)] / t.density[static_cast<size_t>(i)]);
    return t.count > 0 ? std::sqrt(kModulusToWaveSpeed * emin) : 0.0;
}

double CardDampingCoefficient(const TaperTable& t, double damping)
{
    const double L = TotalLength(t);
    return L > 0.0 ? damping * std::numbers::pi * CardWaveSpeed(t) / (2.0 * L) : 0.0;
}

// Starts from the distance a wave covers in one sample, scaled by a factor f that depends on the
// sample rate: at r = 30, f is 0.7369. The length is then divided into whole steps, so the march
// ends exactly at the bottom of the string.
double CardDepthStep(const TaperTable& t, double r, int* steps)
{
    const double L = TotalLength(t);
    const double f = 4e-6 * r * r - 0.0031 * r + 0.8263;
    const double dx0 = CardWaveSpeed(t) * (1.0 / r) * f;
    // Truncating and adding one makes the final step no longer than dx0: a quotient of 29.4 gives
    // 30 steps. It also guarantees at least one step for a string of positive length.
    const int n = static_cast<int>(std::trunc(L / dx0)) + 1;
    if (steps)
        *steps = n;
    return L / n;
}

void CardStepCoefficients(const TaperTable& t, double sampleRate, std::vector<double>& mass, std::vector<double>& ea)
{
    int steps = 0;
    const double dx = t.count > 0 ? CardDepthStep(t, sampleRate, &steps) : 0.0;
    mass.assign(static_cast<size_t>(steps), 0.0);
    ea.assign(static_cast<size_t>(steps), 0.0);
    if (steps > 0)
        StepCoefficients(t, dx, steps, mass, ea);
}

int CalcDownholeCard(const DownholeCardInput& in, const TaperTable& t, int n, double* p, const double* load,
                     double* outPos, double* outLoad)
{
    // Returns 1 without touching the outputs, so the caller must have initialised them; Solve
    // fills them with zeros beforehand.
    if (n <= 0 || t.count <= 0 || !(in.sampleRate > 0.0))
        return 1;
    const size_t rows = static_cast<size_t>(n) + 5;
    std::vector<double> Fcur(rows, 0.0), Fnext(rows, 0.0), Fprev(rows, 0.0);
    std::vector<double> Vcur(rows, 0.0), Vnext(rows, 0.0), Vprev(rows, 0.0);
    for (int i = 0; i < n; ++i)
        Fcur[static_cast<size_t>(i)] = load[i] + in.tubingPressureLoad;

    const double spm = 60.0 / ((n - 1) / in.sampleRate);
    // With more than one sample this comes back to the sample interval; a single sample has no
    // duration, so its step is taken from the rate directly.
    const double dt = n > 1 ? (60.0 / spm) / (n - 1) : 1.0 / in.sampleRate;
    const double W = std::max(0.0, in.buoyantWeight);
    const double Wp = W - 5.0 * 1.227;

    int steps = 0;
    const double dx = CardDepthStep(t, in.sampleRate, &steps);
    double pmin = 1000.0;
    for (int i = 0; i < n; ++i)
        pmin = std::min(pmin, p[i]);
    // Shifting the whole record leaves the card unchanged, since only position differences are
    // used from here on. A minimum of -2 ends up at 0.001.
    if (pmin < 0.0)
        for (int i = 0; i < n; ++i)
            p[i] = p[i] - pmin + 0.001;

    const double c = CardDampingCoefficient(t, in.damping);
    std::vector<double> mass, ea;
    CardStepCoefficients(t, in.sampleRate, mass, ea);

    ForEachCentral(n, [&](int i, int a, int b) { Vcur[static_cast<size_t>(i)] = (p[b] - p[a]) / (2.0 * dt); });
    Vprev = Vcur;

    for (int k = 0; k < steps; ++k) {
        // alpha turns a load difference over time into a velocity change across the step, beta
        // turns a velocity difference into the inertia load, and delta turns velocity into the
        // damping load.
        const double alpha = dx / (2.0 * ea[static_cast<size_t>(k)] * dt);
        const double beta = mass[static_cast<size_t>(k)] * dx / (2.0 * dt);
        const double delta = mass[static_cast<size_t>(k)] * c * dx;
        // The pointers are fetched anew in every step because the swaps at the end exchange the
        // buffers behind the vectors.
        double* vn = Vnext.data();
        double* fn = Fnext.data();
        const double* fc = Fcur.data();
        const double* fp = Fprev.data();
        // The first step has only the surface row to start from, so it uses a one-step formula;
        // later steps reach back two rows. In both cases the new velocities must be finished for
        // all samples before the loads, which use their differences.
        if (k == 0) {
            const double* vc = Vcur.data();
            ForEachCentral(n, [&](int i, int a, int b) { vn[i] = vc[i] - alpha * (fc[b] - fc[a]); });
            ForEachCentral(n, [&](int i, int a, int b) { fn[i] = fc[i] - beta * (vn[b] - vn[a]) - delta * vn[i]; });
        } else {
            const double* vp = Vprev.data();
            ForEachCentral(n, [&](int i, int a, int b) { vn[i] = vp[i] - 2.0 * alpha * (fc[b] - fc[a]); });
            ForEachCentral(n, [&](int i, int a, int b) {
                // (4 Fcur - Fprev - ...) / 3, written so that a load that does not change with
                // depth passes every step unrounded.
                fn[i] = fc[i] + ((fc[i] - fp[i]) - 2.0 * beta * (vn[b] - vn[a]) - 2.0 * delta * vn[i]) / 3.0;
            });
        }
        // Fprev = Fcur, Fcur = Fnext, Vprev = Vcur, Vcur = Vnext: the three rows turn round
        // (every entry of the next rows is written in the next step).
        std::swap(Fprev, Fcur);
        std::swap(Fcur, Fnext);
        std::swap(Vprev, Vcur);
        std::swap(Vcur, Vnext);
    }
    // The last rows computed (none without a step: the zero rows).
    const std::vector<double>& F = steps > 0 ? Fcur : Fnext;
    const std::vector<double>& V = steps > 0 ? Vcur : Vnext;

    // The weight term is taken off once here and not step by step during the march, then pounds
    // become thousands of pounds.
    for (int i = 0; i < n; ++i)
        outLoad[i] = (F[static_cast<size_t>(i)] - Wp) / 1000.0;
    outPos[n - 1] = 0.0;
    if (n > 1) {
        // Trapezoid rule in inches: 12 in/ft times half the sum of two velocities gives the 6.
        // With dt = 0.05 and velocities adding up to 4 ft/s the position moves 1.2 in. The chain
        // starts from the last sample, fixed at 0, and wraps to the first.
        outPos[0] = outPos[n - 1] + 6.0 * dt * (V[0] + V[static_cast<size_t>(n) - 1]);
        for (int i = 1; i < n - 1; ++i)
            outPos[i] = outPos[i - 1] + 6.0 * dt * (V[static_cast<size_t>(i)] + V[static_cast<size_t>(i) - 1]);
    }
    return 1;
}

void DownholeCardJob::Solve()
{
    const int n = static_cast<int>(feet.size());
    // CalcDownholeCard may shift the positions it is given. Working on a copy keeps feet as handed
    // over, which SameInputs relies on.
    std::vector<double> surface = feet;  // shifted in place when negative
    position.assign(static_cast<size_t>(n) + 5, 0.0);
    load.assign(static_cast<size_t>(n) + 5, 0.0);
    result = CalcDownholeCard(in, tapers, n, surface.data(), lbf.data(), position.data(), load.data());
    solved = true;
}

// Compares exactly, without tolerance, so any changed input makes the solved card unusable. The
// solved flag is not looked at and has to be checked separately.
bool DownholeCardJob::SameInputs(const DownholeCardJob& other) const
{
    const TaperTable& a = tapers;
    const TaperTable& b = other.tapers;
    return in.sampleRate == other.in.sampleRate && in.damping == other.in.damping &&
           in.buoyantWeight == other.in.buoyantWeight && in.tubingPressureLoad == other.in.tubingPressureLoad &&
           a.count == b.count && a.modulus == b.modulus && a.area == b.area && a.weight == b.weight &&
           a.density == b.density && a.length == b.length && a.diameter == b.diameter && feet == other.feet &&
           lbf == other.lbf;
}
