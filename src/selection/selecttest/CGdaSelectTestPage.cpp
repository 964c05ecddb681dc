/*
 * Binds the shared test list to the GEN_DATA_ACQ module, choosing step 4 in acquire mode and step
 * 2 otherwise.
 */
#include "selection/selecttest/CGdaSelectTestPage.h"

#include "selection/dialogs/CGDAAcqInfoDlg.h"
#include "selection/selecttest/SelectTestTemplates.h"

#include "app/session/CMode_Mgr.h"
#include "model/test/CTest.h"

CGdaSelectTestPage::CGdaSelectTestPage(int templateId, UINT captionId)
    : CBase_SelectTests_Page(templateId, captionId, "GEN_DATA_ACQ", {"GDA"}, 25)
{
}

CGdaSelectTestPage::CGdaSelectTestPage() : CGdaSelectTestPage(IDD, selecttesttemplates::IDS_TAB_GDA)
{
}

void CGdaSelectTestPage::GoToNextStep()
{
    PostStep(CurrentMode() == CMode_Mgr::kAcquireMode ? 4 : 2);
}

void CGdaSelectTestPage::ShowAcquisitionInfo()
{
    CTest* test = CurrentTest();
    if (!test)
        return;
    CGDAAcqInfoDlg dlg(this);
    dlg.SetTest(test);
    // The constructor passes exactly one sub-type, "GDA", so front() has an element and names the
    // set to show.
    dlg.SetAcqSet(test->FindAcqSet(GetSubTypes().front()));
    dlg.DoModal();
}
