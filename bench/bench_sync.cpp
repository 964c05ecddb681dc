// The wait objects under many waiters: a ping-pong between two threads over two auto-reset
// events while N other threads sit blocked on events of their own (a driver's reply wait, the
// save-busy event, the scheduler's and the acquisition threads' stop events). A signal should
// wake only the threads waiting on that object, so the round trip should not grow with N.
#include "platform/sys/sync/CEvent.h"
#include "platform/sys/CWinThread.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <vector>

namespace {

void BM_PingPongBesideIdleWaiters(benchmark::State& state)
{
    const auto idle = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<CEvent>> stops;
    std::vector<std::unique_ptr<CWinThread>> sleepers;
    for (int i = 0; i < idle; ++i) {
        stops.push_back(std::make_unique<CEvent>(false, true));
        CEvent* stop = stops.back().get();
        sleepers.push_back(std::make_unique<CWinThread>([stop]() -> uint32_t {
            stop->Lock();
            return 0;
        }));
        sleepers.back()->CreateThread();
    }

    CEvent ping(false, false);
    CEvent pong(false, false);
    std::atomic<bool> quit{false};
    CWinThread partner([&]() -> uint32_t {
        for (;;) {
            ping.Lock();
            if (quit)
                return 0;
            pong.SetEvent();
        }
    });
    partner.CreateThread();

    for (auto _ : state) {
        ping.SetEvent();
        pong.Lock();
    }
    quit = true;
    ping.SetEvent();
    partner.Join();
    for (auto& stop : stops)
        stop->SetEvent();
    for (auto& sleeper : sleepers)
        sleeper->Join();
    state.counters["idle_waiters"] = idle;
}
BENCHMARK(BM_PingPongBesideIdleWaiters)->Arg(0)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
