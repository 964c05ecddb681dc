#include "app/sheets/CWFBasePropertyPage.h"

#include "app/sheets/CWFBasePropertySheet.h"

#include <QWidget>

CWFBasePropertyPage::CWFBasePropertyPage(int templateId, UINT captionId) : CBase_Page(templateId, captionId)
{
}

CWFBasePropertySheet* CWFBasePropertyPage::GetWFSheet() const
{
    return dynamic_cast<CWFBasePropertySheet*>(GetParentSheet());
}

BOOL CWFBasePropertyPage::OnInitDialog()
{
    if (QWidget* page = GetWidget())
        m_NormalFont = page->font();
    m_BoldFont = m_NormalFont;
    m_BoldFont.setWeight(QFont::DemiBold);
    return CBase_Page::OnInitDialog();
}

BOOL CWFBasePropertyPage::OnSetActive()
{
    if (CWFBasePropertySheet* sheet = GetWFSheet())
        sheet->SetActivePageName(GetPageName());
    return CBase_Page::OnSetActive();
}
