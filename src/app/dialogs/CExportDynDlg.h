#pragma once
// The export dialog for a DYN-format dynamometer file (".dyn").
#include "app/dialogs/CBaseExportDlg.h"

class CExportDynDlg : public CBaseExportDlg {
public:
    explicit CExportDynDlg(CToolsHost& host, CWnd* parent = nullptr);
};
