#pragma once
// A synthetic acoustic fluid-level shot: the gas-gun pulse at the wellhead, one small echo
// from every tubing collar above the liquid (every 2L/v seconds), the echo from the liquid
// surface at 2D/v and its multiple at 4D/v, on a floor of noise. Samples are volts as the
// microphone channel records them before any conditioning; an explosion gun gives a
// negative-going pulse and echoes, an implosion gun the same trace with the sign turned.
//
// Every sample is a function of its index alone (the noise too, hashed from the seed and the
// index), so a trace made in one piece and one streamed in blocks of any size are the same
// numbers, and the count of a trace of d seconds is exactly round(d x rate).
#include <cstdint>
#include <vector>

class CWellData;

class CShotGenerator {
public:
    enum class Polarity { Explosion, Implosion };

    struct Params {
        double sampleRate = 1000.0;     // samples per second
        double duration = 20.0;         // seconds of trace
        int shotIndex = 1000;           // sample where the pulse leaves the wellhead
        Polarity polarity = Polarity::Explosion;
        double pulseAmplitude = 1.5;    // volts at the pulse's peak
        double pulseWidth = 0.012;      // s, rise of the pulse; it recovers with a time constant 3 times longer
        double jointLength = 31.7;      // ft, collar to collar
        double velocity = 1200.0;       // ft/s, speed of sound in the casing gas
        double liquidDepth = 4000.0;    // ft, measured along the hole
        double collarAmplitude = 0.004; // volts of the first collar echo
        double liquidAmplitude = 0.06;  // volts of the liquid echo
        double multipleAmplitude = 0.02;// volts of the liquid echo's first multiple
        double echoWidth = 0.04;        // s, duration of the liquid echo
        double attenuation = 0.08;      // 1/s, echoes fall as exp(-attenuation x t)
        double noise = 0.0003;          // volts, standard deviation of the noise
        uint64_t seed = 1;
        bool liquidEcho = true;         // false: no reflection (a hole open to the bottom)
    };

    CShotGenerator() = default;
    explicit CShotGenerator(const Params& params) : m_Params(params) {}

    // Parameters for a shot in the well: the joint length of the record, the speed of sound
    // of its gas at the casing pressure and the mean gas-column temperature (1200 ft/s when
    // the record gives none), and the liquid at liquidDepth, or when that is not positive at
    // the pump depth, else half the formation depth, else 4000 ft.
    static Params FromWell(CWellData& well, double liquidDepth = 0.0);

    const Params& GetParams() const { return m_Params; }
    Params& GetParams() { return m_Params; }

    // round(duration x rate); 0 for a non-positive duration or rate.
    int GetSampleCount() const;
    // Sample i of the trace (volts); 0 before the shot.
    double Sample(int64_t index) const;
    // count samples from index first into out (resized).
    void Generate(int64_t first, int count, std::vector<double>& out) const;
    // The whole trace.
    std::vector<double> Generate() const;

    // Where the echoes lie, as sample indices (fractional) after the trace start.
    double LiquidEchoIndex() const;   // shot + 2D/v x rate
    double CollarPeriodSamples() const; // 2L/v x rate
    int CollarsAboveLiquid() const;   // joints whose collar lies above the liquid

private:
    double NoiseAt(int64_t index) const;

    Params m_Params;
};
