/*
 * Gives the wizard's pages access to their sheet, a refresh deferred until activation, and control
 * of the buttons.
 */
#include "io/dataexport/CDataExportPageBase.h"

#include "io/dataexport/CDataExportSheet.h"

CDataExportSheet* CDataExportPageBase::Sheet() const
{
    return dynamic_cast<CDataExportSheet*>(GetParentSheet());
}

BOOL CDataExportPageBase::OnSetActive()
{
    if (m_bRefresh) {
        // Cleared before Refresh runs, so a mark set during the refresh is kept for the next
        // activation.
        m_bRefresh = false;
        Refresh();
    }
    return CPropertyPage::OnSetActive();
}

void CDataExportPageBase::OfferForward(bool ready, DWORD forward)
{
    if (CPropertySheet* sheet = GetParentSheet())
        sheet->SetWizardButtons(ready ? PSWIZB_BACK | forward : PSWIZB_BACK);
}

void CDataExportPageBase::Enable(int id, bool on)
{
    if (CWnd* w = GetDlgItem(id))
        w->EnableWindow(on ? TRUE : FALSE);
}
