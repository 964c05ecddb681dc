/*
 * Runs the wizard's last page: it fills the print list, offers the header and base well file
 * choices, and stores them on Finish. Activation loads the profile's header lines into two members
 * and from there into the edit boxes; TakeLines and ShowLines move the text between members and
 * boxes, cut to kMaxLine. Finish writes a separate pair of report header lines, while Options
 * passes the ordinary pair through the profile. The batch printer and the profile may each be null
 * and are checked before they are called.
 */
#include "io/report/CReportPage5.h"

#include "app/session/CProfileMgr.h"
#include "io/batchprint/CBatchPrint_Mgr.h"
#include "io/report/CDlgReportPrefs.h"
#include "io/report/CReportData.h"
#include "io/report/CReportSheet.h"
#include "platform/ui/controls/CEdit.h"
#include "platform/ui/dialogs/MessageBoxService.h"

// Works on the profile it is given and not through the sheet, which this page has not yet joined
// while it is being built.
CReportPage5::CReportPage5(CProfileMgr* profile) : CReportPageBase(MakeTemplate()), m_profile(profile)
{
    if (m_profile) {
        m_profile->SetReportHeaderLineA({});
        m_profile->SetReportHeaderLineB({});
    }
}

DialogTemplate CReportPage5::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Report Complete";
    t.cx = 320;
    t.cy = 200;
    t.items = {
        {IDC_PROMPT, K::Static, "Choose Header and Base Well File options", 0, 12, 8, 296, 12},
        {IDC_HEADER_GROUP, K::GroupBox, "Report Header", 0, 8, 26, 304, 92},
        {IDC_LINE1_LABEL, K::Static, "Line 1", 0, 16, 44, 30, 10},
        {IDC_LINE1, K::Edit, "", 0, 50, 42, 254, 13},
        {IDC_LINE2_LABEL, K::Static, "Line 2", 0, 16, 62, 30, 10},
        {IDC_LINE2, K::Edit, "", 0, 50, 60, 254, 13},
        {IDC_PRINT_HEADER, K::CheckBox, "&Print this text in the report header", 0, 50, 80, 180, 12},
        {IDC_OPTIONS, K::PushButton, "&Options...", 0, 244, 96, 60, 14},
        {IDC_WELL_GROUP, K::GroupBox, "Base Well File", 0, 8, 126, 304, 36},
        {IDC_PRINT_WELL_FILE, K::CheckBox, "&Print Base Well File for each Dataset", 0, 16, 142, 200, 12},
    };
    return t;
}

BOOL CReportPage5::OnInitDialog()
{
    CReportPageBase::OnInitDialog();
    // TakeLines cuts to the same length, so the limit holds even where the cast finds no edit box.
    for (int id : {IDC_LINE1, IDC_LINE2})
        if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(id)))
            edit->LimitText(kMaxLine);
    return TRUE;
}

void CReportPage5::TakeLines()
{
    m_strLine1 = GetDlgItemText(IDC_LINE1).substr(0, kMaxLine);
    m_strLine2 = GetDlgItemText(IDC_LINE2).substr(0, kMaxLine);
}

void CReportPage5::ShowLines()
{
    SetDlgItemText(IDC_LINE1, m_strLine1.substr(0, kMaxLine));
    SetDlgItemText(IDC_LINE2, m_strLine2.substr(0, kMaxLine));
}

void CReportPage5::EnableLines()
{
    const bool on = IsDlgButtonChecked(IDC_PRINT_HEADER) != 0;
    for (int id : {IDC_LINE1, IDC_LINE2, IDC_LINE1_LABEL, IDC_LINE2_LABEL})
        Enable(id, on);
}

BOOL CReportPage5::OnSetActive()
{
    CBatchPrint_Mgr* batch = Batch();
    // Refilled on each activation, so that changes made on earlier pages reach the list, and done
    // first because the state of Finish depends on the count.
    const int count = batch ? Data().FillPrintList(batch->GetList()) : 0;
    // Three files with print options of 0 leave Finish disabled, and so do options without a file.
    const bool ready = batch && batch->GetPrintOptions() != 0 && count > 0;
    SetButtons(ready ? PSWIZB_BACK | PSWIZB_FINISH : PSWIZB_BACK | PSWIZB_DISABLEDFINISH);
    // The Finish button reads "Batch Print" beside Back, enabled or not as set above.
    if (CPropertySheet* sheet = GetParentSheet())
        if (CWnd* finish = sheet->GetDlgItem(ID_WIZFINISH))
            finish->SetWindowText(kFinishText);
    if (m_profile) {
        m_strLine1 = m_profile->GetHeaderLineA();
        m_strLine2 = m_profile->GetHeaderLineB();
        CheckDlgButton(IDC_PRINT_HEADER, m_profile->GetPrintHeader() ? BST_CHECKED : BST_UNCHECKED);
    }
    ShowLines();
    CheckDlgButton(IDC_PRINT_WELL_FILE, batch && batch->GetPrintWellFile() ? BST_CHECKED : BST_UNCHECKED);
    // Reads the header check box, so it must follow the CheckDlgButton call that sets it.
    EnableLines();
    return CReportPageBase::OnSetActive();
}

std::string CReportPage5::FilesMessage() const
{
    std::string message = kFilesHeading;
    // With workspace "W/", group "G" and file "f" the entry is a tab, "W/G/f", two tabs and a
    // newline. Nothing is put between workspace and group, so the workspace has to bring its own
    // separator. Without a batch printer only the heading remains.
    if (const CBatchPrint_Mgr* batch = Batch())
        for (const CBatchPrintList::Entry& entry : batch->GetList().Entries())
            message += "\t" + Data().m_strWorkspace + entry.group + "/" + entry.fileName + "\t\t\n";
    return message + "\n";
}

BOOL CReportPage5::OnWizardFinish()
{
    TakeLines();
    if (m_profile) {
        m_profile->SetReportHeaderLineA(m_strLine1);
        m_profile->SetReportHeaderLineB(m_strLine2);
        m_profile->SetPrintHeader(IsDlgButtonChecked(IDC_PRINT_HEADER) ? 1 : 0);
    }
    if (CBatchPrint_Mgr* batch = Batch())
        batch->SetPrintWellFile(IsDlgButtonChecked(IDC_PRINT_WELL_FILE) ? 1 : 0);
    // Shown once the choices are stored; the base call that ends the page waits until the message
    // is closed.
    AfxMessageBox(FilesMessage(), MB_OK | MB_ICONINFORMATION);
    return CReportPageBase::OnWizardFinish();
}

BOOL CReportPage5::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_PRINT_HEADER: EnableLines(); return TRUE;
        case IDC_OPTIONS: {
            // The dialog is given the profile, so the typed lines are put there before it opens.
            TakeLines();
            if (m_profile) {
                m_profile->SetHeaderLineA(m_strLine1);
                m_profile->SetHeaderLineB(m_strLine2);
            }
            CDlgReportPrefs prefs(this, m_profile);
            // Only OK reads the lines back from the profile. After a cancel the members still hold
            // the typed text, which ShowLines puts back.
            if (prefs.DoModal() == IDOK && m_profile) {
                m_strLine1 = m_profile->GetHeaderLineA();
                m_strLine2 = m_profile->GetHeaderLineB();
            }
            ShowLines();
            return TRUE;
        }
        default: break;
        }
    }
    return CReportPageBase::OnCommand(wParam, lParam);
}
