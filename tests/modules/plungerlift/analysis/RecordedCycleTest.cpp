// A recorded cycle of the simulator's plunger-lift well, marked at the generator's events,
// with the first two collar strikes marked by hand and the rest auto-selected: every collar
// lands on its strike, none below the liquid, and the fall speeds through the gas and the
// liquid and the rise speed come out as the generator's, at a slow and a fast fall. On a well
// with pipes, the cycle's gas and liquid come out as the simulated well's too.
#include "../PLiftFixture.h"
#include "../PlungerWell.h"

#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "simulator/CPlungerLiftGenerator.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>

using namespace plifttest;

namespace {

struct Speeds {
    double fall, liquidFall, rise;  // ft/min
};

// The cycle after the first opening, as sample indexes of the recording.
struct Events {
    int opens, arrives, closes, hitsLiquid, onBottom, opensAgain;
};

class RecordedCycle : public PLiftFixture {
protected:
    static constexpr double r = 30.0;
    static int At(double seconds) { return static_cast<int>(std::lround(seconds * r)); }

    // The simulator's well of the profile lines, on the session's well record when asked.
    void Simulate(const std::string& extra, bool onTheWell, const char* noiseVolts)
    {
        std::ofstream(dir + "sim.ini") << "[Simulator]\nScenario=plunger\nNoiseVolts=" << noiseVolts << "\n" << extra;
        CProfileFile profile(dir + "sim.ini");
        CWellData* well = onTheWell ? session->GetWellData() : nullptr;
        if (well)
            FillPlungerWell(*well);
        scenario = CSimScenarioBuilder::FromProfile(profile, "Model K3", well);
        gen = CSimScenarioBuilder::PlungerWell(profile, well);
    }

    // Recorded through the manager from the first sample to past the second opening, then
    // marked at the generator's events, the collars of the wellhead and the first joint
    // clicked and the rest auto-selected.
    CPLiftTestAnalysis& RecordAndMark()
    {
        const double cycle = gen->CycleSeconds();
        const double fall = gen->HitsLiquidOffset() + gen->GetParams().liquidFt / gen->GetParams().liquidFallFtPerMin * 60.0;
        const double shutIn = gen->GetParams().shutInMinutes * 60.0;
        ev = {At(fall + shutIn), At(gen->ArrivalOffset()), At(cycle), At(cycle + gen->HitsLiquidOffset()),
              At(cycle + fall), At(cycle + fall + shutIn)};
        manager->CreateTest();
        manager->PrepareAcqSets();
        manager->BeginAcquisition();
        for (int64_t i = 0; i < ev.opensAgain + 3000; i += 3) {
            Feed(i, 3);
            manager->ProcessData();
        }
        CTest* test = manager->GetTest();
        EXPECT_NE(test->GetWellData(), nullptr);
        FillPlungerWell(*test->GetWellData());
        test->GetWellData()->m_pdoPumpDepth = gen->GetParams().depthFt;
        CPLiftTestAnalysis& a = *manager->GetTestAnalysis();
        manager->StopDevice();
        manager->SetCompleted();
        a.PrepareData(1);
        a.SetMarkerAIndex(ev.opens);
        a.SetMarker1Index(ev.arrives - At(10.0));
        a.SetMarker2Index(ev.arrives);
        a.SetMarkerBIndex(ev.closes);
        a.SetMarker3Index(ev.hitsLiquid);
        a.SetMarker4Index(ev.onBottom);
        a.SetMarkerCIndex(ev.opensAgain);
        a.InitCollarView();
        for (int k : {0, 1}) {
            a.m_CollarCursor.SetIndex(ev.closes + At(gen->CollarStrikeOffset(k)));
            a.AddCollar();
        }
        a.AutoSelectCollars();
        a.CalcCollarVelocities();
        return a;
    }

    std::shared_ptr<CPlungerLiftGenerator> gen;
    Events ev{};
};

class SimulatedCycle : public RecordedCycle, public testing::WithParamInterface<Speeds> {};

} // namespace

