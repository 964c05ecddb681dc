/*
 * Names the page "Drav" and supplies its template, a frame captioned "Pressure Transient Data".
 */
#include "welleditor/CDravPage.h"

#include "welleditor/WellPageKit.h"

CDravPage::CDravPage() : CWFBasePropertyPage(kTemplate, kCaption)
{
    m_strPageName = "Drav";
}

DialogTemplate CDravPage::MakeTemplate()
{
    return wellpage::Frame(kTemplate, "Pressure Transient Data");
}
