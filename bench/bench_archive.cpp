// 100 MB of doubles written and read back through the archive (4096-byte block, one value at
// a time, as records do) and through plain fwrite/fread of the same 4096-byte blocks, both
// over a stream with the 64 KiB buffer every stored file gets (CStreamBuffer), from the same
// array into the same array. The array is made before any clock runs; neither side syncs to
// the disk. The rounds alternate which side goes first, so neither always meets the cache the
// other left. Prints the archive's time over the plain path for each round and their median,
// lowest and highest; the goal is a median below 1.2.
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

bool ArchiveRoundTrip(const std::string& path, const std::vector<double>& values, std::vector<double>& back)
{
    CStreamBuffer buffer;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    buffer.Attach(f);
    {
        CArchive ar(f, CArchive::store, kBlock, path);
        for (double d : values)
            ar << d;
        ar.Close();
    }
    const bool closed = std::fclose(f) == 0;
    f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    buffer.Attach(f);
    {
        CArchive ar(f, CArchive::load, kBlock, path);
        for (double& d : back)
            ar >> d;
    }
    std::fclose(f);
    return closed;
}

void BM_Doubles100MB(benchmark::State& state)
{
    std::vector<double> values(kCount);
    for (size_t i = 0; i < kCount; ++i)
        values[i] = static_cast<double>(i) * 0.5;
    std::vector<double> back(kCount);
    const std::string plainPath = TempPath("bench_archive_plain.bin");
    const std::string archivePath = TempPath("bench_archive_archive.bin");
    std::vector<double> ratios;
    double plainTotal = 0.0, archiveTotal = 0.0;
    bool sound = true;
    for (auto _ : state) {
        double plain = 0.0, archive = 0.0;
        const bool plainFirst = ratios.size() % 2 == 0;
        for (int side = 0; side < 2; ++side) {
            const bool isPlain = (side == 0) == plainFirst;
            const std::string& path = isPlain ? plainPath : archivePath;
            std::filesystem::remove(path);
            std::fill(back.begin(), back.end(), 0.0);
            const auto t0 = Clock::now();
            const bool ok = isPlain ? PlainRoundTrip(path, values, back) : ArchiveRoundTrip(path, values, back);
            (isPlain ? plain : archive) = Since(t0);
            benchmark::DoNotOptimize(back.data());
            sound = sound && ok && std::memcmp(back.data(), values.data(), kCount * sizeof(double)) == 0;
        }
        plainTotal += plain;
        archiveTotal += archive;
        ratios.push_back(archive / plain);
        std::printf("round %zu (%s first): plain %.0f ms, archive %.0f ms, ratio %.2f\n", ratios.size(),
                    plainFirst ? "plain" : "archive", plain * 1e3, archive * 1e3, ratios.back());
    }
    std::filesystem::remove(plainPath);
    std::filesystem::remove(archivePath);
    std::vector<double> sorted = ratios;
    std::sort(sorted.begin(), sorted.end());
    const size_t m = sorted.size();
    const double median = m % 2 ? sorted[m / 2] : 0.5 * (sorted[m / 2 - 1] + sorted[m / 2]);
    const double runs = static_cast<double>(state.iterations());
    state.counters["plain_s"] = plainTotal / runs;
    state.counters["archive_s"] = archiveTotal / runs;
    state.counters["ratio_median"] = median;
    state.counters["ratio_low"] = sorted.front();
    state.counters["ratio_high"] = sorted.back();
    std::printf("archive / plain, same 4096-byte calls: median %.2f (lowest %.2f, highest %.2f, %zu rounds)\n",
                median, sorted.front(), sorted.back(), m);
    benchgoals::Check(sound, "bench_archive: every value read back as written");
    benchgoals::Check(median < kGoal, "bench_archive: the archive's median time under 1.2 times the plain path's");
}
BENCHMARK(BM_Doubles100MB)->Unit(benchmark::kMillisecond)->Iterations(6);

} // namespace

BENCHMARK_GOALS_MAIN();
