/*
 * Takes the DOS file that names the well and the name for the new base well file, and passes both
 * to the converter as soon as they change. Locate fills everything from one chosen file, while
 * OnNameChanged follows the user's typing; m_bSettingName keeps the page's own writes to the edit
 * control from being taken for typing. Changes that can alter the next page's file list raise the
 * converter's refresh flag. The pressure-transient switch reaches the sheet's shared integer only
 * when the page is left.
 */
#include "io/convert/CImportOldFmt_Page2.h"

#include "io/dos/CConvert_Mgr.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/files/PathUtil.h"
#include "platform/ui/dialogs/CFileDialog.h"
#include "platform/ui/dialogs/CPropertySheet.h"
#include "platform/ui/dialogs/MessageBoxService.h"
#include "selection/wellfile/WellFileTexts.h"

CImportOldFmt_Page2::CImportOldFmt_Page2(CConvert_Mgr& converter, int& dravOnly)
    : CPropertyPage(MakeTemplate()), m_converter(converter), m_dravOnly(dravOnly)
{
}

DialogTemplate CImportOldFmt_Page2::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Select the Well File";
    t.cx = 320;
    t.cy = 200;
    t.items = {
        {1819, K::Static,
         "Before old files can be convert they must first be located.  First we locate an existing DOS Well File (.wf) "
         "which in turn helps locate the associated data files.",
         0, 8, 6, 304, 28},
        {IDC_LOCATE, K::PushButton, "&Locate Well File created by DOS Version...", 0, 8, 38, 170, 14},
        {1831, K::Static, "DOS Version Well File Name:", 0, 8, 60, 110, 10},
        {IDC_DOS_NAME, K::Static, "", 0, 120, 60, 100, 10},
        {1833, K::Static, ".WF", 0, 222, 60, 30, 10},
        {1226, K::Static,
         "The Old Well File information will be converted to a new Base Well File.  The name below is the default name "
         "for the new Base Well File.  You may change the name at this time, if you desire.  (Note: the \".BWf\" "
         "extension is added automatically.)",
         0, 8, 76, 304, 36},
        {1834, K::Static, "New Base Well File:", 0, 8, 118, 110, 10},
        {IDC_NEW_NAME, K::Edit, "", 0, 120, 116, 100, 14},
        {1825, K::Static, ".BWF", 0, 222, 118, 30, 10},
        {IDC_DRAV_ONLY, K::CheckBox, "Import DOS DRAV files only (files with .DAE extension)", 0, 8, 140, 250, 12},
        {IDC_PATH_LABEL, K::Static, "Path:", 0, 8, 160, 24, 10, true},
        {IDC_PATH, K::Edit, "", ES_READONLY, 34, 158, 220, 14, true},
        {IDC_BROWSE, K::PushButton, "&Browse", 0, 258, 158, 50, 14, true},
    };
    return t;
}

BOOL CImportOldFmt_Page2::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_NewName.SubclassDlgItem(IDC_NEW_NAME, this);
    return TRUE;
}

BOOL CImportOldFmt_Page2::OnSetActive()
{
    if (CWnd* name = GetDlgItem(IDC_DOS_NAME))
        name->SetWindowText(m_converter.GetWellFile());
    // Setting the text raises EN_CHANGE. Without the guard, merely showing the page would run
    // OnNameChanged and raise the refresh flag.
    m_bSettingName = true;
    m_NewName.SetWindowText(m_converter.GetBaseWellFileName());
    m_bSettingName = false;
    ShowDravChoice();
    UpdateButtons();
    return CPropertyPage::OnSetActive();
}

BOOL CImportOldFmt_Page2::OnKillActive()
{
    // Page 3 reads this same integer through its own reference, so it must be stored before that
    // page looks for files.
    m_dravOnly = IsDlgButtonChecked(IDC_DRAV_ONLY) ? 1 : 0;
    const std::string name = m_converter.GetBaseWellFileName();
    // Everything from the first dot on is cut: "NORTH.7" becomes "NORTH". Without a dot, find
    // gives npos and substr keeps the whole name.
    m_converter.SetBaseWellFileName(name.substr(0, name.find('.')));
    return CPropertyPage::OnKillActive();
}

