/*
 * Connects the DOS conversion and export commands of the main frame to the dialogs that ask for
 * their files and to the managers that do the work. Register stores a handler for each command,
 * most with a condition built from the session's current module and test. An export handler builds
 * its dialog on the stack and passes it to RunExport, which moves the chosen folder and name into
 * the export manager before calling one export. The two conversion handlers run a wizard on the
 * convert manager and start the conversion once the wizard is finished.
 */
#include "io/dos/DOSCommands.h"

#include "app/dialogs/CBaseExportDlg.h"
#include "app/dialogs/CExportBwhDlg.h"
#include "app/dialogs/CExportDynDlg.h"
#include "app/session/CSession_Mgr.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CommandRegistry.h"
#include "io/convert/CBatchImporBWFSheet.h"
#include "io/dos/CConvert_Mgr.h"
#include "io/dos/CExport_Mgr.h"
#include "io/convert/CImportOldFmt_PS.h"
#include "model/test/CTest.h"
#include "modules/dynamometer/analysis/CDynTestAnalysis.h"

#include <functional>

namespace {

// Looks the session up on each call, so no test pointer is kept between commands; null when there
// is no session.
CTest* SessionTest(const char* key)
{
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    return session ? session->GetTest(key) : nullptr;
}

// The session's module is the one named and its test has the sub-type.
bool ModuleTestIs(const char* module, const char* subType)
{
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    // The module name doubles as the key of its test, so a test held under another module's key
    // does not count, even with the right sub-type.
    if (!session || session->GetModule() != module)
        return false;
    CTest* test = session->GetTest(module);
    return test && test->GetSubType() == subType;
}

// A dynamometer card whose analysis has found at least one stroke.
bool DynamometerWithStrokes()
{
    if (!ModuleTestIs("DYNAMOMETER", "DYNA"))
        return false;
    // The call on SessionTest needs no null check here, because ModuleTestIs has just found a
    // session and a test under the same key. A missing analysis or one of another type makes the
    // cast null and the answer false.
    auto* analysis = dynamic_cast<CDynTestAnalysis*>(SessionTest("DYNAMOMETER")->GetCurrentAnalysis());
    return analysis && analysis->GetStrokeCount() > 0;
}

bool ValveTest() { return ModuleTestIs("DYNAMOMETER", "VALVE"); }

// A power test, or a card recorded with its power.
bool PowerTest() { return ModuleTestIs("POWER", "POWER") || ModuleTestIs("DYNAMOMETER", "DYNA"); }

// The export dialog of a DOS binary or power file: its title, prompt, extension, and the
// filter of the description with the extension's pattern.
class CDOSFileExportDlg : public CBaseExportDlg {
public:
    CDOSFileExportDlg(CToolsHost& host, const char* title, const char* prompt, const char* extension,
                      const char* description, CWnd* parent)
        : CBaseExportDlg(host, parent)
    {
        m_strTitle = title;
        m_strPrompt = prompt;
        m_strExt = extension;
        // For "D01" and "DOS style Dynamometer" this gives "DOS style Dynamometer (*.D01)|*.D01":
        // the text shown, a bar, then the pattern.
        m_strFilter = std::string(description) + " (*." + extension + ")|*." + extension;
    }
};

// Runs the dialog; on OK hands its folder and name to the export manager and exports.
void RunExport(CBaseExportDlg& dlg, const std::function<void(CExport_Mgr&)>& exportFile)
{
    CExport_Mgr* exporter = CExport_Mgr::GetExport_Mgr();
    // The manager is tested first, so without one no dialog appears. A cancelled dialog leaves the
    // manager's folder and file name as they were.
    if (!exporter || dlg.DoModal() != IDOK)
        return;
    // The exports take no path of their own, so folder and name must be set before the call. Both
    // stay set afterwards unless the callback changes them.
    exporter->SetExportPath(dlg.m_strExportPath);
    exporter->SetExportFileName(dlg.m_strFileName);
    exportFile(*exporter);
}

} // namespace

