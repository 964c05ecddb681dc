// The stroke analysis: its record with the power analysis stored in place, positions from the
// processor and from the acceleration by both integrations, rotation, scaling, the surface
// extremes and current statistics, and the two text dumps byte for byte.
#include "modules/dynamometer/analysis/cards/CStrokeAnalysis.h"

#include "framework/data/DataFramework.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "model/MissingValue.h"
#include "modules/dynamometer/analysis/strokes/CStrokeInfo.h"
#include "modules/dynamometer/power/analysis/CPwrTestAnalysis.h"

#include "support/ArchiveBytes.h"
#include "support/HandBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using testsupport::HandBytes;

// Shared by the tests below: the data framework is started before each test body and shut down
// after it, so no test sees framework state left by another.
class StrokeAnalysis : public testing::Test {
protected:
    void SetUp() override { InitDataFramework(); }
    void TearDown() override { ShutdownDataFramework(); }
};

// ---- the record ------------------------------------------------------------------------------

TEST_F(StrokeAnalysis, VersionFourStoresThePowerRecordInPlaceAndOlderVersionsLoad)
{
    CStrokeAnalysis s;
    s.SetPumpFillage(0.75);
    s.SetPowerDisplay(1);
    // The two loads differ, 4.5 up and 1.25 down, so a store or load that swapped them would fail
    // the byte comparison or the getters below.
    s.SetUserFo(4.5, 1.25);
    s.CreatePowerAnalysis();
    s.GetPowerAnalysis()->SetEff(0.7);
    s.GetPowerAnalysis()->SetSpeedVariation(0.9);
    // The expected bytes are written out by hand, so a change to field order, width or version
    // number fails here even if storing and loading still agree with each other. The power record
    // sits between its presence flag and the two user loads; a reader that took the wrong number
    // of bytes for it would misread both loads.
    const HandBytes expected = HandBytes()
                                   .U32(2).I32(0)                   // the analysis base
                                   .U32(4).F64(0.75).I32(1).I32(1)  // version, fillage, display, power
                                   .U32(2).I32(0).U32(2).I32(1).F64(0.7).F64(0.9).I32(0)  // no class tag
                                   .F64(4.5).F64(1.25);
    EXPECT_EQ(testsupport::StoreBody(s), expected.Bytes());

    // Loading into a fresh object and storing it again must give the same bytes, which also covers
    // fields that have no getter check here.
    CStrokeAnalysis loaded;
    EXPECT_EQ(testsupport::LoadBody(loaded, expected.Bytes()), 0u);
    EXPECT_EQ(loaded.GetPumpFillage(), 0.75);
    EXPECT_EQ(loaded.GetPowerDisplay(), 1);
    EXPECT_EQ(loaded.GetUserFoUp(), 4.5);
    EXPECT_EQ(loaded.GetUserFoDown(), 1.25);
    // A fatal assertion, because the lines after it dereference the pointer.
    ASSERT_NE(loaded.GetPowerAnalysis(), nullptr);
    EXPECT_EQ(loaded.GetHasPower(), 1);
    EXPECT_EQ(loaded.GetPowerAnalysis()->GetMode(), 1);
    EXPECT_EQ(loaded.GetPowerAnalysis()->GetEff(), 0.7);
    EXPECT_EQ(testsupport::StoreBody(loaded), expected.Bytes());

    // What each older version holds after its version number and fillage, and the power display
    // value expected once loaded.
    struct Old {
        uint32_t version;
        HandBytes tail;
        int display;
    };
    // Version 1 ends at the fillage, version 2 adds the display, and version 3 adds a power flag,
    // here 0, so no power record follows it. None of them holds the user loads, which must come
    // back as missing.
    const Old olds[] = {
        {1, HandBytes(), 0},
        {2, HandBytes().I32(1), 1},
        {3, HandBytes().I32(1).I32(0), 1},
    };
    for (const Old& o : olds) {
        // The base part carries 1 here where the version 4 record above had 0; IsCurrent reads it
        // back at the end of the loop.
        HandBytes bytes = HandBytes().U32(2).I32(1).U32(o.version).F64(0.5);
        for (uint8_t b : o.tail.Bytes())
            bytes.U8(b);
        CStrokeAnalysis old;
        // Set to 1 beforehand so that version 1, which stores no display, proves that loading
        // resets the field to 0 instead of leaving the old value.
        old.SetPowerDisplay(1);
        EXPECT_EQ(testsupport::LoadBody(old, bytes.Bytes()), 0u) << o.version;
        EXPECT_EQ(old.GetPumpFillage(), 0.5);
        EXPECT_EQ(old.GetPowerDisplay(), o.display) << o.version;
        EXPECT_EQ(old.GetPowerAnalysis(), nullptr);
        EXPECT_EQ(old.GetUserFoUp(), kMissingValue);
        EXPECT_EQ(old.GetUserFoDown(), kMissingValue);
        EXPECT_EQ(old.IsCurrent(), 1);
    }
}

