// One simulated hour of acquisition at 3840 Hz on eight channels, from the simulated USB
// instrument on its bus through the link, the driver's data threads and the channels' ring
// buffers, read as a page reads them. Each channel carries the sample index (modulo a
// million counts), so the reader sees at once whether a word was lost or came out of order.
// Prints the samples per channel of the hour (13,824,000 expected), the words the instrument
// sent against those that arrived (never more), dropped, missing and out-of-order words (0),
// resident memory after 10 and after 60 simulated minutes, and the speed-up over real time.
//
// The simulated clock's speed is the argument: `bench_acquisition --speed=60` runs the hour at
// 60 times real time. Without it the hour runs at 30, 60, 120, ... times real time until a
// speed loses a sample (or cannot keep up), and the last lines name the highest speed that
// lost none. The goal is the hour whole at 120 times real time (at the speed asked for, when
// one is): the program exits 1 when it is missed or when more samples arrived than were sent.
#include "BenchGoals.h"
#include "instrument/CDA_Mgr.h"
#include "instrument/usb/CModelVComm.h"
#include "instrument/usb/CModelVDrvr.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CXData.h"
#include "platform/sys/files/CProfileFile.h"
#include "platform/sys/CTimeScale.h"
#include "simulator/CSimK3Device.h"
#include "simulator/CSimScenario.h"
#include "simulator/CSimulatedInstrument.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr double kRate = 3840.0;
constexpr int kChannels = 8;
constexpr double kSeconds = 3600.0;
constexpr int64_t kWrap = 1000000;
constexpr double kFirstSpeed = 30.0;
constexpr double kLastSpeed = 3840.0;
constexpr double kGoalSpeed = 120.0;

// What the runs found: the highest speed without a lost sample, and whether one lost any.
struct Findings {
    double highestLossless = 0.0;
    bool lost = false;
    bool extra = false;
};

// What one channel's reader saw: every sample that came, those of the hour (indices below
// its length), and the words that did not follow the one before (a gap: words lost; a step
// back: a word repeated or out of order). The position follows the word that came.
struct Tally {
    int64_t received = 0;
    int64_t inHour = 0;
    int64_t position = 0;  // the index the next word should carry
    int64_t gaps = 0;      // indices skipped
    int64_t outOfOrder = 0;

    void Take(int64_t counts, int64_t total)
    {
        ++received;
        const int64_t expected = position % kWrap;
        if (counts != expected) {
            const int64_t ahead = (counts - expected + kWrap) % kWrap;
            if (ahead < kWrap / 2) {
                gaps += ahead;
                position += ahead;
            } else {
                ++outOfOrder;
                position -= kWrap - ahead;
            }
        }
        if (position < total)
            ++inHour;
        ++position;
    }
};
Findings g_findings;

long ResidentKb()
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

