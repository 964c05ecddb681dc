// Times of the plunger-lift screens in each unit: formatting, reading back and checking typed
// texts, at the record's 30 samples per second.
#include "model/test/CTest.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"

#include <gtest/gtest.h>


// The expected texts are the index divided by 30 samples per second, written in the unit. Index
// 1950 is 65 s, so 00:01:05.00, and 108000 is 3600 s, one hour in units 0 and 1 alike. Hours carry
// four decimals, minutes three, seconds two, and points none.
TEST(PLiftTimeText, FormatsEachUnit)
{
    struct Case {
        int unit;
        int index;
        const char* text;
    };
    const Case cases[] = {
        {0, 45, "00:00:01.50"}, {0, 108000, "01:00:00.00"}, {0, 1950, "00:01:05.00"}, {0, 0, "00:00:00.00"},
        {1, 108000, "1.0000"},  {2, 1800, "1.000"},        {3, 45, "1.50"},         {4, 1234, "1234"},
    };
    for (const Case& c : cases) {
        CPLiftTestAnalysis a;
        a.m_dSampleRate = 30.0;
        a.SetTimeUnit(c.unit);
        EXPECT_EQ(a.FormatTime(c.index), c.text) << c.unit << " " << c.index;
    }
    // Negative indexes stand for no time at all: -1 gives a single blank and -2 the error text,
    // the same in all six units. No sample rate is set here, because neither text is worked out
    // from one.
    for (int unit = 0; unit <= 5; ++unit) {
        CPLiftTestAnalysis a;
        a.SetTimeUnit(unit);
        EXPECT_EQ(a.FormatTime(-1), " ");
        EXPECT_EQ(a.FormatTime(-2), "ERR!");
    }
}

TEST(PLiftTimeText, ReadsAndChecksTypedTexts)
{
    struct Case {
        int unit;
        const char* text;
        bool valid;
        int index;  // of a valid text
    };
    // A valid text becomes seconds times 30. "1.5" minutes is 90 s, so 2700, and "0.5" hours is
    // 1800 s, so 54000. The same 65.5 s gives 1950 in unit 0 but 1965 in unit 5, which keeps the
    // half second.
    const Case cases[] = {
        {0, "0:01:05.50", true, 1950},  // the hundredths are dropped
        {0, "0:01:05", false, 0},
        {0, " 1:00:00.00 ", true, 108000},
        {0, "a:01:05.00", false, 0},
        {2, "0", false, 0},
        {2, "1.5", true, 2700},
        {2, "-1.5", false, 0},
        {3, "2", true, 60},
        {1, "0.5", true, 54000},
        {4, "0", false, 0},
        {4, "12", true, 12},
        {5, "00:01:05.50", true, 1965},
        {5, "00:01:05", false, 0},
    };
    for (const Case& c : cases) {
        CPLiftTestAnalysis a;
        a.m_dSampleRate = 30.0;
        a.SetTimeUnit(c.unit);
        EXPECT_EQ(a.IsValidTime(c.text), c.valid) << c.unit << " '" << c.text << "'";
        if (c.valid) {
            EXPECT_EQ(a.ParseTime(c.text), c.index) << c.unit << " '" << c.text << "'";
        }
    }
    CPLiftTestAnalysis a;
    a.SetTimeUnit(2);
    // Unreadable text gives 0, which is also the index of the first sample, so a caller must ask
    // IsValidTime to tell the two apart.
    EXPECT_EQ(a.ParseTime("nonsense"), 0);
}

TEST(PLiftTimeText, TheElapsedClockReadsBackWithinAHundredth)
{
    CPLiftTestAnalysis a;
    a.m_dSampleRate = 30.0;
    a.SetTimeUnit(5);
    // Sample 1 lies at 0.0333 s and is written with two decimals as .03, which is 0.9 samples.
    // Cutting that down to a whole number would give 0 and fail. 1799 and 863999 are the last
    // samples before a full minute and before eight hours.
    for (int i : {0, 1, 29, 31, 45, 1799, 108001, 863999}) {
        const std::string text = a.FormatTime(i, false);
        EXPECT_TRUE(a.IsValidTime(text)) << text;
        EXPECT_NEAR(a.ParseTime(text), i, 0.3) << text;  // a hundredth of a second is 0.3 samples
    }
}

TEST(PLiftTimeText, TheClockOfDayAddsTheTestStart)
{
    CTest test("PLUNGER_LIFT", "PLIFT");
    test.SetSecondTime(CTime(2026, 12, 27, 10, 15, 0));
    auto* a = dynamic_cast<CPLiftTestAnalysis*>(test.GetTestAnalysis());
    ASSERT_NE(a, nullptr);
    a->SetTimeUnit(5);
    // The index is 3725.5 s, or 1:02:05.50. With true the start at 10:15:00 is added, with false
    // the elapsed time stands alone.
    EXPECT_EQ(a->FormatTime(30 * 3725 + 15, true), "11:17:05.50");
    EXPECT_EQ(a->FormatTime(30 * 3725 + 15, false), "01:02:05.50");
}

TEST(PLiftTimeText, UnitNamesAxisDecimalsAndSteps)
{
    CPLiftTestAnalysis a;
    const char* names[] = {"hh:mm:ss.ss", "hours", "minutes", "seconds", "points", "hh:mm:ss.ss"};
    for (int unit = 0; unit <= 5; ++unit) {
        a.SetTimeUnit(unit);
        EXPECT_EQ(a.GetTimeUnitName(), names[unit]);
    }
    a.SetTimeUnit(6);  // refused
    EXPECT_EQ(a.GetTimeUnit(), 5);
    // Written straight into the field, since SetTimeUnit would refuse the value.
    a.m_nTimeUnit = 9;  // a stored unit outside the range
    EXPECT_EQ(a.GetTimeUnitName(), "NA");

    EXPECT_EQ(CPLiftTestAnalysis::GetAxisDecimals(0, 0.05), 2);
    // The limits may come in falling order, and below they may even be equal; both still give one
    // decimal.
    EXPECT_EQ(CPLiftTestAnalysis::GetAxisDecimals(10, 3), 1);
    EXPECT_EQ(CPLiftTestAnalysis::GetAxisDecimals(0, 0.5), 1);
    EXPECT_EQ(CPLiftTestAnalysis::GetAxisDecimals(1, 1), 1);
    EXPECT_EQ(CPLiftTestAnalysis::GetStepSize(3), 1000);
    EXPECT_EQ(CPLiftTestAnalysis::GetStepSize(5), 0);
    a.m_dSampleRate = 30.0;
    // 95 samples are 3.17 s, and the span keeps the whole seconds.
    EXPECT_EQ(a.IndexToTimeSpan(95).GetTotalSeconds(), 3);
    EXPECT_EQ(a.IndexToTimeSpan(0).GetTotalSeconds(), 0);
}
