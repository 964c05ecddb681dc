#pragma once
// The dynamometer and power analyses' entries of the program's string table.
#include "platform/ui/windows/WinDefs.h"

#include <string>

namespace dynastrings {

inline constexpr UINT kUnableToAnalyseTorque = 1558;  // "\r\n==> Unable to perform Torque Analysis!\r\n\r\n"
inline constexpr UINT kUnableToAnalyseCard = 1565;    // "\r\n==> Unable to perform Dyna Card Analysis!\r\n\r\n"
inline constexpr UINT kUnableToAnalyseCardAndRods = 1569;
inline constexpr UINT kSomeMotorResultsUnavailable = 1571;
inline constexpr UINT kUnableToLocateStrokes = 1575;  // "\r\n==> Unable to locate strokes in data!\r\n\r\n"
inline constexpr UINT kOut = 1577;                     // "OUT"
inline constexpr UINT kIn = 1579;                      // "IN"
inline constexpr UINT kNoTravellingValveLeakage = 1582;
inline constexpr UINT kNoValvePip = 1585;
inline constexpr UINT kBuoyantRodWeightFailed = 1587;
inline constexpr UINT kIncrease = 1621;                // "INCREASE"
inline constexpr UINT kDecrease = 1623;                // "DECREASE"
inline constexpr UINT kUnableToAnalysePower = 1627;    // "\r\n==> Unable to perform Power Analysis!\r\n\r\n"

// The text of one of the ids above; the entries are added on first use.
std::string Load(UINT id);

} // namespace dynastrings
