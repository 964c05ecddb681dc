#pragma once
// The data model's entries of the program's string table.
#include "platform/ui/windows/WinDefs.h"

#include <string>

namespace modelstrings {

inline constexpr UINT kPrintTitle = 1590;  // "Group: %s     Well: %s (acquired on: %s )      %s"
inline constexpr UINT kMissing = 1593;    // "Missing: "
inline constexpr UINT kUndefined = 1595;  // "Undefined"

// Adds the model's texts that the table does not hold yet (texts put there first, such as a
// translation, are kept).
void Add();
// The text of one of the ids above; the model's entries are added on first use, so records
// can be used before the program's start-up has filled the table.
std::string Load(UINT id);

} // namespace modelstrings
