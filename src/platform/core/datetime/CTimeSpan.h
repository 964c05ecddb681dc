#pragma once
// A signed count of seconds between two CTime values.
#include <compare>
#include <cstdint>

class CTimeSpan {
public:
    constexpr CTimeSpan() = default;
    constexpr explicit CTimeSpan(int64_t seconds) : m_span(seconds) {}
    constexpr CTimeSpan(int64_t days, int hours, int minutes, int seconds)
        : m_span(((days * 24 + hours) * 60 + minutes) * 60 + seconds) {}

    constexpr int64_t GetTotalSeconds() const { return m_span; }
    constexpr int64_t GetTotalMinutes() const { return m_span / 60; }
    constexpr int64_t GetTotalHours() const { return m_span / 3600; }
    constexpr int64_t GetDays() const { return m_span / 86400; }
    // The parts below a day keep the sign of the span, as the total does.
    constexpr int GetHours() const { return static_cast<int>(m_span / 3600 % 24); }
    constexpr int GetMinutes() const { return static_cast<int>(m_span / 60 % 60); }
    constexpr int GetSeconds() const { return static_cast<int>(m_span % 60); }

    constexpr CTimeSpan operator+(CTimeSpan o) const { return CTimeSpan(m_span + o.m_span); }
    constexpr CTimeSpan operator-(CTimeSpan o) const { return CTimeSpan(m_span - o.m_span); }
    constexpr CTimeSpan operator-() const { return CTimeSpan(-m_span); }
    CTimeSpan& operator+=(CTimeSpan o) { m_span += o.m_span; return *this; }
    CTimeSpan& operator-=(CTimeSpan o) { m_span -= o.m_span; return *this; }
    constexpr auto operator<=>(const CTimeSpan&) const = default;

private:
    int64_t m_span = 0;
};
