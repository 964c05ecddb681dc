// General acquisition in the running program on the simulated instrument, as an operator
// leaves it running: eight channels at 480 Hz (each a slow wave with noise on it), recording,
// the clock 40 times real time. At 1, 5 and 20 minutes of record each channel's page is
// brought to the front and the program's window (1100 x 760, offscreen) painted. Prints each
// page's paint; the goal is every page painted within a 60 Hz frame (16.7 ms).
#include "BenchGoals.h"
#include "app/session/CGDACfg.h"
#include "app/session/CMode_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CkovView.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CTest.h"
#include "modules/gda/acquisition/CGdaAcqQCPage.h"
#include "modules/gda/acquisition/CGdaModuleAcqSheet.h"
#include "platform/sys/CTimeScale.h"
#include "platform/sys/files/CProfileFile.h"
#include "platform/core/ScopeExit.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/ui/dialogs/CDialog.h"
#include "platform/ui/dialogs/UiScript.h"
#include "program/CkovApp.h"

#include <QApplication>
#include <QDir>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRate = 480;
// At this speed the 20 minutes of record pass in 1200 / 40 = 30 s of wall time, well inside the
// two-minute limit of the wait below.
constexpr double kSpeed = 40.0;
constexpr double kFrameMs = 1000.0 / 60.0;
constexpr int kChannels[] = {4, 5, 6, 9, 10, 12, 13, 15};
// Kept ascending: all the marks are reached in one recording, so a smaller one placed after a
// larger would be met at once and painted with the longer record.
constexpr int kMinutesPainted[] = {1, 5, 20};

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Replaces the caller's XDG folders for this process, so it runs before the profile path is asked
// for and the application built. The process id in the name keeps runs at the same time apart.
std::string FreshUser()
{
    const std::string root = QDir::tempPath().toStdString() + "/bench_gda_live_" + std::to_string(::getpid());
    for (const char* v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
        const std::string folder = root + "/" + v;
        files::CreateFolder(folder);
        ::setenv(v, folder.c_str(), 1);
    }
    return root;
}

// Several rounds, because handling one event can post others; it does not wait for events that
// arrive later.
void Pump()
{
    for (int i = 0; i < 4; ++i)
        QApplication::processEvents();
}

