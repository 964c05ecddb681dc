#pragma once
// The dynamometer analysis sheet's dialog templates, strings and page makers, added to the
// program's tables once; and the row helper the page templates lay their figures out with.
#include "platform/ui/dialogs/DialogTemplate.h"

#include <string>

namespace dynanaltemplates {

// Page size in dialog units.
inline constexpr int kPageWidth = 442;
inline constexpr int kPageHeight = 308;
inline constexpr int kNavRow = 291;

void Register();

// A row of a page's figures at y: the label (labelId 0 for none) from x, the value box from
// valueX (read-only unless editable) and, when unitId is not 0, its unit box after it.
void ValueRow(DialogTemplate& t, int x, int valueX, int y, int labelId, const std::string& label, int valueId,
              int unitId, bool editable = false, int valueWidth = 44);

} // namespace dynanaltemplates
