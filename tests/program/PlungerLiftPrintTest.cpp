// A plunger-lift analysis printed from the running program's frame in recall mode: with the
// report's pages in front a complete analysis prints two pages, an incomplete one names the
// conditions and writes nothing; with Plunger Fall or Plots in front one page; Print Preview
// and the Plots page's Print button show those pages in the preview. PDF pages turned to PNG by
// pdftoppm, preview pages saved as the preview shows them.
#include "ProgramTestUtil.h"

#include "app/session/CMode_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/shell/CMainFrame.h"
#include "app/sheets/CBase_Page.h"
#include "app/shell/CkovView.h"
#include "model/CAcqSet.h"
#include "model/CChannel.h"
#include "model/CTest.h"
#include "model/CWellData.h"
#include "model/CXData.h"
#include "modules/plungerlift/CPLiftMgr.h"
#include "modules/plungerlift/CPLiftModuleAnalSheet.h"
#include "modules/plungerlift/CPLiftPlotsPage.h"
#include "modules/plungerlift/CPLiftTestAnalysis.h"
#include "platform/sys/FileUtil.h"
#include "platform/ui/UiScript.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using namespace programtest;

namespace {

int PdfPages(const std::string& pdf)
{
    std::string bytes;
    if (!files::ReadFile(pdf, bytes))
        return -1;
    int pages = 0;
    for (size_t at = bytes.find("/MediaBox"); at != std::string::npos; at = bytes.find("/MediaBox", at + 1))
        ++pages;
    return pages;
}

// Half an hour at 30 Hz: the tubing builds from the shut-in at 9000, the casing falls, a knock
// at every collar of the fall.
CTest* MakeCycleTest()
{
    auto* test = new CTest("PLUNGER_LIFT", "PLIFT");
    const int n = 30000;
    std::vector<float> tubing(n), casing(n), sound(n, 0.0f);
    for (int i = 0; i < n; ++i) {
        tubing[static_cast<size_t>(i)] = i < 9000 ? 100.0f : static_cast<float>(100.0 + 2.0 * (i - 9000) / 1800.0);
        casing[static_cast<size_t>(i)] = static_cast<float>(300.0 - i / 1800.0);
    }
    for (int i = 9300; i < 14400; i += 95)
        sound[static_cast<size_t>(i)] = 0.8f;
    CAcqSet* set = test->AddNewAcqSet("PLIFT");
    for (const auto& [number, values] : {std::pair{10, &tubing}, std::pair{12, &casing}, std::pair{15, &sound}})
        set->AddChannel(number, "C", 30.0, 1.0, 1.0, 1.0)
            ->CreateEngineeringData(0, CXData::kFloat, CXData::kGrowingMode)
            ->SetFloats(values->data(), 0, n);
    return test;
}

void MarkCycle(CPLiftTestAnalysis& a)
{
    a.ClearSecondaryMarkers();
    a.SetMarkerAIndex(900);
    a.SetMarker1Index(1800);
    a.SetMarker2Index(2700);
    a.SetMarkerBIndex(9000);
    a.SetMarker3Index(14400);
    a.SetMarker4Index(16200);
    a.SetMarkerCIndex(27000);
    a.InitCollarView();
    for (int k = 0; k < 8; ++k) {
        a.m_CollarCursor.SetIndex(9300 + 95 * k);
        a.AddCollar();
    }
}

} // namespace

