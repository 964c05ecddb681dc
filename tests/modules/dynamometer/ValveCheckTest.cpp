// The valve check: stored markers, the still stretches found in the acceleration and the
// markers placed on them, the travelling valve's leakage against the volume the rods' stretch
// sweeps, calibration to the standing valve, and records too short for their markers.
#include "modules/dynamometer/analysis/CValveTestAnalysis.h"

#include "model/test/CSensor.h"
#include "model/MissingValue.h"
#include "modules/dynamometer/DynamometerModule.h"
#include "modules/dynamometer/analysis/cards/RodFluidLoads.h"
#include "modules/dynamometer/DynoFixture.h"
#include "support/ArchiveBytes.h"
#include "support/HandBytes.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <numbers>

using testsupport::HandBytes;

namespace {

constexpr double kRate = 30.0;
constexpr int kUnset = CDataInfo::kMissingInt;

class ValveCheck : public dynofixture::Environment {
protected:
    void SetUp() override
    {
        Environment::SetUp();
        dynamometer::RegisterAnalyses();
        test = AddTest("DYNAMOMETER", "VALVE", "VALVE");
        set = test->FindAcqSet("VALVE");
    }
    CValveTestAnalysis& Analysis() { return *dynamic_cast<CValveTestAnalysis*>(test->GetTestAnalysis()); }

    // 10 s moving, 20 s still on the travelling valve (load falling from 8 klbf by 0.01 klbf
    // a second), 10 s moving, 20 s still on the standing valve (3 klbf), 10 s moving.
    void Record(bool withAccel = true)
    {
        std::vector<double> accel, load;
        auto moving = [&](int n) {
            for (int i = 0; i < n; ++i) {
                accel.push_back(40.0 * std::sin(2 * std::numbers::pi * i / 60.0));
                load.push_back(5.0 + 3.0 * std::sin(i * 0.2));
            }
        };
        auto still = [&](int n, double level, double fall) {
            for (int i = 0; i < n; ++i) {
                accel.push_back(0.5);
                load.push_back(level - fall * i / kRate);
            }
        };
        moving(300);
        still(600, 8.0, 0.01);
        moving(300);
        still(600, 3.0, 0.0);
        moving(300);
        dynofixture::AddChannel(set, 10, "LOAD", load, kRate);
        if (withAccel)
            dynofixture::AddChannel(set, 12, "ACCEL", accel, kRate);
    }

