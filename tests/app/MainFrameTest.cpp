#include "app/sheets/CBasePropertySheet.h"
#include "app/sheets/CBase_Page.h"
#include "app/sheets/CMessagePage.h"
#include "app/shell/CMainFrame.h"
#include "support/StubToolsHost.h"
#include "app/session/CMode_Mgr.h"
#include "app/shell/CkovView.h"
#include "app/shell/SheetRegistry.h"
#include "app/dialogs/CDlgDisplay.h"
#include "app/session/CProfileMgr.h"
#include "app/session/CWS_Mgr.h"
#include "app/shell/CToolsHost.h"
#include "app/shell/CommandRegistry.h"
#include "model/well/CWellData.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/ui/dialogs/UiScript.h"
#include "support/PictureCheck.h"
#include "support/TestOutput.h"
#include "support/UiTestUtil.h"

#include <QAbstractButton>
#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr UINT kViewStep = CMainFrame::kViewStepMessage;

// A sheet of one page that counts how often sheets are made and what they answer.
class TestSheet : public CBasePropertySheet {
public:
    // Writes the sheet's class name to the log on construction, so one entry stands for one sheet
    // built, whether it is a first build or a rebuild.
    TestSheet(std::string name, CWnd* parent, UINT page, std::vector<std::string>* log)
        : CBasePropertySheet(name, parent, page), m_log(log)
    {
        AddPage(new CBase_Page);
        log->push_back(name);
    }
    // Records that the analysis request reached the sheet, then lets the base class handle the
    // message as usual. The log entry is a text like the others, so its order among sheet builds
    // can be compared too.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == CMainFrame::kAnalyzeWhileAcquiringMessage)
            m_log->push_back("1368");
        return CBasePropertySheet::WindowProc(message, wParam, lParam);
    }

private:
    // Borrowed from the fixture, which must keep the log alive for as long as any sheet exists.
    std::vector<std::string>* m_log;
};

const char* const kSheetClasses[] = {
    "CSetupSheet", "CWellFileSheet", "CNT_SelTest_PropSht", "CAcuModuleAcqSheet", "CAcuModuleAnalSheet",
    "CDataSetSheet", "CRM_SelTest_PropSht", "CDynHTAcqSheet", "CDynPRTAcqSheet", "CDynCBEAcqSheet",
    "CDynValveAcqSheet", "CDynModuleAnalSheet",
};

// The Tools dialogs only need a workspace manager here.
using NoTools = StubToolsHost;

// Builds a real frame over a scripted session. Tests set the state fields, act on the frame or its
// view, pump posted messages where needed, and then read the log, the scheduler keys or the mode
// manager.
class MainFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The factories capture this fixture and its log, while the registry is shared by the
        // whole program. They must therefore be removed in TearDown, or a later test could call
        // into a fixture that is gone.
        for (const char* name : kSheetClasses)
            SheetRegistry::Add(name, [this, name](CWnd* parent, UINT page) {
                return std::make_unique<TestSheet>(name, parent, page, &built);
            });
        // The callbacks capture the fixture and not the values, so a field may be changed after
        // the frame exists. Some tests also assign callbacks after that point and expect the frame
        // to use them, so the frame has to read this object rather than a copy of it.
        services.modes = &modes;
        services.isWellFileOpen = [this] { return wellFile; };
        services.isDataSetOpen = [this] { return dataSet; };
        services.hasTest = [this] { return test; };
        services.hasModule = [this] { return !module.empty(); };
        services.getModule = [this] { return module; };
        services.lookupValue = [this](const std::string& key) { return key == "DYNAMOMETER" ? dynKind : ""; };
        services.dynaSensor = [this] { return sensor; };
        services.isCapturing = [this] { return capturing; };
        services.isBkgndRunning = [this] { return bkgnd; };
        services.acqSeconds = [this] { return seconds; };
        services.dispatchScheduler = [this](LPARAM key) { keys.push_back(key); };
        // Both ends count as timer keys. Keys such as 4 and 8 fall outside the range, which is
        // what keeps them in the queue in the scheduler test.
        services.isTimerKey = [](LPARAM key) { return key >= 100 && key <= 3000; };
        // The save and close callbacks log their name before they answer with saveWorks. A test
        // can thus tell a refused save, which is logged, from a save that was not asked for.
        services.closeDataSet = [this] { built.push_back("closeDataSet"); return saveWorks; };
        services.closeAll = [this] { built.push_back("closeAll"); return saveWorks; };
        services.promptSaveDataSet = [this] { built.push_back("promptDataSet"); return saveWorks; };
        services.promptSaveWellFile = [this] { built.push_back("promptWellFile"); return saveWorks; };
        services.bkgndMode = [this] { return bkgndMode; };
        services.isPlungerLiftAcquiring = [this] { return pliftAcquiring; };
        services.endPlungerLiftForClose = [this](CWnd*) { built.push_back("endPlungerLift"); };
        services.display = [this] { return display; };
        services.tools = &tools;
        frame = std::make_unique<CMainFrame>(services);
        ASSERT_TRUE(frame->Create());
        frame->GetWidget()->resize(800, 600);
    }
    void TearDown() override
    {
        // The frame has to go first. Members are destroyed in reverse order of declaration, so the
        // log declared after the frame would otherwise be gone while the frame's sheets still
        // point to it.
        frame.reset();
        for (const char* name : kSheetClasses)
            SheetRegistry::Remove(name);
    }
    CkovView& View() { return *frame->GetView(); }
    // Posts 1125 and runs what it posts; returns the steps the view was asked for.
    std::vector<std::string> Go(int step)
    {
        // Clearing the log first means the result holds this request alone. An empty result is a
        // refused step, or a step the view already shows, so callers that need to tell the two
        // apart must drop the sheet beforehand.
        built.clear();
        frame->PostMessage(CMainFrame::kGoToStepMessage, 0, step);
        PumpPostedMessages();
        PumpPostedMessages();
        return built;
    }
    // Asks whether the marker would show if its bar were shown. Plain visibility would be false
    // for every marker while the bar or the frame itself is hidden.
    bool MarkerShown(CDialogBar& bar, int id) { return bar.GetDlgItem(id)->GetWidget()->isVisibleTo(bar.GetWidget()); }

    CMode_Mgr modes;
    FrameServices services;
    std::unique_ptr<CMainFrame> frame;
    // The shared log, in order of occurrence: sheet class names, "1368" for an analysis request,
    // and the names of the save and close callbacks.
    std::vector<std::string> built;
    // Keys that reached the scheduler, in the order of dispatch.
    std::vector<LPARAM> keys;
    bool wellFile = false, dataSet = false, test = false, capturing = false, bkgnd = false;
    // An empty module means that none is chosen; hasModule is derived from it, so the two cannot
    // disagree.
    std::string module, dynKind;
    int sensor = 0;
    double seconds = 0;
    bool saveWorks = true, pliftAcquiring = false;
    int bkgndMode = 0;
    FrameServices::Display display{1024, 768, 32};
    NoTools tools;
};

} // namespace

