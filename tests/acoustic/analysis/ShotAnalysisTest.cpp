// Whole shots made by the generator with known joint length, velocity and liquid depth, run
// through the analysis: the shot start, the kick, the collar frequency, joints per second,
// depth and velocity come back as built in, within what the sample period allows.
#include "../ShotFixture.h"
#include "support/ArchiveBytes.h"

#include <cmath>

using namespace acoustictest;

namespace {

struct ShotCase {
    const char* name;
    double jointLength, velocity, liquidDepth, noise;
    bool implosion;
};

} // namespace

class SyntheticShot : public ShotFixture, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(SyntheticShot, AutomaticAnalysisFindsWhatWasBuiltIn)
{
    const ShotCase& c = GetParam();
    shot.jointLength = c.jointLength;
    shot.velocity = c.velocity;
    shot.liquidDepth = c.liquidDepth;
    shot.noise = c.noise;
    well.m_pdoAvgJointLength = c.jointLength;
    CQFTestAnalysis& a = Make(c.implosion);
    ASSERT_EQ(a.Calculate(1), 1) << a.GetMessages();
    const CShotGenerator gen(shot);
    const double rate = shot.sampleRate;

    // The shot start lies on the pulse's rise (method 1 takes 90 % of its depth); the kick at
    // the echo's onset within the 4-sample slope and one step of the back-off.
    const double rise = shot.pulseWidth * rate;
    EXPECT_GE(a.m_Kick.shotStart, shot.shotIndex);
    EXPECT_LE(a.m_Kick.shotStart, shot.shotIndex + rise);
    EXPECT_EQ(a.m_Kick.detected, 1);
    EXPECT_NEAR(a.m_Kick.kick, gen.LiquidEchoIndex(), 5.0);
    EXPECT_EQ(a.m_Depth.method, CQFTestAnalysis::kAutomatic);

    // The estimate lines ten troughs up with whole samples, the first trough found to a sample
    // and the comb's truncation costing up to one more: the period to within two samples.
    // What the count needs is that the 4 Hz band it filters with holds the collar frequency.
    const double period = gen.CollarPeriodSamples();
    const double truth = rate / period;
    EXPECT_NEAR(rate / a.m_Depth.frequency, period, 2.0);
    EXPECT_LT(a.m_Collars.band[0], truth);
    EXPECT_GT(a.m_Collars.band[1], truth);

    // Joints per second from the counted collars: zero crossings on the decimated trace are
    // timed to one decimated sample (4 / rate) at each end of the counted span.
    const double jps = c.velocity / (2.0 * c.jointLength);
    const double span = a.m_Collars.lastTime - a.m_Collars.firstTime;
    ASSERT_GT(span, 1.0);
    const double jpsTolerance = jps * 2.0 * (4.0 / rate) / span + 1e-9;
    EXPECT_NEAR(a.m_Depth.jointsPerSecond, jps, jpsTolerance);
    EXPECT_NEAR(a.m_Depth.velocity, c.velocity, 2.0 * c.jointLength * jpsTolerance);

    // The depth carries both: the velocity's share over the time to liquid, plus the shot
    // start's lag on the pulse (it shortens the time) and the kick's few samples.
    const double t = a.m_Kick.timeToLiquid;
    const double depthTolerance = 2.0 * c.jointLength * jpsTolerance * t / 2.0 + c.velocity / 2.0 * (rise + 5.0) / rate;
    EXPECT_NEAR(a.m_Depth.md, c.liquidDepth, depthTolerance);
    EXPECT_DOUBLE_EQ(a.m_Depth.tvd, a.m_Depth.md);  // a vertical well
    EXPECT_NEAR(a.m_Depth.joints, c.liquidDepth / c.jointLength, depthTolerance / c.jointLength);
    EXPECT_GT(a.m_Collars.count, 3);
    EXPECT_LE(a.m_Depth.percentCounted, 100.0);
}