TEST(PlungerLiftPrint, TheFramePrintsThePagesThePageInFrontChooses)
{
    StartedProgram run("pliftprint", {}, QDate(2026, 7, 1), CMode_Mgr::kRecallMode);
    ASSERT_EQ(run.started, 1);
    CMainFrame* frame = run.app->GetMainFrame();
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    ASSERT_TRUE(OpenNewWell("Plunger 7"));
    session->NewDataSet(false);
    CWellData* well = session->GetWellData();
    ASSERT_NE(well, nullptr);
    well->m_pdoPumpDepth = 6000.0;
    well->m_pdoDatumDepth = 6500.0;
    well->m_strArtLiftType = "Plunger Lift";
    ASSERT_EQ(session->AddTest("PLUNGER_LIFT", MakeCycleTest()), 1);
    session->SetModule("PLUNGER_LIFT");
    session->GetMode_Mgr()->SetStep(CMode_Mgr::kRecallMode, 2);
    frame->GetView()->SetStep(2);
    auto* sheet = dynamic_cast<CPLiftModuleAnalSheet*>(frame->GetView()->GetSheet());
    ASSERT_NE(sheet, nullptr);
    CPLiftTestAnalysis* a = sheet->GetAnalysis();
    ASSERT_NE(a, nullptr);
    MarkCycle(*a);

    CkovView* view = frame->GetView();
    const std::string dir = OutputFolder() + "/";
    auto print = [&](const std::string& name) {
        view->SetPrintFile(dir + name + ".pdf");
        files::Delete(dir + name + ".pdf");
        frame->SendMessage(CMainFrame::kPrintRequestMessage, 0, 0);
        const int pages = PdfPages(dir + name + ".pdf");
        if (pages > 0)
            EXPECT_EQ(std::system(("pdftoppm -r 100 -png '" + dir + name + ".pdf' '" + dir + name + "'").c_str()), 0);
        return pages;
    };
    // Select Cycle in front: the report.
    sheet->SetActivePage(1);
    EXPECT_EQ(print("plunger_frame_report"), 2);
    EXPECT_EQ(view->GetLastPagesPrinted(), 2);
    // Plunger Fall: the View Data page; Plots: the Plots page.
    sheet->SetActivePage(3);
    EXPECT_EQ(print("plunger_frame_viewdata"), 1);
    sheet->SetActivePage(6);
    EXPECT_EQ(print("plunger_frame_plots"), 1);
    // Print Preview with Select Cycle in front shows the report's two pages; the Plots page's
    // Print button its one page.
    std::vector<QImage> shown;
    const auto look = [&](UiScript::ShownPreview& preview) {
        for (int page = 1; page <= preview.PageCount(); ++page)
            shown.push_back(preview.PageImage(page));
    };
    sheet->SetActivePage(1);
    run.script.QueuePreview(look);
    Command(frame, CMainFrame::ID_FILE_PRINT_PREVIEW);
    ASSERT_EQ(run.script.Previews(), (std::vector<int>{2}));
    ASSERT_EQ(shown.size(), 2u);
    sheet->SetActivePage(6);
    run.script.QueuePreview(look);
    sheet->GetPageAt(6)->SendMessage(WM_COMMAND, MAKEWPARAM(CPLiftPlotsPage::IDC_PRINT, BN_CLICKED), 0);
    ASSERT_EQ(run.script.Previews(), (std::vector<int>{2, 1}));
    ASSERT_EQ(shown.size(), 3u);
    const char* names[] = {"plunger_preview_report_1", "plunger_preview_report_2", "plunger_preview_plots"};
    for (size_t i = 0; i < shown.size(); ++i) {
        // A landscape page fitted into the window: its graph and table lines drawn in black
        // inside the page (away from its shadow along the right and bottom edges).
        const QImage& image = shown[i];
        int dark = 0;
        for (int y = image.height() / 10; y < image.height() * 9 / 10; ++y)
            for (int x = image.width() / 10; x < image.width() * 9 / 10; ++x)
                dark += qGray(image.pixel(x, y)) < 96 ? 1 : 0;
        EXPECT_GT(dark, 2000) << names[i];
        EXPECT_TRUE(image.save(QString::fromStdString(dir + names[i] + ".png"))) << names[i];
    }
    EXPECT_NE(shown[0], shown[1]) << "the report's two pages differ";

    // Incomplete: the conditions in a box and no file.
    sheet->SetActivePage(1);
    a->ClearCollarList();
    EXPECT_EQ(print("plunger_frame_incomplete"), -1);
    ASSERT_FALSE(run.script.BoxTexts().empty());
    EXPECT_EQ(run.script.BoxTexts().back(),
              "To print a report, the following conditions must be met:\nAt least two collars must be selected.\n");
    run.app->ExitInstance();
}
