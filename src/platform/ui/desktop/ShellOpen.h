#pragma once
// Handing things to the desktop: a web address to the browser, the display settings panel.
// While a UiScript is installed the request is recorded instead (UiScript::Opened).
#include "platform/ui/windows/WinDefs.h"

#include <string>

// TRUE when the desktop took the address (http, https or mailto only).
BOOL ShellOpenUrl(const std::string& url);
// TRUE when the desktop's default application for the file took it (an existing local file
// only, opened as a document: never run as a program, never through a shell); recorded as
// "file:" and the path.
BOOL ShellOpenDocument(const std::string& path);
// TRUE when the desktop's display settings were started; recorded as "display-settings".
BOOL OpenDisplaySettings();
