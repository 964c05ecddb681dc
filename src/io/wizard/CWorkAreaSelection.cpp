#include "io/wizard/CWorkAreaSelection.h"

#include "platform/sys/files/FileUtil.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr const char* kDayFormat = "%a %B %d";

// The day day-offset days from (y, m, d) at the given time of day; mktime rolls months and
// years over, and the local clock decides summer time.
CTime Day(int y, int m, int d, int offset, int hour, int minute, int second)
{
    return CTime(y, m, d + offset, hour, minute, second);
}

} // namespace

CWorkAreaSelection::WeeksResult CWorkAreaSelection::BuildWeeks(CTime today, std::vector<Week>& weeks, int count)
{
    weeks.clear();
    const int y = today.GetYear();
    const int m = today.GetMonth();
    const int d = today.GetDay();
    if (y == 0)
        return WeeksResult::DateNotFormed;
    // Forward to the Saturday (1 = Sunday .. 7 = Saturday), then back one week at a time.
    int saturday = 7 - today.GetDayOfWeek();
    for (int i = 0; i < count; ++i, saturday -= 7) {
        Week week;
        week.start = Day(y, m, d, saturday - 6, 0, 0, 0);
        week.end = Day(y, m, d, saturday, 23, 59, 59);
        const std::string sunday = week.start.Format(kDayFormat);
        const std::string sat = week.end.Format(kDayFormat);
        if (sunday.empty() || sat.empty() || week.start.GetDayOfWeek() != 1)
            return WeeksResult::DateNotFormed;
        week.text = sunday + " - " + sat;
        weeks.push_back(std::move(week));
    }
    return WeeksResult::Complete;
}

std::vector<CWorkAreaSelection::Week> CWorkAreaSelection::Weeks(CTime today, int count)
{
    std::vector<Week> weeks;
    (void)BuildWeeks(today, weeks, count);
    return weeks;
}

CTime CWorkAreaSelection::AllValidDatesStart()
{
    return CTime(1969, 1, 1, 0, 0, 0);
}

std::string CWorkAreaSelection::GroupTitle(std::string_view folder)
{
    const size_t dot = folder.rfind('.');
    return std::string(dot == std::string_view::npos || dot == 0 ? folder : folder.substr(0, dot));
}

std::vector<CWorkAreaSelection::Group> CWorkAreaSelection::Groups(const std::string& workspace)
{
    std::vector<Group> groups;
    for (const std::string& name : files::ListFolders(workspace, "*"))
        groups.push_back({name, GroupTitle(name)});
    return groups;
}

bool CWorkAreaSelection::IsDataSetName(std::string_view fileName, std::string* well)
{
    const size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == fileName.size())
        return false;
    const std::string_view ext = fileName.substr(dot + 1);
    if (!std::all_of(ext.begin(), ext.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
        return false;
    if (well)
        *well = std::string(fileName.substr(0, dot));
    return true;
}

std::vector<std::string> CWorkAreaSelection::DataSetFiles(const std::string& groupFolder)
{
    std::vector<std::string> names;
    for (std::string& name : files::ListFiles(groupFolder, "*"))
        if (IsDataSetName(name))
            names.push_back(std::move(name));
    return names;
}
