// Build-up, surface pressure and the bottom-hole pressures: every pressure equals the
// calculation called here with the arguments the analysis must pass, and the well record
// gets the pressures always and the date and method only when empty.
#include "../ShotFixture.h"

#include "calc/AcousticVelocity.h"
#include "calc/GasProperties.h"
#include "calc/LiquidSplitBHP.h"
#include "calc/StaticBHP.h"
#include "platform/core/datetime/CTime.h"

#include <cmath>

using namespace acoustictest;

namespace {

std::vector<double> Rising(int points, double first, double perPoint)
{
    std::vector<double> p(static_cast<size_t>(points));
    for (int i = 0; i < points; ++i)
        p[static_cast<size_t>(i)] = first + perPoint * i;
    return p;
}

} // namespace

struct PressureFixture : ShotFixture {
    // The default shot with a build-up of 13 points (3 minutes) rising 1.5 psi a point.
    CQFTestAnalysis& MakeWithBuildUp(const std::vector<double>& psig)
    {
        CQFTestAnalysis& a = Make();
        AddBuildUp(*test, psig);
        return a;
    }
};

TEST_F(PressureFixture, ProducingPressuresAreCalcBHPsWithTheAnalysisArguments)
{
    CQFTestAnalysis& a = MakeWithBuildUp(Rising(13, 42.0, 1.5));
    well.m_pdoKellyBushing = 12;
    ASSERT_EQ(a.Calculate(1), 1);
    ASSERT_TRUE(a.HasBuildUpData());
    // the build-up: last point, 12 x 15 s = 3 min, 18 psi
    EXPECT_DOUBLE_EQ(a.m_BuildUp.deltaP, 18.0);
    EXPECT_DOUBLE_EQ(a.m_BuildUp.deltaT, 3.0);
    EXPECT_DOUBLE_EQ(a.m_BuildUp.rate, 6.0);
    EXPECT_DOUBLE_EQ(well.m_pdoDeltaPressure, 18.0);
    EXPECT_DOUBLE_EQ(well.m_pdoDeltaTime, 3.0);
    // the surface pressure is the first build-up point, written into the well as the casing pressure
    EXPECT_DOUBLE_EQ(a.m_BuildUp.surfacePressure, 42.0);
    EXPECT_DOUBLE_EQ(well.m_pdoCsgPressure, 42.0);

    // The traverse runs from the Kelly bushing, where the well record's depths start.
    const double md = a.m_Depth.md;
    ASSERT_TRUE(md > 0.0);
    const double d = 12.0 + md;
    const double temp = CalcMeanGasColumnTemp(&well, d);
    const double gravity = CalcGasGravityFromVelocity(a.m_Collars.velocity, temp, 42.0, 14.7, 0, 0, 0);
    EXPECT_DOUBLE_EQ(a.m_Pressures.gasGravity, gravity);
    double f = kMissingValue, tail = kMissingValue, h3, h4, o7, gas, pi, pbhp, pip, o12, o13, water;
    CalcBHP(&well, d, 6.0, 42.0, gravity, true, true, false, 1.0, &f, &tail, &h3, &h4, nullptr, nullptr, &o7,
            &gas, &pi, &pbhp, &pip, &o12, &o13, &water);
    EXPECT_DOUBLE_EQ(a.m_Pressures.gasFreeLevelDepth, o7 - 12.0);
    EXPECT_DOUBLE_EQ(a.m_Pressures.waterDepthProducing, water - 12.0);
    EXPECT_DOUBLE_EQ(a.m_Pressures.pbhp, pbhp);
    EXPECT_DOUBLE_EQ(a.m_Pressures.pip, pip);
    EXPECT_DOUBLE_EQ(a.m_Pressures.gasFlow, gas);
    EXPECT_DOUBLE_EQ(a.m_Pressures.interfacePressure, pi);
    EXPECT_DOUBLE_EQ(a.m_Pressures.percentLiquid, f * 100.0);
    EXPECT_DOUBLE_EQ(a.m_Pressures.gaseousHeight, h3);
    EXPECT_DOUBLE_EQ(a.m_Pressures.gasFreeHeight, h4);
    EXPECT_GT(gas, 0.0);  // gas flows into the annulus at 6 psi/min
    EXPECT_DOUBLE_EQ(a.m_Pressures.pumpBelowKB, 5500.0 - 12.0);

    // The results reach the items exports read.
    EXPECT_DOUBLE_EQ(a.GetResultValue(26), pbhp);
    EXPECT_DOUBLE_EQ(a.GetResultValue(25), pip);
    EXPECT_DOUBLE_EQ(a.GetResultValue(27), gas);
}

