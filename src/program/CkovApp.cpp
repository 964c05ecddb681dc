#include "program/CkovApp.h"

#include "app/graphs/CBaseGraph.h"
#include "app/graphs/GraphTextSettings.h"
#include "app/session/CBWF_Mgr.h"
#include "app/session/CDataSet_Mgr.h"
#include "app/session/CMode_Mgr.h"
#include "app/session/CProfileMgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CkovView.h"
#include "app/shell/CommandRegistry.h"
#include "framework/CLogFile.h"
#include "framework/data/DataFramework.h"
#include "instrument/CDA_Mgr.h"
#include "instrument/InstrumentProbe.h"
#include "instrument/CSCH_Mgr.h"
#include "instrument/CSensor_Mgr.h"
#include "io/batchprint/CBatchPrint_Mgr.h"
#include "io/dos/CConvert_Mgr.h"
#include "io/dos/CDatabaseMgmtDlg.h"
#include "io/dos/CExport_Mgr.h"
#include "io/batchprint/CPrint_Mgr.h"
#include "io/dos/DOSCommands.h"
#include "io/dataexport/DataExportCommands.h"
#include "io/batchprint/ReportCommands.h"
#include "library/CLibMgr.h"
#include "model/test/CDataSet.h"
#include "model/well/CRodDataBase.h"
#include "model/test/CSensor.h"
#include "model/test/CTest.h"
#include "model/test/CXData.h"
#include "modules/acoustic/AcousticModule.h"
#include "modules/acoustic/acquisition/CAcuModuleAcqSheet.h"
#include "modules/acoustic/sheet/CAcuModuleAnalSheet.h"
#include "modules/dynamometer/DynamometerModule.h"
#include "modules/dynamometer/acquisition/pages/CDynPRTAcqInstructPage.h"
#include "modules/transient/series/CDravMgr.h"
#include "modules/transient/series/CLLTMgr.h"
#include "modules/transient/TransientModule.h"
#include "modules/plungerlift/acquisition/CPLiftMgr.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"
#include "modules/gda/GdaModule.h"
#include "modules/plungerlift/analysis/PLiftExports.h"
#include "modules/plungerlift/PLiftModule.h"
#include "platform/core/BuildStamp.h"
#include "platform/sys/CInstanceLock.h"
#include "platform/sys/CMessagePort.h"
#include "platform/sys/files/CProfileFile.h"
#include "platform/sys/CTimeScale.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"
#include "platform/ui/dialogs/MessageBoxService.h"
#include "program/CStartupDlg.h"
#include "selection/filemgmt/CDataSetSheet.h"
#include "selection/wellfile/CExportDataSetBWFDlg.h"
#include "selection/datasets/COpenDataSetDlg.h"
#include "selection/filemgmt/CWellFileSheet.h"
#include "selection/selecttest/SelectTestPages.h"
#include "setup/sheet/CPlungerSensorPage.h"
#include "setup/sheet/CBaseSensorPage.h"
#include "setup/sheet/CSetupSheet.h"
#include "setup/prtzero/CWZDPRTZeroSheet.h"
#include "simulator/CSimulatedInstrument.h"
#include "welldata/CWellDataDO_Mgr.h"
#include "welleditor/pumplib/CPumpLibDlg.h"
#include "welleditor/pagekit/WellDataPageSet.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <atomic>
#include <thread>

