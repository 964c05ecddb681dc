// The 30-minute dynamometer record at 480 Hz (about 240 strokes of 8 SPM) as the operator
// waits for it in the running program (recall mode, its window 1100 x 760 offscreen): the
// data set opened from its file, its test chosen, Analyze Test (the analysis sheet built, the
// analysis run, the sheet shown on its first page) and the window painted. Each pass opens
// the file as recorded, then goes back to Select Test (the sheet saves what it changed) and
// opens the same file, analysed, again. The goal: both under half a second on a quiet machine
// (on a loaded one the analysis' threads wait for cores: the counters say what was measured).
#include "BenchGoals.h"
#include "app/session/CDataSet_Mgr.h"
#include "app/session/CMode_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CkovView.h"
#include "model/test/CAcqSet.h"
#include "model/test/CDataSet.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "modules/dynamometer/analysis/CDynTestAnalysis.h"
#include "modules/dynamometer/sheet/CDynModuleAnalSheet.h"
#include "platform/core/ScopeExit.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"
#include "platform/ui/dialogs/CDialog.h"
#include "platform/ui/dialogs/UiScript.h"
#include "program/CkovApp.h"
#include "support/DynoRecord.h"

#include <QApplication>
#include <QDir>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr double kRate = 480.0;
constexpr double kSpm = 8.0;
constexpr double kGoalMs = 500.0;

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// A new user: every XDG folder under a fresh temporary folder; its path.
std::string FreshUser()
{
    const std::string root = QDir::tempPath().toStdString() + "/bench_dyno_open_" + std::to_string(::getpid());
    for (const char* v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
        const std::string folder = root + "/" + v;
        files::CreateFolder(folder);
        ::setenv(v, folder.c_str(), 1);
    }
    return root;
}

void Pump()
{
    for (int i = 0; i < 4; ++i)
        QApplication::processEvents();
}

int ShownStep()
{
    CMode_Mgr* modes = CSession_Mgr::GetSession_Mgr()->GetMode_Mgr();
    return modes->GetShownStep(modes->GetMode());
}

// Milliseconds of each part of one pass.
struct Parts {
    double open = 0.0, sheet = 0.0, paint = 0.0;
};

// Opens the file, chooses its card test and goes to Analyze Test, then paints the window;
// the sheet shown, or null.
CDynModuleAnalSheet* OpenToPaintedSheet(CMainFrame* frame, const std::string& file, Parts& parts)
{
    const auto t0 = Clock::now();
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    session->GetDataSet_Mgr()->SetFileName(file);
    if (session->OpenDataSet() != 1 || !session->GetDataSet())
        return nullptr;
    CTest* test = session->GetDataSet()->FindTest("DYNAMOMETER", "DYNA");
    if (!test)
        return nullptr;
    session->SetModule("DYNAMOMETER");
    session->SetTest("DYNAMOMETER", test);
    const auto t1 = Clock::now();
    frame->SendMessage(CMainFrame::kGoToStepMessage, 0, 2);
    Pump();
    auto* sheet = dynamic_cast<CDynModuleAnalSheet*>(frame->GetView()->GetSheet());
    if (ShownStep() != 2 || !sheet)
        return nullptr;
    const auto t2 = Clock::now();
    benchmark::DoNotOptimize(frame->GetWidget()->grab());
    const auto t3 = Clock::now();
    parts.open += Ms(t0, t1);
    parts.sheet += Ms(t1, t2);
    parts.paint += Ms(t2, t3);
    return sheet;
}

