#pragma once
// Rewrites the description of one test; the test changes only on OK (an empty text replaces
// the old description too). The opener refills its list and saves the data set.
#include "platform/ui/dialogs/CDialog.h"

class CTest;

class CEditTestDescDlg : public CDialog {
public:
    enum : int { IDD = 208, IDC_LABEL = 2002, IDC_DESCRIPTION = 2003 };

    explicit CEditTestDescDlg(CWnd* parent = nullptr);

    void SetTest(CTest* test) { m_pTest = test; }
    static DialogTemplate MakeTemplate();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CTest* m_pTest = nullptr;
};
