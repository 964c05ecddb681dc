#pragma once
// The save chooser of every export: it opens in the export folder, or in the workspace
// without one (CWS_Mgr::GetExportFolder), unless the file name offered carries a folder of
// its own.
#include "platform/ui/dialogs/CFileDialog.h"

#include <string>

class CExportFileDialog : public CFileDialog {
public:
    // As CFileDialog's; an open chooser serves an export that appends to a file.
    CExportFileDialog(BOOL openFileDialog, std::string defaultExtension, std::string fileName, DWORD flags,
                      std::string filter, CWnd* parent = nullptr);

    // The session's export folder, else its workspace; empty without a session.
    static std::string StartFolder();
};
