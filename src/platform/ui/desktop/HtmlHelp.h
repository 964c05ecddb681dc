#pragma once
// Context help. The program's help is a folder of HTML pages in the install's share folder,
// one folder per help file: "KOVHelp.chm" is share/brindlemark/help/KOVHelp/, its contents
// page index.html and the page of a context id "<id>.html". HtmlHelp opens the page in the
// system browser; while a UiScript is installed the request is recorded instead (and the
// answer still says whether the page exists). ShowHelpPage is what the help commands use: where
// the page is missing it tells the operator so, naming the page looked for.
#include "platform/ui/windows/WinDefs.h"

#include <string>

class CWnd;

// The page for HH_HELP_CONTEXT (data: the context id) or HH_DISPLAY_TOPIC (the contents).
std::string HelpPagePath(const std::string& helpFile, UINT command, DWORD_PTR data);

// TRUE when the page was handed to the browser (or, under a script, recorded and present);
// FALSE for an unknown command or a missing page.
BOOL HtmlHelp(CWnd* owner, const std::string& helpFile, UINT command, DWORD_PTR data);

// The box shown when a help page is missing.
std::string MissingHelpText(const std::string& page);

// HtmlHelp, and where the page cannot be shown, a box saying that no help is installed and
// which page was looked for. TRUE when the page was shown.
BOOL ShowHelpPage(CWnd* owner, const std::string& helpFile, UINT command, DWORD_PTR data);
