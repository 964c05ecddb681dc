#pragma once
// The texts of the pumping-unit library editor and its dialogs, by string-table number.
#include "platform/ui/windows/WinDefs.h"

#include <string>

namespace libstrings {

inline constexpr UINT kPinsDecreasing = 1140;    // "Pin locations must be decreasing."
inline constexpr UINT kManufacturerExists = 1167;
inline constexpr UINT kManufacturerBlank = 1171;
inline constexpr UINT kUnitExists = 1176;
inline constexpr UINT kUnitIncomplete = 1180;
inline constexpr UINT kSaveInformationFor = 1183;
inline constexpr UINT kUnableToSave = 1185;
inline constexpr UINT kLastClass = 1187;
inline constexpr UINT kLastManufacturer = 1189;
inline constexpr UINT kLibraryInUse = 1259;
inline constexpr UINT kLibraryEditor = 1272;
inline constexpr UINT kUserUnit = 1422;
inline constexpr UINT kSystemUnit = 1426;
inline constexpr UINT kNoUnit = 1432;
inline constexpr UINT kDeleteInformationFor = 1599;

// The editor's status and its tip when the working library holds no unit at all (no system
// library ships with the program: every unit is added by the operator).
inline constexpr const char* kEmptyLibrary = "Library empty: press New to add a unit.";
inline constexpr const char* kEmptyLibraryTip =
    "The pumping-unit library holds no units yet.\nPress New, type the manufacturer, class and API designation "
    "and the geometry (A, C, P, I, K, R and the offset angle) from the maker's data sheet, then Save.\nThe unit "
    "is kept in the user library for every well.";

// The text of the number, entered into the string table on first use.
std::string Load(UINT id);

}  // namespace libstrings
