#include "io/batchexport/CBatchExportDateRangePage.h"

#include "io/batchexport/CBatchExportSheet.h"
#include "platform/ui/controls/CStatic.h"

CBatchExportDateRangePage::CBatchExportDateRangePage() : CDateRangePage(MakeTemplate(), IDC_FROM_LABEL) {}

DialogTemplate CBatchExportDateRangePage::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t = wizardpage::Template(IDD, "Date Range");
    t.items = {
        {IDC_TITLE, K::Static, kTitle, 0, 12, 4, 296, 18},
        {IDC_STEP, K::Static,
         "Step 1:  Select a range of dates that you would like to export.  This can be set display data by a given "
         "week, by a given date range, or by all valid dates.",
         0, 12, 24, 296, 20},
    };
    for (DialogItem& item : CDateRangeChoice::Items(50, IDC_FROM_LABEL))
        t.items.push_back(std::move(item));
    return t;
}

CTime CBatchExportDateRangePage::Now() const
{
    return static_cast<CBatchExportSheet*>(GetParentSheet())->GetNow();
}

BOOL CBatchExportDateRangePage::OnInitDialog()
{
    CDateRangePage::OnInitDialog();
    wizardpage::SetBoldFont(*this, IDC_TITLE, 18); // height 36 in the dialog's half-pixel units
    return TRUE;
}

LRESULT CBatchExportDateRangePage::OnWizardNext()
{
    auto* sheet = static_cast<CBatchExportSheet*>(GetParentSheet());
    if (m_Choice.GetKind() == CDateRangeChoice::kAllDates) {
        sheet->m_bDateFilter = 0;
    } else {
        m_Choice.GetRange(*this, Now(), sheet->m_StartTime, sheet->m_EndTime);
        // A week is handed on up to the next Sunday's first instant, so the Saturday's last
        // second, and that instant itself, lie in it: every moment lies in one week.
        if (m_Choice.GetKind() == CDateRangeChoice::kByWeek)
            sheet->m_EndTime = sheet->m_EndTime + CTimeSpan(1);
        sheet->m_bDateFilter = 1;
    }
    return CDateRangePage::OnWizardNext();
}
