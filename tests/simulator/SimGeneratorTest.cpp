// The signal generators of the simulated instrument: the physics each one promises, and a
// picture of each for a person to look at.
#include "SimPlot.h"

#include "calc/AcousticVelocity.h"
#include "calc/GasProperties.h"
#include "calc/LiquidColumns.h"
#include "calc/LiquidSplitBHP.h"
#include "calc/StaticBHP.h"
#include "library/CUnit.h"
#include "library/CCWEntry.h"
#include "model/well/CBeamPump.h"
#include "model/well/CRodDataBase.h"
#include "model/well/CWellData.h"
#include "model/MissingValue.h"
#include "platform/sys/files/CProfileFile.h"
#include "platform/sys/CProgramClock.h"
#include "simulator/CBuildUpGenerator.h"
#include "simulator/CDynaCardGenerator.h"
#include "simulator/CPlungerLiftGenerator.h"
#include "simulator/CRodMotionGenerator.h"
#include "simulator/CShotGenerator.h"
#include "simulator/CSimScenario.h"
#include "simulator/CSimScenarioBuilder.h"
#include "simulator/SimGenerators.h"
#include "support/TestOutput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

namespace {

// Shared by the tests of this file, which the suite runs in separate processes: made, never
// emptied.
std::string OutDir()
{
    const std::string dir = testsupport::OutputDir() + "/simulator";
    std::filesystem::create_directories(dir);
    return dir;
}

TEST(SimGeneratorTest, GeneralGeneratorsAreFunctionsOfTheIndex)
{
    struct Case {
        const char* text;
        int64_t index;
        double expected;
    };
    const Case cases[] = {{"constant:1.25", 7, 1.25},   {"sine:1,2,1", 250, 3.0},    {"square:-1,1,2", 100, 1.0},
                          {"square:-1,1,2", 300, -1.0}, {"ramp:0.5,0.1", 2000, 0.7}, {"sequence:0.001", 1234, 1.234}};
    for (const Case& c : cases) {
        const std::string path = OutDir() + "/general.ini";
        std::ofstream(path) << "[Simulator]\nChannel3=" << c.text << "\n";
        CProfileFile profile(path);
        auto scenario = CSimScenarioBuilder::FromProfile(profile);
        EXPECT_NEAR(scenario->Sample(3, c.index, 1000.0), c.expected, 1e-12) << c.text;
    }
    // Noise repeats for an index and has the asked size.
    const auto noise = simgen::Noise(0.5, 9);
    double sum = 0.0, sum2 = 0.0;
    for (int i = 0; i < 20000; ++i) {
        const double v = noise(i, 100.0);
        sum += v;
        sum2 += v * v;
    }
    EXPECT_EQ(noise(123, 100.0), noise(123, 100.0));
    EXPECT_NEAR(sum / 20000, 0.0, 0.02);
    EXPECT_NEAR(std::sqrt(sum2 / 20000), 0.5, 0.02);
    // A bad channel key is left out, not guessed.
    std::ofstream(OutDir() + "/bad.ini") << "[Simulator]\nChannel3=sine:1,x,2\nChannel5=wobble:1\n";
    CProfileFile bad(OutDir() + "/bad.ini");
    auto scenario = CSimScenarioBuilder::FromProfile(bad);
    EXPECT_FALSE(scenario->HasGenerator(3));
    EXPECT_FALSE(scenario->HasGenerator(5));
}

TEST(SimGeneratorTest, GasInflowCompressesARealGasAndShutInFollowsTheSemilogLine)
{
    CBuildUpGenerator::Params p;
    p.mode = CBuildUpGenerator::Mode::GasInflow;
    p.casingPsig = 500.0;
    const CBuildUpGenerator inflow(p);
    const double volume = p.annulusFt3PerFt * p.liquidDepthFt;
    // After a day the annulus holds the first gas plus the day's inflow, at p / z.
    const double psia = inflow.CasingPressure(86400.0) + 14.7;
    const double z = CalcZFactor(p.temperatureF, psia, p.gasGravity);
    EXPECT_NEAR(psia * volume * 520.0 / (z * (p.temperatureF + 460.0) * 14.7),
                inflow.StandardVolume(p.casingPsig + 14.7, volume) + p.inflowMscfPerDay * 1000.0, 0.5);
    EXPECT_LT(z, 0.99);  // a real gas at these pressures
    EXPECT_GT(inflow.CasingPressure(3600.0), p.casingPsig);

    p.mode = CBuildUpGenerator::Mode::ShutIn;
    p.storageHours = 0.1;
    const CBuildUpGenerator shutIn(p);
    // Late, each log cycle of time adds the slope to the bottom-hole pressure.
    EXPECT_NEAR(shutIn.BottomHolePressure(360000.0) - shutIn.BottomHolePressure(36000.0), p.slopePsiPerCycle, 0.3);
    // The liquid rises to match it: the gas above and the column below give that pressure.
    const double d = shutIn.LiquidDepth(36000.0);
    EXPECT_LT(d, p.liquidDepthFt);
    EXPECT_GT(shutIn.CasingPressure(36000.0), p.casingPsig);

    std::vector<std::pair<double, double>> casing, bhp, level;
    for (int m = 0; m <= 600; m += 5) {
        casing.emplace_back(m / 60.0, shutIn.CasingPressure(m * 60.0));
        bhp.emplace_back(m / 60.0, shutIn.BottomHolePressure(m * 60.0));
        level.emplace_back(m / 60.0, 0.1 * shutIn.LiquidDepth(m * 60.0));
    }
    EXPECT_TRUE(simplot::Save(OutDir() + "/buildup.png", "Shut-in build-up", "hours", "psig (level ft / 10)",
                              {{casing, Qt::blue, "casing pressure"},
                               {bhp, Qt::red, "bottom-hole pressure"},
                               {level, Qt::darkGreen, "liquid level / 10"}}));
}

// Gas from the formation bubbles up the shut-in annulus: the gas above the liquid is the first
// gas plus the inflow, the column holds the liquid fraction the field curve gives for its
// gas-flow parameter, and the bottom-hole pressure stays on its line. More gas than that
// pressure holds pushes the liquid to the bottom.
TEST(SimGeneratorTest, AShutInAnnulusTakingGasHasAGaseousColumnOnTheFieldCurve)
{
    CBuildUpGenerator::Params p;
    p.casingPsig = 120.0;
    p.liquidDepthFt = 2400.0;
    p.pumpDepthFt = 3000.0;
    p.annulusFt3PerFt = std::numbers::pi / 4.0 * (4.892 * 4.892 - 2.875 * 2.875) / 144.0;
    p.storageHours = 0.005;
    p.slopePsiPerCycle = 80.0;
    p.annularGasMscfPerDay = 3.0;
    const CBuildUpGenerator gaseous(p);
    p.annularGasMscfPerDay = 0.0;
    const CBuildUpGenerator gasFree(p);
    const double t = p.temperatureF + 460.0;
    const double gas0 = gaseous.StandardVolume(p.casingPsig + 14.7, p.annulusFt3PerFt * p.liquidDepthFt);
    for (double hours : {0.0, 0.1, 1.0, 6.0, 24.0}) {
        const double s = hours * 3600.0;
        const double level = gaseous.LiquidDepth(s), psia = gaseous.CasingPressure(s) + 14.7;
        const double volume = p.annulusFt3PerFt * level;
        EXPECT_NEAR(gaseous.StandardVolume(psia, volume), gas0 + 3000.0 * hours / 24.0, 0.5) << hours;
        // The rise the inflow alone would give the gas above the liquid: 3 Mscf/D is 2.083
        // scf/min, 10.73 psi ft3 per lb-mole R, 379 scf a lb-mole; a real gas rises by
        // 1 / (1 - (p / z) dz/dp) more than an ideal one.
        const double z = CalcZFactor(p.temperatureF, psia, p.gasGravity);
        const double dz = (CalcZFactor(p.temperatureF, psia + 1.0, p.gasGravity) - z) / 1.0;
        const double rise = 3000.0 / 1440.0 * z * 10.73 * t / (379.0 * volume) / (1.0 - psia / z * dz);
        const double f = gaseous.LiquidFraction(s);
        EXPECT_GT(f, 0.8) << hours;
        EXPECT_LT(f, 0.9) << hours;
        EXPECT_NEAR(LogGasFlowForFraction(f), std::log10((level + (1.0 - f) * (p.pumpDepthFt - level)) * rise), 0.005)
            << hours;
        EXPECT_DOUBLE_EQ(gaseous.BottomHolePressure(s) - gaseous.BottomHolePressure(0.0),
                         gasFree.BottomHolePressure(s) - gasFree.BottomHolePressure(0.0))
            << hours;
        // The gas above the liquid grows: the casing reads more than with the gas held.
        if (hours > 0.0)
            EXPECT_GT(psia - 14.7, gasFree.CasingPressure(s)) << hours;
    }
    EXPECT_DOUBLE_EQ(gasFree.LiquidFraction(3600.0), 1.0);
    EXPECT_LT(gaseous.LiquidDepth(3600.0), p.liquidDepthFt) << "early the liquid still rises";

    p.annularGasMscfPerDay = 200.0;
    const CBuildUpGenerator blowing(p);
    const double s = 86400.0;
    EXPECT_DOUBLE_EQ(blowing.LiquidDepth(s), p.pumpDepthFt);
    const double bhp = blowing.BottomHolePressure(s);
    EXPECT_LT(blowing.CasingPressure(s), bhp);
    EXPECT_GT(blowing.CasingPressure(s), 0.9 * bhp) << "only the gas column between casing and bottom";
}

// A well making oil and water: the oil floats on the water. While the column stands above its
// shut-in height it holds both in the production's shares, as a column of the mixed gradient
// does; pushed below it by the gas it gives up its water first, so it falls less far than a
// mixed column would for the same pressure, and by exactly the water's weight.
TEST(SimGeneratorTest, AnOilAndWaterColumnRisesMixedAndFallsBelowItsStartWaterFirst)
{
    CBuildUpGenerator::Params p;
    p.casingPsig = 100.0;
    p.liquidDepthFt = 2400.0;
    p.pumpDepthFt = 4000.0;
    p.annulusFt3PerFt = std::numbers::pi / 4.0 * (4.892 * 4.892 - 2.875 * 2.875) / 144.0;
    p.storageHours = 0.001;
    p.slopePsiPerCycle = 5.0;
    p.annularGasMscfPerDay = 0.0;
    p.oilGradient = 0.30;
    p.waterGradient = 0.433;
    p.waterShare = 2.0 / 3.0;
    p.liquidGradient = p.waterShare * p.waterGradient + (1.0 - p.waterShare) * p.oilGradient;
    const CBuildUpGenerator apart(p);
    CBuildUpGenerator::Params mixed = p;
    mixed.waterShare = 1.0;
    const CBuildUpGenerator mix(mixed);
    EXPECT_DOUBLE_EQ(apart.BottomHolePressure(0.0), mix.BottomHolePressure(0.0));
    // Rising: the same level as the mixed column's.
    for (double hours : {0.1, 1.0, 8.0})
        EXPECT_NEAR(apart.LiquidDepth(hours * 3600.0), mix.LiquidDepth(hours * 3600.0), 0.01) << hours;
    EXPECT_LT(apart.LiquidDepth(3600.0), p.liquidDepthFt);
    // A falling bottom-hole pressure pushes the column below its start: water leaves.
    p.slopePsiPerCycle = mixed.slopePsiPerCycle = -20.0;
    const CBuildUpGenerator apartFalling(p), mixFalling(mixed);
    const double s = 8.0 * 3600.0;
    const double mixedLevel = mixFalling.LiquidDepth(s), apartLevel = apartFalling.LiquidDepth(s);
    ASSERT_GT(mixedLevel, p.liquidDepthFt + 10.0);
    EXPECT_GT(apartLevel, p.liquidDepthFt);
    EXPECT_LT(apartLevel, mixedLevel) << "water weighs more a foot: less of it need go";
    // Below the start, each foot the column loses is water: the start's bottom-hole pressure
    // less the casing's and the gas column's change, over the water gradient.
    const double casingRise = apartFalling.CasingPressure(s) - p.casingPsig;
    const double bhpFall = apartFalling.BottomHolePressure(0.0) - apartFalling.BottomHolePressure(s);
    const double gasColumn = (apartFalling.CasingPressure(s) + 14.7) * 0.0022 * (apartLevel - p.liquidDepthFt) / 100.0;
    EXPECT_NEAR((bhpFall + casingRise + gasColumn) / (apartLevel - p.liquidDepthFt), p.waterGradient, 0.02);
}

// The shut-in build-up goes on between acquisitions: a later stream's first sample reads the
// pressure of the time since the first reading, not of the stream's own start.
TEST(SimGeneratorTest, TheBuildUpScenarioRunsOnTheProgramClockAcrossAcquisitions)
{
    const std::string path = OutDir() + "/buildup.ini";
    std::ofstream(path) << "[Simulator]\nScenario=buildup\nNoiseVolts=0\nCasingPsig=120\nSlopePsiPerCycle=80\n"
                           "StorageHours=0.05\nLiquidDepthFt=1800\nPumpDepthFt=3000\n";
    CProfileFile profile(path);
    CBuildUpGenerator::Params p;
    p.casingPsig = 120.0;
    p.slopePsiPerCycle = 80.0;
    p.storageHours = 0.05;
    p.liquidDepthFt = 1800.0;
    p.pumpDepthFt = 3000.0;
    const CBuildUpGenerator expected(p);
    const double voltsPerPsi = CSimScenarioBuilder::kPressureMvPerVPerPsi * 2.5 / 1000.0;

    CProgramClock::SetStepped(COleDateTime(2026, 6, 1, 8, 0, 0));
    auto scenario = CSimScenarioBuilder::FromProfile(profile);
    // Until the gun first fires the well produces: its pressure stays where it started.
    EXPECT_NEAR(scenario->Sample(4, 0, 1000.0) / voltsPerPsi, 120.0, 1e-6);
    CProgramClock::Advance(500.0);
    EXPECT_NEAR(scenario->Sample(4, 0, 1000.0) / voltsPerPsi, 120.0, 1e-6);
    // The setup shot shuts it in: the build-up's clock starts at the firing.
    scenario->OnSolenoid(0.0);
    (void)scenario->Sample(15, 0, 1000.0);
    for (double hours : {1.0, 10.0}) {
        CProgramClock::Advance(hours * 3600.0 - (hours == 1.0 ? 0.0 : 3600.0));
        // A new acquisition (the gun not yet fired in it) reads on the same clock.
        scenario->OnSolenoid(-1.0);
        EXPECT_NEAR(scenario->Sample(4, 0, 1000.0) / voltsPerPsi, expected.CasingPressure(hours * 3600.0), 1e-3)
            << hours;
    }
    EXPECT_GT(expected.CasingPressure(36000.0), 125.0);
    // A series started later is the shut-in's time zero, whatever fired before it: the well
    // is back at its producing pressure at START and builds up from there.
    CProgramClock::Advance(1800.0);
    scenario->SetSeriesStart(CProgramClock::Monotonic());
    EXPECT_NEAR(scenario->Sample(4, 0, 1000.0) / voltsPerPsi, 120.0, 1e-3);
    CProgramClock::Advance(3600.0);
    scenario->OnSolenoid(0.0);
    (void)scenario->Sample(15, 0, 1000.0);
    EXPECT_NEAR(scenario->Sample(4, 0, 1000.0) / voltsPerPsi, expected.CasingPressure(3600.0), 1e-3);
    CProgramClock::SetRunning();
}

// The annulus is solved at the knots of its slow curve and drawn straight between them: an
// hour of a pressure channel at 250 Hz solves it a few hundred times, and every sample lies
// within a thousandth of a psi of the exact value.
TEST(SimGeneratorTest, AKnottedBuildUpFollowsTheExactCurveAtAFewSolvesAnHour)
{
    CBuildUpGenerator::Params p;
    p.casingPsig = 120.0;
    p.slopePsiPerCycle = 80.0;
    p.storageHours = 0.005;
    p.producingHours = 300.0;
    const CBuildUpGenerator exact(p);
    int solves = 0;
    const auto knotted = simgen::Knotted([&](double t) {
        ++solves;
        return exact.CasingPressure(t);
    });
    double worst = 0.0;
    for (int64_t i = 0; i < 3600 * 250; ++i) {
        const double t = static_cast<double>(i) / 250.0;
        const double v = knotted(t);
        if (i % 997 == 0)
            worst = std::max(worst, std::fabs(v - exact.CasingPressure(t)));
    }
    EXPECT_LT(worst, 1e-3);
    EXPECT_LE(solves, 300);
    // Knots a second apart to 50 s, then a fiftieth of the time apart.
    EXPECT_EQ(simgen::KnotBelow(-5.0), 0);
    EXPECT_EQ(simgen::KnotBelow(49.5), 49);
    EXPECT_DOUBLE_EQ(simgen::KnotTime(50), 50.0);
    const double at = simgen::KnotTime(simgen::KnotBelow(3600.0));
    EXPECT_LE(at, 3600.0);
    EXPECT_GT(at, 3600.0 * (1.0 - 1.0 / 49.0));
    EXPECT_NEAR(simgen::KnotTime(simgen::KnotBelow(86400.0) + 1) / simgen::KnotTime(simgen::KnotBelow(86400.0)),
                std::exp(1.0 / 50.0), 1e-12);
}

TEST(SimGeneratorTest, ShortStiffRodWithoutDampingCarriesThePumpCardWeightAndInertia)
{
    // Fast strokes make the inertia show; slow valves keep the undamped string from ringing.
    CDynaCardGenerator::Params p;
    p.rodLengthFt = 100.0;
    p.damping = 0.0;
    p.spm = 20.0;
    p.strokeIn = 144.0;
    p.valveTravel = 0.25;
    p.sampleRate = 200.0;
    p.segments = 10;
    const CDynaCardGenerator gen(p);
    const int n = gen.GetSamplesPerStroke();
    const double omega = 2.0 * std::numbers::pi * p.spm / 60.0;
    const double massSlug = p.rodAreaIn2 / 144.0 * p.rodLengthFt * p.rodDensityLbPerFt3 / 32.174;
    double worst = 0.0;
    for (int k = 0; k < n; ++k) {
        const double t = static_cast<double>(k) / p.sampleRate;
        // The surface moves as a cosine: its acceleration is (S/2) w^2 cos(wt), ft/s2.
        const double inertia = massSlug * p.strokeIn / 24.0 * omega * omega * std::cos(omega * t);
        worst = std::max(worst, std::fabs(gen.Load(k) - (gen.PumpLoad(k) + gen.BuoyantWeight() + inertia)));
    }
    EXPECT_LT(worst, 0.02 * p.fluidLoadLbf);
    EXPECT_GT(massSlug * p.strokeIn / 24.0 * omega * omega, 0.05 * p.fluidLoadLbf);  // the inertia matters
    // And the pump moves with the surface.
    EXPECT_NEAR(gen.PumpPosition(n / 2), gen.Position(n / 2), 0.5);
}

TEST(SimGeneratorTest, EachPumpCardGivesItsSurfaceCard)
{
    const struct {
        CDynaCardGenerator::PumpCard card;
        const char* name;
    } cards[] = {{CDynaCardGenerator::PumpCard::Full, "full"},
                 {CDynaCardGenerator::PumpCard::FluidPound, "fluid_pound"},
                 {CDynaCardGenerator::PumpCard::GasInterference, "gas_interference"},
                 {CDynaCardGenerator::PumpCard::LeakingValve, "leaking_valve"}};
    double fullWork = 0.0;
    for (const auto& c : cards) {
        CDynaCardGenerator::Params p;
        p.card = c.card;
        const CDynaCardGenerator gen(p);
        const int n = gen.GetSamplesPerStroke();
        std::vector<std::pair<double, double>> surface, pump;
        double work = 0.0;
        for (int k = 0; k <= n; ++k) {
            surface.emplace_back(gen.Position(k), gen.Load(k));
            pump.emplace_back(gen.PumpPosition(k), gen.PumpLoad(k));
            work += 0.5 * (gen.PumpLoad(k) + gen.PumpLoad(k + 1)) * (gen.PumpPosition(k + 1) - gen.PumpPosition(k));
        }
        // The pump's card encloses positive work; a full barrel the most.
        work = std::fabs(work);
        if (c.card == CDynaCardGenerator::PumpCard::Full)
            fullWork = work;
        else
            EXPECT_LT(work, fullWork) << c.name;
        EXPECT_GT(work, 0.0) << c.name;
        // The surface card rides above the rods' buoyant weight and below it plus twice the fluid load.
        for (const auto& [x, load] : surface) {
            ASSERT_GT(load, 0.0) << c.name;
            ASSERT_LT(load, gen.BuoyantWeight() + 2.5 * p.fluidLoadLbf) << c.name;
        }
        EXPECT_TRUE(simplot::Save(OutDir() + "/card_" + c.name + ".png", QString("Dynamometer card: ") + c.name,
                                  "position (in)", "load (lbf)",
                                  {{surface, Qt::blue, "surface card"}, {pump, Qt::red, "pump card"}}));
    }
}

TEST(SimGeneratorTest, PlungerCyclesThroughItsPhasesAndArrivesAfterTheRise)
{
    CPlungerLiftGenerator::Params p;
    const CPlungerLiftGenerator gen(p);
    const double cycle = gen.CycleSeconds();
    const double inGas = p.dropSeconds + (p.depthFt - p.liquidFt) / p.fallFtPerMin * 60.0;
    const double fall = inGas + p.liquidFt / p.liquidFallFtPerMin * 60.0;
    EXPECT_DOUBLE_EQ(cycle, fall + (p.shutInMinutes + p.afterflowMinutes) * 60.0 + p.depthFt / p.riseFtPerMin * 60.0);
    EXPECT_EQ(gen.PhaseAt(1.0), CPlungerLiftGenerator::Phase::Fall);
    EXPECT_EQ(gen.PhaseAt(fall + 1.0), CPlungerLiftGenerator::Phase::ShutIn);
    EXPECT_EQ(gen.PhaseAt(gen.ArrivalOffset() - 1.0), CPlungerLiftGenerator::Phase::Rise);
    EXPECT_EQ(gen.PhaseAt(gen.ArrivalOffset() + 1.0), CPlungerLiftGenerator::Phase::Afterflow);
    EXPECT_GT(gen.ArrivalSignal(gen.ArrivalOffset() + 0.001), 0.5 * p.arrivalVolts);
    EXPECT_EQ(gen.ArrivalSignal(gen.ArrivalOffset() - 1.0), 0.0);
    // The fall knocks on the top of the tubing a second after the closing, then rings a collar
    // every joint: 31.7 ft at 200 ft/min is 9.51 s.
    EXPECT_DOUBLE_EQ(gen.CollarStrikeOffset(0), 1.0);
    EXPECT_DOUBLE_EQ(gen.ArrivalSignal(1.0), p.collarVolts);
    EXPECT_EQ(gen.ArrivalSignal(0.5), 0.0);
    EXPECT_NEAR(gen.CollarStrikeOffset(2), 1.0 + 2 * 9.51, 1e-9);
    EXPECT_DOUBLE_EQ(gen.ArrivalSignal(gen.CollarStrikeOffset(2)), p.collarVolts);
    EXPECT_EQ(gen.ArrivalSignal(gen.CollarStrikeOffset(2) + 1.0), 0.0);
    EXPECT_LT(gen.CollarStrikeOffset(1000), 0.0);  // below the bottom
    // A knock where the plunger hits the liquid; the collars below the level are not heard.
    const int lastInGas = static_cast<int>((p.depthFt - p.liquidFt) / p.jointFt);  // 179 joints down
    EXPECT_GT(gen.CollarStrikeOffset(lastInGas), 0.0);
    EXPECT_LT(gen.CollarStrikeOffset(lastInGas + 1), 0.0);
    EXPECT_DOUBLE_EQ(gen.HitsLiquidOffset(), inGas);
    EXPECT_DOUBLE_EQ(gen.ArrivalSignal(inGas), p.hitsLiquidVolts);
    for (double t = inGas + 1.0; t < fall; t += 0.01)
        ASSERT_EQ(gen.ArrivalSignal(t), 0.0) << t;
    // The casing builds while closed and the tubing blows down after opening; the cycle
    // closes on itself.
    const double open = fall + p.shutInMinutes * 60.0;
    EXPECT_GT(gen.CasingPressure(open - 1.0), gen.CasingPressure(1.0));
    EXPECT_LT(gen.TubingPressure(open + 120.0), gen.TubingPressure(open - 1.0));
    EXPECT_NEAR(gen.CasingPressure(cycle + 5.0), gen.CasingPressure(5.0), 1e-9);

    std::vector<std::pair<double, double>> tubing, casing, arrival;
    for (double t = 0.0; t < 2.0 * cycle; t += 5.0) {
        tubing.emplace_back(t / 60.0, gen.TubingPressure(t));
        casing.emplace_back(t / 60.0, gen.CasingPressure(t));
    }
    for (int k = 0; k < 2; ++k)
        for (double t = -20.0; t < 40.0; t += 0.01)
            arrival.emplace_back((k * cycle + gen.ArrivalOffset() + t) / 60.0,
                                 p.linePsig + 100.0 * gen.ArrivalSignal(k * cycle + gen.ArrivalOffset() + t));
    EXPECT_TRUE(simplot::Save(OutDir() + "/plunger_two_cycles.png", "Plunger lift: two cycles", "minutes", "psig",
                              {{casing, Qt::blue, "casing"}, {tubing, Qt::red, "tubing"},
                               {arrival, Qt::darkGreen, "arrival sensor (scaled)"}}));
}

TEST(SimGeneratorTest, APlungerFallsToTheSessionWellsTubingIntakeOverItsJoints)
{
    CWellData well;
    well.m_pdoPumpDepth = 4000.0;
    well.m_pdoAvgJointLength = 30.0;
    const std::string path = OutDir() + "/plunger_well.ini";
    std::ofstream(path) << "[Simulator]\nScenario=plunger\nNoiseVolts=0\nFallFtPerMin=600\n";
    CProfileFile profile(path);
    auto scenario = CSimScenarioBuilder::FromProfile(profile, "Model K3", &well);
    CPlungerLiftGenerator::Params p;
    p.depthFt = 4000.0;
    p.jointFt = 30.0;
    p.fallFtPerMin = 600.0;
    const CPlungerLiftGenerator gen(p);
    EXPECT_NEAR(gen.HitsLiquidOffset(), 1.0 + 3700.0 / 600.0 * 60.0, 1e-9);
    for (int64_t i = 0; i < 30 * 400; ++i)
        ASSERT_NEAR(scenario->Sample(15, i, 30.0), gen.ArrivalSignal(i / 30.0), 1e-12) << i;
}

TEST(SimGeneratorTest, AShutInPlungerWellHoldsTheFormationsGasFirstInTheTubingThenInBoth)
{
    CPlungerLiftGenerator::Params p;
    p.formationMscfPerDay = 144.0;  // 100 scf a minute
    const CPlungerLiftGenerator gen(p);
    const CPlungerLiftGenerator::GasContent gas = CPlungerLiftGenerator::IdealGas(p);
    const double head = gen.SlugHeadPsi(), length = p.depthFt - gen.SlugGasFreeFt();
    // Ideal gas at 120 F: at the atmosphere, 520/580 scf a cubic foot of the annulus.
    EXPECT_NEAR(gas.annulus(0.0) / (std::numbers::pi / 4.0 * (4.892 * 4.892 - 2.375 * 2.375) / 144.0 * p.depthFt), 520.0 / 580.0, 1e-9);
    auto held = [&](double t) { return gas.annulus(gen.CasingPressure(t)) + gas.tubing(gen.TubingPressure(t), length); };
    const double start = held(0.0);
    EXPECT_DOUBLE_EQ(gen.TubingPressure(0.0), p.linePsig);
    for (double t : {30.0, 60.0, 600.0, 1800.0, 3000.0})
        EXPECT_NEAR(held(t) - start, 100.0 * t / 60.0, 0.5) << t;
    // The tubing fills first, the casing level, then both rise with the slug's load between.
    EXPECT_DOUBLE_EQ(gen.CasingPressure(30.0), p.casingLowPsig);
    EXPECT_GT(gen.TubingPressure(30.0), p.linePsig + 1.0);
    EXPECT_NEAR(gen.CasingPressure(1800.0) - gen.TubingPressure(1800.0), head, 1e-9);
    // The slug: 300 ft of the gaseous column at the fraction its build-up rate gives, its
    // gas-free height a load of the liquid's gradient.
    EXPECT_NEAR(gen.SlugLiquidFraction(), CalcPercentLiquid(0.0, p.depthFt, gen.ShutInBuildUpPsiPerMin(gen.HitsLiquidOffset())) / 100.0, 1e-6);
    EXPECT_NEAR(gen.SlugGasFreeFt(), 300.0 * gen.SlugLiquidFraction(), 1e-9);
    EXPECT_NEAR(head, 0.45 * gen.SlugGasFreeFt(), 1e-9);
    EXPECT_NEAR(gen.SlugBarrels(), gen.SlugGasFreeFt() * 0.0038659, 1e-5);  // 1.995 in tubing, bbl a foot
}

TEST(SimGeneratorTest, APlungerWellOnOneTransducerHasItsCasingOnChannelTen)
{
    const CPlungerLiftGenerator gen{CPlungerLiftGenerator::Params{}};
    const double volts = CSimScenarioBuilder::kPressureMvPerVPerPsi * 2.5 / 1000.0;  // per psi at 2.5 V
    for (const char* key : {"", "CasingChannel=10\n"}) {
        const std::string path = OutDir() + "/plunger.ini";
        std::ofstream(path) << "[Simulator]\nScenario=plunger\nNoiseVolts=0\n" << key;
        CProfileFile profile(path);
        auto scenario = CSimScenarioBuilder::FromProfile(profile);
        const bool oneTransducer = *key != '\0';
        const double t = 100.0;  // seconds, at 30 samples a second
        const double onTen = oneTransducer ? gen.CasingPressure(t) : gen.TubingPressure(t);
        EXPECT_NEAR(scenario->Sample(10, 3000, 30.0), onTen * volts, 1e-9) << key;
        EXPECT_EQ(scenario->HasGenerator(12), !oneTransducer) << key;
        EXPECT_TRUE(scenario->HasGenerator(15));
    }
}

TEST(SimGeneratorTest, TheShotOnTheAcousticChannelPutsTheLiquidEchoAtTwoDepthsOverTheVelocity)
{
    const std::string path = OutDir() + "/acoustic.ini";
    std::ofstream(path) << "[Simulator]\nScenario=acoustic\nLiquidDepthFt=3000\nCasingPsig=100\nNoiseVolts=0.00005\n";
    CProfileFile profile(path);
    auto scenario = CSimScenarioBuilder::FromProfile(profile);
    const double rate = 1000.0;
    EXPECT_NEAR(scenario->Sample(15, 100, rate), 0.0, 0.001);
    scenario->OnSolenoid(1.0);
    // The speed is the gas's at the casing's conditions.
    const double velocity = CalcAcousticVelocity(100.0, 100.0, 0.7, 14.7, 0.0, 0.0, 0.0);
    ASSERT_GT(velocity, 1000.0);
    const double expected = 1000.0 + 2.0 * 3000.0 / velocity * rate;
    std::vector<std::pair<double, double>> trace;
    double best = 0.0;
    int bestIndex = 0;
    for (int i = 0; i < 12000; ++i) {
        const double v = scenario->Sample(15, i, rate);
        trace.emplace_back(i / rate, v);
        // Past the gun's pulse the liquid echo is the strongest.
        if (i > 2000 && i < 9000 && std::fabs(v) > best) {
            best = std::fabs(v);
            bestIndex = i;
        }
    }
    EXPECT_NEAR(bestIndex, expected, 0.04 * rate);
    EXPECT_TRUE(simplot::Save(OutDir() + "/shot_trace.png", "Acoustic shot, liquid at 3000 ft", "seconds", "volts",
                              {{trace, Qt::blue, "microphone"}}));
}

} // namespace

