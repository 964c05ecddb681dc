#pragma once
// The main window's DOS commands: the exports of the Tools menu, each asking its folder and
// file name in an export dialog before the export manager writes, and the two conversion
// wizards. Start-up registers them once the import and export managers exist.
class CToolsHost;

namespace doscommands {

void Register(CToolsHost& host);

} // namespace doscommands
