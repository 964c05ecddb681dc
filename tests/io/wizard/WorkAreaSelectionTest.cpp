/*
 * Tests the rules for choosing from a work area: which weeks are offered, which file names count
 * as data sets, and how group folders are listed. The first three tests need no files, while the
 * last builds a small work area on disk. Times are compared as text that includes the weekday, so
 * a wrong date shows up readably.
 */
#include "io/wizard/CWorkAreaSelection.h"

#include "platform/sys/files/FileUtil.h"
#include "support/TestOutput.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

std::string Stamp(CTime t)
{
    return t.Format("%Y-%m-%d %H:%M:%S %a");
}

} // namespace

TEST(WorkAreaSelection, WeeksRunSundayToSaturdayWithTheWeekOfTodayFirst)
{
    struct Case {
        const char* name;
        CTime today;
        const char* firstStart;
        const char* firstEnd;
        const char* lastStart;
        const char* text;
    };
    // The cases sit on the edges of a week. Saturday March 7 still belongs to the week from March
    // 1, while midnight on Sunday March 8 already opens the next. lastStart is 28 days before
    // firstStart, as five weeks are listed.
    const Case cases[] = {
        {"Wednesday", CTime(2026, 3, 4, 15, 30, 0), "2026-03-01 00:00:00 Sun", "2026-03-07 23:59:59 Sat",
         "2026-02-01 00:00:00 Sun", "Sun March 01 - Sat March 07"},
        {"Saturday ends its own week", CTime(2026, 3, 7, 9, 0, 0), "2026-03-01 00:00:00 Sun",
         "2026-03-07 23:59:59 Sat", "2026-02-01 00:00:00 Sun", "Sun March 01 - Sat March 07"},
        {"Sunday starts one", CTime(2026, 3, 8, 0, 0, 0), "2026-03-08 00:00:00 Sun", "2026-03-14 23:59:59 Sat",
         "2026-02-08 00:00:00 Sun", "Sun March 08 - Sat March 14"},
        {"across the year end", CTime(2026, 12, 30, 12, 0, 0), "2026-12-27 00:00:00 Sun",
         "2027-01-02 23:59:59 Sat", "2026-11-29 00:00:00 Sun", "Sun December 27 - Sat January 02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CWorkAreaSelection::Week> weeks;
        // A fresh vector for each case, so weeks left from the case before cannot be counted.
        ASSERT_EQ(CWorkAreaSelection::BuildWeeks(c.today, weeks), CWorkAreaSelection::WeeksResult::Complete);
        ASSERT_EQ(weeks.size(), 5u);
        EXPECT_EQ(Stamp(weeks[0].start), c.firstStart);
        EXPECT_EQ(Stamp(weeks[0].end), c.firstEnd);
        EXPECT_EQ(weeks[0].text, c.text);
        EXPECT_EQ(Stamp(weeks[4].start), c.lastStart);
        for (size_t i = 1; i < weeks.size(); ++i) // each week ends the second before the next starts
            EXPECT_EQ((weeks[i - 1].start - weeks[i].end).GetTotalSeconds(), 1) << i;
    }
}

TEST(WorkAreaSelection, AllValidDatesStartOnTheFirstDayOf1969)
{
    // Lies before 1970, so the time value behind it is negative and must still format properly.
    EXPECT_EQ(Stamp(CWorkAreaSelection::AllValidDatesStart()), "1969-01-01 00:00:00 Wed");
}

TEST(WorkAreaSelection, OnlyAllDigitExtensionsAreDataSets)
{
    struct Case {
        const char* name;
        bool dataSet;
        const char* well;
    };
    // The extension may have any number of digits but needs at least one, and a single letter
    // rules the file out. The well name ends at the last dot, so A.B.002 belongs to A.B, and it
    // may not be empty, which excludes .001.
    const Case cases[] = {
        {"WELL.001", true, "WELL"},    {"WELL.1000", true, "WELL"}, {"WELL.12345", true, "WELL"},
        {"A.B.002", true, "A.B"},      {"WELL.bwf", false, ""},     {"notes.txt", false, ""},
        {"WELL.", false, ""},          {"WELL", false, ""},         {".001", false, ""},
        {"WELL.0a1", false, ""},       {"WELL.e001", false, ""},
    };
    for (const Case& c : cases) {
        // Starts empty for each name; for a name that is refused it must still be empty
        // afterwards.
        std::string well;
        EXPECT_EQ(CWorkAreaSelection::IsDataSetName(c.name, &well), c.dataSet) << c.name;
        EXPECT_EQ(well, c.well) << c.name;
    }
}

TEST(WorkAreaSelection, GroupsAreTheWorkAreaFoldersListedUnderTheirTitles)
{
    const std::string ws = testsupport::FreshDir("selection_groups") + "/";
    for (const char* g : {"MyWells", "North.2024", "b"})
        ASSERT_TRUE(files::CreateFolder(ws + g));
    // A file directly in the work area must not appear as a group.
    std::ofstream(ws + "stray.txt") << "x";
    std::ofstream(ws + "MyWells/WELL.001") << "x";
    std::ofstream(ws + "MyWells/WELL.bwf") << "x";
    std::ofstream(ws + "MyWells/notes.txt") << "x";
    std::ofstream(ws + "MyWells/WELL.1000") << "x";

    const auto groups = CWorkAreaSelection::Groups(ws);
    ASSERT_EQ(groups.size(), 3u);
    // The order ignores case; by byte value MyWells would come before b.
    EXPECT_EQ(groups[0].folder, "b");
    EXPECT_EQ(groups[1].folder, "MyWells");
    EXPECT_EQ(groups[2].folder, "North.2024");
    // The title stops at the dot, while folder keeps the full name that is needed to reach the
    // files.
    EXPECT_EQ(groups[2].title, "North");
    // Bare file names without the folder, and neither the well file nor the notes among them.
    EXPECT_EQ(CWorkAreaSelection::DataSetFiles(ws + "MyWells"), (std::vector<std::string>{"WELL.001", "WELL.1000"}));
}
