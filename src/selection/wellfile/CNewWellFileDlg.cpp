/*
 * Creates a base well file, either empty or copied from a chosen draft source, and makes it the
 * session's open well file. The dialog gathers a name, a target group and optionally a draft
 * source; nothing in the session changes until OnOK. There the order is fixed: check the name and
 * the target path, close what is open, switch the group, create the file, set its name and open
 * it.
 */
#include "selection/wellfile/CNewWellFileDlg.h"

#include "selection/wellfile/CBaseWellFileDlg.h"
#include "selection/wellfile/WellFileTexts.h"

#include "app/session/CBWF_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "app/session/WorkAreaNames.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/ui/dialogs/MessageBoxService.h"
#include "platform/ui/resources/StringTable.h"

CNewWellFileDlg::CNewWellFileDlg(CWnd* parent) : CDialog(MakeTemplate(), parent)
{
    wellfiletexts::Register();
}

DialogTemplate CNewWellFileDlg::MakeTemplate()
{
    DialogTemplate t;
    t.id = IDD;
    t.caption = "New Well File";
    t.cx = 250;
    t.cy = 150;
    // The right column ends at 166 + 74 = 240, level with the name field at 10 + 230, so a margin
    // of 10 remains in the width of 250. The search button starts disabled to match the unticked
    // draft box.
    t.items = {
        {IDC_NAME_PROMPT, DialogItemKind::Static, "Enter Name For New Well File:", 0, 10, 10, 230, 10},
        {IDC_NAME, DialogItemKind::Edit, "", 0, 10, 22, 230, 13},
        {IDC_DRAFT, DialogItemKind::CheckBox, "Create &Draft From Existing Well File", 0, 10, 42, 150, 12},
        {IDC_SEARCH, DialogItemKind::PushButton, "&Search Existing...", WS_DISABLED, 166, 40, 74, 15},
        {IDC_DRAFT_SOURCE, DialogItemKind::Static, "", 0, 10, 60, 230, 10},
        {IDC_GROUP_PROMPT, DialogItemKind::Static, "Add New Well File To Group:", 0, 10, 80, 230, 10},
        {IDC_GROUP, DialogItemKind::ComboBox, "", CBS_DROPDOWNLIST, 10, 92, 150, 80},
        {IDC_NEW_GROUP, DialogItemKind::PushButton, "&New Group...", 0, 166, 91, 74, 15},
        {IDOK, DialogItemKind::PushButton, "&Create", BS_DEFPUSHBUTTON, 50, 124, 60, 15},
        {IDCANCEL, DialogItemKind::PushButton, "C&ancel", 0, 140, 124, 60, 15},
    };
    return t;
}

void CNewWellFileDlg::SetDraftSource(const std::string& group, const std::string& well)
{
    m_strDraftGroup = group;
    m_strDraftWell = well;
    // The label can be set only once the dialog has a window; before that just the two names are
    // stored.
    if (GetWidget())
        SetDlgItemText(IDC_DRAFT_SOURCE, "Duplicate using: " + well + " From Group: " + group);
}

BOOL CNewWellFileDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Name.SubclassDlgItem(IDC_NAME, this);
    m_Group.SubclassDlgItem(IDC_GROUP, this);
    m_Name.LimitText(static_cast<int>(workarea::kMaxWellName));
    CWS_Mgr* ws = CSession_Mgr::GetSession_Mgr()->GetWS_Mgr();
    // The target starts as the current group and is later replaced by the combo box or by a newly
    // made group.
    m_strTargetGroup = ws->GetGroup();
    wellfiletexts::FillGroupCombo(m_Group, ws->GetWorkSpace(), m_strTargetGroup);
    CheckDlgButton(IDC_DRAFT, BST_UNCHECKED);
    GetDlgItem(IDC_SEARCH)->EnableWindow(FALSE);
    SetDlgItemText(IDC_DRAFT_SOURCE, "");
    return TRUE;
}