TEST_F(MainFrameTest, StepGateRefusesWhatTheStateDoesNotAllow)
{
    struct Case {
        const char* what;
        // Mode 0 is acquire and 1 is recall. The step numbers belong to the mode: analyzing is
        // step 4 in acquire but step 2 in recall. The disabled value is a bit mask, in which 0x02
        // blocks acquire step 0 and 0x20 blocks acquire step 4.
        int mode, disabled;
        bool wellFile, dataSet, test, capturing;
        int step;
        bool accepted;
    };
    // Several cases differ in a single flag, so that flag alone explains the answer. With a well
    // file open, acquire step 4 is refused while test is false and accepted once it is true.
    const Case cases[] = {
        {"acquire setup", 0, 0, false, false, false, false, 0, true},
        {"setup disabled", 0, 0x02, false, false, false, false, 0, false},
        {"analyze disabled", 0, 0x20, true, false, true, false, 4, false},
        {"select test without a base well file", 0, 0, false, false, false, false, 2, false},
        {"select test with one", 0, 0, true, false, false, false, 2, true},
        {"acquire data without a test is allowed", 0, 0, true, false, false, false, 3, true},
        {"analyze without a test", 0, 0, true, false, false, false, 4, false},
        {"analyze with a test", 0, 0, true, false, true, false, 4, true},
        {"setup during a capture", 0, 0, true, false, true, true, 0, false},
        {"recall step 3", 1, 0, false, true, true, false, 3, false},
        {"recall select test without a data set", 1, 0, false, false, true, false, 1, false},
        {"recall select test", 1, 0, false, true, false, false, 1, true},
        {"recall analyze without a test", 1, 0, false, true, false, false, 2, false},
        {"recall analyze", 1, 0, false, true, true, false, 2, true},
        {"recall data file disabled (analysis child)", 1, 0xC3, false, true, true, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        modes.SetMode(c.mode);
        modes.ClearShownSteps();
        modes.SetDisabledSteps(c.disabled);
        wellFile = c.wellFile;
        dataSet = c.dataSet;
        test = c.test;
        capturing = c.capturing;
        // A module is set for all cases, so that the acquire and analyze steps have a sheet class
        // to build and a refusal comes from the flags under test.
        module = "ACCOUSTIC";
        // The view does nothing when asked for the step it already shows. Without dropping the
        // sheet, an accepted step that repeats the previous one would build nothing and look like
        // a refusal.
        View().DestroySheet();
        const std::vector<std::string> made = Go(c.step);
        EXPECT_EQ(!made.empty(), c.accepted);
        if (c.accepted) {
            // The shown step is kept per mode and is compared for accepted steps, since a refused
            // one leaves no new value to expect.
            EXPECT_EQ(modes.GetShownStep(c.mode), c.step);
        }
    }
}

TEST_F(MainFrameTest, FunctionKeysPostTheGateMessageAndMenuTextsFollowTheMode)
{
    wellFile = true;
    module = "ACCOUSTIC";
    uitest::ShowActive(frame->GetWidget());
    // Keys go to the focused window; the frame's keys reach it from any window inside it.
    uitest::Focus(frame->AcquireBar().GetDlgItem(CMainFrame::ID_ACQ_SETUP)->GetWidget());
    auto press = [](Qt::Key key, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, m);
    };
    // F3 stands for acquire step 1. The first pump handles the message the key posted, and the
    // second handles what that message posted in turn.
    press(Qt::Key_F3);
    PumpPostedMessages();
    PumpPostedMessages();
    EXPECT_EQ(built, (std::vector<std::string>{"CWellFileSheet"}));
    EXPECT_EQ(modes.GetShownStep(0), 1);
    EXPECT_TRUE(MarkerShown(frame->AcquireBar(), 2570));
    EXPECT_FALSE(MarkerShown(frame->AcquireBar(), 2569));
    press(Qt::Key_F5);
    PumpPostedMessages();
    PumpPostedMessages();
    // The log was not cleared after F3, so the well-file sheet is still its first entry and the
    // last one is what F5 built.
    EXPECT_EQ(built.back(), "CAcuModuleAcqSheet");
    EXPECT_TRUE(MarkerShown(frame->AcquireBar(), 2566));

    // During a capture F6 asks the sheet for an analysis only after 60 seconds.
    test = true;
    capturing = true;
    // Just under the limit, the key has no effect at all: neither a new sheet nor a message to the
    // present one. At exactly 60.0 the request goes through, so the limit itself is included.
    seconds = 59.9;
    built.clear();
    press(Qt::Key_F6);
    PumpPostedMessages();
    EXPECT_TRUE(built.empty());
    seconds = 60.0;
    press(Qt::Key_F6);
    PumpPostedMessages();
    // The single entry comes from the acquisition sheet that is already up. The analysis is asked
    // of that sheet, and no analysis sheet replaces it while the capture runs.
    EXPECT_EQ(built, (std::vector<std::string>{"1368"}));
    capturing = false;

    // Reads the third top-level menu afresh on each call, because its items are replaced when the
    // mode changes.
    auto stepMenu = [&] {
        std::vector<std::string> texts;
        for (const auto& item : frame->Menu()[2].items)
            texts.push_back(item.text);
        return texts;
    };
    EXPECT_EQ(stepMenu(), (std::vector<std::string>{"Setup\tF2", "Base Wellfile\tF3", "Select Test\tF4",
                                                   "Acquire Data\tF5", "Analyze Test\tF6"}));
    // Alt+R: recall mode, its bar and its step menu (no F5 there); F5 is refused.
    uitest::Focus(frame->AcquireBar().GetDlgItem(CMainFrame::IDC_ACQUIRE_MODE)->GetWidget());
    press(Qt::Key_R, Qt::AltModifier);
    // The radio button's own mnemonic may take the key and click after a short delay.
    EXPECT_TRUE(uitest::WaitFor([&] { return modes.GetMode() == 1; }));
    PumpPostedMessages();
    EXPECT_EQ(modes.GetMode(), 1);
    EXPECT_EQ(frame->CurrentBar(), &frame->RecallBar());
    EXPECT_FALSE(frame->AcquireBar().IsBarVisible());
    // A mode switch may log its closing calls before it builds the first sheet of the new mode,
    // hence the check of the last entry.
    EXPECT_EQ(built.back(), "CDataSetSheet");
    EXPECT_EQ(stepMenu(), (std::vector<std::string>{"&Data File\tF2", "&Select Test\tF3", "&Analyze Test\tF4"}));
    // With a data set open and a test chosen, step 3 is refused because recall mode has no such
    // step, not because a file is missing. Step 2 under the same state builds the analysis sheet.
    dataSet = true;
    EXPECT_TRUE(Go(3).empty());
    EXPECT_EQ(Go(2), (std::vector<std::string>{"CAcuModuleAnalSheet"}));
}

