// One plunger cycle built in the test at 30 Hz with linear pressure pieces and collars at a
// constant fall speed: events, phases at every boundary, durations, the build-up rate of a
// ramp, the plunger's depth and velocity, rise velocity, load factors and efficiency, worked
// by hand here.
#include "../CycleFixture.h"

#include "calc/LiquidColumns.h"

#include <cmath>

using plifttest::Cycle;
using plifttest::r;

TEST_F(Cycle, EventsAndPhasesAtEveryBoundary)
{
    EXPECT_EQ(a->GetValveClosesIndex(), 9000);
    EXPECT_EQ(a->GetHitsLiquidIndex(), 14400);
    EXPECT_EQ(a->GetValveOpensIndex(), 27000);
    struct Case {
        int i;
        const char* phase;
    };
    for (const Case c : {Case{900, "Unloading"}, Case{2699, "Unloading"}, Case{2700, "Shut-In"}, Case{2701, "After-Flow"},
                         Case{8999, "After-Flow"}, Case{9000, "Shut-In"}, Case{26999, "Shut-In"}})
        EXPECT_EQ(a->GetPhaseText(c.i - 900), c.phase) << c.i;
    a->m_strMarkerPattern = CPLiftTestAnalysis::kValveCloses;
    EXPECT_EQ(a->GetPhaseText(9000 - 900), "After-Flow");  // at [B] itself
    EXPECT_EQ(a->GetPhaseText(9001 - 900), "Unloading");
    EXPECT_EQ(a->GetPhaseText(16200 - 900), "After-Flow");
    EXPECT_EQ(a->GetPhaseText(100), "Shut-In");
}

TEST_F(Cycle, DurationsAndTimes)
{
    EXPECT_EQ(a->GetUnloadingDurationText(), "01:00");    // 1800 samples
    EXPECT_EQ(a->GetAfterFlowDurationText(), "03:30");    // 6300
    EXPECT_EQ(a->GetShutInDurationText(), "10:00");       // 18000
    EXPECT_EQ(a->GetPhase3DurationText(), "10:00");
    EXPECT_EQ(a->GetCycleSteps(), 14);                    // 26100 samples of 60 s steps
    a->SetMarkerCIndex(9000 + static_cast<int>((75 * 60 + 3) * r));
    EXPECT_EQ(a->GetShutInDurationText(), "75:03");
}

TEST_F(Cycle, TheBuildUpRateOfARampIsItsSlope)
{
    // 2 psi a minute through the shut-in, also at the ends where two points fall together.
    EXPECT_NEAR(a->GetDpDt(12000 - 900), 2.0, 1e-3);
    EXPECT_NEAR(a->GetDpDt(27000 - 900), 2.0, 1e-3);
    EXPECT_EQ(a->GetDpDt(5000 - 900), kMissingValue);  // the valve is open
}

TEST_F(Cycle, PlungerDepthAndVelocityThroughTheCycle)
{
    const double d = 6000.0;
    // Rising at a constant speed from D at [A] to the surface at [2].
    EXPECT_NEAR(a->GetPlungerDepth(0), d, 1e-9);
    EXPECT_NEAR(a->GetPlungerDepth(900), d / 2, 1e-9);
    EXPECT_DOUBLE_EQ(a->GetPlungerVelocity(900), 60.0 * r * d / 1800);
    EXPECT_DOUBLE_EQ(a->GetAvgRiseVelocity(), 6000.0);
    EXPECT_EQ(a->GetPlungerDepth(5000 - 900), 0.0);
    // Falling through the collars at 600 ft/min: one joint a collar.
    const auto& c = a->GetCollars();
    EXPECT_NEAR(c[5]->m_dVelocity, -600.0, 10.0);
    EXPECT_NEAR(a->GetPlungerDepth(c[5]->GetIndex() - 900), c[5]->m_dDepth, 1.0);
    EXPECT_NEAR(a->GetPlungerVelocity(c[5]->GetIndex() + 10 - 900), c[5]->m_dVelocity, 15.0);
    // On bottom.
    EXPECT_EQ(a->GetPlungerDepth(20000 - 900), d);
    EXPECT_EQ(a->GetPlungerVelocity(20000 - 900), 0.0);
    // The liquid: from the last collar at its speed to [3].
    const double dl = a->GetDepthAtLiquid();
    EXPECT_NEAR(dl, c.back()->m_dDepth + std::fabs(c.back()->m_dVelocity) / (60 * r) * (14400 - c.back()->GetIndex()), 1e-6);
    EXPECT_NEAR(a->GetPlungerVelocity(15000 - 900), -60.0 * r * (d - dl) / 1800, 1e-6);
}

