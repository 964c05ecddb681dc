/*
 * Builds the analysis sheet's pages in the constructor: it finds the session's test, picks a build
 * path by the test's sub-type, runs that analysis and adds pages according to the outcome. The
 * analysis has to run before the pages are chosen, because the choice depends on its results and
 * messages. The destructor works in the opposite direction: pages go, the data set is saved if it
 * changed, and then the analyses drop what they built. The test and the analyses are borrowed
 * pointers, while the pages belong to the base sheet once it has accepted them.
 */
#include "modules/dynamometer/sheet/CDynModuleAnalSheet.h"

#include "modules/dynamometer/analysis/CCBETestAnalysis.h"
#include "modules/dynamometer/analysis/CDynTestAnalysis.h"
#include "modules/dynamometer/analysis/CValveTestAnalysis.h"
#include "modules/dynamometer/sheet/DynAnalPageRules.h"
#include "modules/dynamometer/sheet/DynAnalPageTable.h"
#include "modules/dynamometer/sheet/DynAnalTemplates.h"

#include "app/session/CProfileMgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/sheets/CMessagePage.h"
#include "app/shell/SheetRegistry.h"
#include "model/test/CAcqSet.h"
#include "model/well/CBeamPump.h"
#include "model/test/CDataSet.h"
#include "model/test/CSensor.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/dialogs/MessageBoxService.h"
#include "platform/ui/resources/StringTable.h"

#include <memory>

CDynModuleAnalSheet::CDynModuleAnalSheet(CWnd* parent, UINT selectPage)
    : CBasePropertySheet(std::string("this"), parent, selectPage)
{
    dynanaltemplates::Register();
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    CDataSet* dataSet = session ? session->GetDataSet() : nullptr;
    // This path leaves m_pTest null and the analyses unset, so the later steps that depend on them
    // are skipped.
    if (!dataSet) {
        AfxMessageBox(IDS_DATA_SET_UNAVAILABLE, MB_OK);
        AddEmptyPage();
        return;
    }
    // What the file holds now, to tell at the end whether anything changed.
    m_saveGuard.Watch(dataSet);
    // A missing test gives an empty sub-type, which matches none of the three branches and ends in
    // the notice page.
    CTest* test = session->GetTest("DYNAMOMETER");
    const std::string subType = test ? test->GetSubType() : std::string();
    m_pTest = test;
    if (subType == "DYNA")
        BuildCardPages(test);
    else if (subType == "VALVE")
        BuildValvePages(test);
    else if (subType == "CBE")
        BuildCbePages(test);
    else
        AddNoticePage(StringTable::Load(IDS_NO_TEST_SELECTED));
}

CDynModuleAnalSheet::~CDynModuleAnalSheet()
{
    // The pages go first: they let go of the analyses' data objects, and a page may write
    // into the well record as it goes (the counterbalance effect), which the save then keeps.
    while (GetRecordedCount() > 0)
        RemoveLastPage();
    // Saving comes before the analyses are released or invalidated, so it still sees the state the
    // pages left behind.
    m_saveOutcome = m_saveGuard.SaveIfChanged(CSession_Mgr::GetSession_Mgr());
    if (m_pDynAnalysis)
        m_pDynAnalysis->ReleaseDataObjects();
    if (m_pValveAnalysis)
        m_pValveAnalysis->InvalidateResults();
    if (m_pCBEAnalysis)
        m_pCBEAnalysis->InvalidateResults();
}

