#pragma once
// What the selection pages of the report wizard and of the data and batch-file exports
// share: the list of weeks to choose from (Sunday 00:00:00 to Saturday 23:59:59, the week
// holding today first), the start of "All Valid Dates", the group folders of the work area
// and which file names are data sets. Today is passed in, so the pages can be shown on any
// day in tests.
#include "platform/core/datetime/CTime.h"

#include <string>
#include <string_view>
#include <vector>

class CWorkAreaSelection {
public:
    struct Week {
        CTime start; // the Sunday at 00:00:00
        CTime end;   // the Saturday at 23:59:59
        std::string text; // "Sun March 01 - Sat March 07"
    };
    static constexpr int kWeekCount = 5;

    enum class WeeksResult { Complete, DateNotFormed };

    // The week of today (ending today when it is a Saturday) and the weeks before it, most
    // recent first. A day that cannot be formed stops the list where it is.
    [[nodiscard]] static WeeksResult BuildWeeks(CTime today, std::vector<Week>& weeks, int count = kWeekCount);
    static std::vector<Week> Weeks(CTime today, int count = kWeekCount);

    // "All Valid Dates" runs from 1969-01-01 00:00:00 to now.
    static CTime AllValidDatesStart();

    // One group folder of the work area: the folder's name and the title it is listed under
    // (the name without its last dot and what follows).
    struct Group {
        std::string folder;
        std::string title;
    };
    // The sub-folders of the work-area folder, in name order ("." and ".." left out).
    static std::vector<Group> Groups(const std::string& workspace);
    static std::string GroupTitle(std::string_view folder);

    // A data-set file name: the text after its last dot is one or more digits ("WELL.001",
    // "WELL.1000"); well is the name before that dot. Base well files, notes and names
    // without a dot are not data sets.
    static bool IsDataSetName(std::string_view fileName, std::string* well = nullptr);
    // The data-set files of a group folder, in name order.
    static std::vector<std::string> DataSetFiles(const std::string& groupFolder);
};
