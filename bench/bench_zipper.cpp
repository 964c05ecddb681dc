// Zipping a large data file: throughput and how far the peak resident memory rises above
// what it was at the start (the archive must stream, never hold the file).
#include "selection/transfer/CZipper.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr size_t kFileBytes = 200u * 1024u * 1024u;

long StatusKb(const char* key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(in, line))
        if (line.rfind(prefix, 0) == 0)
            return std::stol(line.substr(prefix.size()));
    return -1;
}

// Lets the peak start again from the present resident size.
void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// A trace of 16-bit samples: a slow wave with noise, as a recorded channel looks.
void WriteDataFile(const std::string& path)
{
    std::ofstream out(path, std::ios::binary);
    std::vector<int16_t> block(64 * 1024);
    uint32_t noise = 12345;
    size_t written = 0;
    for (size_t n = 0; written < kFileBytes; ++n) {
        for (size_t i = 0; i < block.size(); ++i) {
            noise = noise * 1664525u + 1013904223u;
            const double t = static_cast<double>(n * block.size() + i) / 2000.0;
            block[i] = static_cast<int16_t>(8000.0 * std::sin(t) + static_cast<int>(noise >> 26));
        }
        out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size() * 2));
        written += block.size() * 2;
    }
}

void BM_ZipLargeDataSet(benchmark::State& state)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "brindlemark_bench_zipper";
    std::filesystem::create_directories(dir);
    const std::string source = (dir / "Hawk 7.001").string();
    const std::string archive = (dir / "Hawk 7.zip").string();
    WriteDataFile(source);
    for (auto _ : state) {
        ResetPeak();
        const long startKb = StatusKb("VmRSS");
        const auto begin = std::chrono::steady_clock::now();
        CZipper zip;
        const bool ok = zip.Open(archive) && zip.AddFile(source, true) && zip.Close();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        const long peakKb = StatusKb("VmHWM");
        if (!ok)
            state.SkipWithError("zip failed");
        const double mb = static_cast<double>(kFileBytes) / (1024.0 * 1024.0);
        std::printf("zipped %.0f MB in %.2f s: %.1f MB/s; peak memory %ld kB above the start (limit 16384 kB)\n", mb,
                    seconds, mb / seconds, peakKb - startKb);
        state.counters["MB_per_s"] = mb / seconds;
        state.counters["peak_rise_kB"] = static_cast<double>(peakKb - startKb);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ZipLargeDataSet)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
