#pragma once
// The dialog templates and strings of the general data acquisition screens, registered once
// before the first sheet is made.
#include "platform/ui/dialogs/DialogTemplate.h"
#include "platform/ui/windows/WinDefs.h"

class CWnd;

namespace gdatemplates {

constexpr UINT kMessageCaption = 21461;  // "Message"

DialogTemplate AcqQCPage();
DialogTemplate AnalPage();
DialogTemplate PlotsPage();
void Register();
// The rectangle of a placeholder item in the page's client coordinates, for the control made
// over it; the placeholder is hidden. Empty when the page has no such item.
CRect TakePlace(CWnd& page, int placeholderId);

} // namespace gdatemplates