TEST_F(MainFrameTest, RecallModeIsRefusedWhileABackgroundProcessHoldsTheInstrument)
{
    bkgnd = true;
    QAbstractButton* recall = qobject_cast<QAbstractButton*>(
        frame->AcquireBar().GetDlgItem(CMainFrame::IDC_RECALL_MODE)->GetWidget());
    // A radio button checks itself when clicked, before the frame has decided. After a refusal the
    // frame has to put the check back on the acquire button, so both buttons are looked at and not
    // just the mode.
    QTest::mouseClick(recall, Qt::LeftButton);
    EXPECT_EQ(modes.GetMode(), 0);
    EXPECT_FALSE(recall->isChecked());
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(
                    frame->AcquireBar().GetDlgItem(CMainFrame::IDC_ACQUIRE_MODE)->GetWidget())->isChecked());

    UiScript script;
    // The value 7 is neither acquire nor recall. The frame reports it in a message box, which the
    // script created above records in place of an operator.
    frame->SendMessage(CMainFrame::kSelectModeMessage, 0, 7);
    EXPECT_EQ(script.BoxTexts(), (std::vector<std::string>{"OnMsgSelectMode: invalid mode"}));
}

TEST_F(MainFrameTest, AModeSwitchWhoseSaveFailsKeepsTheModeAndTheFiles)
{
    saveWorks = false;
    QAbstractButton* recall = qobject_cast<QAbstractButton*>(
        frame->AcquireBar().GetDlgItem(CMainFrame::IDC_RECALL_MODE)->GetWidget());
    // Leaving acquire mode goes through closeAll. The call is expected in the log although it
    // fails, which shows that the mode was kept because of the failed save.
    QTest::mouseClick(recall, Qt::LeftButton);
    EXPECT_EQ(modes.GetMode(), 0);
    EXPECT_NE(std::find(built.begin(), built.end(), "closeAll"), built.end());
    EXPECT_FALSE(recall->isChecked());

    // The same click succeeds once saving works. It also puts the frame in recall mode, where the
    // second half of the test starts.
    saveWorks = true;
    QTest::mouseClick(recall, Qt::LeftButton);
    EXPECT_EQ(modes.GetMode(), 1);
    saveWorks = false;
    built.clear();
    // Both bars have their own pair of mode buttons under the same ids, so the button must come
    // from the bar now in use. Leaving recall mode asks for closeDataSet, where leaving acquire
    // mode asked for closeAll.
    QAbstractButton* acquire = qobject_cast<QAbstractButton*>(
        frame->RecallBar().GetDlgItem(CMainFrame::IDC_ACQUIRE_MODE)->GetWidget());
    QTest::mouseClick(acquire, Qt::LeftButton);
    EXPECT_EQ(modes.GetMode(), 1);
    EXPECT_NE(std::find(built.begin(), built.end(), "closeDataSet"), built.end());
    EXPECT_FALSE(acquire->isChecked());
}

