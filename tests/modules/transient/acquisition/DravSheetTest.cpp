// The pressure-transient acquisition sheet on the scripted instrument: the Start refusals, the
// buttons over a run, the list rebuilt on every refresh with the shot in progress marked, the
// battery lines, the schedule page's fields by schedule type; pictures of both pages.
#include "../SeriesFixture.h"

#include "instrument/CBkgndAcqProcess.h"
#include "modules/transient/acquisition/CDravAcqCtrlPage.h"
#include "modules/transient/acquisition/CDravAcqSchedPage.h"
#include "modules/transient/series/CDravMgr.h"
#include "modules/transient/acquisition/CDravModuleAcqSheet.h"
#include "modules/transient/series/CShotAcqThread.h"
#include "app/session/CSession_Mgr.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/CProgramClock.h"
#include "support/UiTestUtil.h"
#include "support/TextFit.h"

#include <gmock/gmock.h>
#include "platform/ui/lists/CListCtrl.h"

#include "framework/controls/CControlManager.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWidget>

using transienttest::SeriesFixture;

namespace {

// A casing-pressure build-up that will not let the instrument go.
class HoldingBuildUp : public CBkgndAcqProcess {
public:
    int ProcessData() override { return 0; }
    int Begin() override { return 1; }
    int End() override { return 1; }
    // Completion is never reported, so the run cannot finish by itself and still holds the
    // instrument when the test presses Start.
    int IsComplete() override { return 0; }
    // A polite request to stop is answered with 0, so the test ends the run through StopBkgnd
    // instead.
    int AskStop() override { return 0; }
    std::string GetBusyText() override { return "build-up"; }
};

// Adds the series manager and the acquisition sheet to the scripted session. Nothing advances by
// itself: a test runs worker rounds with RunRound, moves the clock with Advance and delivers
// notices to the page with Dispatch, so the controls can be checked between any two steps.
struct DravSheet : SeriesFixture {
    CDravMgr* mgr = nullptr;
    CDRAVTestAnalysis* a = nullptr;
    std::unique_ptr<CDravModuleAcqSheet> sheet;
    // Null until Open has run; Enabled and StateImage dereference it without a check, so Open
    // comes first in each test.
    CDravAcqCtrlPage* progress = nullptr;

