#pragma once
// Every message box of the program goes through here. The program shows a QMessageBox; while
// a UiScript is installed (tests) the box is recorded and answered from the script instead,
// so no test ever waits on a modal loop.
#include "platform/ui/windows/WinDefs.h"

#include <string>

class CWnd;

// Shows text with the buttons, icon and default button of type (MB_* flags); returns the
// button pressed (IDOK, IDCANCEL, IDYES, IDNO, ...). An empty caption is the program's name.
int ShowMessageBox(CWnd* owner, const std::string& text, const std::string& caption, UINT type);

int AfxMessageBox(const std::string& text, UINT type = MB_OK, UINT helpId = 0);
// The text is the string-table entry with that id.
int AfxMessageBox(UINT stringId, UINT type = MB_OK, UINT helpId = 0);

// Sounds the system sound of a box type (MB_ICON* flags, or 0xFFFFFFFF for the simple beep);
// recorded instead while a UiScript is installed.
void MessageBeep(UINT type);

// Sounds a tone of the given pitch and length. The desktop has no tone generator of its own, so
// the program sounds the desktop's bell and returns at once (the window never waits on a tone);
// recorded instead while a UiScript is installed. Returns TRUE.
BOOL Beep(DWORD frequencyHz, DWORD durationMs);

// The answer of a box of this type when its default button is taken (Enter).
int DefaultMessageBoxAnswer(UINT type);
