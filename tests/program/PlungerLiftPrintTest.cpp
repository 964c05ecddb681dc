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
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "modules/plungerlift/acquisition/CPLiftMgr.h"
#include "modules/plungerlift/sheet/CPLiftModuleAnalSheet.h"
#include "modules/plungerlift/sheet/CPLiftPlotsPage.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"
#include "modules/plungerlift/PlungerRecord.h"
#include "modules/plungerlift/PlungerWell.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/ui/dialogs/UiScript.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using namespace programtest;

namespace {

// The shared half-hour cycle at 30 Hz with a knock at every collar of the fall, eight of
// them marked.
CTest* MakeCycleTest()
{
    auto* test = new CTest("PLUNGER_LIFT", "PLIFT");
    const plifttest::CyclePressures p;
    const std::vector<float> sound = plifttest::CollarKnocks(static_cast<int>(p.tubing.size()), 95);
    plifttest::AddPLiftSet(*test, p.tubing, p.casing, &sound);
    return test;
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
    plifttest::FillPlungerWell(*well);
    ASSERT_EQ(session->AddTest("PLUNGER_LIFT", MakeCycleTest()), 1);
    session->SetModule("PLUNGER_LIFT");
    session->GetMode_Mgr()->SetStep(CMode_Mgr::kRecallMode, 2);
    frame->GetView()->SetStep(2);
    auto* sheet = dynamic_cast<CPLiftModuleAnalSheet*>(frame->GetView()->GetSheet());
    ASSERT_NE(sheet, nullptr);
    CPLiftTestAnalysis* a = sheet->GetAnalysis();
    ASSERT_NE(a, nullptr);
    plifttest::MarkCycle(*a);
    plifttest::MarkCollars(*a, 9300, 8, 95);

    CkovView* view = frame->GetView();
    const std::string dir = OutputFolder() + "/";
    auto print = [&](const std::string& name) {
        view->SetPrintFile(dir + name + ".pdf");
        files::Delete(dir + name + ".pdf");
        frame->SendMessage(CMainFrame::kPrintRequestMessage, 0, 0);
        const int pages = PdfPageCount(dir + name + ".pdf");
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
