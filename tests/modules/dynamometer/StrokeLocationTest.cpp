// Stroke location: the array searches and filters the processors are built from, the three
// location methods against strokes built here from a known polished-rod motion, each method's
// own rules on small crafted records, and the records that must give no strokes.
#include "modules/dynamometer/analysis/strokes/CAccelerationProcessor.h"
#include "modules/dynamometer/analysis/CAnalysisInteraction.h"
#include "modules/dynamometer/analysis/strokes/CBaseStrokeProc.h"
#include "modules/dynamometer/analysis/strokes/CStrokeProcMethB.h"
#include "modules/dynamometer/analysis/strokes/CStrokeProcMethC.h"
#include "modules/dynamometer/analysis/strokes/CStrokeProcMethD.h"
#include "modules/dynamometer/analysis/strokes/StrokeArrays.h"
#include "framework/CLogFile.h"
#include "model/test/CChannel.h"
#include "model/test/CXData.h"
#include "simulator/CRodMotionGenerator.h"

#include "support/TestOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace {

// ---- the array searches --------------------------------------------------------------------

struct RunCase {
    const char* name;
    std::vector<double> x;
    int start, run;
    bool nearerZero;
    bool found;
    int pos;
};

TEST(StrokeArrays, FindRunBelowTakesOnlyAWholeRunAndTellsWhereTheLastOneBegan)
{
    const RunCase cases[] = {
        {"exact run", {1, -1, -1, -1}, 0, 3, false, true, 1},
        {"short run skipped", {1, -1, -1, 1, -1, -1, -1, 1}, 0, 3, false, true, 4},
        {"only short runs", {1, -1, -1, 1, -1, 1}, 0, 3, false, false, 4},
        {"nothing below", {1, 2, 3}, 0, 3, false, false, -1},
        {"single sample", {3, 2, -1, -2}, 0, 1, false, true, 2},
        {"from the start given", {-1, -1, -1, 1, -1, -1, -1}, 1, 3, false, true, 4},
        {"nearer zero moves back", {5, 0.5, -3, -3, -3}, 0, 3, true, true, 1},
        {"nearer zero stays", {5, 4, -3, -3, -3}, 0, 3, true, true, 2},
        {"nearer zero never before start", {0.1, -3, -3, -3}, 1, 3, true, true, 1},
    };
    for (const RunCase& c : cases) {
        int pos = 99;
        EXPECT_EQ(FindRunBelow(c.x.data(), static_cast<int>(c.x.size()), c.start, c.run, 0.0, pos, c.nearerZero),
                  c.found)
            << c.name;
        EXPECT_EQ(pos, c.pos) << c.name;
        // Mirrored, the same case is a search above the level.
        std::vector<double> m(c.x);
        for (double& v : m)
            v = -v;
        pos = 99;
        EXPECT_EQ(FindRunAbove(m.data(), static_cast<int>(m.size()), c.start, c.run, 0.0, pos, c.nearerZero), c.found)
            << c.name;
        EXPECT_EQ(pos, c.pos) << c.name;
    }
}

TEST(StrokeArrays, EmptyArraysGiveZeroAndNoIndex)
{
    EXPECT_EQ(MeanOf(nullptr, 0), 0.0);
    EXPECT_EQ(MaxOf(nullptr, 0), 0.0);
    EXPECT_EQ(MinOf(nullptr, -1), 0.0);
    EXPECT_EQ(IndexOfMax(nullptr, 0), -1);
    EXPECT_EQ(IndexOfMin(nullptr, 0), -1);
    const double x[] = {2, 5, 5, -1, -1};
    EXPECT_EQ(IndexOfMax(x, 5), 1);
    EXPECT_EQ(IndexOfMin(x, 5), 3);
    CopyValues(x, 5, nullptr);  // nothing to copy into: nothing happens
}

// ---- the two filters ------------------------------------------------------------------------