void BM_DynOpenToPaintedSheet30Minutes480Hz(benchmark::State& state)
{
    const std::string root = FreshUser();
    // Nothing of the run stays in the temporary folder, whichever way it ends.
    const ScopeExit removeUser([root] {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    });
    UiScript script;
    script.QueueDialog([](CDialog& dlg) { dlg.EndDialog(IDOK); });  // the opening notice
    CkovApp app(CkovApp::Options{});
    if (!app.InitInstance({"/recall"})) {
        state.SkipWithError("start-up failed");
        return;
    }
    CMainFrame* frame = app.GetMainFrame();
    frame->GetWidget()->resize(1100, 760);
    frame->GetWidget()->show();
    Pump();
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    // The record, saved into a data set of a new base well file as an acquisition leaves it.
    files::CreateFolder(files::WorkspaceFolder() + "MyWells");
    (void)session->GetWS_Mgr()->SetGroup("MyWells");
    std::string file;
    if (session->NewWellFile("Bench 1") == 1 && session->OpenWellFile() == 1) {
        session->NewDataSet(true);
        dynorecord::FillWell(*session->GetWellData());
        session->GetWellData()->m_strArtLiftType = "Rod Pump";
        auto made = std::make_unique<CTest>("DYNAMOMETER", "DYNA");
        CAcqSet* set = made->AddNewAcqSet("DYNA");
        const dynorecord::Card card = dynorecord::GenerateCard(30 * 60.0, kRate, kSpm);
        dynorecord::AddChannel(set, 10, "LOAD", card.load, kRate);
        dynorecord::AddChannel(set, 12, "ACCEL", card.accel, kRate);
        if (session->AddTest("DYNAMOMETER", made.release()) == 1)
            file = session->GetDataSet_Mgr()->GetFileName();
    }
    const std::string path = path::Join(session->GetWS_Mgr()->GetGroupPath(), file);
    const std::string recorded = path + ".recorded";
    if (file.empty() || !files::Exists(path) || !files::Copy(path, recorded, false)) {
        state.SkipWithError("the record could not be saved");
        benchgoals::Check(false, "bench_dyno_open: the record saved and opened");
        return;
    }
    (void)session->CloseDataSet();
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(CMainFrame::ID_RECALL_MODE, 0), 0);
    Pump();
    std::vector<double> first, again;
    int strokes = 0;
    bool shown = true;
    Parts parts;
    for (auto _ : state) {
        state.PauseTiming();
        (void)session->CloseDataSet();
        std::filesystem::copy_file(recorded, path, std::filesystem::copy_options::overwrite_existing);
        state.ResumeTiming();
        const auto t0 = Clock::now();
        CDynModuleAnalSheet* sheet = OpenToPaintedSheet(frame, file, parts);
        const auto t1 = Clock::now();
        state.PauseTiming();
        shown = shown && sheet;
        strokes = sheet && sheet->GetDynAnalysis() ? sheet->GetDynAnalysis()->GetStrokeCount() : 0;
        // Back to Select Test: the sheet goes and saves what it changed; then the file again.
        frame->SendMessage(CMainFrame::kGoToStepMessage, 0, 1);
        Pump();
        (void)session->CloseDataSet();
        state.ResumeTiming();
        const auto t2 = Clock::now();
        shown = OpenToPaintedSheet(frame, file, parts) && shown;
        const auto t3 = Clock::now();
        state.PauseTiming();
        frame->SendMessage(CMainFrame::kGoToStepMessage, 0, 1);
        Pump();
        state.ResumeTiming();
        first.push_back(Ms(t0, t1));
        again.push_back(Ms(t2, t3));
    }
    app.ExitInstance();
    std::sort(first.begin(), first.end());
    std::sort(again.begin(), again.end());
    const double firstMs = first.empty() ? 0.0 : first[first.size() / 2];
    const double againMs = again.empty() ? 0.0 : again[again.size() / 2];
    const double opens = 2.0 * static_cast<double>(state.iterations());
    state.counters["strokes"] = strokes;
    state.counters["data_set_ms"] = parts.open / opens;
    state.counters["sheet_ms"] = parts.sheet / opens;
    state.counters["paint_ms"] = parts.paint / opens;
    state.counters["open_ms"] = firstMs;
    state.counters["reopen_analysed_ms"] = againMs;
    std::printf("data set opened to its painted analysis sheet: %.0f ms (median), re-opened analysed: %.0f ms\n",
                firstMs, againMs);
    benchgoals::Check(shown, "bench_dyno_open: every open reached the analysis sheet");
    benchgoals::Check(firstMs < kGoalMs, "bench_dyno_open: the record opened to its painted sheet in under 500 ms");
    benchgoals::Check(againMs < kGoalMs, "bench_dyno_open: the analysed record re-opened in under 500 ms");
}
BENCHMARK(BM_DynOpenToPaintedSheet30Minutes480Hz)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// The application lives in main, so it is gone before the program's exit handlers run.
int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    return benchgoals::RunWithGoals(argc, argv);
}
