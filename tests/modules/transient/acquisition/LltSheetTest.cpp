// The liquid-level-tracking acquisition sheet: Start, Suspend and Resume, the alarm raised by
// a shot past its bound (beeps every 250 ms, the window, the relay request, Disarm) and
// disarmed by the button, the window or the next shot's progress, a failed shot's window
// without an alarm; the schedule page's limit; pictures of both pages.
#include "../SeriesFixture.h"

#include "modules/transient/acquisition/CLLTAcqCtrlPage.h"
#include "modules/transient/acquisition/CLLTAcqSchedPage.h"
#include "modules/transient/series/CLLTMgr.h"
#include "modules/transient/acquisition/CLLTModuleAcqSheet.h"
#include "modules/transient/dialogs/CLLTSysAlarmDlg.h"
#include "support/TextFit.h"
#include "platform/ui/controls/CEdit.h"
#include "platform/ui/lists/CListCtrl.h"

#include <QLineEdit>

#include <QApplication>
#include <QWidget>

using transienttest::SeriesFixture;

namespace {

// Drives the acquisition sheet without a real shot: a test opens the sheet, adds finished shots
// straight to the analysis and dispatches the scheduler notices that follow them. One manager
// supplies the analysis, the alarm and the relay request that both the pages and the checks look
// at. SetUp builds the manager first, and each test then calls Open, because the progress page
// pointer is null until that has run. Message boxes and tones land in the fixture's script, where
// the tests read them back.
struct LltSheet : SeriesFixture {
    CLLTMgr* mgr = nullptr;
    CLLTTestAnalysis* a = nullptr;
    std::unique_ptr<CLLTModuleAcqSheet> sheet;
    CLLTAcqCtrlPage* progress = nullptr;

