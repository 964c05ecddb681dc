// The dynamometer printouts from the running program's frame in recall mode: a data set with a
// card test recorded with power, a valve check and a counterbalance-effect record; each test
// analysed from the step key and printed with the frame's print command to a PDF, whose pages
// also go to PNG pictures (test-output/program/).
#include "ProgramTestUtil.h"

#include "DynoProgramData.h"

#include "app/session/CDataSet_Mgr.h"
#include "app/session/CMode_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CkovView.h"
#include "model/CAcqSet.h"
#include "model/CDataSet.h"
#include "model/CTest.h"
#include "model/CWellData.h"
#include "modules/dynamometer/analysis/CCBETestAnalysis.h"
#include "modules/dynamometer/analysis/CDynTestAnalysis.h"
#include "modules/dynamometer/analysis/CValveTestAnalysis.h"
#include "platform/sys/FileUtil.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

using namespace programtest;

namespace {

const QDate kDay(2026, 6, 1);

// The PDF's pages as PNG pictures beside it, where pdftoppm is installed; the pictures made.
int PdfToPng(const std::string& pdf)
{
    if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0)
        return -1;
    const std::string stem = pdf.substr(0, pdf.size() - 4);
    const std::string command = "pdftoppm -r 100 -png '" + pdf + "' '" + stem + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        return 0;
    int made = 0;
    const std::filesystem::path dir = std::filesystem::path(pdf).parent_path();
    const std::string prefix = std::filesystem::path(stem).filename().string() + "-";
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        made += entry.path().filename().string().rfind(prefix, 0) == 0 && entry.path().extension() == ".png";
    return made;
}

// The PDF's text in its page layout, through pdftotext; empty where it is not installed.
std::string PdfText(const std::string& pdf)
{
    const std::string txt = pdf + ".txt";
    if (std::system(("pdftotext -layout '" + pdf + "' '" + txt + "' >/dev/null 2>&1").c_str()) != 0)
        return {};
    std::string text;
    return files::ReadFile(txt, text) ? text : std::string();
}

// The word printed after the caption on its line, or empty.
std::string After(const std::string& text, const std::string& caption)
{
    const size_t at = text.find(caption);
    if (at == std::string::npos)
        return {};
    const size_t from = text.find_first_not_of(' ', at + caption.size());
    const size_t to = from == std::string::npos ? from : text.find_first_of(" \n", from);
    return from == std::string::npos ? std::string() : text.substr(from, to - from);
}

} // namespace

TEST(DynamometerPrintProgram, CardValveAndCounterbalanceTestsPrintFromTheFrame)
{
    StartedProgram run("dynprint_recall", {"/recall"}, kDay);
    ASSERT_EQ(run.started, 1);
    CMainFrame* frame = run.app->GetMainFrame();
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    const std::string ws = session->GetWS_Mgr()->GetWorkSpace();
    ASSERT_TRUE(files::CreateFolder(ws + "MyWells"));
    {
        CDataSet_Mgr writer;
        ASSERT_EQ(writer.CreateDataSet(), 1);
        CDataSet* ds = writer.GetDataSet();
        // A unit known by its designation: the report's beam loading and gearbox rows have
        // their ratings.
        std::unique_ptr<CWellData> well = GeneratorWell("Hawk 10");
        dynofixture::IdentifiedUnit(well->GetBeamPump());
        ds->SetWellData(std::move(well));
        ds->SetName("Hawk 10");
        AddGeneratorTest(ds, "DYNA", "HT-1001", true);
        AddGeneratorTest(ds, "VALVE", "HT-1001", false);
        AddGeneratorTest(ds, "CBE", "HT-1001", false);
        ASSERT_EQ(writer.StoreNewDataSet(ds, ws, "MyWells", "Hawk 10"), "Hawk 10.001");
    }
    ASSERT_EQ(session->GetWS_Mgr()->SetGroup("MyWells"), 1);
    session->GetDataSet_Mgr()->SetFileName("Hawk 10.001");
    session->GetDataSet_Mgr()->SetFileIndex(1);
    ASSERT_EQ(session->OpenDataSet(), 1);
    CDataSet* ds = session->GetDataSet();
    ASSERT_EQ(ds->GetTestCount(), 3);
    session->SetModule("DYNAMOMETER");

    struct Case {
        int test;
        const char* name;
        int pages;
    };
    CkovView* view = frame->GetView();
    std::vector<std::string> texts;
    for (const Case& c : {Case{0, "dynreport_from_frame", 2}, Case{1, "valvereport_from_frame", 1},
                          Case{2, "cbereport_from_frame", 1}}) {
        SCOPED_TRACE(c.name);
        session->SetTest("DYNAMOMETER", ds->GetTest(c.test));
        Command(frame, CMainFrame::ID_KEY_F2 + 2); // F4 Analyze Test
        ASSERT_EQ(Shown(), 2);
        ASSERT_TRUE(session->HasPrintableTest());
        const std::string pdf = OutputFolder() + "/" + c.name + ".pdf";
        std::filesystem::remove(pdf);
        view->SetPrintFile(pdf);
        frame->SendMessage(CMainFrame::kPrintRequestMessage, 0, 0);
        EXPECT_EQ(view->GetLastPagesPrinted(), c.pages);
        EXPECT_EQ(PdfPageCount(pdf), c.pages);
        const int pictures = PdfToPng(pdf);
        if (pictures >= 0)
            EXPECT_EQ(pictures, c.pages);
        texts.push_back(PdfText(pdf));
        Command(frame, CMainFrame::ID_KEY_F2); // F2: back to the data set, the sheet goes
    }
    auto* card = dynamic_cast<CDynTestAnalysis*>(ds->GetTest(0)->GetCurrentAnalysis());
    ASSERT_NE(card, nullptr);
    EXPECT_GE(card->GetStrokeCount(), 6);
    // The card report's rows from the well's unit: its beam loading is the peak polished-rod
    // load over the structure rating of 17,300 lb, the gearbox rating 228,000 in-lb.
    if (!texts[0].empty()) {
        const CStrokeAnalysis* stroke = card->GetCurrentStroke();
        ASSERT_NE(stroke, nullptr);
        ASSERT_GT(stroke->GetPPRL(), 0.0);
        char loading[32];
        std::snprintf(loading, sizeof loading, "%.1f", stroke->GetPPRL() * 1000.0 / 17300.0 * 100.0);
        EXPECT_EQ(After(texts[0], "Beam Loading"), loading);
        EXPECT_EQ(After(texts[0], "Gearbox Rating"), "228000");
        const std::string showing = "Showing stroke 1 of " + std::to_string(card->GetStrokeCount());
        size_t rows = 0;
        for (size_t at = texts[0].find(showing); at != std::string::npos; at = texts[0].find(showing, at + 1))
            ++rows;
        EXPECT_EQ(rows, 5u) << "card, rod loading; economics, torque, torque from power";
    }
    EXPECT_NE(dynamic_cast<CValveTestAnalysis*>(ds->GetTest(1)->GetCurrentAnalysis()), nullptr);
    EXPECT_NE(dynamic_cast<CCBETestAnalysis*>(ds->GetTest(2)->GetCurrentAnalysis()), nullptr);
    run.app->ExitInstance();
}
