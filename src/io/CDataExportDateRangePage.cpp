/*
 * Lets the user pick a week, a range of two dates or all dates, and on Next writes the outcome to
 * the sheet as a start time, an end time and a filter flag. FillWeeks builds m_Weeks and the list
 * shown from it, and each list entry carries its index into m_Weeks. SetKind records the choice in
 * m_nKind, which OnWizardNext reads instead of asking the radio buttons.
 */
#include "io/CDataExportDateRangePage.h"

#include "io/CDataExportSheet.h"
#include "platform/ui/CDateTimeCtrl.h"
#include "platform/ui/MessageBoxService.h"

#include <QFont>
#include <QWidget>

namespace {

DialogTemplate MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = CDataExportDateRangePage::IDD;
    t.caption = "Date Range";
    t.cx = 320;
    t.cy = 200;
    t.items = {
        {CDataExportDateRangePage::IDC_TITLE, K::Static, "DATA EXPORT", 0, 8, 6, 304, 24},
        {0, K::Static, "Choose the dates of the data sets to report:", 0, 8, 36, 304, 10},
        {CDataExportDateRangePage::IDC_BY_WEEK, K::RadioButton, "By Week", WS_GROUP, 16, 56, 80, 10},
        {CDataExportDateRangePage::IDC_WEEKS, K::ComboBox, "", CBS_DROPDOWNLIST, 100, 54, 200, 120},
        {CDataExportDateRangePage::IDC_BY_RANGE, K::RadioButton, "By Range", 0, 16, 84, 80, 10},
        {CDataExportDateRangePage::IDC_FROM, K::DateTimePicker, "", 0, 100, 82, 80, 14},
        {CDataExportDateRangePage::IDC_TO_TEXT, K::Static, "to", 0, 188, 84, 16, 10},
        {CDataExportDateRangePage::IDC_TO, K::DateTimePicker, "", 0, 208, 82, 80, 14},
        {CDataExportDateRangePage::IDC_ALL_DATES, K::RadioButton, "All Valid Dates", 0, 16, 112, 100, 10},
    };
    return t;
}

} // namespace

CDataExportDateRangePage::CDataExportDateRangePage() : CDataExportPageBase(MakeTemplate()) {}

BOOL CDataExportDateRangePage::OnInitDialog()
{
    CDataExportPageBase::OnInitDialog();
    // Must come before FillWeeks, which works on the bound list.
    m_WeekList.SubclassDlgItem(IDC_WEEKS, this);
    if (CWnd* title = GetDlgItem(IDC_TITLE))
        if (QWidget* w = title->GetWidget()) {
            QFont bold = w->font();
            bold.setBold(true);
            bold.setPixelSize(36);
            w->setFont(bold);
        }
    // Checking the button only changes what is shown; SetKind is needed as well to set m_nKind and
    // enable the matching controls.
    CheckRadioButton(IDC_BY_WEEK, IDC_ALL_DATES, IDC_BY_WEEK);
    SetKind(kByWeek);
    FillWeeks();
    return TRUE;
}

void CDataExportDateRangePage::FillWeeks()
{
    m_WeekList.ResetContent();
    CDataExportSheet* sheet = Sheet();
    const bool complete = CWorkAreaSelection::BuildWeeks(sheet ? sheet->GetToday() : CTime::GetCurrentTime(), m_Weeks) ==
                          CWorkAreaSelection::WeeksResult::Complete;
    // The index is kept as item data, so OnWizardNext finds the week by it and need not read the
    // text back.
    for (size_t i = 0; i < m_Weeks.size(); ++i)
        m_WeekList.SetItemData(m_WeekList.AddString(m_Weeks[i].text), static_cast<DWORD_PTR>(i));
    // Weeks formed before the failure stay in the list and can still be chosen.
    if (!complete)
        AfxMessageBox(kDateNotFormed, MB_OK | MB_ICONEXCLAMATION);
    if (!m_Weeks.empty())
        m_WeekList.SetCurSel(0);
}

// Enables only the controls of the given kind. With kAllDates neither comparison holds, so the
// week list and both date pickers are disabled.
void CDataExportDateRangePage::SetKind(int kind)
{
    m_nKind = kind;
    Enable(IDC_WEEKS, kind == kByWeek);
    for (int id : {IDC_FROM, IDC_TO, IDC_TO_TEXT})
        Enable(id, kind == kByRange);
}

BOOL CDataExportDateRangePage::OnSetActive()
{
    if (CDataExportSheet* sheet = Sheet()) {
        m_nStartWas = sheet->m_nStartTime;
        m_nEndWas = sheet->m_nEndTime;
        m_bFilterWas = sheet->m_bDateFilter;
        // The same page serves two kinds of output, so the title is set from the sheet at each
        // activation.
        if (CWnd* title = GetDlgItem(IDC_TITLE))
            title->SetWindowText(sheet->IsWordReport() ? "WORD REPORT" : "DATA EXPORT");
    }
    const BOOL result = CDataExportPageBase::OnSetActive();
    // Only Next is offered, as this is the wizard's first page.
    if (CPropertySheet* sheet = GetParentSheet())
        sheet->SetWizardButtons(PSWIZB_NEXT);
    return result;
}

LRESULT CDataExportDateRangePage::OnWizardNext()
{
    CDataExportSheet* sheet = Sheet();
    if (!sheet)
        return CDataExportPageBase::OnWizardNext();
    if (m_nKind == kByRange) {
        CTime from, to;
        // A picker that is not found or holds no valid date leaves the sheet's start time as it
        // was; the end time below is treated alike.
        if (auto* p = dynamic_cast<CDateTimeCtrl*>(GetDlgItem(IDC_FROM)); p && p->GetTime(from) == GDT_VALID)
            sheet->m_nStartTime = from.GetTime();
        if (auto* p = dynamic_cast<CDateTimeCtrl*>(GetDlgItem(IDC_TO)); p && p->GetTime(to) == GDT_VALID)
            sheet->m_nEndTime = to.GetTime();
        sheet->m_bDateFilter = 1;
    } else if (m_nKind == kByWeek) {
        const int sel = m_WeekList.GetCurSel();
        // The item data is checked against m_Weeks before it is used as an index; a selection of
        // -1, meaning none, fails the first test.
        if (sel >= 0 && static_cast<size_t>(m_WeekList.GetItemData(sel)) < m_Weeks.size()) {
            const CWorkAreaSelection::Week& week = m_Weeks[static_cast<size_t>(m_WeekList.GetItemData(sel))];
            sheet->m_nStartTime = week.start.GetTime();
            // The week's end is Saturday 23:59:59, so one second more is Sunday 00:00:00.
            sheet->m_nEndTime = week.end.GetTime() + 1;  // the next Sunday's first instant
        } else {
            // With no week to take, both times are set to the same moment, now.
            sheet->m_nStartTime = sheet->m_nEndTime = CTime::GetCurrentTime().GetTime();
        }
        sheet->m_bDateFilter = 1;
    } else {
        // The start and end times are left untouched here; the flag alone says that they do not
        // count.
        sheet->m_bDateFilter = 0;
    }
    return CDataExportPageBase::OnWizardNext();
}

BOOL CDataExportDateRangePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDC_BY_WEEK: SetKind(kByWeek); return TRUE;
    case IDC_BY_RANGE: SetKind(kByRange); return TRUE;
    case IDC_ALL_DATES: SetKind(kAllDates); return TRUE;
    default: return CDataExportPageBase::OnCommand(wParam, lParam);
    }
}