void CImportOldFmt_Page2::UpdateButtons()
{
    // Names made only of blanks count as missing, so Next needs real text in both.
    const bool ready = !text::Trim(m_converter.GetWellFile()).empty() &&
                       !text::Trim(m_converter.GetBaseWellFileName()).empty();
    if (CPropertySheet* sheet = GetParentSheet())
        sheet->SetWizardButtons(ready ? PSWIZB_BACK | PSWIZB_NEXT : PSWIZB_BACK);
}

// The two ways to choose a file exclude each other: ticking the box shows the path and Browse and
// disables the well-file button, and clearing it does the reverse.
void CImportOldFmt_Page2::ShowDravChoice()
{
    const bool drav = IsDlgButtonChecked(IDC_DRAV_ONLY) != 0;
    for (int id : {IDC_PATH_LABEL, IDC_PATH, IDC_BROWSE})
        if (CWnd* w = GetDlgItem(id))
            w->ShowWindow(drav ? SW_SHOW : SW_HIDE);
    if (CWnd* locate = GetDlgItem(IDC_LOCATE))
        locate->EnableWindow(drav ? FALSE : TRUE);
}

// The extension comes without its dot: "wf" builds the filter "DOS Files (*.wf)|*.wf||".
// Cancelling keeps the names and the folder, though the refresh flag is already raised.
void CImportOldFmt_Page2::Locate(const char* extension, bool showPath)
{
    m_converter.SetRefreshList(1);
    const std::string filter = std::string("DOS Files (*.") + extension + ")|*." + extension + "||";
    CFileDialog dlg(TRUE, std::string("*.") + extension, "", CFileDialog::OFN_HIDEREADONLY, filter, this);
    dlg.SetInitialFolder(m_converter.GetDOSPath());
    if (dlg.DoModal() != IDOK)
        return;
    std::string folder, file;
    path::Split(dlg.GetPathName(), folder, file);
    // The name ends at the first dot, so "A12.WF" gives "A12" and "A.B.wf" gives "A".
    const std::string name = file.substr(0, file.find('.'));
    m_converter.SetDOSPath(folder);
    m_converter.SetWellFile(name);
    m_converter.SetBaseWellFileName(name);
    m_converter.SetDescription(CConvert_Mgr::kImportedDescription);
    if (CWnd* dosName = GetDlgItem(IDC_DOS_NAME))
        dosName->SetWindowText(name);
    m_bSettingName = true;
    m_NewName.SetWindowText(name);
    m_bSettingName = false;
    if (showPath)
        if (CWnd* p = GetDlgItem(IDC_PATH))
            p->SetWindowText(dlg.GetPathName());
    UpdateButtons();
}

void CImportOldFmt_Page2::OnNameChanged()
{
    if (m_bSettingName)
        return;
    std::string typed = m_NewName.GetWindowText();
    m_converter.SetRefreshList(1);
    // Typing "Well7." finds the dot at 5 and cuts the text back to "Well7". The rewrite is
    // guarded, or it would call this handler again.
    if (const size_t dot = typed.find('.'); dot != std::string::npos) {
        if (wellfiletexts::ExtraWarnings())
            AfxMessageBox(kExtensionNote, MB_OK | MB_ICONINFORMATION);
        typed.resize(dot);
        m_bSettingName = true;
        m_NewName.SetWindowText(typed);
        // Replacing the text moves the caret to the start; this puts it back at the end so that
        // typing can go on.
        m_NewName.SetSel(static_cast<int>(typed.size()), static_cast<int>(typed.size()));
        m_bSettingName = false;
    }
    m_converter.SetBaseWellFileName(typed);
    UpdateButtons();
}

BOOL CImportOldFmt_Page2::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDC_LOCATE: Locate("wf", false); return TRUE;
    case IDC_BROWSE: Locate("dae", true); return TRUE;
    case IDC_DRAV_ONLY:
        // The switch changes which files page 3 offers, so its lists must be filled again.
        m_converter.SetRefreshList(1);
        ShowDravChoice();
        return TRUE;
    case IDC_NEW_NAME:
        if (HIWORD(wParam) == EN_CHANGE)
            OnNameChanged();
        return TRUE;
    default: return CPropertyPage::OnCommand(wParam, lParam);
    }
}
