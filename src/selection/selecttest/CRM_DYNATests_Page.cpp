/*
 * Sets up the base list page for the three dynamometer test kinds and adds what is particular to
 * it: the step it posts and the information dialog, which opens only when there is a current test.
 */
#include "selection/selecttest/CRM_DYNATests_Page.h"

#include "selection/dialogs/CDynClassSensorInfoDlg.h"
#include "selection/selecttest/SelectTestTemplates.h"

CRM_DYNATests_Page::CRM_DYNATests_Page(int templateId, UINT captionId)
    : CBase_SelectTests_Page(templateId, captionId, "DYNAMOMETER", {"DYNA", "VALVE", "CBE"}, 23)
{
}

CRM_DYNATests_Page::CRM_DYNATests_Page() : CRM_DYNATests_Page(IDD, selecttesttemplates::IDS_TAB_DYNAMOMETER)
{
}

void CRM_DYNATests_Page::GoToNextStep()
{
    PostStep(2);
}

void CRM_DYNATests_Page::ShowAcquisitionInfo()
{
    CTest* test = CurrentTest();
    if (!test)
        return;
    CDynClassSensorInfoDlg dlg(this);
    dlg.SetTest(test);
    dlg.DoModal();
}
