// Shot start, kick candidates, onset refinement and kick steps on traces written out by hand,
// and the traces the analysis must refuse or keep inside.
#include "../ShotFixture.h"

#include <cmath>
#include <limits>

using namespace acoustictest;

namespace {

struct HandTrace : ShotFixture {
    // An analysis of the samples, loaded up to the shot start (nothing searched yet).
    CQFTestAnalysis& Load(const std::vector<double>& x, int method = 0)
    {
        analysis.reset();
        test = std::make_unique<CTest>("ACCOUSTIC", "SINGLESHOT");
        test->SetWellData(&well);
        AddTrace(*test, x, 1000.0, false);
        analysis = std::make_unique<CQFTestAnalysis>(test.get());
        analysis->m_Kick.detectMethod = method;
        EXPECT_EQ(analysis->PrepareData(1), 1);
        EXPECT_EQ(analysis->LoadShotTrace(), 1);
        return *analysis;
    }
};

} // namespace

TEST_F(HandTrace, ShotStartCases)
{
    struct Case {
        const char* what;
        int method;
        std::vector<std::pair<int, double>> samples;  // the rest are 0
        int n;
        int start;
    } cases[] = {
        {"only the negative half reaches the threshold", 0, {{50, 0.05}, {51, -0.15}}, 300, 51},
        {"a crossing in the last five samples is ignored", 0, {{296, 0.5}}, 300, 1},
        {"no crossing at all", 0, {}, 300, 1},
        {"method 1 moves onto the clipped plateau below 0.9 of the deepest unclipped value", 1,
         {{100, -0.2}, {101, -0.8}, {102, -2.5}, {103, -2.5}, {104, -2.5}, {105, -1.5}, {106, -1.0}}, 600, 102},
        {"method 1 without an unclipped negative value keeps the crossing", 1, {{100, 0.4}, {101, 0.9}}, 600, 100},
    };
    for (const Case& c : cases) {
        std::vector<double> x(static_cast<size_t>(c.n), 0.0);
        for (auto [i, v] : c.samples)
            x[static_cast<size_t>(i)] = v;
        CQFTestAnalysis& a = Load(x, c.method);
        EXPECT_EQ(a.FindShotStart(), 1);
        EXPECT_EQ(a.m_Kick.shotStart, c.start) << c.what;
    }
}

TEST_F(HandTrace, PreShotNoiseIsPeakToPeakOverTheSecondBefore)
{
    std::vector<double> x(3000, 0.0);
    x[100] = 0.004;   // more than a second before: not counted
    x[1200] = 0.002;
    x[1500] = -0.001;
    x[2000] = -0.5;
    CQFTestAnalysis& a = Load(x);
    a.FindShotStart();
    EXPECT_EQ(a.m_Kick.shotStart, 2000);
    EXPECT_DOUBLE_EQ(a.m_Kick.preShotNoise, 3.0);
}

TEST_F(HandTrace, TheTwoHundredAndTwentyFirstRunEmptiesTheTable)
{
    // Quiet blocks of 250 samples and blocks with four 10-sample dips each (at offsets 5, 65,
    // 125, 185): every dip block's dips lie below the quiet block's threshold of 0.
    auto build = [](double laterDip) {
        std::vector<double> x(250 * 130, 0.0);
        int run = 0;
        for (int block = 1; block < 130; block += 2) {
            for (int offset : {5, 65, 125, 185}) {
                ++run;
                const double depth = run == 1 ? -0.3 : run == 230 ? laterDip : -0.1;
                for (int i = 0; i < 10; ++i)
                    x[static_cast<size_t>(250 * block + offset + i)] = depth;
            }
        }
        return x;
    };
    auto kicks = [&](double laterDip) -> CQFTestAnalysis& {
        CQFTestAnalysis& a = Load(build(laterDip), 2);
        a.m_Kick.shotStart = 0;  // placed by hand
        a.FindShotStart();
        EXPECT_EQ(a.FindKicks(), 1);
        return a;
    };

    // Nothing after the emptying beats the first run: no selection, so the fallback kick.
    CQFTestAnalysis& a = kicks(-0.1);
    EXPECT_EQ(a.m_Kick.detected, 0);
    ASSERT_EQ(a.m_Kick.candIndex.size(), 1u);
    EXPECT_EQ(a.m_Kick.candIndex[0], 8500);

    // Run 230 beats it: it is the tenth entry of the emptied table.
    CQFTestAnalysis& b = kicks(-0.5);
    EXPECT_EQ(b.m_Kick.detected, 1);
    EXPECT_EQ(b.m_Kick.selected, 9);
    // the last block ends the trace and is not scanned: 64 dip blocks
    EXPECT_EQ(b.m_Kick.candIndex.size(), 4u * 64 - 220);
    EXPECT_EQ(b.m_Kick.candIndex[9], 250 * (2 * 57 + 1) + 65);  // run 230: block 115, second dip
}

