#include "modules/transient/shots/ShotTexts.h"

#include "model/MissingValue.h"

#include <cmath>
#include <cstdio>

namespace shottexts {

std::string Format(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string Format(const char* format, int value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string FormatValue(const char* format, double value)
{
    return value == kMissingValue ? std::string() : Format(format, value);
}

std::string Label(const char* indexFormat, int index, char letter, bool omitted)
{
    std::string label = Format(indexFormat, index);
    label += letter;
    if (omitted)
        label += '#';
    return label;
}

double ElapsedSeconds(const COleDateTime& reference, const COleDateTime& acquisition)
{
    if (reference.GetStatus() != COleDateTime::valid || acquisition.GetStatus() != COleDateTime::valid)
        return 0.0;
    const double days = acquisition.GetValue() - reference.GetValue();
    return std::round(days * 86400.0);
}

std::string FormatDaysSpan(double seconds)
{
    const long long total = static_cast<long long>(seconds);
    const long long days = total / 86400;
    const long long rest = std::llabs(total % 86400);
    char text[64];
    std::snprintf(text, sizeof text, "%02lld-%02lld:%02lld:%02lld", days, rest / 3600, rest / 60 % 60, rest % 60);
    return text;
}

} // namespace shottexts
