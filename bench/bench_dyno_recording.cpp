// A 30-minute timed dynamometer recording at 480 Hz on the simulated K3, on the scaled clock:
// the horseshoe sheet records load, acceleration, power and current until the driver reports
// the capture count (864,000 samples a channel). Prints the samples each channel holds, the
// samples the recording's buffers dropped, and the bytes they hold per sample recorded (8 for
// a double: memory proportional to the samples). The engineering-unit rings of the live charts
// (3,000 values each) are counted apart: nobody reads them here, so they overwrite their oldest
// values, which the recording never needed.
#include "modules/dynamometer/acquisition/sheets/CDynHTAcqSheet.h"
#include "instrument/DynAcqSettings.h"

#include "app/session/CProfileMgr.h"
#include "app/session/CSession_Mgr.h"
#include "framework/data/DataFramework.h"
#include "instrument/CDA_Mgr.h"
#include "instrument/CSCH_Mgr.h"
#include "instrument/CSensor_Mgr.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CSensor.h"
#include "model/test/CXData.h"
#include "platform/sys/files/CProfileFile.h"
#include "platform/sys/CTimeScale.h"
#include "simulator/CSimulatedInstrument.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace {

constexpr double kSeconds = 30.0 * 60.0;
constexpr int kRate = 480;
constexpr double kClockSpeed = 60.0;  // 30 minutes in 30 seconds

void BM_ThirtyMinutesAt480Hz(benchmark::State& state)
{
    static int argc = 1;
    static char name[] = "bench_dyno_recording";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication app(argc, argv);
    const std::string dir = (std::filesystem::temp_directory_path() / "brindlemark-bench-dynrec").string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    InitDataFramework();
    CreateSampleHeap();
    CTimeScale::SetSpeed(kClockSpeed);
    CProfileMgr::CreateProfileMgr(dir + "/brindlemark.ini");
    CSCH_Mgr::CreateSCH_Mgr();
    CDA_Mgr* da = CDA_Mgr::CreateDA_Mgr();
    da->SetWaitFunction([](uint32_t) {});
    CSensor_Mgr* sensors = CSensor_Mgr::CreateSensor_Mgr();
    CSession_Mgr::CreateSession_Mgr();
    CProfileFile profile(dir + "/brindlemark.ini");
    profile.WriteProfileString("Simulator", "Scenario", "dynamometer");
    CSensor* sensor = sensors->CreateSensor("HT480", "DYN");
    for (int i : {0, 1, 5})
        sensor->SetCoefficient(i, i == 5 ? 2.0 : 1.5);
    sensor->SetZeroOffset(0.01);
    sensors->SelectSensor("DYNA", "HT480");
    CSimulatedInstrument sim("Model K3", profile);
    if (!sim.Start()) {
        state.SkipWithError(sim.GetLastError().c_str());
        return;
    }
    da->SetDriverName("Model K3");
    da->SetNotifyWindow({});
    DynAcqSettings::Get().sampleRate = kRate;

    for (auto _ : state) {
        auto sheet = std::make_unique<CDynHTAcqSheet>(nullptr, 0);
        CAcqSet* set = sheet->GetAcqSet();
        if (!set) {
            state.SkipWithError("no acquisition set");
            break;
        }
        sheet->SetRecordLength(kSeconds);
        const int target = static_cast<int>(kRate * kSeconds);
        const auto t0 = std::chrono::steady_clock::now();
        sheet->StartTimedRecording();
        // The driver stops each channel at the target; waits end when all hold it (or after
        // twice the scaled recording time).
        const auto limit = t0 + std::chrono::duration<double>(2.0 * kSeconds / kClockSpeed + 10.0);
        auto done = [&] {
            for (int i = 0; i < set->GetChannelCount(); ++i)
                if (set->GetChannel(i)->GetSignalCount() < target)
                    return false;
            return true;
        };
        while (!done() && std::chrono::steady_clock::now() < limit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            CSCH_Mgr::GetSCH_Mgr()->Dispatch(CSCH_Mgr::kKeyNewData);
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        int64_t dropped = 0, bytes = 0, samples = 0, liveDropped = 0, liveBytes = 0;
        for (int i = 0; i < set->GetChannelCount(); ++i) {
            const CChannel* ch = set->GetChannel(i);
            if (const CXData* signal = ch->GetSignalData()) {
                dropped += signal->GetDroppedCount();
                bytes += signal->GetCapacityBytes();
            }
            if (const CXData* live = ch->GetEngineeringData()) {
                liveDropped += live->GetDroppedCount();
                liveBytes += live->GetCapacityBytes();
            }
            samples += ch->GetSignalCount();
            std::printf("%-8s %d samples of %d\n", ch->GetName().c_str(), ch->GetSignalCount(), target);
        }
        const double perSample = samples ? static_cast<double>(bytes) / samples : 0.0;
        std::printf("recording: %lld samples dropped, %.2f bytes held per sample; live rings: %lld kB, %lld "
                    "values overwritten unread; %.1f s on the wall for %.0f s recorded\n",
                    static_cast<long long>(dropped), perSample, static_cast<long long>(liveBytes / 1024),
                    static_cast<long long>(liveDropped), wall, kSeconds);
        state.counters["samples_per_channel"] =
            set->GetChannelCount() ? static_cast<double>(samples) / set->GetChannelCount() : 0.0;
        state.counters["dropped"] = static_cast<double>(dropped);
        state.counters["bytes_per_sample"] = perSample;
        sheet->StopAcquisition();
        sheet.reset();
    }
    da->StopQZ();
    sim.Stop();
    CSession_Mgr::DeleteSession_Mgr();
    CSensor_Mgr::DeleteSensor_Mgr();
    CDA_Mgr::DeleteDA_Mgr();
    CSCH_Mgr::DeleteSCH_Mgr();
    CProfileMgr::DeleteProfileMgr();
    CTimeScale::SetSpeed(1.0);
    DestroySampleHeap();
    ShutdownDataFramework();
}

BENCHMARK(BM_ThirtyMinutesAt480Hz)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
