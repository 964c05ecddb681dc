#pragma once
// Conversions shared by the text cell stores (one string, string array, string pointers):
// a text cell holds a value when its text is not empty; numbers are read from the leading
// number of the text and written with "%g" and "%d".
#include "framework/CDataInfoCommon.h"
#include "platform/core/TextUtil.h"

#include <string>

namespace textcells {

// The cell's text into out; none (a cell that does not exist) reads as empty text.
inline int GetText(const std::string* cell, std::string& out) {
    if (cell && !cell->empty()) {
        out = *cell;
        return 1;
    }
    out.clear();
    return 0;
}

inline int GetDouble(const std::string* cell, double& out) {
    const bool has = cell && !cell->empty();
    out = has ? text::LeadingDouble(*cell) : CDataInfo::kMissingDouble;
    return has;
}

// atoi of the text (the one-string store).
inline int GetIntLeadingInt(const std::string* cell, int32_t& out) {
    const bool has = cell && !cell->empty();
    out = has ? text::LeadingInt(*cell) : CDataInfo::kMissingInt;
    return has;
}

// atof truncated toward zero (the array stores: "7e2" gives 700).
inline int GetIntLeadingDouble(const std::string* cell, int32_t& out) {
    const bool has = cell && !cell->empty();
    out = has ? CDataInfoCommon::TruncToInt(text::LeadingDouble(*cell)) : CDataInfo::kMissingInt;
    return has;
}

// The text a number is written as; the missing mark of its type writes empty text.
inline std::string DoubleText(double value) {
    return value == CDataInfo::kMissingDouble ? std::string() : text::Format("%g", value);
}
inline std::string FloatText(float value) {
    return value == CDataInfo::kMissingFloat ? std::string() : text::Format("%g", static_cast<double>(value));
}
inline std::string IntText(int32_t value) {
    return value == CDataInfo::kMissingInt ? std::string() : text::Format("%d", static_cast<int>(value));
}
inline std::string ShortText(int16_t value) {
    return value == CDataInfo::kMissingShort ? std::string() : text::Format("%d", static_cast<int>(value));
}

// Case-sensitive comparison of two texts: -1, 0 or 1.
inline int Compare(const std::string& a, const std::string& b) {
    const int r = a.compare(b);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

} // namespace textcells
