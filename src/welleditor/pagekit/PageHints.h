#pragma once
// The tool tips of the well-data pages, as the user's two hint preferences ask: ControlHints
// for the "&Save" button, DataHints for the labels of the fields.
#include "platform/ui/windows/WinDefs.h"

#include <initializer_list>
#include <utility>

class CBase_Page;

namespace pagehints {

// With ControlHints on: the string as the Save button's tip, and the page's tips active.
void AddSaveHint(CBase_Page& page, UINT stringId);
// With DataHints on: each (label id, string id) as that label's tip, and the tips active.
void AddDataHints(CBase_Page& page, std::initializer_list<std::pair<int, UINT>> hints);

}  // namespace pagehints
