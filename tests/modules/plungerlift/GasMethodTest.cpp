// The acoustic velocity by the gas-properties methods: pure methane's speed of sound from its
// composition against a published value, and the entered velocity and gravity methods.
#include "model/CGasComposition.h"
#include "model/CTest.h"
#include "model/CWellData.h"
#include "model/CXData.h"
#include "modules/plungerlift/CPLiftTestAnalysis.h"

#include <gtest/gtest.h>

TEST(PLiftGasMethods, PureMethaneSoundsAtItsPublishedSpeed)
{
    // Methane at 15 degC and one atmosphere: 441 m/s, 1447 ft/s (NIST Chemistry WebBook,
    // thermophysical properties of methane).
    CGasComposition methane;
    methane.SetDefault();
    methane.SetComponent(CGasComposition::C1, 100.0);
    double gravity = 0.0;
    const double speed = CPLiftTestAnalysis::CompositionSoundSpeed(methane, 59.0 + 459.67, 14.696, gravity);
    EXPECT_NEAR(gravity, 0.554, 0.002);
    EXPECT_NEAR(speed, 1447.0, 0.01 * 1447.0);
}

TEST(PLiftGasMethods, EnteredVelocityAndGravityMethods)
{
    CreateSampleHeap();
    {
        CWellData well;
        CTest test("PLUNGER_LIFT", "PLIFT");
        test.SetWellData(&well);
        auto& a = *dynamic_cast<CPLiftTestAnalysis*>(test.GetTestAnalysis());
        a.m_strAVGasMethod = "User";
        EXPECT_EQ(a.CalcAVFromGasMethod(), 0);  // nothing entered
        a.m_dInputAVAcousticVel = 1200.0;
        a.m_strAVGravitySource = "Well";
        // The well record's gravity in use, the entered velocity kept.
        EXPECT_EQ(a.CalcAVFromGasMethod(), 1);
        EXPECT_EQ(a.m_dMethAVGasGravity, well.GetGasGravity());
        EXPECT_EQ(a.m_dMethAVAcousticVel, 1200.0);
        a.m_strAVGasMethod = "GasGravity";
        a.m_dInputAVGasGravity = 0.7;
        a.m_dAVPressure = 100.0;
        EXPECT_EQ(a.CalcAVFromGasMethod(), 1);
        EXPECT_EQ(a.m_dMethAVGasGravity, 0.7);
        EXPECT_GT(a.m_dMethAVAcousticVel, 1000.0);
        EXPECT_LT(a.m_dMethAVAcousticVel, 1400.0);
        a.m_strAVGasMethod = "Other";
        EXPECT_EQ(a.CalcAVFromGasMethod(), 0);
    }
    DestroySampleHeap();
}
