// The power analysis: its record, how it finds the stroke in a power record, the input
// check, every worked example of torque, speed variation and economics checked by hand and
// against the published horsepower relations, the counterbalance balancing and its steps,
// and the data objects its instances share.
#include "modules/dynamometer/power/analysis/CPwrTestAnalysis.h"

#include "framework/datainfo/CDataInfo.h"
#include "framework/datainfo/CDataInfoCommon.h"
#include "framework/data/CDataObject.h"
#include "framework/data/CGroupObject.h"
#include "framework/data/DataFramework.h"
#include "model/test/CAcqSet.h"
#include "model/well/CBeamPump.h"
#include "model/test/CChannel.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "model/test/CXData.h"
#include "model/MissingValue.h"

#include "support/ArchiveBytes.h"
#include "support/HandBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

using testsupport::HandBytes;

// Reads an item's number through its data info at the moment of the call, so the sharing test can
// see whose value the item is bound to: 0.77 while the first instance is bound, 0.61 once the
// second has taken over.
double Value(const CDataObject* object)
{
    double v = 0;
    object->GetDataInfo()->GetDouble(v, 0, 0);
    return v;
}

// The members are chained by pointers: the test points at the well, and each analysis is given the
// test. Declared in the order well, test, analyses, they are destroyed in the reverse order, so
// nothing outlives what it points at.
class PowerAnalysis : public testing::Test {
protected:
    void SetUp() override
    {
        InitDataFramework();
        CreateSampleHeap();
        test.SetWellData(&well);
        // With these motor and cost inputs the input check passes, and a test that wants a gap
        // blanks the one it needs. Oil and water production start missing, so the costs per barrel
        // and the system efficiency stay unset until a test enters them.
        well.m_pdoFullLoadAmps = 40;
        well.m_pdoVoltage = 480;
        well.m_pdoPowerCostConsumption = 5;
        well.m_pdoPowerCostDemand = 8;
        well.m_pdoRunTime = 24;
        well.m_pdoPhase = 3;
        well.m_pdoHerz = 60;
        well.m_pdoBOPD = kMissingValue;
        well.m_pdoBWPD = kMissingValue;
    }
    void TearDown() override
    {
        // The analyses go while the sample heap and the data framework still exist; the fixture's
        // vector would otherwise destroy them only after both were shut down.
        analyses.clear();
        DestroySampleHeap();
        ShutdownDataFramework();
    }

    // A stroke's power analysis with these power samples (and currents), 30 samples a second.
    CPwrTestAnalysis& Stroke(const std::vector<double>& power, const std::vector<double>& current = {})
    {
        auto a = std::make_unique<CPwrTestAnalysis>(&test);
        a->SetMode(1);
        a->SetSampleRate(30);
        a->SetStrokeSamples(power.data(), current.empty() ? nullptr : current.data(), static_cast<int>(power.size()));
        // The reference returned stays valid when a later call adds another analysis: a growing
        // vector moves the owning pointers, not the analyses they own. Tests hold several strokes
        // at once and rely on this.
        analyses.push_back(std::move(a));
        return *analyses.back();
    }
    // The power that gives torque t (kin-lb) at the analysis's SPM with SV 1 and EFF 0.8.
    static double PowerFor(double t, double spm)
    {
        // Inverts the torque formula by sign. Positive power drives the crank, so its torque is
        // multiplied by the efficiency, while negative power is divided by it. At 7.5 SPM a torque
        // of 75 needs 75 x 7.5 / 67.6 = 8.32 kW, and a torque of -1000 needs -1000 x 0.8 x 7.5 /
        // 84.5 = -71.0 kW.
        return t > 0 ? t * spm / (84.5 * 0.8) : t * 0.8 * spm / 84.5;
    }
    CChannel* Channel(CAcqSet* set, int number, const char* name, const std::vector<double>& values, double rate)
    {
        CChannel* ch = set->AddChannel(number, name, rate, 1, 1, 1);
        ch->SetCoefficient(1, 1.0);
        ch->SetUseEngUnits(true);
        // The buffer is made exactly as long as the vector, filled from index 0 and then given its
        // count, so the record's length equals the number of values passed. The stroke search
        // depends on that length.
        CXData* s = ch->CreateSignalData(static_cast<int32_t>(values.size()), CXData::kDouble, CXData::kFixedMode);
        s->SetDoubles(values.data(), 0, static_cast<int32_t>(values.size()));
        s->SetCount(static_cast<int32_t>(values.size()));
        return ch;
    }

    CWellData well;
    CTest test{"POWER", "POWER"};
    std::vector<std::unique_ptr<CPwrTestAnalysis>> analyses;
};

// ---- the record ------------------------------------------------------------------------------

