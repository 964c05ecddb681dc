#pragma once
// How a data object prints numbers when the unit category keeps no format for the unit on
// show: a printf format for one double and an optional rounding to significant digits.
#include "platform/core/CObject.h"

#include <string>

// x rounded to n significant digits, halves away from zero; x unchanged when n is 0 or x is
// 0 (1234.5 to 2 digits is 1200, -2.5 to 1 digit is -3).
double RoundToSignificant(double x, int n);

class CFormatInfo : public CObject {
    DECLARE_DYNCREATE(CFormatInfo)
public:
    CFormatInfo();
    explicit CFormatInfo(const std::string& format, int significantDigits = 0);

    // The text of x: rounded to the significant digits, then printed with the format ("%g"
    // when the format is empty).
    virtual std::string Format(double x) const;
    // 0 means no rounding.
    virtual void SetSignificantDigits(int n);
    virtual int GetSignificantDigits() const;
    // A printf format for one double, such as "%.1f".
    virtual void SetFormat(const std::string& format);
    virtual std::string GetFormat() const;

private:
    std::string m_strFormat = "%g";
    int m_nSignificantDigits = 0;
};
