/*
 * Finds the session's test, calculates its analysis and then adds the page that shows it. The
 * destructor saves the data set, removes the pages and lastly invalidates the results.
 */
#include "modules/transient/sheet/CLLTModuleAnalSheet.h"

#include "app/shell/SheetRegistry.h"
#include "model/test/CTest.h"
#include "modules/transient/series/CLLTMgr.h"
#include "modules/transient/sheet/CLLTShotHistoryPage.h"
#include "modules/transient/analysis/CLLTTestAnalysis.h"
#include "modules/transient/sheet/TransientAnalTemplates.h"
#include "modules/transient/acquisition/TransientTemplates.h"

#include <memory>

namespace tat = transientanaltemplates;

CLLTModuleAnalSheet::CLLTModuleAnalSheet(CWnd* parent, UINT selectPage)
    : CBasePropertySheet(std::string("this"), parent, selectPage)
{
    tat::Register();
    CDataSet* dataSet = nullptr;
    CTest* test = tat::FindSessionTest(*this, "LIQLEVTRACK", "LLT", dataSet);
    m_pAnalysis = test ? dynamic_cast<CLLTTestAnalysis*>(test->GetTestAnalysis()) : nullptr;
    if (!m_pAnalysis) {
        // This branch adds the incomplete page only for a test whose analysis is of another type.
        // On both early exits the test and data set members stay null, and the destructor passes
        // those nulls on.
        if (test)
            tat::AddIncompletePage(*this);
        return;
    }
    m_pTest = test;
    m_pDataSet = dataSet;
    // The page works on the manager's analysis: a manager holding no test takes this one.
    if (CLLTMgr* mgr = CLLTMgr::GetLLTMgr(); mgr && !mgr->GetSessionTest())
        mgr->AttachTest(test);
    (void)tat::PrepareAndCalculate(*m_pAnalysis);
    transienttemplates::AddNewPage<CLLTShotHistoryPage>(*this);
}

CLLTModuleAnalSheet::~CLLTModuleAnalSheet()
{
    // The test becomes current before the save, so the file holds the mark.
    tat::MakeCurrent(m_pDataSet, m_pTest);
    tat::SaveIfStillOpen(m_pDataSet);
    // The pages are removed while the results are still valid, since the graph on the page may
    // draw from them.
    while (GetRecordedCount() > 0)
        RemoveLastPage();
    if (m_pAnalysis)
        m_pAnalysis->InvalidateResults();
}


void CLLTModuleAnalSheet::RegisterSheet()
{
    SheetRegistry::Add(kClassName, [](CWnd* parentView, UINT selectPage) {
        return std::unique_ptr<CBasePropertySheet>(std::make_unique<CLLTModuleAnalSheet>(parentView, selectPage));
    });
}