TEST_F(PowerAnalysis, StoresVersionTwoAndLoadsVersionOneWithTheDefaults)
{
    CPwrTestAnalysis& a = Stroke({1, 2, 3});
    a.SetCurrent(1);
    a.SetEff(0.72);
    a.SetSpeedVariation(0.91);
    a.SetKeepSV(1);
    // Two version numbers, each followed by its own fields, make 4 + 4 + 4 + 4 + 8 + 8 + 4 = 36
    // bytes. A change of order or width here breaks the reading of tests already saved.
    const HandBytes expected = HandBytes().U32(2).I32(1).U32(2).I32(1).F64(0.72).F64(0.91).I32(1);
    EXPECT_EQ(testsupport::StoreBody(a), expected.Bytes());

    CPwrTestAnalysis loaded;
    EXPECT_EQ(testsupport::LoadBody(loaded, expected.Bytes()), 0u);
    EXPECT_EQ(loaded.GetMode(), 1);
    EXPECT_EQ(loaded.GetEff(), 0.72);
    EXPECT_EQ(loaded.GetSpeedVariation(), 0.91);
    EXPECT_EQ(loaded.GetKeepSV(), 1);
    EXPECT_EQ(loaded.IsCurrent(), 1);

    CPwrTestAnalysis old;
    old.SetMode(1);  // as the owning stroke sets it
    // A version 1 body ends right after its version number. Mode, efficiency and the keep-SV
    // switch are therefore not in it and must keep what the object already holds: the mode its
    // owner set, 0.8 and 0.
    EXPECT_EQ(testsupport::LoadBody(old, HandBytes().U32(2).I32(0).U32(1).Bytes()), 0u);
    EXPECT_EQ(old.GetMode(), 1);
    EXPECT_EQ(old.GetEff(), 0.8);
    EXPECT_EQ(old.GetKeepSV(), 0);
    // Its SV is then calculated: 0.95 without motor speeds.
    well.m_pdoRatedRPM = kMissingValue;
    // This instance was made without a test, and the motor speeds are reached through the test's
    // well, so the test has to be set before Calculate.
    old.SetTest(&test);
    std::vector<double> p(60, 5.0);
    old.SetSampleRate(30);
    old.SetStrokeSamples(p.data(), nullptr, 60);
    old.Calculate(1);
    EXPECT_DOUBLE_EQ(old.GetSpeedVariation(), 0.95);
}

// The efficiency is an input although it sits among calculated values. Neither a repeated
// calculation nor clearing the results may put the default 0.8 back over the user's 0.65.
TEST_F(PowerAnalysis, AnEnteredEfficiencySurvivesEveryCalculation)
{
    std::vector<double> p(240);
    for (int i = 0; i < 240; ++i)
        p[static_cast<size_t>(i)] = 10 + 5 * std::sin(2 * std::numbers::pi * i / 240);
    CPwrTestAnalysis& a = Stroke(p);
    a.SetEff(0.65);
    a.Calculate(1);
    a.Calculate(1);
    EXPECT_EQ(a.GetEff(), 0.65);
    a.ClearCalculatedValues();
    EXPECT_EQ(a.GetEff(), 0.65);
}

// ---- the stroke in a power record ------------------------------------------------------------

TEST_F(PowerAnalysis, ARecordWithinTenPercentOfItsMeanIsConstantPowerOfHalfTheSamples)
{
    CAcqSet* set = test.AddNewAcqSet("POWER");
    // The mean is about 20 kW, so the ten percent band runs from about 18 to 22. A swing of 1.9
    // stays inside it, and the single sample of 22.5 set further down is enough to leave it.
    std::vector<double> p(300);
    for (int i = 0; i < 300; ++i)
        p[static_cast<size_t>(i)] = 20 + 1.9 * std::sin(0.1 * i);
    Channel(set, 0, "POWER", p, 30);
    CPwrTestAnalysis a(&test);
    EXPECT_EQ(a.PrepareData(1), 1);
    EXPECT_EQ(a.IsConstantPower(), 1);
    EXPECT_EQ(a.GetStrokeSampleCount(), 150);
    EXPECT_EQ(a.HasCurrentData(), 0);

    // Just outside the band it varies.
    p[10] = 22.5;
    // The same analysis prepares the replaced record, so PrepareData has to read the channel
    // afresh and take back the constant-power flag it set the first time.
    set->DeleteChannelByName("POWER");
    Channel(set, 0, "POWER", p, 30);
    EXPECT_EQ(a.PrepareData(1), 1);
    EXPECT_EQ(a.IsConstantPower(), 0);
}

