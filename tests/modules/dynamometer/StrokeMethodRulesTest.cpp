// Each location method's own rules on small records built to show them: method C's peak
// rules and log lines, method D's sparse-bin trimming and its four-failure stop, the closure
// search of B and D at a closure of exactly zero and at the ends of the record, and the check
// of an upside-down accelerometer.
#include "modules/dynamometer/analysis/strokes/CAccelerationProcessor.h"
#include "modules/dynamometer/analysis/CAnalysisInteraction.h"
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

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A processor whose smoothed trace is given by the test instead of filtered from the samples,
// so what the boundaries are found on and what is integrated can differ.
template <typename Method>
class GivenTrace : public Method {
public:
    std::vector<double> trace;
    void Filter() override
    {
        this->m_Filtered = trace;
        this->m_Filtered.resize(static_cast<size_t>(this->m_nCount) + 1, 0.0);
    }
    // Puts the trace in place for a direct call of the peak search.
    void Load(double dt)
    {
        this->SetInterval(dt);
        this->m_nCount = static_cast<int>(trace.size());
        Filter();
    }
};

// A trace at -1 with positive half-sine lobes: (first sample, width, height, peak offset
// within the lobe as a fraction, 0.5 = centred).
struct Lobe {
    int first, width;
    double height, peakAt = 0.5;
};

std::vector<double> LobeTrace(int n, const std::vector<Lobe>& lobes)
{
    std::vector<double> x(static_cast<size_t>(n), -1.0);
    for (const Lobe& l : lobes) {
        const int peak = l.first + static_cast<int>(l.peakAt * l.width);
        for (int i = l.first; i <= l.first + l.width; ++i) {
            // Two half-sines meeting at the peak, so the peak can sit off centre.
            const double u = i <= peak ? double(i - l.first) / std::max(peak - l.first, 1)
                                       : double(l.first + l.width - i) / std::max(l.first + l.width - peak, 1);
            x[static_cast<size_t>(i)] = l.height * std::sin(std::numbers::pi / 2 * u) + 0.001;
        }
    }
    return x;
}

