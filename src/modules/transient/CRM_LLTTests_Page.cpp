/*
 * Sets up the liquid-level-tracking recall page by giving the shared series page its template,
 * caption and key.
 */
#include "modules/transient/CRM_LLTTests_Page.h"

#include "modules/transient/TransientTemplates.h"
#include "selection/SelectTestTemplates.h"

CRM_LLTTests_Page::CRM_LLTTests_Page()
    : CSeriesRecallPage(transienttemplates::Registered(kTemplate), selecttesttemplates::IDS_TAB_LLT, "LIQLEVTRACK",
                        kHelpContext)
{
}
