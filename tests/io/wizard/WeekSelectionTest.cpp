/*
 * Tests the weeks offered for selection, the export's date filter applied to them, and the scan of
 * a work area's folders. The week tests pin the time zone first, because midnight and the weekday
 * depend on it, and then examine the boundaries of each week. The scan test builds a small folder
 * tree and compares the listed names, including their order.
 */
#include "io/dataexport/CDataExportSheet.h"
#include "io/wizard/CWorkAreaSelection.h"
#include "io/exportconfig/CWorkspaceScan.h"
#include "platform/sys/files/FileUtil.h"
#include "support/TestOutput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>

namespace {

// Runs the body with TZ set, restoring the caller's zone afterwards.
class ZoneScope {
public:
    // The old value is copied into a string because setenv may invalidate the pointer that getenv
    // returned. tzset makes the C library take up the new zone.
    explicit ZoneScope(const char* tz)
    {
        const char* old = std::getenv("TZ");
        m_had = old != nullptr;
        if (old)
            m_saved = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ZoneScope()
    {
        if (m_had)
            setenv("TZ", m_saved.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Kept apart from the text, since a TZ that was not set has to be removed again and not set to
    // an empty string.
    bool m_had = false;
    std::string m_saved;
};

} // namespace

TEST(ExportWeeks, SummerTimeMovesNoBoundaryOffMidnight)
{
    ZoneScope zone("CST6CDT");
    // Clocks went forward on Sunday 8 March 2026 and back on Sunday 1 November 2026.
    for (CTime today : {CTime(2026, 3, 11, 9, 0, 0), CTime(2026, 11, 4, 9, 0, 0)}) {
        // The newest week of each pair begins on the day of the change, so it lasts 167 hours in
        // March and 169 in November. Stepping by 168 hours would land an hour off midnight.
        const auto weeks = CWorkAreaSelection::Weeks(today, 2);
        ASSERT_EQ(weeks.size(), 2u);
        for (const CWorkAreaSelection::Week& w : weeks) {
            EXPECT_EQ(w.start.GetHour(), 0);
            // Days count from 1 for Sunday to 7 for Saturday.
            EXPECT_EQ(w.start.GetDayOfWeek(), 1);
            EXPECT_EQ((w.end + CTimeSpan(1)).GetHour(), 0) << "the next Sunday's first instant";
            EXPECT_EQ(w.end.GetDayOfWeek(), 7);
        }
    }
}

TEST(ExportWeeks, EveryMomentLiesInOneWeekOfTheExport)
{
    ZoneScope zone("UTC0");
    // Gives the week of December 20 to 26 as weeks[0] and the one from December 13 to 19 as
    // weeks[1].
    const auto weeks = CWorkAreaSelection::Weeks(CTime(2026, 12, 23, 12, 0, 0));
    ASSERT_EQ(weeks.size(), 5u);
    // The week as the Date Range page hands it on: after its Sunday's first instant, up to and
    // including the next one.
    const auto inWeek = [](const CWorkAreaSelection::Week& w, CTime t) {
        // The sheet is never shown; only its filter is used. For weeks[0] it takes times from
        // December 20, 00:00:01 to December 27, 00:00:00, so neighbouring weeks share no second
        // and leave none out.
        CDataExportSheet sheet(nullptr, 0);
        sheet.m_nStartTime = w.start.GetTime();
        sheet.m_nEndTime = w.end.GetTime() + 1;
        return sheet.PassesDateFilter(t);
    };
    const CTime sundayMidnight = weeks[0].start;
    EXPECT_FALSE(inWeek(weeks[0], sundayMidnight));
    EXPECT_TRUE(inWeek(weeks[1], sundayMidnight)) << "the start is exclusive: it closes the week before";
    const CTime lastSecond = weeks[0].end;
    EXPECT_TRUE(inWeek(weeks[0], lastSecond));
    const CTime nextSunday = lastSecond + CTimeSpan(1);
    EXPECT_TRUE(inWeek(weeks[0], nextSunday));
    EXPECT_FALSE(inWeek(weeks[0], nextSunday + CTimeSpan(1)));
}

TEST(WorkspaceScan, GroupsWholeAndDataSetsByWellWithOrphansOnce)
{
    const std::string ws = testsupport::FreshDir("workspace_scan") + "/";
    for (const char* g : {"North.Field", "A", "empty"})
        ASSERT_TRUE(files::CreateFolder(ws + g));
    // Opening the stream creates the file but no folder, so the groups have to exist already.
    auto put = [&](const std::string& name) { std::ofstream(ws + name) << "x"; };
    for (const char* f : {"A/WELL.bwf", "A/WELL.002", "A/WELL.001", "A/WELL.1000", "A/notes.txt", "A/WELL.e001",
                          "A/Lone.003", "A/Lone.001", "A/Dot.Well.004", "A/Dot.Well.bwf", "A/.001",
                          "North.Field/W1.bwf", "North.Field/W1.001"})
        put(f);
    // A folder named like a data set must not be listed as one.
    ASSERT_TRUE(files::CreateFolder(ws + "A/Folder.005"));

    // Sorted without regard to case: by byte value, North.Field would come before empty. The name
    // is kept whole, dot included.
    EXPECT_EQ(CWorkspaceScan::ListGroups(ws), (std::vector<std::string>{"A", "empty", "North.Field"}));

    std::vector<std::string> names;
    for (const DataSetFile& f : CWorkspaceScan::ListDataSets(ws, "A"))
        names.push_back(f.fileName + (f.hasWellFile ? "" : " (no well file)"));
    // Data sets of wells with a well file come first, then those without one, each once and
    // sorted. Dot.Well.004 shows that the well name runs to the last dot.
    EXPECT_EQ(names, (std::vector<std::string>{"Dot.Well.004", "WELL.001", "WELL.002", "WELL.1000",
                                               "Lone.001 (no well file)", "Lone.003 (no well file)"}));
    const auto dotted = CWorkspaceScan::ListDataSets(ws, "North.Field");
    ASSERT_EQ(dotted.size(), 1u);
    EXPECT_EQ(dotted[0].well, "W1");
    EXPECT_EQ(dotted[0].extension, "001");
    EXPECT_TRUE(CWorkspaceScan::ListDataSets(ws, "empty").empty());
    EXPECT_EQ(CWorkspaceScan::ListDataSetsOfWell(ws, "A", "well").size(), 3u) << "wells match without case";
}
