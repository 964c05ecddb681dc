/*
 * Chooses the starting folder of an export chooser. The constructor uses StartFolder when the
 * offered name has no folder part; StartFolder gets the folder from the session's workspace
 * manager.
 */
#include "app/dialogs/CExportFileDialog.h"

#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "platform/sys/files/PathUtil.h"

CExportFileDialog::CExportFileDialog(BOOL openFileDialog, std::string defaultExtension, std::string fileName,
                                     DWORD flags, std::string filter, CWnd* parent)
    : CFileDialog(openFileDialog, std::move(defaultExtension), fileName, flags, std::move(filter), parent)
{
    // fileName is read again here, which is why it goes to the base without std::move.
    if (path::Folder(fileName).empty())
        SetInitialFolder(StartFolder());
}

std::string CExportFileDialog::StartFolder()
{
    const CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    const CWS_Mgr* ws = session ? session->GetWS_Mgr() : nullptr;
    return ws ? ws->GetExportFolder() : std::string();
}
