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
#include "modules/plungerlift/analysis/CPLiftWellboreData.h"
#include "modules/plungerlift/sheet/CPLiftModuleAnalSheet.h"
#include "modules/plungerlift/sheet/CPLiftPlotsPage.h"
#include "support/UiTestUtil.h"
#include "platform/ui/controls/CScrollBar.h"
#include "ProgramDriver.h"
#include "modules/plungerlift/sheet/CPLiftCycleAnalPage.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"
#include "modules/plungerlift/PlungerRecord.h"
#include "modules/plungerlift/PlungerWell.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/ui/dialogs/UiScript.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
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

// Page 2 at 100 dpi: the wellbore picture (its top the sky's first row) and the header's text
// ("Group: ... Well: ... (acquired on: ...)"), which runs over the picture's columns: its ink
// there ends at least 0.05 in above the picture.
void ExpectTheHeaderClearOfTheWellbore(const QImage& page)
{
    ASSERT_FALSE(page.isNull());
    const QColor sky(GetRValue(CPLiftWellboreData::kSkyColour), GetGValue(CPLiftWellboreData::kSkyColour),
                     GetBValue(CPLiftWellboreData::kSkyColour));
    auto isSky = [&](int x, int y) {
        const QColor c = page.pixelColor(x, y);
        return std::abs(c.red() - sky.red()) < 12 && std::abs(c.green() - sky.green()) < 12 &&
               std::abs(c.blue() - sky.blue()) < 12;
    };
    int top = -1, left = page.width(), right = -1;
    for (int y = 0; y < page.height() && top < 0; ++y)
        for (int x = 0; x < page.width(); ++x)
            if (isSky(x, y)) {
                top = y;
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(top, 0) << "no wellbore picture";
    // The picture's outline over the sky belongs to the picture.
    auto darkAcross = [&](int y) {
        int dark = 0;
        for (int x = left; x <= right; ++x)
            dark += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
        return dark * 5 >= (right - left + 1) * 4;
    };
    while (top > 0 && darkAcross(top - 1))
        --top;
    int ink = -1;  // the lowest inked row above the picture, over its columns
    for (int y = 0; y < top; ++y)
        for (int x = left; x <= right; ++x)
            if (qGray(page.pixel(x, y)) < 128)
                ink = y;
    ASSERT_GE(ink, 0) << "the header runs over the picture's columns";
    EXPECT_GE(top - ink, 5) << "the header's text ends at row " << ink << ", the picture starts at row " << top;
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
    ExpectTheHeaderClearOfTheWellbore(QImage(QString::fromStdString(dir + "plunger_frame_report-2.png")));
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

    // Ctrl+P on every page, its tab clicked first, and again after a click somewhere on the
    // page that takes no focus (Cycle Analysis: its wellbore picture, then its step bar): the
    // key goes where the system sends it (the focused window, or the active one when no window
    // has the focus) and prints what the page chooses.
    uitest::ShowActive(frame->GetWidget());
    auto ctrlP = [&](const std::string& name) {
        view->SetPrintFile(dir + name + ".pdf");
        files::Delete(dir + name + ".pdf");
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        if (!target)
            return -2;
        QTest::keyClick(target, Qt::Key_P, Qt::ControlModifier);
        ProgramDriver::Settle();
        return PdfPageCount(dir + name + ".pdf");
    };
    for (int i = 0; i < sheet->GetPageCount(); ++i) {
        const std::string caption = sheet->GetPageAt(i)->GetCaption();
        ASSERT_TRUE(ProgramDriver::ClickTab(sheet->GetWidget(), caption)) << caption;
        const int pages = i == 3 || i == 6 ? 1 : 2;
        EXPECT_EQ(ctrlP("plunger_ctrlp_" + std::to_string(i)), pages) << caption;
    }
    // Paged on with the pages' own "Pg Dwn >" buttons, the button clicked going with its page.
    ASSERT_TRUE(ProgramDriver::ClickTab(sheet->GetWidget(), sheet->GetPageAt(1)->GetCaption()));
    for (int i = 1; i < sheet->GetPageCount() - 1; ++i) {
        ProgramDriver::Click(*sheet->GetPageAt(i), CBase_Page::IDC_PAGE_DOWN);
        ASSERT_EQ(sheet->GetActiveIndex(), i + 1);
        const int pages = i + 1 == 3 || i + 1 == 6 ? 1 : 2;
        EXPECT_EQ(ctrlP("plunger_ctrlp_paged_" + std::to_string(i + 1)), pages)
            << sheet->GetPageAt(i + 1)->GetCaption() << " focus "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
    }
    auto* results = dynamic_cast<CPLiftCycleAnalPage*>(sheet->GetPageAt(5));
    ASSERT_NE(results, nullptr);
    ASSERT_TRUE(ProgramDriver::ClickTab(sheet->GetWidget(), results->GetCaption()));
    for (QWidget* clicked : {ProgramDriver::Item(*results, CPLiftCycleAnalPage::IDC_DIAGRAM),
                             results->GetScrollBar().GetWidget()}) {
        ASSERT_NE(clicked, nullptr);
        ProgramDriver::ClickAt(clicked, clicked->rect().center());
        ProgramDriver::Settle();
        EXPECT_EQ(ctrlP("plunger_ctrlp_after_click"), 2) << clicked->metaObject()->className();
    }

    // Nothing focused (the focused control hidden or disabled): the key goes to the active
    // window, the frame, and still prints.
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(ctrlP("plunger_ctrlp_unfocused"), 2);

    // Incomplete: the conditions in a box and no file.
    sheet->SetActivePage(1);
    a->ClearCollarList();
    EXPECT_EQ(print("plunger_frame_incomplete"), -1);
    ASSERT_FALSE(run.script.BoxTexts().empty());
    EXPECT_EQ(run.script.BoxTexts().back(),
              "To print a report, the following conditions must be met:\nAt least two collars must be selected.\n");
    run.app->ExitInstance();
}
