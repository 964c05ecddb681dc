#pragma once
// The dialog templates and strings of the general data acquisition screens, registered once
// before the first sheet is made.
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WinDefs.h"

namespace gdatemplates {

constexpr UINT kMessageCaption = 21461;  // "Message"

DialogTemplate AcqQCPage();
DialogTemplate AnalPage();
DialogTemplate PlotsPage();
void Register();

} // namespace gdatemplates