BOOL CNewWellFileDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == IDC_NAME && code == EN_CHANGE) {
        wellfiletexts::CutExtension(m_Name);
        return TRUE;
    }
    if (id == IDC_GROUP && code == CBN_SELCHANGE) {
        const int at = m_Group.GetCurSel();
        // With no entry selected the index is negative and the earlier target stays.
        if (at >= 0)
            m_strTargetGroup = m_Group.GetLBText(at);
        return TRUE;
    }
    if (id == IDC_NEW_GROUP && code == BN_CLICKED) {
        (void)wellfiletexts::AskNewGroup(this, m_Group, m_strTargetGroup);
        return TRUE;
    }
    if (id == IDC_DRAFT && code == BN_CLICKED) {
        // Searching is possible only while the draft box is ticked. Unticking it keeps a source
        // already chosen, but OnOK then ignores it and creates an empty file.
        GetDlgItem(IDC_SEARCH)->EnableWindow(IsDlgButtonChecked(IDC_DRAFT) == BST_CHECKED);
        return TRUE;
    }
    if (id == IDC_SEARCH && code == BN_CLICKED) {
        SetDlgItemText(IDC_DRAFT_SOURCE, "");
        // The chooser also accepts a group, in which case the well name comes back empty. OnOK
        // refuses such a source while the draft box is ticked.
        CBaseWellFileDlg chooser(CBaseWellFileDlg::IDD_OPEN, this);
        if (chooser.DoModal() == IDOK)
            SetDraftSource(chooser.GetGroup(), chooser.GetWell());
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CNewWellFileDlg::OnOK()
{
    const std::string name = wellfiletexts::CheckNewWellName(m_Name.GetWindowText(), m_strTargetGroup);
    if (name.empty())
        return;
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    const std::string target = CBWF_Mgr::WellFilePath(session->GetWS_Mgr()->GetWorkSpace(), m_strTargetGroup, name);
    // An existing file is refused outright, with no offer to overwrite. This comes before
    // CloseAll, so a name already taken leaves the open well file as it was.
    if (files::Exists(target)) {
        AfxMessageBox(text::Format(StringTable::Load(wellfiletexts::IDS_WELL_FILE_EXISTS).c_str(), name.c_str()),
                      MB_OK);
        return;
    }
    // The operator's save of unsaved well data failed: nothing is closed or created.
    if (!session->CloseAll())
        return;
    // The group must be switched before creation, because NewWellFile and NewWellFileFrom are
    // given the new name but not the target group. On failure the dialog still finishes with IDOK,
    // since the earlier work has already been closed.
    if (!session->GetWS_Mgr()->SetGroup(m_strTargetGroup)) {
        AfxMessageBox(wellfiletexts::IDS_CREATE_FAILED, MB_OK);
        CDialog::OnOK();
        return;
    }
    const bool draft = IsDlgButtonChecked(IDC_DRAFT) == BST_CHECKED;
    // What was closed stays closed; the operator may still choose a source.
    if (draft && (m_strDraftGroup.empty() || m_strDraftWell.empty())) {
        AfxMessageBox(kNoDraftSource, MB_OK);
        return;
    }
    const int created = draft ? session->NewWellFileFrom(name, m_strDraftGroup, m_strDraftWell)
                              : session->NewWellFile(name);
    if (!created) {
        AfxMessageBox(wellfiletexts::IDS_CREATE_FAILED, MB_OK);
    } else {
        // OpenWellFile takes no name, so the manager has to be given it first.
        session->GetBWF_Mgr()->SetFileName(name);
        if (!session->OpenWellFile())
            AfxMessageBox(wellfiletexts::IDS_OPEN_FAILED, MB_OK);
    }
    // Reached after a failed creation or opening as well, so IDOK and a filled name do not prove
    // that the file exists.
    m_strWellName = name;
    CDialog::OnOK();
}
