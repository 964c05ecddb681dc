/*
 * Asks for the report's date range, leaving the controls and their logic to m_Choice. The range
 * reaches the shared report data only on Next.
 */
#include "io/CReportPage1.h"

#include "io/CReportData.h"
#include "io/CReportSheet.h"

CReportPage1::CReportPage1() : CReportPageBase(MakeTemplate()) {}

DialogTemplate CReportPage1::MakeTemplate()
{
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Select Date Range";
    t.cx = 320;
    t.cy = 200;
    t.items = {{IDC_PROMPT, DialogItemKind::Static, "Please enter the range to generate reports:", 0, 12, 10, 296, 12}};
    // The items are moved out of the returned collection, which is not used after the loop.
    for (DialogItem& item : CDateRangeChoice::Items(32, IDC_FROM_LABEL))
        t.items.push_back(std::move(item));
    return t;
}

BOOL CReportPage1::OnInitDialog()
{
    CReportPageBase::OnInitDialog();
    // Needs the sheet, so it is done here and not in the constructor. The label id must be the one
    // given to Items in MakeTemplate.
    m_Choice.Init(*this, Sheet()->GetContext().now, IDC_FROM_LABEL);
    return TRUE;
}

BOOL CReportPage1::OnSetActive()
{
    SetButtons(PSWIZB_NEXT);
    return CReportPageBase::OnSetActive();
}

LRESULT CReportPage1::OnWizardNext()
{
    CReportData& data = Data();
    m_Choice.GetRange(*this, Sheet()->GetContext().now, data.m_dtFrom, data.m_dtTo);
    return CReportPageBase::OnWizardNext();
}

BOOL CReportPage1::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Clicks that m_Choice does not take go on to the base class.
    if (HIWORD(wParam) == BN_CLICKED && m_Choice.OnClicked(*this, LOWORD(wParam)))
        return TRUE;
    return CReportPageBase::OnCommand(wParam, lParam);
}