TEST_P(SimulatedCycle, MarkedAndAutoSelectedGivesTheGeneratorsFallAndRiseSpeeds)
{
    const Speeds speeds = GetParam();
    char extra[160];
    std::snprintf(extra, sizeof extra,
                  "FallFtPerMin=%g\nLiquidFallFtPerMin=%g\nRiseFtPerMin=%g\nShutInMinutes=5\nAfterflowMinutes=5\n",
                  speeds.fall, speeds.liquidFall, speeds.rise);
    Simulate(extra, false, "0.0001");
    const CPlungerLiftGenerator::Params& p = gen->GetParams();
    CPLiftTestAnalysis& a = RecordAndMark();
    // One collar a joint down from the top of the tubing to the liquid, each at the
    // generator's strike (auto-select adds a find one sample late), none past [3].
    const int strikes = static_cast<int>((p.depthFt - p.liquidFt) / p.jointFt) + 1;
    EXPECT_NEAR(a.GetCollarCount(), strikes, 1);
    for (int k = 0; k < a.GetCollarCount(); ++k) {
        EXPECT_NEAR(a.GetCollars()[static_cast<size_t>(k)]->GetIndex(), ev.closes + gen->CollarStrikeOffset(k) * r, 2.5)
            << "collar " << k;
        EXPECT_LT(a.GetCollars()[static_cast<size_t>(k)]->GetIndex(), a.GetMarker3Index());
    }
    EXPECT_NEAR(a.m_dGasAvgPlungerVel, -p.fallFtPerMin, 0.01 * p.fallFtPerMin);
    // Depths count from the first collar, the top of the tubing: the liquid stands where the
    // generator put it, and the plunger falls through it at the generator's speed.
    EXPECT_NEAR(a.m_dDepthAtLiquid, p.depthFt - p.liquidFt, 2.0 * p.fallFtPerMin / 60.0 / r + 1.0);
    EXPECT_NEAR(a.m_dLiqAvgPlungerVel, -p.liquidFallFtPerMin, 0.01 * p.liquidFallFtPerMin);
    EXPECT_NEAR(a.GetAvgRiseVelocity(), p.riseFtPerMin, 0.01 * p.riseFtPerMin);
}

INSTANTIATE_TEST_SUITE_P(SlowAndFastFall, SimulatedCycle, testing::Values(Speeds{200.0, 100.0, 800.0}, Speeds{3000.0, 500.0, 1200.0}));

// The simulated well on the session's well record (6000 ft of 2 3/8 in tubing in 5 1/2 in
// casing), with the simulator's noise, the formation's 250 Mscf/D and its 300 ft gaseous slug,
// the gas gravity the simulator was given entered: the shut-in's balance gives the formation's rate, shared by the
// annulus and the tubing, the line carries nothing while shut in and about the formation's gas
// late in the afterflow; the opening blows the tubing down into the line; the liquid lifted a
// cycle is the slug's gas-free liquid.
TEST_F(RecordedCycle, TheSimulatedWellsGasAndLiquidComeOutOfItsCycle)
{
    Simulate("FallFtPerMin=600\nShutInMinutes=5\nRiseFtPerMin=1200\nAfterflowMinutes=5\n", true, "0.0001");
    const CPlungerLiftGenerator::Params& p = gen->GetParams();
    CPLiftTestAnalysis& a = RecordAndMark();
    a.m_dGasGravity = p.gasGravity;
    a.CalcDynamicIPR();
    const int s = 1800;  // a minute's step
    const double q = p.formationMscfPerDay;
    // Shut in, the tubing filled: every minute from four after [B] to the last before the next
    // opening (whose rate is the fit's). (The
    // tubing's gas reaches down to the gas-free level of the current position; at [A] that is
    // the level at the hit, a slug's height above the shut-in's, and the tubing's share reads
    // 4 % small; the noise of the transducers moves a minute's rate by half a Mscf/D.)
    for (int i = ev.closes + 4 * s; i < ev.opensAgain - s; i += s) {
        const int at = i - ev.opens;
        const double casing = a.GetCasingGasRate(at), tubing = a.GetTubingGasRate(at);
        EXPECT_NEAR(a.GetFormationGasRate(at), q, 0.015 * q) << at;
        EXPECT_NEAR(casing + tubing, a.GetFormationGasRate(at), 1e-6) << at;
        EXPECT_GT(tubing, 0.0) << at;
        EXPECT_GT(casing, tubing) << "the annulus holds the most gas";
        EXPECT_NEAR(a.GetFlowLineGasRate(at), 0.0, 1e-6) << at;
    }
    // The fit over the shut-in: its mean rate, close to the formation's (its first minute
    // reaches into the tubing's filling).
    EXPECT_NEAR(a.m_dAvgFormationRate, q, 0.03 * q);
    // The afterflow's last minute: the casing nearly level, the line carries the formation's gas.
    const int late = ev.closes - s - ev.opens;
    EXPECT_NEAR(a.GetFlowLineGasRate(late), q, 0.03 * q);
    EXPECT_NEAR(a.GetFormationGasRate(late), a.m_dAvgFormationRate, 1e-6);
    // The opening: the tubing loses its gas above the slug, the line takes it.
    EXPECT_LT(a.GetTubingGasRate(s), -200.0);
    EXPECT_GT(a.GetFlowLineGasRate(s), -a.GetTubingGasRate(s));
    // The liquid: the slug's fraction from the tubing's build-up, its gas-free height at the
    // hit, and the barrels a cycle and a day.
    a.m_nCurrentStep = (ev.onBottom - ev.opens) / s + 2;
    a.CalcCurrentValues(1);
    EXPECT_EQ(a.m_strOperationCycle, "Shut-In");
    EXPECT_NEAR(a.m_dPercentLiquidAtHit, 100.0 * gen->SlugLiquidFraction(), 0.5);
    EXPECT_NEAR(a.m_dGasFreeHeight, gen->SlugGasFreeFt(), 0.02 * gen->SlugGasFreeFt());
    EXPECT_NEAR(a.m_dSTBPerCycle, gen->SlugBarrels(), 0.03 * gen->SlugBarrels());
    EXPECT_NEAR(a.m_dRateSTBPerDay, a.m_dSTBPerCycle * 86400.0 / gen->CycleSeconds(), 0.002 * a.m_dRateSTBPerDay);
    EXPECT_NEAR(a.m_dDpDt, gen->ShutInBuildUpPsiPerMin((a.GetMarkerAIndex() + a.m_nCurrentStep * s) / r - gen->CycleSeconds()), 0.05);
    std::printf("formation %.1f (mean %.1f), shut-in casing %s tubing %s, afterflow line %.1f, opening tubing %.0f line %.0f; "
                "liquid %.2f %%, gas-free %.1f ft, %.3f STB a cycle (simulator %.3f), %.1f STB/D\n",
                a.GetFormationGasRate(ev.closes + 5 * s - ev.opens), a.m_dAvgFormationRate, a.m_strCasingFlowRate.c_str(),
                a.m_strTubingFlowRate.c_str(), a.GetFlowLineGasRate(late), a.GetTubingGasRate(s), a.GetFlowLineGasRate(s),
                a.m_dPercentLiquidAtHit, a.m_dGasFreeHeight, a.m_dSTBPerCycle, gen->SlugBarrels(), a.m_dRateSTBPerDay);
}