    CTest* test = nullptr;
    CAcqSet* set = nullptr;
};

TEST_F(ValveCheck, StoresVersionTwoAndReadsVersionOneWithoutTheCalibrationFlag)
{
    CValveTestAnalysis& a = Analysis();
    a.SetMarkerStep(7);
    a.SetTravellingValveMarker(100);
    a.SetTravellingValveMultiplier(3);
    a.SetTravellingValveInterval(150);
    a.SetStandingValveMarker(400);
    a.SetStandingValveMultiplier(2);
    a.SetCalibrateToSV(1);
    const HandBytes v2 = HandBytes().U32(2).I32(0).U32(2).I32(7).I32(100).I32(3).I32(150).I32(400).I32(2).I32(1);
    EXPECT_EQ(testsupport::StoreBody(a), v2.Bytes());

    const HandBytes v1 = HandBytes().U32(2).I32(1).U32(1).I32(7).I32(100).I32(3).I32(150).I32(400).I32(2);
    CValveTestAnalysis loaded;
    loaded.SetCalibrateToSV(1);
    EXPECT_EQ(testsupport::LoadBody(loaded, v1.Bytes()), 0u);
    EXPECT_EQ(loaded.IsCurrent(), 1);
    EXPECT_EQ(loaded.GetTravellingValveMarker(), 100);
    EXPECT_EQ(loaded.GetStandingValveMarker(), 400);
    EXPECT_EQ(loaded.GetTravellingValveInterval(), 150);
    EXPECT_EQ(loaded.GetCalibrateToSV(), 0) << "version 1 has no flag: the default";
}

TEST_F(ValveCheck, MarkersGoOnTheStillStretchesAndTheLeakageIsHalfTheStretchVolumeRate)
{
    Record();
    CValveTestAnalysis& a = Analysis();
    ASSERT_EQ(a.Calculate(1), 1);
    ASSERT_EQ(a.GetFlatIntervalCount(), 2);
    // The smoothing blurs the edges of the still parts by a few samples.
    EXPECT_NEAR(a.GetFlatIntervalStart(0), 300, 5);
    EXPECT_NEAR(a.GetFlatIntervalStart(1), 1200, 5);
    EXPECT_EQ(a.GetTravellingValveMarker(), a.GetFlatIntervalStart(0) + 30) << "a second into the higher stretch";
    EXPECT_EQ(a.GetStandingValveMarker(), a.GetFlatIntervalStart(1) + 30);
    EXPECT_EQ(a.GetTravellingValveInterval(), 150);

    const int tv = a.GetTravellingValveMarker();
    EXPECT_DOUBLE_EQ(a.GetTVMeasuredLoad(), 8.0 - 0.01 * (tv - 300) / kRate);
    EXPECT_DOUBLE_EQ(a.GetLeakageInterval(), 5.0);
    EXPECT_DOUBLE_EQ(a.GetSVMeasuredLoad(), 3.0);
    EXPECT_DOUBLE_EQ(a.GetIntakePressure(), CalcIntakePressureFromLoad(Well(), a.GetTVMeasuredLoad() - 3.0));

    // The plunger area times the rods' stretch (Hooke's law over the tapers) for the load
    // lost over the interval, as barrels a day.
    const CRodString& rods = Well().GetRodString();
    double stretchPerLbf = 0.0;  // in
    for (int t = 0; t < rods.GetTaperCount(); ++t) {
        const double d = rods.GetTaperDiameter(t);
        stretchPerLbf += 12.0 * rods.GetTaperLength(t) / (rods.GetTaperModulus(t) * std::numbers::pi * d * d / 4.0);
    }
    const double drop = 0.01 * 5.0 * 1000.0;  // lbf over 5 s
    const double plunger = std::numbers::pi * 1.5 * 1.5 / 4.0;
    const double bbld = plunger * stretchPerLbf * drop / 5.0 * 86400.0 / 9702.0;
    EXPECT_NEAR(a.GetLeakage() / bbld, 0.5, 1e-4) << "the leakage keeps its factor of one half";
    EXPECT_EQ(a.GetResultText("Travelling Valve Leakage"), [&] {
        char t[64];
        std::snprintf(t, sizeof t, "%lg", a.GetLeakage());
        return std::string(t);
    }());
}

TEST_F(ValveCheck, WithoutAccelerationTheMarkersStartAtThirtyAndSixtyPercent)
{
    Record(false);
    CValveTestAnalysis& a = Analysis();
    a.Calculate(1);
    EXPECT_EQ(a.GetFlatIntervalCount(), 0);
    EXPECT_EQ(a.GetTravellingValveMarker(), static_cast<int>(0.3 * 2100));
    EXPECT_EQ(a.GetStandingValveMarker(), static_cast<int>(0.6 * 2100));
    EXPECT_EQ(a.GetShowAcceleration(), 0);
}

TEST_F(ValveCheck, MarkersAndTheIntervalStayInsideAShortRecord)
{
    dynofixture::AddChannel(set, 10, "LOAD", std::vector<double>(20, 4.0), kRate);
    CValveTestAnalysis& a = Analysis();
    a.SetTravellingValveMarker(500);  // as stored for a longer record
    a.SetStandingValveMarker(900);
    ASSERT_EQ(a.Calculate(1), 1);
    EXPECT_EQ(a.GetTravellingValveMarker(), 19);
    EXPECT_EQ(a.GetStandingValveMarker(), 19);
    EXPECT_EQ(a.GetTVMeasuredLoad(), 4.0);
    EXPECT_EQ(a.GetSVMeasuredLoad(), 4.0);
    EXPECT_EQ(a.GetLeakageInterval(), 0.0);
    EXPECT_EQ(a.GetLeakage(), kMissingValue) << "no time passed";
    EXPECT_GE(a.MoveTravellingValveMarker(1), 0.0);
    EXPECT_GE(a.GetTravellingValveMarker(), 0);
}

TEST_F(ValveCheck, MarkersLeftUnsetOrNoRecordGiveNoResults)
{
    CValveTestAnalysis& a = Analysis();  // no LOAD channel
    EXPECT_EQ(a.PrepareData(1), 0);
    a.Calculate(1);
    EXPECT_EQ(a.GetTVMeasuredLoad(), kMissingValue);
    EXPECT_EQ(a.GetSVMeasuredLoad(), kMissingValue);

    Record();
    a.Calculate(1);
    a.SetTravellingValveMarker(kUnset);  // "Auto Loc." that found no place
    a.SetStandingValveMarker(kUnset);
    a.ClearCalculatedValues();
    a.CalcTravellingValve();
    a.CalcStandingValve();
    EXPECT_EQ(a.GetTVMeasuredLoad(), kMissingValue);
    EXPECT_EQ(a.GetSVMeasuredLoad(), kMissingValue);
    EXPECT_EQ(a.GetTravellingValveEndTime(), kMissingValue);
}

TEST_F(ValveCheck, AStillStretchMustLastLongerThanFiveSeconds)
{
    // Steep ramps on both sides of a still part of `still` samples. After the 9-sample
    // smoothing the still part is 8 samples shorter, and the stretch is measured from the
    // sample the backward search stops on: 157 still samples make exactly 5 s, 158 one more.
    const struct {
        int still;
        int kept;
    } cases[] = {{157, 0}, {158, 1}};
    for (const auto& c : cases) {
        CValveTestAnalysis a;
        CTest t("DYNAMOMETER", "VALVE");
        CAcqSet* s = t.AddNewAcqSet("VALVE");
        a.SetTest(&t);
        std::vector<double> accel(1000), load(1000, 5.0);
        for (int i = 0; i < 1000; ++i)
            accel[i] = i < 310 ? 20.0 * (310 - i) : (i < 310 + c.still ? 0.0 : 20.0 * (i - 310 - c.still + 1));
        dynofixture::AddChannel(s, 10, "LOAD", load, kRate);
        dynofixture::AddChannel(s, 12, "ACCEL", accel, kRate);
        a.PrepareData(1);
        EXPECT_EQ(a.GetFlatIntervalCount(), c.kept) << c.still << " still samples";
        if (c.kept) {
            EXPECT_EQ(a.GetFlatIntervalLength(0), 151);
        }
    }
}

TEST_F(ValveCheck, TheIntervalStepsATenthOfASecondBelowOneSecondAndHalfASecondAbove)
{
    Record();
    CValveTestAnalysis& a = Analysis();
    a.PrepareData(1);
    const struct {
        int from, direction, to;
    } cases[] = {
        {15, -1, 15},   // 0.5 s is the least
        {18, -1, 15},
        {15, 1, 18},
        {27, 1, 30},    // still below a second: 0.1 s
        {30, 1, 45},    // from a second on: 0.5 s
        {450, 1, 450},  // 15 s is the most
        {435, 1, 450},
    };
    for (const auto& c : cases) {
        a.SetTravellingValveInterval(c.from);
        EXPECT_EQ(a.ResizeTravellingValveInterval(c.direction), c.to) << c.from << " " << c.direction;
    }
}

// An interval read from a damaged file is kept to the bounds the steps keep to, so the
// leakage is measured inside the record; a marker past the record ends its window on the last
// sample.
TEST_F(ValveCheck, AStoredIntervalOutsideItsBoundsIsReadAsTheNearestBound)
{
    Record();
    CValveTestAnalysis& a = Analysis();
    const struct {
        int stored, kept;
    } cases[] = {{INT_MAX, 450}, {451, 450}, {449, 449}, {14, 15}, {0, 15}, {INT_MIN, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        a.SetTravellingValveMarker(kUnset);
        a.SetTravellingValveInterval(c.stored);
        ASSERT_EQ(a.Calculate(1), 1);
        EXPECT_EQ(a.GetTravellingValveInterval(), c.kept);
        EXPECT_DOUBLE_EQ(a.GetLeakageInterval(), c.kept / kRate);
    }
    a.SetTravellingValveMarker(INT_MAX);
    EXPECT_EQ(a.GetTravellingValveTime(), kMissingValue);
    EXPECT_DOUBLE_EQ(a.GetTravellingValveEndTime(), a.GetTime().back());
}

TEST_F(ValveCheck, MarkerStepsStopShortOfBothEnds)
{
    Record();
    CValveTestAnalysis& a = Analysis();
    a.PrepareData(1);  // step 7 samples x 4
    const int n = a.GetSampleCount();
    a.SetTravellingValveMarker(n - 160);
    a.MoveTravellingValveMarker(1);
    EXPECT_EQ(a.GetTravellingValveMarker(), n - 150 - 3);
    a.SetTravellingValveMarker(20);
    a.MoveTravellingValveMarker(-1);
    EXPECT_EQ(a.GetTravellingValveMarker(), 1);
    a.SetStandingValveMarker(n - 10);
    a.MoveStandingValveMarker(1);
    EXPECT_EQ(a.GetStandingValveMarker(), n - 2);
    a.SetStandingValveMarker(40);
    EXPECT_DOUBLE_EQ(a.MoveStandingValveMarker(-1), 12 / kRate);
}

TEST_F(ValveCheck, CalibrationToTheStandingValveNeedsAPolishedRodTransducer)
{
    Record();
    double weight = 0, withFluid = 0;
    ASSERT_TRUE(CalcBuoyantRodWeight(Well(), &weight, &withFluid));
    const struct {
        const char* serial;
        double svLoad;
    } cases[] = {{"LC1234", 3.0}, {"PR0042", weight / 1000.0}};
    for (const auto& c : cases) {
        set->CreateSensor(c.serial, "LOAD");
        CValveTestAnalysis& a = Analysis();
        a.SetCalibrateToSV(1);
        a.Calculate(1);
        EXPECT_NEAR(a.GetSVMeasuredLoad(), c.svLoad, 1e-12) << c.serial;
        a.RestoreLoads();
        EXPECT_DOUBLE_EQ(a.GetLoad()[a.GetStandingValveMarker()], 3.0) << c.serial;
    }
}

TEST_F(ValveCheck, MissingPumpDataGiveTheirLines)
{
    Record();
    Well().m_pdoPumpDepth = kMissingValue;
    Well().m_pdoPlungerDia = kMissingValue;
    CValveTestAnalysis& a = Analysis();
    std::string message;
    EXPECT_EQ(a.CheckInputs(message), 0);
    const std::string lines =
        "Missing: Pump Depth\r\nMissing: Pump Diameter\r\n\r\n==>Uable to calculate PIP for Valve Test!\r\n\r\n";
    EXPECT_EQ(a.GetMessages().substr(0, lines.size()), lines);
    EXPECT_EQ(message, a.GetMessages());
    a.Calculate(1);
    EXPECT_EQ(a.GetIntakePressure(), kMissingValue);
    EXPECT_EQ(a.GetLeakage(), kMissingValue);
    EXPECT_NE(a.GetTVMeasuredLoad(), kMissingValue) << "the loads are read all the same";
}

} // namespace
