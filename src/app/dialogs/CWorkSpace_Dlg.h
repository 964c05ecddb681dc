#pragma once
// "Workspace": the four folders of the work area (workspace, libraries, old DOS imports,
// exports), each chosen with the folder chooser. OK hands them to their managers; the
// workspace folder also becomes the sensor manager's folder.
#include "platform/ui/dialogs/CDialog.h"

class CToolsHost;

class CWorkSpace_Dlg : public CDialog {
public:
    enum {
        IDD = 162,
        IDC_WORKSPACE = 1980, IDC_LIBRARY = 1981, IDC_DOS_IMPORT = 1984, IDC_EXPORT = 3321,
        IDC_BROWSE_WORKSPACE = 1982, IDC_BROWSE_LIBRARY = 1983, IDC_BROWSE_DOS_IMPORT = 1985,
        IDC_BROWSE_EXPORT = 3322,
    };

    explicit CWorkSpace_Dlg(CToolsHost& host, CWnd* parent = nullptr);

    static DialogTemplate MakeTemplate();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CToolsHost& m_host;
};
