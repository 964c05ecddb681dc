// The main window's commands as the operator reaches them in the running program: the user
// level's dynamometer "Advanced..." button, Print Setup and the print job after it, the help
// commands without installed help, and the DOS-format exports' rules and dialogs.
#include "ProgramDriver.h"

#include "DynoProgramData.h"

#include "app/dialogs/CBaseExportDlg.h"
#include "app/dialogs/CHelpLevel_Dlg.h"
#include "app/session/CMode_Mgr.h"
#include "app/session/CProfileMgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CkovView.h"
#include "io/dos/CExport_Mgr.h"
#include "app/sheets/CBasePropertySheet.h"
#include "app/sheets/CBase_Page.h"
#include "model/test/CDataSet.h"
#include "model/test/CTest.h"
#include "modules/dynamometer/analysis/CDynTestAnalysis.h"
#include "modules/dynamometer/dialogs/CDynAnalAdvancedDlg.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/ui/desktop/HtmlHelp.h"
#include "support/UiTestUtil.h"

#include <QAction>
#include <QPrinter>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdio>

using namespace programtest;

namespace {

const QDate kDay(2026, 6, 1);

// A click on the item; on a check box or radio button, on its box.
void ClickItem(CDialog& d, int id)
{
    ASSERT_NE(d.GetDlgItem(id), nullptr) << id;
    QWidget* w = d.GetDlgItem(id)->GetWidget();
    ProgramDriver::ClickAt(w, QPoint(6, w->height() / 2));
}

// The enabled menu item of the command triggered, as a click on it does; false when the menu
// has no such item or it is greyed.
bool TriggerMenuItem(CMainFrame* frame, UINT command)
{
    frame->UpdateControls();  // as opening the menu does
    for (QAction* action : frame->GetWidget()->findChildren<QAction*>())
        if (!action->isSeparator() && action->data().toUInt() == command) {
            if (!action->isEnabled())
                return false;
            action->trigger();
            for (int i = 0; i < 3; ++i)
                PumpPostedMessages();
            return true;
        }
    return false;
}

} // namespace

