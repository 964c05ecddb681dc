/*
 * Names the page and supplies its template, a bare wellpage frame captioned "Wellbore".
 */
#include "welleditor/CPLiftWellborePage.h"

#include "welleditor/WellPageKit.h"

CPLiftWellborePage::CPLiftWellborePage() : CWFBasePropertyPage(kTemplate, kCaption)
{
    m_strPageName = "PLift Wellbore";
}

DialogTemplate CPLiftWellborePage::MakeTemplate()
{
    return wellpage::Frame(kTemplate, "Wellbore");
}
