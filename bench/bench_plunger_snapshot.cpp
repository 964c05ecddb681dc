// The continuous graph of a live plunger-lift page at a snapshot: the record so far at 30 Hz
// (the top rate) built into its frame and painted, in the first hour and in the eighth. Each channel page
// builds one at every snapshot, so a snapshot costs up to three of these; each must stay far
// inside a 60 Hz frame (16.7 ms) and must not grow with the record as a refill of it would.
// The counter samples is the record's length a channel at the end.
#include "PlungerBench.h"

#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CTest.h"
#include "model/test/CXData.h"
#include "modules/plungerlift/acquisition/CPLiftContinuousGraph.h"
#include "platform/ui/windows/CWnd.h"

#include <QWidget>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kHour = 3600 * 30;

void BM_ContinuousGraphAtASnapshot(benchmark::State& state)
{
    pliftbench::StartOffscreen();
    const int n = static_cast<int>(state.range(0)) * kHour;
    std::vector<float> tubing(static_cast<size_t>(n)), casing(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        tubing[static_cast<size_t>(i)] = static_cast<float>(100.0 + 40.0 * std::sin(i / 9000.0));
        casing[static_cast<size_t>(i)] = static_cast<float>(300.0 - i / 1800.0);
    }
    CTest test("PLUNGER_LIFT", "PLIFT");
    plifttest::AddPLiftSet(test, tubing, casing, nullptr);
    CChannel* channel = test.FindAcqSet("PLIFT")->FindChannelById(10);
    CWnd frame;
    auto* widget = new QWidget;
    widget->resize(700, 180);
    frame.Own(widget);
    widget->show();
    CPLiftContinuousGraph graph(nullptr, true);
    graph.SetSeconds(60.0);
    graph.SetSampleRate(30.0);
    graph.SetChannel(channel);
    // The snapshot's new minute arrives between builds, as in a live recording.
    constexpr int kInterval = 60 * 30;
    std::vector<float> minute(kInterval);
    graph.Create(&frame);
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < kInterval; ++i)
            minute[static_cast<size_t>(i)] = static_cast<float>(100.0 + 40.0 * std::sin((n + i) / 9000.0));
        CXData* data = channel->GetEngineeringData();
        (void)data->SetFloats(minute.data(), data->GetElementCount(), kInterval);
        state.ResumeTiming();
        graph.Create(&frame);
        widget->repaint();
        benchmark::ClobberMemory();
    }
    state.counters["samples"] = channel->GetEngineeringData()->GetElementCount();
    state.counters["frame_ms"] = 1000.0 / 60.0;
}

} // namespace

// The end of the first hour and of the eighth.
BENCHMARK(BM_ContinuousGraphAtASnapshot)->Arg(1)->Arg(8)->Iterations(20)->Unit(benchmark::kMillisecond);
