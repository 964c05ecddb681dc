// The dynamometer acquisition sheets and their live channel pages over the real acquisition
// manager, scheduler and sensor manager, on the simulated K3 playing a pumping well: the
// message pages, the tests and channels each sheet records, the status and buttons after each
// notice, a timed recording that opens the save dialog by itself, Cancel discarding the
// recording, and the sample-rate change. Pictures go to test-output/dyno_acq/.
#include "AcqSheetFixture.h"

#include <tuple>

namespace {

using dynacqtest::AcquisitionSheet;
using Page = dynacqtest::Page;

// ---- message pages -------------------------------------------------------------------------------

TEST_F(AcquisitionSheet, WithoutAUsableSensorOrInstrumentOnlyAMessagePageStands)
{
    // Each case takes away one thing: the sensor, the instrument or the coefficients. The rest is
    // in place, so the message can be traced to that one gap.
    const struct {
        const char* sensor;  // none: no sensor selected
        bool coefficients;
        bool simulate;
        const char* text;
    } cases[] = {
        {nullptr, true, true,
         "NOTE:\r\n\r\nBefore data can be acquired a Sensor must be selected.\r\nReturn to 'F2 - SETUP', Sensor DYN and "
         "select a sensor."},
        {"HT1001", true, false,
         "NOTE:\r\n\r\nUnable to establish connection with Tarnivo!\r\n\r\nReturn to 'F2 - SETUP', Equipment Check and "
         "select Trouble Shoot Wizard."},
        {"HT1002", false, true,
         "NOTE:\r\n\r\nThis test requires sensor coefficients 1,2,6, and\r\na transducer zero offset.\r\nReturn to "
         "'F2 - SETUP', Sensor DYN and check that all are entered."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The sheet goes before the simulator and the sensors it works with. Emptying the sensor
        // list then leaves a case with just the sensor it names, or with none.
        m_sheet.reset();
        m_sim.reset();
        m_sensors->DeleteAll();
        UseK3(c.simulate);
        if (c.sensor)
            Sensor(c.sensor, c.coefficients);
        CDynHTAcqSheet& sheet = Make<CDynHTAcqSheet>();
        ASSERT_EQ(sheet.GetPageCount(), 1);
        auto* message = dynamic_cast<CMessagePage*>(sheet.GetPageAt(0));
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->m_strMessage, c.text);
        EXPECT_EQ(message->GetCaption(), "Message");
        EXPECT_EQ(sheet.GetTest(), nullptr);
        // The simulator is running in this case, so an attempt to connect would have succeeded. No
        // connection therefore means that the missing sensor was noticed before the instrument was
        // contacted.
        if (!c.sensor) {
            EXPECT_FALSE(m_da->IsConnected()) << "the instrument is not contacted";
        }
        // Drops the link a case may have opened, so that the next one has to connect for itself.
        m_da->StopQZ();
    }
}

// ---- the tests each sheet records ---------------------------------------------------------------

TEST_F(AcquisitionSheet, TheCardSheetRecordsLoadAccelerationPowerAndCurrentAtTheRunsRate)
{
    UseK3();
    Sensor("HT2001");
    CDynHTAcqSheet& sheet = Make<CDynHTAcqSheet>();
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"Load", "Acceleration", "Power", "Current"}));
    CTest* test = sheet.GetTest();
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(test->GetType(), "DYNAMOMETER");
    EXPECT_EQ(test->GetSubType(), "DYNA");
    EXPECT_EQ(test->GetDescription(), "Dynamometer Test");
    CAcqSet* set = sheet.GetAcqSet();
    ASSERT_EQ(set->GetName(), "DYNA");
    EXPECT_EQ(set->GetSensorSerial(), "HT2001");
    // The expected channels in recording order. The slope of LOAD is the 1.5 that Sensor() gives
    // coefficient 1; that of ACCEL comes to 386.04 / 2 = 193.02.
    const struct {
        int number;
        const char* name;
        const char* label;
        const char* units;
        double c1;
    } channels[] = {
        {10, "LOAD", "Load", "Klbs", 1.5},
        {12, "ACCEL", "G", "in/sec^2", 386.04 / 2.0},
        {0, "POWER", "Power", "KW", 100.0},
        {9, "CURRENT", "Current", "Amp", 100.0},  // "Model K3"
    };
    // Measured excitation adds one channel in front of the others, and it gets no tab. The set
    // then has 5 channels with LOAD at index 1; otherwise it has 4 with LOAD at index 0.
    const bool measured = m_da->UsesMeasuredExcitation() != 0;
    ASSERT_EQ(set->GetChannelCount(), 4 + (measured ? 1 : 0));
    for (int i = 0; i < 4; ++i) {
        const auto& c = channels[i];
        const CChannel* ch = set->GetChannel(i + (measured ? 1 : 0));
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ch->GetId(), c.number);
        EXPECT_EQ(ch->GetName(), c.name);
        EXPECT_EQ(ch->GetLabel(), c.label);
        EXPECT_EQ(ch->GetEngUnits(), c.units);
        EXPECT_DOUBLE_EQ(ch->GetCoefficient(1), c.c1);
        EXPECT_EQ(ch->GetSampleRate(), 30.0);
        EXPECT_TRUE(ch->IsUseEngUnits());
        EXPECT_EQ(ch->GetSignalData()->GetCapacity(), 3000);
    }
    EXPECT_NE(set->FindChannel("CURRENT")->GetFlags() & 0x10, 0u) << "option flag 0x10";
    EXPECT_TRUE(m_da->IsAcqRunning()) << "the sheet starts the display itself";
    // More than 60 samples are over two seconds at 30 Hz, so data really flow and the running flag
    // is not just set.
    EXPECT_TRUE(PumpUntil([&] { return set->FindChannel("LOAD")->GetSignalCount() > 60; }));
}