namespace {

CkovApp* g_pApp = nullptr;

// ---- the fifteen manager positions ----
//
// In creation order. A position whose manager is not built yet has no functions; the issue
// that builds the manager fills its line here and, where it has settings, its line in
// SettingsPositions() below.
struct ManagerPosition {
    const char* name;
    void (*create)();
    void (*destroy)();
    bool (*exists)();
};

const ManagerPosition kManagers[CkovApp::kManagerCount] = {
    {"CProfileMgr", [] { CProfileMgr::CreateProfileMgr(); }, [] { CProfileMgr::DeleteProfileMgr(); },
     [] { return CProfileMgr::GetProfileMgr() != nullptr; }},
    {"CWellDataDO_Mgr", [] { CWellDataDO_Mgr::CreateWellDataDO_Mgr(); }, [] { CWellDataDO_Mgr::DeleteWellDataDO_Mgr(); },
     [] { return CWellDataDO_Mgr::GetWellDataDO_Mgr() != nullptr; }},
    {"CSession_Mgr", [] { CSession_Mgr::CreateSession_Mgr(); }, [] { CSession_Mgr::DeleteSession_Mgr(); },
     [] { return CSession_Mgr::GetSession_Mgr() != nullptr; }},
    {"CConvert_Mgr", [] { CConvert_Mgr::CreateConvert_Mgr(); }, [] { CConvert_Mgr::DeleteConvert_Mgr(); },
     [] { return CConvert_Mgr::GetConvert_Mgr() != nullptr; }},
    {"CSCH_Mgr", [] { CSCH_Mgr::CreateSCH_Mgr(); }, [] { CSCH_Mgr::DeleteSCH_Mgr(); },
     [] { return CSCH_Mgr::GetSCH_Mgr() != nullptr; }},
    {"CDA_Mgr", [] { CDA_Mgr::CreateDA_Mgr(); }, [] { CDA_Mgr::DeleteDA_Mgr(); },
     [] { return CDA_Mgr::GetDA_Mgr() != nullptr; }},
    {"CSensor_Mgr", [] { CSensor_Mgr::CreateSensor_Mgr(); }, [] { CSensor_Mgr::DeleteSensor_Mgr(); },
     [] { return CSensor_Mgr::GetSensor_Mgr() != nullptr; }},
    {"CExport_Mgr", [] { CExport_Mgr::CreateExport_Mgr(); }, [] { CExport_Mgr::DeleteExport_Mgr(); },
     [] { return CExport_Mgr::GetExport_Mgr() != nullptr; }},
    {"CLibMgr",
     [] {
         // The library sits below the session: it asks it for the two folders.
         CLibMgr::CreateLibMgr()->SetFolderSource(
             {[] { return CSession_Mgr::GetSession_Mgr() ? CSession_Mgr::GetSession_Mgr()->GetAppFolder() : std::string(); },
              [] {
                  CSession_Mgr* s = CSession_Mgr::GetSession_Mgr();
                  return s && s->GetWS_Mgr() ? s->GetWS_Mgr()->GetWorkSpace() : std::string();
              }});
     },
     [] { CLibMgr::DeleteLibMgr(); }, [] { return CLibMgr::GetLibMgr() != nullptr; }},
    {"CRodDataBase", [] { CRodDataBase::CreateRodDataBase(); }, [] { CRodDataBase::DeleteRodDataBase(); },
     [] { return CRodDataBase::GetRodDataBase() != nullptr; }},
    {"CBatchPrint_Mgr", [] { CBatchPrint_Mgr::CreateBatchPrint_Mgr(); }, [] { CBatchPrint_Mgr::DeleteBatchPrint_Mgr(); },
     [] { return CBatchPrint_Mgr::GetBatchPrint_Mgr() != nullptr; }},
    {"CPrint_Mgr", [] { CPrint_Mgr::CreatePrint_Mgr(); }, [] { CPrint_Mgr::DeletePrint_Mgr(); },
     [] { return CPrint_Mgr::GetPrint_Mgr() != nullptr; }},
    {"CDravMgr", [] { CDravMgr::CreateDravMgr(); }, [] { CDravMgr::DeleteDravMgr(); },
     [] { return CDravMgr::GetDravMgr() != nullptr; }},
    {"CLLTMgr", [] { CLLTMgr::CreateLLTMgr(); }, [] { CLLTMgr::DeleteLLTMgr(); },
     [] { return CLLTMgr::GetLLTMgr() != nullptr; }},
    {"CPLiftMgr", [] { CPLiftMgr::CreatePLiftMgr(); }, [] { CPLiftMgr::DeletePLiftMgr(); },
     [] { return CPLiftMgr::GetPLiftMgr() != nullptr; }},
};

const char* const kDeletionOrder[CkovApp::kManagerCount] = {
    "CProfileMgr", "CSession_Mgr", "CConvert_Mgr", "CSCH_Mgr", "CDA_Mgr", "CSensor_Mgr", "CWellDataDO_Mgr",
    "CExport_Mgr", "CLibMgr", "CRodDataBase", "CBatchPrint_Mgr", "CPrint_Mgr", "CDravMgr", "CLLTMgr", "CPLiftMgr",
};

const ManagerPosition* FindManager(const std::string& name)
{
    for (const ManagerPosition& m : kManagers)
        if (name == m.name)
            return &m;
    return nullptr;
}

bool Exists(const std::string& name)
{
    const ManagerPosition* m = FindManager(name);
    return m && m->exists && m->exists();
}

// ---- settings ----
//
// Each manager's profile settings. "GRFX" is the graph text settings, held by the profile manager.
struct SettingsPosition {
    const char* name;
    const char* manager; // whose existence the save needs; null: always
    void (*load)(CProfileFile& profile);
    bool (*save)(CProfileFile& profile); // false when the profile could not take it
};

CSession_Mgr* Session()
{
    return CSession_Mgr::GetSession_Mgr();
}

const SettingsPosition kSettings[] = {
    {"CProfileMgr", "CProfileMgr", [](CProfileFile&) { CProfileMgr::GetProfileMgr()->LoadSettings(); },
     [](CProfileFile&) { return CProfileMgr::GetProfileMgr()->SaveSettings(); }},
    {"CWS_Mgr", "CSession_Mgr", [](CProfileFile& p) { Session()->GetWS_Mgr()->LoadSettings(p); },
     [](CProfileFile& p) { return Session()->GetWS_Mgr()->SaveSettings(p); }},
    {"CBWF_Mgr", "CSession_Mgr", [](CProfileFile& p) { Session()->GetBWF_Mgr()->LoadSettings(p); },
     [](CProfileFile& p) { return Session()->GetBWF_Mgr()->SaveSettings(p); }},
    {"CMode_Mgr", "CSession_Mgr", [](CProfileFile& p) { Session()->GetMode_Mgr()->LoadSettings(p); },
     [](CProfileFile& p) { return Session()->GetMode_Mgr()->SaveSettings(p); }},
    {"CConvert_Mgr", "CConvert_Mgr",
     [](CProfileFile& p) { CConvert_Mgr::GetConvert_Mgr()->LoadSettings(p, Session() ? Session()->GetWS_Mgr()->GetGroup() : std::string()); },
     [](CProfileFile& p) { return CConvert_Mgr::GetConvert_Mgr()->SaveSettings(p); }},
    {"CLibMgr", "CLibMgr", [](CProfileFile& p) { CLibMgr::GetLibMgr()->LoadSettings(p); },
     [](CProfileFile& p) { return CLibMgr::GetLibMgr()->SaveSettings(p); }},
    {"CExport_Mgr", "CExport_Mgr", [](CProfileFile& p) { CExport_Mgr::GetExport_Mgr()->LoadSettings(p); },
     [](CProfileFile& p) { return CExport_Mgr::GetExport_Mgr()->SaveSettings(p); }},
    {"CWellDataDO_Mgr", "CWellDataDO_Mgr", [](CProfileFile& p) { CWellDataDO_Mgr::GetWellDataDO_Mgr()->LoadSettings(p); },
     [](CProfileFile& p) { return CWellDataDO_Mgr::GetWellDataDO_Mgr()->SaveSettings(p); }},
    {"CSensor_Mgr", "CSensor_Mgr",
     [](CProfileFile& p) { CSensor_Mgr::GetSensor_Mgr()->LoadSettings(p, files::WorkspaceFolder()); },
     [](CProfileFile& p) { return CSensor_Mgr::GetSensor_Mgr()->SaveSettings(p); }},
    {"GRFX", "CProfileMgr", [](CProfileFile& p) { CProfileMgr::GetProfileMgr()->LoadGraphTextSettings(p); },
     [](CProfileFile& p) { return CProfileMgr::GetProfileMgr()->SaveGraphTextSettings(p); }},
    {"CDA_Mgr", "CDA_Mgr", [](CProfileFile& p) { CDA_Mgr::GetDA_Mgr()->LoadSettings(p); },
     [](CProfileFile& p) { return CDA_Mgr::GetDA_Mgr()->SaveSettings(p); }},
};

// The sensor manager saves sixth but loads ninth.
const char* const kLoadOrder[] = {"CProfileMgr", "CWS_Mgr", "CBWF_Mgr", "CMode_Mgr", "CConvert_Mgr", "CLibMgr",
                                  "CExport_Mgr", "CWellDataDO_Mgr", "CSensor_Mgr", "GRFX", "CDA_Mgr"};
const char* const kSaveOrder[] = {"CProfileMgr", "CWS_Mgr", "CBWF_Mgr", "CMode_Mgr", "CConvert_Mgr", "CSensor_Mgr",
                                  "CLibMgr", "CExport_Mgr", "CWellDataDO_Mgr", "GRFX", "CDA_Mgr"};

const SettingsPosition* FindSettings(const std::string& name)
{
    for (const SettingsPosition& s : kSettings)
        if (name == s.name)
            return &s;
    return nullptr;
}

bool SettingsAvailable(const SettingsPosition& s)
{
    return !s.manager || Exists(s.manager);
}

// The flags of the sensor chosen for the role "DYNA", as the frame and view ask for them.
int DynaSensorFlags()
{
    CSensor_Mgr* sensors = CSensor_Mgr::GetSensor_Mgr();
    CSensor* sensor = sensors ? sensors->GetSelectedSensor("DYNA") : nullptr;
    if (!sensor)
        return 0;
    int flags = FrameServices::kSensorPresent;
    if (sensor->HasSerialNumber())
        flags |= FrameServices::kSensorHasSerial;
    if (sensor->HasCoefficients())
        flags |= FrameServices::kSensorHasCoefficients;
    if (sensor->IsPRTSensor())
        flags |= FrameServices::kSensorIsPRT;
    return flags;
}

// The folders a first start lacks: the default workspace folder and, inside the workspace, the
// current group's folder, made where they are missing. A workspace of the user's own that is
// missing (an unplugged drive) is not made. False with the cause when one could not be made.
bool PrepareWorkAreaFolders(const CWS_Mgr& workArea, std::string& failure)
{
    const std::string workspace = workArea.GetWorkSpace();
    const bool defaultWorkSpace = path::WithSeparator(CWS_Mgr::GetDefaultWorkSpace()) == workspace;
    if (defaultWorkSpace && !files::IsFolder(workspace) && !files::CreateFolder(workspace)) {
        failure = "The work area folder " + workspace + " could not be created.";
        return false;
    }
    const std::string group = workArea.GetGroupPath();
    if (workArea.HasGroup() && files::IsFolder(workspace) && !files::IsFolder(group) && !files::CreateFolder(group)) {
        failure = "The folder of the group " + workArea.GetGroup() + " (" + group + ") could not be created.";
        return false;
    }
    return true;
}

} // namespace

