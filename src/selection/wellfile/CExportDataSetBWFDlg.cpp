/*
 * Writes the well record of the open data set to a base well file whose name and group the
 * operator chooses. RegisterCommand ties the frame's command to ExportWellFile and uses CanExport
 * to enable it. ExportWellFile proposes the data set's display name, runs the dialog, and stores
 * the record only after IDOK. Inside the dialog, m_strTargetGroup follows the combo box and the
 * new group button, and OnOK checks the name against it before the dialog may close.
 */
#include "selection/wellfile/CExportDataSetBWFDlg.h"

#include "selection/wellfile/WellFileTexts.h"

#include "app/session/CBWF_Mgr.h"
#include "app/session/CDataSet_Mgr.h"
#include "app/session/CMode_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "app/session/WorkAreaNames.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CommandRegistry.h"
#include "model/well/CWellData.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/ui/dialogs/MessageBoxService.h"

CExportDataSetBWFDlg::CExportDataSetBWFDlg(CWnd* parent) : CDialog(MakeTemplate(), parent)
{
    wellfiletexts::Register();
}

DialogTemplate CExportDataSetBWFDlg::MakeTemplate()
{
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Export BWF From Data Set";
    t.cx = 230;
    t.cy = 104;
    // The right edges line up at 220, which leaves a margin of 10 in the width of 230: the name
    // field is 10 + 210, the group button 156 + 64. The combo's height of 80 includes its
    // drop-down list, so it may reach past the dialog's bottom.
    t.items = {
        {IDC_NAME_PROMPT, DialogItemKind::Static, "Enter Name For New Well File:", 0, 10, 10, 210, 10},
        {IDC_NAME, DialogItemKind::Edit, "", 0, 10, 22, 210, 13},
        {IDC_GROUP_PROMPT, DialogItemKind::Static, "Add New Well File To Group:", 0, 10, 44, 210, 10},
        {IDC_GROUP, DialogItemKind::ComboBox, "", CBS_DROPDOWNLIST, 10, 56, 140, 80},
        {IDC_NEW_GROUP, DialogItemKind::PushButton, "&New Group...", 0, 156, 55, 64, 15},
        {IDOK, DialogItemKind::PushButton, "&Create", BS_DEFPUSHBUTTON, 40, 82, 60, 15},
        {IDCANCEL, DialogItemKind::PushButton, "C&ancel", 0, 130, 82, 60, 15},
    };
    return t;
}

BOOL CExportDataSetBWFDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Name.SubclassDlgItem(IDC_NAME, this);
    m_Group.SubclassDlgItem(IDC_GROUP, this);
    m_Name.LimitText(static_cast<int>(workarea::kMaxWellName));
    m_Name.SetWindowText(m_strWellName);
    CWS_Mgr* ws = CSession_Mgr::GetSession_Mgr()->GetWS_Mgr();
    // The session's current group is the starting target; without a new choice in the combo box
    // the file goes there.
    m_strTargetGroup = ws->GetGroup();
    wellfiletexts::FillGroupCombo(m_Group, ws->GetWorkSpace(), m_strTargetGroup);
    return TRUE;
}

BOOL CExportDataSetBWFDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == IDC_NAME && code == EN_CHANGE) {
        OnNameChanged();
        return TRUE;
    }
    if (id == IDC_GROUP && code == CBN_SELCHANGE) {
        const int at = m_Group.GetCurSel();
        // A negative index means that no entry is selected; the earlier target is then kept. OnOK
        // reads the member, not the combo box, so each change of group has to arrive here or
        // through AskNewGroup.
        if (at >= 0)
            m_strTargetGroup = m_Group.GetLBText(at);
        return TRUE;
    }
    if (id == IDC_NEW_GROUP && code == BN_CLICKED) {
        OnNewGroup();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CExportDataSetBWFDlg::OnNameChanged()
{
    wellfiletexts::CutExtension(m_Name);
}

void CExportDataSetBWFDlg::OnNewGroup()
{
    (void)wellfiletexts::AskNewGroup(this, m_Group, m_strTargetGroup);
}

void CExportDataSetBWFDlg::OnOK()
{
    const std::string name = wellfiletexts::CheckNewWellName(m_Name.GetWindowText(), m_strTargetGroup);
    // An empty result means the name was refused, and the dialog stays open for another try. From
    // here on the returned name is used, not the raw text of the field.
    if (name.empty())
        return;
    const std::string target =
        CBWF_Mgr::WellFilePath(CSession_Mgr::GetSession_Mgr()->GetWS_Mgr()->GetWorkSpace(), m_strTargetGroup, name);
    if (files::Exists(target) && AfxMessageBox(text::Format(kOverwriteQuestion, name.c_str()), MB_YESNO) != IDYES)
        return;
    // Stored only after both checks, so a refused name or a declined overwrite leaves the proposed
    // name in the member.
    m_strWellName = name;
    CDialog::OnOK();
}

bool CExportDataSetBWFDlg::CanExport()
{
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    // The order matters: the session pointer is tested before its managers are reached, and the
    // mode, group and data set must all be right. The last term lets the disabled steps switch the
    // export off even then.
    return session && session->GetMode_Mgr()->GetMode() == CMode_Mgr::kRecallMode &&
           session->GetWS_Mgr()->HasGroup() && session->GetDataSet_Mgr()->GetDataSet() &&
           !(session->GetMode_Mgr()->GetDisabledSteps() & CMode_Mgr::kExportBatchBit);
}

void CExportDataSetBWFDlg::ExportWellFile(CWnd* parent)
{
    // Tested again because this function is public and can be called without the command's own
    // enabling test.
    if (!CanExport())
        return;
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    CExportDataSetBWFDlg dlg(parent);
    dlg.SetWellName(session->GetDataSet_Mgr()->GetDisplayName());
    if (dlg.DoModal() != IDOK)
        return;
    CWellData* record = session->GetWellData();
    if (!record)
        return;
    // The copy written is not the data set's own file: the record's edits still wait for the
    // data set's save, so its modified flag stays as it was.
    const int modified = record->IsModified();
    CBWF_Mgr* wellFiles = session->GetBWF_Mgr();
    const int written = wellFiles->StoreWellData(record, session->GetWS_Mgr()->GetWorkSpace(), dlg.GetTargetGroup(),
                                                 dlg.GetWellName());
    // Restored before the result is looked at, so a failed write leaves the flag unchanged too.
    record->SetModified(modified);
    if (!written) {
        const std::string fileName = dlg.GetWellName() + CBWF_Mgr::kExtension;
        // The failure text can be empty; the message then ends in "unknown cause" instead of a
        // blank.
        const std::string& cause = wellFiles->GetLastFailure();
        AfxMessageBox(text::Format(kWriteFailedFormat, fileName.c_str(),
                                   cause.empty() ? "unknown cause" : cause.c_str()),
                      MB_OK | MB_ICONEXCLAMATION);
    }
}

void CExportDataSetBWFDlg::RegisterCommand()
{
    CommandRegistry::Add(CMainFrame::ID_EXPORT_WELL_FILE,
                         {[](CMainFrame& frame) { ExportWellFile(&frame); }, [] { return CanExport(); }});
}