// The motor type hides the two channels from one sheet without writing to the operator's settings.
// If the sheet switched the settings off instead, the next well with an electric motor would lose
// power and current as well.
TEST_F(AcquisitionSheet, ANonElectricMotorRecordsNeitherPowerNorCurrentAndTheNextElectricOneBoth)
{
    UseK3();
    Sensor("HT2002");
    ASSERT_NE(NewWell("SHEET WELL"), nullptr);
    // Type 1 is a motor that is not electric; 0, used further down, is electric. The type must be
    // set before Make, because the sheet picks its channels while it is built.
    m_session->GetWellData()->m_pdoMotorType = 1;
    CDynHTAcqSheet& sheet = Make<CDynHTAcqSheet>();
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"Load", "Acceleration"}));
    EXPECT_EQ(sheet.GetAcqSet()->FindChannel("POWER"), nullptr);
    EXPECT_EQ(sheet.GetAcqSet()->FindChannel("CURRENT"), nullptr);
    // The operator's switches stay as they were: the next well, electric, has both.
    EXPECT_EQ(DynAcqSettings::Get().acqPower, 1);
    EXPECT_EQ(DynAcqSettings::Get().acqCurrent, 1);
    m_sheet.reset();
    m_session->GetWellData()->m_pdoMotorType = 0;
    CDynHTAcqSheet& next = Make<CDynHTAcqSheet>();
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"Load", "Acceleration", "Power", "Current"}));
    EXPECT_NE(next.GetAcqSet()->FindChannel("POWER"), nullptr);
    EXPECT_NE(next.GetAcqSet()->FindChannel("CURRENT"), nullptr);
}

