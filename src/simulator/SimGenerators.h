#pragma once
// The general signal generators of the simulated instrument, each a function of the sample
// index and the rate (see CSimScenario::Generator). Noise is a hash of the index, so the same
// sample always has the same noise.
#include "simulator/CSimScenario.h"

#include <cstdint>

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

// One value of the noise sequence: standard normal, from the index and the seed.
double NormalAt(int64_t index, uint64_t seed);

} // namespace simgen