// ---- layers ----

namespace {

// The pumping-unit library behind the Tools > Library commands.
void RegisterEquipmentLibraries(CkovApp& app)
{
    CProgramToolsHost::Hooks& h = app.GetToolsHost().hooks;
    h.getDatabasePath = [] { return CLibMgr::GetLibMgr()->GetDatabasePath(); };
    h.setDatabasePath = [](const std::string& folder) { CLibMgr::GetLibMgr()->SetDatabasePath(folder); };
    h.getUserLibraryPath = [] { return CLibMgr::GetLibMgr()->GetUserLibraryPath(true); };
    h.isLibraryInUse = [] { return CLibMgr::GetLibMgr()->IsInUse(); };
    h.getLibraryInUseBy = [] { return CLibMgr::GetLibMgr()->GetInUseBy(); };
    h.setLibraryInUse = [](bool inUse, const std::string& holder) { CLibMgr::GetLibMgr()->SetInUse(inUse, holder); };
    h.saveLibraries = [] { CLibMgr::GetLibMgr()->SaveLibraries(); };
    h.runPumpLibDlg = [&app] {
        CPumpLibDlg dlg(app.GetMainFrame());
        dlg.DoModal();
    };
}

} // namespace

const std::vector<CkovApp::Layer>& CkovApp::Layers()
{
    // Each layer that brings sheets, commands or analyses adds its registration here, in the
    // layer order of src/CMakeLists.txt.
    static const std::vector<Layer> layers{
        {"selection", [](CkovApp&) {
             SelectTestPages::RegisterSheets();
             CWellFileSheet::RegisterSheet();
             CDataSetSheet::RegisterSheet();
             CExportDataSetBWFDlg::RegisterCommand();
         }},
        // A transducer page's live reading finds its transducer on the simulated instrument.
        {"setup", [](CkovApp&) {
             CSetupSheet::RegisterSheet();
             CBaseSensorPage::SetCheckStartingHook([](const std::string& kind) {
                 if (CkovApp* running = CkovApp::GetApp())
                     running->FollowTransducerWithSimulator(kind);
             });
         }},
        {"welleditor", [](CkovApp& app) {
             RegisterEquipmentLibraries(app);
             welldatapageset::Register();
         }},
        // The acquisition and analysis sheets; the shot threshold dialog behind the preferences' acoustic "Advanced...", without a
        // parent window.
        {"modules/acoustic",
         [](CkovApp& app) {
             CAcuModuleAcqSheet::RegisterSheet();
             CAcuModuleAnalSheet::RegisterSheet();
             app.GetToolsHost().hooks.runAcousticThreshSelectDlg = [] { acoustic::RunAcousticThreshSelectDlg(); };
         }},
        {"modules/dynamometer", [](CkovApp& app) {
             // The polished-rod transducer's page opens the Setup step's installation wizard;
             // once zeroed, the wizard is its tightening page alone.
             CDynPRTAcqInstructPage::SetZeroWizard([](CWnd* parent, int zeroed) {
                 CWZDPRTZeroSheet wizard(parent, zeroed);
                 return wizard.DoModal();
             });
             dynamometer::RegisterAnalyses();
             dynamometer::RegisterSheets();
             // The stroke-processing dialog behind the preferences' dynamometer "Advanced...",
             // on the program's preferences and session.
             app.GetToolsHost().hooks.runDynAnalAdvancedDlg = [] { dynamometer::RunDynAnalAdvancedDlg(); };
             dynamometer::InstallAnalysisPlotsExport(app.GetToolsHost(), [](const std::string& folder,
                                                                            const std::string& file, bool tabs) {
                 CExport_Mgr* exports = CExport_Mgr::GetExport_Mgr();
                 if (!exports)
                     return false;
                 exports->SetExportPath(folder);
                 exports->SetExportFileName(file);
                 return exports->ExportAnalysisPlots(tabs);
             });
         }},
        // The acquisition sheet, the close of a recording with the main window, and the
        // question another module's start asks of a running recording.
        {"modules/transient", [](CkovApp&) { transient::RegisterModule(); }},
        // The Setup step's plunger-lift page zeroes at the rate of the test being recorded.
        {"modules/plungerlift", [](CkovApp& app) {
             plungerlift::RegisterModule(app.GetServices());
             // The plunger-lift screens' exports go through the export manager.
             pliftexports::Writers& writers = pliftexports::Get();
             writers.host = &app.GetToolsHost();
             writers.acqSet = [](const std::string& folder, const std::string& file, CAcqSet* set,
                                 const std::vector<std::string>& channels, const std::string& delimiter,
                                 const std::string& format, bool timeColumn) {
                 CExport_Mgr* exports = CExport_Mgr::GetExport_Mgr();
                 if (!exports)
                     return false;
                 exports->SetExportFileName(file);
                 exports->SetExportPath(folder);
                 return exports->ExportAcqSet(set, channels, delimiter, format, timeColumn);
             };
             writers.collarTable = [](const std::string& folder, const std::string& file, bool tabs) {
                 CExport_Mgr* exports = CExport_Mgr::GetExport_Mgr();
                 if (!exports)
                     return false;
                 exports->SetExportFileName(file);
                 exports->SetExportPath(folder);
                 return exports->ExportCollarTable(tabs);
             };
             CPlungerSensorPage::SetSampleRateSource([] {
                 const CPLiftMgr* manager = CPLiftMgr::GetPLiftMgr();
                 const CPLiftTestAnalysis* analysis = manager ? manager->GetTestAnalysis() : nullptr;
                 return analysis ? analysis->GetSampleRate() : 30.0;
             });
         }},
        // The general-acquisition sheets.
        {"modules/gda", [](CkovApp&) {
             gda::RegisterModule();
         }},
        // The DOS conversion wizards and exports, and the folders the Tools dialogs show.
        {"io", [](CkovApp& app) {
             doscommands::Register(app.GetToolsHost());
             dataexportcommands::Register();
             CProgramToolsHost::Hooks& h = app.GetToolsHost().hooks;
             h.getDOSPath = [] { return CConvert_Mgr::GetConvert_Mgr()->GetDOSPath(); };
             h.setDOSPath = [](const std::string& folder) { CConvert_Mgr::GetConvert_Mgr()->SetDOSPath(folder); };
             h.getExportPath = [] { return CExport_Mgr::GetExport_Mgr()->GetExportPath(); };
             // Every export's file chooser opens in the export manager's folder.
             Session()->GetWS_Mgr()->SetExportFolderSource([] {
                 const CExport_Mgr* exports = CExport_Mgr::GetExport_Mgr();
                 return exports ? exports->GetExportPath() : std::string();
             });
             h.setExportPath = [](const std::string& folder) { CExport_Mgr::GetExport_Mgr()->SetExportPath(folder); };
             h.runDatabaseMgmtDlg = [&app] {
                 CDatabaseMgmtDlg dlg(*CLibMgr::GetLibMgr(), app.GetMainFrame());
                 dlg.DoModal();
             };
             reportcommands::Register(app.GetServices());
         }},
    };
    return layers;
}

