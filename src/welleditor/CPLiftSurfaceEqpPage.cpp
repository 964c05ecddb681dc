/*
 * Names the page and supplies its template, a bare wellpage frame captioned "Surface Equipment".
 */
#include "welleditor/CPLiftSurfaceEqpPage.h"

#include "welleditor/WellPageKit.h"

CPLiftSurfaceEqpPage::CPLiftSurfaceEqpPage() : CWFBasePropertyPage(kTemplate, kCaption)
{
    m_strPageName = "PLift Surface Equipment";
}

DialogTemplate CPLiftSurfaceEqpPage::MakeTemplate()
{
    return wellpage::Frame(kTemplate, "Surface Equipment");
}
