/*
 * Checks how weeks are cut from the calendar and how a work area's folders are listed as groups
 * and data sets. The week tests use fixed dates under a fixed time zone, so the machine's clock
 * and zone do not matter. ZoneScope has to come before the first CTime in a test, because local
 * times are worked out under the zone then in force. The scan test builds a small folder tree and
 * compares whole lists, so an extra entry fails as surely as a lost one.
 */
#include "io/CWeekList.h"
#include "io/CWorkspaceScan.h"
#include "platform/sys/FileUtil.h"
#include "support/TestOutput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>

namespace {

// Runs the body with TZ set, restoring the caller's zone afterwards.
class ZoneScope {
public:
    explicit ZoneScope(const char* tz)
    {
        const char* old = std::getenv("TZ");
        // Kept apart from the text, so that a TZ set to nothing is restored as such and one that
        // was not set is removed again.
        m_had = old != nullptr;
        if (old)
            m_saved = old;
        setenv("TZ", tz, 1);
        // Makes the C library take up the changed variable; the destructor needs the same call
        // after putting the old value back.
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
    bool m_had = false;
    std::string m_saved;
};

} // namespace

TEST(WeekList, FiveSundayToSaturdayWeeksEndingWithTheComingSaturday)
{
    ZoneScope zone("CST6CDT");
    struct Case {
        const char* what;
        CTime today;
    };
    // Saturday 26 and Wednesday 23 December 2026 both give the week of Sunday 20.
    for (const Case& c : {Case{"a Saturday", CTime(2026, 12, 26, 15, 30, 0)},
                          Case{"a Wednesday", CTime(2026, 12, 23, 0, 0, 1)}}) {
        bool complete = false;
        const auto weeks = CWeekList::Build(c.today, CWeekList::kWeekCount, &complete);
        EXPECT_TRUE(complete);
        ASSERT_EQ(weeks.size(), 5u) << c.what;
        EXPECT_EQ(weeks[0].text, "Sun December 20 - Sat December 26") << c.what;
        EXPECT_EQ(weeks[0].sunday, CTime(2026, 12, 20, 0, 0, 0));
        EXPECT_EQ(weeks[0].saturdayEnd, CTime(2026, 12, 26, 23, 59, 59));
        EXPECT_EQ(weeks[0].nextSunday, CTime(2026, 12, 27, 0, 0, 0));
        // Back over the month's start.
        EXPECT_EQ(weeks[4].text, "Sun November 22 - Sat November 28") << c.what;
        // The list runs from the newest week backwards, so the end of week i is the start of week
        // i - 1.
        for (size_t i = 1; i < weeks.size(); ++i)
            EXPECT_EQ(weeks[i].nextSunday, weeks[i - 1].sunday) << "weeks meet without a gap";
    }
    // Forward over a year's end.
    const auto weeks = CWeekList::Build(CTime(2026, 12, 31, 12, 0, 0));
    ASSERT_FALSE(weeks.empty());
    // 31 December 2026 is a Thursday; its week starts on Sunday 27 and ends in the new year. Days
    // below 10 get a leading zero.
    EXPECT_EQ(weeks[0].text, "Sun December 27 - Sat January 02");
}

TEST(WeekList, SummerTimeMovesNoBoundaryOffMidnight)
{
    ZoneScope zone("CST6CDT");
    // Clocks went forward on Sunday 8 March 2026 and back on Sunday 1 November 2026.
    for (CTime today : {CTime(2026, 3, 11, 9, 0, 0), CTime(2026, 11, 4, 9, 0, 0)}) {
        // Two weeks are enough to span the change. Going back 7 times 24 hours from midnight on 15
        // March would land at 23:00 on Saturday 7 March, because 8 March has only 23 hours.
        const auto weeks = CWeekList::Build(today, 2);
        ASSERT_EQ(weeks.size(), 2u);
        for (const WeekRange& w : weeks) {
            EXPECT_EQ(w.sunday.GetHour(), 0);
            // Days of the week count from 1 for Sunday to 7 for Saturday.
            EXPECT_EQ(w.sunday.GetDayOfWeek(), 1);
            EXPECT_EQ(w.nextSunday.GetHour(), 0);
            EXPECT_EQ(w.saturdayEnd.GetDayOfWeek(), 7);
        }
    }
}

TEST(WeekList, EveryMomentLiesInOneWeekByEitherRule)
{
    ZoneScope zone("UTC0");
    const auto weeks = CWeekList::Build(CTime(2026, 12, 23, 12, 0, 0));
    ASSERT_EQ(weeks.size(), 5u);
    const WeekRange& now = weeks[0];
    const WeekRange& before = weeks[1];
    // This instant is both the start of one week and the nextSunday of the week before, the one
    // point where the two rules differ.
    const CTime sundayMidnight = now.sunday;
    // The export rule: the Sunday's first instant closes the week before.
    EXPECT_FALSE(now.ContainsAfterStart(sundayMidnight));
    EXPECT_TRUE(before.ContainsAfterStart(sundayMidnight));
    // The report rule: calendar days, the Sunday's first second opens its week.
    EXPECT_TRUE(now.ContainsCalendarDays(sundayMidnight));
    EXPECT_FALSE(before.ContainsCalendarDays(sundayMidnight));
    // The Saturday's last second belongs to its week by both rules.
    const CTime lastSecond = now.nextSunday - CTimeSpan(1);
    EXPECT_TRUE(now.ContainsAfterStart(lastSecond));
    EXPECT_TRUE(now.ContainsCalendarDays(lastSecond));
    const CTime saturdayAfternoon(2026, 12, 26, 15, 0, 0);
    int inWeeks = 0;
    for (const WeekRange& w : weeks)
        inWeeks += w.ContainsAfterStart(saturdayAfternoon) ? 1 : 0;
    // The sum over all five weeks shows that none of the others claims the moment as well.
    EXPECT_EQ(inWeeks, 1);
}

TEST(WorkspaceScan, GroupsWholeAndDataSetsByWellWithOrphansOnce)
{
    const std::string ws = testsupport::FreshDir("workspace_scan") + "/";
    // The names are made out of order; the expected list sorts them without regard to case, as
    // "empty" comes before "North.Field".
    for (const char* g : {"North.Field", "A", "empty"})
        ASSERT_TRUE(files::CreateFolder(ws + g));
    auto put = [&](const std::string& name) { std::ofstream(ws + name) << "x"; };
    for (const char* f : {"A/WELL.bwf", "A/WELL.002", "A/WELL.001", "A/WELL.1000", "A/notes.txt", "A/WELL.e001",
                          "A/Lone.003", "A/Lone.001", "A/Dot.Well.004", "A/Dot.Well.bwf", "A/.001",
                          "North.Field/W1.bwf", "North.Field/W1.001"})
        put(f);
    // A folder named like a data set must not be listed as one.
    ASSERT_TRUE(files::CreateFolder(ws + "A/Folder.005"));

    EXPECT_EQ(CWorkspaceScan::ListGroups(ws), (std::vector<std::string>{"A", "empty", "North.Field"}));

    std::vector<std::string> names;
    for (const DataSetFile& f : CWorkspaceScan::ListDataSets(ws, "A"))
        names.push_back(f.fileName + (f.hasWellFile ? "" : " (no well file)"));
    // Data sets whose well file exists come first, then the orphans. The last dot separates well
    // and number, so Dot.Well.004 belongs to Dot.Well.bwf. Left out are the well files themselves,
    // notes.txt, WELL.e001, the nameless .001 and the folder.
    EXPECT_EQ(names, (std::vector<std::string>{"Dot.Well.004", "WELL.001", "WELL.002", "WELL.1000",
                                               "Lone.001 (no well file)", "Lone.003 (no well file)"}));
    const auto dotted = CWorkspaceScan::ListDataSets(ws, "North.Field");
    ASSERT_EQ(dotted.size(), 1u);
    EXPECT_EQ(dotted[0].well, "W1");
    EXPECT_EQ(dotted[0].extension, "001");
    EXPECT_TRUE(CWorkspaceScan::ListDataSets(ws, "empty").empty());
    EXPECT_EQ(CWorkspaceScan::ListDataSetsOfWell(ws, "A", "well").size(), 3u) << "wells match without case";
}