// The select-test page's "Power" and "Current" boxes decide which optional channels and live
// pages the next card recording has; the page opens showing what the last choice was.
TEST_F(AcquisitionSheet, TheSelectTestPagesChannelBoxesDecideTheCardsOptionalChannels)
{
    UseK3();
    Sensor("HT2005");
    m_prefs->SetAdvAnalysis(1);
    const struct {
        bool power, current;
        std::vector<std::string> tabs;
    } cases[] = {
        {false, true, {"Load", "Acceleration", "Current"}},
        {true, false, {"Load", "Acceleration", "Power"}},
        {false, false, {"Load", "Acceleration"}},
        {true, true, {"Load", "Acceleration", "Power", "Current"}},
    };
    // They hold what the run before left switched on, and so what the page must show when it
    // opens. The second case, for example, opens with power off and current on and turns both
    // round.
    bool power = true, current = true;  // each run starts with both
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "power " << c.power << ", current " << c.current);
        m_sheet.reset();
        {
            CNT_DYNATests_Page page;  // outlives the sheet that shows it
            CPropertySheet select("Select Test");
            select.AddPage(&page);
            ASSERT_TRUE(select.Create(nullptr));
            QApplication::processEvents();
            // An entry holds the box, its expected state on opening and the state wanted. The int
            // casts give both tuples the same type, which the braced list needs.
            for (auto [id, was, on] : {std::tuple{int(CNT_DYNATests_Page::IDC_POWER), power, c.power},
                                       std::tuple{int(CNT_DYNATests_Page::IDC_CURRENT), current, c.current}}) {
                EXPECT_EQ(page.IsDlgButtonChecked(id) == BST_CHECKED, was) << id;
                page.CheckDlgButton(id, on ? BST_CHECKED : BST_UNCHECKED);
                // CheckDlgButton changes the mark without sending a notice, so the click is sent
                // by hand for the page to take up the choice. It is sent even for a box that keeps
                // its state.
                page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
            }
        }
        power = c.power;
        current = c.current;
        CDynHTAcqSheet& sheet = Make<CDynHTAcqSheet>();
        EXPECT_EQ(Tabs(), c.tabs);
        ASSERT_NE(sheet.GetAcqSet(), nullptr);
        // Comparing presence with the choice catches a channel that is there unasked as well as
        // one that is missing.
        EXPECT_EQ(sheet.GetAcqSet()->FindChannel("POWER") != nullptr, c.power);
        EXPECT_EQ(sheet.GetAcqSet()->FindChannel("CURRENT") != nullptr, c.current);
        EXPECT_NE(sheet.GetAcqSet()->FindChannel("LOAD"), nullptr);
    }
}

// The two sheets differ in when they begin and what they record: the valve sheet has its test at
// once and records acceleration beside the load, while the CBE sheet waits for its load page and
// records no acceleration.
TEST_F(AcquisitionSheet, ValveAndCbeSheetsRecordAt30HzForThreeMinutes)
{
    UseK3();
    Sensor("HT2003");
    DynAcqSettings::Get().sampleRate = 240;  // the card's rate does not apply to them
    m_session->SetValue("DYNAMOMETER", "VALVE");
    CDynValveAcqSheet& valve = Make<CDynValveAcqSheet>();
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"Instruction", "Load"}));
    // The same length shows on the button further down in minutes: 180 / 60 = 3.0.
    EXPECT_EQ(valve.GetRecordLength(), 180.0);
    ASSERT_NE(valve.GetTest(), nullptr);
    EXPECT_EQ(valve.GetTest()->GetDescription(), "Valve Test");
    EXPECT_EQ(valve.GetAcqSet()->GetName(), "VALVE");
    EXPECT_EQ(valve.GetAcqSet()->FindChannel("LOAD")->GetSampleRate(), 30.0);
    EXPECT_NE(valve.GetAcqSet()->FindChannel("ACCEL"), nullptr);
    EXPECT_EQ(valve.GetAcqSet()->FindChannel("POWER"), nullptr);
    EXPECT_EQ(Text(ChannelPage(1), Page::IDC_TIMED_RECORD), "[Alt-&D] Record 3.0 Minute(s) of Data...");
    Picture(ChannelPage(1), "valve_load");
    m_sheet.reset();
    EXPECT_FALSE(m_da->IsConnected()) << "closing the sheet stops the instrument";

    m_session->SetValue("DYNAMOMETER", "CBE");
    CDynCBEAcqSheet& cbe = Make<CDynCBEAcqSheet>();
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"CBE Methods", "[1]  CBE Measured Over Time"}));
    // This test sets no method, and the sheet comes up with method 1, the measurement over time on
    // a live page, not with a static-load page.
    EXPECT_EQ(cbe.GetCbeMethod(), 1);
    EXPECT_EQ(cbe.GetTest(), nullptr) << "nothing starts before the method's page opens";
    // Opening the tab is what creates the test, so the test and its set can be examined only from
    // here on.
    cbe.SetActivePage(1);
    QApplication::processEvents();
    ASSERT_NE(cbe.GetTest(), nullptr) << "the load page creates the test";
    EXPECT_EQ(cbe.GetTest()->GetDescription(), "Counter Balance Effect Test");
    EXPECT_EQ(cbe.GetAcqSet()->GetName(), "CBE");
    EXPECT_EQ(cbe.GetAcqSet()->FindChannel("LOAD")->GetSampleRate(), 30.0);
    EXPECT_EQ(cbe.GetAcqSet()->FindChannel("ACCEL"), nullptr);
    Picture(ChannelPage(1), "cbe_load");

    // A sheet of another sub-type than the selected one has no pages.
    m_sheet.reset();
    // CBE is still the selected sub-type, while this sheet belongs to DYNA, hence no page at all,
    // not even a message page.
    CDynHTAcqSheet& ht = Make<CDynHTAcqSheet>();
    EXPECT_EQ(ht.GetPageCount(), 0);
}