// ---- construction ----

CkovApp::CkovApp() : CkovApp(Options{}) {}

CkovApp::CkovApp(Options options) : m_options(std::move(options))
{
    CreateSampleHeap();
    g_pApp = this;
}

CkovApp::~CkovApp()
{
    if (m_pFrame)
        ExitInstance();
    m_pMessagePort.reset();
    m_pInstanceLock.reset();
    DestroySampleHeap();
    if (g_pApp == this)
        g_pApp = nullptr;
}

CkovApp* CkovApp::GetApp()
{
    return g_pApp;
}

void CkovApp::Trace(const std::string& step) const
{
    if (m_options.trace)
        m_options.trace(step);
}

CProfileFile& CkovApp::Profile()
{
    if (!m_pProfile) {
        CProfileMgr* profile = CProfileMgr::GetProfileMgr();
        m_pProfile = std::make_unique<CProfileFile>(profile ? profile->GetProfilePath() : CProfileFile::DefaultPath());
    }
    return *m_pProfile;
}

int CkovApp::Run(int argc, char** argv)
{
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    CKOVCommandLineInfo probe;
    probe.ParseCommandLine(args);
    if (probe.ShowVersion()) {
        std::printf("%s\n", GetBuildText().c_str());
        return 0;
    }
    if (!QApplication::instance())
        m_pQtApp = std::make_unique<QApplication>(argc, argv);
    int code = 0;
    if (InitInstance(args))
        code = QApplication::exec();
    const int exitCode = ExitInstance();
    return code ? code : exitCode;
}

// ---- single instance ----

int CkovApp::CheckSingleInstance()
{
    m_pInstanceLock = std::make_unique<CInstanceLock>();
    const bool first = m_pInstanceLock->Acquire();
    if (first) {
        QObject::connect(m_pInstanceLock.get(), &CInstanceLock::frontRequested, [this] {
            ++m_nFrontRequests;
            if (m_pFrame && m_pFrame->GetWidget()) {
                QWidget* window = m_pFrame->GetWidget();
                if (window->isMinimized())
                    window->showNormal();
                window->raise();
                window->activateWindow();
            }
        });
        return 1;
    }
    // The request waits for the first instance's answer; this thread keeps its events moving
    // meanwhile, so the first instance may even be this process.
    std::atomic<bool> done = false;
    std::thread asker([this, &done] {
        m_pInstanceLock->RequestFront();
        done = true;
    });
    QEventLoop loop;
    while (!done.load())
        loop.processEvents(QEventLoop::AllEvents, 10);
    asker.join();
    return 0;
}