TEST_F(PowerAnalysis, TwoPeaksAStrokeApartGiveTheStrokeAndTheWindowStaysInTheRecord)
{
    // 600 samples at 30 Hz: the first half's largest peak at 20, and half a record later,
    // within 15 samples of 320, two peaks of which the larger is at 328.
    std::vector<double> p(600, 5.0);
    // Sample 20 beats sample 200 by 1 kW, which fixes the start of the stroke. Half the record
    // later is 20 + 300 = 320, so the second peak is sought from 305 to 335, and 328 wins over
    // 310.
    p[20] = 30.0;
    p[200] = 29.0;
    p[310] = 25.0;
    p[328] = 31.0;
    p[340] = 40.0;  // outside the window
    CAcqSet* set = test.AddNewAcqSet("POWER");
    Channel(set, 0, "POWER", p, 30);
    Channel(set, 1, "CURRENT", std::vector<double>(600, 12.0), 30);
    CPwrTestAnalysis a(&test);
    ASSERT_EQ(a.PrepareData(1), 1);
    EXPECT_EQ(a.GetStrokeSampleCount(), 328 - 20);
    EXPECT_EQ(a.HasCurrentData(), 1);
    EXPECT_NEAR(a.GetSpm(), 60.0 * 30 / 308, 1e-12);

    // The first half's peak near its end puts the window past the record: it stops there.
    set->DeleteChannelByName("POWER");
    // Here the first peak at 18 puts the centre at 18 + 20 = 38 and the window's end at 53, while
    // the last sample is 39. The search has to be cut at 39, which still holds a usable peak,
    // giving a stroke of 21 samples.
    std::vector<double> late(40, 5.0);
    late[18] = 30.0;
    late[39] = 20.0;
    Channel(set, 0, "POWER", late, 30);
    ASSERT_EQ(a.PrepareData(1), 1);
    EXPECT_EQ(a.GetStrokeSampleCount(), 39 - 18);
}

// A stroke needs at least two samples. Without one the results must stay at the missing value, not
// turn into zeros or a rate such as 60 x 30 / 1 = 1800 SPM, and balancing and moving the marker
// must do nothing harmful.
TEST_F(PowerAnalysis, NoPowerChannelOrAStrokeUnderTwoSamplesLeavesEveryResultUnset)
{
    test.AddNewAcqSet("POWER");
    CPwrTestAnalysis a(&test);
    EXPECT_EQ(a.PrepareData(1), 0);
    a.Calculate(1);
    EXPECT_EQ(a.GetStrokeSampleCount(), 0);
    EXPECT_EQ(a.GetMeaUpPeak(), kMissingValue);
    EXPECT_EQ(a.GetSpm(), kMissingValue);
    EXPECT_EQ(a.GetEconomics().inputHP, kMissingValue);
    EXPECT_EQ(a.BalanceCounterbalance(), 0);

    CPwrTestAnalysis& one = Stroke({7.0});
    one.Calculate(1);
    EXPECT_EQ(one.GetSpm(), kMissingValue);
    EXPECT_EQ(one.GetEconomics().powerAvg, kMissingValue);
    EXPECT_EQ(one.MoveMarker(1), 0.0);
}

// ---- the input check -------------------------------------------------------------------------

TEST_F(PowerAnalysis, TheInputCheckNamesEachMissingMotorAndCostInput)
{
    CPwrTestAnalysis& a = Stroke({1, 2, 3, 4});
    // The check appends to the caller's text and never clears it, so several checks can share one
    // message. With complete inputs the text comes back unchanged.
    std::string message = "before\r\n";
    EXPECT_EQ(a.CheckInputs(message), 1);
    EXPECT_EQ(message, "before\r\n");

    well.m_pdoVoltage = kMissingValue;
    message.clear();
    EXPECT_EQ(a.CheckInputs(message), 1) << "a missing voltage only warns";
    EXPECT_EQ(message, "Required input of motor voltage on Surface Equipment screen.\r\nDefaulting to 480 V in the calculations.");

    well.m_pdoFullLoadAmps = kMissingValue;
    well.m_pdoPowerCostConsumption = kMissingValue;
    well.m_pdoPowerCostDemand = kMissingValue;
    // Frequency and phase are integers and have their own missing value, different from the one
    // used for the doubles above.
    well.m_pdoHerz = CDataInfo::kMissingInt;
    well.m_pdoPhase = CDataInfo::kMissingInt;
    message.clear();
    // The result turns 0 as soon as one input without a default is missing. The lines come in a
    // fixed order, closed by the refusal, and the analysis keeps the same text and verdict for
    // later callers.
    EXPECT_EQ(a.CheckInputs(message), 0);
    EXPECT_EQ(message, "Missing: Full Load Amps\r\n"
                       "Required input of motor voltage on Surface Equipment screen.\r\nDefaulting to 480 V in the calculations."
                       "Missing: Power Cost Consumption\r\n"
                       "Missing: Power Cost Demand\r\n"
                       "Missing: Motor Hz\r\n"
                       "Missing: Motor Phase\r\n"
                       "\r\n==> Unable to perform Power Analysis!\r\n\r\n");
    EXPECT_EQ(a.GetMessages(), message);
    EXPECT_EQ(a.IsInputsComplete(), 0);
}

// ---- worked examples -------------------------------------------------------------------------