INSTANTIATE_TEST_SUITE_P(Shots, SyntheticShot,
                         ::testing::Values(ShotCase{"explosion", 32.5, 1180.0, 3900.0, 0.0002, false},
                                           ShotCase{"implosion", 32.5, 1180.0, 3900.0, 0.0002, true},
                                           ShotCase{"short_joints_fast_gas", 30.0, 1350.0, 5200.0, 0.0002, false},
                                           ShotCase{"long_joints_slow_gas", 40.0, 1050.0, 2600.0, 0.0003, true},
                                           ShotCase{"noisier", 31.0, 1200.0, 4500.0, 0.0005, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShotFixture, DeviatedWellGivesTheVerticalDepthThroughTheSurvey)
{
    CDeviatedWellbore& survey = well.GetDeviatedWellbore();
    ASSERT_TRUE(survey.SetPoint(0, 0.0, 0.0));
    ASSERT_TRUE(survey.SetPoint(1, 2000.0, 2000.0));
    ASSERT_TRUE(survey.SetPoint(2, 6000.0, 5000.0));
    CQFTestAnalysis& a = Make();
    ASSERT_EQ(a.Calculate(1), 1);
    EXPECT_NEAR(a.m_Depth.md, shot.liquidDepth, 12.0);
    EXPECT_DOUBLE_EQ(a.m_Depth.tvd, survey.MDtoTVD(a.m_Depth.md));
    EXPECT_LT(a.m_Depth.tvd, a.m_Depth.md - 400.0);
}

TEST_F(ShotFixture, ShotWithoutEchoFallsBackEightAndAHalfSecondsOn)
{
    shot.liquidEcho = false;
    CQFTestAnalysis& a = Make();
    ASSERT_EQ(a.Calculate(1), 1);
    EXPECT_EQ(a.m_Kick.detected, 0);
    ASSERT_EQ(a.m_Kick.candIndex.size(), 1u);
    EXPECT_EQ(a.m_Kick.kick, a.m_Kick.shotStart + 8500);  // not refined: not a reflection
}

TEST_F(ShotFixture, ShortTraceWithoutEchoFallsBackToTheMiddle)
{
    shot.liquidEcho = false;
    shot.duration = 8.0;  // 9 s of trace do not follow the shot
    CQFTestAnalysis& a = Make();
    ASSERT_EQ(a.Calculate(1), 1);
    EXPECT_EQ(a.m_Kick.kick, (8000 - a.m_Kick.shotStart) / 2 + a.m_Kick.shotStart);
}

TEST_F(ShotFixture, ShallowWellTakesTheFixedComb)
{
    shot.liquidDepth = 300.0;
    for (double formation : {499.0, 500.0}) {
        well.m_pdoDatumDepth = formation;
        well.m_pdoPumpDepth = 450;
        CQFTestAnalysis& a = Make();
        a.Calculate(1);
        if (formation < 500.0) {
            ASSERT_EQ(a.m_Kick.candIndex.size(), 12u);
            EXPECT_EQ(a.m_Kick.selected, 5);
            for (int i = 0; i < 12; ++i)
                EXPECT_EQ(a.m_Kick.candIndex[static_cast<size_t>(i)], a.m_Kick.shotStart - 60 + 80 * i);
        } else {
            EXPECT_NE(a.m_Kick.candIndex.size(), 12u);  // the block search
        }
    }
}

// The same shot, the well file filled in two orders: the formation depth entered before the
// first analysis, or only after an analysis that had to ask for it (stored as the sheet stores
// it on leaving, and read back). Both come out as the depth-first one: the kick of the echo,
// the automatic method with its collar count, the liquid within a joint of the built-in 3900 ft.
TEST_F(ShotFixture, TheOrderTheWellFileIsFilledInChangesNothing)
{
    CQFTestAnalysis& depthFirst = Make();
    ASSERT_EQ(depthFirst.Calculate(0), 1);
    const int kick = depthFirst.m_Kick.kick;
    const double md = depthFirst.m_Depth.md;
    ASSERT_EQ(depthFirst.m_Depth.method, CQFTestAnalysis::kAutomatic);
    const int collars = depthFirst.m_Collars.count;
    ASSERT_NE(collars, CQFTestAnalysis::kMissingInt);
    ASSERT_NEAR(md, 3900.0, 32.5);

    well.m_pdoDatumDepth = kMissingValue;
    CQFTestAnalysis& depthLater = Make();
    EXPECT_EQ(depthLater.Calculate(0), 0);
    EXPECT_NE(depthLater.GetMessages().find("Need to enter the Formation Depth"), std::string::npos);
    EXPECT_EQ(depthLater.m_Kick.kick, CQFTestAnalysis::kMissingInt) << "no kick kept from the shallow well's comb";
    EXPECT_EQ(depthLater.m_Depth.method, CQFTestAnalysis::kAutomatic);
    CQFTestAnalysis stored(test.get());
    ASSERT_EQ(testsupport::LoadBody(stored, testsupport::StoreBody(depthLater)), 0u);

    well.m_pdoDatumDepth = 6000;
    for (CQFTestAnalysis* a : {&depthLater, &stored}) {
        ASSERT_EQ(a->Calculate(0), 1);
        EXPECT_EQ(a->m_Kick.kick, kick);
        EXPECT_EQ(a->m_Depth.method, CQFTestAnalysis::kAutomatic);
        EXPECT_EQ(a->m_Collars.count, collars);
        EXPECT_DOUBLE_EQ(a->m_Depth.md, md);
    }
}

TEST_F(ShotFixture, EarlyKickSwitchesToTheVelocityMethodUnlessChosen)
{
    shot.liquidDepth = 750.0;  // 1.27 s at 1180 ft/s
    shot.duration = 6.0;
    CQFTestAnalysis& a = Make();
    ASSERT_EQ(a.Calculate(1), 1);
    EXPECT_TRUE(a.IsKickTooEarly());
    EXPECT_EQ(a.m_Depth.method, CQFTestAnalysis::kAcousticVelocity);
    // "User" with the default 1150 ft/s: depth = v t / 2
    EXPECT_DOUBLE_EQ(a.m_Depth.velocity, 1150.0);
    EXPECT_DOUBLE_EQ(a.m_Depth.md, 1150.0 * a.m_Kick.timeToLiquid / 2.0);

    CQFTestAnalysis& b = Make();
    b.m_Depth.methodChosen = 1;
    ASSERT_EQ(b.Calculate(1), 1);
    EXPECT_EQ(b.m_Depth.method, CQFTestAnalysis::kAutomatic);
    EXPECT_EQ(b.m_Collars.count, CQFTestAnalysis::kMissingInt);  // too early to count
}
