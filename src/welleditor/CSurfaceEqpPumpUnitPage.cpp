/*
 * Names the page and supplies its template, a wellpage frame sharing the page name as caption.
 */
#include "welleditor/CSurfaceEqpPumpUnitPage.h"

#include "welleditor/WellPageKit.h"

CSurfaceEqpPumpUnitPage::CSurfaceEqpPumpUnitPage() : CWFBasePropertyPage(kTemplate, kCaption)
{
    m_strPageName = "Surface Equipment";
}

DialogTemplate CSurfaceEqpPumpUnitPage::MakeTemplate()
{
    return wellpage::Frame(kTemplate, "Surface Equipment");
}
