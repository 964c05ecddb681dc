/*
 * Builds the analysis sheet in its constructor, choosing the pages from the state of the session's
 * power test. The checks run from the data set to the test, its analysis and the inputs, and the
 * first that fails adds a single explanatory page and returns. Once they pass, the kind of record
 * and of pumping unit decides which torque page goes between the power/current and results pages.
 */
#include "modules/dynamometer/power/sheet/CPwrModuleAnalSheet.h"

#include "app/session/CSession_Mgr.h"
#include "app/sheets/CMessagePage.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "modules/dynamometer/power/sheet/CPwrAnalEconPage.h"
#include "modules/dynamometer/power/sheet/CPwrConstPowerPage.h"
#include "modules/dynamometer/power/analysis/CPwrTestAnalysis.h"
#include "modules/dynamometer/power/sheet/CPwrTorquePage.h"
#include "modules/dynamometer/power/sheet/CPwrTwoStrokePage.h"
#include "modules/dynamometer/power/sheet/CRotoFlexPwrTorquePage.h"
#include "modules/dynamometer/power/sheet/PowerAnalTexts.h"
#include "platform/ui/dialogs/MessageBoxService.h"
#include "platform/ui/resources/StringTable.h"

CPwrModuleAnalSheet::CPwrModuleAnalSheet(CWnd* parent, UINT selectPage)
    : CBasePropertySheet("this", parent, selectPage)
{
    pwranal::Register();
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    // On this return and the next two m_pAnalysis is null, so users of GetAnalysis() must check
    // it.
    if (!session || !session->GetDataSet()) {
        AfxMessageBox(StringTable::Load(pwranal::kNoDataSet), MB_OK);
        AddPage(new CBase_Page(CMessagePage::kTemplate, pwranal::kTabIncomplete));
        return;
    }
    CTest* test = session->GetTest("POWER");
    if (!test || test->GetSubType() != "POWER") {
        AddMessagePage(pwranal::kTabMessage, StringTable::Load(pwranal::kNoTest), "");
        return;
    }
    m_pAnalysis = dynamic_cast<CPwrTestAnalysis*>(test->GetTestAnalysis());
    if (!m_pAnalysis) {
        AddMessagePage(pwranal::kTabMessage, StringTable::Load(pwranal::kNoTest), "");
        return;
    }
    // The session's request to analyse again is cleared only when Calculate() reports success;
    // otherwise it stands for the next opening.
    if (m_pAnalysis->Calculate(session->GetReanalyze()))
        session->ClearReanalyze();
    // Asked after Calculate(), so that the answer and the messages belong to this run. The
    // analysis pointer stays set although only the errors page is shown.
    if (!m_pAnalysis->IsInputsComplete()) {
        AddMessagePage(pwranal::kTabErrors, m_pAnalysis->GetMessages(), StringTable::Load(pwranal::kErrorsHeading));
        return;
    }
    if (m_pAnalysis->IsConstantPower()) {
        AfxMessageBox(StringTable::Load(pwranal::kConstantPower), MB_OK);
        AddPage(new CPwrTwoStrokePage);
        AddPage(new CPwrConstPowerPage);
        AddPage(new CPwrAnalEconPage);
        return;
    }
    AddPage(new CPwrTwoStrokePage);
    const CWellData* well = m_pAnalysis->GetWellData();
    // Missing well data counts as a beam unit and gets the ordinary torque page.
    if (well && well->GetBeamPump().IsRotaFlex())
        AddPage(new CRotoFlexPwrTorquePage);
    else
        AddPage(new CPwrTorquePage);
    AddPage(new CPwrAnalEconPage);
}

// The texts are put into the page before it is added, so they are in place whenever the sheet
// first shows it.
void CPwrModuleAnalSheet::AddMessagePage(UINT captionId, const std::string& text, const std::string& heading)
{
    auto* page = new CMessagePage(CMessagePage::kTemplate, captionId);
    page->m_strMessage = text;
    page->m_strHeading = heading;
    AddPage(page);
}