TEST_F(PowerAnalysis, TheWorkedExamplesOfTorqueAndEconomics)
{
    // Torque: a stroke of 225 samples at 30 Hz runs 8 SPM; SV held at 1.
    std::vector<double> p(225, 10.0);
    CPwrTestAnalysis& beam = Stroke(p);
    // Keeping the SV has to be switched on, or Calculate would replace the 1.0 entered here with
    // one worked out from the motor.
    beam.SetKeepSV(1);
    beam.SetSpeedVariation(1.0);
    beam.Calculate(1);
    EXPECT_DOUBLE_EQ(beam.GetSpm(), 8.0);
    struct TorqueCase {
        double power;
        bool rotaFlex;
        double torque;
    };
    // At 8 SPM and efficiency 0.8, 10 kW gives 84.5 x 10 x 0.8 / 8 = 84.5. For -10 kW the
    // efficiency divides: -845 / (0.8 x 8) = -132.03. A RotaFlex unit also divides by its chain
    // ratio: 84.5 / 5.9 = 14.32. The kind changes after Calculate, so the conversion must look it
    // up at each call.
    for (const TorqueCase& c : {TorqueCase{10, false, 84.5}, TorqueCase{-10, false, -132.03}, TorqueCase{10, true, 14.32}}) {
        well.GetBeamPump().SetGeometryKind(c.rotaFlex ? CBeamPump::kRotaFlex : CBeamPump::kConventional);
        EXPECT_NEAR(beam.TorqueFromPower(c.power), c.torque, 0.005) << c.power << (c.rotaFlex ? " RotaFlex" : " beam");
    }
    well.GetBeamPump().SetGeometryKind(CBeamPump::kConventional);
    EXPECT_EQ(beam.FormatTorqueFormula(), "Torque =  84.5  *  P [KW]  *  EFF / (SPM  *  SV)");

    // Speed variation: 1200 / 1140 RPM, peak 30 kW over an average of 10, a 40 HP motor.
    well.m_pdoSynchronousRPM = 1200;
    well.m_pdoRatedRPM = 1140;
    well.m_pdoMotorRating = 40;
    // Ninety-nine samples of 10 - 20 / 99 and one of 30 add up to 1000, so the mean is exactly 10
    // with a peak of 30. The expected SV is then 1 - (60 / 1200) x (30 - 10) / (40 x 0.746) =
    // 0.9665.
    std::vector<double> sv(100, 10.0 - 20.0 / 99);
    sv[0] = 30.0;
    CPwrTestAnalysis& motor = Stroke(sv);
    motor.Calculate(1);
    EXPECT_NEAR(motor.GetSpeedVariation(), 1 - 0.05 * 20 / 29.84, 1e-9);
    EXPECT_NEAR(motor.GetSpeedVariation(), 0.9665, 5e-5);
    // A peak of 1000 kW lifts the mean to 19.7 and would give 1 - 0.05 x 980.3 / 29.84 = -0.64.
    // The torque formula divides by SV, so it is held at 0.25 at the least.
    sv[0] = 1000.0;
    CPwrTestAnalysis& big = Stroke(sv);
    big.Calculate(1);
    EXPECT_EQ(big.GetSpeedVariation(), 0.25);

    // Economics of 10, 10, -2, -2 kW.
    CPwrTestAnalysis& e = Stroke({10, 10, -2, -2});
    e.CalcEconomics();
    const CPwrTestAnalysis::Economics& x = e.GetEconomics();
    // Generated power counts in the first average, (10 + 10 - 2 - 2) / 4 = 4, and as zero in the
    // second, 20 / 4 = 5. A month is 30 days: 4 x 24 x 30 = 2880 kWh at 5 cents is 144.00, and 5
    // kW gives 180.00. The demand charge is 6 x 8 = 48. Horsepower is kW / 0.746, gross from the 5
    // and net from the 4.
    const struct {
        const char* name;
        double value, expected, within;
    } economics[] = {
        {"average with credit", x.powerAvg, 4, 1e-12},
        {"average without credit", x.posPowerAvg, 5, 1e-12},
        {"demand", x.demandKW, 6, 1e-12},
        {"cost with credit", x.costGenCredit, 144.00, 1e-9},
        {"cost without credit", x.cost, 180.00, 1e-9},
        {"demand charge", x.demandCost, 48.00, 1e-9},
        {"gross input", x.grossInputHP, 6.70, 0.005},
        {"net input", x.inputHP, 5.36, 0.005},
        {"NEMA D", x.nemaDMotor, 9.2, 0.05},
    };
    for (const auto& row : economics)
        EXPECT_NEAR(row.value, row.expected, row.within) << row.name;
    EXPECT_EQ(x.costBBLOil, kMissingValue) << "no production";
    EXPECT_EQ(x.costBBLLiquid, kMissingValue);
    EXPECT_EQ(x.thermalAmps, kMissingValue) << "no current";
    EXPECT_EQ(x.systemEfficiency, kMissingValue);

    well.m_pdoBOPD = 50;
    well.m_pdoBWPD = 150;
    // Costs per barrel are in cents and use the energy cost without credit plus the demand charge:
    // 180 + 48 = 228. Over 30 days that is 22800 / (50 x 30) = 15.2 for oil and 22800 / (200 x 30)
    // = 3.8 for all liquid.
    e.CalcEconomics();
    EXPECT_NEAR(e.GetEconomics().costBBLOil, 15.2, 1e-9);
    EXPECT_NEAR(e.GetEconomics().costBBLLiquid, 3.8, 1e-9);
    well.m_pdoBOPD = kMissingValue;
    // Missing oil makes the oil cost missing but is left out of the liquid sum, which goes on with
    // the 150 barrels of water.
    e.CalcEconomics();
    EXPECT_EQ(e.GetEconomics().costBBLOil, kMissingValue) << "oil alone missing";
    EXPECT_NEAR(e.GetEconomics().costBBLLiquid, 228.0 * 100 / (150 * 30), 1e-9);

    // kVA of 20 A: three-phase at 480 V, single-phase at 240 V.
    for (const auto& [phase, volts, kva] : {std::tuple{3, 480.0, 16.6}, std::tuple{1, 240.0, 4.8}}) {
        // Three-phase power takes the root of three: 1.732 x 480 x 20 / 1000 = 16.6 kVA.
        // Single-phase does not: 240 x 20 / 1000 = 4.8. The last pass leaves the well at one phase
        // and 240 V for the power factor case below.
        well.m_pdoPhase = phase;
        well.m_pdoVoltage = volts;
        CPwrTestAnalysis& k = Stroke({10, 10, 10, 10}, {20, 20, 20, 20});
        k.CalcEconomics();
        EXPECT_NEAR(k.GetEconomics().avgKVA, kva, 0.05) << phase;
        EXPECT_NEAR(k.GetEconomics().thermalAmps, 20, 1e-12);
    }
    // Small currents make the power factor pass 100 %: it shows 100.
    CPwrTestAnalysis& pf = Stroke({10, 10, 10, 10}, {0.5, 0.5, 0.0, 0.5});
    pf.CalcEconomics();
    EXPECT_EQ(pf.GetEconomics().avgPowerFactor, 100.0);
}

