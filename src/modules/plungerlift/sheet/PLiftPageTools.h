#pragma once
// What the plunger-lift screens share: the view's print preview behind their Print buttons,
// the rectangle of a placeholder item that a created control takes over, and the horizontal
// scroll bar's messages handed on to the window that owns the bar.
#include "platform/ui/windows/WinDefs.h"

#include <functional>

class CPLiftTestAnalysis;
class CScrollBar;
class CWnd;

namespace pliftpagetools {

// The view's print preview, found through the window's parents (the sheet's view); 1 when a
// view was found and asked.
int ShowPrintPreview(CWnd* from);

// The placeholder's rectangle in the parent's client coordinates; the placeholder is hidden.
CRect TakePlace(CWnd& parent, int placeholderId);

// A WM_HSCROLL from `bar`: its scroll code and thumb position handed to `onScroll`, and true;
// false for any other message or another control's scroll.
bool ForwardHScroll(const CScrollBar& bar, UINT message, WPARAM wParam, LPARAM lParam,
                    const std::function<void(int code, int thumb)>& onScroll);

// The page's note on the well's missing depths (the analysis' input check, one line each):
// shown while the check fails, hidden when it passes; true when shown.
bool ShowInputsNote(CWnd& page, int noteId, const CPLiftTestAnalysis* analysis);

} // namespace pliftpagetools