namespace {

TEST(SimGeneratorTest, DynamometerScenarioPutsLoadAccelerationAndPowerOnTheirChannels)
{
    const double rate = 30.0, excitation = 2.5;
    std::ofstream(OutDir() + "/dyna_moving.ini") << "[Simulator]\nScenario=dynamometer\nNoiseVolts=0\nSpm=8\nStrokeIn=100\n";
    std::ofstream(OutDir() + "/dyna_top.ini") << "[Simulator]\nScenario=dynamometer\nNoiseVolts=0\nUnitStopped=top\n";
    CProfileFile movingProfile(OutDir() + "/dyna_moving.ini");
    CProfileFile topProfile(OutDir() + "/dyna_top.ini");
    auto moving = CSimScenarioBuilder::FromProfile(movingProfile);
    auto top = CSimScenarioBuilder::FromProfile(topProfile);
    CDynaCardGenerator::Params p;
    p.sampleRate = rate;
    const CDynaCardGenerator gen(p);
    const double perLbf = CSimScenarioBuilder::kLoadMvPerVPerLbf * excitation / 1000.0;
    for (int k : {0, 57, 130, 224}) {
        EXPECT_NEAR(moving->Sample(10, k, rate), gen.Load(k) * perLbf, 1e-9) << k;
        EXPECT_NEAR(top->Sample(10, k, rate), (gen.BuoyantWeight() + p.fluidLoadLbf) * perLbf, 1e-9) << k;
        EXPECT_EQ(top->Sample(12, k, rate), 0.0);
        EXPECT_EQ(top->Sample(0, k, rate), 0.0);
    }
    // At the bottom of the stroke the rod accelerates upward at (S/2) w^2.
    const double omega = 2.0 * std::numbers::pi * 8.0 / 60.0;
    // 1 mV/V per g: 35.1 in/s2 is 0.0909 mV/V, 0.227 mV at 2.5 V.
    EXPECT_NEAR(moving->Sample(12, 0, rate), 50.0 * omega * omega / 386.04 * excitation / 1000.0, 1e-9);
    EXPECT_NEAR(moving->Sample(12, 0, rate), 0.0002273, 1e-7);
    // The motor works on the upstroke and the current follows the power.
    EXPECT_GT(moving->Sample(9, 57, rate), 0.0);
}

} // namespace

