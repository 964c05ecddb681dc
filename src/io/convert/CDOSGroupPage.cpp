/*
 * Lets the user pick or create the group folder that receives the converted files, and keeps the
 * choice in the converter rather than in the page. A click in the list or a newly made group is
 * written to the converter first, and ShowGroup then sets the target text, the selection and the
 * wizard buttons from it. Where the derived page asks for a description, its text is loaded on
 * entering the page and stored on leaving it.
 */
#include "io/convert/CDOSGroupPage.h"

#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "io/dos/CConvert_Mgr.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/ui/dialogs/CPropertySheet.h"
#include "selection/wellfile/CNewGroupDlg.h"
#include "selection/wellfile/WellFileTexts.h"

namespace {

std::string WorkSpace()
{
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    return session ? session->GetWS_Mgr()->GetWorkSpace() : std::string();
}

} // namespace

// withDescription must match the flag given to MakeTemplate: it makes OnInitDialog attach the edit
// control, which exists only when the template added it.
CDOSGroupPage::CDOSGroupPage(DialogTemplate dialogTemplate, CConvert_Mgr& converter, bool withDescription,
                             DWORD forwardButton)
    : CPropertyPage(std::move(dialogTemplate)), m_converter(converter), m_bDescription(withDescription),
      m_forward(forwardButton)
{
}

DialogTemplate CDOSGroupPage::MakeTemplate(int id, const std::string& caption, const std::string& text,
                                           const std::string& targetLabel, bool withDescription)
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = id;
    t.caption = caption;
    t.cx = 320;
    t.cy = 200;
    t.items = {
        {IDC_TEXT, K::Static, text, 0, 8, 6, 304, 24},
        {0, K::Static, "Available &Groups:", 0, 8, 34, 140, 10},
        {IDC_GROUPS, K::ListBox, "", 0, 8, 46, 150, 110},
        {IDC_TARGET_LABEL, K::Static, targetLabel, 0, 170, 46, 142, 20},
        {IDC_TARGET, K::Static, "", 0, 170, 70, 142, 12},
        {IDC_NEW_GROUP, K::PushButton, "&Create a New Group...", 0, 170, 100, 110, 14},
    };
    if (withDescription) {
        t.items.push_back({0, K::Static, "New &Dataset Description", 0, 8, 166, 100, 10});
        t.items.push_back({IDC_DESCRIPTION, K::Edit, "", 0, 110, 164, 202, 14});
    }
    return t;
}

BOOL CDOSGroupPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_Groups.SubclassDlgItem(IDC_GROUPS, this);
    if (m_bDescription)
        m_Description.SubclassDlgItem(IDC_DESCRIPTION, this);
    FillGroups();
    return TRUE;
}

// Resetting the list drops its selection, so a caller that refills a page already shown must
// follow with ShowGroup.
void CDOSGroupPage::FillGroups()
{
    m_Groups.ResetContent();
    for (const std::string& group : files::ListFolders(WorkSpace(), "*"))
        m_Groups.AddString(group);
}

void CDOSGroupPage::ShowGroup()
{
    if (CWnd* target = GetDlgItem(IDC_TARGET))
        target->SetWindowText(m_converter.GetGroup());
    // A group that is not in the list gives a negative index and leaves the selection as it is.
    const int at = m_Groups.FindStringExact(-1, m_converter.GetGroup());
    if (at >= 0)
        m_Groups.SetCurSel(at);
    // Until the converter has a group only Back is offered, so the wizard cannot move on without a
    // target folder.
    if (CPropertySheet* sheet = GetParentSheet())
        sheet->SetWizardButtons(m_converter.IsGroupChosen() ? PSWIZB_BACK | m_forward : PSWIZB_BACK);
}

BOOL CDOSGroupPage::OnSetActive()
{
    ShowGroup();
    if (m_bDescription)
        m_Description.SetWindowText(m_converter.GetDescription());
    return CPropertyPage::OnSetActive();
}

BOOL CDOSGroupPage::OnKillActive()
{
    if (m_bDescription)
        m_converter.SetDescription(m_Description.GetWindowText());
    return CPropertyPage::OnKillActive();
}

void CDOSGroupPage::OnNewGroup()
{
    CNewGroupDlg dlg(WorkSpace(), this);
    if (dlg.DoModal() != IDOK)
        return;
    // The folder must exist before FillGroups runs, because the list is read from the disk.
    // Cancelling the dialog or failing to create the folder leaves the converter's group
    // unchanged.
    if (!wellfiletexts::CreateGroupFolder(WorkSpace(), dlg.GetGroupName()))
        return;
    FillGroups();
    m_converter.SetGroup(dlg.GetGroupName());
    ShowGroup();
}

BOOL CDOSGroupPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == IDC_NEW_GROUP) {
        OnNewGroup();
        return TRUE;
    }
    if (id == IDC_GROUPS && (code == LBN_SELCHANGE || code == LBN_DBLCLK)) {
        const int at = m_Groups.GetCurSel();
        // The index is negative when no row is selected; the converter then keeps its group.
        if (at >= 0) {
            m_converter.SetGroup(m_Groups.GetText(at));
            ShowGroup();
        }
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}
