// One acoustic shot through the running program on the simulated instrument: Select Test,
// Acquire Data, FIRE, Save, Analyze Test with the build-up still recording, "End Build Up!",
// and the data-set file read back; then recall of the same data set and its test double-clicked.
#include "ProgramDriver.h"

#include "app/session/CBWF_Mgr.h"
#include "app/session/CDataSet_Mgr.h"
#include "app/session/CMode_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CkovView.h"
#include "instrument/CDA_Mgr.h"
#include "instrument/CSensor_Mgr.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CDataSet.h"
#include "model/test/CSensor.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "modules/acoustic/acquisition/CAcuAcqPage.h"
#include "modules/acoustic/acquisition/CAcuModuleAcqSheet.h"
#include "modules/acoustic/sheet/CAcuModuleAnalSheet.h"
#include "modules/acoustic/sheet/CBHPPage.h"
#include "modules/acoustic/sheet/CCasingPressurePage.h"
#include "modules/acoustic/acquisition/CPresBUBkgrndAcq.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"
#include "platform/sys/CTimeScale.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"
#include "selection/selecttest/CBase_SelectTests_Page.h"
#include "selection/datasets/CSaveAcquiredDataSetDlg.h"
#include "support/UiTestUtil.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace programtest;

namespace {

// Shared by both tests, so neither depends on today's date.
const QDate kDay(2026, 6, 1);

// The "QF" transducer the simulator's casing pressure reads 500 x its mV/V on, selected; then
// Select Test (the acoustic page) and Acquire Data: the acquisition page, or none.
CAcuAcqPage* AcquireWithPressureSensor(CMainFrame* frame)
{
    CSensor* sensor = CSensor_Mgr::GetSensor_Mgr()->CreateSensor("PR2000", "QF");
    // Sets the coefficients to 0, 500 and 0, leaving only the linear term: 0.2 mV/V reads as 100,
    // the casing pressure given to the simulator.
    for (int i = 0; i < 3; ++i)
        sensor->SetCoefficient(i, i == 1 ? 500.0 : 0.0);
    // The arguments are in the opposite order to CreateSensor: here "QF" comes first and the
    // serial-like "PR2000" second.
    CSensor_Mgr::GetSensor_Mgr()->SelectSensor("QF", "PR2000");
    Command(frame, CMainFrame::ID_KEY_F2 + 2); // F4 Select Test: the acoustic page
    // These are EXPECT checks because an ASSERT cannot be used in a function that returns a value.
    // A failed step is still reported, and the caller stops on a null page.
    EXPECT_EQ(Shown(), 2);
    EXPECT_EQ(CSession_Mgr::GetSession_Mgr()->GetModule(), "ACCOUSTIC");
    Command(frame, CMainFrame::ID_KEY_F2 + 3); // F5 Acquire Data
    EXPECT_EQ(Shown(), 3);
    // Null if the view shows another kind of sheet, so the cast also checks that acquisition
    // really opened.
    auto* acq = dynamic_cast<CAcuModuleAcqSheet*>(frame->GetView()->GetSheet());
    return acq ? acq->GetAcqPage() : nullptr;
}

} // namespace

