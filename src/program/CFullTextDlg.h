#pragma once
// "Full Text License and Agreement": the whole agreement of the opening notice, read only.
#include "platform/ui/dialogs/CDialog.h"

class CFullTextDlg : public CDialog {
public:
    enum { IDD = 370, IDC_TEXT = 3451 };

    explicit CFullTextDlg(CWnd* parent = nullptr);
    static DialogTemplate MakeTemplate();
    static const char* AgreementText();

protected:
    BOOL OnInitDialog() override;
};