// Runs the card analysis and turns its outcome into a set of facts, from which the page rules
// derive the pages and their order.
void CDynModuleAnalSheet::BuildCardPages(CTest* test)
{
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    // The recorded channels are worth a look whatever the analysis makes of them.
    AddNamedPage(dynanalrules::PageClassName(dynanalrules::Page::RawData), test);
    // When the test holds another kind of analysis, the raw data page added above stays the only
    // page.
    m_pDynAnalysis = dynamic_cast<CDynTestAnalysis*>(test->GetTestAnalysis());
    if (!m_pDynAnalysis)
        return;
    m_pDynAnalysis->BuildResults();
    m_pDynAnalysis->InitOverlayComment();
    // The reanalyze request is cleared only when Calculate reports a nonzero result; otherwise it
    // stays set in the session.
    if (m_pDynAnalysis->Calculate(session->GetReanalyze()))
        session->ClearReanalyze();
    // The report items follow the strokes the calculation made.
    m_pDynAnalysis->UpdateReportValues();

    const CAcqSet* set = test->FindAcqSet("DYNA");
    const CSensor* sensor = set ? set->GetSensor() : nullptr;
    const CWellData* well = session->GetWellData();
    const CProfileMgr* profile = CProfileMgr::GetProfileMgr();
    // The facts are collected after Calculate because several of them read what it produced. Each
    // optional object is checked first and a missing one counts as false: without the "DYNA" set,
    // prtSensor, currentChannel and powerChannel are all false.
    dynanalrules::DynaFacts facts;
    facts.preCalculated = m_pDynAnalysis->IsPreCalculated() != 0;
    facts.card = m_pDynAnalysis->CanAnalyseCard() != 0;
    facts.rods = m_pDynAnalysis->CanAnalyseRods() != 0;
    facts.power = m_pDynAnalysis->CanAnalysePower() != 0;
    facts.torque = m_pDynAnalysis->CanAnalyseTorque() != 0;
    facts.messages = !m_pDynAnalysis->GetMessages().empty();
    facts.prtSensor = sensor && sensor->IsPRTSensor();
    facts.allowPrtTorque = profile && profile->GetAllowPRTTorque() != 0;
    facts.currentChannel = set && set->FindChannel("CURRENT");
    facts.powerChannel = set && set->FindChannel("POWER");
    facts.electricMotor = well && well->IsElectricMotor();
    const CWellData* analysed = m_pDynAnalysis->GetWellData();
    facts.rotaFlex = analysed && analysed->GetBeamPump().IsRotaFlex();

    for (dynanalrules::Page page : dynanalrules::DynaPages(facts)) {
        if (page == dynanalrules::Page::RawData)
            continue; // already first
        // The errors page needs the message text, which the lookup by class name has no argument
        // for, so it is built separately at the same place in the order.
        if (page == dynanalrules::Page::Errors) {
            AddErrorsPage(m_pDynAnalysis->GetMessages());
            continue;
        }
        AddNamedPage(dynanalrules::PageClassName(page), test);
        if (page == dynanalrules::Page::AnalysisPlots)
            m_pDynAnalysis->SetPrintPlots(0);
    }
}

// Runs the valve analysis and adds its page. Inputs that fail the check put an errors page in
// front of the valve page but do not suppress it.
void CDynModuleAnalSheet::BuildValvePages(CTest* test)
{
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    m_pValveAnalysis = dynamic_cast<CValveTestAnalysis*>(test->GetTestAnalysis());
    if (!m_pValveAnalysis) {
        AddEmptyPage();
        return;
    }
    m_pValveAnalysis->BuildResults();
    (void)m_pValveAnalysis->Calculate(session->GetReanalyze());
    // Receives the output of CheckInputs, but the errors page takes its text from the analysis
    // itself.
    std::string messages;
    if (!m_pValveAnalysis->CheckInputs(messages))
        AddErrorsPage(m_pValveAnalysis->GetMessages());
    // Cleared whatever Calculate returned, unlike in BuildCardPages.
    session->ClearReanalyze();
    AddNamedPage("CValvePage", test);
}

