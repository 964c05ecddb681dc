/*
 * Asks for one name and hands it back through GetName.
 */
#include "welleditor/pumplib/CNewMfgDlg.h"

CNewMfgDlg::CNewMfgDlg(CWnd* parent) : CDialog(MakeTemplate(), parent) {}

DialogTemplate CNewMfgDlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Add New Manufacturer";
    t.cx = 190;
    t.cy = 62;
    t.items = {
        {0, K::Static, "Manufacturer", 0, 8, 8, 100, 9},
        {IDC_NAME, K::Edit, "", 0, 8, 19, 174, 13},
        {IDOK, K::PushButton, "&Add", BS_DEFPUSHBUTTON, 76, 40, 50, 14},
        {IDCANCEL, K::PushButton, "Ca&ncel", 0, 132, 40, 50, 14},
    };
    return t;
}

void CNewMfgDlg::OnOK()
{
    // Read before the base class closes the dialog. The text is kept as typed: CNewUnitDlg trims
    // it and refuses a blank or already known name.
    m_strName = GetDlgItemText(IDC_NAME);
    CDialog::OnOK();
}
