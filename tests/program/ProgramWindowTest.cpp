// The program's real main window: walking the steps with the keys, the simulated instrument
// and the no-instrument box, printing the base well file, and pictures of the windows.
#include "ProgramTestUtil.h"

#include "app/dialogs/CAboutDlg.h"
#include "app/dialogs/CConfirmCloseWhileAcquiring.h"
#include "app/dialogs/CDlgDisplay.h"
#include "app/session/CBWF_Mgr.h"
#include "app/session/CMode_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/sheets/CBasePropertySheet.h"
#include "app/sheets/CBase_Page.h"
#include "app/sheets/CMessagePage.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CkovView.h"
#include "app/shell/SheetRegistry.h"
#include "instrument/CDA_Mgr.h"
#include "instrument/InstrumentProbe.h"
#include "model/well/CWellData.h"
#include "platform/sys/files/CProfileFile.h"
#include "program/CFullTextDlg.h"
#include "program/CStartupDlg.h"
#include "selection/filemgmt/CDataSetSheet.h"
#include "simulator/CSimulatedInstrument.h"

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QWidget>
#include "support/PictureCheck.h"
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace programtest;

namespace {

// One fixed day for every start: a second start by the same user falls on the same day, so the
// opening notice does not come again.
const QDate kDay(2026, 6, 1);

// Call this after the FreshUser exists, since the default path follows its XDG variables, and
// before InitInstance, which is to find the mode in the profile. A failed ASSERT leaves only this
// helper, not the calling test.
void SetStartMode(int mode)
{
    ASSERT_TRUE(CProfileFile(CProfileFile::DefaultPath()).WriteProfileInt("APPMGR", "MODE", mode));
}

// A command as a key or menu item gives it, with everything it posts handled.
bool ShowsPlaceholder(CkovApp& app)
{
    // The first page tells the two apart: a placeholder sheet has a CMessagePage there. A view
    // without a sheet also gives false.
    CBasePropertySheet* sheet = app.GetMainFrame()->GetView()->GetSheet();
    return sheet && dynamic_cast<CMessagePage*>(sheet->GetPageAt(0)) != nullptr;
}

// Showing the widget and processing events first lets layout and pending paints finish before the
// grab. The widget stays shown afterwards, even a main window started hidden. An empty image ends
// the helper early, while picture faults are reported under the file name and the picture is still
// saved for a look.
void SavePicture(QWidget* widget, const std::string& name)
{
    widget->show();
    QApplication::processEvents();
    const QImage image = widget->grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_THAT(uitest::PictureFaults(widget, image), testing::IsEmpty()) << name;
    EXPECT_TRUE(image.save(QString::fromStdString(OutputFolder() + "/" + name)));
}

// A dialog's picture while the script holds it open.
template <class Dialog>
void DialogPicture(Dialog& dlg, const std::string& name)
{
    // The script lives only for this call, and its handler is queued before DoModal because that
    // call does not return while the dialog is open. Capturing dlg's picture name by reference is
    // fine for the same reason.
    UiScript script;
    script.QueueDialog([&](CDialog& d) { SavePicture(d.GetWidget(), name); });
    dlg.DoModal();
}

// Pages of a PDF laid out as US Letter turned landscape (792 x 612 points).
int LandscapeLetterPages(const std::string& pdf)
{
    std::string bytes;
    if (!files::ReadFile(pdf, bytes))
        return -1;
    int pages = 0;
    // The search text is 18 characters long, so the comparison starts right after "792":
    // "/MediaBox [0 0 792.000000 612.000000]" counts, while a portrait page, which begins with
    // 612, is not found at all. The match relies on six decimals in the numbers, so a PDF writer
    // that formats them differently would give 0.
    for (size_t at = bytes.find("/MediaBox [0 0 792"); at != std::string::npos; at = bytes.find("/MediaBox [0 0 792", at + 1))
        if (bytes.compare(at + 18, 14, ".000000 612.00") == 0)
            ++pages;
    return pages;
}

// The module a test brings: its acquisition sheet replaces the placeholder.
class TestModuleSheet : public CBasePropertySheet {
public:
    TestModuleSheet(CWnd* parent, UINT page) : CBasePropertySheet(std::string("Acoustic test"), parent, page)
    {
        // A plain CBase_Page is enough: it is not a CMessagePage, so ShowsPlaceholder answers
        // false for this sheet.
        AddPage(new CBase_Page);
    }
};

} // namespace