TEST_F(PowerAnalysis, TheTorqueConstantIsThePublishedHorsepowerRelation)
{
    // torque (in-lb) = 63,025 x HP / RPM, with HP = kW / 0.7457 and the crank turning once a
    // stroke: 84.5 kin-lb per kW per SPM, to a part in 4000.
    const double published = 63025.0 / 0.7457 / 1000.0;
    // The published relation gives 84.518, so the rounded 84.5 is off by about 2.1 parts in
    // 10,000, just inside the tolerance used throughout this test.
    EXPECT_NEAR(84.5 / published, 1.0, 2.5e-4);
    std::vector<double> p(225, 10.0);
    CPwrTestAnalysis& a = Stroke(p);
    a.SetKeepSV(1);
    a.SetSpeedVariation(1.0);
    a.SetEff(1.0);
    a.Calculate(1);
    EXPECT_NEAR(a.TorqueFromPower(10.0) / (published * 10.0 / 8.0), 1.0, 2.5e-4);
    // The constant torque of the same power: 84500 x kW x efficiency / RPM in in-lb.
    a.SetRpm(8.0);
    // The constant torque has its own efficiency and RPM, separate from the stroke's, and its
    // result is in in-lb, not kin-lb: 84500 x 10 / 8 = 105,625.
    a.SetDriveEfficiency(1.0);
    a.CalcConstantTorque();
    EXPECT_NEAR(a.GetConstantTorque() / (63025.0 * (10.0 / 0.7457) / 8.0), 1.0, 2.5e-4);
}

TEST_F(PowerAnalysis, SystemEfficiencyIsHydraulicOverNetInputHorsepower)
{
    // Hydraulic horsepower 7.36e-6 Q SG L (Q barrels a day while pumping, L feet).
    well.m_pdoDatumDepth = 6000;
    well.m_pdoProducingBHP = 500;
    well.m_pdoBOPD = 40;
    well.m_pdoBWPD = 160;
    well.m_pdoOilAPI = 35;
    well.m_pdoSG_Water = 1.05;
    // Pumping half the day must lift the same barrels at twice the rate. At 24 hours q is 200, the
    // specific gravity 1.010, the lift 4857 ft and the hydraulic power 7.22 HP, against 26.8 HP
    // net input: 26.9 %. At 12 hours q is 400 and the efficiency doubles.
    for (double runTime : {24.0, 12.0}) {
        well.m_pdoRunTime = runTime;
        CPwrTestAnalysis& a = Stroke({20, 25, 15, 20}, {30, 32, 28, 30});
        a.CalcEconomics();
        const double r = runTime / 24;
        const double sgOil = 141.5 / (35 + 131.5);
        const double q = 200 / r;
        const double sg = (sgOil * 40 + 1.05 * 160) / 200;
        const double lift = 6000 - 500 / (0.433 * sg);
        const double hydraulic = 7.36e-6 * q * sg * lift;
        const double netInput = 20 / 0.746;
        EXPECT_NEAR(a.GetEconomics().systemEfficiency / (hydraulic / netInput * 100), 1.0, 3e-3) << runTime;
    }
    // A unit that generates as much as it draws: no efficiency rather than a division by 0.
    CPwrTestAnalysis& gen = Stroke({10, -10, 10, -10}, {5, 5, 5, 5});
    gen.CalcEconomics();
    EXPECT_EQ(gen.GetEconomics().systemEfficiency, kMissingValue);
    // Below 0.01 % it shows 0.
    well.m_pdoDatumDepth = 0.01;
    well.m_pdoProducingBHP = 0;
    CPwrTestAnalysis& tiny = Stroke({20, 25, 15, 20}, {30, 32, 28, 30});
    tiny.CalcEconomics();
    EXPECT_EQ(tiny.GetEconomics().systemEfficiency, 0.0);
}