namespace {

// A conventional unit with its kinematics table, on its inner (86 in) hole.
void ConventionalUnit(CBeamPump& pump)
{
    pump.SetManufacturer("MAKER");
    pump.SetApiDesignation("C-228D-173-74");
    pump.SetGeometryKind(CBeamPump::kConventional);
    pump.SetGeometry(111, 96, 114, 96, 150);
    const double holes[] = {43, 37};  // 100 and 86 in
    pump.SetCrankHoles(holes, 2);
    pump.SetMaxStrokeLength(100);
    pump.SetStrokeLength(86);
    pump.SetGearboxRating(228000);
    pump.SetStructureRating(17300);
    pump.SetStructuralUnbalance(450);
    pump.CalcKinematics();
    ASSERT_GT(pump.GetKinematicsCount(), 300);
}

double Volts(const CSimScenario& s, int channel, int64_t i) { return s.Sample(channel, i, 30.0); }

TEST(SimGeneratorTest, TheWellsUnitIsStrokedOverItsMeasuredStrokeWithASmoothAcceleration)
{
    CWellData well;
    ConventionalUnit(well.GetBeamPump());
    std::ofstream(OutDir() + "/dyna_well.ini") << "[Simulator]\nNoiseVolts=0\n";
    std::ofstream(OutDir() + "/dyna_stroke.ini") << "[Simulator]\nNoiseVolts=0\nStrokeIn=100\n";
    CProfileFile wellProfile(OutDir() + "/dyna_well.ini"), strokeProfile(OutDir() + "/dyna_stroke.ini");
    for (const auto& [profile, stroke] : {std::pair<CProfileFile*, double>{&wellProfile, 86.0}, {&strokeProfile, 100.0}}) {
        const auto card = CSimScenarioBuilder::PumpingWell(*profile, &well, 30.0);
        double low = 1e9, high = -1e9;
        for (int i = 0; i < card->GetSamplesPerStroke(); ++i) {
            low = std::min(low, card->Position(i));
            high = std::max(high, card->Position(i));
        }
        EXPECT_NEAR(high - low, stroke, 0.005 * stroke);
    }
    // The accelerometer (1 mV/V per g at 2.5 V) reads what the rod's positions give by their
    // second difference at every sample, not spikes at the table's points.
    auto scenario = CSimScenarioBuilder::FromProfile(wellProfile, "Model K3", &well, "dynamometer");
    CRodMotionGenerator motion;
    motion.SetSpm(8.0);
    motion.SetStrokeLength(86.0);
    ASSERT_TRUE(motion.UseKinematics(well.GetBeamPump()));
    const double dt = 1.0 / 30.0;
    double peak = 0.0, worst = 0.0;
    for (int i = 1; i < 225; ++i) {
        const double t = i * dt;
        const double byPositions = (motion.PositionAt(t + dt) - 2.0 * motion.PositionAt(t) + motion.PositionAt(t - dt)) / (dt * dt);
        const double read = Volts(*scenario, 12, i) / 2.5 * 1000.0 * 386.04;
        peak = std::max(peak, std::fabs(byPositions));
        worst = std::max(worst, std::fabs(read - byPositions));
    }
    EXPECT_GT(peak, 20.0) << "in/s2";
    EXPECT_LT(worst, 0.02 * peak) << "in/s2";
}

// The same unit as the well's pages leave it: picked from the library on its first hole, its
// 86 in stroke then chosen written straight into the record, its tables never built. The
// simulator strokes it as it strokes the unit whose tables were built on that hole.
TEST(SimGeneratorTest, AUnitPickedOnTheWellsPagesIsStrokedAsItsOwnHoleMovesIt)
{
    CWellData built, picked;
    ConventionalUnit(built.GetBeamPump());
    CUnit library;
    built.GetBeamPump().StoreToLibraryUnit(library);
    CBeamPump& unit = picked.GetBeamPump();
    unit.LoadFromLibraryUnit(library);
    unit.SetManufacturer("MAKER");
    unit.SetApiDesignation("C-228D-173-74");
    unit.SetStrokeLength(100);
    ASSERT_EQ(unit.GetSelectedHole(), 0);
    ASSERT_EQ(unit.GetKinematicsCount(), 0);
    *static_cast<double*>(unit.GetCatalogueField("m_pdoMeasuredStrokeLength")) = 86.0;

    std::ofstream(OutDir() + "/dyna_picked.ini") << "[Simulator]\nNoiseVolts=0\n";
    CProfileFile quiet(OutDir() + "/dyna_picked.ini");
    const auto expected = CSimScenarioBuilder::PumpingWell(quiet, &built, 30.0);
    const auto played = CSimScenarioBuilder::PumpingWell(quiet, &picked, 30.0);
    ASSERT_EQ(played->GetSamplesPerStroke(), expected->GetSamplesPerStroke());
    double worst = 0.0;
    for (int i = 0; i < expected->GetSamplesPerStroke(); ++i)
        worst = std::max(worst, std::fabs(played->Position(i) - expected->Position(i)));
    EXPECT_LT(worst, 1e-9) << "in";
}

// The rod catalogue the well records' strings read their grades from, for one test.
struct RodCatalogue {
    RodCatalogue() { CRodDataBase::CreateRodDataBase(); }
    ~RodCatalogue() { CRodDataBase::DeleteRodDataBase(); }
    RodCatalogue(const RodCatalogue&) = delete;
    RodCatalogue& operator=(const RodCatalogue&) = delete;
};

// A well of two tapers of D rods, a 1.75 in pump at 4950 ft, water in the tubing, the tubing
// at 50 psig and the casing at 30 psig on a 1.25 in polished rod.
void TwoTaperWell(CWellData& well)
{
    well.m_RodString.SetTaper(0, 2000, 0.875, "D");
    well.m_RodString.SetTaper(1, 2950, 0.75, "D");
    well.m_pdoPlungerDia = 1.75;
    well.m_pdoPumpDepth = 4950;
    well.SetTubingGradientMethod("User");
    well.m_pdoUserTbgGrdntMthd = 0.433;
    well.m_pdoTbgPressure = 50;
    well.m_pdoCsgPressure = 30;
    well.m_pdoPolishRodDia = 1.25;
}

// The pumping well follows the well record: its tapers, the load its plunger lifts from the
// intake the record's pressures give, and the rods' weight and the tubing's push on the
// polished rod, which the stroke's mean load must carry whatever the waves do.
TEST(SimGeneratorTest, ThePumpingWellIsTheWellRecordsRodsPumpAndPressures)
{
    RodCatalogue catalogue;
    std::ofstream(OutDir() + "/pumping_quiet.ini") << "[Simulator]\nNoiseVolts=0\n";
    std::ofstream(OutDir() + "/pumping_rods.ini") << "[Simulator]\nNoiseVolts=0\nRodLengthFt=3000\n";
    CProfileFile quiet(OutDir() + "/pumping_quiet.ini"), keyed(OutDir() + "/pumping_rods.ini");
    const double plunger = std::numbers::pi / 4.0 * 1.75 * 1.75;  // in2
    const struct Case {
        const char* name;
        double producingBhp, formationFt;  // psig, ft; 0: none
        double fluidLoad;                  // lbf, by hand
    } cases[] = {
        // Pumped off: the intake at the casing's 30 psig.
        {"pumped off", 0, 0, plunger * (50 + 0.433 * 4950 - 30)},
        // 1200 psig at 5200 ft: 1091.75 psig at the pump.
        {"producing", 1200, 5200, plunger * (50 + 0.433 * 4950 - (1200 - 0.433 * 250))},
    };
    for (const Case& c : cases) {
        CWellData well;
        TwoTaperWell(well);
        if (c.producingBhp > 0) {
            well.SetProducingBHP(c.producingBhp);
            well.m_pdoDatumDepth = c.formationFt;
        }
        const auto gen = CSimScenarioBuilder::PumpingWell(quiet, &well, 30.0);
        ASSERT_EQ(gen->GetTapers().size(), 2u) << c.name;
        EXPECT_EQ(gen->GetTapers()[1].lengthFt, 2950.0);
        EXPECT_EQ(gen->GetTapers()[1].weightLbPerFt, well.m_RodString.GetTaperWeightPerFoot(1));
        EXPECT_NEAR(gen->GetParams().fluidLoadLbf, c.fluidLoad, 0.01) << c.name;
        double weight = 0.0;
        for (int i = 0; i < 2; ++i)
            weight += well.m_RodString.GetTaperWeightPerFoot(i) * well.m_RodString.GetTaperLength(i) *
                      (1.0 - 62.4 / well.m_RodString.GetTaperDensity(i));
        EXPECT_NEAR(gen->BuoyantWeight(), weight, 1e-6 * weight) << c.name;
        const int n = gen->GetSamplesPerStroke();
        double load = 0.0, pump = 0.0;
        for (int i = 0; i < n; ++i) {
            load += gen->Load(i) / n;
            pump += gen->PumpLoad(i) / n;
        }
        EXPECT_NEAR(load, weight + pump - 50.0 * std::numbers::pi / 4.0 * 1.25 * 1.25, 0.005 * load) << c.name;
    }
    // Without a string the reference well's 5,000 ft of 1 in rods; with the section's length,
    // rods of that length whatever the record holds.
    CWellData bare;
    EXPECT_EQ(CSimScenarioBuilder::PumpingWell(quiet, &bare, 30.0)->GetRodLengthFt(), 5000.0);
    EXPECT_EQ(CSimScenarioBuilder::PumpingWell(quiet, &bare, 30.0)->GetParams().fluidLoadLbf, 3000.0);
    CWellData rods;
    TwoTaperWell(rods);
    const auto three = CSimScenarioBuilder::PumpingWell(keyed, &rods, 30.0);
    EXPECT_EQ(three->GetTapers().size(), 1u);
    EXPECT_EQ(three->GetRodLengthFt(), 3000.0);
}

// The motor turns the unit against the counterbalance the well record holds: its
// counterbalance effect, else its counterweights' moment, else the rods and half the fluid
// load. Too little counterbalance makes the upstroke's peak torque the larger, too much the
// downstroke's, the rule's about balances them.
TEST(SimGeneratorTest, TheMotorTurnsAgainstTheWellRecordsCounterbalance)
{
    RodCatalogue catalogue;
    std::ofstream(OutDir() + "/counterbalance.ini") << "[Simulator]\nNoiseVolts=0\n";
    CProfileFile quiet(OutDir() + "/counterbalance.ini");
    // The larger of the motor's peak powers on the upstroke and the downstroke, up over down.
    auto peaks = [&](CWellData& well) {
        auto scenario = CSimScenarioBuilder::FromProfile(quiet, "Model K3", &well, "dynamometer");
        const auto gen = CSimScenarioBuilder::PumpingWell(quiet, &well, 30.0);
        const int n = gen->GetSamplesPerStroke();
        int high = 0;
        for (int i = 0; i < n; ++i)
            if (gen->Position(i) > gen->Position(high))
                high = i;
        double up = 0.0, down = 0.0;
        for (int i = 0; i < n; ++i)
            (i <= high ? up : down) = std::max(i <= high ? up : down, Volts(*scenario, 0, i));
        return up / down;
    };
    struct Case {
        const char* name;
        double cbeKlb;     // 0: none
        double cwMoment;   // in-lb of a crank's weight; 0: none
        double lowRatio, highRatio;
    } cases[] = {
        {"the rods and half the fluid load", 0, 0, 0.6, 1.6},
        {"a counterbalance effect of the rods alone", 8.0, 0, 1.6, 100},
        {"a counterweight twice the balance", 0, 1.0e6, 0, 0.6},
        {"the effect before the counterweights", 8.0, 1.0e6, 1.6, 100},
    };
    for (const Case& c : cases) {
        CWellData well;
        TwoTaperWell(well);
        ConventionalUnit(well.GetBeamPump());
        if (c.cbeKlb > 0)
            well.GetBeamPump().SetCBE(c.cbeKlb);
        if (c.cwMoment > 0) {
            const CCrankEntry crank("CRANK", c.cwMoment / 50.0, 50.0);
            well.GetCounterweights().SetCrank(0, &crank);
        }
        const double ratio = peaks(well);
        EXPECT_GT(ratio, c.lowRatio) << c.name;
        EXPECT_LT(ratio, c.highRatio) << c.name;
    }
}

// The slowest card the accepted keys give: a tenth of a stroke a minute on 10 ft of rods (the
// longest stroke with the shortest wave crossing) takes no more time steps than the bound and
// is the pump card carried straight up by a string too short and slow for waves or inertia.
TEST(SimGeneratorTest, TheSlowestAcceptedKeysGiveTheStaticCardInBoundedSteps)
{
    std::ofstream(OutDir() + "/pumping_slowest.ini")
        << "[Simulator]\nScenario=dynamometer\nNoiseVolts=0\nSpm=0.1\nRodLengthFt=10\nStrokeIn=600\n";
    CProfileFile slowest(OutDir() + "/pumping_slowest.ini");
    ASSERT_EQ(CSimScenarioBuilder::RefusedKeys(slowest), "");
    const auto gen = CSimScenarioBuilder::PumpingWell(slowest, nullptr, 30.0);
    EXPECT_LE(gen->GetStepsPerStroke(), CDynaCardGenerator::kMaxStepsPerStroke);
    ASSERT_EQ(gen->GetSamplesPerStroke(), 18000) << "600 s at 30 Hz";
    const double fo = gen->GetParams().fluidLoadLbf;
    double low = 1e30, high = -1e30, stroke = 0.0, worst = 0.0;
    for (int i = 0; i < gen->GetSamplesPerStroke(); ++i) {
        worst = std::max(worst, std::fabs(gen->Load(i) - (gen->PumpLoad(i) + gen->BuoyantWeight())));
        low = std::min(low, gen->PumpLoad(i));
        high = std::max(high, gen->PumpLoad(i));
        stroke = std::max(stroke, gen->PumpPosition(i));
    }
    EXPECT_LT(worst, 0.005 * fo);
    EXPECT_NEAR(low, 0.0, 1e-6 * fo);
    EXPECT_NEAR(high, fo, 1e-6 * fo);
    EXPECT_NEAR(stroke, 600.0, 0.5) << "in: the rods barely stretch";
}

TEST(SimGeneratorTest, TheCurrentProbeReadsAMagnitudeThatNeverFallsBelowZero)
{
    std::ofstream(OutDir() + "/current_noisy.ini") << "[Simulator]\nNoiseVolts=0.001\n";
    std::ofstream(OutDir() + "/current_stopped.ini") << "[Simulator]\nNoiseVolts=0\nUnitStopped=top\n";
    CProfileFile noisy(OutDir() + "/current_noisy.ini"), stopped(OutDir() + "/current_stopped.ini");
    auto moving = CSimScenarioBuilder::FromProfile(noisy, "Model K3", nullptr, "dynamometer");
    double least = 1e9;
    bool generating = false;
    for (int i = 0; i < 900; ++i) {
        least = std::min(least, Volts(*moving, 9, i));
        generating = generating || Volts(*moving, 0, i) < -0.002;
    }
    EXPECT_TRUE(generating) << "the motor generates over part of the stroke";
    EXPECT_GE(least, 0.0);
    // A stopped unit draws nothing; a moving one's probe reads the same current for the same
    // power either way it flows: A = |kW| x 1000 / (sqrt(3) x 460 x 0.85), 100 A a volt.
    auto still = CSimScenarioBuilder::FromProfile(stopped, "Model K3", nullptr, "dynamometer");
    EXPECT_EQ(Volts(*still, 9, 10), 0.0);
    EXPECT_EQ(Volts(*still, 0, 10), 0.0);
    std::ofstream(OutDir() + "/current_quiet.ini") << "[Simulator]\nNoiseVolts=0\n";
    CProfileFile quiet(OutDir() + "/current_quiet.ini");
    auto unit = CSimScenarioBuilder::FromProfile(quiet, "Model K3", nullptr, "dynamometer");
    for (int64_t i = 0; i < 225; i += 5) {
        const double kw = Volts(*unit, 0, i) * 100.0;
        EXPECT_NEAR(Volts(*unit, 9, i), std::fabs(kw) * 1000.0 / (std::sqrt(3.0) * 460.0 * 0.85) * 0.01, 1e-12) << i;
    }
}

TEST(SimGeneratorTest, TheSetupPagesAndTheGeneralAcquisitionHearTheirOwnTransducers)
{
    std::ofstream(OutDir() + "/quiet.ini") << "[Simulator]\nNoiseVolts=0\n";
    CProfileFile quiet(OutDir() + "/quiet.ini");
    // The Dynamometer Sensor page: the load cell off the rod and the accelerometer upright at
    // rest read 0 mV/V; the pressure transducer's page keeps its bridge temperature on 12.
    auto dyna = CSimScenarioBuilder::FromProfile(quiet, "Model K3", nullptr, "dynasensor");
    EXPECT_EQ(Volts(*dyna, 10, 5), 0.0);
    EXPECT_EQ(Volts(*dyna, 12, 5), 0.0);
    auto pressure = CSimScenarioBuilder::FromProfile(quiet, "Model K3", nullptr, "transducer");
    EXPECT_NEAR(Volts(*pressure, 12, 5), 0.3, 1e-12);
    // The general acquisition: the pumping unit where its channels are, a slow pressure of a
    // tenth either way about 100 psi on the others (0.5 mV at 2 mV/V per 1000 psi and 2.5 V).
    auto gda = CSimScenarioBuilder::FromProfile(quiet, "Model K3", nullptr, "gda");
    auto unit = CSimScenarioBuilder::FromProfile(quiet, "Model K3", nullptr, "dynamometer");
    for (int ch : {0, 9, 10, 12})
        for (int64_t i : {0, 77, 431})
            EXPECT_EQ(Volts(*gda, ch, i), Volts(*unit, ch, i)) << ch << " " << i;
    for (int ch : {3, 4, 5, 13}) {
        double low = 1e9, high = -1e9;
        for (int64_t i = 0; i < 600 * 30; i += 15) {
            low = std::min(low, Volts(*gda, ch, i));
            high = std::max(high, Volts(*gda, ch, i));
        }
        EXPECT_NEAR(low, 0.00045, 1e-7) << ch;
        EXPECT_NEAR(high, 0.00055, 1e-7) << ch;
    }
}

} // namespace