TEST(AcousticShotProgram, ShotSavedAnalysedAndBuildUpEndedFromTheAnalysis)
{
    // Runs the program's time 15 times faster than the real clock. It is declared before the
    // program, so it is in force from the start and outlasts it.
    Speed speed(15.0);
    // The simulator's well: liquid at 2000 ft, 32.5-ft joints, 100 psig on the casing.
    StartedProgram run("acoustic_shot", {"/simulate"}, kDay, CMode_Mgr::kAcquireMode,
                       {{"Scenario", "acoustic"}, {"LiquidDepthFt", "2000"}, {"JointFt", "32.5"}, {"CasingPsig", "100"}});
    ASSERT_EQ(run.started, 1);
    UiScript& script = run.script;
    CMainFrame* frame = run.app->GetMainFrame();
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    ASSERT_TRUE(OpenNewWell("Hawk 7"));
    CWellData* well = session->GetWellData();
    // The joint length and casing pressure entered here repeat those of the simulated well, so the
    // analysis should arrive at the simulator's 2000 ft of liquid depth.
    well->m_pdoDatumDepth = 3000;
    well->m_pdoPumpDepth = 2800;
    well->m_pdoAvgJointLength = 32.5;
    well->m_pdoSG_Gas = 0.7;
    well->m_pdoCsgPressure = 100;
    well->m_pdoSurfaceTemp = 80;
    well->m_pdoBHTemp = 120;

    CAcuAcqPage* page = AcquireWithPressureSensor(frame);
    ASSERT_NE(page, nullptr);
    // The shot waits until pressure, noise and battery all have readings. A peak-to-peak value of
    // 0 is accepted, whereas pressure and voltage must be above 0.
    ASSERT_TRUE(uitest::WaitFor([&] { return page->GetShownPressure() > 0.0 && page->GetPeakToPeak() >= 0.0 &&
                                             page->GetBatteryVolts() > 0.0; }, 20000));
    EXPECT_NEAR(page->GetShownPressure(), 100.0, 3.0);

    // Queued before FIRE because the save dialog opens by itself after the shot. OK is pressed on
    // whichever dialog comes, but only the save dialog gets a description.
    script.QueueDialog([](CDialog& d) {
        if (auto* dlg = dynamic_cast<CSaveAcquiredDataSetDlg*>(&d))
            dlg->GetTestDescription().SetWindowText("First shot");
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    page->SendMessage(CAcuAcqPage::WM_FIRE_OR_ABORT);
    // Saved, the frame goes on to Analyze Test on the saved test.
    ASSERT_TRUE(uitest::WaitFor([&] { return Shown() == 4; }, 30000));
    auto* anal = dynamic_cast<CAcuModuleAnalSheet*>(frame->GetView()->GetSheet());
    ASSERT_NE(anal, nullptr);
    CTest* saved = session->GetTest("ACCOUSTIC");
    ASSERT_NE(saved, nullptr);
    // The sheet must work on the session's own test object, not on a copy, so that changes made in
    // it reach what is saved.
    EXPECT_EQ(anal->GetTest(), saved);
    EXPECT_EQ(saved->GetDescription(), "First shot");
    ASSERT_NE(anal->GetAnalysis(), nullptr);
    EXPECT_NEAR(anal->GetAnalysis()->m_Depth.md, 2000.0, 20.0);
    // Kept for reading the file back and for recalling the same data set later.
    const std::string file = session->GetDataSet_Mgr()->GetFileName();

    // The build-up records on: the casing-pressure page gains points, then ends it.
    CCasingPressurePage* pressure = nullptr;
    // The page is found by its type rather than by a fixed index, so the order of the tabs may
    // change. The assignment in the condition ends the loop at the first match.
    for (int i = 0; i < anal->GetPageCount() && !pressure; ++i)
        if ((pressure = dynamic_cast<CCasingPressurePage*>(anal->GetPageAt(i))))
            anal->SetActivePage(i);
    ASSERT_NE(pressure, nullptr);
    ASSERT_TRUE(pressure->IsFollowing());
    // Taken once the page is in front, so the later increase comes from new points and not from
    // turning to the page.
    const int refreshed = pressure->GetRefreshCount();
    ASSERT_TRUE(uitest::WaitFor([&] { return anal->GetAnalysis()->m_BuildUp.count >= 3; }, 30000));
    EXPECT_GT(pressure->GetRefreshCount(), refreshed);
    // The BHP page in front recalculates on each new point too.
    CBHPPage* bhp = nullptr;
    // Carries the index out of the loop, where i no longer exists; it stays -1 if there is no such
    // page.
    int bhpAt = -1;
    for (int i = 0; i < anal->GetPageCount() && !bhp; ++i)
        if ((bhp = dynamic_cast<CBHPPage*>(anal->GetPageAt(i))))
            bhpAt = i;
    ASSERT_NE(bhp, nullptr);
    anal->SetActivePage(bhpAt);
    ASSERT_TRUE(bhp->IsFollowing());
    // Both counts are taken after the page is activated, so a recalculation caused by the
    // activation does not pass for one caused by a new point.
    const int recalculated = bhp->GetRecalculations();
    const int shownPoints = anal->GetAnalysis()->m_BuildUp.count;
    ASSERT_TRUE(uitest::WaitFor([&] { return anal->GetAnalysis()->m_BuildUp.count > shownPoints; }, 30000));
    EXPECT_GT(bhp->GetRecalculations(), recalculated);
    // The pressure page comes back to the front before its button is pressed. It is found by its
    // pointer, since its index was not kept.
    for (int i = 0; i < anal->GetPageCount(); ++i)
        if (anal->GetPageAt(i) == pressure)
            anal->SetActivePage(i);
    // Sends what a click on the button would send. The handler has finished when SendMessage
    // returns, so the checks can follow without waiting.
    pressure->SendMessage(WM_COMMAND, MAKEWPARAM(CCasingPressurePage::IDC_END_BUILD_UP, BN_CLICKED), 0);
    EXPECT_FALSE(CDA_Mgr::GetDA_Mgr()->IsBkgndActive());
    EXPECT_EQ(saved->GetBkgndAcqFlag(), 0);
    // Read once recording has ended, so the number can no longer grow before it is compared with
    // the file.
    const int points = anal->GetAnalysis()->m_BuildUp.count;

    // A separate manager loads the file, so these checks see what was written to disk and not the
    // session's objects.
    CDataSet_Mgr reader;
    const std::unique_ptr<CDataSet> back = reader.LoadDataSet(session->GetWS_Mgr()->GetWorkSpace(), "MyWells", file);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->GetTestCount(), 1);
    CTest* test = back->GetTest(0);
    // The set used during background recording must be gone from the file; the build-up points are
    // found in "PRESSURE" instead.
    EXPECT_EQ(test->FindAcqSet(CPresBUBkgrndAcq::kAcqSetName), nullptr);
    ASSERT_NE(test->FindChannelById("SHOT", 15), nullptr);
    EXPECT_GE(test->FindChannelById("SHOT", 15)->GetSignalCount(), 1500 + 9009);
    ASSERT_NE(test->FindChannelById("PRESSURE", 4), nullptr);
    // Every point shown when the build-up ended must have been stored, with none lost between the
    // last save and the end.
    EXPECT_EQ(test->FindChannelById("PRESSURE", 4)->GetEngineeringCount(), points);
    frame->GetWidget()->resize(1000, 760);
    frame->GetWidget()->show();
    QApplication::processEvents();
    EXPECT_TRUE(frame->GetWidget()->grab().toImage().save(QString::fromStdString(OutputFolder() + "/acuanal_program.png")));

    // Recall: the data set opened and its acoustic test double-clicked opens the same sheet;
    // leaving it without a change leaves the file's bytes as they were.
    Command(frame, CMainFrame::ID_RECALL_MODE);
    ASSERT_EQ(session->GetMode_Mgr()->GetMode(), CMode_Mgr::kRecallMode);
    // OpenDataSet takes no argument and opens the file named here, so the name has to be set
    // first.
    session->GetDataSet_Mgr()->SetFileName(file);
    ASSERT_EQ(session->OpenDataSet(), 1);
    // The bytes are read after the data set is opened, so the comparison at the end covers viewing
    // the test and leaving it.
    const std::string stored = path::Join(path::Join(session->GetWS_Mgr()->GetWorkSpace(), "MyWells"), file);
    std::string before;
    ASSERT_TRUE(files::ReadFile(stored, before));
    Command(frame, CMainFrame::ID_KEY_F2 + 1); // F3 Select Test
    ASSERT_EQ(Shown(), 1);
    auto* select = dynamic_cast<CBase_SelectTests_Page*>(frame->GetView()->GetSheet()->GetActivePage());
    ASSERT_NE(select, nullptr);
    QTreeWidget* list = select->GetTestList().Tree();
    ASSERT_EQ(list->topLevelItemCount(), 1);
    // visualItemRect gives viewport coordinates, which is why the click goes to the viewport and
    // not to the tree itself.
    const QPoint at = list->visualItemRect(list->topLevelItem(0)).center();
    ProgramDriver::ClickAt(list->viewport(), at, Qt::LeftButton, true);
    // Handling one posted message can post another, so the queue is emptied several times.
    for (int i = 0; i < 3; ++i)
        PumpPostedMessages();
    // In recall mode the analysis sheet is step 2, whereas in acquire mode it was step 4.
    ASSERT_EQ(Shown(), 2);
    auto* recalled = dynamic_cast<CAcuModuleAnalSheet*>(frame->GetView()->GetSheet());
    ASSERT_NE(recalled, nullptr);
    ASSERT_NE(recalled->GetTest(), nullptr);
    EXPECT_EQ(recalled->GetTest(), session->GetTest("ACCOUSTIC"));
    EXPECT_EQ(recalled->GetTest()->GetDescription(), "First shot");
    ASSERT_NE(recalled->GetAnalysis(), nullptr);
    EXPECT_NEAR(recalled->GetAnalysis()->m_Depth.md, 2000.0, 20.0);
    // Opening and analysing the test must not by itself mark the sheet as changed.
    EXPECT_FALSE(recalled->HasChanged());
    Command(frame, CMainFrame::ID_KEY_F2 + 1); // back to Select Test: the sheet goes
    EXPECT_EQ(Shown(), 1);
    std::string after;
    ASSERT_TRUE(files::ReadFile(stored, after));
    EXPECT_EQ(after, before) << "viewing the recalled test wrote nothing";
    run.app->ExitInstance();
}

TEST(AcousticShotProgram, AShotInProgressKeepsTheOperatorOnAcquireDataLikeARecording)
{
    // On the real clock the shot lasts seconds: long enough to try leaving in the middle of it.
    Speed speed(1.0);
    // The joint length and well data of the other test are left out, since no depth is checked
    // here.
    StartedProgram run("acoustic_shot_hold", {"/simulate"}, kDay, CMode_Mgr::kAcquireMode,
                       {{"Scenario", "acoustic"}, {"LiquidDepthFt", "2000"}, {"CasingPsig", "100"}});
    ASSERT_EQ(run.started, 1);
    CMainFrame* frame = run.app->GetMainFrame();
    ASSERT_TRUE(OpenNewWell("Hawk 8"));
    CAcuAcqPage* page = AcquireWithPressureSensor(frame);
    ASSERT_NE(page, nullptr);
    // Kept to show later that the refused key left this very sheet in place, not a new one of the
    // same kind.
    auto* acq = frame->GetView()->GetSheet();
    CWnd* fire = page->GetDlgItem(CAcuAcqPage::IDC_FIRE);
    // The button must be enabled and the page monitoring; a click before that would not start a
    // shot.
    ASSERT_TRUE(uitest::WaitFor([&] { return fire->IsWindowEnabled() && page->GetState() == CAcuAcqPage::kMonitoring; },
                                20000));
    uitest::ShowActive(frame->GetWidget());
    auto pressF3 = [] {
        // The key goes to the widget that has the focus, so each use first focuses the FIRE
        // button; with no focus widget there would be nothing to receive it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
        for (int i = 0; i < 3; ++i)
            PumpPostedMessages();
    };
    // One step button stands for the bar: it is watched as it shuts during the shot and opens
    // afterwards.
    QWidget* wellFileButton = frame->AcquireBar().GetDlgItem(CMainFrame::ID_ACQ_WELLFILE)->GetWidget();

    ProgramDriver::Click(fire->GetWidget());
    // Compares with >= because the shot may have moved past the first state by the time it is
    // looked at. This relies on the later states having higher values.
    ASSERT_TRUE(uitest::WaitFor([&] { return page->GetState() >= CAcuAcqPage::kFirePressed; }, 5000));
    uitest::Focus(fire->GetWidget());
    pressF3();
    EXPECT_EQ(Shown(), 3) << "F3 during the shot is refused";
    EXPECT_EQ(frame->GetView()->GetSheet(), acq);
    // Pumped for a while because the buttons need not be shut at the moment the shot starts.
    EXPECT_TRUE(PumpUntil([&] { return !wellFileButton->isEnabled(); }, 5)) << "the step buttons are shut";

    // ABORT ends the shot: the steps are open again and F3 leaves.
    ProgramDriver::Click(fire->GetWidget());
    // The second click went to the same button that fired, which aborts while a shot is running;
    // monitoring again means the page is ready for another.
    ASSERT_TRUE(uitest::WaitFor([&] { return page->GetState() == CAcuAcqPage::kMonitoring; }, 5000));
    EXPECT_TRUE(PumpUntil([&] { return wellFileButton->isEnabled(); }, 5));
    uitest::Focus(fire->GetWidget());
    pressF3();
    // The same key from the same focus now goes to step 1, so it was the running shot that held it
    // back before.
    EXPECT_EQ(Shown(), 1);
    run.app->ExitInstance();
}
