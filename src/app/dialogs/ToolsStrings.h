#pragma once
// The tools dialogs' entries of the program's string table.
#include "platform/ui/windows/WinDefs.h"

#include <string>

namespace toolsstrings {

inline constexpr UINT kInvalidFileOrPath = 1230;  // "Invalid File or Path."
inline constexpr UINT kNotDosName = 1237;         // "Filename must be in MS-DOS format (8.3)"
inline constexpr UINT kNameHasSpaces = 1242;      // "Filename can not contain spaces."
inline constexpr UINT kOverwrite = 1252;          // "The file already exists.  Overwrite it?"
inline constexpr UINT kLibraryInUse = 1259;       // "The library is already in use by: ..."
inline constexpr UINT kLibraryManager = 1267;     // "Pump Unit Library Manager"
inline constexpr UINT kLibraryEditor = 1272;      // "Pump Unit Library Editor"
inline constexpr UINT kExportBwhTitle = 1645;
inline constexpr UINT kExportBwhPrompt = 1648;
inline constexpr UINT kExportBwhFilter = 1651;
inline constexpr UINT kExportDynTitle = 1654;
inline constexpr UINT kExportDynPrompt = 1657;
inline constexpr UINT kExportDynFilter = 1660;

// Adds the texts the table does not hold yet (a translation put there first is kept).
void Add();
// The text of one of the ids above, adding the entries on first use.
std::string Load(UINT id);

} // namespace toolsstrings
