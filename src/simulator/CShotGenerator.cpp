/*
 * Synthesises the signal of an acoustic shot in a well: the initial pulse, collar echoes, the
 * liquid echo with one multiple, and noise. Sample works out each index from the parameters alone
 * and keeps no state, so Generate returns the same values however a recording is split into
 * blocks. Echo times are two-way, 2 * distance / velocity, in Sample and in the index helpers
 * alike, and the two must stay in step.
 */
#include "simulator/CShotGenerator.h"

#include "calc/AcousticVelocity.h"
#include "calc/CalcMissing.h"
#include "calc/GasProperties.h"
#include "model/well/CWellData.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// Raised-cosine bump of unit height on [0, width): 0 at both ends, 1 in the middle.
double Bump(double t, double width)
{
    if (t <= 0.0 || t >= width)
        return 0.0;
    return 0.5 * (1.0 - std::cos(2.0 * kPi * t / width));
}

// A stateless 64-bit mix (splitmix64's finaliser): the same input gives the same output.
uint64_t Mix(uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Zero is excluded because NoiseAt takes the logarithm of the result.
double Unit(uint64_t bits)
{
    // 53 bits into (0, 1]
    return (static_cast<double>(bits >> 11) + 1.0) / 9007199254740992.0;
}

} // namespace

CShotGenerator::Params CShotGenerator::FromWell(CWellData& well, double liquidDepth)
{
    Params p;
    p.jointLength = well.GetAvgJointLength();
    if (!(liquidDepth > 0.0)) {
        const double pump = well.GetPumpDepth(0);
        const double formation = well.GetFormationDepth(0);
        // The depth must be settled before the velocity, whose mean temperature depends on it.
        // Without a pump depth, a formation at 9000 gives 4500.
        liquidDepth = pump > 0.0 ? pump : formation > 0.0 ? formation * 0.5 : 4000.0;
    }
    p.liquidDepth = liquidDepth;
    const double velocity = CalcAcousticVelocity(
        CalcMeanGasColumnTemp(&well, liquidDepth), well.GetCasingPressure(), well.GetGasGravity(),
        well.GetAtmosphericPressure(), well.GetCO2Percent(), well.GetH2SPercent(), well.GetN2Percent());
    p.velocity = calc::IsValue(velocity) && velocity > 0.0 ? velocity : 1200.0;
    return p;
}

int CShotGenerator::GetSampleCount() const
{
    const double n = m_Params.duration * m_Params.sampleRate;
    return n > 0.0 ? static_cast<int>(std::lround(n)) : 0;
}

double CShotGenerator::LiquidEchoIndex() const
{
    return m_Params.shotIndex + 2.0 * m_Params.liquidDepth / m_Params.velocity * m_Params.sampleRate;
}

double CShotGenerator::CollarPeriodSamples() const
{
    return 2.0 * m_Params.jointLength / m_Params.velocity * m_Params.sampleRate;
}

int CShotGenerator::CollarsAboveLiquid() const
{
    if (!(m_Params.jointLength > 0.0) || !(m_Params.liquidDepth > 0.0))
        return 0;
    // collars at L, 2L, ... strictly above the liquid surface
    return static_cast<int>(std::ceil(m_Params.liquidDepth / m_Params.jointLength)) - 1;
}

double CShotGenerator::NoiseAt(int64_t index) const
{
    if (!(m_Params.noise > 0.0))
        return 0.0;
    // Hashing the index before combining it with the seed breaks their symmetry: a bare XOR would
    // give seed 1, index 2 the same key as seed 2, index 1. The two uniforms then form one
    // Gaussian value by the Box-Muller transform.
    const uint64_t key = Mix(m_Params.seed ^ Mix(static_cast<uint64_t>(index)));
    const double u1 = Unit(key);
    const double u2 = Unit(Mix(key));
    return m_Params.noise * std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * kPi * u2);
}

double CShotGenerator::Sample(int64_t index) const
{
    const Params& p = m_Params;
    double x = 0.0;
    const double rate = p.sampleRate;
    const double t = (static_cast<double>(index) - p.shotIndex) / rate;  // s after the shot
    if (t > 0.0 && rate > 0.0 && p.velocity > 0.0) {
        // The pulse: a half-cosine rise to its peak, then an exponential recovery.
        const double w = p.pulseWidth;
        // Both branches equal the full amplitude at t = w, so the pulse has no jump where the rise
        // hands over to the recovery.
        if (t < w)
            x -= p.pulseAmplitude * 0.5 * (1.0 - std::cos(kPi * t / w));
        else
            x -= p.pulseAmplitude * std::exp(-(t - w) / (3.0 * w));

        const double fade = std::exp(-p.attenuation * t);
        // Collar echoes: the pressure drops into each collar recess, so they come back with
        // the opposite sign; only the one nearest in time can overlap this sample.
        const double period = 2.0 * p.jointLength / p.velocity;
        const int collars = CollarsAboveLiquid();
        if (period > 0.0 && collars > 0) {
            // The floor of three sample intervals keeps a short echo from falling between samples.
            const double width = std::max(0.3 * period, 3.0 / rate);
            const int k = static_cast<int>(std::floor(t / period));
            // The previous collar matters when that floor exceeds the period: with a period of 2
            // samples and a width of 3, at 4.5 samples both collar 2 (0.5 in) and collar 1 (2.5
            // in) are sounding. Stopping at 1 keeps the shot itself from counting as a collar.
            for (int j = k; j >= 1 && j >= k - 1; --j) {
                if (j <= collars)
                    x += p.collarAmplitude * fade * Bump(t - j * period, width);
            }
        }
        if (p.liquidEcho) {
            const double echo = 2.0 * p.liquidDepth / p.velocity;
            x -= p.liquidAmplitude * fade * Bump(t - echo, p.echoWidth);
            // The multiple has made the round trip twice, so it arrives at double the echo time
            // and is faded further.
            x -= p.multipleAmplitude * fade * Bump(t - 2.0 * echo, p.echoWidth);
        }
    }
    // Noise is added outside the time check, so samples before the shot carry it too.
    x += NoiseAt(index);
    return p.polarity == Polarity::Implosion ? -x : x;
}

// A zero or negative count empties the output.
void CShotGenerator::Generate(int64_t first, int count, std::vector<double>& out) const
{
    out.resize(count > 0 ? static_cast<size_t>(count) : 0);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = Sample(first + static_cast<int64_t>(i));
}

std::vector<double> CShotGenerator::Generate() const
{
    std::vector<double> out;
    Generate(0, GetSampleCount(), out);
    return out;
}
