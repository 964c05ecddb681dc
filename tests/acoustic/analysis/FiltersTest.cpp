// The trace filters against references worked out here: FIR gains by a DFT of the impulse
// response, the collar band-pass against a Butterworth design, the collar-frequency
// estimate on a sinusoid of known period, and the gain ramp on a flat start.
#include "../ShotFixture.h"

#include <cmath>
#include <complex>
#include <numbers>

using namespace acoustictest;

namespace {

constexpr double kPi = std::numbers::pi;

// |sum h[k] e^{-i w k}| for the response h centred on index c, at f cycles per sample.
double DftGain(const std::vector<double>& h, int c, double f)
{
    std::complex<double> sum = 0.0;
    for (size_t k = 0; k < h.size(); ++k)
        sum += h[k] * std::polar(1.0, -2.0 * kPi * f * (static_cast<double>(k) - c));
    return std::abs(sum);
}

// Amplitude of the f-cycles-per-sample component of y[from, to).
double Amplitude(const std::vector<double>& y, int from, int to, double f)
{
    double s = 0.0, c = 0.0;
    for (int i = from; i < to; ++i) {
        s += y[static_cast<size_t>(i)] * std::sin(2.0 * kPi * f * i);
        c += y[static_cast<size_t>(i)] * std::cos(2.0 * kPi * f * i);
    }
    return 2.0 * std::hypot(s, c) / (to - from);
}

struct FilterFixture : ShotFixture {
    // An analysis whose trace is x (1000 Hz), loaded and nothing else.
    CQFTestAnalysis& Load(const std::vector<double>& x)
    {
        analysis.reset();
        test = std::make_unique<CTest>("ACCOUSTIC", "SINGLESHOT");
        test->SetWellData(&well);
        AddTrace(*test, x, 1000.0, false);
        analysis = std::make_unique<CQFTestAnalysis>(test.get());
        EXPECT_EQ(analysis->PrepareData(1), 1);
        EXPECT_EQ(analysis->LoadShotTrace(), 1);
        return *analysis;
    }
    static std::vector<double> Cosine(int n, double f, double amplitude = 0.5)
    {
        std::vector<double> x(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            x[static_cast<size_t>(i)] = amplitude * std::cos(2.0 * kPi * f * i);
        return x;
    }
};

} // namespace

TEST_F(FilterFixture, LowPassGainIsTheDftOfItsImpulseResponseAndUnnormalised)
{
    std::vector<double> impulse(2000, 0.0);
    impulse[1000] = 1.0;
    CQFTestAnalysis& a = Load(impulse);
    ASSERT_EQ(a.ApplyLowPassFilter(), 1);
    const std::vector<double> h(a.m_Trace.x.begin() + 900, a.m_Trace.x.begin() + 1101);  // centre 100
    // 105 taps: zero beyond 52 on each side, symmetric
    EXPECT_DOUBLE_EQ(h[100 + 53], 0.0);
    EXPECT_DOUBLE_EQ(h[100 - 52], h[100 + 52]);
    EXPECT_NEAR(DftGain(h, 100, 0.0), 1.164, 0.001);  // the kernel's sum, left as it is

    for (double f : {0.0025, 0.01, 0.02, 0.05}) {
        CQFTestAnalysis& b = Load(Cosine(4000, f));
        ASSERT_EQ(b.ApplyLowPassFilter(), 1);
        const int cycles = static_cast<int>(2000 * f);
        EXPECT_NEAR(Amplitude(b.m_Trace.x, 1000, 1000 + static_cast<int>(cycles / f), f) / 0.5,
                    DftGain(h, 100, f), 2e-3) << f;
    }
}

TEST_F(FilterFixture, CollarWindowKernelsHaveTheGainsOfTheirDfts)
{
    struct Case {
        int type;
        double dcGain;  // the kernel's sum, h0 + 2 (h1 + ... )
    } cases[] = {{1, 0.0305}, {2, 0.0}, {3, 0.0}, {4, 0.0}};
    for (const Case& c : cases) {
        std::vector<double> impulse(4000, 0.0);
        impulse[2000] = 1.0;
        CQFTestAnalysis& a = Load(impulse);
        a.m_Kick.shotStart = 0;
        a.m_Depth.windowStart = 1500;
        a.m_Depth.windowLength = 1000;
        a.m_Depth.filterType = c.type;
        a.FilterCollarWindowByType();
        const std::vector<double> h = a.m_Depth.window;  // the response, centred at 500
        if (c.type == 1) {
            EXPECT_NEAR(DftGain(h, 500, 0.0), c.dcGain, 1e-3);
        }
        for (double f : {0.012, 0.02, 0.03}) {
            CQFTestAnalysis& b = Load(Cosine(4000, f));
            b.m_Kick.shotStart = 0;
            b.m_Depth.windowStart = 1500;
            b.m_Depth.windowLength = 1000;
            b.m_Depth.filterType = c.type;
            b.FilterCollarWindowByType();
            const int span = static_cast<int>(static_cast<int>(800 * f) / f);
            EXPECT_NEAR(Amplitude(b.m_Depth.window, 100, 100 + span, f) / 0.5, DftGain(h, 500, f), 5e-3)
                << "type " << c.type << " f " << f;
        }
    }
}

TEST(CollarBandPass, MatchesAButterworthDesignWithPrewarpedEdges)
{
    const double T = 0.004, low = 16.0, high = 20.0;
    const double w1 = std::tan(kPi * low * T), w2 = std::tan(kPi * high * T);
    // The analog second-order Butterworth prototype moved to the band: |H| at W = tan(pi f T).
    auto designed = [&](double f) {
        const double W = std::tan(kPi * f * T);
        const double x = (W * W - w1 * w2) / ((w2 - w1) * W);
        return 1.0 / std::sqrt(1.0 + std::pow(x, 4));
    };
    auto measured = [&](double f) {
        const int n = 6000;
        std::vector<double> x(n), y(n, 0.0);
        for (int i = 0; i < n; ++i)
            x[static_cast<size_t>(i)] = std::sin(2.0 * kPi * f * T * i);
        CQFTestAnalysis::FilterBandPassIIR(low, high, T, 0, x.data(), n, y.data());
        const int cycles = static_cast<int>(3000 * f * T);
        return Amplitude(y, 3000, 3000 + static_cast<int>(cycles / (f * T)), f * T);
    };
    const double centre = std::atan(std::sqrt(w1 * w2)) / (kPi * T);
    EXPECT_NEAR(measured(centre), 1.0, 2e-3);
    EXPECT_NEAR(measured(low), 1.0 / std::sqrt(2.0), 2e-3);
    EXPECT_NEAR(measured(high), 1.0 / std::sqrt(2.0), 2e-3);
    for (double f : {10.0, 14.0, 17.0, 19.5, 25.0, 40.0})
        EXPECT_NEAR(measured(f), designed(f), 2e-3) << f;
}

TEST_F(FilterFixture, CollarFrequencyOfASinusoidOfKnownPeriod)
{
    CQFTestAnalysis& a = Load(std::vector<double>(3000, 0.0));
    // Periods above 45 samples: below, twice the period still fits the 30..90 grid and lines
    // up with the troughs as well.
    for (double period : {47.3, 55.0, 72.6, 88.0}) {
        a.m_Depth.window = Cosine(1000, 1.0 / period, 0.01);
        const double f = a.EstimateCollarFrequency();
        // ten troughs at whole samples on the 0.1-sample grid: within half a sample
        EXPECT_NEAR(1000.0 / f, period, 0.5) << period;
        EXPECT_DOUBLE_EQ(a.m_Depth.collarPeriod, 1000.0 / f);
        const double phase = std::fmod(a.m_Depth.collarReference + period / 2.0, period);
        EXPECT_LE(std::min(phase, period - phase), 1.0);  // the reference is a trough
    }
    a.m_Depth.window.assign(1000, 0.0);  // flat: the first index is the smallest
    a.EstimateCollarFrequency();
    EXPECT_DOUBLE_EQ(a.m_Depth.collarReference, 0.0);
}

TEST_F(FilterFixture, GainRampOverAFlatStartKeepsUnitGain)
{
    CQFTestAnalysis& a = Load(std::vector<double>(3000, 0.0));
    // decimated by 4 at 1000 Hz: e = 250; the peak window 100 .. 150 is flat
    std::vector<double> y(700, 1.0);
    for (int i = 100; i <= 150; ++i)
        y[static_cast<size_t>(i)] = 0.0;
    a.ApplyGainRamp(0, 600, y.data(), 4);
    for (double v : y)
        ASSERT_TRUE(std::isfinite(v));
    EXPECT_DOUBLE_EQ(y[10], 1.0);  // block 0 untouched
    EXPECT_DOUBLE_EQ(y[30], 1.0);  // block 1 at gain 1
    // The peak is taken over 0.4 .. 0.6 s after the start: a spike before it does not count.
    std::vector<double> z(700, 1.0);
    z[50] = 100.0;
    z[120] = 2.0;
    a.ApplyGainRamp(0, 600, z.data(), 4);
    EXPECT_DOUBLE_EQ(z[30], 30.0);  // 60 / 2
}
