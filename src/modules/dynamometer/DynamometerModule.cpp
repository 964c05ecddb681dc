#include "modules/dynamometer/DynamometerModule.h"

#include "model/CAnalysisRegistry.h"
#include "model/CTest.h"
#include "modules/dynamometer/dialogs/CDynAnalAdvancedDlg.h"
#include "modules/dynamometer/power/CPwrTestAnalysis.h"

namespace dynamometer {

namespace {
// The program links every layer whole, so this enters the analyses at start-up; test
// programs call RegisterAnalyses themselves.
[[maybe_unused]] const bool s_registered = (RegisterAnalyses(), true);
} // namespace

void RegisterAnalyses()
{
    if (!CAnalysisRegistry::IsKnown("POWER", ""))
        CAnalysisRegistry::RegisterAnySubType("POWER", [](CTest* test, const CAnalysis&) {
            return std::make_unique<CPwrTestAnalysis>(test);
        });
}

void RunDynAnalAdvancedDlg(CWnd* parent, CProfileMgr* profile, CSession_Mgr* session)
{
    CDynAnalAdvancedDlg dlg(parent, profile, session);
    dlg.DoModal();
}

} // namespace dynamometer
