#pragma once
// The weeks the export and report wizards offer: Sunday to Saturday, the first the week of
// the coming Saturday (today when today is one), then the weeks before it. Days are stepped
// on the local calendar, so a change to or from summer time moves no boundary off midnight.
#include "platform/core/CTime.h"

#include <string>
#include <vector>

struct WeekRange {
    CTime sunday;       // the Sunday at 00:00:00
    CTime saturdayEnd;  // the Saturday at 23:59:59
    CTime nextSunday;   // the Sunday after, at 00:00:00
    std::string text;   // "Sun December 20 - Sat December 26"

    // After the Sunday's first instant, up to and including the next Sunday's first instant:
    // every moment lies in exactly one week.
    bool ContainsAfterStart(CTime t) const { return t > sunday && t <= nextSunday; }
    // From the Sunday's first second to the Saturday's last, both included (whole seconds).
    bool ContainsCalendarDays(CTime t) const { return t >= sunday && t <= saturdayEnd; }
};

class CWeekList {
public:
    static constexpr int kWeekCount = 5;
    static constexpr const char* kFormatError = "ERROR: Could not format date time.";
    static constexpr const char* kDayFormat = "%a %B %d";

    // The weeks, newest first. Stops early (complete false) when a date cannot be formed.
    static std::vector<WeekRange> Build(CTime today, int count = kWeekCount, bool* complete = nullptr);
};
