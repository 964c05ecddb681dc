#pragma once
// Context help. The program's help is a folder of HTML pages in the install's share folder,
// one folder per help file: "KOVHelp.chm" is share/brindlemark/help/KOVHelp/, its contents
// page index.html and the page of a context id "<id>.html". HtmlHelp opens the page in the
// system browser; while a UiScript is installed the request is recorded instead.
#include "platform/ui/WinDefs.h"

#include <string>

class CWnd;

// The page for HH_HELP_CONTEXT (data: the context id) or HH_DISPLAY_TOPIC (the contents).
std::string HelpPagePath(const std::string& helpFile, UINT command, DWORD_PTR data);

// TRUE when the page was handed to the browser (or recorded); FALSE for an unknown command or
// a missing page.
BOOL HtmlHelp(CWnd* owner, const std::string& helpFile, UINT command, DWORD_PTR data);
