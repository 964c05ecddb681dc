/*
 * Shows four folder paths in read-only boxes and lets the operator replace each through a folder
 * chooser. One table links each browse button to its box, and both the first display and the
 * button handling walk it. The boxes themselves hold the pending choices: nothing reaches the host
 * until OnOK reads them back, so Cancel drops the new picks.
 */
#include "app/dialogs/CWorkSpace_Dlg.h"

#include "app/dialogs/CFolderDlg.h"
#include "app/shell/CToolsHost.h"
#include "platform/ui/controls/CEdit.h"
#include "app/session/CWS_Mgr.h"

namespace {

// One row for each folder: the button that opens the chooser, the box that shows the path, and the
// chooser's title.
struct Browse {
    int button;
    int box;
    const char* title;
};

// A further folder needs a row here, its controls in MakeTemplate, and its own lines in
// OnInitDialog and OnOK, which name each path separately.
constexpr Browse kBrowse[] = {
    {CWorkSpace_Dlg::IDC_BROWSE_WORKSPACE, CWorkSpace_Dlg::IDC_WORKSPACE, "Select Workspace folder"},
    {CWorkSpace_Dlg::IDC_BROWSE_LIBRARY, CWorkSpace_Dlg::IDC_LIBRARY, "Select Library folder"},
    {CWorkSpace_Dlg::IDC_BROWSE_DOS_IMPORT, CWorkSpace_Dlg::IDC_DOS_IMPORT, "Select DOS Import folder"},
    {CWorkSpace_Dlg::IDC_BROWSE_EXPORT, CWorkSpace_Dlg::IDC_EXPORT, "Select DOS Export folder"},
};

} // namespace

CWorkSpace_Dlg::CWorkSpace_Dlg(CToolsHost& host, CWnd* parent)
    : CDialog(MakeTemplate(), parent), m_host(host)
{
}

DialogTemplate CWorkSpace_Dlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Workspace";
    t.cx = 300;
    t.items = {
        {0, K::Static, "Current Path to Workspace:"},
        {IDC_WORKSPACE, K::Edit, "", ES_READONLY},
        {IDC_BROWSE_WORKSPACE, K::PushButton, ". . ."},
        {0, K::Static, "Current Path to Library Files:"},
        {IDC_LIBRARY, K::Edit, "", ES_READONLY},
        {IDC_BROWSE_LIBRARY, K::PushButton, ". . ."},
        {0, K::Static, "Current Path to Old DOS Import Files:"},
        {IDC_DOS_IMPORT, K::Edit, "", ES_READONLY},
        {IDC_BROWSE_DOS_IMPORT, K::PushButton, ". . ."},
        {0, K::Static, "Current Path to Exported Files:"},
        {IDC_EXPORT, K::Edit, "", ES_READONLY},
        {IDC_BROWSE_EXPORT, K::PushButton, ". . ."},
        {IDOK, K::PushButton, "OK", BS_DEFPUSHBUTTON},
        {IDCANCEL, K::PushButton, "Cancel"},
    };
    return t;
}

BOOL CWorkSpace_Dlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_WORKSPACE, m_host.GetWSMgr().GetWorkSpace());
    SetDlgItemText(IDC_LIBRARY, m_host.GetDatabasePath());
    SetDlgItemText(IDC_DOS_IMPORT, m_host.GetDOSPath());
    SetDlgItemText(IDC_EXPORT, m_host.GetExportPath());
    // Runs after the paths are in place, since the boxes are widened to the text they hold.
    for (const Browse& b : kBrowse)
        if (auto* box = dynamic_cast<CEdit*>(GetDlgItem(b.box)))
            box->WidenToText();
    return TRUE;
}

BOOL CWorkSpace_Dlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        for (const Browse& b : kBrowse) {
            if (LOWORD(wParam) != b.button)
                continue;
            // The chooser is given the path now in the box, which may be an earlier pick not yet
            // stored. The flag limits the choice to file-system folders.
            CFolderDlg chooser(b.title, GetDlgItemText(b.box), BIF_RETURNONLYFSDIRS, this);
            if (chooser.DoModal() == IDOK) {
                SetDlgItemText(b.box, chooser.GetFolderPath());
                if (auto* box = dynamic_cast<CEdit*>(GetDlgItem(b.box)))
                    box->WidenToText();
            }
            // The click counts as handled even when the chooser was cancelled; the box then keeps
            // its path.
            return TRUE;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CWorkSpace_Dlg::OnOK()
{
    // Only the workspace folder changes here; the current group's folder and the
    // general-acquisition configuration follow at the next group selection or start.
    const std::string workSpace = GetDlgItemText(IDC_WORKSPACE);
    m_host.GetWSMgr().SetWorkSpace(workSpace);
    // Both managers get the same string, read once from the box, so they agree on the folder.
    m_host.SetSensorPath(workSpace);
    // The paths are passed on without a check here, and a box left untouched hands back the path
    // it was loaded with.
    m_host.SetDatabasePath(GetDlgItemText(IDC_LIBRARY));
    m_host.SetDOSPath(GetDlgItemText(IDC_DOS_IMPORT));
    m_host.SetExportPath(GetDlgItemText(IDC_EXPORT));
    CDialog::OnOK();
}
