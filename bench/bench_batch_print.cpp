// Batch printing many data sets into one PDF, as the report wizard's batch print runs it: each
// data set of a group holds an acoustic shot (a 20-second trace at 1000 Hz), every acoustic
// report part chosen, each loaded, analysed and printed in its turn. 20 and 80 data sets show
// how it grows. Counters: ms_per_data_set, pdf_kB. Measured about 50 ms a data set (1 s for
// 20, 3.8 s for 80): the batch job runs under a progress box with Cancel.
#include "../tests/acoustic/ShotFixture.h"

#include "app/session/CDataSet_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "framework/data/DataFramework.h"
#include "io/batchprint/CBatchPrint_Mgr.h"
#include "model/analysis/CTestAnalysis.h"
#include "model/test/CDataSet.h"
#include "platform/gdi/CPrintJob.h"
#include "welldata/CWellDataDO_Mgr.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr const char* kGroup = "North Field";

void StartOffscreen()
{
    static int argc = 1;
    static char name[] = "bench_batch_print";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
}

void BM_BatchPrintOfManyDataSets(benchmark::State& state)
{
    StartOffscreen();
    const int count = static_cast<int>(state.range(0));
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("bench-batch-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "ws" / kGroup);
    const std::string ws = (root / "ws").string() + "/";
    CreateSampleHeap();
    InitDataFramework();
    CWellDataDO_Mgr::CreateWellDataDO_Mgr();
    CSession_Mgr* session = CSession_Mgr::CreateSession_Mgr();
    session->GetWS_Mgr()->SetWorkSpace(ws);
    const auto shot = acoustictest::DefaultShot();
    const std::vector<double> trace = CShotGenerator(shot).Generate();
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        CWellData record;
        acoustictest::FillWell(record);
        record.m_strWellName = "Well " + std::to_string(i);
        CDataSet ds;
        ds.BorrowWellData(&record);
        CTest* test = ds.AddNewTest("ACCOUSTIC", "SINGLESHOT");
        acoustictest::AddTrace(*test, trace, shot.sampleRate, false);
        (void)test->GetTestAnalysis();  // an analysed test: the batch prints only those
        CDataSet_Mgr writer;
        names.push_back(writer.StoreNewDataSet(&ds, ws, kGroup, record.m_strWellName));
    }
    CBatchPrint_Mgr* batch = CBatchPrint_Mgr::CreateBatchPrint_Mgr();
    CTestAnalysis::SetPrintPositionSource([batch] { return batch->NextPrintPosition(); });
    double ms = 0.0;
    for (auto _ : state) {
        batch->GetList().RemoveAll();
        for (const std::string& name : names)
            batch->GetList().Add(kGroup, name, 0);
        batch->SetPrintOptions(CBatchPrint_Mgr::kAcousticMask);
        const auto t0 = std::chrono::steady_clock::now();
        batch->BeginBatch();
        benchmark::DoNotOptimize(CPrintJob::PrintToPdf(*batch, (root / "batch.pdf").string(), true));
        batch->EndBatch();
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["pdf_kB"] = static_cast<double>(std::filesystem::file_size(root / "batch.pdf")) / 1024.0;
    state.counters["ms_per_data_set"] = ms / static_cast<double>(state.iterations()) / count;
    state.counters["total_ms"] = ms / static_cast<double>(state.iterations());
    state.SetLabel(std::to_string(count) + " data sets");
    CTestAnalysis::SetPrintPositionSource({});
    CBatchPrint_Mgr::DeleteBatchPrint_Mgr();
    CSession_Mgr::DeleteSession_Mgr();
    CWellDataDO_Mgr::DeleteWellDataDO_Mgr();
    ShutdownDataFramework();
    DestroySampleHeap();
    std::filesystem::remove_all(root);
}

} // namespace

BENCHMARK(BM_BatchPrintOfManyDataSets)->Arg(20)->Arg(80)->Unit(benchmark::kMillisecond)->Iterations(2);