TEST_F(MainFrameTest, ViewRebuildsOnlyWhenToldAndDestroysOn999)
{
    // Sent straight to the view, past the frame's step gate, so no session state has to be
    // prepared.
    View().SendMessage(kViewStep, 0, 0);
    ASSERT_EQ(built, (std::vector<std::string>{"CSetupSheet"}));
    CBasePropertySheet* first = View().GetSheet();
    ASSERT_NE(first, nullptr);
    View().SendMessage(kViewStep, 0, 0); // the shown step: nothing happens
    EXPECT_EQ(built.size(), 1u);
    // SetStep answers with the step that is shown afterwards, not with a success flag.
    EXPECT_EQ(View().SetStep(0), 0);
    View().SendMessage(kViewStep, 0, -5); // any negative value rebuilds
    EXPECT_EQ(built.size(), 2u);
    // 999 takes the sheet down but leaves the remembered step at 0, so a missing sheet and the
    // shown step are separate pieces of state.
    View().SendMessage(kViewStep, 0, 999);
    EXPECT_EQ(View().GetSheet(), nullptr);
    EXPECT_EQ(modes.GetShownStep(0), 0);

    // A step without a sheet leaves none and the shown step as it was.
    modes.SetMode(1);
    modes.SetShownStep(1, 1);
    // Recall mode has no sheet for step 3. The answer is the step remembered before, 1, even
    // though no sheet is left on the view.
    EXPECT_EQ(View().SetStep(3), 1);
    EXPECT_EQ(View().GetSheet(), nullptr);
    EXPECT_EQ(modes.GetShownStep(1), 1);
    // A sheet class nobody has made yet: a one-page placeholder that names it, so the step
    // can still be walked.
    SheetRegistry::Remove("CDataSetSheet");
    // Here the step is set in the mode manager and the sheet built from it directly. BuildSheet
    // reports success for the placeholder as well, and the shown step moves from 1 to 0 as it does
    // for a real sheet.
    modes.SetStep(1, 0);
    EXPECT_EQ(View().BuildSheet(), 1);
    ASSERT_NE(View().GetSheet(), nullptr);
    EXPECT_EQ(View().GetSheet()->GetPageCount(), 1);
    auto* page = dynamic_cast<CMessagePage*>(View().GetSheet()->GetPageAt(0));
    ASSERT_NE(page, nullptr);
    EXPECT_NE(page->m_strHeading.find("CDataSetSheet"), std::string::npos);
    EXPECT_EQ(modes.GetShownStep(1), 0);
}

TEST_F(MainFrameTest, DynamometerAcquisitionSheetFollowsTheKindAndTheSensor)
{
    // The PRT sheet needs the serial number as well as the PRT flag. One case takes
    // kSensorHasSerial out of this value and falls back to the HT sheet, although the sensor is
    // still present and still marked as PRT.
    const int prt = FrameServices::kSensorPresent | FrameServices::kSensorHasSerial | FrameServices::kSensorIsPRT;
    struct Case {
        std::string module, kind;
        int sensor;
        const char* sheet;
    };
    // The kind is looked at before the sensor for CBE and VALVE: CBE keeps its own sheet with a
    // full PRT sensor, and VALVE needs no sensor at all. An empty kind with no sensor gives the HT
    // sheet.
    const Case cases[] = {
        {"DYNAMOMETER", "", 0, "CDynHTAcqSheet"},
        {"DYNAMOMETER", "DYNA", prt, "CDynPRTAcqSheet"},
        {"DYNAMOMETER", "CBE", prt, "CDynCBEAcqSheet"},
        {"DYNAMOMETER", "VALVE", 0, "CDynValveAcqSheet"},
        {"DYNAMOMETER", "DYNA", prt & ~FrameServices::kSensorHasSerial, "CDynHTAcqSheet"},
        {"accoustic", "", 0, "CDynHTAcqSheet"}, // module keys are compared with case
    };
    for (const Case& c : cases) {
        dynKind = c.kind;
        sensor = c.sensor;
        // SheetClassFor takes mode, step and module and returns a name without building anything.
        // That is why a class with no registered sheet, such as the one for POWER below, can be
        // checked here.
        EXPECT_EQ(View().SheetClassFor(0, 3, c.module), c.sheet) << c.kind;
    }
    EXPECT_EQ(View().SheetClassFor(0, 4, "DYNAMOMETER"), "CDynModuleAnalSheet");
    EXPECT_EQ(View().SheetClassFor(1, 2, "POWER"), "CPwrModuleAnalSheet");
    // A mode that is neither acquire nor recall gives an empty name.
    EXPECT_EQ(View().SheetClassFor(2, 0, ""), "");
}

