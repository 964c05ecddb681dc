/*
 * Copies the heading and message into their controls once, when the page's dialog is initialised.
 */
#include "app/sheets/CMessagePage.h"

CMessagePage::CMessagePage(int templateId, UINT captionId) : CBase_Page(templateId, captionId)
{
}

BOOL CMessagePage::OnInitDialog()
{
    CBase_Page::OnInitDialog();
    SetDlgItemText(IDC_HEADING, m_strHeading);
    SetDlgItemText(IDC_MESSAGE, m_strMessage);
    return TRUE;
}
