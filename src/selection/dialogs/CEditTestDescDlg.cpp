/*
 * Loads a test's description into an edit field and writes it back on OK. SetTest must come before
 * the dialog opens, since OnInitDialog fills the field once, and the test must outlive the dialog
 * because only a pointer is held. Without a test the field stays empty and OK just closes.
 */
#include "selection/dialogs/CEditTestDescDlg.h"

#include "model/test/CTest.h"

CEditTestDescDlg::CEditTestDescDlg(CWnd* parent) : CDialog(MakeTemplate(), parent)
{
}

DialogTemplate CEditTestDescDlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Edit Test Description";
    t.cx = 260;
    t.cy = 62;
    t.items = {
        {IDC_LABEL, K::Static, "Modify description for currently selected test.", 0, 7, 7, 246, 10},
        {IDC_DESCRIPTION, K::Edit, "", WS_TABSTOP, 7, 20, 246, 14},
        {IDOK, K::PushButton, "OK", BS_DEFPUSHBUTTON, 149, 41, 50, 14},
        {IDCANCEL, K::PushButton, "Cancel", 0, 203, 41, 50, 14},
    };
    return t;
}

BOOL CEditTestDescDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_pTest)
        SetDlgItemText(IDC_DESCRIPTION, m_pTest->GetDescription());
    return TRUE;
}

void CEditTestDescDlg::OnOK()
{
    const std::string text = GetDlgItemText(IDC_DESCRIPTION);
    if (m_pTest)
        m_pTest->SetDescription(text);
    CDialog::OnOK();
}
