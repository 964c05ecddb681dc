#pragma once
// Asks which transfer to apply to the chosen data-set files: save, zip and save, mail, or zip
// and mail. GetAction after IDOK gives the choice as a number 0 to 3 in that order.
#include "platform/ui/dialogs/CDialog.h"

class CXFerDlg : public CDialog {
public:
    enum : int {
        IDD = 373,
        IDC_SAVE = 3487,
        IDC_ZIP_SAVE = 3488,
        IDC_EMAIL = 3489,
        IDC_ZIP_EMAIL = 3491,
        IDC_SELECTION = 3494,
    };
    enum Action : int { SaveFiles = 0, ZipAndSaveFiles = 1, EmailFiles = 2, ZipAndEmailFiles = 3 };

    explicit CXFerDlg(CWnd* parent = nullptr);
    static DialogTemplate MakeTemplate();

    int GetAction() const { return m_nAction; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    int m_nAction = SaveFiles;
};