TEST_F(PressureFixture, StaticPressureIsCalcBHPWithLiquidSplitFromTheKellyBushing)
{
    CQFTestAnalysis& a = Make();
    a.m_strWellState = "Static";
    well.m_pdoKellyBushing = 10;
    well.m_pdoDeltaPressure = 3.0;  // entered: no measured build-up
    well.m_pdoDeltaTime = 2.0;
    ASSERT_EQ(a.Calculate(1), 1);
    EXPECT_DOUBLE_EQ(a.m_BuildUp.rate, 1.5);
    const double d = 10.0 + a.m_Depth.md;
    const double temp = CalcMeanGasColumnTemp(&well, d);
    const double gravity = CalcGasGravityFromVelocity(a.m_Collars.velocity, temp, 50.0, 14.7, 0, 0, 0);
    double f = 1.0, tail = kMissingValue, h3, h4, o7, gas, pi, sbhp, pip, oil, water, wd, omd, otvd, wmd, wtvd;
    CalcBHPWithLiquidSplit(&well, d, 1.5, 50.0, gravity, true, true, false, 1.0, kMissingValue, kMissingValue,
                           kMissingValue, &f, &tail, &h3, &h4, nullptr, nullptr, &o7, &gas, &pi, &sbhp, &pip, &oil,
                           &water, &wd, &omd, &otvd, &wmd, &wtvd);
    ASSERT_TRUE(sbhp > 0.0);
    EXPECT_DOUBLE_EQ(a.m_Pressures.sbhp, sbhp);
    EXPECT_DOUBLE_EQ(a.m_Pressures.pip, pip);
    EXPECT_DOUBLE_EQ(well.GetStaticBHP(), sbhp);
    EXPECT_EQ(a.m_Pressures.pbhp, kMissingValue);

    // Any other state counts as static.
    CQFTestAnalysis& b = Make();
    b.m_strWellState = "Shut in";
    ASSERT_EQ(b.Calculate(1), 1);
    EXPECT_DOUBLE_EQ(b.m_Pressures.sbhp, sbhp);
}

