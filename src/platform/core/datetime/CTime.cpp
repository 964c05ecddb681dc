#include "platform/core/datetime/CTime.h"

#include <chrono>
#include <locale.h>
#include <vector>

namespace timeutil {

std::string FormatTm(const char* pattern, const std::tm& t)
{
    if (!pattern || !*pattern)
        return {};
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    // strftime gives 0 both for "too small" and for an empty result; grow a few times and
    // then accept an empty text (a pattern such as "%p" alone can legitimately be empty).
    std::vector<char> buf(128 + 4 * std::char_traits<char>::length(pattern));
    for (int tries = 0; tries < 6; ++tries) {
        size_t n = strftime_l(buf.data(), buf.size(), pattern, &t, cLocale);
        if (n > 0)
            return std::string(buf.data(), n);
        buf.resize(buf.size() * 4);
    }
    return {};
}

} // namespace timeutil

CTime::CTime(int year, int month, int day, int hour, int minute, int second, int dst)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = dst;
    m_time = static_cast<int64_t>(mktime(&t));
}

CTime CTime::GetCurrentTime()
{
    using namespace std::chrono;
    return CTime(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}

bool CTime::GetLocalTm(std::tm& out) const
{
    const time_t t = static_cast<time_t>(m_time);
    return localtime_r(&t, &out) != nullptr;
}

namespace {
template <typename F>
int Field(const CTime& t, F f)
{
    std::tm tm{};
    return t.GetLocalTm(tm) ? f(tm) : 0;
}
} // namespace

int CTime::GetYear() const { return Field(*this, [](const std::tm& t) { return t.tm_year + 1900; }); }
int CTime::GetMonth() const { return Field(*this, [](const std::tm& t) { return t.tm_mon + 1; }); }
int CTime::GetDay() const { return Field(*this, [](const std::tm& t) { return t.tm_mday; }); }
int CTime::GetHour() const { return Field(*this, [](const std::tm& t) { return t.tm_hour; }); }
int CTime::GetMinute() const { return Field(*this, [](const std::tm& t) { return t.tm_min; }); }
int CTime::GetSecond() const { return Field(*this, [](const std::tm& t) { return t.tm_sec; }); }
int CTime::GetDayOfWeek() const { return Field(*this, [](const std::tm& t) { return t.tm_wday + 1; }); }

std::string CTime::Format(const char* pattern) const
{
    std::tm tm{};
    if (!GetLocalTm(tm))
        return {};
    return timeutil::FormatTm(pattern, tm);
}

std::string CTime::FormatGmt(const char* pattern) const
{
    std::tm tm{};
    const time_t t = static_cast<time_t>(m_time);
    if (!gmtime_r(&t, &tm))
        return {};
    return timeutil::FormatTm(pattern, tm);
}
