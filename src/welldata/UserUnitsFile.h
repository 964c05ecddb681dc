#pragma once
// The user units file "UserUnit.def": plain text, one line per unit category, the category's
// name, two blanks, the key of its current unit and CR LF. Readers take whitespace-separated
// tokens in pairs and must not depend on the order of the lines.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class CUnitsManager;

namespace userunits {

// The longest token a reader takes (the file's readers have always used 104-byte buffers).
constexpr std::size_t kMaxToken = 103;

struct Line {
    std::string category;
    std::string unit;
};

// The file's text for the catalogue's current units, in the catalogue's category order. A
// category without a current unit has no line: the format cannot say "no unit".
std::string Format(const CUnitsManager& units);

enum class ParseResult {
    kOk,
    kEmpty,             // no token at all
    kOddTokens,         // a category without its unit: the file was cut short
    kTokenTooLong,      // longer than kMaxToken
    kControlCharacter,  // bytes no text file of ours holds
    kUnknownUnit,       // a unit key the catalogue does not know
    kWrongFamily,       // a unit that cannot measure the existing category's values
};

// Checks the whole text before anything may be applied: the lines only when kOk. A category
// that does not exist yet is fine (applying it creates it).
ParseResult Parse(std::string_view text, const CUnitsManager& units, std::vector<Line>& lines);

} // namespace userunits
