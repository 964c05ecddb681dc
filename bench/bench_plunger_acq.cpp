// Eight simulated hours of a plunger-lift recording at 30 Hz through the manager's data step
// (the simulator's plunger-lift well fed into the device channels three samples a step, as the
// instrument delivers them), then the Raw Data graph of the whole record drawn once. Prints the
// microseconds per step, the milliseconds per redraw, and the resident memory the recording
// added against the 3 × 864,000 floats it holds (the goal: under twice).
#include "BenchGoals.h"
#include "framework/data/DataFramework.h"
#include "instrument/CSCH_Mgr.h"
#include "instrument/CSensor_Mgr.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CSensor.h"
#include "model/test/CXData.h"
#include "modules/plungerlift/acquisition/CAllChannelsGraph.h"
#include "modules/plungerlift/acquisition/CPLiftMgr.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"
#include "platform/sys/files/CProfileFile.h"
#include "platform/ui/windows/CWnd.h"
#include "simulator/CSimScenario.h"
#include "simulator/CSimScenarioBuilder.h"

#include <QApplication>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Measures what a long recording costs in step time, redraw time and memory. The benchmark sets up
// the heap, data framework, managers and sensors, then for each step fills every device channel
// from the simulated well and has the manager process the data. Resident memory is read through
// this function before and after the steps, from the VmRSS line of Linux's process status; it is
// in kB, and 0 if the line is not found. The graph is built from the manager's analysis
// afterwards, and the results become counters, one of which the macro at the end checks.
long ResidentKb()
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

void BM_EightHoursAt30HzThenRawData(benchmark::State& state)
{
    static int argc = 1;
    static char name[] = "bench_plunger_acq";
    static char* argv[] = {name, nullptr};
    // The final 0 leaves a platform already set in the environment alone; this must come before
    // the application is constructed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication app(argc, argv);
    CreateSampleHeap();
    InitDataFramework();
    CSCH_Mgr::CreateSCH_Mgr();
    CSensor_Mgr* sensors = CSensor_Mgr::CreateSensor_Mgr();
    for (const char* serial : {"PT-1", "PT-2"}) {
        CSensor* s = sensors->CreateSensor(serial, "PLIFT");
        s->SetCoefficient(0, 0.0);
        // The only non-zero coefficient is the reciprocal of the simulator's millivolts per volt
        // per psi, so calibration turns its signal back into psi.
        s->SetCoefficient(1, 1.0 / CSimScenarioBuilder::kPressureMvPerVPerPsi);
        s->SetCoefficient(2, 0.0);
    }
    sensors->SelectSensor("PLIFTTUB", "PT-1");
    sensors->SelectSensor("PLIFTCAS", "PT-2");
    const std::string dir = (std::filesystem::temp_directory_path() / "brindlemark-bench-plift").string();
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // profile is opened on it.
    std::ofstream(dir + "/sim.ini") << "[Simulator]\nScenario=plunger\nNoiseVolts=0.0001\n";
    CProfileFile profile(dir + "/sim.ini");
    const auto scenario = CSimScenarioBuilder::FromProfile(profile);
    CPLiftMgr* manager = CPLiftMgr::CreatePLiftMgr();

    for (auto _ : state) {
        manager->CreateTest();
        manager->PrepareAcqSets();
        CAcqSet* device = manager->GetDeviceAcqSet();
        // Read once the test and its acquisition sets are ready, so the difference covers what the
        // steps add and not that preparation.
        const long before = ResidentKb();
        const int limit = manager->GetSampleLimit();
        double volts[3], values[3];
        double stepSeconds = 0.0;
        // A limit of 864,000 samples, eight hours at 30 Hz, makes 288,000 steps.
        for (int64_t first = 0; first < limit; first += 3) {
            for (int c = 0; c < device->GetChannelCount(); ++c) {
                CChannel* ch = device->GetChannel(c);
                // The index counts from the start of the recording, not of the step, so the signal
                // runs on unbroken from one step to the next.
                for (int k = 0; k < 3; ++k)
                    volts[k] = scenario->Sample(ch->GetId(), first + k, 30.0);
                if (ch->IsUseEngUnits()) {
                    // Scales by 400 to the terms the sensor coefficient expects, so 0.005 V
                    // becomes 2.0 before calibration. Channels without engineering units take the
                    // volts as they are.
                    for (double& v : volts)
                        v *= 1000.0 / 2.5;
                    ch->ApplyCalibration(volts, values, 3);
                    ch->GetEngineeringData()->UpdateDoubles(values, 3);
                } else {
                    ch->GetSignalData()->UpdateDoubles(volts, 3);
                }
            }
            // The clock starts after all channels are filled, so simulation and calibration stay
            // out of the step time.
            const auto t0 = std::chrono::steady_clock::now();
            manager->ProcessData();
            stepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        }
        // Read before the window and graph exist, so their memory is not charged to the recording.
        const long after = ResidentKb();
        CWnd window;
        auto* widget = new QWidget;
        widget->resize(1200, 500);
        window.Own(widget);
        // Declared after the window, so it is destroyed first and the window it was created in
        // outlives it.
        CAllChannelsGraph graph(manager->GetTestAnalysis());
        graph.SetWindow(0);
        // Starting at 0 with the full sample count as width puts the whole record in view.
        graph.SetWindowWidth(manager->GetSampleCount());
        const auto t0 = std::chrono::steady_clock::now();
        graph.Create(&window);
        const double redrawMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        const double steps = limit / 3.0;
        // Three floats of 4 bytes per sample: for 864,000 samples that is 10,125 kB.
        const double floatsKb = 3.0 * limit * sizeof(float) / 1024.0;
        state.counters["us_per_step"] = stepSeconds / steps * 1e6;
        state.counters["ms_per_redraw"] = redrawMs;
        state.counters["added_kb"] = static_cast<double>(after - before);
        state.counters["floats_kb"] = floatsKb;
        state.counters["added_over_floats"] = static_cast<double>(after - before) / floatsKb;
        std::printf("samples a channel %d, %.2f us a step, %.1f ms a Raw Data redraw, %ld kB added for %.0f kB of "
                    "floats (%.2f x)\n",
                    manager->GetSampleCount(), stepSeconds / steps * 1e6, redrawMs, after - before, floatsKb,
                    (after - before) / floatsKb);
        manager->Reset();
    }
    // Teardown runs in the reverse order of the set-up, with the sample heap, created first,
    // destroyed last.
    CPLiftMgr::DeletePLiftMgr();
    CSensor_Mgr::DeleteSensor_Mgr();
    CSCH_Mgr::DeleteSCH_Mgr();
    ShutdownDataFramework();
    DestroySampleHeap();
}

} // namespace

// One iteration is a whole recording; without the fixed count the library would choose how often
// to repeat it.
BENCHMARK(BM_EightHoursAt30HzThenRawData)->Iterations(1)->Unit(benchmark::kMillisecond);

// The second entry must match the counter's name set in the benchmark, here the ratio of added
// memory to the floats' size.
BENCHMARK_LIMITS_MAIN({"BM_EightHoursAt30HzThenRawData", "added_over_floats", 2.0,
                       "the recording's memory under twice its floats"});