// ---- status, buttons and recordings ---------------------------------------------------------------

TEST_F(AcquisitionSheet, StatusAndButtonsFollowEveryNotice)
{
    UseK3();
    Sensor("HT3001");
    CDynHTAcqSheet& sheet = Make<CDynHTAcqSheet>();
    Page* load = ChannelPage(0);
    ASSERT_NE(load, nullptr);
    struct Expected {
        const char* status;
        // Whether a button is enabled, in the order START, timed record, RESET, STOP, which the
        // unnamed initialisers below must follow.
        bool start, timed, reset, stop;
    };
    // Checks the status and the four buttons together, since they describe one state: the right
    // text with a wrong button enabled must fail too.
    const auto check = [&](const Expected& e) {
        SCOPED_TRACE(e.status);
        EXPECT_EQ(Text(load, Page::IDC_STATUS), e.status);
        EXPECT_EQ(Enabled(load, Page::IDC_START), e.start);
        EXPECT_EQ(Enabled(load, Page::IDC_TIMED_RECORD), e.timed);
        EXPECT_EQ(Enabled(load, Page::IDC_RESET), e.reset);
        EXPECT_EQ(Enabled(load, Page::IDC_STOP), e.stop);
    };
    sheet.StartDisplay();
    check({"DISPLAYING Data, Press START button to start recording.", true, true, false, false});
    // Over 200 samples, more than six seconds at 30 Hz, so that the four charts have a trace to
    // show in the pictures.
    ASSERT_TRUE(PumpUntil([&] { return sheet.GetAcqSet()->FindChannel("LOAD")->GetSignalCount() > 200; }));
    Picture(load, "ht_load");
    Picture(ChannelPage(1), "ht_acceleration");
    Picture(ChannelPage(2), "ht_power");
    Picture(ChannelPage(3), "ht_current");

    // While a recording runs STOP alone is enabled, and after it RESET alone. The way to another
    // recording therefore leads through the display again.
    sheet.StartRecording();
    check({"RECORDING Data, Press STOP button to stop recording.", false, false, false, true});
    EXPECT_EQ(load->GetTimedFlag(), 0);
    sheet.StopAcquisition();
    check({"Press RESET button to start DISPLAYING Data again.", false, false, true, false});

    // Lengths appear in seconds or in minutes: 45 gives "45.0 Seconds", and 120 further down gives
    // "2.0 Minute(s)". The test has the button's text renewed itself after setting the length.
    sheet.SetRecordLength(45.0);
    load->UpdateRecordButtonText();
    EXPECT_EQ(Text(load, Page::IDC_TIMED_RECORD), "[Alt-&D] Record 45.0 Seconds of Data...");
    sheet.StartDisplay();
    sheet.StartTimedRecording();
    check({"RECORDING 45.0 Seconds of Data, Press STOP to record less.", false, false, false, true});
    // Changes the length in the middle of the recording just to see the status text in minutes:
    // 120 / 60 = 2.0.
    sheet.SetRecordLength(120.0);
    load->UpdateStatus();
    EXPECT_EQ(Text(load, Page::IDC_STATUS), "RECORDING 2.0 Minute(s) of Data, Press STOP to record less.");
    sheet.StopAcquisition();
    sheet.StartDisplay();
    // The recording before this one was timed. If its flag survived, the status would still name a
    // length of 2.0 minutes.
    sheet.StartRecording();
    EXPECT_EQ(Text(load, Page::IDC_STATUS), "RECORDING Data, Press STOP button to stop recording.")
        << "a manual start clears the timed flag";
    sheet.StopAcquisition();

    // A lost connection outranks the stopped state: even RESET, enabled after the stop, is off.
    // The status is renewed by hand here, without waiting for a notice.
    m_da->StopQZ();
    load->UpdateStatus();
    check({"ERROR: *** Tarnivo connection failed!\"", false, false, false, false});
}