TEST_F(ShotFixture, KickStepsStopAfterTheShotAndAtTheEnd)
{
    CQFTestAnalysis& a = Make();
    ASSERT_EQ(a.Calculate(1), 1);
    a.m_Kick.kick = a.m_Kick.shotStart + 300;
    a.m_Kick.stepIndex = 4;  // 1000 samples
    a.StepKick(-1);
    EXPECT_EQ(a.m_Kick.kick, a.m_Kick.shotStart + 1);
    a.m_Kick.kick = a.m_Trace.n - 200;
    EXPECT_TRUE(a.StepKick(+1));  // past the display window: it moves
    EXPECT_EQ(a.m_Kick.kick, a.m_Trace.n - 1);
    EXPECT_EQ(a.m_Kick.detected, 1);
}

TEST_F(ShotFixture, AdjacentKicksWrapRoundTheCandidates)
{
    CQFTestAnalysis& a = Make();
    ASSERT_EQ(a.Calculate(1), 1);
    const auto& cand = a.m_Kick.candIndex;
    ASSERT_GE(cand.size(), 2u);
    const int first = a.m_Kick.current;
    const size_t count = cand.size();
    EXPECT_EQ(a.SelectAdjacentKick(+1), cand[(static_cast<size_t>(first) + 1) % count]);
    EXPECT_EQ(a.SelectAdjacentKick(-1), cand[static_cast<size_t>(first)]);
    a.m_Kick.current = 0;
    EXPECT_EQ(a.SelectAdjacentKick(-1), cand[count - 1]);
}

TEST_F(ShotFixture, LowPassMovesTheRefinedKick52SamplesPastTheOnset)
{
    CQFTestAnalysis& a = Make();
    a.m_Kick.lowPass = 1;
    ASSERT_EQ(a.PreCalc(1), 1);
    const int candidate = a.m_Kick.candIndex[static_cast<size_t>(a.m_Kick.selected)];
    a.m_Kick.kick = candidate;
    a.m_Kick.lowPass = 0;
    a.RefineKickOnset();
    const int onset = a.m_Kick.kick;
    a.m_Kick.kick = candidate;
    a.m_Kick.lowPass = 1;
    a.RefineKickOnset();
    EXPECT_EQ(a.m_Kick.kick, onset + 52);
}

