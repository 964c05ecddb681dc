/*
 * Connects the dynamometer and power features to the registries and hooks through which they are
 * reached. Analyses are entered as factories keyed by test type and sub-type, sheets as factories
 * keyed by class name, and the plots page receives its export action as a callback. The analyses
 * enter themselves during static initialisation; the sheets and the export action wait for a
 * caller.
 */
#include "modules/dynamometer/DynamometerModule.h"

#include "app/dialogs/CExportAnalysisPlotsDlg.h"
#include "app/shell/CToolsHost.h"
#include "app/shell/SheetRegistry.h"
#include "model/analysis/CAnalysisRegistry.h"
#include "modules/dynamometer/acquisition/sheets/CDynCBEAcqSheet.h"
#include "modules/dynamometer/acquisition/sheets/CDynHTAcqSheet.h"
#include "modules/dynamometer/acquisition/sheets/CDynPRTAcqSheet.h"
#include "modules/dynamometer/acquisition/sheets/CDynValveAcqSheet.h"
#include "model/test/CTest.h"
#include "modules/dynamometer/analysis/CCBETestAnalysis.h"
#include "modules/dynamometer/analysis/CDynTestAnalysis.h"
#include "modules/dynamometer/analysis/CValveTestAnalysis.h"
#include "modules/dynamometer/dialogs/CDynAnalAdvancedDlg.h"
#include "modules/dynamometer/power/acquisition/CPwrModuleAcqSheet.h"
#include "modules/dynamometer/power/sheet/CPwrModuleAnalSheet.h"
#include "modules/dynamometer/power/analysis/CPwrTestAnalysis.h"
#include "modules/dynamometer/sheet/CAnalysisPlotsPage.h"
#include "modules/dynamometer/sheet/CDynModuleAnalSheet.h"

namespace dynamometer {

namespace {
// The program links every layer whole, so this enters the analyses at start-up; test
// programs call RegisterAnalyses themselves.
[[maybe_unused]] const bool s_registered = (RegisterAnalyses(), true);
} // namespace

// Each entry has its own IsKnown check, so the start-up call and a later explicit one can both run
// without entering a factory twice.
void RegisterAnalyses()
{
    if (!CAnalysisRegistry::IsKnown("POWER", ""))
        CAnalysisRegistry::RegisterAnySubType("POWER", [](CTest* test, const CAnalysis&) {
            return std::make_unique<CPwrTestAnalysis>(test);
        });
    // A dynamometer test of another sub-type than these two is a counterbalance-effect test.
    if (!CAnalysisRegistry::IsKnown("DYNAMOMETER", "DYNA"))
        CAnalysisRegistry::Register("DYNAMOMETER", "DYNA", [](CTest* test, const CAnalysis&) {
            return std::make_unique<CDynTestAnalysis>(test);
        });
    if (!CAnalysisRegistry::IsKnown("DYNAMOMETER", "VALVE"))
        CAnalysisRegistry::Register("DYNAMOMETER", "VALVE", [](CTest* test, const CAnalysis&) {
            return std::make_unique<CValveTestAnalysis>(test);
        });
    // The catch-all goes in last. This guard relies on IsKnown counting an any-sub-type entry, so
    // entering it earlier would make the DYNA and VALVE checks find it and skip their own
    // factories.
    if (!CAnalysisRegistry::IsKnown("DYNAMOMETER", "CBE"))
        CAnalysisRegistry::RegisterAnySubType("DYNAMOMETER", [](CTest* test, const CAnalysis&) {
            return std::make_unique<CCBETestAnalysis>(test);
        });
}

namespace {

// Sheet needs a kClassName and a constructor taking the parent and the page to select.
template <class Sheet>
void AddSheet()
{
    SheetRegistry::Add(Sheet::kClassName, [](CWnd* parentView, UINT selectPage) {
        return std::unique_ptr<CBasePropertySheet>(std::make_unique<Sheet>(parentView, selectPage));
    });
}

} // namespace

void RegisterSheets()
{
    AddSheet<CDynHTAcqSheet>();
    AddSheet<CDynPRTAcqSheet>();
    AddSheet<CDynCBEAcqSheet>();
    AddSheet<CDynValveAcqSheet>();
    AddSheet<CPwrModuleAcqSheet>();
    AddSheet<CPwrModuleAnalSheet>();
    AddSheet<CDynModuleAnalSheet>();
}

void RunDynAnalAdvancedDlg(CWnd* parent, CProfileMgr* profile, CSession_Mgr* session)
{
    CDynAnalAdvancedDlg dlg(parent, profile, session);
    dlg.DoModal();
}

void InstallAnalysisPlotsExport(CToolsHost& tools, AnalysisPlotsWriter writer)
{
    // The host is held by reference and must outlive the action; the writer is copied in.
    CAnalysisPlotsPage::SetExportAction([&tools, writer](CWnd* page, CDynTestAnalysis*) {
        CExportAnalysisPlotsDlg dlg(tools, page);
        // DoModal is tested first, so the dialog opens even without a writer, but OK then stores
        // no folder.
        if (dlg.DoModal() != IDOK || !writer)
            return;
        // The folder is stored before writing and the writer's result is dropped, so a failed
        // export still keeps it.
        tools.SetExportPath(dlg.m_strExportPath);
        (void)writer(dlg.m_strExportPath, dlg.m_strFileName, dlg.m_bTabSpacing != 0);
    });
}

} // namespace dynamometer