// Each key is tried both where the gate refuses it and, for F4, again once its condition is met; a
// refused key must leave the shown step as it was.
TEST(ProgramWindow, KeysReachEveryStepTheGateAllows)
{
    StartedProgram run("walk", {"/recall"}, kDay);
    ASSERT_EQ(run.started, 1);
    CkovApp& app = *run.app;
    UiScript& script = run.script;
    CMainFrame* frame = app.GetMainFrame();
    CMode_Mgr* modes = CSession_Mgr::GetSession_Mgr()->GetMode_Mgr();
    ASSERT_EQ(modes->GetMode(), CMode_Mgr::kRecallMode);
    EXPECT_EQ(Shown(), 0) << "Data File on the first build";
    EXPECT_NE(dynamic_cast<CDataSetSheet*>(frame->GetView()->GetSheet()), nullptr);

    // ID_KEY_F2 + n asks for step n counted from 0, so F3 is + 1 and step 1, and F5 is + 3 and
    // step 3.
    Command(frame, CMainFrame::ID_KEY_F2 + 1); // F3 Select Test: no data set open
    EXPECT_EQ(Shown(), 0);

    // Changing the mode starts at that mode's first step, which the next check relies on.
    Command(frame, CMainFrame::ID_ACQUIRE_MODE); // Alt-A
    EXPECT_EQ(modes->GetMode(), CMode_Mgr::kAcquireMode);
    EXPECT_EQ(Shown(), 0);
    Command(frame, CMainFrame::ID_KEY_F2 + 1); // F3 Base Wellfile
    EXPECT_EQ(Shown(), 1);
    Command(frame, CMainFrame::ID_KEY_F2 + 2); // F4: no base well file yet
    EXPECT_EQ(Shown(), 1);

    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    files::CreateFolder(files::WorkspaceFolder() + "MyWells");
    ASSERT_EQ(session->NewWellFile("Walk 1"), 1);
    // Opening the well file is what lets F4 through: the same command that was refused at step 1
    // now reaches step 2.
    ASSERT_EQ(session->OpenWellFile(), 1);
    Command(frame, CMainFrame::ID_KEY_F2 + 2); // F4 Select Test
    EXPECT_EQ(Shown(), 2);
    // The title is the session's, and names the well file now.
    EXPECT_EQ(frame->GetWidget()->windowTitle().toStdString(), session->GetTitle());
    EXPECT_NE(session->GetTitle().find("Walk 1"), std::string::npos) << session->GetTitle();
    session->SetModule("ACCOUSTIC");
    // Queued before F5, because the box opens while that command is being handled. One answer is
    // enough for the rest of this start.
    script.QueueAnswer(IDNO); // the no-instrument box, once
    Command(frame, CMainFrame::ID_KEY_F2 + 3); // F5 Acquire Data: the acoustic acquisition sheet
    EXPECT_EQ(Shown(), 3);
    EXPECT_FALSE(ShowsPlaceholder(app));
    Command(frame, CMainFrame::ID_KEY_F2 + 4); // F6: no test
    EXPECT_EQ(Shown(), 3);

    // A module's sheets replace the placeholders.
    SheetRegistry::Add("CAcuModuleAcqSheet",
                       [](CWnd* parent, UINT page) { return std::make_unique<TestModuleSheet>(parent, page); });
    // Sent straight to the view, so the sheet is built again through the registry without a key or
    // a change of step; the step must still be 3.
    frame->GetView()->SendMessage(CkovView::kStepMessage, 0, -1);
    EXPECT_EQ(Shown(), 3);
    EXPECT_FALSE(ShowsPlaceholder(app));
    // The registry is shared by the whole process, so a sheet left in it would reach later tests.
    // Only EXPECT checks stand between adding and removing, so a failed check cannot skip this
    // line.
    SheetRegistry::Remove("CAcuModuleAcqSheet");

    Command(frame, CMainFrame::ID_RECALL_MODE); // Alt-R
    EXPECT_EQ(modes->GetMode(), CMode_Mgr::kRecallMode);
    EXPECT_EQ(Shown(), 0);
    // StartedProgram does not shut the program down itself, so each test that uses it ends with
    // this call.
    app.ExitInstance();
}