// ---- managers and settings ----

void CkovApp::CreateManagers()
{
    for (const ManagerPosition& m : kManagers) {
        if (!m.create)
            continue;
        m.create();
        Trace(std::string("create ") + m.name);
    }
}

void CkovApp::DeleteManagers()
{
    for (const char* name : kDeletionOrder) {
        const ManagerPosition* m = FindManager(name);
        if (!m || !m->exists || !m->exists())
            continue;
        m->destroy();
        Trace(std::string("delete ") + name);
    }
}

void CkovApp::LoadSettings()
{
    for (const char* name : kLoadOrder) {
        const SettingsPosition* s = FindSettings(name);
        if (!s || !s->load || !SettingsAvailable(*s))
            continue;
        s->load(Profile());
        Trace(std::string("load ") + name);
    }
}

void CkovApp::SaveSettings()
{
    for (const char* name : kSaveOrder) {
        const SettingsPosition* s = FindSettings(name);
        if (!s || !s->save || !SettingsAvailable(*s))
            continue;
        if (!s->save(Profile()))
            CLogFile::GetLogFile().Print(LogLevel::Fatal, "settings of %s could not be saved to %s\n", name,
                                         Profile().GetPath().c_str());
        Trace(std::string("save ") + name);
    }
}

// ---- start-up ----

int CkovApp::InitInstance(const std::vector<std::string>& args)
{
    m_cmdInfo.ParseCommandLine(args);
    // The program's name, which titles every message box shown without a caption of its own.
    QCoreApplication::setApplicationName(QStringLiteral("KOV"));

    if (!m_cmdInfo.GetAnalyzeFlag() && !CheckSingleInstance()) {
        if (AfxMessageBox(kSecondInstanceText, MB_SYSTEMMODAL | MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2) != IDYES)
            return 0;
    }

    // Archives a killed instance left for its mail client.
    COpenDataSetDlg::RemoveMailFolders();
    // Qt has no window classes; the flag marks that settings are now saved at the end.
    m_bClassRegistered = 1;
    Trace(std::string("register ") + kWindowClass);

    InitDataFramework();
    Trace("start framework");
    CreateManagers();
    // Closing the data set ends the shot series that write into it.
    if (CSession_Mgr* session = CSession_Mgr::GetSession_Mgr())
        session->AddCloseAllHook([] {
            if (CDravMgr* drav = CDravMgr::GetDravMgr())
                drav->Shutdown();
            if (CLLTMgr* llt = CLLTMgr::GetLLTMgr())
                llt->Shutdown();
        });
    LoadSettings();
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    CMode_Mgr* modes = session->GetMode_Mgr();
    if (m_cmdInfo.StartInRecallMode())
        modes->SetMode(CMode_Mgr::kRecallMode);
    modes->SetAnalysisChild(m_cmdInfo.GetAnalyzeFlag() != 0);

    CProfileMgr* profile = CProfileMgr::GetProfileMgr();
    if (profile->GetDBG_Log() == 1 && profile->GetLogLevel() >= 0) {
        CLogFile& log = CLogFile::GetLogFile();
        log.Enable();
        // A log that cannot open says so on standard error; the program runs on without it.
        (void)log.Open(nullptr, profile->GetLogLevel(), 0);
    }

    if (!ShowOpeningNotice())
        return 0;

    const std::string programPath = m_options.programPath.empty() ? files::ExecutablePath() : m_options.programPath;
    session->SetAppFolder(programPath);
    session->SetProgramPath(programPath);
    if (CLibMgr* library = CLibMgr::GetLibMgr()) {
        library->LoadLibraries();
        Trace("load libraries");
    }

    if (m_cmdInfo.GetAnalyzeFlag()) {
        PrepareAnalysisChild();
    } else {
        // A first start has no work area yet: its folder and the default group are made now,
        // so the first well file and the first transducers have somewhere to go.
        std::string failure;
        if (!PrepareWorkAreaFolders(*session->GetWS_Mgr(), failure))
            AfxMessageBox(failure, MB_OK | MB_ICONEXCLAMATION);
    }

    RegisterLayers();
    FillFrameServices();
    // The simulated instrument asked for on the command line, or kept from an earlier start.
    std::string simulated = m_cmdInfo.GetSimulateModel();
    if (simulated.empty() && !m_cmdInfo.GetAnalyzeFlag())
        simulated = CSimulatedInstrument::ModelFromProfile(Profile());
    if (!simulated.empty())
        InstallSimulator(simulated, false);
    if (!CreateMainWindow())
        return 0;
    if (m_pSimulator)
        m_pFrame->SetStatusText(SimulatorStatusText(m_pSimulator->GetModel()));
    if (modes->GetMode() == CMode_Mgr::kAcquireMode && !m_cmdInfo.GetAnalyzeFlag())
        CheckInstrument();
    return 1;
}

// ---- the simulated instrument ----

std::string CkovApp::SimulatorStatusText(const std::string& model)
{
    return "Simulated instrument (" + model + ")";
}

std::string CkovApp::SimulatorStatusText(const std::string& model, double lagSeconds, double speed)
{
    const std::string text = SimulatorStatusText(model);
    if (!(lagSeconds > std::max(1.0, 0.5 * speed)))
        return text;
    return text + ": " + std::to_string(std::llround(lagSeconds)) + " s behind the program's clock";
}

void CkovApp::ShowSimulatorLag()
{
    if (!m_pSimulator || !m_pFrame)
        return;
    const std::string text =
        SimulatorStatusText(m_pSimulator->GetModel(), m_pSimulator->GetLagSeconds(), CTimeScale::GetSpeed());
    if (text == m_strSimulatorStatus)
        return;
    if (text.size() > SimulatorStatusText(m_pSimulator->GetModel()).size())
        CLogFile::GetLogFile().Print(LogLevel::Warning, "%s\n", text.c_str());
    m_strSimulatorStatus = text;
    m_pFrame->SetStatusText(text);
}