// The operator's way with a new well: its pipes typed, its depths not yet, a recording made,
// the depths (6000 ft for the intake and the formation) typed afterwards. The simulated well is
// the one the record's pipes and temperatures make at those depths, so the shut-in's formation
// rate is the simulator's 250 Mscf/D and level, as for a recording made with the depths in
// (the simulated well was once ideal gas in its own pipes at 120 F then, and the analysis of
// the entered well gave 285 climbing to 322 Mscf/D through the shut-in).
TEST_F(RecordedCycle, ARecordingMadeBeforeTheDepthsWereTypedGivesTheFormationsGasOnceTheyAre)
{
    std::map<bool, std::vector<double>> rates;
    for (const bool depthsFirst : {true, false}) {
        std::ofstream(dir + "sim.ini") << "[Simulator]\nScenario=plunger\nNoiseVolts=0.0001\n";
        CProfileFile profile(dir + "sim.ini");
        CWellData* well = session->GetWellData();
        FillPlungerWell(*well);
        well->m_pdoPumpDepth = depthsFirst ? 6000.0 : kMissingValue;
        well->m_pdoDatumDepth = depthsFirst ? 6000.0 : kMissingValue;
        scenario = CSimScenarioBuilder::FromProfile(profile, "Model K3", well);
        gen = CSimScenarioBuilder::PlungerWell(profile, well);
        CPLiftTestAnalysis& a = RecordAndMark();
        a.GetWellData()->m_pdoPumpDepth = 6000.0;
        a.GetWellData()->m_pdoDatumDepth = 6000.0;
        a.m_dGasGravity = gen->GetParams().gasGravity;
        a.ClearVolumeCaches();
        a.CalcDynamicIPR();
        const double q = gen->GetParams().formationMscfPerDay;
        const int s = 1800;
        for (int i = ev.closes + 4 * s; i < ev.opensAgain - s; i += s) {
            rates[depthsFirst].push_back(a.GetFormationGasRate(i - ev.opens));
            EXPECT_NEAR(rates[depthsFirst].back(), q, 0.015 * q) << (depthsFirst ? "depths first " : "depths after ") << i;
        }
        EXPECT_NEAR(a.m_dAvgFormationRate, q, 0.015 * q);
        EXPECT_NEAR(rates[depthsFirst].back(), rates[depthsFirst].front(), 0.01 * q) << "level through the shut-in";
        manager->Reset();
    }
    ASSERT_EQ(rates[true].size(), rates[false].size());
    for (size_t k = 0; k < rates[true].size(); ++k)
        EXPECT_NEAR(rates[false][k], rates[true][k], 1e-3) << "the same well either way, minute " << k;
}
