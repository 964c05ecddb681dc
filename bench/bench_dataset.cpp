// Writing and reading a large data-set file against a plain copy of a file of the same size.
//
// The data set holds 20 million double samples (160 MB): a 200,000-second plunger-lift
// record of three channels at 30 Hz (18 million) beside a hundred 20-second acoustic shots
// at 1000 Hz (2 million). Saving goes through a temporary file renamed over the old one and
// flushed to the disk, as every data-set save does; the plain copy reads the same number of
// bytes in 4096-byte blocks and writes them with the same flush and rename.
//
// Load memory is measured once, in a child process whose high-water mark starts at the
// size of a process that holds no samples: "load_peak_ratio" is the growth of the peak
// resident set while loading over the sample bytes (it should stay below 1.5), and
// "load_heap_ratio" the heap bytes the loaded data set holds over the sample bytes. Save
// memory is measured the same way ("save_extra_ratio", below 0.1).
#include "BenchGoals.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CDataSet.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "model/test/CXData.h"
#include "platform/core/archive/CArchive.h"
#include "platform/sys/files/CAtomicFile.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t kLiftSeconds = 200'000;
constexpr int32_t kLiftRate = 30;
constexpr int kShots = 100;
constexpr int32_t kShotSamples = 20 * 1000;
constexpr int64_t kSamples = int64_t{3} * kLiftSeconds * kLiftRate + int64_t{kShots} * kShotSamples;
constexpr int64_t kSampleBytes = kSamples * 8;
static_assert(kSamples == 20'000'000);

struct Heap {
    Heap() { CreateSampleHeap(); }
    ~Heap() { DestroySampleHeap(); }
};

std::string PathOf(const char* name)
{
    return (std::filesystem::temp_directory_path() / name).string();
}

void AddChannel(CAcqSet* set, int32_t number, const char* name, double rate, int32_t count, double scale)
{
    CChannel* channel = set->AddChannel(number, name, rate, 1, 1e-6, 1e-6);
    auto buffer = std::make_unique<CXData>(count, CXData::kDouble, CXData::kFixedMode);
    buffer->SetPersistent();
    std::vector<double> block(4096);
    for (int32_t done = 0; done < count;) {
        const int32_t n = std::min<int32_t>(4096, count - done);
        for (int32_t i = 0; i < n; ++i)
            block[static_cast<size_t>(i)] = scale * std::sin((done + i) * 0.001);
        buffer->UpdateDoubles(block.data(), n);
        done += n;
    }
    channel->SetSignalData(std::move(buffer));
}

std::unique_ptr<CDataSet> MakeDataSet()
{
    auto ds = std::make_unique<CDataSet>();
    ds->SetWellData(std::make_unique<CWellData>());
    CTest* lift = ds->AddNewTest("PLUNGER_LIFT", "CYCLE");
    CAcqSet* set = lift->AddNewAcqSet("PLIFT");
    const int32_t liftCount = kLiftSeconds * kLiftRate;
    AddChannel(set, 1, "CASING", kLiftRate, liftCount, 350.0);
    AddChannel(set, 2, "TUBING", kLiftRate, liftCount, 300.0);
    AddChannel(set, 3, "FLOW", kLiftRate, liftCount, 80.0);
    for (int s = 0; s < kShots; ++s) {
        CTest* shot = ds->AddNewTest("ACCOUSTIC", "SINGLESHOT");
        AddChannel(shot->AddNewAcqSet("SHOT"), 0, "MIC", 1000.0, kShotSamples, 1.0);
    }
    return ds;
}

void Save(CDataSet& ds, const std::string& path)
{
    CAtomicFile out(path);
    CArchive ar(out.GetFile(), CArchive::store, 4096, path);
    ds.Serialize(ar);
    ar.Close();
    out.Commit();
}

std::unique_ptr<CDataSet> Load(const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return nullptr;
    auto ds = std::make_unique<CDataSet>();
    ds->SetWellData(std::make_unique<CWellData>());
    CArchive ar(f, CArchive::load, 4096, path);
    ds->Serialize(ar);
    ar.Close();
    std::fclose(f);
    return ds;
}

// The same bytes through the same kind of file, without any record.
bool PlainCopy(const std::string& from, const std::string& to)
{
    std::FILE* in = std::fopen(from.c_str(), "rb");
    if (!in)
        return false;
    CAtomicFile out(to);
    std::vector<char> block(4096);
    size_t n = 0;
    bool ok = true;
    while ((n = std::fread(block.data(), 1, block.size(), in)) > 0)
        ok &= std::fwrite(block.data(), 1, n, out.GetFile()) == n;
    std::fclose(in);
    if (ok)
        out.Commit();
    return ok;
}

int64_t FileSize(const std::string& path)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return ec ? -1 : static_cast<int64_t>(size);
}

