#include "simulator/SimGenerators.h"

#include <cmath>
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
double Uniform(uint64_t bits) { return (static_cast<double>(bits >> 11) + 0.5) / 9007199254740992.0; }
} // namespace

double NormalAt(int64_t index, uint64_t seed)
{
    const uint64_t a = Mix(static_cast<uint64_t>(index) * 2 + Mix(seed));
    const uint64_t b = Mix(a);
    return std::sqrt(-2.0 * std::log(Uniform(a))) * std::cos(2.0 * std::numbers::pi * Uniform(b));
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