    void SetUp() override
    {
        SeriesFixture::SetUp();
        mgr = CDravMgr::CreateDravMgr();
        // Set before a test can press Start, so that a started series makes its shots only where
        // the test calls RunRound.
        mgr->GetWorker().SetRoundsByCaller(true);
        mgr->CreateSessionTest();
        // Fetched before the sheet exists, so tests can change settings through it first and have
        // Open build the pages from them.
        a = mgr->GetTestAnalysis();
    }
    void TearDown() override
    {
        // Teardown runs in the reverse order of setup: the sheet goes while the manager still
        // exists, and the manager before the session and acquisition managers that the base class
        // deletes. The check covers a test that ended before creating its sheet.
        if (sheet)
            sheet->DestroyWindow();
        sheet.reset();
        CDravMgr::DeleteDravMgr();
        SeriesFixture::TearDown();
    }
    void Open()
    {
        sheet = std::make_unique<CDravModuleAcqSheet>(nullptr, 0);
        ASSERT_TRUE(sheet->Create(nullptr));
        sheet->GetWidget()->resize(900, 660);
        sheet->GetWidget()->show();
        progress = sheet->GetProgressPage();
        ASSERT_NE(progress, nullptr);
        sheet->SetActivePage(progress);
    }
    bool Enabled(int id) const { return progress->GetDlgItem(id)->IsWindowEnabled() != 0; }
    void Save(QWidget* w, const std::string& name)
    {
        // Pending layout and paint events are handled first, so the picture shows the current
        // state of the controls.
        QApplication::processEvents();
        EXPECT_TRUE(w->grab().toImage().save(QString::fromStdString(testsupport::SharedDir("transient") + "/" + name)));
    }
    int StateImage(int row) const
    {
        // A list item keeps its state image index in bits 12 to 15 of its state, so a masked value
        // of 0x3000 becomes 3.
        return static_cast<int>(progress->GetList()->GetItemState(row, LVIS_STATEIMAGEMASK) >> 12);
    }
};

TEST_F(DravSheet, StartIsRefusedWhileAnotherRunHoldsTheInstrumentOrWithoutASetupShot)
{
    Open();
    EXPECT_EQ(progress->GetDlgItemText(CDravAcqCtrlPage::IDC_START), "&START: Transient Test");
    EXPECT_FALSE(Enabled(CDravAcqCtrlPage::IDC_STOP));
    EXPECT_FALSE(Enabled(CDravAcqCtrlPage::IDC_MANUAL));

    da->SetBkgndProcess(std::make_unique<HoldingBuildUp>());
    // The link is brought up first, since the background runs below are started on a connected
    // instrument.
    ASSERT_EQ(da->StartQZ(), 1);
    ASSERT_EQ(da->StartBkgnd(CDA_Mgr::kBkgndPressureBuildUp), 1);
    progress->OnStart();
    // Stops the test here if no box appeared, because back() on an empty list is undefined.
    ASSERT_FALSE(script.Boxes().empty());
    EXPECT_EQ(script.Boxes().back().text, CDravAcqCtrlPage::kBuildUpNote);
    da->StopBkgnd();

    // Any other run that holds the instrument refuses the series as well.
    ASSERT_EQ(da->StartBkgnd(CDA_Mgr::kBkgndPlungerLift), 1);
    progress->OnStart();
    EXPECT_EQ(script.Boxes().back().text, CDravAcqCtrlPage::kBackgroundNote);
    da->StopBkgnd();

    // Nothing holds the instrument any more, so the missing setup shot is the reason left. The dry
    // wellbore setting, which the next test uses to do without that shot, is untouched here.
    progress->OnStart();
    EXPECT_EQ(script.Boxes().back().text, CDravAcqCtrlPage::kNoSetupShotNote);
    EXPECT_EQ(mgr->IsBackgroundActive(), 0);
}

// Follows one series from Start to its end by low battery. The page is refreshed by dispatching
// the progress and done notices, so each group of checks comes after the notice that should have
// caused the change.
TEST_F(DravSheet, TheButtonsAndTheListFollowTheRun)
{
    a->m_Settings.dryWellbore = 1;  // no setup shot needed
    Open();
    progress->OnStart();
    ASSERT_EQ(mgr->IsBackgroundActive(), 1);
    EXPECT_FALSE(Enabled(CDravAcqCtrlPage::IDC_START));
    EXPECT_TRUE(Enabled(CDravAcqCtrlPage::IDC_STOP));
    CSCH_Mgr::GetSCH_Mgr()->Dispatch(CSCH_Mgr::kKeyShotProgress);  // the worker's first notice
    EXPECT_TRUE(Enabled(CDravAcqCtrlPage::IDC_MANUAL));
    EXPECT_FALSE(progress->GetDlgItem(CDravAcqCtrlPage::IDC_IGNORE_SET_POINT)->IsWindowVisible());

    // The first shot, shown as in progress while it runs.
    mgr->GetWorker().BeginWork();
    // The manual request gives the next round a shot to make without waiting for the schedule.
    mgr->RequestManualShot();
    ASSERT_EQ(mgr->GetWorker().RunRound(), CDRAVThread::Round::kContinue);
    CSCH_Mgr::GetSCH_Mgr()->Dispatch(CSCH_Mgr::kKeyShotProgress);
    ASSERT_EQ(progress->GetList()->GetItemCount(), 1);
    // Pressing the button disables it, and the done notice dispatched below enables it again.
    progress->OnManualShot();
    EXPECT_FALSE(Enabled(CDravAcqCtrlPage::IDC_MANUAL));
    CSCH_Mgr::GetSCH_Mgr()->Dispatch(CSCH_Mgr::kKeyShotDone);
    EXPECT_TRUE(Enabled(CDravAcqCtrlPage::IDC_MANUAL));
    EXPECT_EQ(progress->GetList()->GetItemText(0, 3), "Completed");

    // More shots; the one being made has state image 3, the selected row follows the manager.
    for (int i = 0; i < 4; ++i) {
        mgr->RequestManualShot();
        ASSERT_EQ(mgr->GetWorker().RunRound(), CDRAVThread::Round::kContinue);
        // Ten minutes pass on the stepped clock after each shot.
        CProgramClock::Advance(600);
    }
    a->GetShotEntry(2)->m_dBatteryVoltage = 12.4;
    // Made directly instead of by a worker round, so it stays unfinished while the page is
    // checked. Five shots exist already, so this one takes row 5 and the count becomes 6.
    CShotEntry* running = a->NewShotEntry(CShotEntry::kScheduled, 0);
    running->SetStatus(3);
    a->SelectShot(3);
    CSCH_Mgr::GetSCH_Mgr()->Dispatch(CSCH_Mgr::kKeyShotProgress);
    ASSERT_EQ(progress->GetList()->GetItemCount(), 6);
    // Three cases are told apart: the shot being made has image 3, the selected row 2, and an
    // ordinary row 1.
    EXPECT_EQ(StateImage(5), 3);
    EXPECT_EQ(StateImage(3), 2);
    EXPECT_EQ(StateImage(1), 1);
    EXPECT_FALSE(Enabled(CDravAcqCtrlPage::IDC_MANUAL));  // a shot is being made
    progress->OnTimerTick();
    Save(sheet->GetWidget(), "drav_acq_progress.png");
    // No worker round will finish the hand-made entry, so it is dropped as the current shot before
    // the battery checks.
    a->ClearCurrentShot();

    // Battery state 1 shows its line; state 2 ends the series.
    da->SetBatteryState(CDA_Mgr::kBatteryLow);
    CSCH_Mgr::GetSCH_Mgr()->Dispatch(CSCH_Mgr::kKeyShotProgress);
    EXPECT_EQ(progress->GetDlgItemText(CDravAcqCtrlPage::IDC_BATTERY_LINE), CDravAcqCtrlPage::kLowForSolenoid);
    EXPECT_EQ(mgr->IsBackgroundActive(), 1);
    da->SetBatteryState(CDA_Mgr::kBatteryTooLow);
    // The test makes no stop call; handling this notice with the battery too low is what ends the
    // series.
    CSCH_Mgr::GetSCH_Mgr()->Dispatch(CSCH_Mgr::kKeyShotProgress);
    EXPECT_EQ(progress->GetDlgItemText(CDravAcqCtrlPage::IDC_BATTERY_LINE), CDravAcqCtrlPage::kLowForInstrument);
    EXPECT_EQ(mgr->IsBackgroundActive(), 0);
    // The series now holds shots, so the caption offers to append where it first read START.
    EXPECT_EQ(progress->GetDlgItemText(CDravAcqCtrlPage::IDC_START), "&APPEND: Transient Test");
    EXPECT_TRUE(Enabled(CDravAcqCtrlPage::IDC_START));
}

TEST_F(DravSheet, FallOffShowsTheSetPointBoxWhichFollowsTheLatch)
{
    // Set before Open, so the page is built for this test type; with the default type the box
    // stays hidden.
    a->m_Settings.testType = 1;
    Open();
    CWnd* box = progress->GetDlgItem(CDravAcqCtrlPage::IDC_IGNORE_SET_POINT);
    EXPECT_TRUE(box->IsWindowVisible());
    EXPECT_EQ(progress->IsDlgButtonChecked(CDravAcqCtrlPage::IDC_IGNORE_SET_POINT), 0);
    a->m_bFallOffLatch = 1;
    // The latch was changed in the analysis alone, and this call carries it to the box.
    progress->SyncIgnoreSetPoint();
    EXPECT_EQ(progress->IsDlgButtonChecked(CDravAcqCtrlPage::IDC_IGNORE_SET_POINT), 1);
}

// Box 3075 shows the analysis's setting and a click changes it.
TEST_F(DravSheet, TheAutoSelectBoxIsBoundToTheAnalysis)
{
    Open();
    EXPECT_EQ(progress->IsDlgButtonChecked(CDravAcqCtrlPage::IDC_AUTO_SELECT), 1);
    auto* box = qobject_cast<QAbstractButton*>(progress->GetDlgItem(CDravAcqCtrlPage::IDC_AUTO_SELECT)->GetWidget());
    ASSERT_NE(box, nullptr);
    box->click();
    QApplication::processEvents();
    EXPECT_EQ(a->m_Settings.autoShowRecent, 0);
    a->m_Settings.autoShowRecent = 1;
    // Writing the field does not touch the control; the broadcast makes the bound box read the
    // analysis again. This checks the opposite direction to the click above.
    CControlManager::Broadcast(progress, WM_DO_UPDATE, nullptr, 1);
    EXPECT_EQ(progress->IsDlgButtonChecked(CDravAcqCtrlPage::IDC_AUTO_SELECT), 1);
}

// The radios as an operator clicks them: each enables its schedule's fields at once, and the
// linear schedule says how far apart its shots really come.
TEST_F(DravSheet, TheScheduleTypeEnablesItsFieldsOnAClick)
{
    a->m_Settings.linearRate = 60.0;
    a->m_Settings.recoverTime = 60.0;
    Open();
    uitest::ShowActive(sheet->GetWidget());
    CDravAcqSchedPage* schedule = sheet->GetSchedulePage();
    sheet->SetActivePage(schedule);
    QApplication::processEvents();
    auto enabled = [&](int id) { return schedule->GetDlgItem(id)->IsWindowEnabled() != 0; };
    auto click = [&](int id) {
        QWidget* radio = schedule->GetDlgItem(id)->GetWidget();
        QWidget* window = radio->window();
        // The click goes to the top-level window at the radio's position, 6 pixels from its left
        // edge and halfway down, so Qt finds the target as it would for a real mouse. A radio
        // covered by another widget would miss it.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          radio->mapTo(window, QPoint(6, radio->height() / 2)));
        QApplication::processEvents();
    };
    // Logarithmic by default.
    EXPECT_FALSE(enabled(CDravAcqSchedPage::IDC_LINEAR_RATE));
    EXPECT_FALSE(enabled(CDravAcqSchedPage::IDC_RECOVER));
    EXPECT_TRUE(enabled(CDravAcqSchedPage::IDC_MIN));
    EXPECT_EQ(schedule->GetDlgItemText(CDravAcqSchedPage::IDC_LOG_RATE), "30.00");
    EXPECT_EQ(schedule->GetDlgItemText(CDravAcqSchedPage::IDC_SPACING), "");
    click(CDravAcqSchedPage::IDC_LINEAR);
    EXPECT_EQ(a->m_Settings.scheduleType, 0);
    EXPECT_TRUE(enabled(CDravAcqSchedPage::IDC_LINEAR_RATE));
    EXPECT_TRUE(enabled(CDravAcqSchedPage::IDC_RECOVER));
    EXPECT_FALSE(enabled(CDravAcqSchedPage::IDC_MAX));
    // Before a shot the length a shot records; after one its own length.
    const double record = CShotAcqThread::kPreTriggerSeconds +
                          CShotAcqThread::DefaultTraceSeconds(CSession_Mgr::GetSession_Mgr()->GetWellData());
    EXPECT_EQ(schedule->GetDlgItemText(CDravAcqSchedPage::IDC_SPACING),
              text::Format(CDravAcqSchedPage::kSpacingFormat, record, (record + 60.0) / 60.0));
    // A shot is opened and finished through the manager without a worker round, so its length is
    // exactly the 20 seconds the clock is advanced between the two calls.
    mgr->ResetSchedule();
    ASSERT_NE(mgr->NextShotEntry(), nullptr);
    CProgramClock::Advance(20);
    mgr->FinishShot();
    schedule->ShowSpacing();
    // With 20 s of shot and 60 s of recovery, shots come (20 + 60) / 60 = 1.33 minutes apart,
    // although the recovery time alone would suggest one a minute.
    EXPECT_EQ(schedule->GetDlgItemText(CDravAcqSchedPage::IDC_SPACING),
              "The recovery time starts when a shot has ended: with shots of about 20 s, one every 1.33 min.");
    Save(sheet->GetWidget(), "drav_acq_schedule.png");
    click(CDravAcqSchedPage::IDC_LOG);
    EXPECT_EQ(a->m_Settings.scheduleType, 1);
    EXPECT_FALSE(enabled(CDravAcqSchedPage::IDC_LINEAR_RATE));
    EXPECT_TRUE(enabled(CDravAcqSchedPage::IDC_MAX));
    EXPECT_EQ(schedule->GetDlgItemText(CDravAcqSchedPage::IDC_SPACING), "");
}

} // namespace

// Every page of the acquisition sheet shows its captions and buttons whole ("[Alt 2]
// Logarithmic" on the schedule page among them).
TEST_F(DravSheet, EveryPageShowsItsTextsWhole)
{
    Open();
    for (int k = 0; k < sheet->GetPageCount(); ++k) {
        sheet->SetActivePage(k);
        QApplication::processEvents();
        // Measured after the events are handled, so the page's layout has settled. The matcher
        // lists the cut-off texts when it fails, and the page index tells where they are.
        EXPECT_THAT(uitest::CutOffTexts(sheet->GetWidget()), testing::IsEmpty()) << "page " << k;
    }
    // The loop leaves the last page active, so the schedule page is chosen again for the picture.
    sheet->SetActivePage(sheet->GetSchedulePage());
    Save(sheet->GetWidget(), "drav_schedule_page.png");
}