TEST_F(Cycle, LoadFactorsAndVogelEfficiency)
{
    // At the next opening: casing 285, tubing 120; tubing at liquid arrival 100.
    EXPECT_NEAR(a->GetLoadFactorAtOpening(), (285.0 - 120.0) / (285.0 - 100.0), 1e-3);
    well.m_pdoStaticBHP = 1000.0;
    well.m_pdoBOPD = 35.0;
    a->m_dPBHP = 400.0;
    a->m_dAvgPBHP = 500.0;  // half the static pressure
    a->CalcProductionEfficiency();
    EXPECT_DOUBLE_EQ(a->m_dPBHP_SBHP, 0.5);
    EXPECT_DOUBLE_EQ(a->m_dProdEfficiency, 70.0);  // Vogel: 1 - 0.1 - 0.2
    EXPECT_DOUBLE_EQ(a->m_dOilProdPotential, 50.0);
    a->m_strIPRMethod = "Straight Line";
    a->CalcProductionEfficiency();
    EXPECT_DOUBLE_EQ(a->m_dProdEfficiency, 50.0);
    // An average above the static pressure: no efficiency and no potentials.
    a->m_dAvgPBHP = 1200.0;
    a->CalcProductionEfficiency();
    EXPECT_EQ(a->m_dProdEfficiency, 0.0);
    EXPECT_EQ(a->m_dOilProdPotential, kMissingValue);
}

TEST_F(Cycle, CurrentValuesAndTheGaugeBottomHolePressure)
{
    FillWell();
    a->m_dGasGravity = 0.7;
    a->m_nCurrentStep = 2;  // two minutes after [A]: the after-flow
    a->CalcCurrentValues(1);
    EXPECT_EQ(a->m_strOperationCycle, "After-Flow");
    EXPECT_EQ(a->m_strElapsedTime, "00:02:00");
    const int i = 900 + 2 * 60 * 30;
    EXPECT_NEAR(a->m_dCasingPressure, 300.0 - (i - 0.5) / 1800.0, 1e-3);
    EXPECT_NEAR(a->m_dTubingPressure, 100.0, 1e-6);
    // Gauge pressures: at the tubing intake the casing plus its gas column, at the formation
    // the liquid below added.
    ASSERT_NE(a->m_dPBHP, kMissingValue);
    ASSERT_NE(a->m_dTubingIntake, kMissingValue);
    EXPECT_GT(a->m_dTubingIntake, a->m_dCasingPressure);
    EXPECT_LT(a->m_dTubingIntake, a->m_dCasingPressure * 1.25);
    EXPECT_GT(a->m_dPBHP, a->m_dTubingIntake);
    EXPECT_NE(a->m_dAvgCasingPressure, kMissingValue);
    EXPECT_EQ(a->m_dPlungerDepth, 0.0);  // at the surface during the after-flow
    // Past [C] the step goes back to the start.
    a->m_nCurrentStep = 100;
    a->CalcCurrentValues(0);
    EXPECT_EQ(a->m_nCurrentStep, 0);
}

TEST_F(Cycle, SpansAndLabels)
{
    EXPECT_EQ(a->GetUnloadingSpan().GetTotalSeconds(), 60);
    EXPECT_EQ(a->GetShutInSpan().GetTotalSeconds(), 600);
    EXPECT_EQ(a->GetValveOpenSpan().GetTotalSeconds(), 270);
    EXPECT_EQ(a->GetUnloadingStartLabel(), "[A]");
    EXPECT_EQ(a->GetOnBottomLabel(), "[4]");
}

namespace {

// Tubing barrels of a height of liquid in the 1.995 in tubing, as the worksheets figure it:
// the bore in square inches (3.14 for pi) times the height in inches, to cubic feet, to
// barrels.
double Barrels(double feet)
{
    return 1.995 * 1.995 / 4.0 * 3.14 * feet * 12.0 / 1728.0 * 0.17809439002671415;
}

} // namespace

