/*
 * Asks for the date range and writes it into the wizard's shared data on Next, where the later
 * file listing tests against it.
 */
#include "io/report/CReportPage1.h"

#include "io/report/CReportData.h"
#include "io/report/CReportPageBase.h"
#include "io/report/CReportSheet.h"

// The label id given here must be the one MakeTemplate passes to Items.
CReportPage1::CReportPage1() : CDateRangePage(MakeTemplate(), IDC_FROM_LABEL) {}

DialogTemplate CReportPage1::MakeTemplate()
{
    DialogTemplate t = wizardpage::Template(IDD, "Select Date Range");
    t.items = {{IDC_PROMPT, DialogItemKind::Static, "Please enter the range to generate reports:", 0, 12, 10, 296, 12}};
    for (DialogItem& item : CDateRangeChoice::Items(32, IDC_FROM_LABEL))
        t.items.push_back(std::move(item));
    return t;
}

// Takes the time from the sheet's context, not the clock, so the page uses the wizard's own idea
// of today.
CTime CReportPage1::Now() const
{
    return CReportPageBase::SheetOf(*this)->GetContext().now;
}

LRESULT CReportPage1::OnWizardNext()
{
    CReportData& data = CReportPageBase::DataOf(*this);
    m_Choice.GetRange(*this, Now(), data.m_dtFrom, data.m_dtTo);
    return CDateRangePage::OnWizardNext();
}
