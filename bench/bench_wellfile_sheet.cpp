// The well-file sheet over a base well file: built with every page shown once (each page's
// controls made and bound), and a change of production method, which replaces the method's
// pages. The goal is under 200 ms for each.
#include "BenchGoals.h"
#include "app/session/CProfileMgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "app/sheets/CWFBasePropertyPage.h"
#include "app/sheets/CWFBasePropertySheet.h"
#include "framework/data/DataFramework.h"
#include "model/well/CWellData.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"
#include "platform/ui/dialogs/UiScript.h"
#include "welldata/CWellDataDO_Mgr.h"
#include "welleditor/pagekit/WellDataPageSet.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times the well-file sheet as an operator would meet it, through pages that are activated one
// after another. Session prepares the global managers and opens a new well file, and WellSheet
// puts a management page ahead of the well-data pages. Both benchmarks set the production method
// on the session's well before the pages are built from it. The Session object must therefore
// exist before a sheet is made and outlive it, which the declaration order in each benchmark
// ensures.
void EnsureApp()
{
    static int argc = 1;
    static char name[] = "bench_wellfile_sheet";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
}

class ManagementPage : public CWFBasePropertyPage {
public:
    ManagementPage() : CWFBasePropertyPage(121, 0) {}
};

class WellSheet : public CWFBasePropertySheet {
public:
    WellSheet() : CWFBasePropertySheet("Base Well File")
    {
        AddPage(new ManagementPage);
        AddWellDataPages();
    }
};

// A base well file "Bench 1" in a workspace of its own, open in the session.
struct Session {
    UiScript script;
    CSession_Mgr* session = nullptr;
    Session()
    {
        EnsureApp();
        InitDataFramework();
        CWellDataDO_Mgr::CreateWellDataDO_Mgr();
        const std::string ws = path::WithSeparator(path::Join(files::RuntimeFolder(), "bench_wellfile_sheet"));
        files::CreateFolder(ws);
        files::CreateFolder(ws + "MyWells");
        CProfileMgr::CreateProfileMgr(ws + "brindlemark.ini")->SetShowDravModule(1);
        session = CSession_Mgr::CreateSession_Mgr();
        session->GetWS_Mgr()->SetWorkSpace(ws);
        (void)session->GetWS_Mgr()->SetGroup("MyWells");
        // The folder is reused between runs, so a file left by an earlier one is removed before
        // the new one is created under the same name.
        files::Delete(ws + "MyWells/Bench 1.bwf");
        (void)session->NewWellFile("Bench 1");
        (void)session->OpenWellFile();
        welldatapageset::Register();
    }
    // Tears down in the reverse of the creation order, with the session first and the data
    // framework last.
    ~Session()
    {
        CSession_Mgr::DeleteSession_Mgr();
        CProfileMgr::DeleteProfileMgr();
        CWellDataDO_Mgr::DeleteWellDataDO_Mgr();
        ShutdownDataFramework();
    }
    // Results of creating and opening the file are ignored in the constructor, so callers test
    // this pointer for null before using it.
    CWellData* Well() const { return session->GetWellData(); }
};

void BM_BuildWithEveryPageShown(benchmark::State& state)
{
    Session s;
    if (!s.Well()) {
        state.SkipWithError("no base well file");
        return;
    }
    s.Well()->m_strArtLiftType = "Rod Pump";
    for (auto _ : state) {
        // The sheet lives for one iteration, so its construction and destruction both count in the
        // time.
        WellSheet sheet;
        sheet.Create(nullptr);
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            sheet.SetActivePage(i);
        // Handles events queued by the page changes inside the iteration that caused them.
        QApplication::processEvents();
        benchmark::DoNotOptimize(sheet.GetPageCount());
    }
}
BENCHMARK(BM_BuildWithEveryPageShown)->Unit(benchmark::kMillisecond);

void BM_ChangeProductionMethod(benchmark::State& state)
{
    Session s;
    if (!s.Well()) {
        state.SkipWithError("no base well file");
        return;
    }
    // Matches the starting value of esp, so the first iteration already is a real change, to the
    // submersible pump.
    s.Well()->m_strArtLiftType = "Rod Pump";
    WellSheet sheet;
    // Built once outside the loop, which keeps the first build out of the timing.
    sheet.Create(nullptr);
    sheet.SetActivePage(1);
    bool esp = false;
    for (auto _ : state) {
        // Flipping on each pass alternates the two methods, so BuildPages never meets the method
        // it built last.
        esp = !esp;
        s.Well()->m_strArtLiftType = esp ? "Electrical Submersible Pump" : "Rod Pump";
        sheet.BuildPages();
        // The new pages made and bound, as the operator's next tab click does.
        for (int i = sheet.GetLeadingPageCount(); i < sheet.GetPageCount(); ++i)
            sheet.SetActivePage(i);
        // Returns to the page that was active before the loop, so each rebuild starts from the
        // same state.
        sheet.SetActivePage(1);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ChangeProductionMethod)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_LIMITS_MAIN({"BM_BuildWithEveryPageShown", "", 200.0, "under 200 ms"},
                      {"BM_ChangeProductionMethod", "", 200.0, "under 200 ms"});
