#pragma once
// Text helpers on UTF-8 std::string: printf-style formatting and number text in the "C"
// numeric locale whatever the user's locale is, trims, case-insensitive comparison, the
// Windows-1252 code page of stored files, and the two number parses the program needs.
#include <cstdarg>
#include <cstdint>
#include <string>
#include <string_view>

namespace text {

// printf-style formatting, always in the "C" numeric locale ("%g" of 12.5 is "12.5").
std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// The same for a caller's own variable arguments; ap is left for the caller to end.
std::string FormatV(const char* fmt, va_list ap) __attribute__((format(printf, 1, 0)));

// Trims blanks, tabs, carriage returns and line feeds (as the class library's Trim does).
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);

// ASCII case folding and comparison; -1, 0, 1 like strcmp.
std::string ToUpper(std::string_view s);
std::string ToLower(std::string_view s);
int CompareNoCase(std::string_view a, std::string_view b);
bool EqualsNoCase(std::string_view a, std::string_view b);

// Leading-number parses for stored and file text (atof/atoi semantics): leading blanks are
// skipped and the longest decimal prefix is taken; no prefix gives 0. Hex, "inf" and "nan"
// are not numbers here ("0x10" gives 0, "1e-" gives 1).
double LeadingDouble(std::string_view s);
int32_t LeadingInt(std::string_view s);

// Strict parses for what a user typed: the whole trimmed text must be one decimal number
// (optional sign, digits with an optional point, optional exponent). Refused: "", "1e-",
// "+-+", "--5", "1.2.3", "0x10", "inf", "nan". The int form also refuses fractions and
// values outside 32 bits.
bool ParseDouble(std::string_view s, double& out);
bool ParseInt(std::string_view s, int32_t& out);

// Windows-1252 <-> UTF-8. Every byte maps to one character (the five bytes the code page
// leaves undefined map to U+0081, U+008D, U+008F, U+0090, U+009D), so bytes round-trip; a
// character the code page cannot hold is written as '?'. Invalid UTF-8 bytes become '?'.
std::string Cp1252ToUtf8(std::string_view bytes);
std::string Utf8ToCp1252(std::string_view utf8);

// UTF-16 (little-endian code units) <-> UTF-8, for the wide string form of archives.
std::string Utf16ToUtf8(const std::u16string& s);
std::u16string Utf8ToUtf16(std::string_view utf8);

} // namespace text