TEST(StrokeFilters, AnEvenMovingAverageWidthTakesTheNextOddOneAndTheEndsRepeat)
{
    CStrokeProcMethB proc;
    proc.SetFilterType("MovingAvg");
    proc.SetFraction(0.2);  // 6 samples at 30 Hz: even, so 7
    std::vector<double> x(40);
    for (int i = 0; i < 40; ++i)
        x[static_cast<size_t>(i)] = i * i;
    proc.LocateStrokes(x.data(), 40, 1.0 / 30.0);
    EXPECT_EQ(proc.GetFilterWidth(), 7);

    std::vector<double> y(40);
    CBaseStrokeProc::MovingAverage(x.data(), 40, 7, y.data());
    auto mean7 = [&](int centre) {
        double s = 0;
        for (int k = centre - 3; k <= centre + 3; ++k)
            s += x[static_cast<size_t>(k)];
        return s / 7;
    };
    for (int i = 3; i <= 35; ++i)
        EXPECT_DOUBLE_EQ(y[static_cast<size_t>(i)], mean7(i)) << i;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(y[static_cast<size_t>(i)], y[3]) << "the first h repeat the first average";
    for (int i = 36; i < 40; ++i)
        EXPECT_EQ(y[static_cast<size_t>(i)], y[35]) << "the last h + 1 repeat the last average";
}

TEST(StrokeFilters, AMovingAverageWiderThanTheRecordAveragesTheRecordOnly)
{
    const std::vector<double> x{1, 2, 3, 4, 5, 6};
    std::vector<double> y(6, -1.0);
    CBaseStrokeProc::MovingAverage(x.data(), 6, 101, y.data());  // width 5, the widest odd one
    EXPECT_DOUBLE_EQ(y[2], 3.0);
    EXPECT_DOUBLE_EQ(y[0], 3.0);

    CStrokeProcMethD proc;
    proc.SetFilterType("MovingAvg");
    proc.SetFraction(100.0);
    std::vector<double> z(31);
    for (int i = 0; i < 31; ++i)
        z[static_cast<size_t>(i)] = std::sin(i);
    proc.LocateStrokes(z.data(), 31, 1.0 / 30.0);
    EXPECT_EQ(proc.GetFilterWidth(), 31);
    EXPECT_EQ(proc.GetStrokeCount(), 0);
}

TEST(StrokeFilters, TheSymmetricFilterMirrorsAtBothEnds)
{
    std::vector<double> x(40);
    for (int i = 0; i < 40; ++i)
        x[static_cast<size_t>(i)] = std::cos(0.3 * i) + 0.01 * i * i;
    const double c[] = {0.4, 0.2, 0.1, 0.05};
    std::vector<double> y(40);
    CBaseStrokeProc::SymmetricFilter(x.data(), 40, c, 4, y.data());
    // Sample 0 takes x[j] twice for every tap; the last sample x[n-1-j] twice.
    EXPECT_DOUBLE_EQ(y[0], 0.4 * x[0] + 0.2 * 2 * x[1] + 0.1 * 2 * x[2] + 0.05 * 2 * x[3]);
    EXPECT_DOUBLE_EQ(y[39], 0.4 * x[39] + 0.2 * 2 * x[38] + 0.1 * 2 * x[37] + 0.05 * 2 * x[36]);
    EXPECT_DOUBLE_EQ(y[1], 0.4 * x[1] + 0.2 * (x[0] + x[2]) + 0.1 * (x[3] + x[3]) + 0.05 * (x[4] + x[4]));
    EXPECT_DOUBLE_EQ(y[20], 0.4 * x[20] + 0.2 * (x[19] + x[21]) + 0.1 * (x[18] + x[22]) + 0.05 * (x[17] + x[23]));

    // Five samples under a fifteen-tap kernel: every tap stays inside the record.
    const double k15[15] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    const double s[5] = {1, 1, 1, 1, 1};
    double out[5] = {};
    CBaseStrokeProc::SymmetricFilter(s, 5, k15, 15, out);
    for (double v : out)
        EXPECT_DOUBLE_EQ(v, 29.0);
}

// ---- records that cannot give strokes -------------------------------------------------------

