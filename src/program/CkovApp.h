#pragma once
// The program object: the first and last code that runs. Start-up parses the command line,
// keeps a single instance, starts the data-object framework, makes the fifteen global
// managers in their order, loads every manager's settings, opens the diagnostic log, shows
// the opening notice once a calendar day, prepares an analysis child, lets every layer
// register its sheets, commands and analyses, and makes the main window. Shut-down stops the
// instrument with the window, saves every manager's settings, deletes the managers in its own
// order and stops the framework last.
//
// The manager positions are one table (CkovApp.cpp); a position whose manager has not been
// built yet is empty and is skipped everywhere. User-interface thread only.
#include "app/shell/FrameServices.h"
#include "program/CKOVCommandLineInfo.h"
#include "program/CProgramPrintSettings.h"
#include "program/CProgramScheduler.h"
#include "program/CProgramToolsHost.h"

#include <QDate>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CInstanceLock;
class CSimulatedInstrument;
struct InstrumentProbe;
class CMainFrame;
class CMessagePort;
class CProfileFile;
class QApplication;

class QTimer;

class CkovApp {
public:
    static constexpr const char* kSecondInstanceText =
        "NOTE:\n\nKOV IS ALREADY RUNNING ON THIS SYSTEM.\n\nDo you wish to open another KOV program?";
    static constexpr const char* kDeleteFailedFormat = "Error deleting file: %s";
    static constexpr const char* kWindowClass = "KOV_WndClass";
    static constexpr int kManagerCount = 15;

    // A layer's start-up registration: its sheet makers, commands, analyses and tool slots.
    using LayerRegistration = void (*)(CkovApp& app);
    struct Layer {
        const char* name;
        LayerRegistration registration;
    };
    // The layers in the order they register (a later layer may replace an earlier one's
    // makers). Each new layer adds its line here.
    static const std::vector<Layer>& Layers();

    // What start-up takes from its surroundings; tests replace it.
    struct Options {
        std::string programPath;            // empty: this program's file
        bool showWindow = true;
        std::function<QDate()> today;       // empty: the local date
        // Every step of start-up and shut-down that names a manager ("create CProfileMgr",
        // "load CWS_Mgr", "save CDA_Mgr", "delete CSession_Mgr", ...), in order.
        std::function<void(const std::string&)> trace;
    };

    // Makes the sample heap.
    CkovApp();
    explicit CkovApp(Options options);
    // Destroys the sample heap and lets the single-instance lock go.
    ~CkovApp();
    CkovApp(const CkovApp&) = delete;
    CkovApp& operator=(const CkovApp&) = delete;

    // The running program object; none before construction and after destruction.
    static CkovApp* GetApp();

    // The whole program: start-up, the message loop, shut-down; returns the exit code.
    int Run(int argc, char** argv);

    // Nonzero when the message loop is to run. args are the arguments after the program name.
    int InitInstance(const std::vector<std::string>& args);
    int ExitInstance();
    // Nonzero for the first instance; a later one has asked the first to come to the front.
    int CheckSingleInstance();
    void LoadSettings();
    void SaveSettings();

    const CKOVCommandLineInfo& GetCommandLine() const { return m_cmdInfo; }
    CMainFrame* GetMainFrame() const { return m_pFrame.get(); }
    const FrameServices& GetFrameServices() const { return m_services; }
    CProgramToolsHost& GetToolsHost() { return m_toolsHost; }
    FrameServices& GetServices() { return m_services; }
    const std::string& GetCleanupPath() const { return m_strCleanupPath; }
    int IsWindowClassRegistered() const { return m_bClassRegistered; }
    // The first instance was asked to come to the front this many times.
    int GetFrontRequests() const { return m_nFrontRequests; }
    // The frame asked the program to end (an analysis child on "KOVAnalysisClose").
    bool QuitRequested() const { return m_bQuitRequested; }

    // The profile every manager's settings go to.
    CProfileFile& Profile();

    // The simulated instrument of the model in place of a real one: started, made the
    // acquisition manager's model, named in the status bar; with keepChoice also kept in the
    // profile's "Simulator" section for the next start. False (with a message) when it did
    // not start.
    // `kind` names the signals to play (those of the session's test when empty).
    bool InstallSimulator(const std::string& model, bool keepChoice, const std::string& kind = {});
    // Stops the simulation and forgets the choice; the configured instrument is used again.
    void RemoveSimulator();
    CSimulatedInstrument* GetSimulator() const { return m_pSimulator.get(); }
    // Looks for the configured instrument and, the first time in this start that it is
    // missing, says what was looked for and why it failed and offers the simulated one.
    void CheckInstrument();
    // Restarts the simulated instrument with the signals of the session's test and its well,
    // when they are not the ones it plays or it was started for another kind of test (Acquire
    // Data is entered with no acquisition running).
    void FollowTestWithSimulator();
    // Restarts it with the transducers a Setup page's live reading checks (the page's kind of
    // transducer, off the well), unless the profile fixes the scenario or a series runs.
    void FollowTransducerWithSimulator(const std::string& sensorKind);
    static std::string NoInstrumentText(const InstrumentProbe& probe);
    static std::string SimulatorStatusText(const std::string& model);
    // The status bar's text while the simulated instrument lags `lagSeconds` (simulated)
    // behind the program's clock at `speed`: the model alone until the lag passes half a
    // second of real time (and a simulated second), then how far behind it is.
    static std::string SimulatorStatusText(const std::string& model, double lagSeconds, double speed);
    // Puts the simulated instrument's lag into the status bar when it changes (once a second).
    void ShowSimulatorLag();

private:
    void Trace(const std::string& step) const;
    void CreateManagers();
    void DeleteManagers();
    // 0 when the notice was refused; 1 when accepted or not due.
    int ShowOpeningNotice();
    void PrepareAnalysisChild();
    void FillFrameServices();
    void RegisterLayers();
    int CreateMainWindow();
    void WithdrawServices();
    // Ends every recording that runs in the background (a shot series, a level tracking, a
    // plunger-lift recording) while everything it uses is still there.
    void StopBackgroundRecordings();
    void DeleteCleanupFile();
    void OnPortMessage(const std::string& message);

    Options m_options;
    CKOVCommandLineInfo m_cmdInfo;
    std::unique_ptr<CInstanceLock> m_pInstanceLock;
    std::unique_ptr<CMessagePort> m_pMessagePort;
    std::string m_strCleanupPath;
    int m_bClassRegistered = 0;
    int m_nFrontRequests = 0;
    bool m_bQuitRequested = false;
    bool m_bServicesInstalled = false;
    std::unique_ptr<CProfileFile> m_pProfile;
    FrameServices m_services;
    CProgramToolsHost m_toolsHost;
    CProgramScheduler m_scheduler;
    CProgramPrintSettings m_printSettings;
    std::unique_ptr<CSimulatedInstrument> m_pSimulator;
    std::string m_strSimulatedModule;      // the module whose test it was started for
    std::unique_ptr<QTimer> m_pLagWatch;   // the simulator's lag, looked at once a second
    std::string m_strSimulatorStatus;      // what the status bar says of it
    bool m_bInstrumentOffered = false;
    std::string m_strConfiguredDriver; // the model before a simulation took its place
    std::unique_ptr<CMainFrame> m_pFrame;
    std::unique_ptr<QApplication> m_pQtApp;
};