// The simulated build-up read back by the shot table's traverse: a well pumped at 4000 ft above
// its formation at 5000 ft, making 100 BWPD and 50 BOPD, its annulus taking 2 Mscf/D. Handed the
// simulator's own level, casing pressure and rate of rise shot by shot, each shot starting from
// the oil and water the one before it found (the table's default), the traverse reads the
// simulator's bottom-hole pressure at the formation from the first minute to eight hours: the
// two weigh the column alike (oil above the pump at the shut-in, water in the casing below it,
// new liquid in the production's shares, and water lost first once the gas pushes the column
// down from its highest, about two hours in). What is left is the traverse's own resolution: its
// liquid fraction comes in steps of 0.0016 (1.7 psi at this column), and it leaves out the weight
// of the gas in the column, about 1 psi.
TEST(SimGeneratorTest, TheShotTraverseReadsTheSimulatedBuildUpsPressureBack)
{
    CWellData well;
    well.m_pdoDatumDepth = 5000.0;
    well.m_pdoPumpDepth = 4000.0;
    well.m_pdoKellyBushing = 0.0;
    well.m_pdoTbgOD = 2.875;
    well.m_pdoTbgID = 2.441;
    well.m_pdoCsgOD = 5.5;
    well.m_pdoCsgID = 4.892;
    well.m_pdoCsgPressure = 100.0;
    well.m_pdoBOPD = 50.0;
    well.m_pdoBWPD = 100.0;
    well.m_pdoOilBo = 1.2;
    well.m_pdoWaterBw = 1.0;
    well.m_pdoWaterVisc = 0.8;
    well.m_pdoNetPay = 30.0;
    const CProfileFile none(testsupport::FreshDir("traverse-reads-build-up") + "/none.ini");
    const std::shared_ptr<CBuildUpGenerator> gen = CSimScenarioBuilder::BuildUpWell(none, &well);
    ASSERT_LT(gen->GetParams().waterShare, 1.0);
    const double highest = gen->HighestColumnSeconds();
    EXPECT_GT(highest, 3600.0);
    EXPECT_LT(highest, 4.0 * 3600.0);
    const double gravity = well.GetGasGravity() > 0.0 ? well.GetGasGravity() : gen->GetParams().gasGravity;
    const double atmosphere = well.GetAtmosphericPressure();
    // The producing shot at the shut-in: the oil and water the later shots start from.
    const CBuildUpGenerator::Annulus start = gen->AnnulusAt(0.0);
    double f = kMissingValue, f2 = kMissingValue, gaseous = 0, gasFree = 0, gasFreeLevel = 0, gas = 0, level = 0,
           formation = 0, intake = 0, oil = 0, water = 0, waterTop = 0;
    CalcBHP(&well, start.levelFt, start.risePsiPerMin, start.casingPsig, gravity, true, true, false, 1.0, &f, &f2,
            &gaseous, &gasFree, nullptr, nullptr, &gasFreeLevel, &gas, &level, &formation, &intake, &oil, &water,
            &waterTop);
    EXPECT_NEAR(formation - atmosphere, gen->BottomHolePressure(0.0), 2.0) << "the producing shot";
    double lastRead = 0.0;
    // A logarithmic schedule to eight hours.
    for (double minutes = 1.0; minutes < 8.0 * 60.0; minutes *= 1.15) {
        const double seconds = minutes * 60.0;
        const CBuildUpGenerator::Annulus a = gen->AnnulusAt(seconds);
        double ff = kMissingValue, ff2 = kMissingValue, o = 0, w = 0, lengths[4] = {};
        CalcBHPWithLiquidSplit(&well, a.levelFt, a.risePsiPerMin, a.casingPsig, gravity, true, true, false, 1.0, oil,
                               water, gasFreeLevel, &ff, &ff2, &gaseous, &gasFree, nullptr, nullptr, &gasFreeLevel,
                               &gas, &level, &formation, &intake, &o, &w, &waterTop, &lengths[0], &lengths[1],
                               &lengths[2], &lengths[3]);
        oil = o;
        water = w;
        EXPECT_NEAR(ff, a.liquidFraction, 0.002) << minutes << " min";
        const double read = formation - atmosphere, played = gen->BottomHolePressure(seconds);
        // Within the fraction's step: -1.5 psi just before it steps, +0.6 just after.
        EXPECT_NEAR(read, played, 1.5) << minutes << " min";
        // The pressure keeps rising, the column's fall after its highest included.
        if (lastRead > 0.0) {
            EXPECT_GT(read, lastRead) << minutes << " min";
        }
        lastRead = read;
    }
}

