/*
 * Turns a double into text in two steps: it rounds to the significant digits, then prints with the
 * stored printf format. The two settings are independent and can be set in either order.
 */
#include "framework/datainfo/CFormatInfo.h"

#include "platform/core/TextUtil.h"

#include <cmath>

IMPLEMENT_DYNCREATE(CFormatInfo, CObject)

double RoundToSignificant(double x, int n)
{
    if (n == 0 || x == 0.0 || !std::isfinite(x))
        return x;
    const double magnitude = std::fabs(x);
    // The scale brings the last kept digit to the units place. For 1234.5 and 2 digits, log10
    // floors to 3, the scale is 0.01, 12.345 + 0.5 floors to 12, and dividing gives 1200.
    const double scale = std::pow(10.0, n - 1 - std::floor(std::log10(magnitude)));
    const double rounded = std::floor(magnitude * scale + 0.5) / scale;
    return x < 0 ? -rounded : rounded;
}

CFormatInfo::CFormatInfo() = default;

CFormatInfo::CFormatInfo(const std::string& format, int significantDigits)
    : m_strFormat(format), m_nSignificantDigits(significantDigits)
{
}

std::string CFormatInfo::Format(double x) const
{
    const double y = RoundToSignificant(x, m_nSignificantDigits);
    const std::string& format = m_strFormat.empty() ? std::string("%g") : m_strFormat;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    return text::Format(format.c_str(), y);
#pragma GCC diagnostic pop
}

void CFormatInfo::SetSignificantDigits(int n) { m_nSignificantDigits = n; }
int CFormatInfo::GetSignificantDigits() const { return m_nSignificantDigits; }
void CFormatInfo::SetFormat(const std::string& format) { m_strFormat = format; }
std::string CFormatInfo::GetFormat() const { return m_strFormat; }
