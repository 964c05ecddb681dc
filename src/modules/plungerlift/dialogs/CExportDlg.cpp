/*
 * Proposes a path made of the host's export folder and the current well's name, and keeps the
 * choice of tab or comma spacing in m_bTab. OnInitDialog fills the state that the base dialog then
 * works on; OnCommand takes only the two spacing buttons and passes browsing, Export and Cancel to
 * the base class.
 */
#include "modules/plungerlift/dialogs/CExportDlg.h"

#include "app/shell/CToolsHost.h"
#include "model/well/CWellData.h"
#include "platform/core/TextUtil.h"

CExportDlg::CExportDlg(CToolsHost& host, CWnd* parent) : CBaseExportDlg(host, MakeTemplate(), parent), m_rHost(host)
{
    // Must be set before the dialog opens: OnInitDialog builds the proposed file name from
    // m_strExt.
    m_strExt = "txt";
    m_strFilter = "Text Files (*.txt)|*.txt";
}

DialogTemplate CExportDlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Export";
    t.cx = 260;
    t.cy = 92;
    t.fontName = "MS Sans Serif";
    t.fontPointSize = 8;
    t.items = {
        {IDC_PROMPT, K::Static, "Export File", 0, 7, 7, 200, 8},
        {IDC_PATH, K::Edit, "", ES_READONLY, 7, 18, 220, 12},
        {IDC_BROWSE, K::PushButton, "...", 0, 231, 17, 22, 14},
        {IDC_TAB_SPACING, K::RadioButton, "Tab Spacing for Export File", WS_GROUP, 7, 38, 150, 10},
        {IDC_COMMA_SPACING, K::RadioButton, "Comma Spacing for Export File", 0, 7, 52, 150, 10},
        {IDOK, K::PushButton, "Export", BS_DEFPUSHBUTTON, 146, 71, 50, 14},
        {IDCANCEL, K::PushButton, "Cancel", 0, 203, 71, 50, 14},
    };
    return t;
}

BOOL CExportDlg::OnInitDialog()
{
    // The platform dialog's own initialisation: the template's caption stays.
    CDialog::OnInitDialog();
    m_strExportPath = m_rHost.GetExportPath();
    m_strOrigPath = m_strExportPath;
    CWellData* well = m_rHost.GetCurrentWellData();
    // A well named " Well 7 " gives "Well 7.txt"; with no current well the name is just ".txt".
    // The folder is later put in front with no separator added, so it has to end with one.
    m_strFileName = text::Trim(well ? well->GetWellName() : std::string()) + "." + m_strExt;
    m_bBrowsed = false;
    const std::string shown = m_strExportPath + m_strFileName;
    SetDlgItemText(IDC_PATH, shown);
    // The button shown and the flag agree: comma.
    CheckRadioButton(IDC_TAB_SPACING, IDC_COMMA_SPACING, IDC_COMMA_SPACING);
    m_bTab = false;
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(shown.empty() ? FALSE : TRUE);
    return TRUE;
}

BOOL CExportDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        if (LOWORD(wParam) == IDC_TAB_SPACING) {
            OnTabSpacing();
            return TRUE;
        }
        if (LOWORD(wParam) == IDC_COMMA_SPACING) {
            OnCommaSpacing();
            return TRUE;
        }
    }
    return CBaseExportDlg::OnCommand(wParam, lParam);
}
