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
#include "model/CTest.h"

#include <functional>

namespace {

CTest* SessionTest(const char* key)
{
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    return session ? session->GetTest(key) : nullptr;
}

bool HasDynamometerSet(const char* set)
{
    CTest* test = SessionTest("DYNAMOMETER");
    return test && test->FindAcqSet(set);
}

// An export dialog for a DOS binary or power file.
class CDOSFileExportDlg : public CBaseExportDlg {
public:
    CDOSFileExportDlg(CToolsHost& host, const char* title, const char* extension, CWnd* parent)
        : CBaseExportDlg(host, parent)
    {
        m_strTitle = title;
        m_strPrompt = "Enter the folder and the name of the file to write:";
        m_strExt = extension;
        m_strFilter = std::string("DOS Format Files (*.") + extension + ")|*." + extension;
    }
};

// Runs the dialog; on OK hands its folder and name to the export manager and exports.
void RunExport(CBaseExportDlg& dlg, const std::function<void(CExport_Mgr&)>& exportFile)
{
    CExport_Mgr* exporter = CExport_Mgr::GetExport_Mgr();
    if (!exporter || dlg.DoModal() != IDOK)
        return;
    exporter->SetExportPath(dlg.m_strExportPath);
    exporter->SetExportFileName(dlg.m_strFileName);
    exportFile(*exporter);
}

} // namespace

void doscommands::Register(CToolsHost& host)
{
    const auto converterExists = [] { return CConvert_Mgr::GetConvert_Mgr() != nullptr; };
    CommandRegistry::Add(CMainFrame::ID_CONVERT_DOS, {[](CMainFrame& frame) {
                                                          CConvert_Mgr* converter = CConvert_Mgr::GetConvert_Mgr();
                                                          CImportOldFmt_PS wizard(*converter, &frame);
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
                              RunExport(dlg, [](CExport_Mgr& e) { e.ExportWellFile(); });
                          },
                          {}});
    CommandRegistry::Add(CMainFrame::ID_EXPORT_DYN,
                         {[&host](CMainFrame& frame) {
                              CExportDynDlg dlg(host, &frame);
                              RunExport(dlg, [](CExport_Mgr& e) { e.ExportDyn(); });
                          },
                          [] { return HasDynamometerSet("DYNA"); }});
    CommandRegistry::Add(CMainFrame::ID_EXPORT_D01,
                         {[&host](CMainFrame& frame) {
                              CDOSFileExportDlg dlg(host, "Export Dynamometer File", "D01", &frame);
                              RunExport(dlg, [](CExport_Mgr& e) { e.ExportD01(); });
                          },
                          [] { return HasDynamometerSet("DYNA"); }});
    CommandRegistry::Add(CMainFrame::ID_EXPORT_VALVE,
                         {[&host](CMainFrame& frame) {
                              CDOSFileExportDlg dlg(host, "Export Valve Files", "T01", &frame);
                              RunExport(dlg, [](CExport_Mgr& e) { e.ExportValve(); });
                          },
                          [] { return HasDynamometerSet("VALVE"); }});
    CommandRegistry::Add(CMainFrame::ID_EXPORT_POWER,
                         {[&host](CMainFrame& frame) {
                              CDOSFileExportDlg dlg(host, "Export Power File", "PWR", &frame);
                              // From the power test in the power module, else from the current stroke.
                              CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
                              const bool fromStroke = !session || session->GetModule() != "POWER";
                              RunExport(dlg, [fromStroke](CExport_Mgr& e) { e.ExportPower(fromStroke); });
                          },
                          [] { return SessionTest("POWER") || HasDynamometerSet("DYNA"); }});
}
