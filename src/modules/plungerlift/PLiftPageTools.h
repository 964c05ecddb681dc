#pragma once
// What the plunger-lift report screens share: the view's print preview behind their Print
// buttons, and the rectangle of a placeholder item that a created control takes over.
#include "platform/ui/WinDefs.h"

class CWnd;

namespace pliftpagetools {

// The view's print preview, found through the window's parents (the sheet's view); 1 when a
// view was found and asked.
int ShowPrintPreview(CWnd* from);

// The placeholder's rectangle in the parent's client coordinates; the placeholder is hidden.
CRect TakePlace(CWnd& parent, int placeholderId);

} // namespace pliftpagetools
