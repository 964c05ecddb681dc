/*
 * Hosts the conditions form in its pumped-well kind, with layout and binding left to
 * conditionsform. Button clicks are offered to the date prompts first, then compared with the
 * gradient button, and otherwise passed to the base class. WM_VERIFY_DATE goes to the same prompts
 * object, which keeps its state while the page is open.
 */
#include "welleditor/pages/CConditionsPage.h"

#include "app/session/CProfileMgr.h"
#include "welleditor/dialogs/CTubingFldGradientMethodDlg.h"

CConditionsPage::CConditionsPage() : CWFBasePropertyPage(kTemplate, kCaption)
{
    m_strPageName = "Current Conditions";
    m_nHelpContextId = kHelpContext;
}

DialogTemplate CConditionsPage::MakeTemplate()
{
    return conditionsform::MakeTemplate(kTemplate, conditionsform::Kind::Pumped);
}

BOOL CConditionsPage::OnInitDialog()
{
    CWFBasePropertyPage::OnInitDialog();
    // Cleared before Bind, so the controls start with no answers remembered from before.
    m_prompts.Reset();
    conditionsform::Bind(*this, conditionsform::Kind::Pumped);
    return TRUE;
}

BOOL CConditionsPage::OnSetActive()
{
    const CProfileMgr* profile = CProfileMgr::GetProfileMgr();
    // Decided on each activation, so a changed preference takes effect at the next visit.
    if (CWnd* gradient = GetDlgItem(IDC_GRADIENT))
        gradient->ShowWindow(profile && profile->GetAdvAnalysis() ? SW_SHOW : SW_HIDE);
    CWFBasePropertyPage::OnSetActive();
    return TRUE;
}

BOOL CConditionsPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        if (m_prompts.OnCommand(this, LOWORD(wParam)))
            return TRUE;
        if (LOWORD(wParam) == IDC_GRADIENT) {
            CTubingFldGradientMethodDlg dlg(this);
            dlg.DoModal();
            return TRUE;
        }
    }
    return CWFBasePropertyPage::OnCommand(wParam, lParam);
}

LRESULT CConditionsPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_VERIFY_DATE) {
        m_prompts.OnVerifyDate(this, wParam);
        return 1;
    }
    return CWFBasePropertyPage::WindowProc(message, wParam, lParam);
}