TEST(ProgramWindow, SimulateFlagInstallsTheSimulatedInstrument)
{
    // The start is in acquire mode on purpose: that is where a missing instrument would bring up
    // the box. No answer is queued for it, as the flag must keep it from coming.
    StartedProgram run("simulate", {"/simulate"}, kDay, CMode_Mgr::kAcquireMode);
    ASSERT_EQ(run.started, 1);
    CkovApp& app = *run.app;
    UiScript& script = run.script;
    ASSERT_NE(app.GetSimulator(), nullptr);
    EXPECT_EQ(app.GetMainFrame()->GetStatusText(), "Simulated instrument (Model K3)");
    EXPECT_EQ(CDA_Mgr::GetDA_Mgr()->GetDriverName(), "Model K3");
    // The probe goes through the same manager as for a real device, so the simulator has to answer
    // as a present instrument, not merely exist.
    EXPECT_EQ(CDA_Mgr::GetDA_Mgr()->ProbeInstrument().result, ProbeResult::Present);
    EXPECT_TRUE(script.Boxes().empty()) << "no no-instrument box";
    app.ExitInstance();
}

TEST(ProgramWindow, NoInstrumentBoxComesOncePerStartAndYesSwitches)
{
    // One user for all three starts below: the profile carries over from block to block, so their
    // order matters. Each block has its own script and program, and the program, declared later,
    // is destroyed before its script.
    FreshUser user("no_instrument");
    SetStartMode(CMode_Mgr::kAcquireMode);
    std::vector<std::string> steps;
    {
        UiScript script;
        AnswerNotice(script, IDOK);
        // The notice takes a dialog handler and the box takes an answer, so the two are queued
        // separately.
        script.QueueAnswer(IDNO);
        CkovApp app(HiddenOn(kDay, &steps));
        ASSERT_EQ(app.InitInstance({}), 1);
        ASSERT_EQ(script.Boxes().size(), 1u);
        const std::string text = script.Boxes()[0].text;
        EXPECT_NE(text.find("Model K3"), std::string::npos) << text;
        EXPECT_NE(text.find("USB device 0547:410A"), std::string::npos) << text;
        EXPECT_NE(text.find("Use the simulated instrument (Model K3) instead?"), std::string::npos);
        // Entering Acquire Data again in this start asks no more.
        app.CheckInstrument();
        EXPECT_EQ(script.Boxes().size(), 1u);
        // With No the program goes on without a simulator, and the next block shows that this
        // refusal is not kept: the box comes again.
        EXPECT_EQ(app.GetSimulator(), nullptr);
        app.ExitInstance();
    }
    {
        UiScript script;
        // Only the box is answered here; the notice already came in the first start of this day.
        script.QueueAnswer(IDYES);
        CkovApp app(HiddenOn(kDay, &steps));
        ASSERT_EQ(app.InitInstance({}), 1);
        EXPECT_EQ(script.Boxes().size(), 1u);
        ASSERT_NE(app.GetSimulator(), nullptr);
        EXPECT_EQ(app.GetMainFrame()->GetStatusText(), "Simulated instrument (Model K3)");
        EXPECT_EQ(CDA_Mgr::GetDA_Mgr()->ProbeInstrument().result, ProbeResult::Present);
        // The Tools item switches back to the instrument.
        Command(app.GetMainFrame(), CMainFrame::ID_SIMULATED_INSTRUMENT);
        EXPECT_EQ(app.GetSimulator(), nullptr);
        EXPECT_EQ(app.GetMainFrame()->GetStatusText(), "");
        // Switched on once more so that the program ends with the simulator in use, which is the
        // state the third start must find.
        Command(app.GetMainFrame(), CMainFrame::ID_SIMULATED_INSTRUMENT);
        EXPECT_NE(app.GetSimulator(), nullptr);
        app.ExitInstance();
    }
    {
        // The choice was kept: the next start simulates without asking.
        UiScript script;
        // Nothing is queued in this script, since neither the notice nor the box should appear.
        CkovApp app(HiddenOn(kDay, &steps));
        ASSERT_EQ(app.InitInstance({}), 1);
        EXPECT_TRUE(script.Boxes().empty());
        EXPECT_NE(app.GetSimulator(), nullptr);
        app.ExitInstance();
    }
    // Read from the profile after the last program has shut down, so this checks what was stored,
    // not what a running program holds.
    EXPECT_EQ(CProfileFile(CProfileFile::DefaultPath()).GetProfileString("DAMGR", "DriverName"), "Model K3");
}