// The capture notice reaches the sheet through the scheduler, which leads to the save dialog, and
// Cancel there replaces the recording with an empty test. On the way the sheet may give up its own
// scheduler registrations, but not those of others.
TEST_F(AcquisitionSheet, ATimedRecordingCapturesRateTimesLengthAndOpensTheSaveDialog)
{
    UseK3();
    Sensor("HT4001");
    CDynHTAcqSheet& sheet = Make<CDynHTAcqSheet>();
    CTest* recording = sheet.GetTest();
    // Good until the dialog is cancelled, because the recording is deleted then. It is used up to
    // the dialog's handler, and afterwards the sheet is asked for its set again.
    CAcqSet* set = sheet.GetAcqSet();
    // Another window's registration survives the sheet's stop.
    int other = 0;
    CSCH_Mgr* sch = CSCH_Mgr::GetSCH_Mgr();
    // Callback and context together name a registration, so both are kept for Unregister. The
    // callback does nothing, since just its presence in the list is tested.
    const SCH_CALLBACK otherCallback = [](void*) {};
    ASSERT_GE(sch->Register(otherCallback, &other, CSCH_Mgr::kKeyNewData), 0);

    UiScript script;
    std::vector<int> counts;
    // The counts are copied while the dialog is open, when the recording still exists; after
    // Cancel there would be nothing left to count.
    script.QueueDialog([&](CDialog&) {
        for (int i = 0; i < set->GetChannelCount(); ++i)
            counts.push_back(set->GetChannel(i)->GetSignalCount());
    });  // then Cancel
    // 6 s at 30 Hz make 180 samples per channel, the number awaited and checked below.
    sheet.SetRecordLength(6.0);
    sheet.StartTimedRecording();
    ASSERT_TRUE(PumpUntil([&] { return set->FindChannel("ACCEL")->GetSignalCount() >= 180; }));
    // The driver reports the count reached with key 8; nothing more arrives after it.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // Gives the driver's notice by hand. The save dialog runs within this call, so its answer had
    // to be queued before, and its effects can be checked right after.
    sch->Dispatch(CSCH_Mgr::kKeyCaptureCount);
    // Has to end the test on failure: without the dialog the list of counts stays empty and the
    // loop below would check nothing.
    ASSERT_EQ(script.Dialogs(), std::vector<int>{CSaveAcquiredDataSetDlg::IDD}) << "the save dialog opened by itself";
    for (size_t i = 0; i < counts.size(); ++i)
        EXPECT_EQ(counts[i], 180) << "channel " << i << ": 30 Hz for 6 s";
    // Cancel deleted the recording: a new, empty test waits (it may reuse the old address).
    static_cast<void>(recording);
    ASSERT_NE(sheet.GetTest(), nullptr);
    EXPECT_EQ(sheet.GetAcqSet()->FindChannel("LOAD")->GetSignalCount(), 0);
    EXPECT_EQ(sheet.GetTest()->GetSubType(), "DYNA");
    // Cancel does not lead back to the display. The sheet stays stopped, with its new test empty,
    // until RESET.
    EXPECT_FALSE(m_da->IsAcqRunning());
    EXPECT_EQ(Text(ChannelPage(0), Page::IDC_STATUS), "Press RESET button to start DISPLAYING Data again.");
    const int before = sch->GetCount();
    // Unregister returns the number of entries left. One less than before means that the entry was
    // still there to remove; had the sheet's stop swept it away, the count would not drop.
    EXPECT_EQ(sch->Unregister(otherCallback, &other), before - 1) << "the other window kept its registration";
}

