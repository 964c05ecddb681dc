// What the data-set dialogs' scan reads of a file against opening it: the header of a data set
// of 20 million samples (one 185-hour record of three channels at 10 Hz and a 30 Hz channel
// beside it), then the whole data set as the data-set manager loads it. "header_over_load"
// is the header read's time over the full load's; it should stay below 0.01.
#include "BenchGoals.h"
#include "selection/datasets/CFAThread.h"

#include "app/session/CDataSet_Mgr.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CDataSet.h"
#include "model/test/CTest.h"
#include "model/test/CXData.h"
#include "platform/core/archive/CArchive.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"
#include "platform/ui/dialogs/UiScript.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Four channels of 5,000,000 doubles make 160 MB of samples. The assertion below holds the total,
// because the header-to-load ratio depends on how large the load is.
constexpr int32_t kPerChannel = 5'000'000;
constexpr int kChannels = 4;
static_assert(int64_t{kPerChannel} * kChannels == 20'000'000);

// Each benchmark holds one as a static, made before it calls TheDataSet, whose sample buffers are
// built while the heap exists. That lets any of the benchmarks run alone under a filter.
struct Heap {
    Heap() { CreateSampleHeap(); }
    ~Heap() { DestroySampleHeap(); }
};

// The workspace folder and the file name of the data set, written once.
struct Workspace {
    std::string folder;
    std::string name;
    // The error_code overload reports a failed removal instead of throwing, which would end the
    // program from inside a destructor.
    ~Workspace()
    {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

const Workspace& TheDataSet()
{
    static Workspace w;  // its files go when the program ends
    // The name is assigned last, so a non-empty one means the file was fully written. Had an
    // earlier call thrown halfway, the next would clear the folder and start over.
    if (!w.name.empty())
        return w;
    {
        w.folder = (std::filesystem::temp_directory_path() / "brindlemark_bench_header").string() + "/";
        std::filesystem::remove_all(w.folder);
        files::CreateFolder(path::Join(w.folder, "MyWells"));
        CDataSet_Mgr mgr;
        mgr.CreateDataSet();
        CDataSet* ds = mgr.GetDataSet();
        ds->SetDescription("Long plunger-lift record");
        CTest* test = ds->AddNewTest("PLUNGER_LIFT", "CYCLE");
        CAcqSet* set = test->AddNewAcqSet("PLIFT");
        std::vector<double> block(4096);
        for (int c = 0; c < kChannels; ++c) {
            CChannel* channel = set->AddChannel(c + 1, "CH" + std::to_string(c + 1), c == 3 ? 30.0 : 10.0, 1, 1e-6, 1e-6);
            auto buffer = std::make_unique<CXData>(kPerChannel, CXData::kDouble, CXData::kFixedMode);
            buffer->SetPersistent();
            // Fills the buffer in blocks of 4096: 1220 full ones and a last of 2880 make
            // 5,000,000. The sine runs on done + i, so it continues smoothly across blocks, and
            // the factor c + 1 gives each channel its own frequency.
            for (int32_t done = 0; done < kPerChannel;) {
                const int32_t n = std::min<int32_t>(4096, kPerChannel - done);
                for (int32_t i = 0; i < n; ++i)
                    block[static_cast<size_t>(i)] = 100.0 * std::sin((done + i) * 0.0003 * (c + 1));
                buffer->UpdateDoubles(block.data(), n);
                done += n;
            }
            channel->SetSignalData(std::move(buffer));
        }
        w.name = mgr.StoreNewDataSet(ds, w.folder, "MyWells", "Hawk 7");
    }
    return w;
}

double HeaderReadSeconds(const std::string& path)
{
    // The clock covers opening and closing the file as well as reading the header.
    const auto start = std::chrono::steady_clock::now();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    CFAThread::HeaderInfo info;
    {
        // The inner scope destroys the archive before fclose, so it never outlives the file it
        // reads from. Closing the archive is not enough: the FILE is closed separately here.
        CArchive ar(f, CArchive::load, 4096, path);
        CFAThread::ReadHeader(ar, info);
        ar.Close();
    }
    std::fclose(f);
    benchmark::DoNotOptimize(info.signature);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double FullLoadSeconds(const Workspace& ws)
{
    const auto start = std::chrono::steady_clock::now();
    // A new manager for each load, so no load starts with a data set held by the one before.
    CDataSet_Mgr mgr;
    UiScript quiet;  // a damaged file would ask; none is
    std::unique_ptr<CDataSet> ds = mgr.LoadDataSet(ws.folder, "MyWells", ws.name);
    benchmark::DoNotOptimize(ds.get());
    // Taken before ds is destroyed on return, so freeing the samples is not counted.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A steady clock never gives a negative duration, so -1 can only mean a failed load.
    if (!ds)
        return -1;
    return seconds;
}

void BM_HeaderRead(benchmark::State& state)
{
    static Heap heap;
    const Workspace& ws = TheDataSet();
    const std::string path = path::Join(path::Join(ws.folder, "MyWells"), ws.name);
    for (auto _ : state)
        state.SetIterationTime(HeaderReadSeconds(path));
}
// Manual time makes the library use the seconds passed to SetIterationTime. With no fixed
// iteration count, it repeats this short read until the figure settles.
BENCHMARK(BM_HeaderRead)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_FullLoad(benchmark::State& state)
{
    static Heap heap;
    const Workspace& ws = TheDataSet();
    for (auto _ : state) {
        const double seconds = FullLoadSeconds(ws);
        if (seconds < 0) {
            state.SkipWithError("the data set did not load");
            return;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_FullLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Both, side by side: the median of the header reads over the median of the loads.
void BM_HeaderOverLoad(benchmark::State& state)
{
    static Heap heap;
    const Workspace& ws = TheDataSet();
    const std::string path = path::Join(path::Join(ws.folder, "MyWells"), ws.name);
    std::vector<double> headers, loads;
    for (auto _ : state) {
        // Fifty header reads go with each load, so three iterations collect 150 header times and 3
        // load times.
        for (int i = 0; i < 50; ++i)
            headers.push_back(HeaderReadSeconds(path));
        loads.push_back(FullLoadSeconds(ws));
        // Only the load is reported as this benchmark's time; the header reads show up in the
        // counters alone.
        state.SetIterationTime(loads.back());
    }
    // Takes its vector by value, so sorting leaves the caller's order alone. It needs at least one
    // entry and picks index size / 2: the middle one of 3 loads, and for 150 header reads index
    // 75, the upper of the two middle values.
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double header = median(headers);
    const double load = median(loads);
    state.counters["header_us"] = header * 1e6;
    state.counters["load_ms"] = load * 1e3;
    // A header read of 500 us against a load of 100 ms gives 0.005, half the limit set below.
    state.counters["header_over_load"] = header / load;
    state.counters["file_MB"] = static_cast<double>(files::Size(path)) / 1e6;
}
BENCHMARK(BM_HeaderOverLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// The first two strings repeat the benchmark's name and its counter key, so renaming either above
// means changing it here too.
BENCHMARK_LIMITS_MAIN({"BM_HeaderOverLoad", "header_over_load", 0.01, "the header read under a hundredth of the full load"});
