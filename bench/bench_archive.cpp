// 100 MB of doubles written and read back three ways over a stream with the 64 KiB buffer every
// stored file gets (CStreamBuffer), from the same array into the same array: plain fwrite/fread in
// 4096-byte blocks (the archive's block size), the archive's run of numbers (CArchive::WriteNumbers
// and ReadNumbers, the path a record's samples and its arrays of numbers take: one block,
// straight through), and the archive one value at a time (`ar << d`, which records keep only for
// single fields). The array is made before any clock runs; nothing syncs to the disk. The rounds
// alternate the order, so no side always meets the cache another left. Prints each round's times
// and the median, lowest and highest of the archive's time over the plain path for both archive
// paths. The goal is on what records write: the run of numbers' median below 1.2; the one-value
// loop is reported as a figure (counters value_ratio_*), not a goal.
#include "BenchGoals.h"
#include "platform/core/archive/CArchive.h"
#include "platform/sys/files/CStreamBuffer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr size_t kCount = 100u * 1000 * 1000 / sizeof(double);
constexpr size_t kBlock = 4096;
constexpr double kGoal = 1.2;

using Clock = std::chrono::steady_clock;

std::string TempPath(const char* name)
{
    return (std::filesystem::temp_directory_path() / name).string();
}

double Since(Clock::time_point t0)
{
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// The same bytes in the archive's block size, each way; false when a call came short.
bool PlainRoundTrip(const std::string& path, const std::vector<double>& values, std::vector<double>& back)
{
    const auto* out = reinterpret_cast<const char*>(values.data());
    auto* in = reinterpret_cast<char*>(back.data());
    const size_t bytes = values.size() * sizeof(double);
    bool whole = true;
    CStreamBuffer buffer;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    buffer.Attach(f);
    for (size_t at = 0; at < bytes && whole; at += kBlock) {
        const size_t n = std::min(kBlock, bytes - at);
        whole = std::fwrite(out + at, 1, n, f) == n;
    }
    whole = std::fclose(f) == 0 && whole;
    f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    buffer.Attach(f);
    for (size_t at = 0; at < bytes && whole; at += kBlock) {
        const size_t n = std::min(kBlock, bytes - at);
        whole = std::fread(in + at, 1, n, f) == n;
    }
    std::fclose(f);
    return whole;
}

// Through the archive, the values as one run of numbers or one at a time.
bool ArchiveRoundTrip(const std::string& path, const std::vector<double>& values, std::vector<double>& back, bool run)
{
    CStreamBuffer buffer;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    buffer.Attach(f);
    {
        CArchive ar(f, CArchive::store, kBlock, path);
        if (run) {
            ar.WriteNumbers(values.data(), values.size());
        } else {
            for (double d : values)
                ar << d;
        }
        ar.Close();
    }
    const bool closed = std::fclose(f) == 0;
    f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    buffer.Attach(f);
    {
        CArchive ar(f, CArchive::load, kBlock, path);
        if (run) {
            ar.ReadNumbers(back.data(), back.size());
        } else {
            for (double& d : back)
                ar >> d;
        }
    }
    std::fclose(f);
    return closed;
}

// Median, lowest and highest.
struct Spread {
    double median = 0.0, low = 0.0, high = 0.0;
};

Spread SpreadOf(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t m = v.size();
    return {m % 2 ? v[m / 2] : 0.5 * (v[m / 2 - 1] + v[m / 2]), v.front(), v.back()};
}

void BM_Doubles100MB(benchmark::State& state)
{
    std::vector<double> values(kCount);
    for (size_t i = 0; i < kCount; ++i)
        values[i] = static_cast<double>(i) * 0.5;
    std::vector<double> back(kCount);
    enum Side { kPlain, kRun, kValues, kSides };
    const char* names[kSides] = {"plain", "run", "values"};
    const std::string paths[kSides] = {TempPath("bench_archive_plain.bin"), TempPath("bench_archive_run.bin"),
                                       TempPath("bench_archive_values.bin")};
    std::vector<double> runRatios, valueRatios;
    double total[kSides] = {};
    bool sound = true;
    for (auto _ : state) {
        double seconds[kSides] = {};
        // Each round starts from another side: plain, run, values; run, values, plain; ...
        const int first = static_cast<int>(runRatios.size() % kSides);
        for (int k = 0; k < kSides; ++k) {
            const int side = (first + k) % kSides;
            const std::string& path = paths[side];
            std::filesystem::remove(path);
            std::fill(back.begin(), back.end(), 0.0);
            const auto t0 = Clock::now();
            const bool ok =
                side == kPlain ? PlainRoundTrip(path, values, back) : ArchiveRoundTrip(path, values, back, side == kRun);
            seconds[side] = Since(t0);
            benchmark::DoNotOptimize(back.data());
            sound = sound && ok && std::memcmp(back.data(), values.data(), kCount * sizeof(double)) == 0;
        }
        // Both archive paths wrote the same bytes as the plain path.
        sound = sound && std::filesystem::file_size(paths[kRun]) == kCount * sizeof(double) &&
                std::filesystem::file_size(paths[kValues]) == kCount * sizeof(double);
        for (int side = 0; side < kSides; ++side)
            total[side] += seconds[side];
        runRatios.push_back(seconds[kRun] / seconds[kPlain]);
        valueRatios.push_back(seconds[kValues] / seconds[kPlain]);
        std::printf("round %zu (%s first): plain %.0f ms, run of numbers %.0f ms (%.2f), one value at a time %.0f ms "
                    "(%.2f)\n",
                    runRatios.size(), names[first], seconds[kPlain] * 1e3, seconds[kRun] * 1e3, runRatios.back(),
                    seconds[kValues] * 1e3, valueRatios.back());
    }
    for (const std::string& path : paths)
        std::filesystem::remove(path);
    const Spread runs = SpreadOf(runRatios), each = SpreadOf(valueRatios);
    const double rounds = static_cast<double>(state.iterations());
    state.counters["plain_s"] = total[kPlain] / rounds;
    state.counters["run_s"] = total[kRun] / rounds;
    state.counters["values_s"] = total[kValues] / rounds;
    state.counters["ratio_median"] = runs.median;
    state.counters["ratio_low"] = runs.low;
    state.counters["ratio_high"] = runs.high;
    state.counters["value_ratio_median"] = each.median;
    state.counters["value_ratio_low"] = each.low;
    state.counters["value_ratio_high"] = each.high;
    std::printf("archive / plain, the same bytes: run of numbers median %.2f (lowest %.2f, highest %.2f); "
                "one value at a time median %.2f (lowest %.2f, highest %.2f); %zu rounds\n",
                runs.median, runs.low, runs.high, each.median, each.low, each.high, runRatios.size());
    benchgoals::Check(sound, "bench_archive: every value read back as written, every file the same size");
    benchgoals::Check(runs.median < kGoal,
                      "bench_archive: the archive's run of numbers' median time under 1.2 times the plain path's");
}
BENCHMARK(BM_Doubles100MB)->Unit(benchmark::kMillisecond)->Iterations(6);

} // namespace

BENCHMARK_GOALS_MAIN();
