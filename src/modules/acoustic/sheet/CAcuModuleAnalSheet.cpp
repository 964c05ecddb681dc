/*
 * Chooses the sheet's pages from the outcome of the analysis and keeps them in step with later
 * settings. The constructor finds the data set and the test, starts the save watch, runs the
 * analysis and then adds the result pages, the errors page or the empty page. The two Update
 * functions compare whether their page is wanted with whether it is present, so a repeated call
 * changes nothing. The destructor saves, removes the pages and then invalidates the results, in
 * that order.
 */
#include "modules/acoustic/sheet/CAcuModuleAnalSheet.h"

#include "modules/acoustic/sheet/AcousticTemplates.h"
#include "modules/acoustic/sheet/CACUVelocityPage.h"
#include "modules/acoustic/sheet/CBHPPage.h"
#include "modules/acoustic/sheet/CCasingPressurePage.h"
#include "modules/acoustic/sheet/CCollarsPage.h"
#include "modules/acoustic/sheet/CDeLiqPage.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"
#include "modules/acoustic/sheet/CSelectFluidLevelPage.h"

#include "app/session/CSession_Mgr.h"
#include "app/sheets/CMessagePage.h"
#include "app/shell/SheetRegistry.h"
#include "model/test/CDataSet.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "platform/ui/dialogs/MessageBoxService.h"
#include "platform/ui/resources/StringTable.h"

#include <memory>

namespace {

template <class Page>
Page* AddNew(CAcuModuleAnalSheet& sheet, CTest* test)
{
    // The unique_ptr gives the page up only after AddPage has succeeded, so a refused page is
    // deleted here and the caller gets null.
    auto page = std::make_unique<Page>(Page::kTemplate, Page::kCaption, test);
    if (!sheet.AddPage(page.get()))
        return nullptr;
    return page.release();
}

template <class Page>
int FindPage(const CAcuModuleAnalSheet& sheet)
{
    for (int i = 0; i < sheet.GetPageCount(); ++i)
        if (dynamic_cast<Page*>(sheet.GetPageAt(i)))
            return i;
    return -1;
}

} // namespace

CAcuModuleAnalSheet::CAcuModuleAnalSheet(CWnd* parent, UINT selectPage)
    : CBasePropertySheet(std::string("this"), parent, selectPage)
{
    acoustictemplates::Register();
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    CDataSet* dataSet = session ? session->GetDataSet() : nullptr;
    // Each early return from here on leaves m_pAnalysis null, which makes the Update functions
    // return at once and the destructor skip the invalidation.
    if (!dataSet) {
        AfxMessageBox(IDS_DATA_SET_UNAVAILABLE, MB_OK);
        AddEmptyPage();
        return;
    }
    CTest* test = session->GetTest("ACCOUSTIC");
    if (!test || test->GetSubType() != "SINGLESHOT") {
        AddEmptyPage();
        return;
    }
    m_pTest = test;
    // What the file holds now, to tell at the end whether anything changed.
    m_saveGuard.Watch(dataSet);
    m_pAnalysis = dynamic_cast<CQFTestAnalysis*>(test->GetTestAnalysis());
    if (!m_pAnalysis) {
        AddEmptyPage();
        return;
    }
    // The analysis may write to the data set from here on. The watch has to be started earlier, or
    // those writes would not count as changes.
    m_pAnalysis->BuildResults();
    m_pAnalysis->CopyTestDescriptionToComment();
    (void)m_pAnalysis->PrepareData(1);
    const int analysed = m_pAnalysis->Calculate(session->GetReanalyze());
    // A failed run leaves the reanalyze request standing in the session.
    if (analysed)
        session->ClearReanalyze();
    // Success of Calculate is not enough: a shot that was not processed also leads to the errors
    // page.
    if (analysed && m_pAnalysis->m_bShotProcessed) {
        AddNew<CSelectFluidLevelPage>(*this, test);
        AddNew<CACUVelocityPage>(*this, test);
        AddNew<CCasingPressurePage>(*this, test);
        AddNew<CBHPPage>(*this, test);
        UpdateCollarsPage();
    } else {
        AddErrorsPage();
    }
}

