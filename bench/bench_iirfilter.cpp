// Cost of the channel filter against a plain loop doing the same multiply-adds: an
// order-8 band-pass over 10 million samples. The "ratio" counter is filter time / loop time.
#include "model/test/CIirFilter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace {

constexpr int kSamples = 10'000'000;
constexpr int kOrder = 8;

const std::vector<double>& Input()
{
    static const std::vector<double> input = [] {
        std::vector<double> v(kSamples);
        for (int i = 0; i < kSamples; ++i)
            v[i] = std::sin(0.05 * i) + 0.3 * std::sin(1.9 * i);
        return v;
    }();
    return input;
}

CIirFilter MakeFilter()
{
    CIirFilter f;
    f.Setup("BP", kOrder, 250, 5, 20);
    return f;
}

void RunFilter(CIirFilter& f, std::vector<double>& out)
{
    f.Design(); // fresh histories, as for a new acquisition
    f.NormalizeGain(nullptr, 0);
    f.Filter(Input().data(), kSamples, out.data());
}

// The same difference equation straight on the arrays: kOrder zeros in front of input and
// output stand for the empty histories, so no shifting is needed.
void RunPlainLoop(const double* b, const double* a, std::vector<double>& x, std::vector<double>& y)
{
    for (int i = kOrder; i < kSamples + kOrder; ++i) {
        double forward = 0.0;
        for (int j = 0; j <= kOrder; ++j)
            forward += b[j] * x[i - j];
        double feedback = 0.0;
        for (int j = 1; j <= kOrder; ++j)
            feedback += a[j] * y[i - j];
        y[i] = forward - feedback;
    }
}

struct PlainLoopData
{
    double b[kOrder + 1], a[kOrder + 1];
    std::vector<double> x, y;
    PlainLoopData() : x(kSamples + kOrder, 0.0), y(kSamples + kOrder, 0.0)
    {
        const CIirFilter f = MakeFilter();
        for (int j = 0; j <= kOrder; ++j) {
            b[j] = f.GetNumerator(j);
            a[j] = f.GetDenominator(j);
        }
        std::copy(Input().begin(), Input().end(), x.begin() + kOrder);
    }
};

void BM_IirFilterBandPass8(benchmark::State& state)
{
    Input(); // built once, outside the timing
    CIirFilter f = MakeFilter();
    std::vector<double> out(kSamples);
    for (auto _ : state) {
        RunFilter(f, out);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_IirFilterBandPass8)->Unit(benchmark::kMillisecond);

void BM_PlainLoopBandPass8(benchmark::State& state)
{
    PlainLoopData d;
    for (auto _ : state) {
        RunPlainLoop(d.b, d.a, d.x, d.y);
        benchmark::DoNotOptimize(d.y.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_PlainLoopBandPass8)->Unit(benchmark::kMillisecond);

// Both in each iteration, timed separately, so the ratio comes from the same conditions.
void BM_FilterToPlainLoopRatio(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    CIirFilter f = MakeFilter();
    std::vector<double> out(kSamples);
    PlainLoopData d;
    double filterSeconds = 0.0, loopSeconds = 0.0;
    bool same = true;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        RunFilter(f, out);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
        const auto t1 = Clock::now();
        RunPlainLoop(d.b, d.a, d.x, d.y);
        benchmark::DoNotOptimize(d.y.data());
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        filterSeconds += std::chrono::duration<double>(t1 - t0).count();
        loopSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
        same = same && out[kSamples - 1] == d.y[kSamples + kOrder - 1];
    }
    state.counters["ratio"] = filterSeconds / loopSeconds;
    if (!same)
        state.SkipWithError("filter and plain loop disagree");
}
BENCHMARK(BM_FilterToPlainLoopRatio)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