TEST(StrokeLocation, FlatShortOrMissingRecordsGiveNoStrokes)
{
    const std::vector<double> flat(3000, 2.5);
    std::vector<double> shortRecord(CBaseStrokeProc::kMinSamples - 1);
    for (size_t i = 0; i < shortRecord.size(); ++i)
        shortRecord[i] = std::sin(0.7 * static_cast<double>(i));
    for (const char* method : {"MethodB", "MethodC", "MethodD"}) {
        for (const char* filter : {"LowPass", "MovingAvg"}) {
            auto proc = CBaseStrokeProc::Create(method);
            proc->SetFilterType(filter);
            EXPECT_TRUE(proc->LocateStrokes(flat.data(), 3000, 1.0 / 30.0));
            EXPECT_EQ(proc->GetStrokeCount(), 0) << method << " flat";
            EXPECT_EQ(proc->GetAverageSpm(), 0.0) << method;
            EXPECT_TRUE(proc->LocateStrokes(shortRecord.data(), static_cast<int>(shortRecord.size()), 1.0 / 30.0));
            EXPECT_EQ(proc->GetStrokeCount(), 0) << method << " short";
            EXPECT_TRUE(proc->LocateStrokes(nullptr, 0, 1.0 / 30.0));
            EXPECT_EQ(proc->GetStrokeCount(), 0) << method << " none";
        }
    }
}

TEST(StrokeLocation, TheProfileChoiceNamesTheMethodAndAnythingElseIsMethodC)
{
    const std::pair<const char*, const char*> cases[] = {
        {"MethodB", "MethodB"}, {"MethodC", "MethodC"}, {"MethodD", "MethodD"},
        {"", "MethodC"},        {"MethodX", "MethodC"}, {"methodd", "MethodC"},
    };
    for (const auto& [choice, name] : cases)
        EXPECT_EQ(CBaseStrokeProc::Create(choice)->GetName(), name) << '"' << choice << '"';
}

// ---- against a known motion -----------------------------------------------------------------

struct MotionCase {
    const char* method;
    double rate;
    bool noisy;
};

class KnownMotion : public testing::TestWithParam<MotionCase> {
protected:
    static constexpr double kSpm = 7.3;  // 8.22 s a stroke: never a whole number of samples
    static constexpr double kStroke = 100.0;
    static constexpr double kHarmonic = 0.05;
    static constexpr double kStartPhase = 0.3;
    static constexpr int kPeriods = 12;

    CRodMotionGenerator Motion(double rate) const
    {
        CRodMotionGenerator g;
        g.SetSpm(kSpm);
        g.SetSampleRate(rate);
        g.SetStrokeLength(kStroke);
        g.AddHarmonic(2, kHarmonic);
        g.SetStartPhase(kStartPhase);
        if (GetParam().noisy)
            g.SetNoise(NoiseSigma(g), 7);
        return g;
    }
    static double Omega(const CRodMotionGenerator& g) { return 2 * std::numbers::pi / g.GetPeriod(); }
    // The acceleration's amplitude at the bottom of the stroke.
    static double Amplitude(const CRodMotionGenerator& g) { return kStroke / 2 * Omega(g) * Omega(g); }
    static constexpr double kNoiseShare = 0.002;
    double NoiseSigma(const CRodMotionGenerator& g) const
    {
        return GetParam().noisy ? kNoiseShare * Amplitude(g) : 0.0;
    }
    // How far, in samples, noise may move a stroke's start and its length. Noise-free, the
    // boundaries lie within a sample. Methods B and D place a start where the integrated
    // position closes: its closure moves by the position's random walk, against a slope of
    // one period times the acceleration there, so sigma / A sqrt(L / 3) samples, allowed four
    // times over; their lengths come from crossings, which move by sigma over the slope of the
    // acceleration there (A omega dt a sample). Method C places a boundary at the largest
    // sample of a flat peak: any sample within 4 sigma of the top can win, and the top is
    // A (1 + 16 h) (1 - theta^2 / 2), so the start may move sqrt(8 sigma / (A (1 + 16 h)))
    // radians, and the length by twice that.
    double StartJitter(const CRodMotionGenerator& g) const
    {
        if (!GetParam().noisy)
            return 1.0;
        const double share = kNoiseShare;
        if (std::string(GetParam().method) == "MethodC")
            return 1.0 + std::sqrt(8 * share / (1 + 16 * kHarmonic)) / (Omega(g) / g.GetSampleRate());
        return 1.0 + 4 * share * std::sqrt(g.GetSamplesPerStroke() / 3);
    }
    double LengthJitter(const CRodMotionGenerator& g) const
    {
        if (!GetParam().noisy)
            return 1.0;
        if (std::string(GetParam().method) == "MethodC")
            return 2 * StartJitter(g);
        return 1.0 + 4 * kNoiseShare / (Omega(g) / g.GetSampleRate());
    }
};

