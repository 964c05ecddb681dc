// Start-up cost of the pumping-unit library: a synthetic system library of 5,000 units and a
// user library of 500 (fictitious makers) loaded and merged, and both saved, beside a plain
// read of the same file bytes. The goal is a load under 100 ms.
#include "BenchGoals.h"
#include "library/CLibMgr.h"

#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"
#include "platform/ui/dialogs/UiScript.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Builds the library files once in a scratch folder, then times loading them, saving them and
// reading their raw bytes. The constructor fills a manager and saves it, and the benchmarks share
// that one tree through GetTree. Each benchmark points its own manager at the same paths with
// Setup before loading. The raw read opens the files directly, so its time is the floor against
// which the load can be judged.
struct Tree {
    std::string root, program, library, workspace;
    Tree()
    {
        root = path::WithSeparator(path::Join(files::RuntimeFolder(), "bench_unit_library"));
        program = path::WithSeparator(path::Join(root, "program"));
        library = path::WithSeparator(path::Join(root, "library"));
        workspace = path::WithSeparator(path::Join(root, "workspace"));
        for (const std::string& f : {root, program, library, workspace})
            files::CreateFolder(f);
        CLibMgr mgr;
        Setup(mgr);
        const char* classes[] = {CUnit::kClassConventional, CUnit::kClassMarkII, CUnit::kClassAirBalance};
        for (int i = 0; i < 5500; ++i) {
            CUnit u;
            // The units spread over 40 makers and 3 classes, while 100 + i keeps every designation
            // different: the last unit, i = 5499, is "C-5599D-99-99" from "FICTIVE 19".
            u.m_strManufacturer = "FICTIVE " + std::to_string(i % 40);
            u.m_strClass = classes[i % 3];
            u.m_strAPI = "C-" + std::to_string(100 + i) + "D-" + std::to_string(i % 300) + "-" + std::to_string(i % 200);
            u.m_dGearboxRating = 1000.0 * i, u.m_dStructureRating = 100.0 * i, u.m_dStrokeLength = 74;
            u.m_dA = 111, u.m_dC = 96, u.m_dP = 114, u.m_dI = 96, u.m_dK = 143;
            u.m_dR = {37, 32, 27, 22, 0, 0};
            u.m_nLibraryFlag = i < 5000 ? 1 : 0;
            u.m_strComment = "synthetic unit";
            u.SetInLibrary(true);
            mgr.AddUnit(u.m_strManufacturer, u.m_strClass, u.m_strAPI, u);
        }
        mgr.SetSystemLibraryChanged(true);
        mgr.SaveLibraries();
    }
    void Setup(CLibMgr& mgr) const
    {
        // The callbacks capture this Tree by pointer, so it has to outlive any manager set up
        // here.
        mgr.SetFolderSource({[this] { return program; }, [this] { return workspace; }});
        mgr.SetProfilePath(path::Join(root, "profile.ini"));
        mgr.SetDatabasePath(library);
    }
};

// The first caller pays for generating the files; the benchmarks call this ahead of their timed
// loops to keep that cost out of the results.
const Tree& GetTree()
{
    static const Tree tree;
    return tree;
}

void BM_LoadAndMerge(benchmark::State& state)
{
    const Tree& tree = GetTree();
    UiScript script;
    for (auto _ : state) {
        // A new manager per iteration means nothing loaded earlier is reused; its construction and
        // destruction are timed too.
        CLibMgr mgr;
        tree.Setup(mgr);
        mgr.LoadLibraries();
        CStringArray makers;
        benchmark::DoNotOptimize(mgr.GetManufacturers(makers));
    }
}
BENCHMARK(BM_LoadAndMerge)->Unit(benchmark::kMillisecond);

void BM_SaveBoth(benchmark::State& state)
{
    const Tree& tree = GetTree();
    UiScript script;
    CLibMgr mgr;
    tree.Setup(mgr);
    // Loading stays outside the loop, so the timing covers the saves alone.
    mgr.LoadLibraries();
    mgr.SetSystemLibraryChanged(true);
    for (auto _ : state)
        mgr.SaveLibraries();
}
BENCHMARK(BM_SaveBoth)->Unit(benchmark::kMillisecond);

void BM_PlainReadOfTheBytes(benchmark::State& state)
{
    const Tree& tree = GetTree();
    for (auto _ : state) {
        std::string a, b;
        files::ReadFile(path::Join(tree.program, "UnitLib.opl"), a);
        files::ReadFile(path::Join(tree.library, "UnitLib.upl"), b);
        // Using the sizes keeps the reads from being optimized away.
        benchmark::DoNotOptimize(a.size() + b.size());
    }
}
BENCHMARK(BM_PlainReadOfTheBytes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_LIMITS_MAIN({"BM_LoadAndMerge", "", 100.0, "the load under 100 ms"});
