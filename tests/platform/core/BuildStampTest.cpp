// The build stamp as text and as a date-time value.
#include "platform/core/BuildStamp.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(BuildStamp, TextAndDateTimeTellTheSameBuild)
{
    const std::string text = GetBuildText();
    ASSERT_EQ(text.rfind("KOV (Build : ", 0), 0u) << text;
    ASSERT_GE(text.size(), 8u);
    EXPECT_EQ(text.substr(text.size() - 9), ") RELEASE");

    const COleDateTime stamp = GetBuildDateTime();
    ASSERT_EQ(stamp.GetStatus(), COleDateTime::valid);
    // The text holds "Mmm dd yyyy -- hh:mm:ss"; the value must format back to it.
    std::string day = stamp.Format("%b %d %Y");
    if (day[4] == '0')
        day[4] = ' ';  // the compiler pads the day with a blank
    EXPECT_NE(text.find(day + " -- " + stamp.Format("%H:%M:%S") + " )"), std::string::npos)
        << text << " / " << stamp.Format("%b %d %Y %H:%M:%S");
}

TEST(BuildStamp, CompilerStampsOfEveryDayWidth)
{
    const COleDateTime single = buildstamp::ParseCompilerStamp("Dec  1 2026", "07:05:09");
    ASSERT_EQ(single.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(single, COleDateTime(2026, 12, 1, 7, 5, 9));
    EXPECT_EQ(buildstamp::ParseCompilerStamp("Feb 28 2025", "23:59:59"), COleDateTime(2025, 2, 28, 23, 59, 59));
    EXPECT_EQ(buildstamp::ParseCompilerStamp("Xyz 99 2025", "nonsense").GetStatus(), COleDateTime::invalid);
}

} // namespace
