// 100 MB of doubles written and read through the archive (4096-byte buffer, one value at a
// time, as records do) over a stream with the 64 KiB buffer every stored file gets
// (CStreamBuffer), and through plain fwrite/fread of the whole block. The counters give the
// archive's time over the plain path; it should stay below 1.2.
#include "platform/core/archive/CArchive.h"
#include "platform/sys/files/CStreamBuffer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr size_t kCount = 100u * 1000 * 1000 / sizeof(double);

const std::vector<double>& Values()
{
    static const std::vector<double> v = [] {
        std::vector<double> out(kCount);
        for (size_t i = 0; i < kCount; ++i)
            out[i] = static_cast<double>(i) * 0.5;
        return out;
    }();
    return v;
}

std::string TempPath(const char* name)
{
    return (std::filesystem::temp_directory_path() / name).string();
}

double PlainRoundTrip(const std::string& path, std::vector<double>& back)
{
    const auto t0 = std::chrono::steady_clock::now();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(Values().data(), sizeof(double), kCount, f);
    std::fclose(f);
    f = std::fopen(path.c_str(), "rb");
    const size_t got = std::fread(back.data(), sizeof(double), kCount, f);
    std::fclose(f);
    benchmark::DoNotOptimize(got);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double ArchiveRoundTrip(const std::string& path, std::vector<double>& back)
{
    const auto t0 = std::chrono::steady_clock::now();
    CStreamBuffer buffer;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    buffer.Attach(f);
    {
        CArchive ar(f, CArchive::store, 4096, path);
        for (double d : Values())
            ar << d;
        ar.Close();
    }
    std::fclose(f);
    f = std::fopen(path.c_str(), "rb");
    buffer.Attach(f);
    {
        CArchive ar(f, CArchive::load, 4096, path);
        for (double& d : back)
            ar >> d;
    }
    std::fclose(f);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_Doubles100MB(benchmark::State& state)
{
    const std::string path = TempPath("bench_archive.bin");
    std::vector<double> back(kCount);
    double plain = 0, archive = 0;
    for (auto _ : state) {
        plain += PlainRoundTrip(path, back);
        archive += ArchiveRoundTrip(path, back);
        benchmark::DoNotOptimize(back.data());
    }
    std::filesystem::remove(path);
    state.counters["plain_s"] = plain / static_cast<double>(state.iterations());
    state.counters["archive_s"] = archive / static_cast<double>(state.iterations());
    state.counters["ratio"] = archive / plain;
    std::printf("archive / plain fwrite+fread = %.2f\n", archive / plain);
}
BENCHMARK(BM_Doubles100MB)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
