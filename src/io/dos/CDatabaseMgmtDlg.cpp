/*
 * Shows a small dialog with the current library path and three buttons that hand a chosen file to
 * the library manager. OnCommand routes a button to its handler; the handler asks for the file
 * names and does nothing further if the user cancels. The conversion work is done by CLibMgr, held
 * by reference, which must therefore outlive the dialog.
 */
#include "io/dos/CDatabaseMgmtDlg.h"

#include "app/dialogs/CExportFileDialog.h"
#include "library/CLibMgr.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"
#include "platform/ui/dialogs/CFileDialog.h"

CDatabaseMgmtDlg::CDatabaseMgmtDlg(CLibMgr& library, CWnd* parent)
    : CDialog(MakeTemplate(), parent), m_library(library)
{
}

// Static because the constructor calls it for the base class, before the dialog object exists.
DialogTemplate CDatabaseMgmtDlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Library Management";
    t.cx = 300;
    t.cy = 150;
    // The last four numbers are x, y, width and height. The button rows lie 26 apart, at 40, 66
    // and 92; the last ends at 106, inside the group box that ends at 26 + 92 = 118.
    t.items = {
        {IDC_FILE_LABEL, K::Static, "Current library file:", 0, 8, 8, 80, 10},
        {IDC_FILE, K::Edit, "", ES_READONLY, 90, 6, 202, 14},
        {IDC_UTILITIES, K::GroupBox, "Utilities", 0, 6, 26, 288, 92},
        {IDC_IMPORT, K::PushButton, "Import From Text File...", 0, 12, 40, 110, 14},
        {IDC_IMPORT_TEXT, K::Static, "Import ASCII Text, DOS Library format file.", 0, 128, 42, 160, 10},
        {IDC_CREATE, K::PushButton, "Create From Text File...", 0, 12, 66, 110, 14},
        {IDC_CREATE_TEXT, K::Static, "Create new library file from DOS Library file.", 0, 128, 68, 160, 10},
        {IDC_EXPORT, K::PushButton, "Export to Text File...", 0, 12, 92, 110, 14},
        {IDC_EXPORT_TEXT, K::Static, "Export to ASCII Text, DOS Library format file.", 0, 128, 94, 160, 10},
        {IDOK, K::PushButton, "&Done", BS_DEFPUSHBUTTON, 236, 126, 56, 14},
    };
    return t;
}

BOOL CDatabaseMgmtDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ShowLibraryFile();
    return TRUE;
}

void CDatabaseMgmtDlg::ShowLibraryFile()
{
    if (CWnd* file = GetDlgItem(IDC_FILE))
        file->SetWindowText(m_library.GetUserLibraryPath(true));
}

void CDatabaseMgmtDlg::OnImport()
{
    CFileDialog open(TRUE, "dbs", "", CFileDialog::OFN_HIDEREADONLY, kDOSFilter, this);
    if (open.DoModal() == IDOK)
        m_library.ConvertTextLibrary(open.GetPathName(), true, true);
}

void CDatabaseMgmtDlg::OnCreate()
{
    CFileDialog open(TRUE, "dbs", "", CFileDialog::OFN_HIDEREADONLY, kDOSFilter, this);
    if (open.DoModal() != IDOK)
        return;
    // Both names are asked for before anything is changed, so cancelling either box leaves the
    // library as it was.
    CFileDialog save(FALSE, "opl", "", CFileDialog::OFN_HIDEREADONLY | CFileDialog::OFN_OVERWRITEPROMPT,
                     kLibraryFilter, this);
    if (save.DoModal() != IDOK)
        return;
    const std::string target = save.GetPathName();
    // The save box has already asked about overwriting. A folder of that name is not deleted.
    if (files::Exists(target) && !files::IsFolder(target))
        files::Delete(target);
    // The path is set before CreateFromText, which is given the source file but no target. The
    // display is refreshed in between, so it shows the new path during the import.
    m_library.SetDatabasePath(path::Folder(target));
    ShowLibraryFile();
    m_library.CreateFromText(open.GetPathName(), false, false);
}

void CDatabaseMgmtDlg::OnExport()
{
    CExportFileDialog save(FALSE, "txt", "", CFileDialog::OFN_HIDEREADONLY | CFileDialog::OFN_OVERWRITEPROMPT,
                           kTableFilter, this);
    if (save.DoModal() == IDOK)
        m_library.ExportText(save.GetPathName(), false);
}

BOOL CDatabaseMgmtDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word is the control's id. Other ids, the Done button's among them, go to the base
    // class.
    switch (LOWORD(wParam)) {
    case IDC_IMPORT: OnImport(); return TRUE;
    case IDC_CREATE: OnCreate(); return TRUE;
    case IDC_EXPORT: OnExport(); return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
    }
}