std::string CkovApp::NoInstrumentText(const InstrumentProbe& probe)
{
    std::string text = "No " + probe.model + " instrument was found.\n\nLooked for: " + probe.lookedFor;
    if (!probe.detail.empty())
        text += "\n" + probe.detail;
    text += "\n\nUse the simulated instrument (" + probe.model + ") instead?";
    return text;
}

bool CkovApp::InstallSimulator(const std::string& model, bool keepChoice, const std::string& kind)
{
    if (m_pSimulator)
        m_pSimulator->Stop();
    m_pSimulator = std::make_unique<CSimulatedInstrument>(model, Profile());
    m_strSimulatedModule.clear();
    if (CSession_Mgr* session = Session()) {
        m_strSimulatedModule = session->GetModule();
        m_pSimulator->SetScenarioKind(kind.empty() ? CSimulatedInstrument::ScenarioForModule(m_strSimulatedModule)
                                                   : kind);
        m_pSimulator->SetWell(session->GetWellData());
    }
    if (!m_pSimulator->Start()) {
        AfxMessageBox("The simulated instrument (" + model + ") did not start.\n\n" + m_pSimulator->GetLastError(),
                      MB_OK | MB_ICONEXCLAMATION);
        m_pSimulator.reset();
        return false;
    }
    if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr()) {
        if (m_strConfiguredDriver.empty())
            m_strConfiguredDriver = da->GetDriverName();
        da->SetDriverName(model);
        // A driver made already belongs to the old device: make it again for the new one.
        if (da->GetNotifyWindow().IsWindow())
            da->CreateDriver();
    }
    if (keepChoice) {
        Profile().WriteProfileInt(CSimulatedInstrument::kSection, CSimulatedInstrument::kEnabledKey, 1);
        Profile().WriteProfileString(CSimulatedInstrument::kSection, CSimulatedInstrument::kModelKey,
                                     model.substr(model.rfind(' ') + 1));
    }
    if (const double speed = CSimulatedInstrument::SpeedFromProfile(Profile()); speed > 0.0)
        CTimeScale::SetSpeed(speed);
    if (m_pFrame)
        m_pFrame->SetStatusText(SimulatorStatusText(model));
    m_strSimulatorStatus = SimulatorStatusText(model);
    // An instrument that cannot keep up with a sped-up clock says so rather than leave holes.
    if (!m_pLagWatch) {
        m_pLagWatch = std::make_unique<QTimer>();
        m_pLagWatch->setInterval(1000);
        QObject::connect(m_pLagWatch.get(), &QTimer::timeout, [this] { ShowSimulatorLag(); });
    }
    m_pLagWatch->start();
    Trace("install simulator " + model);
    return true;
}

void CkovApp::RemoveSimulator()
{
    if (!m_pSimulator)
        return;
    m_pSimulator->Stop();
    m_pSimulator.reset();
    if (m_pLagWatch)
        m_pLagWatch->stop();
    m_strSimulatorStatus.clear();
    if (CSimulatedInstrument::SpeedFromProfile(Profile()) > 0.0)
        CTimeScale::SetSpeed(1.0);  // a real instrument keeps real time
    Profile().WriteProfileInt(CSimulatedInstrument::kSection, CSimulatedInstrument::kEnabledKey, 0);
    if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr()) {
        if (!m_strConfiguredDriver.empty())
            da->SetDriverName(m_strConfiguredDriver);
        if (da->GetNotifyWindow().IsWindow())
            da->CreateDriver();
    }
    if (m_pFrame)
        m_pFrame->SetStatusText("");
}

void CkovApp::FollowTestWithSimulator()
{
    CSession_Mgr* session = Session();
    if (!m_pSimulator || !session || m_pSimulator->IsScenarioFixed())
        return;
    // A series running in the background keeps the instrument it started with.
    if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr(); da && da->IsBkgndRunning())
        return;
    // Another kind of test starts the well again, even on the same signals: a level-tracking
    // test after a build-up sees the producing well, not the build-up left shut in.
    if (m_strSimulatedModule == session->GetModule() &&
        m_pSimulator->GetScenarioKind() == CSimulatedInstrument::ScenarioForModule(session->GetModule()) &&
        m_pSimulator->PlaysWell(session->GetWellData()))
        return;
    const std::string model = m_pSimulator->GetModel();
    (void)InstallSimulator(model, false);
}

void CkovApp::FollowTransducerWithSimulator(const std::string& sensorKind)
{
    CSession_Mgr* session = Session();
    if (!m_pSimulator || !session || m_pSimulator->IsScenarioFixed())
        return;
    if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr(); da && (da->IsBkgndRunning() || da->IsConnected()))
        return;
    const std::string kind = CSimulatedInstrument::ScenarioForTransducer(sensorKind);
    if (kind.empty() || m_pSimulator->GetScenarioKind() == kind)
        return;
    const std::string model = m_pSimulator->GetModel();
    (void)InstallSimulator(model, false, kind);
}

void CkovApp::CheckInstrument()
{
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    if (!da || m_pSimulator || m_bInstrumentOffered)
        return;
    const InstrumentProbe probe = da->ProbeInstrument();
    if (probe.result == ProbeResult::Present)
        return;
    m_bInstrumentOffered = true;
    if (AfxMessageBox(NoInstrumentText(probe), MB_YESNO | MB_ICONQUESTION) == IDYES)
        InstallSimulator(probe.model.empty() ? da->GetDriverName() : probe.model, true);
}

