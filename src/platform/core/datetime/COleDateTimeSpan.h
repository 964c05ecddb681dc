#pragma once
// A span between two COleDateTime values, in days (fractions are parts of a day).
#include <compare>

class COleDateTimeSpan {
public:
    constexpr COleDateTimeSpan() = default;
    constexpr explicit COleDateTimeSpan(double days) : m_span(days) {}
    constexpr COleDateTimeSpan(long days, int hours, int minutes, int seconds)
        : m_span(days + hours / 24.0 + minutes / 1440.0 + seconds / 86400.0) {}

    constexpr double GetTotalDays() const { return m_span; }
    constexpr double GetTotalHours() const { return m_span * 24.0; }
    constexpr double GetTotalMinutes() const { return m_span * 1440.0; }
    constexpr double GetTotalSeconds() const { return m_span * 86400.0; }

    constexpr COleDateTimeSpan operator+(COleDateTimeSpan o) const { return COleDateTimeSpan(m_span + o.m_span); }
    constexpr COleDateTimeSpan operator-(COleDateTimeSpan o) const { return COleDateTimeSpan(m_span - o.m_span); }
    constexpr auto operator<=>(const COleDateTimeSpan&) const = default;

private:
    double m_span = 0.0;
};