// ---- balancing -------------------------------------------------------------------------------

TEST_F(PowerAnalysis, BalancingFindsTheCounterbalanceTheCurveWasBuiltWith)
{
    // A balanced curve with equal peaks at a quarter and three quarters, unbalanced by C0.
    const int n = 240;  // 7.5 SPM at 30 Hz
    const double c0 = 15.0, spm = 7.5;
    well.GetBeamPump().SetCounterweightWeight(3000);
    std::vector<double> p(n);
    for (int i = 0; i < n; ++i) {
        const double s = std::sin(2 * std::numbers::pi * i / n);
        // At a quarter of the stroke s is 1 and at three quarters it is -1, so the term -c0 * s
        // lowers one peak and raises the other by 15. Adding a counterbalance change of 15 x s
        // undoes it, which is the answer balancing has to find.
        p[static_cast<size_t>(i)] = PowerFor(50 + 40 * s * s - c0 * s, spm);
    }
    CPwrTestAnalysis& a = Stroke(p);
    a.SetKeepSV(1);
    a.SetSpeedVariation(1.0);
    a.Calculate(1);
    EXPECT_EQ(a.BalanceCounterbalance(), 1);
    const double* m = a.GetMeasuredTorque();
    // By hand: 50 + 40 - 15 at a quarter of the stroke, 50 + 40 + 15 at three quarters.
    EXPECT_NEAR(a.GetMeaUpPeak(), 75.0, 1e-9);
    EXPECT_NEAR(a.GetMeaDownPeak(), 105.0, 1e-9);
    const double larger = std::max(a.GetMeaUpPeak(), a.GetMeaDownPeak());
    // Balancing stops when the two peaks differ by at most 1 % of the larger measured one, here
    // 1.05 kin-lb. The change it finds is therefore 15 only to within that tolerance.
    EXPECT_LE(std::fabs(a.GetBalDownPeak() - a.GetBalUpPeak()), std::fabs(larger * 0.01));
    EXPECT_NEAR(a.GetCBChange(), c0, 0.01 * larger);
    EXPECT_NEAR(a.GetCBChangeForBalance(), c0, 0.01 * larger);
    EXPECT_EQ(a.GetMarkerTorque(), m[a.GetMarker()]);
    // Counterweight factor 3000: 15 kin-lb is 5 inches.
    EXPECT_NEAR(a.GetDistanceToMove(), a.GetCBChangeForBalance() * 1000 / 3000, 1e-9);
    EXPECT_EQ(a.GetMovementWord(), "IN");
    EXPECT_EQ(a.GetChangeWord(), "DECREASE");
    EXPECT_DOUBLE_EQ(a.GetCBStep(), 2.0 * 3000 / 1000);

    // Results by name and number, each its own value.
    const std::pair<const char*, double> named[] = {
        {"Balanced Downstroke Peak", a.GetBalDownPeak()},
        {"Balanced Upstroke Peak", a.GetBalUpPeak()},
        {"Measured Upstroke Peak", a.GetMeaUpPeak()},
        {"Measured Downstroke Peak", a.GetMeaDownPeak()},
        {"Counter Balance Change for Balanced Torque", a.GetCBChangeForBalance()},
    };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(CPwrTestAnalysis::GetResultName(i), named[i].first);
        char expected[64];
        std::snprintf(expected, sizeof expected, "%lg", named[i].second);
        EXPECT_EQ(a.GetResultText(named[i].first), expected);
    }
    // Result numbers are not the indexes of the names: name 2 is value 7 and name 4 is value 11. A
    // number or name outside the set gives the missing value or an empty text.
    EXPECT_EQ(a.GetResultValue(7), a.GetMeaUpPeak());
    EXPECT_EQ(a.GetResultValue(11), a.GetCBChangeForBalance());
    EXPECT_EQ(a.GetResultValue(12), kMissingValue);
    EXPECT_EQ(a.GetResultText("PPRL"), "");
    EXPECT_EQ(CPwrTestAnalysis::GetResultName(5), "ITEM NOT FOUND");
}

