/*
 * Hands its template, tab caption, module key and help context to the shared recall page, which
 * does the listing.
 */
#include "modules/transient/selecttest/CRM_LLTTests_Page.h"

#include "modules/transient/acquisition/TransientTemplates.h"
#include "selection/selecttest/SelectTestTemplates.h"

CRM_LLTTests_Page::CRM_LLTTests_Page()
    : CSeriesRecallPage(transienttemplates::Registered(kTemplate), selecttesttemplates::IDS_TAB_LLT, "LIQLEVTRACK",
                        kHelpContext)
{
}
