#include "platform/core/datetime/COleDateTime.h"

#include "platform/core/datetime/CTime.h"
#include "platform/core/TextUtil.h"

#include <array>
#include <cmath>
#include <regex>

namespace {

constexpr double kMinDate = -657434.0;   // 0100-01-01
constexpr double kMaxDate = 2958465.99999;  // 9999-12-31 23:59:59

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (m <= 2));
}

const int64_t kEpochOffset = DaysFromCivil(1899, 12, 30);  // day 0 in days since 1970

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

struct Fields {
    int year, month, day, hour, minute, second, wday, yday;
    int64_t dayNumber;  // days since 1899-12-30
};

const char* const kMonths[] = {"january", "february", "march", "april", "may", "june", "july",
                               "august", "september", "october", "november", "december"};
const char* const kWeekdays[] = {"sunday", "monday", "tuesday", "wednesday", "thursday",
                                 "friday", "saturday"};

// Full English name or its first three letters ("Sept" too); 0 when unknown.
int MonthFromName(const std::string& word)
{
    const std::string w = text::ToLower(word);
    for (int i = 0; i < 12; ++i) {
        const std::string full = kMonths[i];
        if (w == full || w == full.substr(0, 3) || (i == 8 && w == "sept"))
            return i + 1;
    }
    return 0;
}

bool IsWeekdayName(const std::string& word)
{
    const std::string w = text::ToLower(word);
    for (const char* name : kWeekdays) {
        const std::string full = name;
        if (w == full || w == full.substr(0, 3))
            return true;
    }
    return false;
}

int Year2To4(int year, size_t digits)
{
    if (digits <= 2)
        return year < 30 ? 2000 + year : 1900 + year;
    return year;
}

} // namespace

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second)
{
    SetDateTime(year, month, day, hour, minute, second);
}

COleDateTime::COleDateTime(const CTime& t)
{
    std::tm tm{};
    if (!t.GetLocalTm(tm)) {
        m_status = invalid;
        return;
    }
    SetDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

COleDateTime COleDateTime::GetCurrentTime()
{
    return COleDateTime(CTime::GetCurrentTime());
}

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second)
{
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59) {
        m_dt = 0.0;
        m_status = invalid;
        return 1;
    }
    const double dayNumber = static_cast<double>(DaysFromCivil(year, month, day) - kEpochOffset);
    const double fraction = (hour * 3600 + minute * 60 + second) / 86400.0;
    m_dt = dayNumber >= 0 ? dayNumber + fraction : dayNumber - fraction;
    m_status = valid;
    return 0;
}

double COleDateTime::Linear() const
{
    const double day = std::trunc(m_dt);
    return day + std::fabs(m_dt - day);
}

double COleDateTime::FromLinear(double linear)
{
    const double day = std::floor(linear);
    const double fraction = linear - day;
    return day >= 0 ? day + fraction : day - fraction;
}

namespace {
bool Split(const COleDateTime& dt, Fields& f)
{
    if (dt.GetStatus() != COleDateTime::valid)
        return false;
    const double v = dt.GetValue();
    if (!(v >= kMinDate - 1 && v <= kMaxDate + 1))
        return false;
    const double day = std::trunc(v);
    const double linear = day + std::fabs(v - day);
    const int64_t total = std::llround(linear * 86400.0);
    int64_t days = total / 86400;
    int64_t secs = total % 86400;
    if (secs < 0) {
        secs += 86400;
        --days;
    }
    f.dayNumber = days;
    CivilFromDays(days + kEpochOffset, f.year, f.month, f.day);
    if (f.year < 100 || f.year > 9999)
        return false;
    f.hour = static_cast<int>(secs / 3600);
    f.minute = static_cast<int>(secs / 60 % 60);
    f.second = static_cast<int>(secs % 60);
    // 1899-12-30 was a Saturday.
    f.wday = static_cast<int>(((days + 6) % 7 + 7) % 7);
    f.yday = static_cast<int>(DaysFromCivil(f.year, f.month, f.day) - DaysFromCivil(f.year, 1, 1));
    return true;
}
} // namespace

#define OLE_FIELD(name, expr)                                                                    \
    int COleDateTime::name() const                                                               \
    {                                                                                            \
        Fields f{};                                                                              \
        return Split(*this, f) ? (expr) : -1;                                                    \
    }
OLE_FIELD(GetYear, f.year)
OLE_FIELD(GetMonth, f.month)
OLE_FIELD(GetDay, f.day)
OLE_FIELD(GetHour, f.hour)
OLE_FIELD(GetMinute, f.minute)
OLE_FIELD(GetSecond, f.second)
OLE_FIELD(GetDayOfWeek, f.wday + 1)
OLE_FIELD(GetDayOfYear, f.yday + 1)
#undef OLE_FIELD

bool COleDateTime::GetAsTm(std::tm& out) const
{
    Fields f{};
    if (!Split(*this, f))
        return false;
    out = std::tm{};
    out.tm_year = f.year - 1900;
    out.tm_mon = f.month - 1;
    out.tm_mday = f.day;
    out.tm_hour = f.hour;
    out.tm_min = f.minute;
    out.tm_sec = f.second;
    out.tm_wday = f.wday;
    out.tm_yday = f.yday;
    out.tm_isdst = -1;
    return true;
}

