#include "platform/core/datetime/COleDateTime.h"
#include "platform/core/datetime/CTime.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace {

// Runs a block under a given TZ, restoring the old one.
class TzScope {
public:
    explicit TzScope(const char* tz)
    {
        if (const char* old = std::getenv("TZ")) {
            m_had = true;
            m_old = old;
        }
        setenv("TZ", tz, 1);
        tzset();
    }
    ~TzScope()
    {
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_had = false;
    std::string m_old;
};

TEST(CTimeTest, LocalFieldsRoundTripThroughArchiveForm)
{
    for (const char* tz : {"UTC0", "America/Chicago", "Europe/Berlin"}) {
        TzScope scope(tz);
        const CTime t(1980, 1, 1, 1, 1, 1);
        const CTime back = CTime::FromArchive32(t.ToArchive32());
        EXPECT_EQ(back, t) << tz;
        EXPECT_EQ(back.GetYear(), 1980);
        EXPECT_EQ(back.GetMonth(), 1);
        EXPECT_EQ(back.GetDay(), 1);
        EXPECT_EQ(back.GetHour(), 1);
        EXPECT_EQ(back.GetMinute(), 1);
        EXPECT_EQ(back.GetSecond(), 1);
        EXPECT_EQ(back.GetDayOfWeek(), 3);  // a Tuesday
    }
    TzScope utc("UTC0");
    EXPECT_EQ(CTime(1980, 1, 1, 1, 1, 1).GetTime(), 315536461);
    // Archives keep the low half; values up to 2106 come back whole.
    EXPECT_EQ(CTime(int64_t{0x1'2345'6789}).ToArchive32(), 0x2345'6789u);
    EXPECT_EQ(CTime::FromArchive32(0xFFFFFFFFu).GetTime(), int64_t{0xFFFFFFFF});
}

TEST(CTimeTest, FormatUsesEnglishNamesWhateverTheLocale)
{
    TzScope utc("UTC0");
    const CTime t(2003, 1, 2, 14, 5, 9);
    const char* old = std::setlocale(LC_ALL, nullptr);
    const std::string saved = old ? old : "C";
    const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    EXPECT_EQ(t.Format("%m/%d/%y - %H:%M"), "01/02/03 - 14:05");
    EXPECT_EQ(t.Format("%b %d %Y -- %X"), "Jan 02 2003 -- 14:05:09");
    EXPECT_EQ(t.Format("%A %B %p"), "Thursday January PM");
    EXPECT_EQ(t.Format(""), "");
    std::setlocale(LC_ALL, saved.c_str());
    if (!german)
        GTEST_LOG_(INFO) << "de_DE.UTF-8 not installed; checked in the current locale only";
}

TEST(CTimeTest, SpansAndArithmetic)
{
    const CTime a(int64_t{1000});
    const CTimeSpan s(1, 2, 3, 4);
    EXPECT_EQ(s.GetTotalSeconds(), 93784);
    EXPECT_EQ(s.GetDays(), 1);
    EXPECT_EQ(s.GetHours(), 2);
    EXPECT_EQ(s.GetMinutes(), 3);
    EXPECT_EQ(s.GetSeconds(), 4);
    EXPECT_EQ((a + s) - a, s);
    EXPECT_EQ((a + s - s), a);
    EXPECT_LT(a, a + CTimeSpan(1));
}

TEST(COleDateTimeTest, DayNumbersAndFields)
{
    EXPECT_DOUBLE_EQ(COleDateTime(2003, 1, 2, 0, 0, 0).GetValue(), 37623.0);
    EXPECT_DOUBLE_EQ(COleDateTime(1899, 12, 30, 0, 0, 0).GetValue(), 0.0);
    EXPECT_DOUBLE_EQ(COleDateTime(1900, 1, 1, 18, 0, 0).GetValue(), 2.75);
    // Before day 0 the fraction is still the time of day: -1.25 is 29 Dec 1899 06:00.
    EXPECT_DOUBLE_EQ(COleDateTime(1899, 12, 29, 6, 0, 0).GetValue(), -1.25);
    const COleDateTime neg(-1.25);
    EXPECT_EQ(neg.GetYear(), 1899);
    EXPECT_EQ(neg.GetMonth(), 12);
    EXPECT_EQ(neg.GetDay(), 29);
    EXPECT_EQ(neg.GetHour(), 6);
    EXPECT_LT(COleDateTime(-1.25), COleDateTime(-1.75));  // 06:00 before 18:00 of the same day
    EXPECT_LT(COleDateTime(-1.75), COleDateTime(0.0));

    const COleDateTime d(2003, 1, 2, 10, 20, 30);
    EXPECT_EQ(d.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(d.GetYear(), 2003);
    EXPECT_EQ(d.GetMonth(), 1);
    EXPECT_EQ(d.GetDay(), 2);
    EXPECT_EQ(d.GetHour(), 10);
    EXPECT_EQ(d.GetMinute(), 20);
    EXPECT_EQ(d.GetSecond(), 30);
    EXPECT_EQ(d.GetDayOfWeek(), 5);  // Thursday
    EXPECT_EQ(d.GetDayOfYear(), 2);

    EXPECT_EQ(COleDateTime(2003, 2, 29, 0, 0, 0).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(COleDateTime(2004, 2, 29, 0, 0, 0).GetStatus(), COleDateTime::valid);
    EXPECT_EQ(COleDateTime(2003, 1, 2, 24, 0, 0).GetStatus(), COleDateTime::invalid);
    COleDateTime bad(2003, 13, 1, 0, 0, 0);
    EXPECT_EQ(bad.GetYear(), -1);
}

TEST(COleDateTimeTest, FromCTimeTakesLocalFields)
{
    TzScope tz("America/Chicago");
    const COleDateTime d(CTime(2003, 1, 2, 10, 20, 30));
    EXPECT_EQ(d.Format("%Y-%m-%d %H:%M:%S"), "2003-01-02 10:20:30");
}

TEST(COleDateTimeTest, FormatAndStatus)
{
    const COleDateTime d(2026, 12, 21, 17, 22, 9);
    EXPECT_EQ(d.Format("Build: %b %d %Y -- %X"), "Build: Dec 21 2026 -- 17:22:09");
    EXPECT_EQ(d.Format("%A, %B %d"), "Monday, December 21");
    EXPECT_EQ(d.Format(), "12/21/2026 5:22:09 PM");
    EXPECT_EQ(COleDateTime(2003, 1, 2, 0, 0, 0).Format(), "1/2/2003");
    EXPECT_EQ(COleDateTime(0.5).Format(), "12:00:00 PM");
    COleDateTime n;
    n.SetStatus(COleDateTime::null);
    EXPECT_EQ(n.Format("%Y"), "");
    COleDateTime i;
    i.SetStatus(COleDateTime::invalid);
    EXPECT_EQ(i.Format("%Y"), "Invalid DateTime");
}

TEST(COleDateTimeTest, ParsesUsEnglishTexts)
{
    struct Case { const char* text; int y, mo, d, h, mi, s; };
    const Case cases[] = {
        {"1/2/2003 10:20:30 AM", 2003, 1, 2, 10, 20, 30},
        {"1/2/2003 10:20:30 PM", 2003, 1, 2, 22, 20, 30},
        {"12/31/1999 12:00:00 AM", 1999, 12, 31, 0, 0, 0},
        {"1/2/2003", 2003, 1, 2, 0, 0, 0},
        {"1/2/03", 2003, 1, 2, 0, 0, 0},
        {"1/2/45", 1945, 1, 2, 0, 0, 0},
        {"Dec 21 2026 17:22:09", 2026, 12, 21, 17, 22, 9},
        {"Jan  2 2003 07:05:00", 2003, 1, 2, 7, 5, 0},
        {"December 21, 2026", 2026, 12, 21, 0, 0, 0},
        {"Thursday, January 2, 2003 3:04 pm", 2003, 1, 2, 15, 4, 0},
        {"2 Jan 2003", 2003, 1, 2, 0, 0, 0},
        {"2003-01-02 10:20", 2003, 1, 2, 10, 20, 0},
        {"10:20:30", 1899, 12, 30, 10, 20, 30},
    };
    for (const Case& c : cases) {
        COleDateTime d;
        ASSERT_TRUE(d.ParseDateTime(c.text)) << c.text;
        EXPECT_EQ(d, COleDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s)) << c.text;
    }
    for (const char* text : {"", "hello", "2/30/2003", "13/1/2003", "1/2/2003 25:00", "13:00 PM",
                             "Foo 21 2026", "1/2/2003 garbage", "1//2003"}) {
        COleDateTime d(5.0);
        EXPECT_FALSE(d.ParseDateTime(text)) << text;
        EXPECT_EQ(d.GetStatus(), COleDateTime::invalid) << text;
    }
}

TEST(COleDateTimeTest, SpanArithmetic)
{
    const COleDateTime a(1899, 12, 29, 6, 0, 0);
    const COleDateTime b = a + COleDateTimeSpan(0, 20, 0, 0);  // crosses day 0
    EXPECT_EQ(b.Format("%Y-%m-%d %H:%M"), "1899-12-30 02:00");
    EXPECT_NEAR((b - a).GetTotalHours(), 20.0, 1e-9);
    EXPECT_EQ((COleDateTime(2003, 1, 2, 0, 0, 0) - COleDateTimeSpan(1.0)).GetDay(), 1);
}

} // namespace
