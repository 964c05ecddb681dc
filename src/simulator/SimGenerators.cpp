/*
 * Builds signal sources as closures that compute each sample from its index and rate, so samples
 * can be asked for in any order or repeated with the same result. The noise path hashes seed and
 * index into uniform numbers and turns those into a normal value. Knotted is the exception to
 * statelessness: it keeps a small locked cache of costly values and interpolates between them,
 * with KnotBelow and KnotTime mapping time to knots and back.
 */
#include "simulator/SimGenerators.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <mutex>
#include <numbers>

namespace simgen {

namespace {
uint64_t Mix(uint64_t x)
{
    // splitmix64
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}
// The top 53 bits fill a double's precision. The added half step keeps the result above 0, so the
// logarithm in NormalAt stays finite.
double Uniform(uint64_t bits) { return (static_cast<double>(bits >> 11) + 0.5) / 9007199254740992.0; }
} // namespace

// Box-Muller transform, cosine half only: one hash gives the radius, and a hash of that hash gives
// the angle. Negative indexes wrap around as unsigned values and work like any other.
double NormalAt(int64_t index, uint64_t seed)
{
    const uint64_t a = Mix(static_cast<uint64_t>(index) * 2 + Mix(seed));
    const uint64_t b = Mix(a);
    return std::sqrt(-2.0 * std::log(Uniform(a))) * std::cos(2.0 * std::numbers::pi * Uniform(b));
}

namespace {
constexpr double kLinearKnots = 50.0;  // seconds a second apart; then 1/50 of the time apart
} // namespace

// Inverse of KnotTime, rounded down. For 100 s: 50 + floor(50 * ln 2) = 84, and knots 84 and 85
// stand at about 98.69 s and 100.69 s. NaN and infinities count as 0.
int64_t KnotBelow(double seconds)
{
    const double t = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
    if (t <= kLinearKnots)
        return static_cast<int64_t>(std::floor(t));
    const double k = kLinearKnots + std::floor(kLinearKnots * std::log(t / kLinearKnots));
    return static_cast<int64_t>(std::min(k, 1e15));
}

double KnotTime(int64_t knot)
{
    const auto k = static_cast<double>(knot);
    return k <= kLinearKnots ? k : kLinearKnots * std::exp((k - kLinearKnots) / kLinearKnots);
}

std::function<double(double)> Knotted(std::function<double(double)> exact)
{
    // The last few knots asked for: the samples of one acquisition lie between two of them,
    // and a shot's later reading between the next ones.
    struct Cache {
        std::mutex lock;
        // KnotBelow never gives a negative knot, so -1 marks an empty slot.
        std::array<int64_t, 4> knot{-1, -1, -1, -1};
        std::array<double, 4> value{};
        size_t next = 0;
    };
    // Copies of the returned function share this one cache. As `exact` runs outside the lock, it
    // must itself bear calls from several threads.
    auto cache = std::make_shared<Cache>();
    auto at = [cache, exact = std::move(exact)](int64_t knot) {
        {
            std::lock_guard<std::mutex> held(cache->lock);
            for (size_t i = 0; i < cache->knot.size(); ++i)
                if (cache->knot[i] == knot)
                    return cache->value[i];
        }
        // Worked out outside the lock: another thread may work out the same knot meanwhile.
        const double value = exact(KnotTime(knot));
        std::lock_guard<std::mutex> held(cache->lock);
        cache->knot[cache->next] = knot;
        cache->value[cache->next] = value;
        cache->next = (cache->next + 1) % cache->knot.size();
        return value;
    };
    return [at](double seconds) {
        const int64_t k = KnotBelow(seconds);
        const double t0 = KnotTime(k), t1 = KnotTime(k + 1);
        // Rounding in the logarithm can put a time just outside its knot pair; the clamp prevents
        // extrapolation.
        const double t = std::clamp(std::isfinite(seconds) ? seconds : 0.0, t0, t1);
        const double a = at(k);
        // Exactly on a knot, the next one is not worked out.
        if (t == t0)
            return a;
        return a + (at(k + 1) - a) * (t - t0) / (t1 - t0);
    };
}

Generator Constant(double value)
{
    return [value](int64_t, double) { return value; };
}

Generator Sine(double offset, double amplitude, double hz, double phase)
{
    return [=](int64_t i, double rate) {
        return offset + amplitude * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate + phase);
    };
}

Generator Square(double low, double high, double hz)
{
    return [=](int64_t i, double rate) {
        const double cycles = hz * static_cast<double>(i) / rate;
        // Subtracting the floor leaves a fraction from 0 up to 1 for negative indexes too. At 1 Hz
        // and a rate of 1000, samples 0 to 499 are high and 500 to 999 low.
        return cycles - std::floor(cycles) < 0.5 ? high : low;
    };
}

Generator Ramp(double start, double perSecond)
{
    return [=](int64_t i, double rate) { return start + perSecond * static_cast<double>(i) / rate; };
}

Generator Noise(double sigma, uint64_t seed)
{
    return [=](int64_t i, double) { return sigma * NormalAt(i, seed); };
}

Generator Sequence(double step)
{
    return [=](int64_t i, double) { return step * static_cast<double>(i); };
}

Generator Sum(Generator a, Generator b)
{
    return [a = std::move(a), b = std::move(b)](int64_t i, double rate) { return a(i, rate) + b(i, rate); };
}

} // namespace simgen