// The file every benchmark reads: written once, and removed when the program ends, so no run
// leaves 160 MB in the temporary folder.
struct SharedDataSetFile {
    const std::string path = PathOf("bench_dataset.001");
    SharedDataSetFile()
    {
        Heap heap;
        Save(*MakeDataSet(), path);
    }
    ~SharedDataSetFile() { std::filesystem::remove(path); }
    SharedDataSetFile(const SharedDataSetFile&) = delete;
    SharedDataSetFile& operator=(const SharedDataSetFile&) = delete;
};

const std::string& DataSetFile()
{
    static const SharedDataSetFile file;
    return file.path;
}

void BM_SaveDataSet(benchmark::State& state)
{
    Heap heap;
    std::unique_ptr<CDataSet> ds = MakeDataSet();
    const std::string path = PathOf("bench_dataset_save.001");
    for (auto _ : state)
        Save(*ds, path);
    state.SetBytesProcessed(state.iterations() * FileSize(path));
    state.counters["MB"] = static_cast<double>(FileSize(path)) / 1e6;
    std::filesystem::remove(path);
}
BENCHMARK(BM_SaveDataSet)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LoadDataSet(benchmark::State& state)
{
    const std::string& path = DataSetFile();
    Heap heap;
    for (auto _ : state) {
        std::unique_ptr<CDataSet> ds = Load(path);
        if (!ds || ds->GetTestCount() != kShots + 1)
            state.SkipWithError("data set did not load");
        benchmark::DoNotOptimize(ds.get());
    }
    state.SetBytesProcessed(state.iterations() * FileSize(path));
}
BENCHMARK(BM_LoadDataSet)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PlainFileCopy(benchmark::State& state)
{
    const std::string& path = DataSetFile();
    const std::string copy = PathOf("bench_dataset_copy.001");
    for (auto _ : state) {
        if (!PlainCopy(path, copy))
            state.SkipWithError("copy failed");
    }
    state.SetBytesProcessed(state.iterations() * FileSize(path));
    std::filesystem::remove(copy);
}
BENCHMARK(BM_PlainFileCopy)->Unit(benchmark::kMillisecond)->Iterations(3);

long PeakKb()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

size_t HeapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Runs the measurement in a child process, whose high-water mark starts at the size of a
// process that holds no samples; false when the child failed.
bool MeasureInChild(const std::function<bool(double (&)[2])>& measure, double (&ratios)[2])
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        double result[2] = {-1, -1};
        if (!measure(result))
            result[0] = -1;
        const bool sent = write(fds[1], result, sizeof result) == static_cast<ssize_t>(sizeof result);
        _exit(sent ? 0 : 1);
    }
    close(fds[1]);
    const bool got = read(fds[0], ratios, sizeof ratios) == static_cast<ssize_t>(sizeof ratios);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return got && ratios[0] >= 0;
}

// Runs once; the counters carry the result.
void BM_LoadPeakMemory(benchmark::State& state)
{
    const std::string& path = DataSetFile();
    double ratios[2] = {-1, -1};
    for (auto _ : state) {
        const bool measured = MeasureInChild(
            [&path](double (&result)[2]) {
                Heap heap;
                const long peakBefore = PeakKb();
                const size_t heapBefore = HeapBytes();
                std::unique_ptr<CDataSet> ds = Load(path);
                const size_t heapAfter = HeapBytes();
                const long peakAfter = PeakKb();
                if (!ds)
                    return false;
                result[0] = static_cast<double>(peakAfter - peakBefore) * 1024.0 / kSampleBytes;
                result[1] = static_cast<double>(heapAfter - heapBefore) / kSampleBytes;
                return true;
            },
            ratios);
        if (!measured)
            state.SkipWithError("the loading child failed");
    }
    state.counters["load_peak_ratio"] = ratios[0];
    state.counters["load_heap_ratio"] = ratios[1];
    state.counters["sample_MB"] = static_cast<double>(kSampleBytes) / 1e6;
}
BENCHMARK(BM_LoadPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// Runs once: "save_extra_ratio" is the growth of the peak resident set while a held data set
// is saved, over its sample bytes. The samples are written straight from their buffers, so it
// should stay below 0.1.
void BM_SavePeakMemory(benchmark::State& state)
{
    double ratios[2] = {-1, -1};
    for (auto _ : state) {
        const bool measured = MeasureInChild(
            [](double (&result)[2]) {
                Heap heap;
                std::unique_ptr<CDataSet> ds = MakeDataSet();
                const std::string path = PathOf("bench_dataset_peak.001");
                const long peakBefore = PeakKb();
                Save(*ds, path);
                const long peakAfter = PeakKb();
                std::filesystem::remove(path);
                result[0] = static_cast<double>(peakAfter - peakBefore) * 1024.0 / kSampleBytes;
                result[1] = 0;
                return true;
            },
            ratios);
        if (!measured)
            state.SkipWithError("the saving child failed");
    }
    state.counters["save_extra_ratio"] = ratios[0];
    state.counters["sample_MB"] = static_cast<double>(kSampleBytes) / 1e6;
}
BENCHMARK(BM_SavePeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_LIMITS_MAIN({"BM_LoadPeakMemory", "load_peak_ratio", 1.5, "the load's peak growth under 1.5 times the sample bytes"});
