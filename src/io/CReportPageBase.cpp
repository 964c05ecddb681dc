/*
 * Gives pages their access to the sheet and its data. Sheet, Data and Batch need the page to be in
 * a CReportSheet, while SetButtons and Enable do nothing if the sheet or control is not found.
 */
#include "io/CReportPageBase.h"

#include "io/CReportSheet.h"

CReportSheet* CReportPageBase::Sheet() const
{
    return static_cast<CReportSheet*>(GetParentSheet());
}

CReportData& CReportPageBase::Data() const
{
    return Sheet()->GetData();
}

CBatchPrint_Mgr* CReportPageBase::Batch() const
{
    return Sheet()->GetContext().batch;
}

void CReportPageBase::SetButtons(DWORD flags) const
{
    if (CPropertySheet* sheet = GetParentSheet())
        sheet->SetWizardButtons(flags);
}

void CReportPageBase::Enable(int id, bool on) const
{
    if (CWnd* item = GetDlgItem(id))
        item->EnableWindow(on ? TRUE : FALSE);
}
