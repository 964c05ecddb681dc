#pragma once
// The power acquisition screens' and the high-voltage warning's texts and templates.
#include "platform/ui/windows/WinDefs.h"

#include <string>

class CWnd;
class QFont;

namespace poweracq {

inline constexpr UINT kRecording = 1436;
inline constexpr UINT kDisplaying = 1441;
inline constexpr UINT kInstructions = 1610;  // also the warning's third page (1616)
inline constexpr UINT kWarningPage1 = 1613;
inline constexpr UINT kWarningPage3 = 1616;
inline constexpr UINT kWarningCaption = 1718;
inline constexpr UINT kTabInstruction = 39511;
inline constexpr UINT kTabPower = 39512;

// The warning's second page, kept in the program rather than the string table.
extern const char* const kWarningPage2;

std::string Text(UINT id);
// The control's font at a pixel height and weight, kept in font (the page owns it).
void StyleFont(CWnd* page, int controlId, QFont& font, int pixels, int weight);
// Adds the templates and texts; more than once does no harm.
void Register();

} // namespace poweracq