// ---- positions -------------------------------------------------------------------------------

TEST_F(StrokeAnalysis, SetPositionTakesTheProcessorsPositionsWithTheLowestAtZero)
{
    // First sample 100 and five samples, so the last is 104. The sample index still counts from 0,
    // as it is relative to the stroke.
    CStrokeInfo info(100, 5);
    const double p[5] = {1.0, 3.0, 6.0, 4.0, 0.5};
    info.SetPosition(p, 5);
    CStrokeAnalysis s;
    s.SetSampleRate(2.0);
    ASSERT_EQ(s.SetPosition(info), 1);
    EXPECT_EQ(s.GetFirst(), 100);
    EXPECT_EQ(s.GetLast(), 104);
    EXPECT_EQ(s.GetCount(), 5);
    // The lowest position, 0.5, is taken off every sample: 1.0 becomes 0.5 and 6.0 becomes 5.5,
    // which is then also the stroke length.
    EXPECT_EQ(s.GetPosition(), (std::vector<double>{0.5, 2.5, 5.5, 3.5, 0.0}));
    EXPECT_EQ(s.GetVelocity(), (std::vector<double>{2.0, 3.0, -2.0, -3.5, -0.5}));
    EXPECT_EQ(s.GetStrokeLength(), 5.5);
    // Five samples span four intervals of 0.5 s, so the stroke lasts 2 s and the rate is 30
    // strokes a minute.
    EXPECT_DOUBLE_EQ(s.GetSpm(), 60.0 / (4 * 0.5));
    EXPECT_EQ(s.GetSampleIndex(), (std::vector<double>{0, 1, 2, 3, 4}));
    EXPECT_EQ(s.IsPositionReady(), 1);
    s.ClearResults();
    EXPECT_EQ(s.IsPositionReady(), 0);
    EXPECT_TRUE(s.GetPosition().empty());

    // With one sample the span is zero intervals, and the stroke rate would divide by zero; the
    // call reports 0 instead.
    CStrokeInfo one(0, 1);
    one.SetPosition(p, 1);
    EXPECT_EQ(s.SetPosition(one), 0) << "one sample has no stroke rate";
}

TEST_F(StrokeAnalysis, BothIntegrationsOfASmallStrokeByHand)
{
    // Acceleration 2, 0, -2, 0 at 1 sample a second.
    const double a[4] = {2, 0, -2, 0};
    // Taking the mean off the velocity is what closes the stroke. For kind 0 the velocity 2, 2, 0,
    // 0 has mean 1, leaving 1, 1, -1, -1, whose running sum is 1, 2, 1, 0. Without that step the
    // sum would be 2, 4, 4, 4 and never come back to its start.
    const struct {
        int kind;
        std::vector<double> velocity, position;
        double length;
    } cases[] = {
        // Running sums: velocity 2, 2, 0, 0; position the running sum of it less its mean.
        {0, {2, 2, 0, 0}, {1, 2, 1, 0}, 2.0},
        // The circular rule with h = 1/4: velocity 1, 1, 0, 0, then the same rule on it less
        // its mean.
        {1, {1, 1, 0, 0}, {0.25, 0.5, 0.25, 0.0}, 0.5},
    };
    for (const auto& c : cases) {
        CStrokeAnalysis s;
        // No CStrokeInfo is used here, so the first sample, last sample and count that SetPosition
        // would take from it are given directly.
        s.SetPlace(0, 3, 4);
        s.SetSampleRate(1.0);
        s.SetAcceleration(a, 4);
        s.SetIntegrationKind(c.kind);
        ASSERT_EQ(s.IntegrateAcceleration(), 1);
        EXPECT_EQ(s.GetVelocity(), c.velocity) << c.kind;
        EXPECT_EQ(s.GetPosition(), c.position) << c.kind;
        EXPECT_EQ(s.GetStrokeLength(), c.length) << c.kind;
        // Four samples at 1 Hz span three seconds: 60 / 3 = 20.
        EXPECT_DOUBLE_EQ(s.GetSpm(), 20.0);
    }
}

