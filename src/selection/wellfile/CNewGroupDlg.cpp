/*
 * Asks for the name of a new group and accepts it only if it can become a new folder under the
 * given parent. The parent folder is shown as the work space and is also where OnOK looks for an
 * existing group. OnOK runs its checks from the simplest to the one that reads the disk, and each
 * refusal leaves the dialog open.
 */
#include "selection/wellfile/CNewGroupDlg.h"

#include "selection/wellfile/WellFileTexts.h"

#include "app/session/WorkAreaNames.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"
#include "platform/ui/dialogs/MessageBoxService.h"
#include "platform/ui/resources/StringTable.h"

CNewGroupDlg::CNewGroupDlg(CWnd* parent) : CNewGroupDlg(std::string(), parent)
{
}

CNewGroupDlg::CNewGroupDlg(const std::string& parentFolder, CWnd* parent)
    : CDialog(MakeTemplate(), parent), m_strParentFolder(parentFolder)
{
    wellfiletexts::Register();
}

DialogTemplate CNewGroupDlg::MakeTemplate()
{
    DialogTemplate t;
    t.id = IDD;
    t.caption = "New Group";
    t.cx = 360;
    t.cy = 118;
    // The two buttons are centred: they span 110 to 170 and 190 to 250, which leaves 110 on either
    // side of the width of 360.
    t.items = {
        {IDC_PROMPT, DialogItemKind::Static, "Enter New Group Name:", 0, 10, 10, 340, 10},
        {IDC_NAME, DialogItemKind::Edit, "", 0, 10, 22, 340, 13},
        {IDC_NOTE, DialogItemKind::Static,
         "NOTE:  The Group name must follow the same convention for naming directories in the file system.", 0, 10,
         40, 340, 12},
        {IDC_WORKSPACE_PROMPT, DialogItemKind::Static, "This Group will be added to the following Work Space:", 0,
         10, 64, 340, 10},
        {IDC_WORKSPACE, DialogItemKind::Static, "", 0, 10, 76, 340, 10},
        {IDOK, DialogItemKind::PushButton, "Create New", BS_DEFPUSHBUTTON, 110, 96, 60, 15},
        {IDCANCEL, DialogItemKind::PushButton, "Cancel", 0, 190, 96, 60, 15},
    };
    return t;
}

BOOL CNewGroupDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Name.SubclassDlgItem(IDC_NAME, this);
    m_Name.LimitText(static_cast<int>(workarea::kMaxGroupName));
    SetDlgItemText(IDC_WORKSPACE, m_strParentFolder);
    return TRUE;
}

BOOL CNewGroupDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_NAME && HIWORD(wParam) == EN_CHANGE) {
        // This is the raw text, still untrimmed and unchecked; only OnOK replaces it with the
        // accepted name.
        m_strGroupName = m_Name.GetWindowText();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CNewGroupDlg::OnOK()
{
    // Blanks around the name are dropped first, so a field of blanks only counts as empty and
    // "North " is tested and stored as "North".
    const std::string name = text::Trim(m_Name.GetWindowText());
    if (name.empty()) {
        AfxMessageBox(wellfiletexts::IDS_NO_GROUP_NAME, MB_OK);
        return;
    }
    // A name that cannot be one folder of the workspace ("..", a leading blank) gets the
    // same answer as a forbidden character.
    if (!workarea::IsGroupName(name)) {
        AfxMessageBox(wellfiletexts::IDS_FORBIDDEN_CHARS, MB_OK);
        return;
    }
    // Tested last, because the path is only worth building from a name that has passed as a single
    // folder.
    if (files::IsFolder(path::Join(m_strParentFolder, name))) {
        AfxMessageBox(text::Format(StringTable::Load(wellfiletexts::IDS_GROUP_EXISTS).c_str(), name.c_str()), MB_OK);
        return;
    }
    m_strGroupName = name;
    CDialog::OnOK();
}