TEST_F(MainFrameTest, SchedulerEventDropsUpToTwentyQueuedTimerTicksOnly)
{
    for (LPARAM i = 0; i < 25; ++i)
        frame->PostMessage(CMainFrame::kSchedulerTickMessage, 0, 1000);
    // The event is sent, so it runs ahead of the 25 queued ticks. It removes 20 of them and
    // dispatches its own key, 550; the pump then delivers the remaining 5, which makes 6 keys in
    // all.
    frame->SendMessage(CMainFrame::kSchedulerEventMessage, 0, 550);
    EXPECT_EQ(keys, (std::vector<LPARAM>{550}));
    PumpPostedMessages();
    EXPECT_EQ(keys.size(), 6u) << "5 ticks are left";

    // New data (4) and the end of a capture (8) share the message but carry what no later
    // message repeats: they stay, in their order.
    keys.clear();
    // 100 and 500 are timer keys and are dropped by the event, while 4, 8 and the second 4 are
    // not. Skipping over a kept message must not change its place, so they arrive after 731 as 4,
    // 8, 4.
    for (LPARAM key : {4, 100, 8, 500, 4})
        frame->PostMessage(CMainFrame::kSchedulerTickMessage, 0, key);
    frame->SendMessage(CMainFrame::kSchedulerEventMessage, 0, 731);
    PumpPostedMessages();
    EXPECT_EQ(keys, (std::vector<LPARAM>{731, 4, 8, 4}));

    keys.clear();
    for (LPARAM i = 0; i < 3; ++i)
        frame->PostMessage(CMainFrame::kSchedulerTickMessage, 0, 100);
    frame->PostMessage(CMainFrame::kSchedulerEventMessage, 0, 8); // queued behind the ticks
    frame->PostMessage(CMainFrame::kSchedulerTickMessage, 0, 250);
    // The three ticks lie ahead of the event in the queue and are delivered before it runs. By
    // then the tick with 250 is the sole one left to drop, so it does not appear among the keys.
    PumpPostedMessages();
    EXPECT_EQ(keys, (std::vector<LPARAM>{100, 100, 100, 8}));
}

