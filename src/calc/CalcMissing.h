#pragma once
// The missing mark as the calculations see it. A value that was never entered holds the
// mark; a calculation whose inputs are missing or outside their domain hands the mark back
// rather than a number it made up (or NaN).
#include "framework/datainfo/CDataInfo.h"

#include <cmath>

namespace calc {

inline constexpr double kMissing = CDataInfo::kMissingDouble;

// The mark itself, anything below it (a stray -DBL_MAX) and NaN all count as missing.
inline bool IsMissing(double x) { return !(x > kMissing); }

// A usable input: present and finite.
inline bool IsValue(double x) { return std::isfinite(x) && x > kMissing; }

// The mark for a result that came out NaN or infinite.
inline double FiniteOrMissing(double x) { return std::isfinite(x) ? x : kMissing; }

} // namespace calc