// Follows the valve path, with one more condition: the well's counterbalance method must be 1 for
// the measuring page to appear.
void CDynModuleAnalSheet::BuildCbePages(CTest* test)
{
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    m_pCBEAnalysis = dynamic_cast<CCBETestAnalysis*>(test->GetTestAnalysis());
    if (!m_pCBEAnalysis) {
        AddEmptyPage();
        return;
    }
    m_pCBEAnalysis->BuildResults();
    (void)m_pCBEAnalysis->Calculate(session->GetReanalyze());
    const CWellData* well = session->GetWellData();
    const int method = well ? well->GetBeamPump().GetCBEMethod() : 0;
    // A missing well record counts as method 0 and so also lands here. Method 2 produces "CBE
    // Method 2 does not have an analysis associated with it.", and the unrecorded marker produces
    // the same sentence with 0. This return leaves the reanalyze request set.
    if (method != 1) {
        // No method recorded reads as method 0: no analysis either way.
        AddNoticePage(text::Format(kNoCbeAnalysis, method == static_cast<int>(0x80000001) ? 0 : method));
        return;
    }
    std::string messages;
    if (!m_pCBEAnalysis->CheckInputs(messages))
        AddErrorsPage(m_pCBEAnalysis->GetMessages());
    session->ClearReanalyze();
    AddNamedPage("CCBEMethod1Page", test);
}

// Returns false when no page can be made for the class name or when the sheet refuses the page. In
// the second case the unique_ptr still owns the page and deletes it.
bool CDynModuleAnalSheet::AddNamedPage(const std::string& pageClass, CTest* test)
{
    std::unique_ptr<CBase_Page> page = dynanalpages::Make(pageClass, test);
    if (!page || !AddPage(page.get()))
        return false;
    // Ownership is given up only after AddPage has succeeded; releasing earlier would leak a
    // refused page, and not releasing at all would delete an accepted page twice.
    page.release(); // the base sheet deletes its pages
    return true;
}

void CDynModuleAnalSheet::AddEmptyPage()
{
    auto page = std::make_unique<CBase_Page>(CMessagePage::kTemplate, IDS_INCOMPLETE_CAPTION);
    if (AddPage(page.get()))
        page.release();
}

// The message and heading are set before AddPage, so the page is complete by the time the sheet
// receives it.
void CDynModuleAnalSheet::AddErrorsPage(const std::string& messages)
{
    auto page = std::make_unique<CMessagePage>(CMessagePage::kTemplate, IDS_ERRORS_CAPTION);
    page->m_strMessage = messages;
    page->m_strHeading = StringTable::Load(IDS_ERRORS_HEADING);
    if (AddPage(page.get()))
        page.release();
}

void CDynModuleAnalSheet::AddNoticePage(const std::string& text)
{
    auto page = std::make_unique<CMessagePage>(CMessagePage::kTemplate, IDS_MESSAGE_CAPTION);
    page->m_strMessage = text;
    if (AddPage(page.get()))
        page.release();
}

// Lets the base class handle the message first, then makes this sheet's test the data set's
// current one when the window is destroyed. The flag limits that to the first WM_DESTROY.
LRESULT CDynModuleAnalSheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CBasePropertySheet::WindowProc(message, wParam, lParam);
    if (message == WM_DESTROY && !m_bDestroyed) {
        m_bDestroyed = true;
        CDataSet* dataSet = m_saveGuard.GetDataSet();
        // The test is not owned here, so it is looked up in the data set by its pointer; one that
        // is no longer in there is not made current.
        if (dataSet && m_pTest && dataSet->FindTestIndex(m_pTest) >= 0)
            dataSet->SetCurrentTest(m_pTest);
    }
    return result;
}

void CDynModuleAnalSheet::RegisterSheet()
{
    // Only the factory is stored here. The analysis runs each time the factory is called, since
    // the sheet's constructor does that work.
    SheetRegistry::Add(kClassName, [](CWnd* parentView, UINT selectPage) {
        return std::unique_ptr<CBasePropertySheet>(std::make_unique<CDynModuleAnalSheet>(parentView, selectPage));
    });
}
