/*
 * Gives the wizard's pages one route to the shared selection, the batch printer and the button
 * helpers, by way of the sheet they are in.
 */
#include "io/report/CReportPageBase.h"

#include "io/report/CReportSheet.h"
#include "io/wizard/WizardPage.h"

CReportSheet* CReportPageBase::SheetOf(const CPropertyPage& page)
{
    // The cast is unchecked and callers dereference the result, so the page must already be in a
    // CReportSheet.
    return static_cast<CReportSheet*>(page.GetParentSheet());
}

CReportData& CReportPageBase::DataOf(const CPropertyPage& page)
{
    return SheetOf(page)->GetData();
}

CReportSheet* CReportPageBase::Sheet() const
{
    return SheetOf(*this);
}

CReportData& CReportPageBase::Data() const
{
    return DataOf(*this);
}

CBatchPrint_Mgr* CReportPageBase::Batch() const
{
    return Sheet()->GetContext().batch;
}

void CReportPageBase::SetButtons(DWORD flags) const
{
    wizardpage::SetButtons(*this, flags);
}

void CReportPageBase::Enable(int id, bool on) const
{
    wizardpage::Enable(*this, id, on);
}