TEST_F(StrokeAnalysis, IntegratingACosineStrokeGivesItsMotion)
{
    const int n = 240;
    // 240 samples at 30 Hz make an 8 s period, so w is about 0.785 rad/s.
    const double rate = 30.0, w = 2 * std::numbers::pi / (n / rate), half = 50.0;
    std::vector<double> a(n);
    // The second derivative of half * (1 - cos(wt)), the motion that the positions are compared
    // with below. It starts at its lowest point, so both curves have their zero at the same place.
    for (int i = 0; i < n; ++i)
        a[static_cast<size_t>(i)] = half * w * w * std::cos(w * i / rate);
    CStrokeAnalysis s;
    s.SetPlace(0, n - 1, n);
    s.SetSampleRate(rate);
    s.SetAcceleration(a.data(), n);
    s.SetIntegrationKind(1);
    ASSERT_EQ(s.IntegrateAcceleration(), 1);
    // The circular rule over a whole period keeps the stroke length to a part in a thousand;
    // each of its two sums leads by half a sample, so positions are a sample early: within
    // one sample's travel at the fastest velocity.
    EXPECT_NEAR(s.GetStrokeLength(), 2 * half, 0.1);
    // About 50 * 0.785 / 30 = 1.31; the factor 1.05 below widens the allowance to about 1.37.
    const double sampleTravel = half * w / rate;
    for (int i = 0; i < n; i += 10)
        EXPECT_NEAR(s.GetPosition()[static_cast<size_t>(i)], half * (1 - std::cos(w * i / rate)), 1.05 * sampleTravel) << i;
}

TEST_F(StrokeAnalysis, StartingAtTheLowestPositionRotatesEverySampleArray)
{
    CStrokeInfo info(0, 5);
    // The lowest position is at index 2, so every array must turn left by two places: old sample 2
    // becomes sample 0 and old sample 1 becomes the last.
    const double p[5] = {4, 1, 0, 2, 3};
    info.SetPosition(p, 5);
    CStrokeAnalysis s;
    s.SetSampleRate(30);
    // Each channel has its own range of ten, so a wrong value in a result shows both which array
    // and which sample it came from.
    const double load[5] = {10, 11, 12, 13, 14}, current[5] = {20, 21, 22, 23, 24}, power[5] = {30, 31, 32, 33, 34};
    s.SetLoad(load, 5);
    s.SetAcceleration(load, 5);
    s.SetCurrentSamples(current, 5);
    s.SetPosition(info);
    s.CreatePowerAnalysis();
    s.GetPowerAnalysis()->SetStrokeSamples(power, current, 5);
    s.StartAtLowestPosition();
    EXPECT_EQ(s.GetPosition(), (std::vector<double>{0, 2, 3, 4, 1}));
    EXPECT_EQ(s.GetLoad(), (std::vector<double>{12, 13, 14, 10, 11}));
    EXPECT_EQ(s.GetAcceleration(), (std::vector<double>{12, 13, 14, 10, 11}));
    EXPECT_EQ(s.GetCurrentSamples(), (std::vector<double>{22, 23, 24, 20, 21}));
    // Velocities move with their samples; they are not worked out again from the rotated
    // positions.
    EXPECT_EQ(s.GetVelocity(), (std::vector<double>{2, 1, -1, -3, -1})) << "-3, -1, 2, 1, -1 rotated";
    // The power analysis holds sample arrays of its own, and these must turn by the same two
    // places or power would no longer line up with position and load.
    EXPECT_EQ(s.GetPowerAnalysis()->GetPowerSamples()[0], 32);
    EXPECT_EQ(s.GetPowerAnalysis()->GetCurrentSamples()[4], 21);

    // Already lowest at sample 0: nothing moves.
    const std::vector<double> before = s.GetPosition(), loads = s.GetLoad();
    s.StartAtLowestPosition();
    EXPECT_EQ(s.GetPosition(), before);
    EXPECT_EQ(s.GetLoad(), loads);
}

