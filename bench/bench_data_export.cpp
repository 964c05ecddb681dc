// The data export's summary over many wells, as the wizard's Finish writes it: a group of wells
// each with a data set holding an acoustic shot (a 20-second trace at 1000 Hz) and its well
// record, every column of every class chosen. 50 and 200 wells show how it grows. Counter:
// ms_per_well. Measured 8.5-10 ms a well (0.5 s for 50, 1.7 s for 200): the wizard's Finish
// runs under a progress box with Cancel.
#include "../tests/acoustic/ShotFixture.h"

#include "app/session/CDataSet_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "framework/data/DataFramework.h"
#include "io/dataexport/CDataExportSheet.h"
#include "io/exportconfig/CDataExportInfo.h"
#include "model/test/CDataSet.h"
#include "modules/dynamometer/DynamometerModule.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/ui/dialogs/UiScript.h"
#include "welldata/CWellDataDO_Mgr.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr const char* kGroup = "North Field";

void StartOffscreen()
{
    // Qt keeps using argc and argv for as long as the application object lives, so all of these
    // are static. The static app is built on the first call only, and the later runs for the other
    // well count reuse it.
    static int argc = 1;
    static char name[] = "bench_data_export";
    static char* argv[] = {name, nullptr};
    // Must come before the application is constructed, since Qt picks its platform plugin there;
    // offscreen lets the run go without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
}

// Built anew for each benchmark call, so the 50-well and 200-well runs never see each other's
// files.
struct WorkArea {
    std::filesystem::path root;
    std::string ws;
    CSession_Mgr* session = nullptr;

    explicit WorkArea(int wells)
    {
        // The process id keeps runs going on at the same time in separate folders.
        root = std::filesystem::temp_directory_path() / ("bench-export-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "ws" / kGroup);
        std::filesystem::create_directories(root / "config");
        ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        ws = (root / "ws").string() + "/";
        CreateSampleHeap();
        InitDataFramework();
        CWellDataDO_Mgr::CreateWellDataDO_Mgr();
        dynamometer::RegisterAnalyses();
        session = CSession_Mgr::CreateSession_Mgr();
        session->GetWS_Mgr()->SetWorkSpace(ws);
        // One trace is generated and stored for every well, so the wells differ in name but not in
        // samples.
        const auto shot = acoustictest::DefaultShot();
        const std::vector<double> trace = CShotGenerator(shot).Generate();
        for (int w = 0; w < wells; ++w) {
            // Declared before the data set, which only borrows its address: the record has to
            // outlive it, and locals are destroyed in reverse order.
            CWellData record;
            acoustictest::FillWell(record);
            record.m_strWellName = "Well " + std::to_string(w);
            CDataSet ds;
            ds.BorrowWellData(&record);
            ds.SetCreationTime(CTime(2026, 12, 21, 9, 30, 0));
            CTest* test = ds.AddNewTest("ACCOUSTIC", "SINGLESHOT");
            acoustictest::AddTrace(*test, trace, shot.sampleRate, false);
            CDataSet_Mgr writer;
            (void)writer.StoreNewDataSet(&ds, ws, kGroup, record.m_strWellName);
        }
    }
    ~WorkArea()
    {
        // Takes down the session, well data, framework and sample heap in the reverse of the order
        // they were made, and removes the files last.
        CSession_Mgr::DeleteSession_Mgr();
        CWellDataDO_Mgr::DeleteWellDataDO_Mgr();
        ShutdownDataFramework();
        DestroySampleHeap();
        std::filesystem::remove_all(root);
    }
};

void BM_SummaryOfManyWells(benchmark::State& state)
{
    StartOffscreen();
    const int wells = static_cast<int>(state.range(0));
    WorkArea area(wells);
    UiScript script;
    double ms = 0.0;
    for (auto _ : state) {
        CDataExportSheet sheet(nullptr, 0);
        CDataExportMgr& config = sheet.GetConfig();
        // The manager keeps the position of this walk itself, so GetNextModule continues from the
        // last call until the end marker comes back.
        for (std::string m = config.GetFirstModule(); m != CDataExportMgr::kEndOfModules; m = config.GetNextModule())
            config.SetModuleColumns(m, 0);
        (void)config.SaveConfig();
        config.ReleaseAll();
        CSelectedGroupInfo* group = sheet.AddGroup(kGroup);
        // The key repeats the well name the constructor stored, so both spellings must change
        // together. The constructor drops the name StoreNewDataSet returns; "001" stands for each
        // well's single data set.
        for (int w = 0; w < wells; ++w)
            group->AddItem(CSelectedTestInfo::MakeKey("Well " + std::to_string(w), "001"))->SetSelected(1);
        sheet.m_strDelimiter = ",";
        sheet.m_strOutputPath = (area.root / "summary.csv").string();
        // Only BuildSummary is inside this clock; choosing columns, saving the configuration and
        // adding items are not, though the library's own time includes them.
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(sheet.BuildSummary());
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    // Averaged over iterations, then wells: 1000 ms summed over 2 iterations of 50 wells gives 10
    // ms a well.
    state.counters["ms_per_well"] = ms / static_cast<double>(state.iterations()) / wells;
    state.counters["total_ms"] = ms / static_cast<double>(state.iterations());
    state.SetLabel(std::to_string(wells) + " wells");
}

} // namespace

BENCHMARK(BM_SummaryOfManyWells)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(2);
