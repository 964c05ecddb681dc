// The analysis keeps three departures from published practice on purpose (stored results and
// the operators' habits rest on them); this test names them so that nobody "fixes" one.
#include "../ShotFixture.h"

#include <cmath>

using namespace acoustictest;

TEST_F(ShotFixture, DeliberateDeparturesFromPublishedPractice)
{
    // 1. After the zero-phase low-pass the refined kick is moved 52 samples on, although the
    //    filter delays nothing: the time to liquid grows by up to 52 samples, and the depth by
    //    the distance sound covers in half that time.
    CQFTestAnalysis& plain = Make();
    ASSERT_EQ(plain.Calculate(1), 1);
    const int kick0 = plain.m_Kick.kick;
    const double md0 = plain.m_Depth.md;
    CQFTestAnalysis& filtered = Make();
    filtered.m_Kick.lowPass = 1;
    ASSERT_EQ(filtered.Calculate(1), 1);
    const int shift = filtered.m_Kick.kick - kick0;
    EXPECT_GT(shift, 0);
    EXPECT_LE(shift, 52);
    const double bias = filtered.m_Depth.md - md0;
    EXPECT_NEAR(bias, shift / 1000.0 * filtered.m_Depth.velocity / 2.0, 3.0);
    EXPECT_GT(bias, 0.0);

    // 2. The low-pass kernel is applied as it stands: its sum is about 1.164, so a steady
    //    level comes out 16 percent higher.
    shot.pulseAmplitude = 0.0;
    shot.noise = 0.0;
    shot.liquidEcho = false;
    shot.collarAmplitude = 0.0;
    CQFTestAnalysis& level = Make();
    level.PrepareData(1);
    ASSERT_EQ(level.LoadShotTrace(), 1);
    for (double& v : level.m_Trace.x)
        v = 0.001;
    ASSERT_EQ(level.ApplyLowPassFilter(), 1);
    EXPECT_NEAR(level.m_Trace.x[5000] / 0.001, 1.164, 0.001);

    // 3. The IPR curve is Vogel's on the gas rate whatever the IPR method, while the
    //    efficiency follows the method.
    CQFTestAnalysis& ipr = Make();
    well.SetStaticBHP(1000.0);
    ipr.m_Pressures.pbhp = 500.0;
    ipr.m_Inflow.iprMethod = "Straight Line";
    ipr.CalcIPR();
    EXPECT_DOUBLE_EQ(ipr.m_Inflow.efficiency, 50.0);
    ASSERT_EQ(ipr.CalcIPRCurve(), 1);
    EXPECT_DOUBLE_EQ(ipr.m_Inflow.rate[12], 100.0 / (1.0 - 0.2 * 0.5 - 0.8 * 0.25));  // the gas rate, 100 Mscf/D
}
