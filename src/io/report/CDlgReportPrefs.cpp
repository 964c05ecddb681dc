/*
 * Carries five print settings between the profile manager and the controls, with the public
 * members as the stage between. OnInitDialog goes from profile to members to controls, and OnOK
 * takes the same path backwards. The profile is written in OnOK alone.
 */
#include "io/report/CDlgReportPrefs.h"

#include "app/session/CProfileMgr.h"
#include "platform/ui/controls/CEdit.h"

// A null profile means the program's own manager. Should that be null too, the dialog works on its
// members alone, which start out empty and unchecked.
CDlgReportPrefs::CDlgReportPrefs(CWnd* parent, CProfileMgr* profile)
    : CDialog(MakeTemplate(), parent), m_profile(profile ? profile : CProfileMgr::GetProfileMgr())
{
}

// Static, because the constructor needs the template for its base class before the dialog object
// exists.
DialogTemplate CDlgReportPrefs::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Report Preferences";
    t.cx = 300;
    t.cy = 150;
    // After the style come x, y, width and height. The header group covers 7 to 77 from the top
    // and the footer group 82 to 122, so the buttons at 129 stand clear of both within the height
    // of 150.
    t.items = {
        {IDC_DEFAULT_HEADER_GROUP, K::GroupBox, "Default Report Header", 0, 7, 7, 286, 70},
        {IDC_LINE1_LABEL, K::Static, "Line 1", 0, 14, 22, 30, 10},
        {IDC_LINE1, K::Edit, "", 0, 46, 20, 240, 13},
        {IDC_LINE2_LABEL, K::Static, "Line 2", 0, 14, 40, 30, 10},
        {IDC_LINE2, K::Edit, "", 0, 46, 38, 240, 13},
        {IDC_PRINT_HEADER, K::CheckBox, "&Print this text in the report header", 0, 46, 57, 200, 12},
        {IDC_FOOTER_GROUP, K::GroupBox, "Footer Options", 0, 7, 82, 286, 40},
        {IDC_DATE_TIME, K::CheckBox, "Print Current &Date and Time", 0, 14, 96, 130, 12},
        {IDC_PAGE_NUMBERS, K::CheckBox, "Print &Page numbers", 0, 156, 96, 120, 12},
        {IDOK, K::PushButton, "OK", BS_DEFPUSHBUTTON, 178, 129, 50, 14},
        {IDCANCEL, K::PushButton, "Cancel", 0, 236, 129, 50, 14},
    };
    return t;
}

BOOL CDlgReportPrefs::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_profile) {
        m_strLine1 = m_profile->GetHeaderLineA();
        m_strLine2 = m_profile->GetHeaderLineB();
        m_bDateTime = m_profile->GetShowDateTime();
        m_bPageNumbers = m_profile->GetShowPageNums();
        m_bPrintHeader = m_profile->GetPrintHeader();
    }
    // The edit limit holds back typing only and does not shorten text set by the program, so the
    // lines are also cut below. A stored line of 150 characters shows its first 120, and OK then
    // stores those 120.
    for (int id : {IDC_LINE1, IDC_LINE2})
        if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(id)))
            edit->LimitText(kMaxLine);
    SetDlgItemText(IDC_LINE1, m_strLine1.substr(0, kMaxLine));
    SetDlgItemText(IDC_LINE2, m_strLine2.substr(0, kMaxLine));
    CheckDlgButton(IDC_DATE_TIME, m_bDateTime ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_PAGE_NUMBERS, m_bPageNumbers ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_PRINT_HEADER, m_bPrintHeader ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CDlgReportPrefs::OnOK()
{
    // The controls are read before the base class handles OK and ends the dialog.
    m_strLine1 = GetDlgItemText(IDC_LINE1).substr(0, kMaxLine);
    m_strLine2 = GetDlgItemText(IDC_LINE2).substr(0, kMaxLine);
    m_bDateTime = IsDlgButtonChecked(IDC_DATE_TIME) ? 1 : 0;
    m_bPageNumbers = IsDlgButtonChecked(IDC_PAGE_NUMBERS) ? 1 : 0;
    m_bPrintHeader = IsDlgButtonChecked(IDC_PRINT_HEADER) ? 1 : 0;
    if (m_profile) {
        m_profile->SetHeaderLineA(m_strLine1);
        m_profile->SetHeaderLineB(m_strLine2);
        m_profile->SetShowDateTime(m_bDateTime);
        m_profile->SetShowPageNums(m_bPageNumbers);
        m_profile->SetPrintHeader(m_bPrintHeader);
    }
    CDialog::OnOK();
}
