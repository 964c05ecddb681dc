#pragma once
// The power analysis sheet's texts and page templates.
#include "platform/ui/windows/WinDefs.h"

namespace pwranal {

inline constexpr UINT kNoDataSet = 1198;
inline constexpr UINT kConstantPower = 1201;
inline constexpr UINT kErrorsHeading = 1535;
inline constexpr UINT kNoTest = 1619;

// Tab captions (numbers of their own, clear of the other parts' texts).
inline constexpr UINT kTabPowerCurrent = 39520;
inline constexpr UINT kTabPowerTorque = 39521;
inline constexpr UINT kTabPowerResults = 39522;
inline constexpr UINT kTabConstPower = 39523;
inline constexpr UINT kTabErrors = 39524;
inline constexpr UINT kTabMessage = 39525;
inline constexpr UINT kTabIncomplete = 39526;

// Adds the templates and texts to the program's resources; more than once does no harm.
void Register();

} // namespace pwranal