// A well at rest, shot once: the producing and the static pressure stand on the same liquid
// column, and a Kelly bushing only moves the well record's depths, so neither may change.
TEST_F(PressureFixture, AWellAtRestGivesOnePressureWhateverItsKellyBushing)
{
    // Water only (no oil rate), no build-up and an entered rate of 0: no gas flows into the
    // annulus and the column below the liquid is water, 0.433 x 1.05 = 0.45465 psi/ft, down to
    // the formation 6000 ft below the wellhead. The gas gravity is the well's 0.75.
    auto atRest = [&](double kb, const char* state) {
        CQFTestAnalysis& a = Make();
        a.m_strWellState = state;
        well.m_pdoKellyBushing = kb;
        well.m_pdoDatumDepth = 6000.0 + kb;
        well.m_pdoPumpDepth = 5500.0 + kb;
        well.m_pdoBOPD = 0.0;
        well.m_pdoDeltaPressure = 0.0;
        well.m_pdoDeltaTime = 0.0;
        well.SetUseGasAnalysisForBHP(1);
        well.m_pdoUserEnteredSG = 1;
        EXPECT_EQ(a.Calculate(1), 1) << kb << " " << state;
        return std::pair{a.m_Depth.md, std::string(state) == "Static" ? a.m_Pressures.sbhp : a.m_Pressures.pbhp};
    };
    // By hand: the gas column from the wellhead (50 psig, 80 F) to the liquid at md, its mean
    // temperature half way along the well's gradient of 80 F over 6000 ft; p = p0 exp(0.01877 g
    // h / (z T)) with the z-factor at the column's mean; then the water below it. In psia.
    auto byHand = [](double md) {
        const double t = 80.0 + 80.0 / 6000.0 * md / 2.0 + 460.0;
        const double p0 = 50.0 + 14.7;
        double p = p0;
        for (int i = 0; i < 20; ++i) {
            const double z = CalcZFactor(t - 460.0, (p0 + p) / 2.0, 0.75);
            p = p0 * std::exp(0.01877 * 0.75 * md / (z * t));
        }
        return p + 0.433 * 1.05 * (6000.0 - md);
    };
    struct Case { double kb; const char* state; };
    for (const Case c : {Case{0.0, "Producing"}, Case{15.0, "Producing"}, Case{0.0, "Static"}, Case{15.0, "Static"}}) {
        const auto [md, bhp] = atRest(c.kb, c.state);
        ASSERT_GT(md, 3000.0);
        // Liquid at about 3890 ft: 64.7 psia at the top, +6.7 psi of gas, +959 psi of water.
        EXPECT_NEAR(bhp, byHand(md), 0.1) << "Kelly bushing " << c.kb << ", " << c.state;
    }
}

TEST_F(PressureFixture, WellRecordGetsPressuresAlwaysAndDateAndMethodWhenEmpty)
{
    CQFTestAnalysis& a = Make();
    ASSERT_EQ(a.Calculate(1), 1);
    EXPECT_DOUBLE_EQ(well.GetProducingBHP(), a.m_Pressures.pbhp);
    EXPECT_EQ(well.m_pdoProducingBHPDate, CTime::GetCurrentTime().Format("%m/%d/%Y"));
    EXPECT_EQ(well.m_pdoProducingBHPMethod, "Acoustic");
    const double first = a.m_Pressures.pbhp;

    well.m_pdoProducingBHPDate = "01/02/2020";
    well.m_pdoProducingBHPMethod = "Gauge";
    well.m_pdoCsgPressure = 80;  // a new pressure is written over the old one
    CQFTestAnalysis& b = Make();
    ASSERT_EQ(b.Calculate(1), 1);
    EXPECT_DOUBLE_EQ(well.GetProducingBHP(), b.m_Pressures.pbhp);
    EXPECT_DOUBLE_EQ(b.m_BuildUp.surfacePressure, 80.0);
    EXPECT_GT(b.m_Pressures.pbhp, first);
    EXPECT_EQ(well.m_pdoProducingBHPDate, "01/02/2020");
    EXPECT_EQ(well.m_pdoProducingBHPMethod, "Gauge");

    // Without a depth nothing is written.
    shot.liquidEcho = false;
    CQFTestAnalysis& c = Make();
    c.m_Depth.method = 7;  // no method: no depth
    const double before = well.GetProducingBHP();
    ASSERT_EQ(c.Calculate(1), 1);
    EXPECT_EQ(c.m_Pressures.pbhp, kMissingValue);
    EXPECT_DOUBLE_EQ(well.GetProducingBHP(), before);
}