TEST_P(KnownMotion, StrokesRunBottomToBottomAndIntegrateToTheMotion)
{
    const MotionCase& c = GetParam();
    const CRodMotionGenerator g = Motion(c.rate);
    const int n = static_cast<int>(kPeriods * g.GetSamplesPerStroke());
    const std::vector<double> accel = g.Accelerations(n);
    const std::vector<double> truth = g.Positions(n);
    const std::vector<double> bottoms = g.Bottoms(n);
    const double perStroke = g.GetSamplesPerStroke();
    const double dt = 1.0 / c.rate;

    auto proc = CBaseStrokeProc::Create(c.method);
    ASSERT_TRUE(proc->LocateStrokes(accel.data(), n, dt));
    const int strokes = proc->GetStrokeCount();

    // Every stroke from the first bottom of the record to the last; method D ends a stroke
    // only once the acceleration has passed its trough after the next bottom (half a stroke
    // on), which the record's last bottom is too near the end for.
    const bool methodD = std::string(c.method) == "MethodD";
    EXPECT_EQ(strokes, static_cast<int>(bottoms.size()) - 1 - (methodD ? 1 : 0)) << c.method << " at " << c.rate;

    // The integration's own error: the running sums lag the motion by about a sample twice,
    // so positions may be off by the fastest velocity times two samples; a stroke longer or
    // shorter than the period by j samples leaves up to j samples of velocity in method C's
    // mean; the noise adds a random walk of sigma dt^2 sqrt(L^3 / 3), allowed four times over.
    const double fastest = kStroke / 2 * Omega(g) * (1 + 2 * kHarmonic);
    const double walk = NoiseSigma(g) * dt * dt * std::sqrt(std::pow(perStroke, 3) / 3);
    const double tolerance = (2 + LengthJitter(g)) * fastest * dt + 4 * walk;
    const double startJitter = StartJitter(g), lengthJitter = LengthJitter(g);

    int previousBottom = -1;
    for (int k = 0; k < strokes; ++k) {
        const CStrokeInfo* s = proc->GetStroke(k);
        ASSERT_GE(s->GetFirst(), 0);
        ASSERT_LT(s->GetLast(), n);
        EXPECT_EQ(s->GetLast(), s->GetFirst() + s->GetCount() - 1);
        // It starts at a bottom and is one period long.
        const auto nearest = std::min_element(bottoms.begin(), bottoms.end(), [&](double a, double b) {
            return std::fabs(a - s->GetFirst()) < std::fabs(b - s->GetFirst());
        });
        const int bottom = static_cast<int>(nearest - bottoms.begin());
        EXPECT_LE(std::fabs(*nearest - s->GetFirst()), startJitter) << c.method << " stroke " << k;
        EXPECT_LE(std::fabs(s->GetCount() - 1 - perStroke), lengthJitter) << c.method << " stroke " << k;
        EXPECT_EQ(bottom, previousBottom + 1) << "strokes follow each other from the first bottom";
        previousBottom = bottom;

        ASSERT_EQ(static_cast<int>(s->GetPositions().size()), s->GetCount());
        double worst = 0;
        for (int i = 0; i < s->GetCount(); ++i) {
            const double expected = truth[static_cast<size_t>(s->GetFirst() + i)] - truth[static_cast<size_t>(s->GetFirst())];
            worst = std::max(worst, std::fabs(s->GetPositions()[static_cast<size_t>(i)] - expected));
        }
        EXPECT_LT(worst, tolerance) << c.method << " stroke " << k << " at " << c.rate << " Hz";
    }
    EXPECT_NEAR(proc->GetAverageSpm(), kSpm, kSpm * lengthJitter / perStroke);
}

