/*
 * Builds the analysis property sheet around the session's data set and the test analysis held by
 * the plunger lift manager, and takes both down again on closing. The constructor settles the
 * analysis first, because the properties window and the pages are created against it. It can stay
 * null, so the reset methods test it before use. Those methods form a chain: a reset of an early
 * step runs the resets of the later ones, ending with the refresh of the plots page and the
 * removal of the cycle results.
 */
#include "modules/plungerlift/sheet/CPLiftModuleAnalSheet.h"

#include "app/session/CSession_Mgr.h"
#include "app/shell/SheetRegistry.h"
#include "framework/CLogFile.h"
#include "model/test/CTest.h"
#include "modules/plungerlift/dialogs/CGraphObjectProperties.h"
#include "modules/plungerlift/acquisition/CPLiftAllChannelsPage.h"
#include "modules/plungerlift/acquisition/CPLiftMgr.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"
#include "modules/plungerlift/sheet/PLiftPageRegistry.h"
#include "modules/plungerlift/acquisition/PLiftTemplates.h"
#include "modules/plungerlift/sheet/SheetPages.h"
#include "platform/ui/dialogs/MessageBoxService.h"
#include "platform/ui/resources/StringTable.h"

namespace {

// Used as keys for PLiftPageRegistry::Refresh, so they must match the class names the pages are
// registered under.
constexpr const char* kSelectCycle = "CPLiftSelectCyclePage";
constexpr const char* kPlots = "CPLiftPlotsPage";

} // namespace

CPLiftModuleAnalSheet::CPLiftModuleAnalSheet(CWnd* parent, UINT selectPage)
    : CBasePropertySheet(std::string("this"), parent, selectPage)
{
    plifttemplates::Register();
    StringTable::AddMissing({{IDS_DATASET_UNAVAILABLE, kDataSetUnavailable}});
    // Without a data set the sheet gets a single placeholder page and the constructor returns
    // early. m_bSaveOnClose is then still false and the analysis and properties window are null,
    // which the other methods have to allow for.
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    if (!session || !session->GetDataSet()) {
        AfxMessageBox(StringTable::Load(IDS_DATASET_UNAVAILABLE), MB_OK);
        AdoptPage(*this, std::make_unique<CBase_Page>(121, plifttemplates::kIncompleteCaption));
        return;
    }
    m_bSaveOnClose = true;
    CPLiftMgr* manager = CPLiftMgr::GetPLiftMgr();
    // Until the recall-mode test page hands the manager its test, the session's test of the
    // module is the one analysed.
    if (manager && !manager->GetTest())
        if (CTest* test = session->GetTest(CPLiftMgr::kModuleKey))
            manager->SetTest(test);
    m_pTest = manager ? manager->GetTest() : nullptr;
    // A test of another subtype leaves m_pAnalysis null, and the pages are still created. A
    // non-null m_pTest implies a non-null manager, so the call below needs no check of its own.
    if (m_pTest && m_pTest->GetSubType() == CPLiftTestAnalysis::kSubType) {
        m_pAnalysis = manager->GetTestAnalysis();
        if (m_pAnalysis) {
            m_pAnalysis->BuildResults();
            m_pAnalysis->PrepareData(1);
        }
    }
    m_pProperties = std::make_unique<CGraphObjectProperties>();
    if (m_pProperties->CreateHidden(parent)) {
        m_pProperties->SetAnalysis(m_pAnalysis);
        m_pProperties->SetObjectInfo(&m_ObjectInfo);
    }
    // Raw data is adopted before the registry pages. The resets fetch pages by number, 1 for cycle
    // selection and 6 for the plots, so a change of this order or of the registry's order must be
    // carried over there.
    m_pRawData = AdoptPage(*this, std::make_unique<CPLiftAllChannelsPage>());
    for (const PLiftPageRegistry::Page& entry : PLiftPageRegistry::Pages()) {
        if (CBase_Page* shown = AdoptPage(*this, PLiftPageRegistry::Make(entry.className)))
            SetPageTitleOf(shown, entry.title);
    }
}

CPLiftModuleAnalSheet::~CPLiftModuleAnalSheet()
{
    if (m_pProperties)
        m_pProperties->ShowWindow(SW_HIDE);
    if (!m_bSaveOnClose)
        return;
    // A destructor can't report failure to its caller, so a failed save is written to the log.
    if (CSession_Mgr* session = CSession_Mgr::GetSession_Mgr(); session && session->GetDataSet())
        if (!session->SaveDataSet(0, 0))
            CLogFile::GetLogFile().Print(LogLevel::Error, "plunger lift analysis: the data set was not saved on closing\n");
}

void CPLiftModuleAnalSheet::RegisterSheet()
{
    SheetRegistry::Add(kClassName, [](CWnd* parentView, UINT selectPage) {
        return std::unique_ptr<CBasePropertySheet>(std::make_unique<CPLiftModuleAnalSheet>(parentView, selectPage));
    });
}

LRESULT CPLiftModuleAnalSheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        // The base class handles the destruction first, so the channel data is still there while
        // it runs. The result is kept and returned after the clean-up.
        const LRESULT result = CBasePropertySheet::WindowProc(message, wParam, lParam);
        if (m_pAnalysis)
            m_pAnalysis->FreeChannelData();
        if (m_pProperties)
            m_pProperties->ShowWindow(SW_HIDE);
        return result;
    }
    return CBasePropertySheet::WindowProc(message, wParam, lParam);
}

void CPLiftModuleAnalSheet::ShowObjectProperties()
{
    if (m_pProperties) {
        m_pProperties->SetObjectInfo(&m_ObjectInfo);
        m_pProperties->ShowObject();
    }
}

void CPLiftModuleAnalSheet::ResetAfterSelectCycle()
{
    if (m_pAnalysis)
        m_pAnalysis->ResetPrimaryMarkers();
    if (CBase_Page* page = GetRecordedPage(1))
        PLiftPageRegistry::Refresh(kSelectCycle, *page);
    ResetAfterCycleLimits();
}

void CPLiftModuleAnalSheet::ResetAfterCycleLimits()
{
    if (m_pAnalysis)
        m_pAnalysis->ClearSecondaryMarkers();
    ResetAfterPlungerFall();
    ResetGasPropertiesPage();
    ResetPlotsPage();
    // ResetAfterPlungerFall and ResetGasPropertiesPage have already cleared the results, but the
    // plots page was refreshed since, so they are cleared again as the last step.
    if (m_pAnalysis)
        m_pAnalysis->ClearCycleResults();
}

void CPLiftModuleAnalSheet::ResetAfterPlungerFall()
{
    if (!m_pAnalysis)
        return;
    m_pAnalysis->ClearCollars();
    m_pAnalysis->ClearCycleResults();
}

void CPLiftModuleAnalSheet::ResetGasPropertiesPage()
{
    if (!m_pAnalysis)
        return;
    m_pAnalysis->ResetGasProperties();
    m_pAnalysis->ClearCycleResults();
}

void CPLiftModuleAnalSheet::ResetPlotsPage()
{
    if (CBase_Page* page = GetRecordedPage(6))
        PLiftPageRegistry::Refresh(kPlots, *page);
}
