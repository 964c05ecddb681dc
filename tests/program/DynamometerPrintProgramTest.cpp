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
#include "io/batchprint/CBatchPrint_Mgr.h"
#include "model/test/CAcqSet.h"
#include "model/test/CDataSet.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "model/print/PrintFrame.h"
#include "modules/dynamometer/analysis/CCBETestAnalysis.h"
#include "modules/dynamometer/analysis/CDynTestAnalysis.h"
#include "modules/dynamometer/analysis/CValveTestAnalysis.h"
#include "modules/dynamometer/power/analysis/CPwrTestAnalysis.h"
#include "platform/gdi/CPrintInfo.h"
#include "platform/gdi/CPrintJob.h"
#include "platform/gdi/CRecordingDC.h"
#include "platform/sys/files/FileUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <vector>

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

// The PDF's text in the order it was drawn (a row's caption, value and unit on one line),
// through pdftotext; empty where it is not installed.
std::string PdfText(const std::string& pdf)
{
    const std::string txt = pdf + ".txt";
    if (std::system(("pdftotext -raw '" + pdf + "' '" + txt + "' >/dev/null 2>&1").c_str()) != 0)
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

// Hawk 10's data set in the work area's group MyWells, opened as recall does: a card recorded
// with power and current, a valve check and a counterbalance-effect record (the generators'),
// and, when asked, a power test analysed; the session's data set.
CDataSet* OpenHawk10(CSession_Mgr* session, bool powerTest)
{
    const std::string ws = session->GetWS_Mgr()->GetWorkSpace();
    EXPECT_TRUE(files::CreateFolder(ws + "MyWells"));
    {
        CDataSet_Mgr writer;
        EXPECT_EQ(writer.CreateDataSet(), 1);
        CDataSet* ds = writer.GetDataSet();
        // A unit known by its designation: the report's beam loading and gearbox rows have
        // their ratings; the motor and the power costs the power analysis needs.
        std::unique_ptr<CWellData> well = GeneratorWell("Hawk 10");
        dynofixture::IdentifiedUnit(well->GetBeamPump());
        dynofixture::ElectricMotorAndCosts(*well);
        ds->SetWellData(std::move(well));
        ds->SetName("Hawk 10");
        AddGeneratorTest(ds, "DYNA", "HT-1001", true);
        AddGeneratorTest(ds, "VALVE", "HT-1001", false);
        AddGeneratorTest(ds, "CBE", "HT-1001", false);
        if (powerTest) {
            // Two 10 s cycles of the motor's power and current at 30 Hz.
            CTest* test = ds->AddNewTest("POWER", "POWER");
            CAcqSet* set = test->AddNewAcqSet("POWER");
            std::vector<double> kw(600), amps(600);
            for (size_t i = 0; i < kw.size(); ++i) {
                const double wave = std::sin(2 * std::numbers::pi * static_cast<double>(i) / 300.0);
                kw[i] = 12.0 + 9.0 * wave;
                amps[i] = 30.0 + 10.0 * wave;
            }
            dynofixture::AddChannel(set, 0, "POWER", kw, 30.0)->GetSignalData()->SetPersistent();
            dynofixture::AddChannel(set, 9, "CURRENT", amps, 30.0)->GetSignalData()->SetPersistent();
            auto* power = dynamic_cast<CPwrTestAnalysis*>(test->GetTestAnalysis());
            EXPECT_NE(power, nullptr);
            if (power)
                EXPECT_EQ(power->Calculate(1), 1);
        }
        EXPECT_EQ(writer.StoreNewDataSet(ds, ws, "MyWells", "Hawk 10"), "Hawk 10.001");
    }
    EXPECT_EQ(session->GetWS_Mgr()->SetGroup("MyWells"), 1);
    session->GetDataSet_Mgr()->SetFileName("Hawk 10.001");
    session->GetDataSet_Mgr()->SetFileIndex(1);
    EXPECT_EQ(session->OpenDataSet(), 1);
    CDataSet* ds = session->GetDataSet();
    EXPECT_NE(ds, nullptr);
    if (ds)
        EXPECT_EQ(ds->GetTestCount(), powerTest ? 4 : 3);
    return ds;
}

} // namespace

