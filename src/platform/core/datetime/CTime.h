#pragma once
// A moment as 64-bit seconds since 1970-01-01 00:00:00 UTC, read and built in local time.
// Archives keep only the low 32 bits (ToArchive32 / FromArchive32).
#include "platform/core/datetime/CTimeSpan.h"

#include <cstdint>
#include <ctime>
#include <string>

class CTime {
public:
    constexpr CTime() = default;
    constexpr explicit CTime(int64_t seconds) : m_time(seconds) {}
    // From local calendar fields (month 1-12, day 1-31); dst -1 lets the C library decide.
    // Fields outside their ranges are normalised as mktime does.
    CTime(int year, int month, int day, int hour, int minute, int second, int dst = -1);

    static CTime GetCurrentTime();

    constexpr int64_t GetTime() const { return m_time; }

    // Local calendar fields; 0 for every field when the value cannot be expressed.
    int GetYear() const;
    int GetMonth() const;      // 1-12
    int GetDay() const;        // 1-31
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;  // 1 = Sunday .. 7 = Saturday
    bool GetLocalTm(std::tm& out) const;

    // strftime patterns, local time, English month and day names whatever the user's locale.
    // An empty text when the value cannot be expressed.
    std::string Format(const char* pattern) const;
    std::string Format(const std::string& pattern) const { return Format(pattern.c_str()); }
    std::string FormatGmt(const char* pattern) const;

    // The archive form: the low 32 bits of the seconds. Read back as unsigned, which covers
    // 1970 to 2106, the span stored files can hold.
    constexpr uint32_t ToArchive32() const { return static_cast<uint32_t>(m_time); }
    static constexpr CTime FromArchive32(uint32_t v) { return CTime(static_cast<int64_t>(v)); }

    constexpr CTime operator+(CTimeSpan s) const { return CTime(m_time + s.GetTotalSeconds()); }
    constexpr CTime operator-(CTimeSpan s) const { return CTime(m_time - s.GetTotalSeconds()); }
    constexpr CTimeSpan operator-(CTime o) const { return CTimeSpan(m_time - o.m_time); }
    CTime& operator+=(CTimeSpan s) { m_time += s.GetTotalSeconds(); return *this; }
    CTime& operator-=(CTimeSpan s) { m_time -= s.GetTotalSeconds(); return *this; }
    constexpr auto operator<=>(const CTime&) const = default;

private:
    int64_t m_time = 0;
};

namespace timeutil {
// strftime in the "C" locale (English names, "%X" = "%H:%M:%S", "%x" = "%m/%d/%y").
std::string FormatTm(const char* pattern, const std::tm& t);
} // namespace timeutil