TEST_F(MainFrameTest, TheAcquireDataButtonShowsTheChosenModuleAndTheGeneralPlateForAnyOther)
{
    auto* button = qobject_cast<QAbstractButton*>(frame->AcquireBar().GetDlgItem(CMainFrame::ID_ACQ_ACQUIRE)->GetWidget());
    ASSERT_NE(button, nullptr);
    // Compares the picture on the button with the frame's bitmap pixel by pixel. Both are brought
    // to the same format first, because images of different formats do not compare as equal.
    const auto shows = [&](UINT bitmap) {
        const QImage icon = button->icon().pixmap(button->iconSize()).toImage().convertToFormat(QImage::Format_ARGB32);
        return icon == frame->Bitmap(bitmap).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    // Before a test is chosen the session has no module: any other module's plate, 267.
    for (auto [chosen, bitmap] : {std::pair{"ACCOUSTIC", 240u}, std::pair{"", 267u}, std::pair{"POWER", 265u},
                                  std::pair{"GEN_DATA_ACQ", 267u}, std::pair{"LIQLEVTRACK", 303u},
                                  std::pair{"SOMETHING ELSE", 267u}}) {
        module = chosen;
        // The button does not watch the module. Whoever changes it must call this, or the former
        // plate stays.
        frame->UpdateAcquireButton();
        EXPECT_TRUE(shows(bitmap)) << "module \"" << chosen << "\"";
    }
}

TEST_F(MainFrameTest, PictureOfTheMainWindow)
{
    wellFile = true;
    module = "DRAV";
    frame->UpdateAcquireButton();
    // Goes to the view directly, so the base well-file sheet is up before the window is shown.
    View().SendMessage(kViewStep, 0, 1);
    uitest::ShowActive(frame->GetWidget());
    frame->UpdateControls();
    QApplication::processEvents();
    // An empty result means the picture had nothing to report. The image is left in the output
    // directory.
    EXPECT_THAT(uitest::SavePicture(frame->GetWidget(), testsupport::OutputDir() + "/main_frame.png"), testing::IsEmpty());
}

// The title-bar close, Alt+F4 and File > Exit all reach the frame as a real close of its window.
TEST_F(MainFrameTest, ClosingFollowsTheModeAndAFailedSaveKeepsTheWindow)
{
    int quits = 0;
    // Assigned after the frame was built, which works because the frame reads the fixture's
    // services object at the time of the call.
    services.quitApplication = [&] { ++quits; };
    struct Case {
        const char* what;
        int mode;
        bool capturing;
        int confirmAnswer; // 0: no confirmation expected
        int bkgnd;
        bool plift;
        bool saveWorks;
        bool closes;
        std::vector<std::string> calls;
    };
    // The save prompt depends on the mode: the data set in recall, the well file in acquire. A
    // capture is confirmed before that prompt, so IDCANCEL leaves the log empty. Plunger lift is
    // ended ahead of the prompt, and it takes both background mode 4 and a running acquisition:
    // mode 4 alone goes straight to the well file.
    const Case cases[] = {
        {"recall: offer to save the data set", 1, false, 0, 0, false, true, true, {"promptDataSet"}},
        {"recall: the save failed", 1, false, 0, 0, false, false, false, {"promptDataSet"}},
        {"acquire: offer to save the well file", 0, false, 0, 0, false, true, true, {"promptWellFile"}},
        {"acquire: the well-file save failed", 0, false, 0, 0, false, false, false, {"promptWellFile"}},
        {"capture: No - Return", 0, true, IDCANCEL, 0, false, true, false, {}},
        {"capture: Yes - Exit", 0, true, IDOK, 0, false, true, true, {"promptWellFile"}},
        {"plunger lift acquiring", 0, false, 0, 4, true, true, true, {"endPlungerLift", "promptWellFile"}},
        {"plunger lift idle", 0, false, 0, 4, false, true, true, {"promptWellFile"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiScript script;
        // An answer is queued just for the capture cases, and the dialog list is checked for all
        // of them, so an unexpected confirmation is noticed too.
        if (c.confirmAnswer)
            script.QueueDialog([&](CDialog& d) { d.EndDialog(c.confirmAnswer); });
        modes.SetMode(c.mode);
        capturing = c.capturing;
        bkgndMode = c.bkgnd;
        pliftAcquiring = c.plift;
        saveWorks = c.saveWorks;
        built.clear();
        quits = 0;
        // A case that closed the window leaves it hidden, so it is shown again before the next
        // one.
        uitest::ShowActive(frame->GetWidget());
        // close() returns whether the window accepted the request, so the answer of the save
        // callback is followed all the way to Qt.
        EXPECT_EQ(frame->GetWidget()->close(), c.closes);
        EXPECT_EQ(frame->GetWidget()->isVisible(), !c.closes);
        EXPECT_EQ(quits, c.closes ? 1 : 0) << "an accepted close ends the program";
        EXPECT_EQ(built, c.calls);
        EXPECT_EQ(script.Dialogs(), c.confirmAnswer ? std::vector<int>{442} : std::vector<int>{});
    }

    // File > Exit from the menu bar is the same close.
    modes.SetMode(1);
    capturing = false;
    saveWorks = true;
    quits = 0;
    uitest::ShowActive(frame->GetWidget());
    QAction* exitItem = nullptr;
    // Menu items carry their command id as action data, which finds the item whatever its text or
    // menu.
    for (QAction* action : frame->GetWidget()->findChildren<QAction*>())
        if (action->data().toUInt() == CMainFrame::ID_APP_EXIT)
            exitItem = action;
    ASSERT_NE(exitItem, nullptr);
    // Enabling is brought up to date first, because triggering a disabled action does nothing and
    // the close would then not be tested.
    frame->UpdateControls();
    ASSERT_TRUE(exitItem->isEnabled());
    exitItem->trigger();
    EXPECT_FALSE(frame->GetWidget()->isVisible());
    EXPECT_EQ(quits, 1);
}

TEST_F(MainFrameTest, DisplayCheckJudgesSizeAndDepthAndAdvisesOnce)
{
    const std::string profilePath = testsupport::FreshDir("frame_display") + "/brindlemark.ini";
    // The advice dialog is an option in the profile. It is switched on here, in a profile file of
    // its own, so the dialogs expected below do not depend on other settings.
    CProfileMgr::CreateProfileMgr(profilePath)->SetScreenSizeDlg(1);
    struct Case {
        FrameServices::Display display;
        int ok;
        const char* current; // the advice's text; null: no advice
    };
    // Size and depth are judged apart: 1024 by 768 fails on 4 bits, and 640 by 480 fails on size.
    // A depth of 0 is unknown, so it is neither held against the display nor mentioned in the
    // advice.
    const Case cases[] = {
        {{800, 600, 16}, 1, nullptr},
        {{800, 600, 0}, 1, nullptr}, // a depth the system does not report
        {{1024, 768, 4}, 0, "Current display settings: 1024 by 768 pixels, and 4 bit color."},
        {{640, 480, 0}, 0, "Current display settings: 640 by 480 pixels."},
    };
    for (const Case& c : cases) {
        UiScript script;
        std::string shown;
        // The text has to be read while the dialog is up, so the queued handler copies it out. For
        // an accepted display the handler is not run and the copy stays empty.
        script.QueueDialog([&](CDialog& d) { shown = d.GetDlgItemText(CDlgDisplay::IDC_CURRENT); });
        display = c.display;
        EXPECT_EQ(frame->CheckDisplay(1), c.ok) << c.display.width;
        EXPECT_EQ(script.Dialogs().size(), c.current ? 1u : 0u);
        if (c.current) {
            EXPECT_EQ(shown, c.current);
        }
        // The same display again is answered at once, without advice.
        EXPECT_EQ(frame->CheckDisplay(1), 1);
        EXPECT_EQ(script.Dialogs().size(), c.current ? 1u : 0u);
    }
    // Without the option nothing is shown.
    CProfileMgr::GetProfileMgr()->SetScreenSizeDlg(0);
    // Differs from the last display checked, 640 by 480, so it is judged anew. The result is still
    // 0 with the option off; just the dialog is left out.
    display = {1024, 768, 4};
    UiScript script;
    EXPECT_EQ(frame->CheckDisplay(1), 0);
    EXPECT_TRUE(script.Dialogs().empty());
    CProfileMgr::DeleteProfileMgr();
}

TEST_F(MainFrameTest, ToolsAndHelpCommandsOpenTheirDialogs)
{
    struct Case {
        UINT command;
        int dialog;
    };
    const Case cases[] = {
        {32811, 162}, {32812, 141}, {32813, 219}, {32816, 230}, {32808, 132}, {57664, 100},
    };
    for (const Case& c : cases) {
        // A fresh script for each command, so its dialog list holds that command's dialog alone.
        UiScript script;
        EXPECT_TRUE(frame->IsCommandEnabled(c.command));
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(c.command, 0), 0);
        EXPECT_EQ(script.Dialogs(), (std::vector<int>{c.dialog})) << c.command;
    }
    // User Help Level then builds the sheet again.
    modes.SetMode(0);
    // Brings the setup sheet up first and then clears the log, so the entry found after the
    // command can come from a rebuild alone.
    View().SetStep(0);
    PumpPostedMessages();
    built.clear();
    {
        UiScript script;
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(32808, 0), 0);
        // The sheet is rebuilt through a posted message after the dialog closes, so it has to be
        // pumped before the log is read.
        PumpPostedMessages();
    }
    EXPECT_EQ(built, (std::vector<std::string>{"CSetupSheet"}));
    {
        UiScript script;
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(32862, 0), 0);
        ASSERT_EQ(script.Helps().size(), 1u);
        EXPECT_EQ(script.Helps()[0].file, "KOVHelp.chm");
    }
    // During a capture the settings dialogs are greyed; the data units are not.
    capturing = true;
    EXPECT_FALSE(frame->IsCommandEnabled(32811));
    EXPECT_TRUE(frame->IsCommandEnabled(32816));
}

