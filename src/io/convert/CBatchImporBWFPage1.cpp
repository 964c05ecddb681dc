/*
 * Lets the user pick the folder that holds the DOS well files and stores it in the converter,
 * which the wizard's pages share. The page keeps no copy of the path: it is read back from the
 * converter whenever the page is shown or a browse ends. Locating a folder also raises the
 * converter's refresh flag, which makes the file list page read the folder again when it is next
 * activated.
 */
#include "io/convert/CBatchImporBWFPage1.h"

#include "io/dos/CConvert_Mgr.h"
#include "platform/ui/dialogs/CPropertySheet.h"
#include "platform/ui/dialogs/FolderBrowser.h"

CBatchImporBWFPage1::CBatchImporBWFPage1(CConvert_Mgr& converter)
    : CPropertyPage(MakeTemplate()), m_converter(converter)
{
}

DialogTemplate CBatchImporBWFPage1::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Locate Directory Of DOS Format Well Files";
    t.cx = 320;
    t.cy = 200;
    t.items = {
        {0, K::GroupBox, "DESCRIPTION OF UTILITY", 0, 6, 4, 308, 84},
        {0, K::Static,
         "Use this utility to convert old DOS Well Files into new KOV format Base Well Files.  The user can selectively "
         "choose the Well Files to be converted and designate a Group for the newly created Base Well Files to be "
         "stored. ",
         0, 12, 16, 296, 36},
        {0, K::Static,
         "Therefore, a single directory of Old DOS files can be partitioned into different Groups with in the KOV work "
         "area.",
         0, 12, 56, 296, 26},
        {1819, K::Static,
         "Before old Well Files can be convert they must first be located.  First, locate a Well File to designate the "
         "directory from which available Well Files will be selected. ",
         0, 8, 96, 304, 28},
        {IDC_LOCATE, K::PushButton, "&Locate Well File created by DOS Version...", 0, 8, 128, 170, 14},
        {0, K::Static, "Location of Well Files to be converted:", 0, 8, 150, 200, 10},
        {IDC_FOLDER, K::Static, "", 0, 8, 164, 304, 12},
    };
    return t;
}

// Brings both the folder text and the wizard buttons in line with the converter's path, so it has
// to run after each change of that path.
void CBatchImporBWFPage1::ShowFolder()
{
    if (CWnd* folder = GetDlgItem(IDC_FOLDER))
        folder->SetWindowText(m_converter.GetDOSPath());
    // Next stays off while the path is empty, because the following page lists the files of that
    // folder.
    if (CPropertySheet* sheet = GetParentSheet())
        sheet->SetWizardButtons(m_converter.GetDOSPath().empty() ? PSWIZB_BACK : PSWIZB_BACK | PSWIZB_NEXT);
}

BOOL CBatchImporBWFPage1::OnSetActive()
{
    // The path may have been set before this page was shown, so text and buttons are renewed on
    // each activation, including a return with Back.
    ShowFolder();
    return CPropertyPage::OnSetActive();
}

BOOL CBatchImporBWFPage1::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word of wParam is the control's id; commands from other controls go on to the base
    // class.
    if (LOWORD(wParam) != IDC_LOCATE)
        return CPropertyPage::OnCommand(wParam, lParam);
    // Raised before the browser opens, so a cancelled browse also makes the file list page refill,
    // which empties its chosen list.
    m_converter.SetRefreshList(1);
    const std::string start = m_converter.GetDOSPath();
    // The browser can select the old folder only once its window exists, hence the wait for the
    // Initialized event. An empty path leaves the browser's own starting point.
    FolderBrowser browser(this, "Select Folder", [start](FolderBrowser& b, FolderBrowser::Event e, const std::string&) {
        if (e == FolderBrowser::Initialized && !start.empty())
            b.SetSelection(start);
    });
    std::string folder;
    // The path changes only when the browser reports a choice; on Cancel the earlier folder stays.
    if (browser.Run(folder))
        m_converter.SetDOSPath(folder);
    ShowFolder();
    return TRUE;
}