int CkovApp::ShowOpeningNotice()
{
    CProfileMgr* profile = CProfileMgr::GetProfileMgr();
    const QDate today = m_options.today ? m_options.today() : QDate::currentDate();
    const int dayOfYear = today.isValid() ? today.dayOfYear() : -1;
    const std::string date = today.isValid() ? today.toString(Qt::ISODate).toStdString() : std::string();
    profile->SetLastAcousticShot(dayOfYear);
    // The full date decides, so a start a year later on the same day of the year shows the
    // notice again; the day of the year is still kept for older profiles.
    if (!date.empty() && profile->GetLastRunDate() == date)
        return 1;
    CStartupDlg dlg;
    if (dlg.DoModal() != IDOK)
        return 0;
    profile->SetLastRun(dayOfYear);
    profile->SetLastRunDate(date);
    if (!profile->SaveSettings())
        CLogFile::GetLogFile().Print(LogLevel::Fatal, "the accepted notice could not be saved to %s\n",
                                     profile->GetProfilePath().c_str());
    return 1;
}

void CkovApp::PrepareAnalysisChild()
{
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    CMode_Mgr* modes = session->GetMode_Mgr();
    const std::string& path = m_cmdInfo.GetAnalyzePath();
    // A copy that cannot be opened has been reported by the session; the child goes on in
    // recall mode with nothing open.
    if (!session->OpenDataSetPath(path))
        CLogFile::GetLogFile().Print(LogLevel::Error, "analysis child: %s did not open\n", path.c_str());
    modes->SetMode(CMode_Mgr::kRecallMode);
    modes->SetDisabledSteps(CMode_Mgr::kAnalysisChildBits);
    modes->SetStep(CMode_Mgr::kRecallMode, 1);
    if (m_cmdInfo.HasModule()) {
        session->SetModule(m_cmdInfo.GetModule().c_str());
        if (m_cmdInfo.HasTest()) {
            CDataSet* dataSet = session->GetDataSet();
            CTest* test = dataSet ? dataSet->GetTest(m_cmdInfo.GetTest()) : nullptr;
            session->SetTest(m_cmdInfo.GetModule(), test);
            modes->SetStep(CMode_Mgr::kRecallMode, 2);
        }
    }
    // Only the session's own analysis copy is ever deleted: a "cleanup" that names any other
    // file leaves it where it is.
    if (m_cmdInfo.GetCleanupFlag()) {
        if (session->IsAnalysisCopyPath(path))
            m_strCleanupPath = path;
        else
            CLogFile::GetLogFile().Print(LogLevel::Fatal, "cleanup refused for %s: not an analysis copy\n", path.c_str());
    }
}

void CkovApp::RegisterLayers()
{
    for (const Layer& layer : Layers()) {
        layer.registration(*this);
        Trace(std::string("register layer ") + layer.name);
    }
}

void CkovApp::FillFrameServices()
{
    FrameServices& s = m_services;
    s.modes = Session()->GetMode_Mgr();
    s.isWellFileOpen = [] { return Session() && Session()->GetBWF_Mgr()->IsOpen(); };
    s.isDataSetOpen = [] { return Session() && Session()->GetDataSet_Mgr()->GetDataSet() != nullptr; };
    s.hasTest = [] { return Session() && Session()->HasTest(); };
    s.hasModule = [] { return Session() && Session()->HasModule(); };
    s.getModule = [] { return Session() ? Session()->GetModule() : std::string(); };
    s.lookupValue = [](const std::string& key) {
        std::string value;
        if (Session())
            Session()->LookupValue(key, value);
        return value;
    };
    s.getTitle = [] { return Session() ? Session()->GetTitle() : std::string(); };
    s.updateTitle = [] {
        if (Session())
            Session()->UpdateTitle();
    };
    s.closeDataSet = [] { return !Session() || Session()->CloseDataSet() != 0; };
    s.closeAll = [] { return !Session() || Session()->CloseAll() != 0; };
    s.promptSaveDataSet = [] { return !Session() || Session()->PromptSaveDataSet(); };
    s.promptSaveWellFile = [] { return !Session() || Session()->PromptSaveWellFile(); };
    s.getWellData = [] { return Session() ? Session()->GetWellData() : nullptr; };
    s.hasPrintableTest = [] { return Session() && Session()->HasPrintableTest(); };
    s.getAnalysis = []() -> CTestAnalysis* {
        CTest* test = Session() ? Session()->GetTest(Session()->GetModule()) : nullptr;
        return test ? test->GetCurrentAnalysis() : nullptr;
    };
    // A shot being recorded keeps the operator on its page like a recording does.
    s.isCapturing = [] {
        CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
        return da && (da->IsCapturing() || da->IsShotInProgress());
    };
    s.isBkgndRunning = [] { return CDA_Mgr::GetDA_Mgr() && CDA_Mgr::GetDA_Mgr()->IsBkgndRunning(); };
    s.acqSeconds = [] { return CDA_Mgr::GetDA_Mgr() ? CDA_Mgr::GetDA_Mgr()->GetAcqSeconds() : 0.0; };
    s.dynaSensor = [] { return DynaSensorFlags(); };
    s.bkgndMode = [] { return CDA_Mgr::GetDA_Mgr() ? CDA_Mgr::GetDA_Mgr()->GetBkgndMode() : 0; };
    s.stopInstrument = [this] {
        if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr()) {
            da->StopBkgnd();
            da->StopQZ();
            Trace("stop instrument");
        }
    };
    s.dispatchScheduler = [](LPARAM key) {
        if (CSCH_Mgr* scheduler = CSCH_Mgr::GetSCH_Mgr())
            scheduler->Dispatch(static_cast<int32_t>(key));
    };
    s.isTimerKey = [](LPARAM key) { return CSCH_Mgr::IsTimerPeriod(static_cast<int32_t>(key)); };
    s.quitApplication = [this] {
        m_bQuitRequested = true;
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
    };
    s.tools = &m_toolsHost;
    // A series started: the simulated well is shut in at the series' time zero.
    auto seriesStarted = [this](double secondsAgo) {
        if (m_pSimulator)
            m_pSimulator->OnSeriesStarted(secondsAgo);
    };
    if (CDravMgr* drav = CDravMgr::GetDravMgr())
        drav->SetRunStartListener(seriesStarted);
    if (CLLTMgr* llt = CLLTMgr::GetLLTMgr())
        llt->SetRunStartListener(seriesStarted);
    s.enteringAcquireData = [this] {
        FollowTestWithSimulator();
        CheckInstrument();
    };
    CommandRegistry::Add(CMainFrame::ID_SIMULATED_INSTRUMENT, {[this](CMainFrame&) {
        if (m_pSimulator) {
            RemoveSimulator();
        } else {
            CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
            InstallSimulator(da ? da->GetDriverName() : std::string(CDA_Mgr::kDefaultDriverName), true);
        }
    }, {}, [this] { return m_pSimulator != nullptr; }});

    CPrintSettingsSource::Install(&m_printSettings);
    CBaseGraph::SetScheduler(&m_scheduler);
    Session()->SetTitleListener([this] {
        if (m_pFrame)
            m_pFrame->UpdateFrameTitle();
    });
    m_bServicesInstalled = true;
}

