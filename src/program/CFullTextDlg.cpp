#include "program/CFullTextDlg.h"

CFullTextDlg::CFullTextDlg(CWnd* parent) : CDialog(MakeTemplate(), parent) {}

const char* CFullTextDlg::AgreementText()
{
    return "LICENSE AND AGREEMENT\r\n\r\n"
           "1. Use. You may install and use this program on the computers of your organisation to test "
           "producing wells and to analyse, print and export the results.\r\n\r\n"
           "2. Field safety. The program reports measurements; it does not operate the well. Follow your "
           "company's procedures for every connection to wellhead equipment, and never leave a gas gun "
           "or a pressurised line unattended.\r\n\r\n"
           "3. Results. Calculated depths, pressures and loads depend on the well data entered. Check "
           "the inputs before you rely on a result for a decision about a well.\r\n\r\n"
           "4. Data. The well files and data sets you record belong to you. Keep copies of them; the "
           "program keeps a backup of every data set it replaces.\r\n\r\n"
           "5. Warranty. The program is provided as it is, without any warranty, to the extent the law "
           "allows.\r\n";
}

DialogTemplate CFullTextDlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Full Text License and Agreement";
    t.cx = 300;
    t.cy = 220;
    t.items = {
        {IDC_TEXT, K::Edit, "", ES_MULTILINE | ES_READONLY, 8, 8, 284, 184},
        {IDOK, K::PushButton, "Close", BS_DEFPUSHBUTTON, 121, 200, 58, 14},
    };
    return t;
}

BOOL CFullTextDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_TEXT, AgreementText());
    return TRUE;
}
