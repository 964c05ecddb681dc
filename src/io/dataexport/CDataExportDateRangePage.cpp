/*
 * Asks which dates the export covers and hands the answer to the sheet as a filter switch with a
 * start and an end time. The date controls and their rules belong to the shared m_Choice, to which
 * this page forwards setup and clicks. Nothing is written to the sheet until Next is pressed, so
 * trying out the options leaves its filter alone.
 */
#include "io/dataexport/CDataExportDateRangePage.h"

#include "io/dataexport/CDataExportSheet.h"
#include "io/wizard/WizardPage.h"

namespace {

DialogTemplate MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t = wizardpage::Template(CDataExportDateRangePage::IDD, "Date Range");
    t.items = {
        {CDataExportDateRangePage::IDC_TITLE, K::Static, "DATA EXPORT", 0, 8, 6, 304, 24},
        {0, K::Static, "Choose the dates of the data sets to report:", 0, 8, 36, 304, 10},
    };
    for (DialogItem& item : CDateRangeChoice::Items(52, CDataExportDateRangePage::IDC_FROM_TEXT))
        t.items.push_back(std::move(item));
    return t;
}

} // namespace

CDataExportDateRangePage::CDataExportDateRangePage() : CDataExportPageBase(MakeTemplate()) {}

// The sheet's date sets the weeks offered; the system clock stands in only when there is no sheet.
CTime CDataExportDateRangePage::Today() const
{
    const CDataExportSheet* sheet = Sheet();
    return sheet ? sheet->GetToday() : CTime::GetCurrentTime();
}

// Call this only while the page's window exists, since the list is looked up among its controls.
CComboBox& CDataExportDateRangePage::GetWeekList()
{
    return *static_cast<CComboBox*>(GetDlgItem(IDC_WEEKS));
}

BOOL CDataExportDateRangePage::OnInitDialog()
{
    CDataExportPageBase::OnInitDialog();
    wizardpage::SetBoldFont(*this, IDC_TITLE, 36);
    m_Choice.Init(*this, Today(), IDC_FROM_TEXT);
    return TRUE;
}

void CDataExportDateRangePage::FillWeeks()
{
    m_Choice.FillWeeks(*this, Today());
}

BOOL CDataExportDateRangePage::OnSetActive()
{
    if (CDataExportSheet* sheet = Sheet()) {
        m_nStartWas = sheet->m_nStartTime;
        m_nEndWas = sheet->m_nEndTime;
        m_bFilterWas = sheet->m_bDateFilter;
        // The page serves both the Word report and the plain export, so the title is set on each
        // showing; the template's text is only a default.
        if (CWnd* title = GetDlgItem(IDC_TITLE))
            title->SetWindowText(sheet->IsWordReport() ? "WORD REPORT" : "DATA EXPORT");
    }
    const BOOL result = CDataExportPageBase::OnSetActive();
    // This is the wizard's first page, so Back is not offered.
    if (CPropertySheet* sheet = GetParentSheet())
        sheet->SetWizardButtons(PSWIZB_NEXT);
    return result;
}

LRESULT CDataExportDateRangePage::OnWizardNext()
{
    CDataExportSheet* sheet = Sheet();
    if (!sheet)
        return CDataExportPageBase::OnWizardNext();
    if (m_Choice.GetKind() == CDateRangeChoice::kAllDates) {
        // All dates only switches the filter off; the start and end times keep their former
        // values.
        sheet->m_bDateFilter = 0;
    } else {
        CTime from, to;
        m_Choice.GetRange(*this, CTime::GetCurrentTime(), from, to);
        // Both limits are stored as whole seconds. A week's end is moved on by 1, from Saturday
        // 23:59:59 to Sunday 00:00:00, while a typed range is stored as it comes.
        sheet->m_nStartTime = from.GetTime();
        // A week ends at the next Sunday's first instant, so the Saturday's last second lies in it.
        sheet->m_nEndTime = to.GetTime() + (m_Choice.GetKind() == CDateRangeChoice::kByWeek ? 1 : 0);
        sheet->m_bDateFilter = 1;
    }
    return CDataExportPageBase::OnWizardNext();
}

BOOL CDataExportDateRangePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Clicks that the date choice does not take as its own go on to the base class.
    if (HIWORD(wParam) == BN_CLICKED && m_Choice.OnClicked(*this, LOWORD(wParam)))
        return TRUE;
    return CDataExportPageBase::OnCommand(wParam, lParam);
}