TEST_F(MainFrameTest, CommandsOfLaterLayersAreGreyedUntilAddedAndExportsHandTheSessionOver)
{
    for (UINT command : {32828u, 32832u, 32865u, 32810u, 32823u, 32822u, 32814u, 32815u, 32825u, 32820u})
        EXPECT_FALSE(frame->IsCommandEnabled(command)) << command;

    int runs = 0;
    // Registering a handler is what enables the command, which was greyed a few lines above. The
    // handler counts its runs, so a refused export can be told from one that ran.
    CommandRegistry::Add(32828, {[&](CMainFrame&) { ++runs; }, {}});
    modes.SetMode(0);
    wellFile = true;
    {
        UiScript script;
        // Cancelling stops everything: the handler does not run, and the session's files are not
        // closed for it.
        script.QueueAnswer(IDCANCEL);
        built.clear();
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(32828, 0), 0);
        EXPECT_EQ(script.BoxTexts(), (std::vector<std::string>{CMainFrame::kHandOverExportText}));
        EXPECT_EQ(runs, 0);
        EXPECT_TRUE(built.empty());
    }
    {
        UiScript script;
        script.QueueAnswer(IDOK);
        built.clear();
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(32828, 0), 0);
        // After OK the session is closed through closeAll, the view is moved to acquire step 1,
        // and the handler has run once by the time SendMessage returns.
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(modes.GetStep(0), 1) << "the view goes to Base Wellfile";
        EXPECT_NE(std::find(built.begin(), built.end(), "closeAll"), built.end());
    }
    {
        // Nothing open: no question.
        wellFile = false;
        UiScript script;
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(32828, 0), 0);
        EXPECT_TRUE(script.Boxes().empty());
        EXPECT_EQ(runs, 2);
    }
    // Export commands also keep the frame's own rule.
    modes.SetDisabledSteps(CMode_Mgr::kExportBatchBit);
    // The handler is still registered, yet the batch bit greys the command. Being registered is
    // necessary but not sufficient.
    EXPECT_FALSE(frame->IsCommandEnabled(32828));
    // The handler refers to a local counter, and the registry outlives this test, so it must not
    // stay behind.
    CommandRegistry::Remove(32828);
}

