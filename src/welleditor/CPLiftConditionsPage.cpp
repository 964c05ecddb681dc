/*
 * Names the page and supplies its template, a bare wellpage frame under the caption "Conditions".
 */
#include "welleditor/CPLiftConditionsPage.h"

#include "welleditor/WellPageKit.h"

CPLiftConditionsPage::CPLiftConditionsPage() : CWFBasePropertyPage(kTemplate, kCaption)
{
    m_strPageName = "PLift Conditions";
}

DialogTemplate CPLiftConditionsPage::MakeTemplate()
{
    return wellpage::Frame(kTemplate, "Conditions");
}