void doscommands::Register(CToolsHost& host)
{
    // The conversion handlers dereference the manager without a check of their own and rely on
    // this condition.
    const auto converterExists = [] { return CConvert_Mgr::GetConvert_Mgr() != nullptr; };
    CommandRegistry::Add(CMainFrame::ID_CONVERT_DOS, {[](CMainFrame& frame) {
                                                          CConvert_Mgr* converter = CConvert_Mgr::GetConvert_Mgr();
                                                          CImportOldFmt_PS wizard(*converter, &frame);
                                                          // A wizard sheet ends with ID_WIZFINISH, not IDOK,
                                                          // when the user completes it; any other result
                                                          // converts nothing.
                                                          if (wizard.DoModal() == ID_WIZFINISH)
                                                              converter->ConvertDOSFiles();
                                                      },
                                                      converterExists});
    CommandRegistry::Add(CMainFrame::ID_BATCH_WELL_CONVERSION, {[](CMainFrame& frame) {
                                                                    CConvert_Mgr* converter = CConvert_Mgr::GetConvert_Mgr();
                                                                    CBatchImporBWFSheet wizard(*converter, &frame);
                                                                    if (wizard.DoModal() == ID_WIZFINISH)
                                                                        converter->ConvertWellFiles();
                                                                },
                                                                converterExists});
    CommandRegistry::Add(CMainFrame::ID_EXPORT_BWH,
                         {[&host](CMainFrame& frame) {
                              CExportBwhDlg dlg(host, &frame);
                              // Capturing the dialog by reference works because RunExport calls
                              // the function before it returns, while the dialog still exists.
                              RunExport(dlg, [&dlg](CExport_Mgr& e) {
                                  e.ExportWellFile();
                                  // A well file goes where it was asked for once: the export
                                  // folder stays the one the dialog started with.
                                  e.SetExportPath(dlg.m_strOrigPath);
                              });
                          },
                          {}});
    CommandRegistry::Add(CMainFrame::ID_EXPORT_DYN,
                         {[&host](CMainFrame& frame) {
                              CExportDynDlg dlg(host, &frame);
                              RunExport(dlg, [](CExport_Mgr& e) { e.ExportDyn(); });
                          },
                          DynamometerWithStrokes});
    CommandRegistry::Add(CMainFrame::ID_EXPORT_D01,
                         {[&host](CMainFrame& frame) {
                              CDOSFileExportDlg dlg(host, "Save to DOS Format DYN File", "Export Dynamometer Data To:",
                                                    "D01", "DOS style Dynamometer", &frame);
                              RunExport(dlg, [](CExport_Mgr& e) { e.ExportD01(); });
                          },
                          DynamometerWithStrokes});
    CommandRegistry::Add(CMainFrame::ID_EXPORT_VALVE,
                         {[&host](CMainFrame& frame) {
                              // The dialog offers one extension, but the export writes a .T01 and
                              // a .S01 file from the same base name, according to the markers set.
                              CDOSFileExportDlg dlg(host, "Save Valve Format Files", "Export Standing and Traveling Tests:",
                                                    "T01", "DOS style Valve Test", &frame);
                              RunExport(dlg, [](CExport_Mgr& e) { e.ExportValve(); });
                          },
                          ValveTest});
    CommandRegistry::Add(CMainFrame::ID_EXPORT_POWER,
                         {[&host](CMainFrame& frame) {
                              CDOSFileExportDlg dlg(host, "Save to DOS Format Power File", "Export Power Data To:", "PWR",
                                                    "DOS style Power Test", &frame);
                              // From the power test in the power module, else from the current stroke.
                              CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
                              // Matches the two cases of PowerTest: module "POWER" gives false,
                              // "DYNAMOMETER" gives true. The choice is made before the dialog
                              // opens and captured by value.
                              const bool fromStroke = !session || session->GetModule() != "POWER";
                              RunExport(dlg, [fromStroke](CExport_Mgr& e) { e.ExportPower(fromStroke); });
                          },
                          PowerTest});
}
