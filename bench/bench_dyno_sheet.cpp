// The dynamometer analysis sheet on a 30-minute record at 480 Hz (about 240 strokes of 8 SPM):
// building the sheet, which runs the whole analysis (forced each time, as after a change of
// the well), and showing its card page, which works the current stroke's pump card out again.
#include "DynoCardRecord.h"
#include "app/session/CProfileMgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "framework/DataFramework.h"
#include "model/CAcqSet.h"
#include "model/CChannel.h"
#include "model/CRodDataBase.h"
#include "model/CTest.h"
#include "model/CWellData.h"
#include "model/CXData.h"
#include "modules/dynamometer/DynamometerModule.h"
#include "modules/dynamometer/analysis/CDynTestAnalysis.h"
#include "modules/dynamometer/sheet/CDynModuleAnalSheet.h"
#include "modules/dynamometer/sheet/CPumpCardPage.h"
#include "platform/sys/FileUtil.h"
#include "platform/sys/PathUtil.h"
#include "platform/ui/UiScript.h"
#include "welldata/CWellDataDO_Mgr.h"

#include <QApplication>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr double kRate = 480.0;
constexpr double kSpm = 8.0;

void EnsureApp()
{
    static int argc = 1;
    static char name[] = "bench_dyno_sheet";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
}

void AddChannel(CAcqSet* set, int number, const char* name, const std::vector<double>& values)
{
    CChannel* ch = set->AddChannel(number, name, kRate, 1, 1, 1);
    ch->SetCoefficient(1, 1.0);
    ch->SetUseEngUnits(true);
    const auto n = static_cast<int32_t>(values.size());
    CXData* s = ch->CreateSignalData(n, CXData::kDouble, CXData::kFixedMode);
    s->SetDoubles(values.data(), 0, n);
    s->SetCount(n);
}

// A base well file with a data set holding the 30-minute test, open in the session.
struct Session {
    UiScript script;
    CSession_Mgr* session = nullptr;
    Session()
    {
        EnsureApp();
        InitDataFramework();
        CRodDataBase::CreateRodDataBase();
        CreateSampleHeap();
        CWellDataDO_Mgr::CreateWellDataDO_Mgr();
        dynamometer::RegisterAnalyses();
        const std::string ws = path::WithSeparator(path::Join(files::RuntimeFolder(), "bench_dyno_sheet"));
        files::CreateFolder(ws);
        files::CreateFolder(ws + "MyWells");
        CProfileMgr::CreateProfileMgr(ws + "brindlemark.ini");
        session = CSession_Mgr::CreateSession_Mgr();
        session->GetWS_Mgr()->SetWorkSpace(ws);
        (void)session->GetWS_Mgr()->SetGroup("MyWells");
        for (const std::string& old : files::ListFiles(ws + "MyWells", "Bench 1*"))
            files::Delete(path::Join(ws + "MyWells", old));
        (void)session->NewWellFile("Bench 1");
        (void)session->OpenWellFile();
        session->NewDataSet(true);
        CWellData* well = session->GetWellData();
        well->SetTubingGradientMethod("User");
        well->m_pdoUserTbgGrdntMthd = 0.433;
        well->m_pdoPumpDepth = 5000;
        well->m_pdoPlungerDia = 1.5;
        well->m_pdoTbgPressure = 50;
        well->m_pdoCsgPressure = 50;
        well->m_pdoPolishRodDia = 1.25;
        well->m_strArtLiftType = "Rod Pump";
        well->m_RodString.SetTaper(0, 5000, 1.0, "D");
        well->GetBeamPump().SetStrokeLength(100.0);
        auto test = std::make_unique<CTest>("DYNAMOMETER", "DYNA");
        CAcqSet* set = test->AddNewAcqSet("DYNA");
        const DynoCardRecord rec = ThirtyMinuteCard(kSpm, kRate);
        AddChannel(set, 10, "LOAD", rec.load);
        AddChannel(set, 12, "ACCEL", rec.accel);
        (void)session->AddTest("DYNAMOMETER", test.release());
    }
    ~Session()
    {
        CSession_Mgr::DeleteSession_Mgr();
        CProfileMgr::DeleteProfileMgr();
        CWellDataDO_Mgr::DeleteWellDataDO_Mgr();
        CRodDataBase::DeleteRodDataBase();
        DestroySampleHeap();
        ShutdownDataFramework();
    }
};

using Clock = std::chrono::steady_clock;

void BM_DynSheet30Minutes480Hz(benchmark::State& state)
{
    Session s;
    double build = 0.0, cards = 0.0;
    int strokes = 0;
    for (auto _ : state) {
        s.session->SetChanged(); // the analysis runs in full, as after an edit of the well
        const auto t0 = Clock::now();
        auto sheet = std::make_unique<CDynModuleAnalSheet>(nullptr, 0);
        sheet->Create(nullptr);
        const auto t1 = Clock::now();
        int page = -1;
        for (int i = 0; i < sheet->GetPageCount(); ++i)
            if (dynamic_cast<CPumpCardPage*>(sheet->GetPageAt(i)))
                page = i;
        if (page < 0) {
            state.SkipWithError("no card page");
            return;
        }
        sheet->SetActivePage(page);
        QApplication::processEvents();
        const auto t2 = Clock::now();
        state.PauseTiming();
        strokes = sheet->GetDynAnalysis() ? sheet->GetDynAnalysis()->GetStrokeCount() : 0;
        build += std::chrono::duration<double>(t1 - t0).count();
        cards += std::chrono::duration<double>(t2 - t1).count();
        sheet->DestroyWindow();
        sheet.reset();
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["strokes"] = strokes;
    state.counters["build_ms"] = build / runs * 1e3;
    state.counters["card_page_ms"] = cards / runs * 1e3;
}
BENCHMARK(BM_DynSheet30Minutes480Hz)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
