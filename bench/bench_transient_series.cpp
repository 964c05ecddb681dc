// A simulated week of a pressure-transient build-up: the manager and its worker run round
// by round on a stepped program clock against a recording driver, every shot through the
// state machine, its shot file and the save of the data set. Counters: shots, simulated
// hours per real second, resident memory at day 1 and day 7 and its growth in percent.
#include "../tests/modules/transient/ScriptedDriver.h"

#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "framework/data/DataFramework.h"
#include "instrument/CDA_Mgr.h"
#include "instrument/CDriverRegistry.h"
#include "instrument/CSCH_Mgr.h"
#include "model/well/CWellData.h"
#include "modules/transient/series/CDravMgr.h"
#include "platform/sys/CProgramClock.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/ui/dialogs/UiScript.h"
#include "welldata/CWellDataDO_Mgr.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace {

// Plays a simulated week on one thread of control: each step runs a worker round, feeds any open
// shot until it finishes, runs a second round and then moves the program clock on. The benchmark
// body first builds the global managers those rounds depend on, and deletes them in exactly the
// reverse order. Resident memory is read from the kernel's page count once after a day and once at
// the end. A failed read gives 0, which the loop takes as no reading yet.
double ResidentKilobytes()
{
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    // The second statm field counts resident pages, so with 4096-byte pages a count of 25000 comes
    // out as 100000 kB.
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1024.0;
}

void BM_SimulatedWeek(benchmark::State& state)
{
    using transienttest::ScriptedDriver;
    // The session's windows need an application object; nothing is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps a reference to argc and uses argv for its whole life, so both are static
    // like the application itself.
    static int argc = 1;
    static char name[] = "bench_transient_series";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    const std::string ws = (std::filesystem::temp_directory_path() / ("bench-series-" + std::to_string(::getpid()))).string() + "/";
    for (auto _ : state) {
        std::filesystem::remove_all(ws);
        files::CreateFolder(ws);
        files::CreateFolder(ws + "MyWells");
        UiScript script;
        CProgramClock::SetStepped(COleDateTime(2026, 3, 1, 10, 0, 0));
        CreateSampleHeap();
        InitDataFramework();
        CWellDataDO_Mgr::CreateWellDataDO_Mgr();
        CSession_Mgr* session = CSession_Mgr::CreateSession_Mgr();
        session->GetWS_Mgr()->SetWorkSpace(ws);
        session->GetWS_Mgr()->SetGroup("MyWells");
        session->NewWellFile("Bench 1");
        (void)session->OpenWellFile();
        session->GetWellData()->m_pdoDatumDepth = 3000.0;
        CSCH_Mgr::CreateSCH_Mgr();
        ScriptedDriver* driver = nullptr;
        // Exchange returns the factory it replaces, which goes back after the acquisition manager
        // is deleted. The raw pointer is borrowed from the unique_ptr handed over, and the factory
        // must have run before driver is first dereferenced below.
        auto saved = CDriverRegistry::Exchange(CDA_Mgr::kModelK3, [&driver](const WindowHandle& window) {
            auto made = std::make_unique<ScriptedDriver>(window);
            driver = made.get();
            return made;
        });
        CDA_Mgr* da = CDA_Mgr::CreateDA_Mgr();
        da->SetNotifyWindow(WindowHandle{});
        da->SetWaitFunction([](uint32_t) {});
        driver->autoOffMinutes = 30;
        {
            // The inner scope destroys this manager before the acquisition manager, scheduler and
            // session are deleted.
            CDravMgr mgr;
            mgr.GetWorker().SetRoundsByCaller(true);
            mgr.CreateSessionTest();
            mgr.GetTestAnalysis()->m_Settings.saveInterval = 3;
            mgr.StartBackgroundAcq();
            mgr.GetWorker().BeginWork();
            std::vector<double> noise(2000);
            for (size_t i = 0; i < noise.size(); ++i)
                noise[i] = i % 2 ? 0.001 : -0.001;
            std::vector<double> pulse = noise;
            // The pulse block is the same ±0.001 noise with a first sample a thousand times
            // larger.
            pulse[0] = 1.0;
            const auto started = std::chrono::steady_clock::now();
            double day1 = 0.0;
            const double step = 30.0;
            // 604800 s in steps of 30 s makes 20160 passes.
            for (double t = 0.0; t < 7 * 86400.0; t += step) {
                // Zero doubles as the "not yet taken" mark, so the reading happens once, after
                // 2880 passes.
                if (day1 == 0.0 && t >= 86400.0)
                    day1 = ResidentKilobytes();
                mgr.GetWorker().RunRound();
                CDRAVThread& w = mgr.GetWorker();
                // There is no pass limit: the loop ends when the dispatched blocks have carried
                // the shot to its end and GetShotTest returns null.
                while (w.GetShotTest()) {
                    const bool waiting = w.GetShotState() == CShotAcqThread::kShotWaitPulse;
                    driver->Push(waiting ? pulse : noise);
                    CSCH_Mgr::GetSCH_Mgr()->Dispatch(CSCH_Mgr::kKeyNewData);
                }
                // Runs at the same program time as the first round, but with the shot already
                // finished.
                mgr.GetWorker().RunRound();
                CProgramClock::Advance(step);
            }
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            const double day7 = ResidentKilobytes();
            state.counters["shots"] = mgr.GetTestAnalysis()->GetShotCount();
            // The week is 168 hours, so 84 real seconds would give 2.
            state.counters["sim_h_per_s"] = 7 * 24 / seconds;
            state.counters["rss_day1_kB"] = day1;
            state.counters["rss_day7_kB"] = day7;
            // Growth from 100000 kB to 105000 kB reports 5; a missing day 1 reading reports 0
            // instead of dividing by zero.
            state.counters["growth_pct"] = day1 > 0.0 ? (day7 - day1) / day1 * 100.0 : 0.0;
            mgr.OnStop();
        }
        CDA_Mgr::DeleteDA_Mgr();
        CDriverRegistry::Exchange(CDA_Mgr::kModelK3, saved);
        CSCH_Mgr::DeleteSCH_Mgr();
        CSession_Mgr::DeleteSession_Mgr();
        CWellDataDO_Mgr::DeleteWellDataDO_Mgr();
        ShutdownDataFramework();
        DestroySampleHeap();
        CProgramClock::SetRunning();
        std::filesystem::remove_all(ws);
    }
}

} // namespace

BENCHMARK(BM_SimulatedWeek)->Unit(benchmark::kSecond)->Iterations(1);
