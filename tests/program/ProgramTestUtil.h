#pragma once
// A fresh user for each program test: profile, work area, log and runtime folders of its own
// (the program finds them through the XDG variables), and a script that answers the opening
// notice; the frame's commands and steps as an operator drives them.
#include "app/session/CMode_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/shell/CMainFrame.h"
#include "platform/sys/files/CProfileFile.h"
#include "platform/sys/CTimeScale.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/ui/dialogs/CDialog.h"
#include "platform/ui/dialogs/UiScript.h"
#include "program/CkovApp.h"
#include "support/TestOutput.h"
#include "support/UiTestUtil.h"

#include <QCoreApplication>
#include <QDate>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace programtest {

class FreshUser {
public:
    explicit FreshUser(const std::string& name)
    {
        root = testsupport::FreshDir(name);
        for (const char* v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
            const std::string folder = root + "/" + v;
            files::CreateFolder(folder);
            ::setenv(v, folder.c_str(), 1);
        }
    }
    std::string root;
};

// Runs the event loop until the condition holds or the real seconds have passed.
inline bool PumpUntil(const std::function<bool()>& done, int seconds)
{
    return uitest::WaitFor(done, seconds * 1000);
}

// Where the program's pictures and printouts go: test-output/program/.
inline std::string OutputFolder()
{
    const std::string folder = testsupport::OutputDir() + "/program";
    files::CreateFolder(folder);
    return folder;
}

// Options for a hidden window on a fixed day, with every start-up and shut-down step kept.
inline CkovApp::Options HiddenOn(QDate day, std::vector<std::string>* steps)
{
    CkovApp::Options options;
    options.showWindow = false;
    options.today = [day] { return day; };
    options.programPath = "/opt/brindlemark/bin/brindlemark";
    options.trace = [steps](const std::string& step) { steps->push_back(step); };
    return options;
}

// The next opening notice is answered with the result.
inline void AnswerNotice(UiScript& script, int result)
{
    script.QueueDialog([result](CDialog& dlg) { dlg.EndDialog(result); });
}

// The simulated instrument's well: [Simulator] keys and their values.
using SimulatorSettings = std::vector<std::pair<std::string, std::string>>;

// A fresh user whose program has started (hidden, on the day, the notice accepted), in the
// given mode when one is given, the simulator's well set from its settings.
struct StartedProgram {
    StartedProgram(const std::string& name, const std::vector<std::string>& args, QDate day, int mode = -1,
                   const SimulatorSettings& simulator = {})
        : user(name)
    {
        {
            CProfileFile profile(CProfileFile::DefaultPath());
            for (const auto& [key, value] : simulator)
                profile.WriteProfileString("Simulator", key, value);
            if (mode >= 0)
                profile.WriteProfileInt("APPMGR", "MODE", mode);
        }
        AnswerNotice(script, IDOK);
        app = std::make_unique<CkovApp>(HiddenOn(day, &steps));
        started = app->InitInstance(args);
    }
    FreshUser user;
    UiScript script;
    std::vector<std::string> steps;
    std::unique_ptr<CkovApp> app;
    int started = 0;
};

// A new well file in the work area's MyWells folder, opened; false when either fails.
[[nodiscard]] inline bool OpenNewWell(const std::string& name)
{
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    files::CreateFolder(files::WorkspaceFolder() + "MyWells");
    return session->NewWellFile(name) == 1 && session->OpenWellFile() == 1;
}

// A first start makes the default group "MyWells"; a test whose work area is to hold its own
// groups only takes the empty folder away again.
inline void RemoveEmptyDefaultGroup()
{
    std::error_code ignored;
    std::filesystem::remove(files::WorkspaceFolder() + "MyWells", ignored);
}

// The frame's command (a menu item or a function key), and the messages it posts handled.
inline void Command(CMainFrame* frame, UINT id)
{
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
    for (int i = 0; i < 3; ++i)
        PumpPostedMessages();
}

// A button's command sent to a dialog or wizard page, shown or not (no click: ProgramDriver
// clicks).
inline void Click(CWnd* page, int id)
{
    page->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

// The step the current mode shows.
inline int Shown()
{
    CMode_Mgr* modes = CSession_Mgr::GetSession_Mgr()->GetMode_Mgr();
    return modes->GetShownStep(modes->GetMode());
}

// PDF pages (each page object names its media box once); -1 when the file cannot be read.
inline int PdfPageCount(const std::string& pdf)
{
    std::string bytes;
    if (!files::ReadFile(pdf, bytes))
        return -1;
    int pages = 0;
    for (size_t at = bytes.find("/MediaBox"); at != std::string::npos; at = bytes.find("/MediaBox", at + 1))
        ++pages;
    return pages;
}

// Simulated time runs at the speed for the scope, then at real time again.
struct Speed {
    explicit Speed(double s) { CTimeScale::SetSpeed(s); }
    ~Speed() { CTimeScale::SetSpeed(1.0); }
    Speed(const Speed&) = delete;
    Speed& operator=(const Speed&) = delete;
};

} // namespace programtest
