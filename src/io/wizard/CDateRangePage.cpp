#include "io/wizard/CDateRangePage.h"

#include "platform/ui/dialogs/CPropertySheet.h"

CDateRangePage::CDateRangePage(DialogTemplate t, int fromLabelId)
    : CPropertyPage(std::move(t)), m_fromLabelId(fromLabelId)
{
}

BOOL CDateRangePage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_Choice.Init(*this, Now(), m_fromLabelId);
    return TRUE;
}

BOOL CDateRangePage::OnSetActive()
{
    if (CPropertySheet* sheet = GetParentSheet())
        sheet->SetWizardButtons(PSWIZB_NEXT);
    return CPropertyPage::OnSetActive();
}

BOOL CDateRangePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && m_Choice.OnClicked(*this, LOWORD(wParam)))
        return TRUE;
    return CPropertyPage::OnCommand(wParam, lParam);
}
