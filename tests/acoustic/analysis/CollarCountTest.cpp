// The collar count at other sample rates and on long traces, the period steps, and the
// marker and velocity methods on generated shots.
#include "../ShotFixture.h"

#include "calc/AcousticVelocity.h"
#include "calc/GasProperties.h"

#include <cmath>

using namespace acoustictest;

TEST_F(ShotFixture, CountTimesCollarsByTheChannelRate)
{
    // 500 Hz: every window, step and decimated period scales with the rate; a fixed
    // 0.004 s decimated period would double the joints per second.
    shot.sampleRate = 500.0;
    shot.shotIndex = 750;
    shot.jointLength = 40.0;
    shot.velocity = 1000.0;  // 80 ms between collars: 40 samples
    well.m_pdoAvgJointLength = 40.0;
    CQFTestAnalysis& a = Make();
    ASSERT_EQ(a.Calculate(1), 1);
    EXPECT_GT(a.m_Collars.count, 3);
    EXPECT_NEAR(a.m_Collars.jointsPerSecond, 12.5, 0.05);
    EXPECT_NEAR(a.m_Depth.velocity, 1000.0, 4.0);
    EXPECT_NEAR(a.m_Depth.md, shot.liquidDepth, 25.0);
}

TEST_F(ShotFixture, LongShotCountsPastFifteenHundredCollarsAndTwentySegments)
{
    // 20 joints per second (a 50-sample period: twice it no longer fits the estimate's grid)
    // for 76.7 s: 1533 collars in 39 segments of 2 s.
    shot.duration = 85.0;
    shot.jointLength = 30.0;
    shot.velocity = 1200.0;
    shot.liquidDepth = 46000.0;
    shot.attenuation = 0.01;
    well.m_pdoAvgJointLength = 30.0;
    well.m_pdoDatumDepth = 47000;
    well.m_pdoPumpDepth = 46500;
    CQFTestAnalysis& a = Make();
    ASSERT_EQ(a.Calculate(1), 1);
    const auto& c = a.m_Collars;
    EXPECT_GT(c.count, 1500);
    EXPECT_EQ(static_cast<int>(c.markerPos.size()), c.count + 1);
    EXPECT_GT(c.segmentRates.size(), 20u);
    for (double r : c.segmentRates)
        EXPECT_NEAR(r, 20.0, 0.5);
    EXPECT_NEAR(a.m_Depth.md, 46000.0, 40.0);
}

TEST_F(ShotFixture, CollarPeriodStepsStayAboveSevenAndBelowAHundred)
{
    CQFTestAnalysis& a = Make();
    ASSERT_EQ(a.Calculate(1), 1);
    a.m_Depth.collarPeriod = 7.4;
    a.StepCollarPeriod(-1);
    EXPECT_DOUBLE_EQ(a.m_Depth.collarPeriod, 7.4);
    a.m_Depth.coarseFine = 1;
    a.StepCollarPeriod(-1);
    EXPECT_DOUBLE_EQ(a.m_Depth.collarPeriod, 7.15);
    a.m_Depth.collarPeriod = 99.6;
    a.m_Depth.coarseFine = 0;
    a.StepCollarPeriod(+1);
    EXPECT_DOUBLE_EQ(a.m_Depth.collarPeriod, 99.6);
    // a manual period sets the depth from the period alone
    a.m_Depth.collarPeriod = 55.0;
    a.m_Depth.applyCollarCount = 0;
    a.CalcDepthFromCollarPeriod();
    EXPECT_DOUBLE_EQ(a.m_Depth.jointsPerSecond, 1000.0 / 55.0);
    EXPECT_DOUBLE_EQ(a.m_Depth.velocity, 1000.0 / 55.0 * 32.5 * 2.0);
    EXPECT_DOUBLE_EQ(a.m_Depth.md, 1000.0 / 55.0 * a.m_Kick.timeToLiquid * 32.5);
}