// The menu items themselves, as the operator sees them after the frame updates its controls:
// every item of the menus in acquire mode with a base well file, a module and a test, first
// idle, then while a capture runs.
TEST_F(MainFrameTest, TheMenuItemsFollowTheEnablingRulesIdleAndWhileCapturing)
{
    // Stand-ins for the later layers' commands, so their items carry the frame's own rule.
    const UINT registered[] = {CMainFrame::ID_DATA_EXPORT, CMainFrame::ID_CONVERT_DOS, CMainFrame::ID_EXPORT_BWH,
                               CMainFrame::ID_REPORT_PREFERENCES};
    for (UINT command : registered)
        CommandRegistry::Add(command, {[](CMainFrame&) {}, {}, {}});
    CWellData record;
    // The well-data callback hands out a pointer to a local record. It is cleared at the end of
    // the test, because the frame is taken down after the record is gone.
    services.getWellData = [&record] { return &record; };
    modes.SetMode(CMode_Mgr::kAcquireMode);
    frame->SendMessage(CMainFrame::kSelectModeMessage, 0, CMode_Mgr::kAcquireMode);
    wellFile = true;
    module = "DYNAMOMETER";
    test = true;

    using M = CMainFrame;
    struct Rule {
        UINT command;
        bool idle, capturing;
    };
    // The recorded seconds stay at 0 throughout, which is why Analyze Test is greyed while
    // capturing. Each row gives both expected states, and the loops below check the table against
    // the menus in both directions.
    const Rule rules[] = {
        {M::ID_ACQUIRE_MODE, false, false},  // already in acquire mode
        {M::ID_RECALL_MODE, true, false},
        {M::ID_ACQ_SETUP, true, false},
        {M::ID_ACQ_WELLFILE, true, false},
        {M::ID_ACQ_SELTEST, true, false},
        {M::ID_ACQ_ACQUIRE, true, true},  // a well file and a module; a capture does not grey it
        {M::ID_ACQ_ANALYZE, true, false},  // a test and no capture, or 60 s recorded
        {M::ID_FILE_PRINT, false, false},  // no sheet prints here
        {M::ID_FILE_PRINT_PREVIEW, false, false},
        {M::ID_FILE_PRINT_SETUP, true, false},
        {M::ID_APP_EXIT, true, false},
        {M::ID_DATA_EXPORT, true, true},  // only the batch bit greys it
        {M::ID_WORD_REPORT, false, false},  // not entered here
        {M::ID_BATCH_PRINT, false, false},
        {M::ID_BATCH_FILE_EXPORT, false, false},
        {M::ID_CONVERT_DOS, true, false},
        {M::ID_BATCH_WELL_CONVERSION, false, false},
        {M::ID_EXPORT_BWH, true, false},  // well data, no capture
        {M::ID_EXPORT_DYN, false, false},  // no analysis shown
        {M::ID_EXPORT_D01, false, false},
        {M::ID_EXPORT_VALVE, false, false},
        {M::ID_EXPORT_POWER, false, false},
        {M::ID_EXPORT_WELL_FILE, false, false},  // recall mode only
        {M::ID_WORK_AREA_PATHS, true, false},
        {M::ID_GRAPH_PARAMETERS, true, false},
        {M::ID_REPORT_PREFERENCES, true, true},
        {M::ID_LIBRARY, true, false},
        {M::ID_DATA_UNITS, true, true},
        {M::ID_HELP_MANUAL, true, false},
        {M::ID_USER_HELP_LEVEL, true, false},
        {M::ID_SIMULATED_INSTRUMENT, false, false},
        {M::ID_APP_ABOUT, true, true},
    };
    for (const bool capture : {false, true}) {
        SCOPED_TRACE(capture ? "capturing" : "idle");
        capturing = capture;
        // The enabled states are refreshed after the capture flag changes; the items do not follow
        // the flag by themselves.
        frame->UpdateControls();
        // The items the menu bar shows, popups opened.
        std::vector<QAction*> items;
        const QList<QAction*> bar = static_cast<QMainWindow*>(frame->GetWidget())->menuBar()->actions();
        std::vector<QAction*> open(bar.begin(), bar.end());
        // Walks the menus with a stack, so submenus of any depth are opened. An action with a menu
        // is replaced by its inner items, separators are left out, and the order of the result
        // does not matter to the checks.
        while (!open.empty()) {
            QAction* action = open.back();
            open.pop_back();
            if (action->menu())
                for (QAction* inner : action->menu()->actions())
                    open.push_back(inner);
            else if (!action->isSeparator())
                items.push_back(action);
        }
        // No other window item carries a command (an earlier menu left behind would answer
        // a search for its command, greyed or not as it was then).
        for (QAction* action : frame->GetWidget()->findChildren<QAction*>()) {
            // Actions without a command id have 0 as data and are not meant by this check.
            if (action->data().toUInt() != 0) {
                EXPECT_NE(std::find(items.begin(), items.end(), action), items.end())
                    << "a stray item " << action->data().toUInt();
            }
        }
        std::vector<UINT> seen;
        for (QAction* action : items) {
            const UINT id = action->data().toUInt();
            const auto rule = std::find_if(std::begin(rules), std::end(rules), [id](const Rule& r) { return r.command == id; });
            if (rule == std::end(rules)) {
                ADD_FAILURE() << "an item without a rule: " << id << " " << action->text().toStdString();
                // A menu item missing from the table is reported as a failure, and the loop moves
                // on, since there is no rule to read.
                continue;
            }
            seen.push_back(id);
            EXPECT_EQ(action->isEnabled(), capture ? rule->capturing : rule->idle)
                << id << " " << action->text().toStdString();
        }
        // The other direction: a rule whose item is missing from the menus fails as well, so a
        // removed menu item cannot go unnoticed.
        for (const Rule& r : rules)
            EXPECT_NE(std::find(seen.begin(), seen.end(), r.command), seen.end()) << "no menu item of " << r.command;
    }
    for (UINT command : registered)
        CommandRegistry::Remove(command);
    services.getWellData = nullptr;
}

TEST_F(MainFrameTest, PrintWithoutAnAnalysisIsRefused)
{
    // Acquire mode at Analyze Test with a data set open: the analysis route, and no analysis.
    modes.SetMode(0);
    modes.SetStep(0, 4);
    dataSet = true;
    test = true;
    // Printing is offered here although it will produce nothing, so the refusal has to happen when
    // the print request is handled and not through a greyed command.
    EXPECT_TRUE(View().IsPrintEnabled());
    EXPECT_EQ(View().CurrentPrintRoute(), CkovView::PrintRoute::Analysis);
    const std::string pdf = testsupport::FreshDir("frame_print") + "/refused.pdf";
    // Sends the output to a file that does not exist yet, in a fresh directory. A file found there
    // later would prove that something was printed.
    View().SetPrintFile(pdf);
    frame->SendMessage(CMainFrame::kPrintRequestMessage, 0, 0);
    EXPECT_FALSE(files::Exists(pdf));
    EXPECT_EQ(View().GetLastPagesPrinted(), 0);
    // The well-data route without a well record prints nothing either.
    modes.SetStep(0, 1);
    wellFile = true;
    EXPECT_EQ(View().CurrentPrintRoute(), CkovView::PrintRoute::WellData);
    // This time the request comes as the menu's print command, and the same file must still be
    // absent afterwards.
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(CMainFrame::ID_FILE_PRINT, 0), 0);
    EXPECT_FALSE(files::Exists(pdf));
}
