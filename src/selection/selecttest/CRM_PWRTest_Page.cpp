/*
 * Sets up the base list page for power tests; the step it posts depends on the current mode, 4 in
 * acquire mode and 2 otherwise.
 */
#include "selection/selecttest/CRM_PWRTest_Page.h"

#include "selection/selecttest/SelectTestTemplates.h"

#include "app/session/CMode_Mgr.h"

CRM_PWRTest_Page::CRM_PWRTest_Page(int templateId, UINT captionId)
    : CBase_SelectTests_Page(templateId, captionId, "POWER", {"POWER"}, 21)
{
}

CRM_PWRTest_Page::CRM_PWRTest_Page() : CRM_PWRTest_Page(IDD, selecttesttemplates::IDS_TAB_POWER)
{
}

void CRM_PWRTest_Page::GoToNextStep()
{
    PostStep(CurrentMode() == CMode_Mgr::kAcquireMode ? 4 : 2);
}
