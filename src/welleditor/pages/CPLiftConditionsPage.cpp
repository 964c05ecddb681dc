/*
 * Hosts the shared conditions form in its PlungerLift kind: layout and binding come from
 * conditionsform, while m_prompts gets button clicks and WM_VERIFY_DATE before the base page does.
 */
#include "welleditor/pages/CPLiftConditionsPage.h"

CPLiftConditionsPage::CPLiftConditionsPage() : CWFBasePropertyPage(kTemplate, kCaption)
{
    m_strPageName = "PLift Conditions";
    m_nHelpContextId = kHelpContext;
}

DialogTemplate CPLiftConditionsPage::MakeTemplate()
{
    return conditionsform::MakeTemplate(kTemplate, conditionsform::Kind::PlungerLift);
}

BOOL CPLiftConditionsPage::OnInitDialog()
{
    CWFBasePropertyPage::OnInitDialog();
    // Starts the date prompts afresh for this opening, before any field is bound that could call
    // for one.
    m_prompts.Reset();
    conditionsform::Bind(*this, conditionsform::Kind::PlungerLift);
    return TRUE;
}

BOOL CPLiftConditionsPage::OnSetActive()
{
    CWFBasePropertyPage::OnSetActive();
    return TRUE;
}

BOOL CPLiftConditionsPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && m_prompts.OnCommand(this, LOWORD(wParam)))
        return TRUE;
    return CWFBasePropertyPage::OnCommand(wParam, lParam);
}

LRESULT CPLiftConditionsPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The message ends here with result 1 and does not reach the base class.
    if (message == WM_VERIFY_DATE) {
        m_prompts.OnVerifyDate(this, wParam);
        return 1;
    }
    return CWFBasePropertyPage::WindowProc(message, wParam, lParam);
}