TEST_F(StrokeAnalysis, ScalingToAStrokeLength)
{
    CStrokeInfo info(0, 4);
    const double p[4] = {0, 20, 40, 10};
    info.SetPosition(p, 4);
    CStrokeAnalysis s;
    s.SetSampleRate(30);
    s.SetPosition(info);
    EXPECT_EQ(s.ScaleToStrokeLength(40), 1);
    EXPECT_EQ(s.GetPosition(), (std::vector<double>{0, 20, 40, 10})) << "the current length changes nothing";
    // The factor is 100 / 40 = 2.5, so 20 becomes 50 and 10 becomes 25.
    EXPECT_EQ(s.ScaleToStrokeLength(100), 1);
    EXPECT_EQ(s.GetPosition(), (std::vector<double>{0, 50, 100, 25}));
    EXPECT_EQ(s.GetStrokeLength(), 100);

    // A stroke that never moved has no length to scale by.
    CStrokeInfo flat(0, 3);
    // Equal positions all become 0 once the lowest is taken off. The length is then 0 and cannot
    // serve as a divisor, so scaling returns 0 and leaves the positions alone.
    const double z[3] = {5, 5, 5};
    flat.SetPosition(z, 3);
    s.SetPosition(flat);
    EXPECT_EQ(s.GetStrokeLength(), 0.0);
    EXPECT_EQ(s.ScaleToStrokeLength(100), 0);
    EXPECT_EQ(s.GetPosition(), (std::vector<double>{0, 0, 0}));
}

// ---- results ---------------------------------------------------------------------------------

TEST_F(StrokeAnalysis, SurfaceExtremesAndResultsByName)
{
    CStrokeInfo info(0, 4);
    const double p[4] = {0, 30, 60, 20};
    info.SetPosition(p, 4);
    CStrokeAnalysis s;
    s.SetSampleRate(30);
    const double load[4] = {8.5, 12.25, 14.0, 6.75};
    s.SetLoad(load, 4);
    s.SetPosition(info);
    s.CalcSurfaceExtremes();
    // The pump loads and beam loading are set directly, so the lookups by name are tested without
    // a rod string or a pump card calculation.
    s.SetPumpLoads(9.5, 2.5);
    s.SetBeamLoading(77);
    EXPECT_EQ(s.GetHighestPosition(), 60);
    EXPECT_EQ(s.GetLowestPosition(), 0);
    const std::pair<const char*, const char*> named[] = {
        {"PPRL", "14"}, {"MPRL", "6.75"}, {"PPUMPL", "9.5"}, {"MPUMPL", "2.5"}, {"Beam Loading", "77"},
    };
    // The text drops trailing zeros: 14.0 reads as "14".
    for (const auto& [name, value] : named)
        EXPECT_EQ(s.GetResultText(name), value) << name;
    EXPECT_EQ(s.GetResultValue(2), 14.0);
    EXPECT_EQ(s.GetResultValue(3), 6.75);
    EXPECT_EQ(s.GetResultValue(7), kMissingValue) << "no power data";
    // A result that was not calculated gives empty text by name, while the lookup by number gives
    // the missing value.
    EXPECT_EQ(s.GetResultText("Measured Upstroke Peak"), "");

    std::vector<std::string> names;
    s.GetResultItemNames(names);
    ASSERT_EQ(names.size(), 10u);
    EXPECT_EQ(names[4], "Beam Loading");
    EXPECT_EQ(names[5], "Balanced Downstroke Peak");
    EXPECT_EQ(s.GetResultItemName(6), "Balanced Upstroke Peak");
    // Ten names take indexes 0 to 9, so 10 and -1 are the nearest indexes outside at either end;
    // both give a fixed text.
    EXPECT_EQ(s.GetResultItemName(10), "ITEM NOT FOUND");
    EXPECT_EQ(s.GetResultItemName(-1), "ITEM NOT FOUND");
}

TEST_F(StrokeAnalysis, CurrentStatisticsAgainstTheRatedCurrent)
{
    CWellData well;
    CTest test("DYNAMOMETER", "DYNA");
    // The test refers to this well and does not copy it, so the rated current changed further down
    // is seen by the analysis. The well is declared first and therefore outlives both objects that
    // use it.
    test.SetWellData(&well);
    CStrokeAnalysis s;
    s.SetTest(&test);
    s.SetPlace(0, 2, 3);
    EXPECT_EQ(s.CalcMotorCurrent(), 0) << "no current channel";
    const double current[3] = {10, 20, 30};
    s.SetCurrentSamples(current, 3);
    well.m_pdoFullLoadAmps = kMissingValue;
    EXPECT_EQ(s.CalcMotorCurrent(), 0) << "no rated current";
    // The refused calculation leaves the statistic missing.
    EXPECT_EQ(s.GetRmsCurrent(), kMissingValue);
    well.m_pdoFullLoadAmps = 40;
    ASSERT_EQ(s.CalcMotorCurrent(), 1);
    // The squares 100, 400 and 900 sum to 1400, giving an RMS of about 21.6 A, or 54 percent of
    // the rated 40 A.
    EXPECT_DOUBLE_EQ(s.GetRmsCurrent(), std::sqrt(1400.0 / 3));
    EXPECT_DOUBLE_EQ(s.GetRmsPercent(), std::sqrt(1400.0 / 3) * 100 / 40);
    EXPECT_DOUBLE_EQ(s.GetMeanAboveMinPercent(), 10.0 * 100 / 30);
}