int CkovApp::CreateMainWindow()
{
    if (CSensor_Mgr* sensors = CSensor_Mgr::GetSensor_Mgr())
        if (!sensors->Load())
            CLogFile::GetLogFile().Print(LogLevel::Error, "sensor configuration not loaded from %s\n", sensors->GetPath().c_str());
    m_pFrame = std::make_unique<CMainFrame>(m_services);
    if (!m_pFrame->Create()) {
        m_pFrame.reset();
        return 0;
    }
    Trace("create frame");
    const WindowHandle window = m_pFrame->GetSafeHwnd();
    if (CSCH_Mgr* scheduler = CSCH_Mgr::GetSCH_Mgr())
        scheduler->SetMainWindow(window);
    if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr())
        da->SetNotifyWindow(window);

    // Registered messages between instances: an analysis child ends on "KOVAnalysisClose".
    m_pMessagePort = std::make_unique<CMessagePort>();
    QObject::connect(m_pMessagePort.get(), &CMessagePort::messageReceived,
                     [this](const QString& message) { OnPortMessage(message.toStdString()); });
    if (!m_pMessagePort->Open())
        CLogFile::GetLogFile().Print(LogLevel::Fatal, "message port not opened: this copy cannot be told to close\n");

    m_pFrame->GetView()->OnInitialUpdate();
    if (m_options.showWindow)
        m_pFrame->GetWidget()->show();
    m_pFrame->GetView()->OnActivateView(true);
    return 1;
}

void CkovApp::OnPortMessage(const std::string& message)
{
    if (m_pFrame)
        m_pFrame->SendMessage(RegisterWindowMessage(message), 0, 0);
}

// ---- shut-down ----

void CkovApp::WithdrawServices()
{
    if (!m_bServicesInstalled)
        return;
    CBaseGraph::SetScheduler(nullptr);
    m_scheduler.UnregisterAll();
    CPrintSettingsSource::Withdraw(&m_printSettings);
    if (CSession_Mgr* session = Session())
        session->SetTitleListener({});
    m_bServicesInstalled = false;
}

int CkovApp::ExitInstance()
{
    // The background recordings end first, then the window: its view stops the instrument in
    // acquire mode.
    m_pMessagePort.reset();
    StopBackgroundRecordings();
    m_pFrame.reset();
    CommandRegistry::Remove(CMainFrame::ID_SIMULATED_INSTRUMENT);
    CDA_Mgr* da = m_bClassRegistered ? CDA_Mgr::GetDA_Mgr() : nullptr;
    if (da && da->IsConnected()) {
        da->StopBkgnd();
        da->StopQZ();
        Trace("stop instrument");
    }
    WithdrawServices();
    // The simulation ends with the window; the configured model is what the profile keeps
    // (the choice of the simulation has its own section).
    m_pLagWatch.reset();
    if (m_pSimulator) {
        m_pSimulator->Stop();
        m_pSimulator.reset();
    }
    if (CDA_Mgr* configured = m_bClassRegistered ? CDA_Mgr::GetDA_Mgr() : nullptr)
        if (!m_strConfiguredDriver.empty())
            configured->SetDriverName(m_strConfiguredDriver);

    CLogFile::GetLogFile().Close();
    if (m_bClassRegistered) {
        SaveSettings();
        DeleteManagers();
        m_pProfile.reset();
        ShutdownDataFramework();
        Trace("stop framework");
        m_bClassRegistered = 0;
        Trace(std::string("unregister ") + kWindowClass);
    }
    DeleteCleanupFile();
    // Archives handed to the mail client were kept for it until now.
    COpenDataSetDlg::RemoveMailFolders();
    return 0;
}

void CkovApp::StopBackgroundRecordings()
{
    if (!m_bClassRegistered)
        return;
    // A series' worker may be making a shot, or still letting the instrument go after an
    // earlier stop: it is stopped and waited for however long that takes (the window's view
    // takes the instrument's link down as it goes, and nothing the worker uses may go before
    // it), the shot in progress is finished as aborted and the data set saved with every shot
    // completed before it, all while the session, its data set, the instrument and the
    // simulation still exist. The test stays with its manager while the window's pages that
    // show its shots go; the managers are deleted after the session.
    if (CDravMgr* drav = CDravMgr::GetDravMgr()) {
        drav->GetWorker().WaitWithoutLimit();
        drav->StopRunning();
    }
    if (CLLTMgr* llt = CLLTMgr::GetLLTMgr()) {
        llt->GetWorker().WaitWithoutLimit();
        llt->StopRunning();
    }
    // A plunger-lift recording still running (the window's close stops and saves it) stops
    // filling its test before its sheet, the scheduler and the instrument go.
    if (CPLiftMgr* plift = CPLiftMgr::GetPLiftMgr(); plift && plift->IsDeviceRunning())
        plift->StopDevice();
    Trace("stop background recordings");
}

void CkovApp::DeleteCleanupFile()
{
    if (m_strCleanupPath.empty())
        return;
    if (files::Exists(m_strCleanupPath) && !files::Delete(m_strCleanupPath)) {
        char text[1200];
        std::snprintf(text, sizeof text, kDeleteFailedFormat, m_strCleanupPath.c_str());
        AfxMessageBox(text, MB_OK);
    }
    m_strCleanupPath.clear();
}