TEST(DynamometerPrintProgram, CardValveAndCounterbalanceTestsPrintFromTheFrame)
{
    StartedProgram run("dynprint_recall", {"/recall"}, kDay);
    ASSERT_EQ(run.started, 1);
    CMainFrame* frame = run.app->GetMainFrame();
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    CDataSet* ds = OpenHawk10(session, false);
    ASSERT_NE(ds, nullptr);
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

namespace {

// One sheet of a batch job: what each square holds (its texts, its graphs), the page header
// apart.
struct Sheet {
    std::vector<std::string> texts[4];
    int graphs[4] = {};
    bool Has(int square, const std::string& text) const
    {
        for (const std::string& t : texts[square])
            if (t.find(text) != std::string::npos)
                return true;
        return false;
    }
};

int SquareOf(int x, int y)
{
    for (int q = 0; q < 4; ++q) {
        CRect box;
        printframe::PageGeometry{}.Quadrant(q, box);
        if (x >= box.left && x <= box.right && y <= box.top && y >= box.bottom)
            return q;
    }
    return -1;
}

// The batch job run as the print loop runs it, one recording context a sheet.
std::vector<Sheet> RunBatch(CBatchPrint_Mgr& batch)
{
    std::vector<Sheet> sheets;
    CPrintInfo info;
    batch.BeginBatch();
    if (batch.OnPreparePrinting(&info)) {
        CRecordingDC first;
        first.SetMapMode(MM_TWIPS);
        first.SetPrinting(1);
        batch.OnBeginPrinting(&first, &info);
        for (UINT page = 1; page < 20; ++page) {
            CRecordingDC dc;
            dc.SetMapMode(MM_TWIPS);
            dc.SetPrinting(1);
            info.m_nCurPage = page;
            info.m_bContinuePrinting = 1;
            batch.OnPrepareDC(&dc, &info);
            if (!info.m_bContinuePrinting)
                break;
            batch.OnPrint(&dc, &info);
            Sheet sheet;
            for (const auto& t : dc.Texts())
                if (const int q = SquareOf(t.x, t.y); q >= 0)
                    sheet.texts[q].push_back(t.text);
            for (const auto& g : dc.ShapesOf(CRecordingDC::ShapeKind::MetaFile))
                if (const int q = SquareOf(g.rect.left, g.rect.top); q >= 0)
                    ++sheet.graphs[q];
            sheets.push_back(std::move(sheet));
        }
        batch.OnEndPrinting(&first, &info);
    }
    batch.EndBatch();
    return sheets;
}

} // namespace

// Every report part of the data set's dynamometer family and of its power test chosen for the
// batch: one part a square, the family's parts filling the sheets in turn (the card's seven,
// then the valve check, then the counterbalance effect), the power test on a sheet of its own.
// The job also goes to a PDF, its sheets to PNGs (test-output/dyno_print/).
TEST(DynamometerPrintProgram, ABatchPrintsEveryPartOfTheFamilyAndThePowerTestOneSquareEach)
{
    StartedProgram run("dynprint_batch", {"/recall"}, kDay);
    ASSERT_EQ(run.started, 1);
    CMainFrame* frame = run.app->GetMainFrame();
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    CDataSet* ds = OpenHawk10(session, true);
    ASSERT_NE(ds, nullptr);
    // Each dynamometer test analysed from its step key; the data set stored with them.
    session->SetModule("DYNAMOMETER");
    for (int i = 0; i < 3; ++i) {
        session->SetTest("DYNAMOMETER", ds->GetTest(i));
        Command(frame, CMainFrame::ID_KEY_F2 + 2); // F4 Analyze Test
        ASSERT_EQ(Shown(), 2);
        Command(frame, CMainFrame::ID_KEY_F2);
    }
    auto* card = dynamic_cast<CDynTestAnalysis*>(ds->GetTest(0)->GetCurrentAnalysis());
    ASSERT_NE(card, nullptr);
    const std::string showing = "Showing stroke 1 of " + std::to_string(card->GetStrokeCount());
    ASSERT_EQ(session->SaveDataSet(), 1);

    CBatchPrint_Mgr* batch = CBatchPrint_Mgr::GetBatchPrint_Mgr();
    ASSERT_NE(batch, nullptr);
    batch->Reset();
    batch->GetList().RemoveAll();
    batch->GetList().Add("MyWells", "Hawk 10.001", 0);
    batch->SetPrintOptions(CBatchPrint_Mgr::kDynaMask | CBatchPrint_Mgr::kValveMask | CBatchPrint_Mgr::kCBEMask |
                           CBatchPrint_Mgr::kPowerMask);
    const std::vector<Sheet> sheets = RunBatch(*batch);
    ASSERT_EQ(sheets.size(), 4u);
    struct Square {
        size_t sheet;
        int square;
        const char* text;  // a text printed in that square
        int graphs;
    };
    for (const Square& s : {Square{0, 0, "Sensor: HT-1001", 1}, Square{0, 1, "Effective Plunger Stroke", 2},
                            Square{0, 2, "Top Rod Loading as % of Goodman for Given Grades", 0},
                            Square{0, 3, "Monthly Operation Costs (30 Days / Month)", 1},
                            Square{1, 0, "Rated Full Load AMPS", 2}, Square{1, 1, "for Adjusted Torque", 1},
                            Square{1, 2, "Gearbox Peak Balanced", 3}, Square{1, 3, "Traveling Valve Analysis", 1},
                            Square{2, 0, "Group: MyWells", 1}, Square{3, 0, "At Time", 1},
                            Square{3, 1, "for Adjusted Torque", 1}, Square{3, 2, "Average Power", 1}}) {
        SCOPED_TRACE(std::to_string(s.sheet + 1) + "/" + std::to_string(s.square) + " " + s.text);
        EXPECT_TRUE(sheets[s.sheet].Has(s.square, s.text));
        EXPECT_EQ(sheets[s.sheet].graphs[s.square], s.graphs);
    }
    for (int q = 1; q < 4; ++q) {
        EXPECT_TRUE(sheets[2].texts[q].empty()) << "the counterbalance effect alone on its sheet";
        EXPECT_EQ(sheets[2].graphs[q], 0);
    }
    EXPECT_TRUE(sheets[3].texts[3].empty()) << "three parts of the power test";
    // The card's stroke under its parts; the power test has none.
    EXPECT_TRUE(sheets[0].Has(3, showing));
    EXPECT_TRUE(sheets[1].Has(1, showing));
    for (int q = 0; q < 4; ++q)
        EXPECT_FALSE(sheets[3].Has(q, "Showing stroke")) << q;

    const std::string dir = testsupport::OutputDir() + "/dyno_print";
    ASSERT_TRUE(files::CreateFolder(dir));
    const std::string pdf = dir + "/batch_from_frame.pdf";
    std::filesystem::remove(pdf);
    batch->BeginBatch();
    EXPECT_EQ(CPrintJob::PrintToPdf(*batch, pdf, true), 1);
    batch->EndBatch();
    EXPECT_EQ(PdfPageCount(pdf), 4);
    const int pictures = PdfToPng(pdf);
    if (pictures >= 0)
        EXPECT_EQ(pictures, 4);
    run.app->ExitInstance();
}