// Tools > Export > "DOS Format (.wf) Well File...": the well file goes to the folder chosen in
// the dialog, and the export folder is then the one the dialog started with again.
TEST(FrameCommandsProgram, TheDosWellFileExportLeavesTheExportFolderWhereItWas)
{
    StartedProgram run("frame_dos_well_file", {}, kDay, CMode_Mgr::kAcquireMode);
    ASSERT_EQ(run.started, 1);
    CMainFrame* frame = run.app->GetMainFrame();
    CExport_Mgr* exporter = CExport_Mgr::GetExport_Mgr();
    ASSERT_NE(exporter, nullptr);
    const std::string start = exporter->GetExportPath();
    const std::string elsewhere = testsupport::FreshDir("frame_dos_well_file_out") + "/";
    EXPECT_FALSE(TriggerMenuItem(frame, CMainFrame::ID_EXPORT_BWH)) << "greyed without well data";
    ASSERT_TRUE(OpenNewWell("Swift 4"));

    std::string offered;
    run.script.QueueDialog([&](CDialog& d) {
        offered = d.GetDlgItemText(CBaseExportDlg::IDC_PATH);
        d.SetDlgItemText(CBaseExportDlg::IDC_PATH, elsewhere + "SWIFT4.wf");
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    ASSERT_TRUE(TriggerMenuItem(frame, CMainFrame::ID_EXPORT_BWH));
    EXPECT_EQ(run.script.Dialogs().back(), CBaseExportDlg::IDD);
    EXPECT_EQ(offered, start + "Swift 4.wf");
    EXPECT_TRUE(files::Exists(elsewhere + "SWIFT4.wf")) << "written where the dialog said";
    EXPECT_EQ(exporter->GetExportPath(), start) << "the folder the dialog started with";
    run.app->ExitInstance();
}

// User Help Level's dynamometer "Advanced..." opens the stroke-processing dialog on the
// program's preferences; its OK keeps the choice.
TEST(FrameCommandsProgram, UserHelpLevelsDynamometerAdvancedOpensTheStrokeProcessingDialog)
{
    StartedProgram run("frame_dyn_advanced", {}, kDay, CMode_Mgr::kAcquireMode);
    ASSERT_EQ(run.started, 1);
    CProfileMgr* profile = CProfileMgr::GetProfileMgr();
    profile->SetFilterType("LowPass");
    std::string caption;
    run.script.QueueDialog([](CDialog& d) {
        uitest::ShowActive(d.GetWidget());
        ClickItem(d, CHelpLevel_Dlg::IDC_DYN_ADVANCED);
    });
    run.script.QueueDialog([&](CDialog& d) {
        caption = d.GetWindowText();
        uitest::ShowActive(d.GetWidget());
        ClickItem(d, CDynAnalAdvancedDlg::IDC_MOVING_AVERAGE);
        ClickItem(d, CDynAnalAdvancedDlg::IDC_OK);
    });
    const size_t opened = run.script.Dialogs().size();
    Command(run.app->GetMainFrame(), CMainFrame::ID_USER_HELP_LEVEL);
    const std::vector<int> dialogs(run.script.Dialogs().begin() + static_cast<long>(opened), run.script.Dialogs().end());
    EXPECT_EQ(dialogs, (std::vector<int>{CHelpLevel_Dlg::IDD, CDynAnalAdvancedDlg::IDD}));
    EXPECT_EQ(caption, "Advanced Dynamometer Analysis Parameters");
    EXPECT_EQ(profile->GetFilterType(), "MovingAvg");
    run.app->ExitInstance();
}

// Print Setup from the menu: the paper and the printer (here one that prints to a file) chosen
// there are where the next Print starts, and its job prints on that paper; a cancelled Print
// Setup changes nothing.
TEST(FrameCommandsProgram, APrintSetupChoiceReachesTheNextPrintJob)
{
    StartedProgram run("frame_print_setup", {}, kDay, CMode_Mgr::kAcquireMode);
    ASSERT_EQ(run.started, 1);
    CMainFrame* frame = run.app->GetMainFrame();
    ASSERT_TRUE(OpenNewWell("Setup 1"));
    Command(frame, CMainFrame::ID_KEY_F2 + 1);  // F3 Base Wellfile: the well data prints
    ASSERT_EQ(Shown(), 1);
    ASSERT_TRUE(frame->IsCommandEnabled(CMainFrame::ID_FILE_PRINT_SETUP));
    ASSERT_TRUE(frame->IsCommandEnabled(CMainFrame::ID_FILE_PRINT));
    const std::string pdf = OutputFolder() + "/print_setup_legal.pdf";
    std::remove(pdf.c_str());

    run.script.QueuePageSetup([&](QPrinter& printer) {
        EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::Letter) << "the first set-up is Letter";
        printer.setPageSize(QPageSize(QPageSize::Legal));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        return true;
    });
    Command(frame, CMainFrame::ID_FILE_PRINT_SETUP);
    EXPECT_EQ(run.script.PageSetupsShown(), 1);

    QPageSize::PageSizeId offered = QPageSize::Letter;
    std::string printerFile;
    run.script.QueuePrintDialog([&](QPrinter& printer) {
        offered = printer.pageLayout().pageSize().id();
        printerFile = printer.outputFileName().toStdString();
        return true;
    });
    Command(frame, CMainFrame::ID_FILE_PRINT);
    EXPECT_EQ(run.script.PrintDialogsShown(), 1);
    EXPECT_EQ(offered, QPageSize::Legal);
    EXPECT_EQ(printerFile, pdf);
    // Legal turned landscape: 14 by 8.5 inches.
    std::string bytes;
    ASSERT_TRUE(files::ReadFile(pdf, bytes)) << "the job printed to the chosen printer";
    EXPECT_NE(bytes.find("/MediaBox [0 0 1008"), std::string::npos);
    EXPECT_EQ(bytes.find("/MediaBox [0 0 792"), std::string::npos) << "no Letter page";

    Command(frame, CMainFrame::ID_FILE_PRINT_SETUP);  // cancelled
    EXPECT_EQ(run.script.PageSetupsShown(), 2);
    EXPECT_EQ(frame->GetView()->GetPrinterSetup().pageSize.id(), QPageSize::Legal);
    EXPECT_EQ(frame->GetView()->GetPrinterSetup().outputFile, pdf);
    run.app->ExitInstance();
}

// "KOV Help Manual..." and F1 on a page, with no help installed: each says so in a box naming
// the page it looked for.
TEST(FrameCommandsProgram, HelpCommandsWithoutHelpSayWhatWasLookedFor)
{
    StartedProgram run("frame_no_help", {}, kDay, CMode_Mgr::kAcquireMode);
    ASSERT_EQ(run.started, 1);
    CMainFrame* frame = run.app->GetMainFrame();
    const std::string contents = HelpPagePath(CMainFrame::kHelpFile, HH_DISPLAY_TOPIC, 0);
    ASSERT_FALSE(files::Exists(contents));
    Command(frame, CMainFrame::ID_HELP_MANUAL);
    ASSERT_FALSE(run.script.BoxTexts().empty());
    EXPECT_EQ(run.script.BoxTexts().back(), MissingHelpText(contents));
    EXPECT_NE(run.script.BoxTexts().back().find("/help/KOVHelp/index.html"), std::string::npos);

    CBasePropertySheet* sheet = frame->GetView()->GetSheet();
    ASSERT_NE(sheet, nullptr);
    auto* page = dynamic_cast<CBase_Page*>(sheet->GetActivePage());
    ASSERT_NE(page, nullptr);
    const size_t boxes = run.script.BoxTexts().size();
    uitest::ShowActive(frame->GetWidget());
    uitest::Focus(page->GetWidget());
    QTest::keyClick(page->GetWidget(), Qt::Key_F1);
    PumpPostedMessages();
    ASSERT_EQ(run.script.BoxTexts().size(), boxes + 1) << "F1 tells too";
    EXPECT_EQ(run.script.BoxTexts().back(),
              MissingHelpText(HelpPagePath(CBase_Page::kHelpFile, HH_HELP_CONTEXT, page->GetHelpContextId())));
    run.app->ExitInstance();
}

// The DOS-format exports are offered only while the view shows an analysis of the session's
// module's test of their kind (the card's with strokes), outside batch-disabled sessions; each
// asks with its own title, prompt and filter.
TEST(FrameCommandsProgram, DosFormatExportsFollowTheModuleTheTestAndTheStep)
{
    StartedProgram run("frame_dos_exports", {}, kDay, CMode_Mgr::kRecallMode);
    ASSERT_EQ(run.started, 1);
    CMainFrame* frame = run.app->GetMainFrame();
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    CMode_Mgr* modes = session->GetMode_Mgr();
    CDataSet ds;
    ds.SetWellData(GeneratorWell("Exports 1"));
    CTest* card = AddGeneratorTest(&ds, "DYNA", "HT-1001", true);
    auto* analysis = dynamic_cast<CDynTestAnalysis*>(card->GetTestAnalysis());
    ASSERT_NE(analysis, nullptr);
    (void)analysis->Calculate(1);
    ASSERT_GT(analysis->GetStrokeCount(), 0);
    CTest* bare = ds.AddNewTest("DYNAMOMETER", "DYNA");  // no analysis, so no strokes
    CTest* valve = ds.AddNewTest("DYNAMOMETER", "VALVE");
    CTest* cbe = ds.AddNewTest("DYNAMOMETER", "CBE");
    CTest* power = ds.AddNewTest("POWER", "POWER");

    using M = CMainFrame;
    const UINT exports[] = {M::ID_EXPORT_DYN, M::ID_EXPORT_D01, M::ID_EXPORT_VALVE, M::ID_EXPORT_POWER};
    struct Case {
        const char* what;
        int mode, shown;
        const char* module;
        CTest* test;
        int disabled;
        bool dyn, d01, valve, pwr;
    };
    const int recall = CMode_Mgr::kRecallMode, acquire = CMode_Mgr::kAcquireMode;
    const Case cases[] = {
        {"card with strokes, recall Analyze", recall, 2, "DYNAMOMETER", card, 0, true, true, false, true},
        {"card with strokes, acquire Analyze", acquire, 4, "DYNAMOMETER", card, 0, true, true, false, true},
        {"recall Select Test", recall, 1, "DYNAMOMETER", card, 0, false, false, false, false},
        {"acquire Acquire Data", acquire, 3, "DYNAMOMETER", card, 0, false, false, false, false},
        {"no sheet shown", recall, CMode_Mgr::kNoStep, "DYNAMOMETER", card, 0, false, false, false, false},
        {"card without strokes", recall, 2, "DYNAMOMETER", bare, 0, false, false, false, true},
        {"valve check", recall, 2, "DYNAMOMETER", valve, 0, false, false, true, false},
        {"counterbalance record", recall, 2, "DYNAMOMETER", cbe, 0, false, false, false, false},
        {"power test", recall, 2, "POWER", power, 0, false, false, false, true},
        {"card under another module", recall, 2, "ACCOUSTIC", card, 0, false, false, false, false},
        {"exports disabled", recall, 2, "DYNAMOMETER", card, CMode_Mgr::kExportBatchBit, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        modes->SetMode(c.mode);
        modes->SetShownStep(c.mode, c.shown);
        modes->SetDisabledSteps(c.disabled);
        session->RemoveAllTests();
        session->SetModule(c.module);
        session->SetTest(c.test->GetType(), c.test);
        const bool expected[] = {c.dyn, c.d01, c.valve, c.pwr};
        for (size_t i = 0; i < std::size(exports); ++i)
            EXPECT_EQ(frame->IsCommandEnabled(exports[i]), expected[i]) << exports[i];
    }
    modes->SetDisabledSteps(0);

    struct Dialog {
        UINT command;
        const char* module;
        CTest* test;
        const char *title, *prompt, *ext, *filter;
    };
    for (const Dialog& d : {Dialog{M::ID_EXPORT_D01, "DYNAMOMETER", card, "Save to DOS Format DYN File",
                                   "Export Dynamometer Data To:", "D01", "DOS style Dynamometer (*.D01)|*.D01"},
                            Dialog{M::ID_EXPORT_VALVE, "DYNAMOMETER", valve, "Save Valve Format Files",
                                   "Export Standing and Traveling Tests:", "T01", "DOS style Valve Test (*.T01)|*.T01"},
                            Dialog{M::ID_EXPORT_POWER, "POWER", power, "Save to DOS Format Power File",
                                   "Export Power Data To:", "PWR", "DOS style Power Test (*.PWR)|*.PWR"}}) {
        SCOPED_TRACE(d.title);
        modes->SetMode(recall);
        modes->SetShownStep(recall, 2);
        session->RemoveAllTests();
        session->SetModule(d.module);
        session->SetTest(d.module, d.test);
        std::string caption, prompt, ext, filter;
        run.script.QueueDialog([&](CDialog& dlg) {
            caption = dlg.GetWindowText();
            prompt = dlg.GetDlgItemText(CBaseExportDlg::IDC_PROMPT);
            if (auto* e = dynamic_cast<CBaseExportDlg*>(&dlg)) {
                ext = e->m_strExt;
                filter = e->m_strFilter;
            }
            dlg.EndDialog(IDCANCEL);
        });
        Command(frame, d.command);
        EXPECT_EQ(run.script.Dialogs().back(), CBaseExportDlg::IDD);
        EXPECT_EQ(caption, d.title);
        EXPECT_EQ(prompt, d.prompt);
        EXPECT_EQ(ext, d.ext);
        EXPECT_EQ(filter, d.filter);
    }
    session->RemoveAllTests();
    session->ClearModule();
    run.app->ExitInstance();
}
