/*
 * Names the page and supplies its template, a frame with the same caption.
 */
#include "welleditor/CWellborePage.h"

#include "welleditor/WellPageKit.h"

CWellborePage::CWellborePage() : CWFBasePropertyPage(kTemplate, kCaption)
{
    m_strPageName = "Wellbore";
}

DialogTemplate CWellborePage::MakeTemplate()
{
    return wellpage::Frame(kTemplate, "Wellbore");
}