    void SetUp() override
    {
        SeriesFixture::SetUp();
        mgr = CLLTMgr::CreateLLTMgr();
        mgr->GetWorker().SetRoundsByCaller(true);
        mgr->CreateSessionTest();
        // Fetched after CreateSessionTest has made the test it comes from, and not to be used once
        // TearDown has deleted the manager.
        a = mgr->GetTestAnalysis();
        a->m_TestStartTime = CProgramClock::Now();
        mgr->GetSessionTest()->SetWellData(session->GetWellData());
        CAlarm* alarm = mgr->GetAlarm();
        alarm->SetLowBound(2000.0);
        alarm->SetHighBound(3000.0);
        // Actions are enabled for the high side alone, so the depths used in these tests are
        // measured against 3000.
        alarm->SetActionFlags(CAlarm::kHighEnabled | CAlarm::kHighBeep | CAlarm::kHighVisual | CAlarm::kHighRelay);
    }
    void TearDown() override
    {
        // The sheet is null if a test never opened it. The window goes before its object, and both
        // go before the manager the pages work with.
        if (sheet)
            sheet->DestroyWindow();
        sheet.reset();
        CLLTMgr::DeleteLLTMgr();
        SeriesFixture::TearDown();
    }
    void Open()
    {
        sheet = std::make_unique<CLLTModuleAcqSheet>(nullptr, 0);
        ASSERT_TRUE(sheet->Create(nullptr));
        sheet->GetWidget()->resize(900, 660);
        sheet->GetWidget()->show();
        progress = sheet->GetProgressPage();
        sheet->SetActivePage(progress);
    }
    // A finished shot at the depth (velocity 1140 ft/s), then the worker's two notices.
    CLLTShotEntry* Shot(double depth, int error = 0)
    {
        CLLTShotEntry* e = a->NewShotEntry(0, 0);
        CProgramClock::Advance(1800);
        e->m_AcquisitionTime = CProgramClock::Now();
        e->SetAcousticVelocity(1140.0);
        // Two-way travel time, down to the liquid and back: a depth of 2850 gives 2850 * 2 / 1140
        // = 5 seconds.
        e->SetTimeToLiquid(depth * 2.0 / 1140.0, 1);
        e->m_dBatteryVoltage = 12.5;
        e->SetError(error);
        e->SetStatus(7);
        a->ClearCurrentShot();
        // Progress has to come before done. The progress notice ends an alarm left from the shot
        // before; sent last, it would take down the alarm this shot had just raised.
        CSCH_Mgr::GetSCH_Mgr()->Dispatch(CSCH_Mgr::kKeyShotProgress);
        CSCH_Mgr::GetSCH_Mgr()->Dispatch(CSCH_Mgr::kKeyShotDone);
        return e;
    }
    bool DisarmShown() const { return progress->GetDlgItem(CLLTAcqCtrlPage::IDC_DISARM)->IsWindowVisible() != 0; }
    void Save(QWidget* w, const std::string& name)
    {
        // Lets pending layout and paint events run first, so that the grabbed picture shows the
        // state the test has just set. The picture is only written, not compared with anything.
        QApplication::processEvents();
        EXPECT_TRUE(w->grab().toImage().save(QString::fromStdString(testsupport::SharedDir("transient") + "/" + name)));
    }
};

TEST_F(LltSheet, StartSuspendAndResume)
{
    Open();
    EXPECT_EQ(progress->GetDlgItemText(CLLTAcqCtrlPage::IDC_START), "&START");
    // Start is refused for one reason at a time: first a running background acquisition, then,
    // with that stopped, the lack of a setup shot. Each refusal is recognised by the last message
    // box.
    ASSERT_EQ(da->StartBkgnd(CDA_Mgr::kBkgndPlungerLift), 1);
    progress->OnStart();
    EXPECT_EQ(script.Boxes().back().text, CLLTAcqCtrlPage::kBackgroundNote);
    da->StopBkgnd();
    progress->OnStart();
    EXPECT_EQ(script.Boxes().back().text, CLLTAcqCtrlPage::kNoSetupShotNote);
    // A pre-shot entry is what Start was missing. With it in the list the same call now starts the
    // background run.
    a->NewShotEntry(CLLTShotEntry::kPreShot, 0);
    a->ClearCurrentShot();
    progress->OnStart();
    ASSERT_EQ(mgr->IsBackgroundActive(), 1);
    EXPECT_TRUE(progress->GetDlgItem(CLLTAcqCtrlPage::IDC_STOP)->IsWindowEnabled());
    EXPECT_TRUE(progress->GetDlgItem(CLLTAcqCtrlPage::IDC_MANUAL)->IsWindowEnabled());
    progress->OnStop();
    EXPECT_EQ(progress->GetDlgItemText(CLLTAcqCtrlPage::IDC_START), "&RESUME");
    EXPECT_FALSE(progress->GetDlgItem(CLLTAcqCtrlPage::IDC_MANUAL)->IsWindowEnabled());
}

TEST_F(LltSheet, ALevelPastTheDeepBoundRaisesEveryActionUntilDisarmed)
{
    Open();
    Shot(2800.0);
    Shot(2950.0);
    EXPECT_EQ(progress->GetAlarmWindow(), nullptr);
    EXPECT_EQ(mgr->GetRelayRequest(), 0);
    // Later checks count from this number, so tones already in the script do not matter.
    const size_t tones = script.Tones().size();
    // The first depth beyond the bound, by 150.5; 2800 and 2950 stayed inside and left the window
    // and the relay alone.
    Shot(3150.5);
    ASSERT_NE(progress->GetAlarmWindow(), nullptr);
    EXPECT_EQ(progress->GetAlarmWindow()->GetText(), mgr->GetAlarm()->GetAlarmText());
    EXPECT_NE(progress->GetAlarmWindow()->GetText().find("is too Deep:"), std::string::npos);
    EXPECT_EQ(mgr->GetRelayRequest(), 1);
    EXPECT_TRUE(DisarmShown());
    // The raised alarm's Disarm box, and every other text of the page, shows whole.
    EXPECT_EQ(uitest::CutOffTexts(progress->GetWidget()), std::vector<std::string>{});
    // Each 250 ms notice adds one beep while the alarm stands, so two notices give two more tones.
    CSCH_Mgr::GetSCH_Mgr()->Dispatch(CSCH_Mgr::kKeyPeriod250);
    CSCH_Mgr::GetSCH_Mgr()->Dispatch(CSCH_Mgr::kKeyPeriod250);
    EXPECT_EQ(script.Tones().size(), tones + 2);
    Save(sheet->GetWidget(), "llt_acq_progress.png");
    Save(progress->GetAlarmWindow()->GetWidget(), "llt_acq_alarm_raised.png");
    // Taken before the clock moves on by 120, so the log check below can tell the time of the
    // raise from the time of the disarm.
    const std::string raisedAt = CProgramClock::Now().Format("%B %d, %Y - %H:%M:%S");

    // The window's Disarm tells the page, which stops everything and logs the raise once.
    CProgramClock::Advance(120);
    progress->GetAlarmWindow()->SendMessage(WM_COMMAND, MAKEWPARAM(CLLTSysAlarmDlg::IDC_DISARM, BN_CLICKED), 0);
    // The page also gets the disarm message directly, and the log must still hold a single entry
    // afterwards.
    progress->SendMessage(CLLTSysAlarmDlg::kDisarmMessage, 0, 0);
    EXPECT_EQ(progress->GetAlarmWindow(), nullptr);
    EXPECT_EQ(mgr->GetRelayRequest(), 0);
    EXPECT_EQ(mgr->GetAlarm()->IsTriggered(), 0);
    // The same notice that beeped before must now add nothing: the count stays at two above the
    // start.
    CSCH_Mgr::GetSCH_Mgr()->Dispatch(CSCH_Mgr::kKeyPeriod250);
    EXPECT_EQ(script.Tones().size(), tones + 2);
    // The Disarm box is checked after the page's timer work has run, once by direct call and once
    // through the message.
    progress->OnTimerTick();
    progress->SendMessage(WM_TIMER, CLLTAcqCtrlPage::kTimerId, 0);
    EXPECT_FALSE(DisarmShown());
    const std::string& log = a->m_strAlarmLog;
    EXPECT_EQ(log.find(raisedAt), 2u);
    EXPECT_EQ(log.find("USER ALARM:"), log.rfind("USER ALARM:"));  // one entry

    // Raised again by the next deep shot, it ends with the following shot's progress.
    Shot(3200.0);
    ASSERT_NE(progress->GetAlarmWindow(), nullptr);
    // Sent without the done notice, so it is the progress alone that closes the window and drops
    // the relay request.
    CSCH_Mgr::GetSCH_Mgr()->Dispatch(CSCH_Mgr::kKeyShotProgress);
    EXPECT_EQ(progress->GetAlarmWindow(), nullptr);
    EXPECT_EQ(mgr->GetRelayRequest(), 0);
}

TEST_F(LltSheet, AFailedShotOpensItsWindowAndRaisesNoAlarm)
{
    Open();
    Shot(3150.5);
    progress->Disarm();
    // The failed shot must not raise the previous shot's deep level again.
    Shot(kMissingValue, 5);
    ASSERT_NE(progress->GetAlarmWindow(), nullptr);
    // A failed shot uses the same window pointer as a level alarm. The kind, the idle relay and
    // the untriggered alarm tell the two apart.
    EXPECT_EQ(progress->GetAlarmWindow()->GetKind(), CLLTSysAlarmDlg::kFailedShot);
    EXPECT_EQ(progress->GetAlarmWindow()->GetText(), "SYSTEM ALARM:\r\n\t-Warning!!!!\r\n\t\t-Low Battery");
    EXPECT_EQ(mgr->GetRelayRequest(), 0);
    EXPECT_EQ(mgr->GetAlarm()->IsTriggered(), 0);
    // Clears the failed-shot window, so that the null pointer checked below speaks for the aborted
    // shot.
    progress->Disarm();
    Shot(kMissingValue, 7);  // an aborted shot opens nothing
    EXPECT_EQ(progress->GetAlarmWindow(), nullptr);
}

TEST_F(LltSheet, TheScheduleLimitEnablesTheDisplayCount)
{
    Open();
    CLLTAcqSchedPage* schedule = sheet->GetSchedulePage();
    sheet->SetActivePage(schedule);
    CWnd* count = schedule->GetDlgItem(CLLTAcqSchedPage::IDC_DISPLAY_COUNT);
    EXPECT_TRUE(count->IsWindowEnabled());  // the analysis limits by default
    EXPECT_EQ(schedule->GetDlgItemText(CLLTAcqSchedPage::IDC_DISPLAY_COUNT), "25");
    // Enter commits the acquisition time and the display count.
    auto enter = [&](int id, const char* text) {
        auto* edit = dynamic_cast<CEdit*>(schedule->GetDlgItem(id));
        ASSERT_NE(edit, nullptr);
        // Fills the Qt line edit directly and then hands the control a Return key through
        // PreTranslateMessage, the call a message loop would otherwise make.
        edit->Edit()->setText(text);
        MSG msg{};
        msg.message = WM_KEYDOWN;
        msg.wParam = VK_RETURN;
        edit->PreTranslateMessage(&msg);
    };
    enter(CLLTAcqSchedPage::IDC_ACQ_TIME, "12.5");
    EXPECT_EQ(a->m_dAcqTime, 12.5);
    enter(CLLTAcqSchedPage::IDC_DISPLAY_COUNT, "10");
    EXPECT_EQ(a->m_nShotDisplayCount, 10);
    // CheckDlgButton changes the box without notifying the page, so the click has to be sent as
    // its own command; the page then clears the analysis flag and disables the count.
    schedule->CheckDlgButton(CLLTAcqSchedPage::IDC_LIMIT, BST_UNCHECKED);
    schedule->SendMessage(WM_COMMAND, MAKEWPARAM(CLLTAcqSchedPage::IDC_LIMIT, BN_CLICKED), 0);
    EXPECT_EQ(a->m_bDisplayWindow, 0);
    EXPECT_FALSE(count->IsWindowEnabled());
    Save(sheet->GetWidget(), "llt_acq_schedule.png");
}

} // namespace
