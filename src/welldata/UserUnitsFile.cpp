#include "welldata/UserUnitsFile.h"

#include "framework/units/CUnitsManager.h"

namespace userunits {

namespace {

// The C library's white space, which is what separates the tokens.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsControl(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (u < 0x20 && !IsBlank(c)) || u == 0x7F;
}

} // namespace

std::string Format(const CUnitsManager& units)
{
    std::string text;
    for (const auto& category : units.GetCategoryMap()) {
        const CUnits* unit = category->GetUnit();
        if (!unit)
            continue;
        text += category->GetName();
        text += "  ";
        text += unit->GetKey();
        text += "\r\n";
    }
    return text;
}

ParseResult Parse(std::string_view text, const CUnitsManager& units, std::vector<Line>& lines)
{
    lines.clear();
    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        if (IsBlank(text[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < text.size() && !IsBlank(text[i])) {
            if (IsControl(text[i]))
                return ParseResult::kControlCharacter;
            ++i;
        }
        if (i - start > kMaxToken)
            return ParseResult::kTokenTooLong;
        tokens.emplace_back(text.substr(start, i - start));
    }
    if (tokens.empty())
        return ParseResult::kEmpty;
    if (tokens.size() % 2 != 0)
        return ParseResult::kOddTokens;

    std::vector<Line> parsed;
    parsed.reserve(tokens.size() / 2);
    for (std::size_t t = 0; t < tokens.size(); t += 2) {
        const CUnits* unit = units.FindUnit(tokens[t + 1]);
        if (!unit)
            return ParseResult::kUnknownUnit;
        const CUnitsCategory* category = units.FindCategory(tokens[t]);
        if (category && category->GetCategoryId() != unit->GetCategoryId())
            return ParseResult::kWrongFamily;
        parsed.push_back({tokens[t], tokens[t + 1]});
    }
    lines = std::move(parsed);
    return ParseResult::kOk;
}

} // namespace userunits
