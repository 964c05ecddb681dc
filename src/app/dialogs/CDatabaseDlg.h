#pragma once
// "Library Utility": shows the user pump-unit library file and runs its editor or, for a
// library administrator, its management dialog. Either takes the library for as long as it
// runs; a library held by a page or another dialog is left alone.
#include "platform/ui/dialogs/CDialog.h"

class CProfileMgr;
class CToolsHost;

class CDatabaseDlg : public CDialog {
public:
    enum { IDD = 219, IDC_LIBRARY_FILE = 2510, IDC_MANAGE = 2512, IDC_EDIT = 2513 };

    explicit CDatabaseDlg(CToolsHost& host, CWnd* parent = nullptr, CProfileMgr* profile = nullptr);

    static DialogTemplate MakeTemplate();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void RunHolding(bool manage);

    CToolsHost& m_host;
    CProfileMgr* m_profile;
};
