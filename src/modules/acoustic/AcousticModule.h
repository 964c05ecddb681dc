#pragma once
// The acoustic module's entry points for the program: the dialogs the tools host opens for it.
class CProfileMgr;
class CWnd;

namespace acoustic {

// The shot threshold dialog, modal (CToolsHost::RunAcousticThreshSelectDlg), on the program's
// preferences unless others are given.
void RunAcousticThreshSelectDlg(CWnd* parent = nullptr, CProfileMgr* profile = nullptr);

} // namespace acoustic