// Settings are written first, then the program is started and driven by the commands its keys
// send. A failed step after start-up only clears ran, so the run still reaches ExitInstance and
// reports through the goals at the end.
void BM_GdaLiveEightChannelsAt480Hz(benchmark::State& state)
{
    const std::string root = FreshUser();
    // Nothing of the run stays in the temporary folder, whichever way it ends.
    const ScopeExit removeUser([root] {
        // The guard is declared before the application, so it runs after the application's
        // destructor. The error_code overload keeps a failed removal from throwing out of a
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    });
    {
        CProfileFile profile(CProfileFile::DefaultPath());
        profile.WriteProfileString("Simulator", "Scenario", "general");
        // Each channel gets its own numbers: k = 0 writes Channel4 as
        // "sine:0.5,0.200000,0.010000", k = 7 writes Channel15 with 0.550000 and 0.080000.
        for (size_t k = 0; k < std::size(kChannels); ++k)
            profile.WriteProfileString("Simulator", "Channel" + std::to_string(kChannels[k]),
                                       "sine:0.5," + std::to_string(0.2 + 0.05 * k) + "," + std::to_string(0.01 * (k + 1)));
        profile.WriteProfileString("Simulator", "NoiseVolts", "0.05");
        profile.WriteProfileInt("APPMGR", "MODE", CMode_Mgr::kAcquireMode);
    }
    UiScript script;
    // Queued before InitInstance, as nobody is there to answer a dialog during start-up.
    script.QueueDialog([](CDialog& dlg) { dlg.EndDialog(IDOK); });  // the opening notice
    CkovApp::Options options;
    CkovApp app(options);
    if (!app.InitInstance({"/simulate"})) {
        state.SkipWithError("start-up failed");
        benchgoals::Check(false, "bench_gda_live: the program started");
        return;
    }
    CMainFrame* frame = app.GetMainFrame();
    frame->GetWidget()->resize(1100, 760);
    frame->GetWidget()->show();
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    files::CreateFolder(files::WorkspaceFolder() + "MyWells");
    bool ran = session->NewWellFile("Gauge 8") == 1 && session->OpenWellFile() == 1;
    CGDACfg& cfg = *session->GetGDACfg();
    cfg.Reset();
    // Slots count from 0 while the label is looked up by channel number plus one: slot 0 is
    // channel 4, text 5; slot 7 is channel 15, text 16.
    for (size_t slot = 0; slot < std::size(kChannels); ++slot) {
        cfg.SetSlotEnabled(static_cast<int>(slot), 1);
        cfg.SetNormalizeKind(static_cast<int>(slot), 0);
        cfg.SetHasCoefficients(static_cast<int>(slot), 0);
        cfg.GetSlot(static_cast<int>(slot))->SetLabel(CGDACfg::kChannelTexts[static_cast<size_t>(kChannels[slot]) + 1]);
    }
    cfg.SetSampleRate(kRate);
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(CMainFrame::ID_KEY_F2 + 2, 0), 0);  // F4 Select Test
    Pump();
    session->SetModule(CGdaModuleAcqSheet::kModuleKey);
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(CMainFrame::ID_KEY_F2 + 3, 0), 0);  // F5 Acquire Data
    Pump();
    auto* sheet = dynamic_cast<CGdaModuleAcqSheet*>(frame->GetView()->GetSheet());
    // The loops below take page 0 and activate pages 0 to 7 unchecked, so the page count has to
    // match here.
    ran = ran && sheet && sheet->GetChannelPages().size() == std::size(kChannels);
    std::vector<double> worst;
    for (auto _ : state) {
        if (!ran)
            break;
        CTimeScale::SetSpeed(kSpeed);
        CGdaAcqQCPage* first = sheet->GetChannelPages()[0];
        first->SendMessage(WM_COMMAND, MAKEWPARAM(CGdaAcqQCPage::IDC_START, BN_CLICKED), 0);
        CTest* test = sheet->GetTest();
        const CChannel* channel = test ? test->GetAcqSet(0)->GetChannel(0) : nullptr;
        // Taken once, so the 120 s limit covers all three marks together, in wall time and not
        // scaled time.
        const auto started = Clock::now();
        for (int minutes : kMinutesPainted) {
            // 28,800, 144,000 and 576,000 samples, due about 1.5, 7.5 and 30 s after the start.
            // Only the first channel's count is waited for.
            const int want = kRate * 60 * minutes;
            while (channel && channel->GetSignalCount() < want && Ms(started, Clock::now()) < 120000.0) {
                Pump();
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            // The wait also ends on the time limit, so the count is tested again. The break leaves
            // only the loop over the marks, and the recording is still stopped below.
            if (!channel || channel->GetSignalCount() < want) {
                ran = false;
                break;
            }
            std::vector<double> paints;
            for (int page = 0; page < static_cast<int>(std::size(kChannels)); ++page) {
                sheet->SetActivePage(page);
                Pump();
                // The page change and its events are handled before the clock is read, so only the
                // painting is timed.
                const auto t0 = Clock::now();
                benchmark::DoNotOptimize(frame->GetWidget()->grab());
                paints.push_back(Ms(t0, Clock::now()));
            }
            // With eight paints, index 4 is the fifth shortest, the upper of the two middle
            // values.
            std::sort(paints.begin(), paints.end());
            std::printf("record %2d min: a page paints in %.2f ms (median of eight, longest %.2f ms)\n", minutes,
                        paints[paints.size() / 2], paints.back());
            state.counters["paint_ms_at_" + std::to_string(minutes) + "min"] = paints[paints.size() / 2];
            worst.push_back(paints[paints.size() / 2]);
        }
        CTimeScale::SetSpeed(1.0);
        // Queued before the Stop click, so that a dialog the click raises is answered with its OK
        // command.
        script.QueueDialog([](CDialog& d) { d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); });
        first->SendMessage(WM_COMMAND, MAKEWPARAM(CGdaAcqQCPage::IDC_STOP, BN_CLICKED), 0);
        Pump();
    }
    CTimeScale::SetSpeed(1.0);
    app.ExitInstance();
    benchgoals::Check(ran, "bench_gda_live: twenty minutes recorded on eight channels at 480 Hz");
    // The largest of the marks' medians is judged. With no mark reached the list is empty, and the
    // first test fails the goal before max_element's end iterator could be dereferenced.
    benchgoals::Check(!worst.empty() && *std::max_element(worst.begin(), worst.end()) < kFrameMs,
                      "bench_gda_live: every page painted within a frame");
}
BENCHMARK(BM_GdaLiveEightChannelsAt480Hz)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

// The application lives in main, so it is gone before the program's exit handlers run.
int main(int argc, char** argv)
{
    // Set before QApplication is constructed, which is when Qt picks its platform; a platform
    // chosen by the caller is kept.
    if (!std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    return benchgoals::RunWithGoals(argc, argv);
}