TEST_F(HandTrace, ShortTracesKeepTheKickInsideAndRefuseTooFewSamples)
{
    // 60 samples: a pulse at 3, a dip at 40; every kick stays in [shot start + 1, n - 1].
    std::vector<double> x(60, 0.0);
    x[3] = -0.5;
    for (int i = 40; i < 55; ++i)
        x[static_cast<size_t>(i)] = -0.05;
    CQFTestAnalysis& a = Load(x);
    a.FindShotStart();
    ASSERT_EQ(a.FindKicks(), 1);
    EXPECT_GT(a.m_Kick.kick, a.m_Kick.shotStart);
    EXPECT_LE(a.m_Kick.kick, 59);
    for (int step : {+1, +1, -1, -1, -1}) {
        a.StepKick(step);
        EXPECT_GT(a.m_Kick.kick, a.m_Kick.shotStart);
        EXPECT_LE(a.m_Kick.kick, 59);
    }
    EXPECT_EQ(a.Calculate(1), 1);  // nothing read outside the trace (the sanitizer build checks)

    // Too short for the onset look-back, or no "ACOUSTIC" channel: the missing-data message.
    const char* missing = CQFTestAnalysis::kMissingShotData;
    test = std::make_unique<CTest>("ACCOUSTIC", "SINGLESHOT");
    test->SetWellData(&well);
    AddTrace(*test, std::vector<double>(12, 0.0), 1000.0, false);
    CQFTestAnalysis shortTrace(test.get());
    EXPECT_EQ(shortTrace.Calculate(1), 0);
    EXPECT_EQ(shortTrace.GetMessages(), missing);

    CTest noChannel("ACCOUSTIC", "SINGLESHOT");
    noChannel.SetWellData(&well);
    noChannel.AddNewAcqSet("SHOT");
    CQFTestAnalysis unnamed(&noChannel);
    EXPECT_EQ(unnamed.PreCalc(1), 0);
    EXPECT_EQ(unnamed.GetMessages(), missing);

    CTest noSet("ACCOUSTIC", "SINGLESHOT");
    CQFTestAnalysis bare(&noSet);
    EXPECT_EQ(bare.Calculate(1), 0);
    EXPECT_EQ(bare.GetMessages(), missing);
}

TEST_F(HandTrace, ShallowCombBeforeTheShotStaysAfterIt)
{
    well.m_pdoDatumDepth = 400;
    std::vector<double> x(2000, 0.0);
    x[10] = -0.5;  // the comb starts 60 samples before: outside the trace
    CQFTestAnalysis& a = Load(x);
    a.FindShotStart();
    ASSERT_EQ(a.FindKicks(), 1);
    a.m_Kick.current = 1;
    a.SelectAdjacentKick(-1);  // candidate 0, at shot start - 60
    EXPECT_EQ(a.m_Kick.kick, a.m_Kick.shotStart + 1);
}

TEST_F(ShotFixture, CheckInputsNamesWhatIsMissing)
{
    CQFTestAnalysis& a = Make();
    std::string message = "old";
    EXPECT_EQ(a.CheckInputs(message), 1);
    EXPECT_EQ(message, "");
    well.m_pdoTbgOD = 5.0;  // not below the casing ID
    EXPECT_EQ(a.CheckInputs(message), 0);
    EXPECT_EQ(message, "Tubing OD must be less than Casing ID\r\n");
    well.m_pdoDatumDepth = 0;
    EXPECT_EQ(a.CheckInputs(message), 0);
    EXPECT_EQ(message, "Need to enter the Formation Depth\r\n");
    // the shot is still processed, so the pages can show the trace; the kick the search chose
    // for a well file that cannot be analysed is not kept
    EXPECT_EQ(a.Calculate(1), 0);
    EXPECT_EQ(a.m_bShotProcessed, 1);
    EXPECT_EQ(a.m_Kick.kick, CQFTestAnalysis::kMissingInt);
}

TEST_F(ShotFixture, ADamagedRateGivesIndicesInsideTheTrace)
{
    CQFTestAnalysis& a = Make();
    ASSERT_EQ(a.Calculate(1), 1);
    for (double rate : {std::nan(""), std::numeric_limits<double>::infinity(), 0.0, -1000.0}) {
        a.m_Trace.rate = rate;
        EXPECT_EQ(a.GetPreShotStartIndex(), std::max(a.m_Kick.shotStart, 0)) << rate;
        const double end = a.GetTraceEndTime();
        EXPECT_GE(a.m_Trace.lastIndex, 0) << rate;
        EXPECT_LT(a.m_Trace.lastIndex, a.m_Trace.n) << rate;
        EXPECT_EQ(end, a.m_Trace.time[static_cast<size_t>(a.m_Trace.lastIndex)]) << rate;
    }
}
