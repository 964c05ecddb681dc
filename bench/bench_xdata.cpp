// Cost of handing samples through a ring buffer against plain memcpy: 100 million 32-bit
// samples appended and read back in chunks of 4096, the way a driver thread and the
// interface pass them. The plain side copies the same chunks into a block of the ring's size
// and out again. The "ratio" counter is ring time / memcpy time.
#include "model/test/CXData.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <numeric>
#include <vector>

namespace {

constexpr int64_t kSamples = 100'000'000;
constexpr int32_t kChunk = 4096;
constexpr int32_t kRing = 16 * kChunk;

struct Chunks {
    std::vector<int32_t> in = std::vector<int32_t>(kChunk);
    std::vector<int32_t> out = std::vector<int32_t>(kChunk);
    Chunks() { std::iota(in.begin(), in.end(), 0); }
};

bool RunRing(CXData& ring, Chunks& c)
{
    bool ok = true;
    for (int64_t done = 0; done < kSamples; done += kChunk) {
        ok &= ring.UpdateInts(c.in.data(), kChunk) == 1;
        ok &= ring.GetInts(c.out.data(), kChunk) == kChunk;
    }
    return ok;
}

void RunMemcpy(std::vector<int32_t>& block, Chunks& c)
{
    size_t at = 0;
    for (int64_t done = 0; done < kSamples; done += kChunk) {
        std::memcpy(block.data() + at, c.in.data(), kChunk * sizeof(int32_t));
        benchmark::ClobberMemory();
        std::memcpy(c.out.data(), block.data() + at, kChunk * sizeof(int32_t));
        at = (at + kChunk) % block.size();
    }
}

struct Heap {
    Heap() { CreateSampleHeap(); }
    ~Heap() { DestroySampleHeap(); }
};

void BM_RingAppendRead(benchmark::State& state)
{
    Heap heap;
    CXData ring(kRing, CXData::kInt, CXData::kRingMode);
    Chunks c;
    for (auto _ : state) {
        if (!RunRing(ring, c))
            state.SkipWithError("ring refused or lost samples");
        benchmark::DoNotOptimize(c.out.data());
    }
    state.SetBytesProcessed(state.iterations() * kSamples * 4);
}
BENCHMARK(BM_RingAppendRead)->Unit(benchmark::kMillisecond);

void BM_PlainMemcpy(benchmark::State& state)
{
    std::vector<int32_t> block(kRing);
    Chunks c;
    for (auto _ : state) {
        RunMemcpy(block, c);
        benchmark::DoNotOptimize(c.out.data());
    }
    state.SetBytesProcessed(state.iterations() * kSamples * 4);
}
BENCHMARK(BM_PlainMemcpy)->Unit(benchmark::kMillisecond);

// Both in each iteration, timed separately, so the ratio comes from the same conditions.
void BM_RingToMemcpyRatio(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    Heap heap;
    CXData ring(kRing, CXData::kInt, CXData::kRingMode);
    std::vector<int32_t> block(kRing);
    Chunks c;
    double ringSeconds = 0.0, copySeconds = 0.0;
    bool ok = true;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        ok &= RunRing(ring, c);
        benchmark::DoNotOptimize(c.out.data());
        const auto t1 = Clock::now();
        RunMemcpy(block, c);
        benchmark::DoNotOptimize(c.out.data());
        const auto t2 = Clock::now();
        ringSeconds += std::chrono::duration<double>(t1 - t0).count();
        copySeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
    }
    state.counters["ratio"] = ringSeconds / copySeconds;
    if (!ok || c.out != c.in)
        state.SkipWithError("ring refused or lost samples");
}
BENCHMARK(BM_RingToMemcpyRatio)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
