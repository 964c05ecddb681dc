#pragma once
// The texts both shot entries share: code tables, labels, value texts and elapsed spans.
#include "platform/core/datetime/COleDateTime.h"

#include <string>

namespace shottexts {

struct CodeText {
    int code;
    const char* text;
};

// The text of code, or "Code: <code>" when the table lacks it.
template <size_t N>
std::string Lookup(const CodeText (&table)[N], int code)
{
    for (const CodeText& entry : table)
        if (entry.code == code)
            return entry.text;
    return "Code: " + std::to_string(code);
}

std::string Format(const char* format, double value);
std::string Format(const char* format, int value);
// Empty for the missing mark.
std::string FormatValue(const char* format, double value);
// The index by indexFormat, the letter, then "#" when omitted.
std::string Label(const char* indexFormat, int index, char letter, bool omitted);
// Whole seconds from reference to acquisition; 0 when either is not valid.
double ElapsedSeconds(const COleDateTime& reference, const COleDateTime& acquisition);
// Whole days "%02d" then "-%H:%M:%S".
std::string FormatDaysSpan(double seconds);

} // namespace shottexts
