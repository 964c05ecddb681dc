#pragma once
// A date and time as a double of days since 1899-12-30 00:00, with a status. The whole part
// is the day; the fraction is the time of day whatever the sign, so -1.25 is 1899-12-29
// 06:00 (this is the encoding stored files hold). Years 100 to 9999.
#include "platform/core/datetime/COleDateTimeSpan.h"

#include <cstdint>
#include <ctime>
#include <string>

class CTime;

class COleDateTime {
public:
    // Numbered as stored in archives (a 4-byte status before the double).
    enum DateTimeStatus : int32_t { valid = 0, invalid = 1, null = 2 };

    COleDateTime() = default;  // 0.0 (1899-12-30 00:00), valid
    explicit COleDateTime(double days) : m_dt(days) {}
    COleDateTime(int year, int month, int day, int hour, int minute, int second);
    explicit COleDateTime(const CTime& t);  // local fields of t

    static COleDateTime GetCurrentTime();

    // 0 when set; otherwise the value is left 0.0 and the status becomes invalid.
    int SetDateTime(int year, int month, int day, int hour, int minute, int second);
    int SetDate(int year, int month, int day) { return SetDateTime(year, month, day, 0, 0, 0); }

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus s) { m_status = s; }
    double GetValue() const { return m_dt; }  // the stored double
    void SetValue(double days, DateTimeStatus s = valid) { m_dt = days; m_status = s; }

    // Calendar fields, rounded to the second; -1 (AFX_OLE_DATETIME_ERROR-like) unless valid.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;  // 1 = Sunday
    int GetDayOfYear() const;  // 1 = 1 January
    bool GetAsTm(std::tm& out) const;

    // strftime-style patterns in English. Without a pattern: the en-US short form
    // "1/2/2003 10:20:30 AM", date only when the time is midnight, time only on day 0.
    // Null gives "", invalid gives "Invalid DateTime".
    std::string Format(const char* pattern) const;
    std::string Format() const;

    // en-US texts: "1/2/2003", "1/2/2003 10:20:30 AM", "2003-01-02 10:20", "10:20:30 PM",
    // "Dec 21 2026 17:22:09", "December 21, 2026", "Thursday, January 2, 2003", "2 Jan 2003".
    // On failure returns false and the status becomes invalid (the value is 0.0).
    bool ParseDateTime(const std::string& text);

    COleDateTime operator+(COleDateTimeSpan s) const;
    COleDateTime operator-(COleDateTimeSpan s) const;
    COleDateTimeSpan operator-(const COleDateTime& o) const;

    // Compared in time order (the stored doubles are not monotonic below zero).
    bool operator==(const COleDateTime& o) const { return m_status == o.m_status && m_dt == o.m_dt; }
    bool operator<(const COleDateTime& o) const { return Linear() < o.Linear(); }
    bool operator>(const COleDateTime& o) const { return o < *this; }
    bool operator<=(const COleDateTime& o) const { return !(o < *this); }
    bool operator>=(const COleDateTime& o) const { return !(*this < o); }

private:
    double Linear() const;  // days on one straight time line
    static double FromLinear(double linear);

    double m_dt = 0.0;
    DateTimeStatus m_status = valid;
};