// The rate is taken from the settings when a test is created, so a changed setting takes effect
// with the next test. The old test is gone after the restart, and its pointer is not used again.
TEST_F(AcquisitionSheet, AnotherSampleRateDiscardsTheUnsavedTestAndRecordsAtTheNewRate)
{
    UseK3();
    Sensor("HT5001");
    CDynHTAcqSheet& sheet = Make<CDynHTAcqSheet>();
    CTest* first = sheet.GetTest();
    ASSERT_NE(first, nullptr);
    DynAcqSettings::Get().sampleRate = 240;
    // Although asked of one channel page, the restart replaces the test of the whole sheet and
    // starts the display again, as the checks below show.
    ChannelPage(0)->RestartTest();
    ASSERT_NE(sheet.GetTest(), nullptr);
    for (int i = 0; i < sheet.GetAcqSet()->GetChannelCount(); ++i)
        EXPECT_EQ(sheet.GetAcqSet()->GetChannel(i)->GetSampleRate(), 240.0);
    EXPECT_TRUE(m_da->IsAcqRunning());
    EXPECT_EQ(Text(ChannelPage(0), Page::IDC_STATUS), "DISPLAYING Data, Press START button to start recording.");
    DynAcqSettings::Get().sampleRate = 5;  // out of range: back to 30
    // Creating the test is enough here, since what matters is the rate of the new set and not a
    // running display.
    sheet.CreateTest(1);
    EXPECT_EQ(sheet.GetAcqSet()->FindChannel("LOAD")->GetSampleRate(), 30.0);
}


// The card sheet answers such a sensor with a message page, but the valve sheet accepts it and
// shows the load as a number. The sample counter lets the test watch this: it is -1 before the
// first value and falls when the readout is renewed.
TEST_F(AcquisitionSheet, AValveSensorWithoutCoefficientsShowsTheMeasuredLoadEveryOneAndAHalfSeconds)
{
    UseK3();
    // The valve check does not ask for every coefficient: this sensor lacks coefficient 6.
    CSensor* sensor = Sensor("HT6001", false);
    // Offset 0 and slope 1.5 are all this page gets for turning the signal into a load.
    sensor->SetCoefficient(0, 0.0);
    sensor->SetCoefficient(1, 1.5);
    // Guards the setup: if the sensor counted as complete, the checks below would be looking at
    // another case.
    ASSERT_FALSE(sensor->HasCoefficients());
    m_session->SetValue("DYNAMOMETER", "VALVE");
    CDynValveAcqSheet& sheet = Make<CDynValveAcqSheet>();
    auto* page = dynamic_cast<CValveLoadAcqPage*>(sheet.GetPageAt(1));
    ASSERT_NE(page, nullptr);
    for (int id : {Page::IDC_LOAD_LABEL, Page::IDC_LOAD_VALUE, Page::IDC_LOAD_UNIT})
        EXPECT_TRUE(page->GetDlgItem(id)->IsWindowVisible()) << id;
    EXPECT_FALSE(page->GetDlgItem(Page::IDC_RATE)->IsWindowVisible());
    // -1 means that no value has been shown yet, which is different from 0 samples since the last
    // one.
    EXPECT_EQ(page->GetSampleCounter(), -1);
    // The page reads the load itself on every new-data step: the first values show at once,
    // later ones once more than 1.5 s (45 samples at 30 Hz) came since.
    ASSERT_TRUE(PumpUntil([&] { return !Text(page, Page::IDC_LOAD_VALUE).empty(); }));
    EXPECT_GT(page->GetSampleCounter(), 0);
    int before = page->GetSampleCounter(), beforeReset = -1;
    // The counter grows with the samples and starts over when a new value is shown, so a fall
    // marks the renewal. With readings of 20, 46 and 3, the third sets beforeReset to 46, which
    // passes the check for more than 45.
    ASSERT_TRUE(PumpUntil([&] {
        const int now = page->GetSampleCounter();
        if (now < before)
            beforeReset = before;
        before = now;
        return beforeReset >= 0;
    })) << "the readout was shown again";
    EXPECT_GT(beforeReset, 45) << "only after more than 1.5 s worth of samples";
    const std::string shown = Text(page, Page::IDC_LOAD_VALUE);
    // Digits and a minus sign are accepted and nothing else: "1520" passes, while "1520.5" fails
    // on the point.
    EXPECT_EQ(shown.find_first_not_of("-0123456789"), std::string::npos) << "whole pounds: " << shown;
    Picture(page, "valve_measured_load");
    // The call puts the counter back to its starting value, as if no load had been shown yet.
    page->AttachData(0);
    EXPECT_EQ(page->GetSampleCounter(), -1);
}