void BM_SimulatedHourAt3840HzOnEightChannels(benchmark::State& state, double speed)
{
    if (g_findings.lost) {
        state.SkipWithError("a lower speed already lost samples");
        return;
    }
    CreateSampleHeap();
    CTimeScale::SetSpeed(speed);
    const std::string dir = (std::filesystem::temp_directory_path() / "brindlemark-bench-acq").string();
    std::filesystem::create_directories(dir);
    CProfileFile profile(dir + "/brindlemark.ini");
    for (auto _ : state) {
        CSimulatedInstrument sim("Model K3", profile);
        if (!sim.Start()) {
            state.SkipWithError(sim.GetLastError().c_str());
            break;
        }
        const double step = sim.GetK3Device()->VoltsPerCount();
        for (int ch = 0; ch < kChannels; ++ch)
            sim.GetScenario()->SetGenerator(ch, [step](int64_t i, double) { return static_cast<double>(i % kWrap) * step; });
        CDA_Mgr mgr;
        mgr.SetDriverName("Model K3");
        mgr.SetNotifyWindow({});
        if (mgr.StartQZ() != 1) {
            state.SkipWithError("the simulated instrument did not start");
            break;
        }
        CAcqSet set("Bench");
        for (int ch = 0; ch < kChannels; ++ch) {
            CChannel* c = set.AddChannel(ch, "C", kRate, 1.0, 1.0, 1.0);
            c->SetVoltsMode();
            c->CreateSignalData(static_cast<int32_t>(kRate * 20), CXData::kDouble, CXData::kRingMode);
        }
        if (mgr.ProgramAcqInfo(&set) != 1 || mgr.StartAcq() != 1) {
            state.SkipWithError("the acquisition did not start");
            break;
        }
        auto* drv = dynamic_cast<CModelVDrvr*>(mgr.GetDriver());
        const auto total = static_cast<int64_t>(kRate * kSeconds);
        std::vector<Tally> tally(kChannels);
        long rss10 = 0, rss60 = 0;
        std::vector<double> page(static_cast<size_t>(kRate * 20));
        const auto readAll = [&](int ch) {
            CChannel* c = set.GetChannel(ch);
            Tally& t = tally[static_cast<size_t>(ch)];
            for (int32_t n; (n = c->ReadSignal(page.data(), static_cast<int32_t>(page.size()))) > 0;)
                for (int32_t k = 0; k < n; ++k)
                    t.Take(static_cast<int64_t>(std::llround(page[static_cast<size_t>(k)] / step)), total);
        };
        const auto start = std::chrono::steady_clock::now();
        // The page: every 100 simulated ms it takes what each channel holds.
        for (bool done = false; !done;) {
            std::this_thread::sleep_for(std::chrono::microseconds(static_cast<int64_t>(100000 / speed)));
            done = true;
            for (int ch = 0; ch < kChannels; ++ch) {
                readAll(ch);
                done = done && tally[static_cast<size_t>(ch)].position >= total;
            }
            if (rss10 == 0 && tally[0].position >= static_cast<int64_t>(kRate * 600))
                rss10 = ResidentKb();
            const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (elapsed * speed > 2.0 * kSeconds)
                break;  // far behind: report what came
        }
        rss60 = ResidentKb();
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        mgr.StopAcq();
        // What the instrument had sent when it stopped, against all that came of it.
        const int64_t sent = sim.GetK3Device()->GetWordsSent();
        int64_t arrived = 0, inHour = total, gaps = 0, outOfOrder = 0, ringDropped = 0, most = 0;
        for (int ch = 0; ch < kChannels; ++ch) {
            readAll(ch);
            const Tally& t = tally[static_cast<size_t>(ch)];
            arrived += t.received;
            most = std::max(most, t.received);
            inHour = std::min(inHour, t.inHour);
            gaps += t.gaps;
            outOfOrder += t.outOfOrder;
            ringDropped += set.GetChannel(ch)->GetSignalData()->GetDroppedCount();
        }
        const int64_t driverLost = drv ? drv->GetLostSamples() : 0;
        const int64_t dropped = driverLost + ringDropped;
        const int64_t sentPerChannel = (sent + kChannels - 1) / kChannels;
        mgr.StopQZ();
        std::printf("samples per channel in the hour: %lld (expected %lld)\n", static_cast<long long>(inHour),
                    static_cast<long long>(total));
        std::printf("words sent: %lld, arrived: %lld (most on one channel %lld, at most %lld a channel sent)\n",
                    static_cast<long long>(sent), static_cast<long long>(arrived), static_cast<long long>(most),
                    static_cast<long long>(sentPerChannel));
        std::printf("dropped words: %lld (driver and link %lld, channel buffers %lld), missing from the sequence: "
                    "%lld, out-of-order words: %lld\n",
                    static_cast<long long>(dropped), static_cast<long long>(driverLost),
                    static_cast<long long>(ringDropped), static_cast<long long>(gaps),
                    static_cast<long long>(outOfOrder));
        std::printf("resident memory: %ld kB at 10 min, %ld kB at 60 min (growth %.2f %%)\n", rss10, rss60,
                    rss10 > 0 ? 100.0 * (rss60 - rss10) / rss10 : 0.0);
        std::printf("speed-up over real time: %.1f\n", kSeconds / elapsed);
        state.counters["samples_per_channel"] = static_cast<double>(inHour);
        state.counters["dropped"] = static_cast<double>(dropped);
        state.counters["missing"] = static_cast<double>(gaps);
        state.counters["out_of_order"] = static_cast<double>(outOfOrder);
        state.counters["extra"] = static_cast<double>(std::max<int64_t>(0, arrived - sent));
        state.counters["rss_growth_pct"] = rss10 > 0 ? 100.0 * (rss60 - rss10) / rss10 : 0.0;
        state.counters["speedup"] = kSeconds / elapsed;
        const std::string at = " at " + std::to_string(std::lround(speed)) + "x";
        g_findings.extra = !benchgoals::Check(arrived <= sent && most <= sentPerChannel,
                                              "bench_acquisition: no more samples arrived than were sent" + at) ||
                           g_findings.extra;
        const bool whole = inHour >= total && dropped == 0 && gaps == 0 && outOfOrder == 0;
        if (whole)
            g_findings.highestLossless = std::max(g_findings.highestLossless, speed);
        else
            g_findings.lost = true;
    }
    CTimeScale::SetSpeed(1.0);
    DestroySampleHeap();
}

// The value of --speed=N, removed from the arguments; 0 without one.
double TakeSpeedArgument(int& argc, char** argv)
{
    double speed = 0.0;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--speed=", 0) == 0)
            speed = std::atof(arg.c_str() + 8);
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return speed;
}

} // namespace

int main(int argc, char** argv)
{
    const double asked = TakeSpeedArgument(argc, argv);
    if (asked < 0.0 || (asked > 0.0 && asked < 1.0)) {
        std::fprintf(stderr, "bench_acquisition: --speed must be at least 1\n");
        return 1;
    }
    std::vector<double> speeds;
    if (asked > 0.0)
        speeds.push_back(asked);
    else
        for (double s = kFirstSpeed; s <= kLastSpeed; s *= 2.0)
            speeds.push_back(s);
    for (double speed : speeds)
        benchmark::RegisterBenchmark(("BM_SimulatedHourAt3840HzOnEightChannels/speed:" + std::to_string(std::lround(speed))).c_str(),
                                     BM_SimulatedHourAt3840HzOnEightChannels, speed)
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    if (!benchgoals::Run(argc, argv))
        return 1;
    if (g_findings.highestLossless > 0.0)
        std::printf("highest speed with no lost sample: %.0f times real time\n", g_findings.highestLossless);
    else
        std::printf("no speed ran without a lost sample\n");
    // The goal: the hour whole at 120 times real time (or at the speed asked for).
    const double goal = asked > 0.0 ? asked : kGoalSpeed;
    benchgoals::Check(g_findings.highestLossless >= goal,
                      "bench_acquisition: the hour lossless at " + std::to_string(std::lround(goal)) + " times real time");
    return benchgoals::Report();
}