// ---- the text dumps --------------------------------------------------------------------------

class StrokeDump : public StrokeAnalysis {
protected:
    void SetUp() override
    {
        // The base version must run first, as it starts the data framework.
        StrokeAnalysis::SetUp();
        CStrokeInfo info(0, 2);
        // The lowest position is already 0, so these values reach the dump unchanged, and the
        // stroke length is 12.
        const double p[2] = {12.0, 0.0};
        info.SetPosition(p, 2);
        s.SetSampleRate(30);
        const double a[2] = {1.5, -1.5}, load[2] = {10.25, 8.5}, dp[2] = {3.0, 1.0}, dl[2] = {4.0, 2.5};
        s.SetAcceleration(a, 2);
        s.SetLoad(load, 2);
        s.SetPosition(info);
        s.SetDownholeCard(dp, dl, 2);
    }
    // As a fixture member it is constructed before SetUp and destroyed after TearDown, so its
    // constructor and destructor run outside the framework's lifetime.
    CStrokeAnalysis s;
};

TEST_F(StrokeDump, SixColumnsWithoutTorqueCurrentOrPower)
{
    // Loads are held in thousands of pounds and written in pounds: 10.25 becomes 10250.000.
    EXPECT_EQ(s.FormatStrokeData(),
              "acceleration,velocity,position,load,position PC,load PC\n"
              "(in/sec^2),(in/sec),(in),(lbs),(in),(lbs)\n"
              "Sample Rate\t30.000\n"
              "2\n"
              "1.500, -12.000, 12.000, 10250.000, 3.000, 4000.000\n"
              "-1.500, -12.000, 0.000, 8500.000, 1.000, 2500.000\n");
    // The surface card gives position as a share of the stroke length, 12 / 12 = 1 and 0 / 12 = 0,
    // with the load in pounds.
    EXPECT_EQ(s.FormatSurfaceCard(), "1.000000, 10250.000\n0.000000, 8500.000\n");
}

TEST_F(StrokeDump, NineColumnsWithTorqueCurrentAndPower)
{
    const double torque[2] = {150.5, -20.25}, current[2] = {31.0, 29.5}, power[2] = {12.5, -1.125};
    s.SetExistingTorque(torque, 2);
    s.SetCurrentSamples(current, 2);
    s.CreatePowerAnalysis();
    s.GetPowerAnalysis()->SetStrokeSamples(power, current, 2);
    // The three optional columns are padded to a fixed width, unlike the first six, so 31.000
    // follows two spaces and 150.500 only one. Torque is written as held, without the factor of
    // 1000 that loads get.
    EXPECT_EQ(s.FormatStrokeData(),
              "acceleration,velocity,position,load,position PC,load PC,torque,current,power\n"
              "(in/sec^2),(in/sec),(in),(lbs),(in),(lbs),(Kin-lbs),(Amps),(KW)\n"
              "Sample Rate\t30.000\n"
              "2\n"
              "1.500, -12.000, 12.000, 10250.000, 3.000, 4000.000, 150.500,  31.000,  12.500\n"
              "-1.500, -12.000, 0.000, 8500.000, 1.000, 2500.000, -20.250,  29.500,  -1.125\n");
    // Each optional column on its own.
    CStrokeAnalysis only;
    // One sample with nothing but a current: the heading must name that column alone after the
    // usual six, and the load column before it, having no data, is written as 0.000.
    only.SetPlace(0, 0, 1);
    only.SetCurrentSamples(current, 1);
    const std::string text = only.FormatStrokeData();
    EXPECT_EQ(text.substr(0, text.find('\n')), "acceleration,velocity,position,load,position PC,load PC,current");
    EXPECT_NE(text.find("(lbs),(Amps)\n"), std::string::npos);
    EXPECT_NE(text.find(", 0.000,  31.000\n"), std::string::npos);
}

} // namespace