// ---- the power acquisition -------------------------------------------------------------------

TEST_F(AcquisitionSheet, ThePowerSheetWarnsFirstThenDisplaysPowerAndCurrent)
{
    UseK3();
    UiScript script;
    std::vector<std::string> texts;
    std::vector<DWORD> buttons;
    // Queued before the sheet is made, because the warning opens during MakeSheet. The handler
    // gets the open wizard and has to close it itself.
    script.QueueSheet([&](CPropertySheet& wizard) {
        // A round keeps the page's text and button set before Next changes them, and Next is not
        // pressed on the last page.
        for (int i = 0; i < wizard.GetPageCount(); ++i) {
            auto* page = dynamic_cast<CPwrWarningPage*>(wizard.GetActivePage());
            ASSERT_NE(page, nullptr);
            texts.push_back(Text(page, CPwrWarningPage::IDC_TEXT));
            buttons.push_back(wizard.GetWizardButtons());
            SaveWidget(wizard.GetWidget(), "hv_warning_" + std::to_string(i + 1));
            if (i + 1 < wizard.GetPageCount())
                wizard.PressButton(PSBTN_NEXT);
        }
        wizard.PressButton(PSBTN_CANCEL);  // the acquisition goes on all the same
    });
    auto& sheet = MakeSheet<CPwrModuleAcqSheet>();
    ASSERT_EQ(script.Sheets(), std::vector<std::string>{"(unused)"});
    // An ASSERT that fails in the handler leaves the handler but not the test. This one ends the
    // test before texts[2] is read from a list that is too short.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].substr(0, 41), "Power measurements generally require the ");
    EXPECT_EQ(texts[1].substr(0, 40), "Use of the power probe will expose you t");
    EXPECT_EQ(texts[2].substr(0, 57), "Stop the pumping unit before connecting the power sensor.");
    EXPECT_EQ(buttons, (std::vector<DWORD>{PSWIZB_NEXT, PSWIZB_NEXT, PSWIZB_FINISH})) << "never Back";

    EXPECT_EQ(Tabs(), (std::vector<std::string>{"Instruction", "Power"}));
    ASSERT_NE(sheet.GetTest(), nullptr);
    EXPECT_EQ(sheet.GetTest()->GetType(), "POWER");
    EXPECT_EQ(sheet.GetTest()->GetDescription(), "Power Analysis Test");
    CAcqSet* set = sheet.GetAcqSet();
    ASSERT_EQ(set->GetChannelCount(), 2);
    // This test sets up no sensor at all. Unlike the card sheet, the power sheet does without one
    // and shows no message page for it.
    EXPECT_EQ(set->GetSensor(), nullptr);
    const CChannel* power = set->GetChannel(0);
    const CChannel* current = set->GetChannel(1);
    EXPECT_EQ(power->GetId(), 0);
    EXPECT_EQ(power->GetCoefficient(1), 100.0);
    EXPECT_EQ(current->GetId(), 9);
    EXPECT_EQ(current->GetCoefficient(1), 100.0) << "Model K3";
    EXPECT_NE(current->GetFlags() & 0x10, 0u);
    for (const CChannel* ch : {power, current}) {
        EXPECT_EQ(ch->GetSampleRate(), 30.0);
        EXPECT_EQ(ch->GetSignalData()->GetCapacity(), 2000);
    }
    EXPECT_TRUE(m_da->IsAcqRunning()) << "the display runs from the start";
    EXPECT_EQ(Text(sheet.GetPageAt(0), CPwrAcqInstructPage::IDC_TEXT).substr(0, 57),
              "Stop the pumping unit before connecting the power sensor.");
    Picture(sheet.GetPageAt(0), "power_instruction");
}

