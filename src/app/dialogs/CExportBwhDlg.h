#pragma once
// The export dialog for a DOS-format well file (".wf", 8.3 names).
#include "app/dialogs/CBaseExportDlg.h"

class CExportBwhDlg : public CBaseExportDlg {
public:
    explicit CExportBwhDlg(CToolsHost& host, CWnd* parent = nullptr);
};
