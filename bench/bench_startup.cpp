// Start-up to the shown main window, and shut-down, with a fresh profile and work area each
// time (the opening notice accepted by script). Reported in milliseconds; each should stay
// well under a second.
#include "BenchGoals.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/ui/dialogs/CDialog.h"
#include "platform/ui/dialogs/UiScript.h"
#include "program/CkovApp.h"

#include <QApplication>
#include <QDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// A new user: every XDG folder under a fresh temporary folder; its path.
std::string FreshUser(int run)
{
    const std::string root = QDir::tempPath().toStdString() + "/bench_startup_" + std::to_string(::getpid()) + "_" +
                             std::to_string(run);
    for (const char* v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
        const std::string folder = root + "/" + v;
        files::CreateFolder(folder);
        ::setenv(v, folder.c_str(), 1);
    }
    return root;
}

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

void Measure(benchmark::State& state, bool shutDown)
{
    int run = 0;
    double total = 0;
    for (auto _ : state) {
        const std::string root = FreshUser(run++);
        UiScript script;
        script.QueueDialog([](CDialog& dlg) { dlg.EndDialog(IDOK); });
        CkovApp::Options options;
        CkovApp app(options);
        const auto started = Clock::now();
        const int ok = app.InitInstance({"/recall"});
        QApplication::processEvents();
        const auto shown = Clock::now();
        app.ExitInstance();
        const auto ended = Clock::now();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);  // nothing of the run stays in the temporary folder
        if (!ok) {
            state.SkipWithError("start-up failed");
            break;
        }
        const double ms = shutDown ? Ms(ended - shown) : Ms(shown - started);
        total += ms;
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["ms"] = run ? total / run : 0;
}

void BM_StartUpToShownWindow(benchmark::State& state) { Measure(state, false); }
void BM_ShutDown(benchmark::State& state) { Measure(state, true); }

} // namespace

BENCHMARK(BM_StartUpToShownWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ShutDown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The application lives in main, so it is gone before the program's exit handlers run: a
// static one would be destroyed after the Qt objects its input devices need, and crash.
int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    return benchgoals::RunWithLimits(argc, argv,
                                     {{"BM_StartUpToShownWindow", "", 1000.0, "under a second"},
                                      {"BM_ShutDown", "", 1000.0, "under a second"}});
}