std::string COleDateTime::Format(const char* pattern) const
{
    if (m_status == null)
        return {};
    std::tm tm{};
    if (!GetAsTm(tm))
        return "Invalid DateTime";
    return timeutil::FormatTm(pattern, tm);
}

std::string COleDateTime::Format() const
{
    if (m_status == null)
        return {};
    Fields f{};
    if (!Split(*this, f))
        return "Invalid DateTime";
    const int hour12 = f.hour % 12 == 0 ? 12 : f.hour % 12;
    const std::string time = text::Format("%d:%02d:%02d %s", hour12, f.minute, f.second, f.hour < 12 ? "AM" : "PM");
    if (f.dayNumber == 0)
        return time;
    const std::string date = text::Format("%d/%d/%d", f.month, f.day, f.year);
    if (f.hour == 0 && f.minute == 0 && f.second == 0)
        return date;
    return date + " " + time;
}

bool COleDateTime::ParseDateTime(const std::string& input)
{
    m_dt = 0.0;
    m_status = invalid;
    std::string s = text::Trim(input);
    if (s.empty())
        return false;

    int hour = 0, minute = 0, second = 0;
    bool haveTime = false;
    static const std::regex timeRe(R"((\d{1,2}):(\d{1,2})(?::(\d{1,2}))?\s*([AaPp][Mm]?)?(?![A-Za-z\d]))");
    std::smatch m;
    if (std::regex_search(s, m, timeRe)) {
        hour = std::stoi(m[1].str());
        minute = std::stoi(m[2].str());
        second = m[3].matched ? std::stoi(m[3].str()) : 0;
        if (m[4].matched) {
            if (hour < 1 || hour > 12)
                return false;
            const bool pm = m[4].str()[0] == 'p' || m[4].str()[0] == 'P';
            hour = hour % 12 + (pm ? 12 : 0);
        }
        if (hour > 23 || minute > 59 || second > 59)
            return false;
        haveTime = true;
        s = text::Trim(m.prefix().str() + " " + m.suffix().str());
    }

    // A leading day name ("Thursday, ") adds nothing.
    static const std::regex weekdayRe(R"(^([A-Za-z]+)\.?,?\s+)");
    if (std::regex_search(s, m, weekdayRe) && IsWeekdayName(m[1].str()))
        s = m.suffix().str();
    s = text::Trim(s);

    int year = 1899, month = 12, day = 30;
    if (!s.empty()) {
        static const std::regex mdy(R"(^(\d{1,2})[/.-](\d{1,2})[/.-](\d{1,4})$)");
        static const std::regex ymd(R"(^(\d{3,4})[/.-](\d{1,2})[/.-](\d{1,2})$)");
        static const std::regex md(R"(^(\d{1,2})[/-](\d{1,2})$)");
        static const std::regex monDY(R"(^([A-Za-z]+)\.?\s+(\d{1,2}),?\s+(\d{1,4})$)");
        static const std::regex dMonY(R"(^(\d{1,2})[\s-]+([A-Za-z]+)\.?,?[\s-]+(\d{1,4})$)");
        if (std::regex_match(s, m, ymd)) {
            year = std::stoi(m[1].str());
            month = std::stoi(m[2].str());
            day = std::stoi(m[3].str());
        } else if (std::regex_match(s, m, mdy)) {
            month = std::stoi(m[1].str());
            day = std::stoi(m[2].str());
            year = Year2To4(std::stoi(m[3].str()), m[3].length());
        } else if (std::regex_match(s, m, md)) {
            month = std::stoi(m[1].str());
            day = std::stoi(m[2].str());
            year = COleDateTime::GetCurrentTime().GetYear();
        } else if (std::regex_match(s, m, monDY)) {
            month = MonthFromName(m[1].str());
            day = std::stoi(m[2].str());
            year = Year2To4(std::stoi(m[3].str()), m[3].length());
        } else if (std::regex_match(s, m, dMonY)) {
            day = std::stoi(m[1].str());
            month = MonthFromName(m[2].str());
            year = Year2To4(std::stoi(m[3].str()), m[3].length());
        } else {
            return false;
        }
        if (month == 0)
            return false;
    } else if (!haveTime) {
        return false;
    }
    return SetDateTime(year, month, day, hour, minute, second) == 0;
}

COleDateTime COleDateTime::operator+(COleDateTimeSpan s) const
{
    if (m_status != valid)
        return *this;
    COleDateTime r(FromLinear(Linear() + s.GetTotalDays()));
    if (!(r.m_dt >= kMinDate && r.m_dt <= kMaxDate))
        r.m_status = invalid;
    return r;
}

COleDateTime COleDateTime::operator-(COleDateTimeSpan s) const
{
    return *this + COleDateTimeSpan(-s.GetTotalDays());
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& o) const
{
    return COleDateTimeSpan(Linear() - o.Linear());
}
