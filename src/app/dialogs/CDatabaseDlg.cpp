/*
 * Shows the path of the user library and starts one of two host dialogs on it. OnInitDialog fills
 * in the path and settles whether the manage button is available; OnCommand sends both buttons to
 * RunHolding. The in-use mark lives in the host, so other users of the library can see it while a
 * dialog started here runs.
 */
#include "app/dialogs/CDatabaseDlg.h"

#include "app/session/CProfileMgr.h"
#include "app/shell/CToolsHost.h"
#include "platform/ui/controls/CEdit.h"
#include "app/dialogs/ToolsStrings.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/dialogs/MessageBoxService.h"

CDatabaseDlg::CDatabaseDlg(CToolsHost& host, CWnd* parent, CProfileMgr* profile)
    : CDialog(MakeTemplate(), parent), m_host(host),
      m_profile(profile ? profile : CProfileMgr::GetProfileMgr())
{
}

DialogTemplate CDatabaseDlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Library Utility";
    t.cx = 260;
    t.items = {
        {0, K::Static, "Current library file:"},
        {IDC_LIBRARY_FILE, K::Edit, "", ES_READONLY},
        {IDC_EDIT, K::PushButton, "&Edit Library"},
        {IDC_MANAGE, K::PushButton, "&Manage Library"},
        {IDOK, K::PushButton, "&Done", BS_DEFPUSHBUTTON},
    };
    return t;
}

BOOL CDatabaseDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_LIBRARY_FILE, m_host.GetUserLibraryPath());
    if (auto* file = dynamic_cast<CEdit*>(GetDlgItem(IDC_LIBRARY_FILE)))
        file->WidenToText();
    // A missing profile counts as no administrator, so the manage button is then hidden and
    // disabled.
    const bool admin = m_profile && m_profile->IsLibraryAdmin();
    if (CWnd* manage = GetDlgItem(IDC_MANAGE)) {
        manage->ShowWindow(admin ? SW_SHOW : SW_HIDE);
        manage->EnableWindow(admin);
    }
    return TRUE;
}

BOOL CDatabaseDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && (LOWORD(wParam) == IDC_EDIT || LOWORD(wParam) == IDC_MANAGE)) {
        RunHolding(LOWORD(wParam) == IDC_MANAGE);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CDatabaseDlg::RunHolding(bool manage)
{
    // Refusing before the claim matters: going on to the end would clear a mark that belongs to
    // the other holder.
    if (m_host.IsLibraryInUse()) {
        const std::string pattern = toolsstrings::Load(toolsstrings::kLibraryInUse);
        AfxMessageBox(text::Format(pattern.c_str(), m_host.GetLibraryInUseBy().c_str()));
        return;
    }
    m_host.SetLibraryInUse(true, toolsstrings::Load(manage ? toolsstrings::kLibraryManager
                                                           : toolsstrings::kLibraryEditor));
    if (manage) {
        m_host.RunDatabaseMgmtDlg();
    } else {
        m_host.RunPumpLibDlg();
        // Runs while the mark is still set, so the save falls within the hold. The management
        // branch has no save here.
        m_host.SaveLibraries();
    }
    // A return added between the claim and this line would leave the library marked as in use.
    m_host.SetLibraryInUse(false, std::string());
}