TEST(ProgramWindow, CtrlPAtBaseWellfilePrintsTheWellFileLandscape)
{
    StartedProgram run("print", {}, kDay, CMode_Mgr::kRecallMode);
    ASSERT_EQ(run.started, 1);
    CkovApp& app = *run.app;
    UiScript& script = run.script;
    CMainFrame* frame = app.GetMainFrame();
    Command(frame, CMainFrame::ID_ACQUIRE_MODE);
    script.QueueAnswer(IDNO);
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    files::CreateFolder(files::WorkspaceFolder() + "MyWells");
    ASSERT_EQ(session->NewWellFile("Print 1"), 1);
    ASSERT_EQ(session->OpenWellFile(), 1);
    // The base well file step is reached with the well file already open, so there is something to
    // print.
    Command(frame, CMainFrame::ID_KEY_F2 + 1);
    ASSERT_EQ(Shown(), 1);
    CkovView* view = frame->GetView();
    EXPECT_TRUE(view->IsPrintEnabled());

    const std::string pdf = OutputFolder() + "/base_well_file_print.pdf";
    // The print file is set before the command, so the output goes to a known path that the checks
    // can read.
    view->SetPrintFile(pdf);
    Command(frame, CMainFrame::ID_FILE_PRINT); // Ctrl+P
    EXPECT_EQ(view->GetLastPagesPrinted(), 1);
    EXPECT_GT(files::Size(pdf), 1000);
    // Counted from the PDF itself, so it checks the view's own page count as well as the
    // orientation: one page printed, one landscape Letter page found.
    EXPECT_EQ(LandscapeLetterPages(pdf), 1);

    // With the pressure-transient data in the report: two pages.
    session->GetWellData()->SetIncludeDravInReport(1);
    // A second file name keeps the one-page print for comparison.
    const std::string twoPages = OutputFolder() + "/base_well_file_print_with_transient.pdf";
    view->SetPrintFile(twoPages);
    // This asks the frame for the print by its own message instead of the menu command.
    // SendMessage returns after handling it, so the page count can be read at once.
    frame->SendMessage(CMainFrame::kPrintRequestMessage, 0, 0);
    EXPECT_EQ(view->GetLastPagesPrinted(), 2);
    EXPECT_EQ(LandscapeLetterPages(twoPages), 2);
    app.ExitInstance();
}

TEST(ProgramWindow, Pictures)
{
    FreshUser user("pictures");
    std::vector<std::string> steps;
    {
        // The block ends the program and its script before the dialogs below are pictured, as
        // DialogPicture brings a script of its own.
        UiScript script;
        AnswerNotice(script, IDOK);
        CkovApp app(HiddenOn(kDay, &steps));
        ASSERT_EQ(app.InitInstance({"/recall"}), 1);
        QWidget* window = app.GetMainFrame()->GetWidget();
        // A fixed size makes the pictures comparable from run to run.
        window->resize(1024, 720);
        // Brings the controls up to date, so the picture shows the state of the current mode.
        app.GetMainFrame()->UpdateControls();
        SavePicture(window, "main_window_recall.png");
        script.QueueAnswer(IDNO);
        Command(app.GetMainFrame(), CMainFrame::ID_ACQUIRE_MODE);
        // The box was to be answered with No, so no simulator sets this text; it is put in by hand
        // to show the status bar as it looks with one.
        app.GetMainFrame()->SetStatusText(CkovApp::SimulatorStatusText("Model K3"));
        app.GetMainFrame()->UpdateControls();
        SavePicture(window, "main_window_acquire.png");
        app.ExitInstance();
    }
    CStartupDlg startup;
    DialogPicture(startup, "startup_dialog.png");
    CFullTextDlg fullText;
    DialogPicture(fullText, "full_text_dialog.png");
    CAboutDlg about;
    DialogPicture(about, "about_dialog.png");
    CDlgDisplay display;
    DialogPicture(display, "display_dialog.png");
    CConfirmCloseWhileAcquiring confirm;
    DialogPicture(confirm, "confirm_close_while_acquiring.png");

    // The no-instrument box as the program shows it.
    InstrumentProbe probe;
    // The probe is filled in by hand, so the picture does not depend on what is connected to the
    // machine.
    probe.result = ProbeResult::NotPresent;
    probe.model = "Model K3";
    probe.lookedFor = "USB device 0547:410A";
    probe.detail = "No such device is connected. Check the cable and that the instrument is switched on.";
    QMessageBox box(QMessageBox::Question, "KOV", QString::fromStdString(CkovApp::NoInstrumentText(probe)),
                    QMessageBox::Yes | QMessageBox::No);
    // SavePicture only shows the box and does not run it modally, so no script has to answer it.
    SavePicture(&box, "no_instrument_box.png");
}