INSTANTIATE_TEST_SUITE_P(Rates, KnownMotion,
                         testing::ValuesIn([] {
                             std::vector<MotionCase> cases;
                             for (const char* method : {"MethodB", "MethodC", "MethodD"})
                                 for (double rate : {30.0, 120.0, 480.0})
                                     for (bool noisy : {false, true})
                                         cases.push_back({method, rate, noisy});
                             return cases;
                         }()),
                         [](const testing::TestParamInfo<MotionCase>& p) {
                             return std::string(p.param.method) + "_" + std::to_string(static_cast<int>(p.param.rate)) +
                                    (p.param.noisy ? "_noisy" : "_exact");
                         });

// ---- the same strokes to the last bit -------------------------------------------------------

// Records the closure search of methods B and D was fingerprinted on while it integrated every
// candidate in full: the strokes it found and an FNV-1a hash of each stroke's first sample,
// count and position bits, in order. The search may take its closures from running sums only
// where they cannot change a decision, so the fingerprints must hold to the last bit.
struct FingerprintCase {
    const char* name;
    const char* method;
    double rate, spm;
    int harmonic;
    double harmonicShare, noise;
    int minutes;
    int strokes;
    uint64_t hash;
};

uint64_t Fnv(uint64_t h, uint64_t v)
{
    for (int i = 0; i < 8; ++i) {
        h ^= (v >> (8 * i)) & 0xFF;
        h *= 1099511628211ull;
    }
    return h;
}

uint64_t StrokesHash(const CBaseStrokeProc& proc)
{
    uint64_t h = 14695981039346656037ull;
    for (int k = 0; k < proc.GetStrokeCount(); ++k) {
        const CStrokeInfo* s = proc.GetStroke(k);
        h = Fnv(h, static_cast<uint64_t>(s->GetFirst()));
        h = Fnv(h, static_cast<uint64_t>(s->GetCount()));
        for (double p : s->GetPositions()) {
            uint64_t bits = 0;
            std::memcpy(&bits, &p, sizeof bits);
            h = Fnv(h, bits);
        }
    }
    return h;
}

TEST(StrokeLocation, TheClosureSearchFindsTheFingerprintedStrokesToTheLastBit)
{
    const FingerprintCase cases[] = {
        {"480 Hz, little noise", "MethodD", 480, 7.3, 2, 0.05, 0.05, 4, 28, 0x3fcd5ece41eedb63},
        {"480 Hz, third harmonic, noisy", "MethodD", 480, 11.0, 3, 0.08, 0.3, 3, 31, 0x42eedba7ec4d2b9f},
        {"30 Hz, long", "MethodD", 30, 5.5, 2, 0.02, 0.02, 20, 108, 0xd6bc3a37f6daa89f},
        {"method B at 480 Hz", "MethodB", 480, 7.3, 2, 0.05, 0.05, 4, 28, 0xdf0f9e2ae8153011},
        {"method B at 120 Hz, noisy", "MethodB", 120, 9.0, 2, 0.1, 0.1, 5, 44, 0xf7a4348d0e031f7d},
    };
    for (const FingerprintCase& c : cases) {
        CRodMotionGenerator g;
        g.SetSpm(c.spm);
        g.SetSampleRate(c.rate);
        g.SetStrokeLength(100);
        g.AddHarmonic(c.harmonic, c.harmonicShare);
        g.SetStartPhase(0.3);
        g.SetNoise(c.noise, 11);
        const std::vector<double> accel = g.Accelerations(static_cast<int>(c.minutes * 60 * c.rate));
        auto proc = CBaseStrokeProc::Create(c.method);
        proc->LocateStrokes(accel.data(), static_cast<int>(accel.size()), 1.0 / c.rate);
        EXPECT_EQ(proc->GetStrokeCount(), c.strokes) << c.name;
        EXPECT_EQ(StrokesHash(*proc), c.hash) << c.name << ": 0x" << std::hex << StrokesHash(*proc);
    }
}

} // namespace