TEST_F(PressureFixture, BuildUpCases)
{
    // One point: no measured data, the rate from the well record.
    well.m_pdoDeltaPressure = 4.0;
    well.m_pdoDeltaTime = 8.0;
    CQFTestAnalysis& a = MakeWithBuildUp({45.0});
    ASSERT_EQ(a.PreCalc(1), 1);
    EXPECT_FALSE(a.HasBuildUpData());
    EXPECT_DOUBLE_EQ(a.CalcBuildUpRate(), 0.5);

    // Point 0 chosen with use-last off: dT = 0 and a rate of 0; stepping stops at 1.
    CQFTestAnalysis& b = MakeWithBuildUp(Rising(9, 40.0, 1.0));
    ASSERT_EQ(b.PreCalc(1), 1);
    b.m_BuildUp.useLastPoint = 0;
    b.m_BuildUp.chosenPoint = 0;
    EXPECT_DOUBLE_EQ(b.CalcBuildUpRate(), 0.0);
    EXPECT_DOUBLE_EQ(b.m_BuildUp.deltaT, 0.0);
    b.m_BuildUp.chosenPoint = 1;
    b.StepBuildUpPoint(-1);
    EXPECT_EQ(b.m_BuildUp.chosenPoint, 1);
    b.m_BuildUp.chosenPoint = 8;
    b.StepBuildUpPoint(+1);
    EXPECT_EQ(b.m_BuildUp.chosenPoint, 8);

    // A rise below 4 psi still gets an axis step (in floating point).
    CQFTestAnalysis& c = MakeWithBuildUp(Rising(9, 40.0, 0.25));
    ASSERT_EQ(c.PreCalc(1), 1);
    EXPECT_DOUBLE_EQ(c.m_BuildUp.step, 3.0 / 5.0);
    EXPECT_DOUBLE_EQ(c.m_BuildUp.axisMax, 43.0);
    EXPECT_DOUBLE_EQ(c.m_BuildUp.axisMin, 40.0 - 0.6);

    // A point at 15000 psig or more discards the data.
    std::vector<double> bad = Rising(9, 40.0, 1.0);
    bad[4] = 15000.0;
    CQFTestAnalysis& d = MakeWithBuildUp(bad);
    ASSERT_EQ(d.PreCalc(1), 1);
    EXPECT_EQ(d.m_BuildUp.count, 0);

    // A record longer than the arrays keeps what they hold.
    CQFTestAnalysis& e = MakeWithBuildUp(Rising(80, 40.0, 0.5));
    ASSERT_EQ(e.PreCalc(1), 1);
    EXPECT_EQ(e.m_BuildUp.count, CQFTestAnalysis::kBuildUpCapacity);
    EXPECT_DOUBLE_EQ(e.m_BuildUp.deltaP, 64 * 0.5);
}

TEST_F(PressureFixture, FlowPathCases)
{
    struct Case {
        const char* lift;
        double tubingOD, casingOD;
        int tubingShotBefore;
        int flowPath, tubingShot;
    } cases[] = {
        {"Rod Pump", 2.875, 5.5, 1, 0, 1},
        {"Gas Lift", 2.875, 5.5, 1, 1, 1},
        {"Gas Lift", 2.875, 5.5, 0, 0, 0},
        {"Gas Lift", 0.0, 5.5, 1, 2, 0},
        {"Gas Lift", 2.875, 0.0, 0, 3, 1},
        {"Plunger Lift", 0.0, 0.0, 1, 4, 0},
        {"Flowing Well (Gas)", 2.875, 0.0, 0, 3, 1},
    };
    well.m_pdoTbgPressure = 120;
    for (const Case& c : cases) {
        well.m_strArtLiftType = c.lift;
        well.m_pdoTbgOD = c.tubingOD;
        well.m_pdoCsgOD = c.casingOD;
        CQFTestAnalysis& a = Make();
        a.m_bTubingShot = c.tubingShotBefore;
        EXPECT_EQ(a.GetFlowPathCase(), c.flowPath) << c.lift << " " << c.tubingOD << " " << c.casingOD;
        if (std::string(c.lift) != "Rod Pump") {
            EXPECT_EQ(a.m_bTubingShot, c.tubingShot) << c.lift;
        }
        // the surface pressure follows the shot path
        const double expected = std::string(c.lift) == "Rod Pump" || !a.m_bTubingShot ? 50.0 : 120.0;
        EXPECT_DOUBLE_EQ(a.GetSurfacePressure(), expected) << c.lift;
    }
}
