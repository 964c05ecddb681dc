#pragma once
// "Export" for the collar table of the View Data dialog: the file (proposed from the export
// folder and the well's name, ".txt") and the spacing. The dialog opens on comma spacing and its
// tab flag agrees with the button shown; the caller reads the folder, file name and flag after
// OK, which runs the base export dialog's checks.
#include "app/dialogs/CBaseExportDlg.h"

class CExportDlg : public CBaseExportDlg {
public:
    enum { IDD = 412, IDC_TAB_SPACING = 3419, IDC_COMMA_SPACING = 3420 };

    CExportDlg(CToolsHost& host, CWnd* parent = nullptr);
    static DialogTemplate MakeTemplate();

    void OnTabSpacing() { m_bTab = true; }
    void OnCommaSpacing() { m_bTab = false; }

    bool m_bTab = false;  // tab-separated when set

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CToolsHost& m_rHost;
};