std::vector<int> Peaks(GivenTrace<CStrokeProcMethC>& proc)
{
    std::vector<int> peaks(CStrokeProcMethC::kMaxPeaks);
    int count = 0;
    proc.FindStrokeIntervals(peaks.data(), count);
    peaks.resize(static_cast<size_t>(count));
    return peaks;
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class MethodCPeaks : public testing::Test {
protected:
    void SetUp() override
    {
        // A log of its own: the tests run in parallel.
        logPath = testsupport::OutputDir() + "/method_c_" + testing::UnitTest::GetInstance()->current_test_info()->name() + ".log";
        CLogFile& log = CLogFile::GetLogFile();
        log.Enable();
        ASSERT_EQ(log.Open(logPath.c_str(), 5, 0), 0);
    }
    void TearDown() override { CLogFile::GetLogFile().Disable(); }
    std::string Log() const { return ReadAll(logPath); }

    std::string logPath;
    GivenTrace<CStrokeProcMethC> proc;
    static constexpr double kDt = 1.0 / 30.0;  // minimum lobe 60 samples, window 63
};

TEST_F(MethodCPeaks, EachRuleKeepsOrRejectsItsPeak)
{
    struct Case {
        const char* name;
        std::vector<Lobe> lobes;
        std::vector<int> peaks;
        const char* logged;
    };
    const Case cases[] = {
        {"two clear peaks", {{100, 80, 5}, {400, 80, 5}}, {140, 440}, nullptr},
        {"below the level", {{100, 80, 5}, {400, 80, 1}}, {140}, "< tolerable peak limit of"},
        {"not the largest around", {{100, 80, 5, 0.95}, {186, 80, 6, 0.05}}, {190}, "was not max value within +- 63 points"},
        {"small beside the largest", {{100, 80, 10}, {400, 80, 3.8}}, {140}, "less than 0.40 pct of Max Peak"},
        {"too narrow for two seconds", {{100, 40, 5}, {400, 40, 5}}, {120, 420}, "Adjust 2.0 sec. to 1.05 sec min peak tol."},
    };
    for (const Case& c : cases) {
        proc.trace = LobeTrace(3000, c.lobes);
        proc.Load(kDt);
        EXPECT_EQ(Peaks(proc), c.peaks) << c.name;
        if (c.logged) {
            EXPECT_NE(Log().find(c.logged), std::string::npos) << c.name;
        }
    }
    EXPECT_NE(Log().find("width = interval [40] < min allowable width [60]"), std::string::npos);
}

TEST_F(MethodCPeaks, OnePeakGivesNoStrokeAndAThousandPeaksAreTheMost)
{
    proc.trace = LobeTrace(800, {{100, 80, 5}});
    const std::vector<double> samples(800, 0.0);
    std::vector<double> varied(samples);
    varied[5] = 1.0;
    proc.LocateStrokes(varied.data(), 800, kDt);
    EXPECT_EQ(proc.GetStrokeCount(), 0);

    std::vector<Lobe> many;
    for (int k = 0; k < 1100; ++k)
        many.push_back({10 + 150 * k, 70, 5});
    proc.trace = LobeTrace(10 + 150 * 1100, many);
    proc.Load(kDt);
    EXPECT_EQ(Peaks(proc).size(), 1000u);
}

// ---- method D -------------------------------------------------------------------------------

// Samples at the centres of seven unit-wide bins from 0 to 7 with the given counts, and one
// sample at 7 (the top edge, which no bin counts).
std::vector<double> BinnedSamples(const std::vector<int>& counts)
{
    std::vector<double> x;
    for (size_t b = 0; b < counts.size(); ++b)
        x.insert(x.end(), static_cast<size_t>(counts[b]), static_cast<double>(b) + 0.5);
    x.push_back(7.0);
    return x;
}

TEST(MethodD, AnOuterBinAtTheTenPercentThresholdIsSparseAndTrimsTheRange)
{
    // 70 counted samples: the average bin holds 10, the threshold is 1.
    for (int top : {1, 2}) {
        std::vector<int> counts{15, 12, 10, 6, 10, 17 - top, top};
        const std::vector<double> x = BinnedSamples(counts);
        CStrokeProcMethD proc;
        proc.LocateStrokes(x.data(), static_cast<int>(x.size()), 1.0 / 30.0);
        const int n = static_cast<int>(x.size());
        const double hi = MaxOf(proc.GetFiltered(), n), lo = MinOf(proc.GetFiltered(), n);
        // Bin 6 of the raw levels starts at 6: 1/7 of the range, times 0.8, comes off the top.
        const double trimmedHi = top == 1 ? hi - (hi - lo) * (1.0 / 7.0 * 0.8) : hi;
        EXPECT_NEAR(proc.GetBinHigh(6), trimmedHi, 1e-12) << "top bin count " << top;
        EXPECT_DOUBLE_EQ(proc.GetBinLow(0), lo) << "no inner bin is sparse";
    }
}

TEST(MethodD, BuildHistogramCountsFromLoUpToButNotIncludingHi)
{
    CStrokeProcMethD proc;
    const double v[] = {0.0, 0.99, 1.0, 6.5, 7.0, -0.5, -1.5};
    proc.BuildHistogram(v, 7, 7, 7.0, 0.0);
    EXPECT_EQ(proc.GetBinCount(0), 3) << "0, 0.99 and -0.5 (truncated toward zero)";
    EXPECT_EQ(proc.GetBinCount(1), 1);
    EXPECT_EQ(proc.GetBinCount(6), 1) << "7.0 itself is not counted";
    EXPECT_DOUBLE_EQ(proc.GetBinMid(3), 3.5);
    EXPECT_EQ(proc.GetBinLow(7), 0.0);
    EXPECT_EQ(proc.GetBinHigh(-1), 0.0);
}

// A record whose trace shows a clean stroke every period while the samples integrated are a
// rising ramp (whose closure never changes sign) up to a given bottom, and the motion after.
struct RampedRecord {
    std::vector<double> samples, trace;
    std::vector<double> bottoms;
    int n = 0;
};

RampedRecord Ramped(int rampedBottoms)
{
    CRodMotionGenerator g;
    g.SetSpm(8);
    g.SetSampleRate(30);
    g.SetStrokeLength(100);
    g.SetStartPhase(0.3);
    RampedRecord r;
    r.n = static_cast<int>(14 * g.GetSamplesPerStroke());
    r.trace = g.Accelerations(r.n);
    r.samples = r.trace;
    r.bottoms = g.Bottoms(r.n);
    const int end = static_cast<int>(r.bottoms[static_cast<size_t>(rampedBottoms)]);
    const double amplitude = *std::max_element(r.trace.begin(), r.trace.end());
    for (int i = 0; i < end; ++i)
        r.samples[static_cast<size_t>(i)] = amplitude * (2.0 * i / end - 1.0);
    return r;
}

TEST(MethodD, FourFailedClosuresInARowEndTheSearch)
{
    // Up to the fourth bottom at most three candidates lie on the ramp: the search goes on.
    RampedRecord r = Ramped(3);
    GivenTrace<CStrokeProcMethD> proc;
    proc.trace = r.trace;
    proc.LocateStrokes(r.samples.data(), r.n, 1.0 / 30.0);
    EXPECT_GE(proc.GetStrokeCount(), 8);
    for (int k = 0; k < proc.GetStrokeCount(); ++k)
        EXPECT_GE(proc.GetStroke(k)->GetFirst(), static_cast<int>(r.bottoms[3]) - 1);

    // Up to the eighth, six candidates fail in a row: after the fourth the search stops.
    r = Ramped(7);
    proc.trace = r.trace;
    proc.LocateStrokes(r.samples.data(), r.n, 1.0 / 30.0);
    EXPECT_EQ(proc.GetStrokeCount(), 0);

    // Method D's search on the clean record finds the strokes the ramp hid.
    proc.trace = r.trace;
    proc.LocateStrokes(r.trace.data(), r.n, 1.0 / 30.0);
    EXPECT_GE(proc.GetStrokeCount(), 10);
}

// ---- the closure search of B and D ------------------------------------------------------------

TEST(ClosureSearch, AClosureOfExactlyZeroIsDroppedByDAndKeptByB)
{
    // Nothing moves for the first 300 samples: a candidate there closes exactly.
    std::vector<double> x(900, 0.0);
    for (int i = 300; i < 900; ++i)
        x[static_cast<size_t>(i)] = std::sin(0.05 * i);
    CStrokeProcMethD d;
    d.LocateStrokes(x.data(), 900, 1.0 / 30.0);
    d.FreeStrokes();
    int start = 10;
    EXPECT_FALSE(d.AddCheckedStroke(start, 100));
    EXPECT_EQ(d.GetStrokeCount(), 0);

    CStrokeProcMethB b;
    b.LocateStrokes(x.data(), 900, 1.0 / 30.0);
    b.FreeStrokes();
    start = 10;
    EXPECT_FALSE(b.AddCheckedStroke(start, 100));
    ASSERT_EQ(b.GetStrokeCount(), 1);
    EXPECT_EQ(b.GetStroke(0)->GetFirst(), 10);
    EXPECT_EQ(b.GetStroke(0)->GetCount(), 100);
}

TEST(ClosureSearch, NeverStartsBeforeTheFirstSampleNorEndsAfterTheLast)
{
    // A rising ramp closes below zero everywhere (the search walks back), a falling one above
    // (it walks on): from either end there is nowhere to go.
    const int n = 600;
    std::vector<double> rising(n), falling(n);
    for (int i = 0; i < n; ++i) {
        rising[static_cast<size_t>(i)] = i;
        falling[static_cast<size_t>(i)] = -i;
    }
    for (auto* proc : {static_cast<CBaseStrokeProc*>(new CStrokeProcMethD), static_cast<CBaseStrokeProc*>(new CStrokeProcMethB)}) {
        std::unique_ptr<CBaseStrokeProc> owned(proc);
        auto check = [&](const std::vector<double>& x, int start) {
            proc->LocateStrokes(x.data(), n, 1.0 / 30.0);
            proc->FreeStrokes();
            int s = start;
            const bool added = dynamic_cast<CStrokeProcMethD*>(proc) ? static_cast<CStrokeProcMethD*>(proc)->AddCheckedStroke(s, 200)
                                                                     : static_cast<CStrokeProcMethB*>(proc)->AddCheckedStroke(s, 200);
            EXPECT_FALSE(added) << proc->GetName() << " from " << start;
            EXPECT_EQ(proc->GetStrokeCount(), 0);
        };
        check(rising, 0);
        check(falling, n - 200);
        check(rising, -5);       // a start outside the record is refused outright
        check(falling, n - 150); // so is a stroke running past the end
    }
}

// ---- the upside-down accelerometer -----------------------------------------------------------

class CountingInteraction : public CAnalysisInteraction {
public:
    explicit CountingInteraction(int answer) : CAnalysisInteraction(answer) {}
    int Ask(const std::string& text, UINT type) override
    {
        questions.push_back(text);
        lastType = type;
        return CAnalysisInteraction::Ask(text, type);
    }
    std::vector<std::string> questions;
    UINT lastType = 0;
};

class UpsideDown : public testing::Test {
protected:
    void SetUp() override { CreateSampleHeap(); }
    void TearDown() override { DestroySampleHeap(); }

    static std::unique_ptr<CChannel> Accel(double mean)
    {
        auto ch = std::make_unique<CChannel>(3, "ACCEL");
        ch->SetCoefficient(1, 2.0);
        const double v[4] = {mean - 1.5, mean + 1.5, mean - 0.5, mean + 0.5};
        CXData* s = ch->CreateSignalData(4, CXData::kDouble, CXData::kFixedMode);
        s->SetDoubles(v, 0, 4);
        s->SetCount(4);
        ch->SetUseEngUnits(true);
        ch->ConvertSignalToEngineering();
        return ch;
    }
};

TEST_F(UpsideDown, AMeanFromMinusSixToMinusOneInclusiveIsUpsideDown)
{
    const std::pair<double, bool> cases[] = {{-1.0, true}, {-6.0, true}, {-3.5, true},
                                             {-0.99, false}, {-6.01, false}, {2.0, false}};
    for (const auto& [mean, upsideDown] : cases)
        EXPECT_EQ(CAccelerationProcessor::IsUpsideDown(*Accel(mean)), upsideDown) << mean;
    EXPECT_FALSE(CAccelerationProcessor::IsUpsideDown(CChannel(3, "ACCEL"))) << "no samples";
}

TEST_F(UpsideDown, TheCopyIsFlippedOnlyWhenTheUserAgrees)
{
    const auto original = Accel(-2.0);
    for (int answer : {IDYES, IDNO}) {
        CountingInteraction ask(answer);
        CAccelerationProcessor processor(&ask);
        const std::unique_ptr<CChannel> copy = processor.TakeAccelChannel(original.get());
        ASSERT_EQ(ask.questions.size(), 1u);
        EXPECT_EQ(ask.questions[0], "The Acceleration data appears to be upside down. Would you like to flip the data?");
        EXPECT_EQ(ask.lastType & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
        const auto* signal = static_cast<const double*>(copy->GetSignalBuffer());
        const auto* eng = static_cast<const double*>(copy->GetEngineeringBuffer());
        const double sign = answer == IDYES ? -1.0 : 1.0;
        EXPECT_DOUBLE_EQ(signal[0], sign * -3.5);
        EXPECT_DOUBLE_EQ(eng[0], sign * -7.0) << "engineering values follow the flip";
        EXPECT_DOUBLE_EQ(static_cast<const double*>(original->GetSignalBuffer())[0], -3.5) << "the test keeps its record";
    }
    CountingInteraction ask(IDYES);
    CAccelerationProcessor processor(&ask);
    processor.TakeAccelChannel(Accel(1.0).get());
    EXPECT_TRUE(ask.questions.empty()) << "a sound accelerometer raises no question";
    EXPECT_EQ(processor.TakeAccelChannel(nullptr), nullptr);
}

} // namespace