TEST_F(PowerAnalysis, ACurveStillOutOfBalanceAfterFifteenIterationsReturnsZero)
{
    // Peaks pinned where the sine is small (the ends of the search windows), and a larger peak
    // near 0: each iteration closes less than half of the gap, and 1 % of it is tiny.
    const int n = 240, margin = 15;
    const double spm = 7.5;
    std::vector<double> p(n);
    for (int i = 0; i < n; ++i) {
        // The peaks stand at samples 15 and 224, where the sine is only 0.38 and -0.41. Closing
        // the gap of 1001 takes a change of about 1268, whose sine rises by at most 33 a sample.
        // The slopes of 50 are steeper, so the peaks cannot wander to where the sine is larger.
        const double t = i < n / 2 ? -1000 - 50.0 * std::abs(i - margin) : 1 - 50.0 * std::abs(i - (n - margin - 1));
        p[static_cast<size_t>(i)] = PowerFor(t, spm);
    }
    CPwrTestAnalysis& a = Stroke(p);
    a.SetKeepSV(1);
    a.SetSpeedVariation(1.0);
    a.Calculate(1);
    EXPECT_EQ(a.GetMargin(), margin);
    EXPECT_EQ(a.BalanceCounterbalance(), 0);
    EXPECT_GT(std::fabs(a.GetBalDownPeak() - a.GetBalUpPeak()), 0.01);
    EXPECT_NE(a.GetBalUpPeak(), kMissingValue) << "the 15th iteration's results are shown";
}

// A RotaFlex unit's counterbalance acts as a square wave: the whole change is added through the
// first half of the stroke and taken off through the second. Hence no margin at the ends and a
// weight found from the peak's shift over the counterweight distance.
TEST_F(PowerAnalysis, ARotaFlexUnitShiftsTheHalvesByPlusAndMinusC)
{
    well.GetBeamPump().SetGeometryKind(CBeamPump::kRotaFlex);
    const int n = 240;
    std::vector<double> p(n);
    for (int i = 0; i < n; ++i)
        p[static_cast<size_t>(i)] = 5 + 3 * std::sin(2 * std::numbers::pi * i / n) + 0.5 * std::cos(6.0 * i / n);
    CPwrTestAnalysis& a = Stroke(p);
    a.SetKeepSV(1);
    a.SetSpeedVariation(1.0);
    a.Calculate(1);
    EXPECT_EQ(a.GetMargin(), 0);
    EXPECT_EQ(a.GetChainRatio(), 5.9);
    EXPECT_EQ(a.GetCounterweightDistance(), 16.8);
    const double c = a.GetCBChange();
    for (int i = 0; i < n; ++i)
        EXPECT_NEAR(a.GetBalancedTorque()[i] - a.GetMeasuredTorque()[i], i < n / 2 ? c : -c, 1e-9) << i;
    EXPECT_NEAR(a.GetRotaFlexWeight(), std::fabs((a.GetBalUpPeak() - a.GetMeaUpPeak()) / 16.8), 1e-12);
    EXPECT_EQ(a.GetChangeWord(), c > 0 ? "Removed" : "Added");
    EXPECT_EQ(a.GetCBStep(), 0.5);
    EXPECT_EQ(a.FormatTorqueFormula(), "Torque =  84.5  *  P [KW]  *  EFF / (SPM  *  CR  *  SV)");

    // Entered, the unit's dimension P is the chain ratio and A the counterweight distance.
    well.GetBeamPump().SetGeometry(20.0, kMissingValue, 4.5, kMissingValue, kMissingValue);
    a.CalcMeasuredTorque();
    EXPECT_EQ(a.GetChainRatio(), 4.5);
    EXPECT_EQ(a.GetCounterweightDistance(), 20.0);
    // The new geometry is picked up by CalcMeasuredTorque alone. The first power is 5.5 kW, so the
    // torque is 84.5 x 5.5 x 0.8 / (7.5 x 4.5) = 11.0.
    EXPECT_NEAR(a.GetMeasuredTorque()[0], 84.5 * p[0] * 0.8 / (a.GetSpm() * 4.5), 1e-9);
}

TEST_F(PowerAnalysis, ManualStepsUpAndDownCancel)
{
    const int n = 240;
    std::vector<double> p(n);
    for (int i = 0; i < n; ++i)
        p[static_cast<size_t>(i)] = 12 + 6 * std::sin(2 * std::numbers::pi * i / n);
    CPwrTestAnalysis& a = Stroke(p);
    a.Calculate(1);
    // Balancing leaves the curve of its last iteration and C corrected once more: a step
    // down and up lays the curve of that C.
    const double c = a.GetCBChange();
    a.StepCounterbalance(0);
    a.StepCounterbalance(1);
    EXPECT_NEAR(a.GetCBChange(), c, 1e-12);
    const double up = a.GetBalUpPeak(), down = a.GetBalDownPeak();
    // The balanced torque is copied out because the next step rewrites the analysis's own array.
    const std::vector<double> before(a.GetBalancedTorque(), a.GetBalancedTorque() + n);
    a.StepCounterbalance(1);
    EXPECT_DOUBLE_EQ(a.GetCBChange(), c + a.GetCBStep());
    for (int i = 0; i < n; i += 30)
        EXPECT_NEAR(a.GetBalancedTorque()[i] - before[static_cast<size_t>(i)],
                    a.GetCBStep() * std::sin(2 * std::numbers::pi * i / n), 1e-9);
    a.StepCounterbalance(0);
    EXPECT_NEAR(a.GetCBChange(), c, 1e-12);
    EXPECT_NEAR(a.GetBalUpPeak(), up, 1e-9);
    EXPECT_NEAR(a.GetBalDownPeak(), down, 1e-9);
    for (int i = 0; i < n; ++i)
        EXPECT_NEAR(a.GetBalancedTorque()[i], before[static_cast<size_t>(i)], 1e-9);
}

