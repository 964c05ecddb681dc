#include "modules/dynamometer/acquisition/pages/CValveAcqInstructPage.h"

#include "modules/dynamometer/acquisition/DynAcqTexts.h"

CValveAcqInstructPage::CValveAcqInstructPage() : CBase_Page((dynacq::Register(), kTemplate), dynacq::kTabInstruction)
{
    m_nHelpContextId = kHelpContext;
}

BOOL CValveAcqInstructPage::OnInitDialog()
{
    CBase_Page::OnInitDialog();
    if (CWnd* item = GetDlgItem(IDC_TRAVELING))
        item->SetWindowText(dynacq::Text(dynacq::kTravelingValve));
    if (CWnd* item = GetDlgItem(IDC_STANDING))
        item->SetWindowText(dynacq::Text(dynacq::kStandingValve));
    return TRUE;
}
