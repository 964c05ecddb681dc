/*
 * Builds the transfer dialog in code and maps its four radio buttons to the action numbers. One
 * table of control ids serves both directions: OnInitDialog checks the button of the stored
 * action, and OnOK stores the table position of the checked button before the dialog closes.
 */
#include "selection/transfer/CXFerDlg.h"

#include <array>

namespace {

// The radio buttons in the order of the actions.
constexpr std::array<int, 4> kActionButtons{CXFerDlg::IDC_SAVE, CXFerDlg::IDC_ZIP_SAVE, CXFerDlg::IDC_EMAIL,
                                            CXFerDlg::IDC_ZIP_EMAIL};

} // namespace

CXFerDlg::CXFerDlg(CWnd* parent) : CDialog(MakeTemplate(), parent)
{
}

DialogTemplate CXFerDlg::MakeTemplate()
{
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Transfer";
    t.cx = 180;
    t.cy = 110;
    t.items = {
        {IDC_SELECTION, DialogItemKind::GroupBox, "Selection", 0, 10, 6, 160, 74},
        {IDC_SAVE, DialogItemKind::RadioButton, "Save File(s)", 0, 20, 18, 140, 12},
        {IDC_ZIP_SAVE, DialogItemKind::RadioButton, "Zip && Save File(s)", 0, 20, 33, 140, 12},
        {IDC_EMAIL, DialogItemKind::RadioButton, "Email File(s)", 0, 20, 48, 140, 12},
        {IDC_ZIP_EMAIL, DialogItemKind::RadioButton, "Zip && Email File(s)", 0, 20, 63, 140, 12},
        {IDOK, DialogItemKind::PushButton, "OK", BS_DEFPUSHBUTTON, 30, 88, 55, 15},
        {IDCANCEL, DialogItemKind::PushButton, "Cancel", 0, 95, 88, 55, 15},
    };
    return t;
}

BOOL CXFerDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The index stays within 0 to 3, because m_nAction starts at 0 and OnOK stores only table
    // positions.
    CheckRadioButton(IDC_SAVE, IDC_ZIP_EMAIL, kActionButtons[static_cast<size_t>(m_nAction)]);
    return TRUE;
}

void CXFerDlg::OnOK()
{
    const int checked = GetCheckedRadioButton(IDC_SAVE, IDC_ZIP_EMAIL);
    // The ids have a gap at 3490, so the action is looked up, not computed: 3491 gives 3, where
    // subtracting IDC_SAVE would give 4. With no button checked the action keeps its value.
    for (size_t i = 0; i < kActionButtons.size(); ++i)
        if (kActionButtons[i] == checked)
            m_nAction = static_cast<int>(i);
    CDialog::OnOK();
}
