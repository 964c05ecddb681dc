#include "modules/transient/sheet/CDravModuleAnalSheet.h"

#include "app/shell/SheetRegistry.h"
#include "model/test/CDataSet.h"
#include "model/test/CTest.h"
#include "modules/acoustic/sheet/AcousticTemplates.h"
#include "modules/acoustic/sheet/CACUVelocityPage.h"
#include "modules/acoustic/sheet/CAcuShotSource.h"
#include "modules/acoustic/sheet/CSelectFluidLevelPage.h"
#include "modules/transient/analysis/CDRAVTestAnalysis.h"
#include "modules/transient/sheet/CDravHornerPage.h"
#include "modules/transient/sheet/CDravLogLogPage.h"
#include "modules/transient/sheet/CDravMDHPage.h"
#include "modules/transient/series/CDravMgr.h"
#include "modules/transient/sheet/CDravRawDataDispPage.h"
#include "modules/transient/sheet/CDravVelAnalysisPage.h"
#include "modules/transient/sheet/CShotEntryTablePage.h"
#include "modules/transient/sheet/TransientAnalTemplates.h"
#include "modules/transient/acquisition/TransientTemplates.h"

#include <memory>

namespace tat = transientanaltemplates;

CDravModuleAnalSheet::CDravModuleAnalSheet(CWnd* parent, UINT selectPage)
    : CBasePropertySheet(std::string("this"), parent, selectPage)
{
    tat::Register();
    CDataSet* dataSet = nullptr;
    CTest* test = tat::FindSessionTest(*this, "DRAV", "DRAV", dataSet);
    m_pAnalysis = test ? dynamic_cast<CDRAVTestAnalysis*>(test->GetTestAnalysis()) : nullptr;
    if (!m_pAnalysis) {
        if (test)
            AddIncompletePage();
        return;
    }
    m_pTest = test;
    m_pDataSet = dataSet;
    // The pages work on the manager's analysis: a manager holding no test takes this one.
    if (CDravMgr* mgr = CDravMgr::GetDravMgr(); mgr && !mgr->GetSessionTest())
        mgr->AttachTest(test);
    const int calculated = tat::PrepareAndCalculate(*m_pAnalysis);
    const bool allowed = calculated && m_pAnalysis->m_bBHPRecalculated;

    if (!m_pAnalysis->GetMessages().empty())
        AddErrorsPage();
    transienttemplates::AddNewPage<CShotEntryTablePage>(*this);
    transienttemplates::AddNewPage<CDravRawDataDispPage>(*this);
    if (m_pAnalysis->HasVelocityPoints())
        transienttemplates::AddNewPage<CDravVelAnalysisPage>(*this);
    // The selected shot's liquid-level and depth pages, once a source of the series' shots
    // is there for them to follow.
    if (m_pAnalysis->AnyShotKeepsTrace() && CAcuShotSource::Get(CAcuShotSource::kModeTransient))
        AddSelectedShotPages();
    if (allowed && m_pAnalysis->HasAnalysisPoints()) {
        transienttemplates::AddNewPage<CDravLogLogPage>(*this);
        transienttemplates::AddNewPage<CDravMDHPage>(*this);
        transienttemplates::AddNewPage<CDravHornerPage>(*this);
    } else {
        AddErrorsPage();
    }
}

CDravModuleAnalSheet::~CDravModuleAnalSheet()
{
    // The window goes without a destroy message of its own: the test becomes current here,
    // before the save, so the file holds the mark. A data set closed or replaced while the
    // sheet was up is no longer this sheet's to save.
    if (m_pAnalysis)
        m_pAnalysis->m_nPrintLayout = 0;
    tat::MakeCurrent(m_pDataSet, m_pTest);
    tat::SaveIfStillOpen(m_pDataSet);
    // The pages' controls go before the analysis' data objects they show.
    while (GetRecordedCount() > 0)
        RemoveLastPage();
    if (m_pAnalysis)
        m_pAnalysis->InvalidateResults();
}

void CDravModuleAnalSheet::AddSelectedShotPages()
{
    acoustictemplates::Register();
    auto add = [this](std::unique_ptr<CAcuAnalPage> page) {
        page->SetSeriesMode(CAcuShotSource::kModeTransient);
        if (AddPage(page.get()))
            page.release();
    };
    add(std::make_unique<CSelectFluidLevelPage>(CSelectFluidLevelPage::kTemplate, CSelectFluidLevelPage::kCaption,
                                                nullptr));
    add(std::make_unique<CACUVelocityPage>(CACUVelocityPage::kTemplate, CACUVelocityPage::kCaption, nullptr));
}

void CDravModuleAnalSheet::AddIncompletePage()
{
    tat::AddIncompletePage(*this);
}

void CDravModuleAnalSheet::AddErrorsPage()
{
    tat::AddErrorsPage(*this, m_pAnalysis ? m_pAnalysis->GetMessages() : std::string());
}


void CDravModuleAnalSheet::RegisterSheet()
{
    SheetRegistry::Add(kClassName, [](CWnd* parentView, UINT selectPage) {
        return std::unique_ptr<CBasePropertySheet>(std::make_unique<CDravModuleAnalSheet>(parentView, selectPage));
    });
}
