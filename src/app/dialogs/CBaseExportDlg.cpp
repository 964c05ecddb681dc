#include "app/dialogs/CBaseExportDlg.h"

#include "app/shell/CToolsHost.h"
#include "app/dialogs/ToolsStrings.h"
#include "model/well/CWellData.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"
#include "platform/ui/dialogs/MessageBoxService.h"
#include "platform/ui/dialogs/UiScript.h"

#include <QFileDialog>
#include <QStringList>

CBaseExportDlg::CBaseExportDlg(CToolsHost& host, CWnd* parent)
    : CBaseExportDlg(host, MakeTemplate(), parent)
{
}

CBaseExportDlg::CBaseExportDlg(CToolsHost& host, DialogTemplate dialogTemplate, CWnd* parent)
    : CDialog(std::move(dialogTemplate), parent), m_host(host)
{
}

DialogTemplate CBaseExportDlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Export";
    t.cx = 280;
    t.items = {
        {IDC_PROMPT, K::Static, ""},
        {IDC_PATH, K::Edit, "", ES_READONLY},
        {IDC_BROWSE, K::PushButton, ". . ."},
        {IDOK, K::PushButton, "OK", BS_DEFPUSHBUTTON},
        {IDCANCEL, K::PushButton, "Cancel"},
    };
    return t;
}

void CBaseExportDlg::ShowTitleAndPrompt()
{
    SetWindowText(m_strTitle);
    SetDlgItemText(IDC_PROMPT, m_strPrompt);
}

BOOL CBaseExportDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ShowTitleAndPrompt();
    m_strExportPath = m_host.GetExportPath();
    m_strOrigPath = m_strExportPath;
    // Without a current well record the name is the extension alone rather than a crash.
    CWellData* well = m_host.GetCurrentWellData();
    m_strFileName = (well ? well->GetWellName() : std::string()) + "." + m_strExt;
    ShowPath(m_strExportPath + m_strFileName);
    return TRUE;
}

void CBaseExportDlg::ShowPath(const std::string& path)
{
    SetDlgItemText(IDC_PATH, path);
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(!path.empty());
}

BOOL CBaseExportDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_BROWSE) {
        OnBrowse();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CBaseExportDlg::OnBrowse()
{
    m_bBrowsed = false;
    std::string chosen;
    if (!ChooseSaveFile(m_strExportPath, m_strFileName, m_strFilter + "|All Files (*.)|*.*||", chosen))
        return;
    m_bBrowsed = true;
    path::Split(chosen, m_strExportPath, m_strFileName);
    ShowPath(path::Join(m_strExportPath, m_strFileName));
}

bool CBaseExportDlg::ChooseSaveFile(const std::string& folder, const std::string& name,
                                    const std::string& filter, std::string& chosenPath)
{
    // No script answers a file chooser: under a script it is cancelled, never waited on.
    if (UiScript::Active())
        return false;
    // "Name|pattern|Name|pattern||" becomes Qt's "Name (pattern)" list.
    QStringList parts = QString::fromStdString(filter).split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (!parts[i].isEmpty())
            filters << parts[i] + " (" + parts[i + 1].replace(';', ' ') + ")";
    }
    QFileDialog dialog(GetWidget(), QString(), QString::fromStdString(path::Join(folder, name)),
                       filters.join(";;"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    chosenPath = dialog.selectedFiles().front().toStdString();
    return true;
}

void CBaseExportDlg::OnOK()
{
    const std::string shown = GetDlgItemText(IDC_PATH);
    if (path::Folder(shown).empty()) {
        AfxMessageBox(toolsstrings::Load(toolsstrings::kInvalidFileOrPath));
        return;
    }
    path::Split(shown, m_strExportPath, m_strFileName);
    if (ValidateFileName())
        CDialog::OnOK();
}

bool CBaseExportDlg::ValidateFileName()
{
    if (m_strFileName.find('.') == std::string::npos)
        m_strFileName += "." + m_strExt;
    if (m_strExt == "wf") {
        if (m_strFileName.find('.') > 8) {
            AfxMessageBox(toolsstrings::Load(toolsstrings::kNotDosName));
            return false;
        }
        if (m_strFileName.find(' ') != std::string::npos) {
            AfxMessageBox(toolsstrings::Load(toolsstrings::kNameHasSpaces));
            return false;
        }
    }
    const std::string full = path::Join(m_strExportPath, m_strFileName);
    if (files::Exists(full)) {
        // The save-file dialog already asked about overwriting a name chosen through it.
        if (!m_bBrowsed && AfxMessageBox(toolsstrings::Load(toolsstrings::kOverwrite), MB_YESNO) != IDYES)
            return false;
        files::Delete(full);
    }
    return true;
}