TEST_F(Cycle, LiquidQuantitiesOfTheShutIn)
{
    well.m_pdoTbgID = 1.995;
    const double d = 6000.0;
    a->m_nCurrentStep = 10;  // 600 s after [A]: i = 18900, after the plunger hit the liquid
    a->CalcCurrentValues(0);
    const double dl = a->GetDepthAtLiquid();
    ASSERT_NEAR(dl, 1700.0, 3.0);  // 9 joints of 31.7 ft, then 600 ft/min for 4244 samples
    // The tubing builds at 2 psi/min through the shut-in: before the hit no gaseous column,
    // after it the column from the liquid down to the intake.
    const double before = CalcPercentLiquid(0.0, d, 2.0);
    const double after = CalcPercentLiquid(d - dl, dl, 2.0);
    EXPECT_NEAR(a->GetPercentLiquid(12000 - 900), before, 0.01);
    EXPECT_NEAR(a->m_dPercentLiquid, after, 0.01);
    EXPECT_EQ(a->GetPercentLiquid(5000 - 900), kMissingValue);  // the valve is open
    // The gas-free height is the column below the liquid at the hit's percentage.
    EXPECT_NEAR(a->m_dPercentLiquidAtHit, before, 0.01);
    const double c = (d - dl) * before / 100.0;
    EXPECT_NEAR(a->m_dGasFreeHeight, c, 0.5);
    // The gas-free height over a column of the shut-in's liquid fraction.
    const double level = d - c / (after / 100.0);
    EXPECT_NEAR(a->m_dGasLiquidLevel, level, 1.0);
    EXPECT_NEAR(a->m_dLiquidInTubing, d - level, 1.0);
    EXPECT_NEAR(a->m_dGaseousBarrel, Barrels(d - level) * after / 100.0, 0.01);
    EXPECT_NEAR(a->m_dGasFreeLiqLevel, d - after * (d - level) / 100.0, 1.0);
    EXPECT_NEAR(a->m_dGasFreeColumn, after * (d - level) / 100.0, 1.0);
    // Six steps from on-bottom (16200) to the next opening (27000), all after the hit: the
    // average liquid is that one height at that one percentage.
    EXPECT_NEAR(a->m_dAvgLiquidInTubing, d - level, 1.0);
    EXPECT_NEAR(a->m_dSTBPerCycle, Barrels(after / 100.0 * (d - level)), 0.01);
    EXPECT_NEAR(a->m_dRateSTBPerDay, a->m_dSTBPerCycle * 86400.0 / (26100.0 / r), 1e-9);
    // The liquid at the bottom while the plunger is not falling.
    EXPECT_EQ(a->GetLiquidAtBottom(20000 - 900), a->m_dAvgLiquidInTubing);
    EXPECT_EQ(a->GetLiquidAtBottom(12000 - 900), 0.0);
    EXPECT_EQ(a->GetLiquidAtBottom(2000 - 900), a->m_dAvgLiquidInTubing);
}

TEST_F(Cycle, LiquidInTheTubingWhileTheValveIsOpen)
{
    a->CalcCurrentValues(0);
    const double d = 6000.0;
    // From the level just after the valve closes, rising linearly to the plunger's arrival.
    const double l0 = a->GetGasLiquidLevel(9001 - 900);
    ASSERT_NE(l0, kMissingValue);
    EXPECT_NEAR(a->GetLiquidInTubing(5000 - 900), d - l0, 1e-9);
    EXPECT_NEAR(a->GetLiquidInTubing(900), 900.0 * (d - l0) / 1800.0, 1e-9);
    // The gas-free level falls from D by the gas-free height up to liquid arrival.
    EXPECT_NEAR(a->GetGasFreeLiquidLevel(450), d - 450.0 * a->m_dGasFreeHeight / 900.0, 1e-9);
}

TEST_F(Cycle, MarkersOnTheirPartnersGiveNoValueNeverAnInfinity)
{
    a->CalcCurrentValues(0);
    struct Case {
        const char* what;
        void (*place)(CPLiftTestAnalysis*);
        double (*read)(CPLiftTestAnalysis*);
    };
    const Case cases[] = {
        {"[2] on [A]", [](CPLiftTestAnalysis* x) { x->SetMarker2Index(900); },
         [](CPLiftTestAnalysis* x) { return x->GetLiquidInTubing(0); }},
        {"[1] on [A]", [](CPLiftTestAnalysis* x) { x->SetMarker1Index(900); },
         [](CPLiftTestAnalysis* x) { return x->GetGasFreeLiquidLevel(-1); }},
        {"[4] on [B], valve closing first",
         [](CPLiftTestAnalysis* x) {
             x->m_strMarkerPattern = CPLiftTestAnalysis::kValveCloses;
             x->SetMarker4Index(9000);
         },
         [](CPLiftTestAnalysis* x) { return x->GetLiquidInTubing(9000 - 900); }},
        {"[4] on [C]: on bottom at the opening", [](CPLiftTestAnalysis* x) { x->SetMarker4Index(27000); },
         [](CPLiftTestAnalysis* x) {
             x->CalcCurrentValues(0);
             return x->m_dSTBPerCycle;
         }},
    };
    for (const Case& c : cases) {
        a->m_strMarkerPattern = CPLiftTestAnalysis::kValveOpens;
        a->SetMarker1Index(1800);
        a->SetMarker2Index(2700);
        a->SetMarker4Index(16200);
        c.place(a);
        const double v = c.read(a);
        EXPECT_TRUE(v == kMissingValue || std::isfinite(v)) << c.what << ": " << v;
    }
}
