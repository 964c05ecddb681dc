/*
 * Finds the Saturday on or after the given day and steps back from it a week at a time, adding one
 * range per step. A date that cannot be formed ends the work, and the weeks built so far are
 * returned.
 */
#include "io/CWeekList.h"

namespace {

constexpr int kSaturday = 7;

// Midnight of the calendar day `days` away from the given day; an invalid CTime (0) when the
// day cannot be formed.
CTime DayStart(int year, int month, int day, int days)
{
    // The day may fall outside the month and is carried over: Saturday 2 March less 6 is day -4,
    // which in a leap year is 25 February.
    const CTime t(year, month, day + days, 0, 0, 0);
    return t.GetYear() == 0 ? CTime() : t;
}

} // namespace

std::vector<WeekRange> CWeekList::Build(CTime today, int count, bool* complete)
{
    std::vector<WeekRange> weeks;
    // Cleared first, so every early return reports an incomplete list; only the end of the
    // function sets it.
    if (complete)
        *complete = false;
    if (today.GetYear() == 0)
        return weeks;
    // The coming Saturday, or today.
    CTime saturday = DayStart(today.GetYear(), today.GetMonth(), today.GetDay(), 0);
    // Days of the week count from Sunday as 1, so a Wednesday, 4, takes three steps and a Saturday
    // none. Six steps are the most needed.
    for (int i = 0; i < 7 && saturday.GetTime() != 0 && saturday.GetDayOfWeek() != kSaturday; ++i)
        saturday = DayStart(saturday.GetYear(), saturday.GetMonth(), saturday.GetDay(), 1);
    for (int i = 0; i < count; ++i) {
        if (saturday.GetTime() == 0 || saturday.GetDayOfWeek() != kSaturday)
            return weeks;
        const int y = saturday.GetYear(), m = saturday.GetMonth(), d = saturday.GetDay();
        WeekRange week;
        week.sunday = DayStart(y, m, d, -6);
        week.nextSunday = DayStart(y, m, d, 1);
        week.saturdayEnd = CTime(y, m, d, 23, 59, 59);
        if (week.sunday.GetTime() == 0 || week.nextSunday.GetTime() == 0)
            return weeks;
        const std::string first = week.sunday.Format(kDayFormat);
        const std::string last = saturday.Format(kDayFormat);
        if (first.empty() || last.empty())
            return weeks;
        week.text = first + " - " + last;
        weeks.push_back(week);
        saturday = DayStart(y, m, d, -7);
    }
    if (complete)
        *complete = true;
    return weeks;
}
