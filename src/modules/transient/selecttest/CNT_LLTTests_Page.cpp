/*
 * Gives the shared page its template, caption and keys, and decides whether another data set's
 * test may be chosen.
 */
#include "modules/transient/selecttest/CNT_LLTTests_Page.h"

#include "modules/transient/acquisition/TransientTemplates.h"
#include "selection/selecttest/SelectTestTemplates.h"

CNT_LLTTests_Page::CNT_LLTTests_Page()
    : CSeriesNewTestPage(transienttemplates::Registered(kTemplate), selecttesttemplates::IDS_TAB_LLT, "LIQLEVTRACK",
                         "LLT", kHelpContext)
{
}

void CNT_LLTTests_Page::OnTestAdopted(CTest& test)
{
    // Runs only when RefreshTestList lists a test, after the manager has it; otherwise the button
    // keeps its state.
    const CLLTMgr* manager = GetManager();
    const bool held = test.GetBkgndAcqFlag() || (manager && manager->IsPaused());
    if (CWnd* append = GetDlgItem(IDC_APPEND))
        append->EnableWindow(held ? FALSE : TRUE);
}