CAcuModuleAnalSheet::~CAcuModuleAnalSheet()
{
    // Comes before the results are invalidated, so the comparison sees the data set as the pages
    // left it.
    SaveIfChanged();
    // The pages' controls go before the analysis' data objects they show.
    while (GetRecordedCount() > 0)
        RemoveLastPage();
    if (m_pAnalysis)
        m_pAnalysis->InvalidateResults();
}

void CAcuModuleAnalSheet::AddEmptyPage()
{
    auto page = std::make_unique<CBase_Page>(CMessagePage::kTemplate, IDS_INCOMPLETE_CAPTION);
    if (AddPage(page.get()))
        page.release();
}

void CAcuModuleAnalSheet::AddErrorsPage()
{
    auto page = std::make_unique<CMessagePage>(CMessagePage::kTemplate, IDS_ERRORS_CAPTION);
    page->m_strMessage = m_pAnalysis ? m_pAnalysis->GetMessages() : std::string();
    page->m_strHeading = StringTable::Load(IDS_ERRORS_HEADING);
    if (AddPage(page.get()))
        page.release();
}

void CAcuModuleAnalSheet::UpdateCollarsPage()
{
    if (!m_pAnalysis)
        return;
    const int method = m_pAnalysis->m_Depth.method;
    // Marker and acoustic-velocity depths drop the page even with applyCollarCount set; other
    // methods keep it only while that flag is set.
    const bool needed = method != CQFTestAnalysis::kDownHoleMarker && method != CQFTestAnalysis::kAcousticVelocity &&
                        m_pAnalysis->m_Depth.applyCollarCount;
    const int at = FindPage<CCollarsPage>(*this);
    if (needed && at < 0)
        AddNew<CCollarsPage>(*this, m_pTest);
    else if (!needed && at >= 0)
        RemovePageAt(at);
}

void CAcuModuleAnalSheet::UpdateDeLiqPage()
{
    if (!m_pAnalysis)
        return;
    const CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    const CWellData* well = session ? session->GetWellData() : nullptr;
    // Without a well record there is nothing to decide by, so the pages stay as they are.
    if (!well)
        return;
    // The page is left out only when both diameters are known and the shot is not a tubing shot.
    const bool needed =
        !well->HasTubingOD() || !well->HasCasingOD() || m_pAnalysis->IsTubingShot();
    const int at = FindPage<CDeLiqPage>(*this);
    if (needed && at < 0)
        AddNew<CDeLiqPage>(*this, m_pTest);
    else if (!needed && at >= 0)
        RemovePageAt(at);
}

LRESULT CAcuModuleAnalSheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CBasePropertySheet::WindowProc(message, wParam, lParam);
    if (message == WM_DESTROY && !m_bDestroyed) {
        m_bDestroyed = true;
        // The test becomes the data set's current test of its kind.
        CDataSet* dataSet = m_saveGuard.GetDataSet();
        // The lookup keeps a test that is no longer in the data set from being made current.
        if (dataSet && m_pTest && dataSet->FindTestIndex(m_pTest) >= 0)
            dataSet->SetCurrentTest(m_pTest);
    }
    return result;
}

void CAcuModuleAnalSheet::SaveIfChanged()
{
    (void)m_saveGuard.SaveIfChanged(CSession_Mgr::GetSession_Mgr());
}

void CAcuModuleAnalSheet::RegisterSheet()
{
    SheetRegistry::Add(kClassName, [](CWnd* parentView, UINT selectPage) {
        return std::unique_ptr<CBasePropertySheet>(std::make_unique<CAcuModuleAnalSheet>(parentView, selectPage));
    });
}
