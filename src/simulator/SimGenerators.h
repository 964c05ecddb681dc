#pragma once
// The general signal generators of the simulated instrument, each a function of the sample
// index and the rate (see CSimScenario::Generator). Noise is a hash of the index, so the same
// sample always has the same noise.
#include "simulator/CSimScenario.h"

#include <cstdint>
#include <functional>

namespace simgen {

using Generator = CSimScenario::Generator;

Generator Constant(double value);
Generator Sine(double offset, double amplitude, double hz, double phase = 0.0);
Generator Square(double low, double high, double hz);
// From `start`, changing by `perSecond`.
Generator Ramp(double start, double perSecond);
// Gaussian noise of the given standard deviation; `seed` keeps channels apart.
Generator Noise(double sigma, uint64_t seed);
// The sample index itself times `step` (counts that show a lost or doubled sample).
Generator Sequence(double step);
// The sum of two generators (a signal with noise on it).
Generator Sum(Generator a, Generator b);

// A value of time (seconds) that changes slowly but costs much to work out, such as a shut-in
// annulus: worked out at knots and drawn straight between them. The knots stand a second
// apart up to 50 s and a fiftieth of the time apart after that, so a build-up's curve on its
// logarithmic time is followed to a few millionths of its rise while a sample costs a lookup
// whatever the rate. Times below 0 count as 0. Any thread may ask.
std::function<double(double)> Knotted(std::function<double(double)> exact);
// The knot of Knotted at or below a time, and the time of a knot.
int64_t KnotBelow(double seconds);
double KnotTime(int64_t knot);

// One value of the noise sequence: standard normal, from the index and the seed.
double NormalAt(int64_t index, uint64_t seed);

} // namespace simgen