TEST_F(ShotFixture, DownHoleMarkerGivesVelocityAndDepth)
{
    CQFTestAnalysis& a = Make();
    ASSERT_EQ(a.Calculate(1), 1);
    const CShotGenerator gen(shot);
    // A marker echo at 2000 ft: its time and depth give the velocity.
    a.m_Depth.method = CQFTestAnalysis::kDownHoleMarker;
    a.m_Depth.marker = a.m_Kick.shotStart + static_cast<int>(std::lround(2.0 * 2000.0 / shot.velocity * 1000.0));
    a.m_Depth.markerEntryMode = 1;
    a.m_Depth.depthToMarker = 2000.0;
    ASSERT_EQ(a.CalcDepthFromMarker(), 1);
    EXPECT_NEAR(a.m_Depth.velocity, shot.velocity, 1.0);
    EXPECT_DOUBLE_EQ(a.m_Depth.jointsToMarker, 2000.0 / 32.5);
    EXPECT_DOUBLE_EQ(a.m_Depth.md, a.m_Depth.velocity * a.m_Kick.timeToLiquid / 2.0);
    EXPECT_DOUBLE_EQ(a.m_Depth.jointsPerSecond, a.m_Depth.velocity / 32.5 * 0.5);

    a.m_Depth.markerEntryMode = 0;  // joints entered
    a.m_Depth.jointsToMarker = 60.0;
    ASSERT_EQ(a.CalcDepthFromMarker(), 1);
    EXPECT_DOUBLE_EQ(a.m_Depth.depthToMarker, 60.0 * 32.5);

    // At the shot start the marker has no travel time: no velocity, no depth.
    a.m_Depth.marker = a.m_Kick.shotStart;
    EXPECT_EQ(a.CalcDepthFromMarker(), 0);
    EXPECT_EQ(a.m_Depth.md, kMissingValue);
    EXPECT_EQ(a.m_Depth.velocity, kMissingValue);
}

TEST_F(ShotFixture, VelocityMethods)
{
    CQFTestAnalysis& a = Make();
    ASSERT_EQ(a.Calculate(1), 1);
    a.m_Depth.method = CQFTestAnalysis::kAcousticVelocity;
    const double t = a.m_Kick.timeToLiquid;
    const double meanT = CalcMeanGasColumnTemp(&well, kMissingValue);

    a.m_Depth.velocityInput = "User";
    a.m_Depth.inputVelocity = 1234.0;
    ASSERT_EQ(a.CalcDepthFromVelocity(), 1);
    EXPECT_DOUBLE_EQ(a.m_Depth.md, 1234.0 * t / 2.0);
    EXPECT_DOUBLE_EQ(a.m_Depth.gravityUsed,
                     CalcGasGravityFromVelocity(1234.0, meanT, 50.0, 14.7, well.GetCO2Percent(),
                                                well.GetH2SPercent(), well.GetN2Percent()));

    a.m_Depth.velocityInput = "GasGravity";
    a.m_Depth.inputGravity = 0.8;
    ASSERT_EQ(a.CalcDepthFromVelocity(), 1);
    EXPECT_DOUBLE_EQ(a.m_Depth.velocity, CalcAcousticVelocity(meanT, 50.0, 0.8, 14.7, 0, 0, 0));

    a.m_Depth.velocityInput = "GasComposition";
    CGasComposition& gas = a.GetGasComposition();
    gas.SetDefault();
    gas.SetComponent(CGasComposition::C2, 8.0);
    gas.SetComponent(CGasComposition::N2, 4.0);
    double g = 0, ppc = 0, tpc = 0;
    ASSERT_EQ(gas.CalcGasProperties(g, ppc, tpc), 1);
    ASSERT_EQ(a.CalcDepthFromVelocity(), 1);
    EXPECT_DOUBLE_EQ(a.m_Depth.velocity, CalcAcousticVelocityFromPseudoCriticals(120.0, 64.7, g, tpc, ppc));
    EXPECT_DOUBLE_EQ(a.m_Depth.gravityUsed, g);

    a.m_Depth.velocityInput = "Nothing";
    EXPECT_EQ(a.CalcDepthFromVelocity(), 0);
    EXPECT_EQ(a.m_Depth.md, kMissingValue);
}