TEST_F(PowerAnalysis, TheCursorAndTheMarkerStopShortOfTheEnds)
{
    std::vector<double> p(200, 0.0);
    for (int i = 0; i < 200; ++i)
        p[static_cast<size_t>(i)] = 10 + std::sin(i * 0.05);
    CAcqSet* set = test.AddNewAcqSet("POWER");
    Channel(set, 0, "POWER", p, 30);
    CPwrTestAnalysis a(&test);
    a.Calculate(1);
    const int n = a.GetStrokeSampleCount();
    ASSERT_GT(n, 10);
    a.SetCursorStep(1);  // a step of 4 with the multiplier
    // From n - 3 a step of 4 would reach n + 1, and from 3 it would reach -1. The cursor stops at
    // n - 2 and 1 instead, one sample short of each end, and a move of 0 puts it in the middle.
    a.SetCursor(n - 3);
    a.MoveCursor(1);
    EXPECT_EQ(a.GetCursorPosition(), n - 2);
    a.SetCursor(3);
    EXPECT_DOUBLE_EQ(a.MoveCursor(-1), 1.0 / 30);
    EXPECT_EQ(a.GetCursorPosition(), 1);
    a.MoveCursor(0);
    EXPECT_EQ(a.GetCursorPosition(), n / 2);
    a.UpdateMarkerValues();
    EXPECT_EQ(a.GetCursorPower(), p[static_cast<size_t>(n / 2)]);
    EXPECT_EQ(a.GetCursorTorque(), a.TorqueFromPower(p[static_cast<size_t>(n / 2)]));

    // A hundred moves are meant to run well past either end, so what is tested is the stop,
    // whatever the marker's step.
    for (int k = 0; k < 100; ++k)
        a.MoveMarker(1);
    EXPECT_EQ(a.GetMarker(), n - 2);
    for (int k = 0; k < 100; ++k)
        a.MoveMarker(-1);
    EXPECT_EQ(a.GetMarker(), 1);
    EXPECT_EQ(a.GetMarkerTorque(), a.GetMeasuredTorque()[1]);
}

// ---- the shared data objects -----------------------------------------------------------------

TEST_F(PowerAnalysis, TwoInstancesShareOneSetOfItemsWhichOutlivesTheFirst)
{
    // The first instance alive makes the 35 shared items and is the one that lists data objects; a
    // second finds them made and lists none. Binding points the items at one instance's values, so
    // the items always show a single analysis at a time.
    auto first = std::make_unique<CPwrTestAnalysis>();
    CGroupObject* group = CPwrTestAnalysis::GetGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetChildCount(), 35);
    EXPECT_EQ(first->GetDataObjects().size(), 5u);
    auto second = std::make_unique<CPwrTestAnalysis>();
    EXPECT_EQ(CPwrTestAnalysis::GetGroup(), group) << "the second makes no items";
    EXPECT_EQ(group->GetChildCount(), 35);
    EXPECT_TRUE(second->GetDataObjects().empty());

    CDataObject* eff = CPwrTestAnalysis::FindItem("s_pdoEfficiency");
    ASSERT_NE(eff, nullptr);
    second->SetEff(0.61);
    first->SetEff(0.77);
    first->BindDataObjects();
    EXPECT_EQ(Value(eff), 0.77);
    // The first goes while the items are bound to it: they now read the second.
    first.reset();
    // The group and its items must be the same objects as before, since screens may hold pointers
    // to them. They go with the last instance, after which lookups give null.
    EXPECT_EQ(CPwrTestAnalysis::GetGroup(), group);
    EXPECT_EQ(CPwrTestAnalysis::FindItem("s_pdoEfficiency"), eff);
    EXPECT_EQ(Value(eff), 0.61);
    second.reset();
    EXPECT_EQ(CPwrTestAnalysis::GetGroup(), nullptr);
    EXPECT_EQ(CPwrTestAnalysis::FindItem("s_pdoEfficiency"), nullptr);

    // A new first instance makes them again, with their units and formats.
    CPwrTestAnalysis again;
    CDataObject* sv = CPwrTestAnalysis::FindItem("s_pdoSpeedVariation");
    ASSERT_NE(sv, nullptr);
    EXPECT_EQ(sv->GetCaption(), "Speed Variation");
    std::string typed = "1.5";
    EXPECT_EQ(sv->Validate(typed, 0, 0), 0) << "outside 0.1 to 1.0 is refused";
}

} // namespace
