/*
 * Lets the user pick a folder or a zip archive as the export target and starts the export on
 * Finish. The radio buttons and the browse dialogs all end in ChooseFolder or ChooseZip, which
 * enable the matching controls, hand the path to the sheet's export manager and recheck the Finish
 * button. The manager keeps whichever kind of target was set last, so these two methods must run
 * whenever the choice or its path changes.
 */
#include "io/batchexport/CBatchExportFilePage.h"

#include "app/dialogs/CExportFileDialog.h"
#include "app/dialogs/CFolderDlg.h"
#include "io/batchexport/CBatchExportMgr.h"
#include "io/batchexport/CBatchExportSheet.h"
#include "platform/ui/dialogs/CFileDialog.h"

CBatchExportFilePage::CBatchExportFilePage() : CPropertyPage(MakeTemplate()) {}

DialogTemplate CBatchExportFilePage::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Output Specifications";
    t.cx = 320;
    t.cy = 200;
    // Both path fields are read-only and change through the browse dialogs, so OnCommand needs no
    // handling of typed text.
    t.items = {
        {IDC_STEP, K::Static, "Step 4:  Specify the export file format", 0, 8, 6, 304, 12},
        {IDC_FOLDER_RADIO, K::RadioButton, "Folder", WS_GROUP, 16, 30, 80, 12},
        {IDC_FOLDER, K::Edit, "", ES_READONLY, 30, 46, 210, 13},
        {IDC_FOLDER_BROWSE, K::PushButton, "&Browse...", 0, 248, 45, 56, 14},
        {IDC_ZIP_RADIO, K::RadioButton, "Zip file", 0, 16, 76, 80, 12},
        {0, K::Static, "Output File Name:", 0, 30, 92, 100, 10},
        {IDC_ZIP, K::Edit, "", ES_READONLY, 30, 104, 210, 13},
        {IDC_ZIP_BROWSE, K::PushButton, "&Browse...", 0, 248, 103, 56, 14},
    };
    return t;
}

// An id without a control is passed over.
void CBatchExportFilePage::Enable(int id, bool on)
{
    if (CWnd* item = GetDlgItem(id))
        item->EnableWindow(on ? TRUE : FALSE);
}

BOOL CBatchExportFilePage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    CheckRadioButton(IDC_FOLDER_RADIO, IDC_ZIP_RADIO, IDC_FOLDER_RADIO);
    // Called directly so that the enabled controls and the manager's target agree with the radio
    // button just checked.
    ChooseFolder();
    return TRUE;
}

BOOL CBatchExportFilePage::OnSetActive()
{
    // The wizard buttons belong to the sheet and are shared by its pages, so they are set again
    // when this page comes up.
    CheckFinish();
    return CPropertyPage::OnSetActive();
}

void CBatchExportFilePage::ChooseFolder()
{
    Enable(IDC_FOLDER, true);
    Enable(IDC_FOLDER_BROWSE, true);
    Enable(IDC_ZIP, false);
    Enable(IDC_ZIP_BROWSE, false);
    // An empty path is handed on as well, since the call also switches the manager to folder
    // output; CheckFinish then holds Finish back.
    static_cast<CBatchExportSheet*>(GetParentSheet())->GetExportMgr().SetFolder(GetDlgItemText(IDC_FOLDER));
    CheckFinish();
}

void CBatchExportFilePage::ChooseZip()
{
    Enable(IDC_FOLDER, false);
    Enable(IDC_FOLDER_BROWSE, false);
    Enable(IDC_ZIP, true);
    Enable(IDC_ZIP_BROWSE, true);
    static_cast<CBatchExportSheet*>(GetParentSheet())->GetExportMgr().SetZipFile(GetDlgItemText(IDC_ZIP));
    CheckFinish();
}

// Passes both texts, but the folder radio button decides which one is tested. Back is offered
// either way.
void CBatchExportFilePage::CheckFinish()
{
    const bool ready = CBatchExportMgr::IsTargetReady(IsDlgButtonChecked(IDC_FOLDER_RADIO) != 0,
                                                      GetDlgItemText(IDC_FOLDER), GetDlgItemText(IDC_ZIP));
    if (CPropertySheet* sheet = GetParentSheet())
        sheet->SetWizardButtons(ready ? PSWIZB_BACK | PSWIZB_FINISH : PSWIZB_BACK);
}

BOOL CBatchExportFilePage::OnWizardFinish()
{
    // Runs before the base class handles Finish. The export's outcome is shown in a message box
    // and does not affect the value returned here.
    static_cast<CBatchExportSheet*>(GetParentSheet())->RunExport();
    return CPropertyPage::OnWizardFinish();
}

BOOL CBatchExportFilePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_FOLDER_RADIO: ChooseFolder(); return TRUE;
        case IDC_ZIP_RADIO: ChooseZip(); return TRUE;
        case IDC_FOLDER_BROWSE: {
            CFolderDlg dlg(kFolderTitle, GetDlgItemText(IDC_FOLDER), 0, this);
            if (dlg.DoModal() == IDOK) {
                SetDlgItemText(IDC_FOLDER, dlg.GetFolderPath());
                // Must follow SetDlgItemText, because ChooseFolder reads the path back from the
                // field. A cancelled dialog leaves path and target as they were.
                ChooseFolder();
            }
            return TRUE;
        }
        case IDC_ZIP_BROWSE: {
            CExportFileDialog dlg(FALSE, "zip", "*.zip",
                                  CFileDialog::OFN_HIDEREADONLY | CFileDialog::OFN_OVERWRITEPROMPT,
                                  "Zip Files (*.zip)|*.zip||", this);
            if (dlg.DoModal() == IDOK) {
                SetDlgItemText(IDC_ZIP, dlg.GetPathName());
                ChooseZip();
            }
            return TRUE;
        }
        default: break;
        }
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}
