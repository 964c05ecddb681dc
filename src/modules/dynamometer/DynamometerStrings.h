#pragma once
// The dynamometer and power analyses' entries of the program's string table.
#include "platform/ui/WinDefs.h"

#include <string>

namespace dynastrings {

inline constexpr UINT kUnableToLocateStrokes = 1575;  // "\r\n==> Unable to locate strokes in data!\r\n\r\n"
inline constexpr UINT kOut = 1577;                     // "OUT"
inline constexpr UINT kIn = 1579;                      // "IN"
inline constexpr UINT kIncrease = 1621;                // "INCREASE"
inline constexpr UINT kDecrease = 1623;                // "DECREASE"
inline constexpr UINT kUnableToAnalysePower = 1627;    // "\r\n==> Unable to perform Power Analysis!\r\n\r\n"

// The text of one of the ids above; the entries are added on first use.
std::string Load(UINT id);

} // namespace dynastrings