// Follows the power page from the display through a recording to a cancelled save. The delicate
// step is the last: the chart draws from a channel that is deleted with its test, so it must be
// stopped and stay so until Reset.
TEST_F(AcquisitionSheet, PowerBeginAndEndRecordThenTheChartLetsGoOfACancelledTest)
{
    UseK3();
    UiScript script;
    auto& sheet = MakeSheet<CPwrModuleAcqSheet>();  // the warning takes its default, Cancel
    auto* page = dynamic_cast<CPwrAcqPage*>(sheet.GetPageAt(1));
    ASSERT_NE(page, nullptr);
    sheet.SetActivePage(1);
    QApplication::processEvents();
    EXPECT_EQ(Text(page, CPwrAcqPage::IDC_STATUS), "DISPLAYING Data, Press BEGIN when weights are at the exact top of the rotation.");
    EXPECT_TRUE(Enabled(page, CPwrAcqPage::IDC_BEGIN));
    EXPECT_FALSE(Enabled(page, CPwrAcqPage::IDC_END));
    // Called directly although END is disabled, so the handler itself has to ignore an end without
    // a beginning.
    page->OnEnd();  // nothing recorded yet: no save dialog
    EXPECT_TRUE(script.Dialogs().empty());

    page->OnBegin();
    EXPECT_EQ(Text(page, CPwrAcqPage::IDC_STATUS),
              "RECORDING Data, Press END when weights are at the top of the stroke after two rotations.");
    EXPECT_TRUE(Enabled(page, CPwrAcqPage::IDC_END));
    // More than 90 samples are over three seconds at 30 Hz, enough for the picture to show a
    // trace.
    ASSERT_TRUE(PumpUntil([&] { return sheet.GetAcqSet()->FindChannel("POWER")->GetSignalCount() > 90; }));
    // Brings the chart up to date at once, so that the picture does not depend on when it would
    // next refresh.
    page->GetGraph()->UpdateLocked();
    Picture(page, "power_page");
    const CAcqSet* recorded = sheet.GetAcqSet();
    page->OnEnd();  // the save dialog takes its default, Cancel: the recording goes
    ASSERT_EQ(script.Dialogs(), std::vector<int>{CSaveAcquiredDataSetDlg::IDD});
    ASSERT_NE(sheet.GetAcqSet(), nullptr);
    EXPECT_EQ(page->GetRememberedSet(), sheet.GetAcqSet()) << "remembered, loaded only by Reset";
    static_cast<void>(recorded);
    EXPECT_TRUE(page->GetGraph()->IsStopped()) << "the chart reads the deleted test's channel no more";
    // An update asked for by hand must come back with 0 as well: the stopped chart takes in no
    // points, even though the page already remembers the new set.
    EXPECT_EQ(page->GetGraph()->UpdateData(), 0);
    EXPECT_EQ(Text(page, CPwrAcqPage::IDC_STATUS), "Press RESET button to start DISPLAYING Data again.");
    // Reset closes the circle: the page is back in the state it had before BEGIN, now with the new
    // test.
    page->OnReset();
    EXPECT_EQ(Text(page, CPwrAcqPage::IDC_STATUS), "DISPLAYING Data, Press BEGIN when weights are at the exact top of the rotation.");
}

} // namespace
