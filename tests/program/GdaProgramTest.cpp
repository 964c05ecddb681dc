// A general-acquisition recording through the running program on the simulated instrument:
// slots on 10 (a bridge in mV/V, converted to pounds), 12 (volts) and one "-- NONE --"; Acquire
// Data, the live pages' tabs and status, START, a simulated minute, STOP and OK, Analyze Test,
// every stored sample the simulator's through the slot's conversion; then the link pulled out
// under a fresh sheet.
#include "ProgramDriver.h"

#include "app/session/CGDACfg.h"
#include "app/session/CMode_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CkovView.h"
#include "instrument/CDA_Mgr.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CDataSet.h"
#include "model/test/CTest.h"
#include "modules/gda/sheet/CGDAModuleAnalSheet.h"
#include "modules/gda/sheet/CGDAPlotsPage.h"
#include "modules/gda/sheet/CGDAXFerSelectDlg.h"
#include "modules/gda/acquisition/CGdaAcqQCPage.h"
#include "modules/gda/acquisition/CGdaModuleAcqSheet.h"
#include "platform/sys/CTimeScale.h"
#include "simulator/CSimK3Device.h"
#include "simulator/CSimScenario.h"
#include "simulator/CSimScenarioBuilder.h"
#include "simulator/CSimulatedInstrument.h"
#include "support/SheetPages.h"
#include "support/UiTestUtil.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

using namespace programtest;

namespace {

// A fixed day is handed to the program through HiddenOn, so the run does not take its date from
// the calendar.
const QDate kDay(2026, 8, 1);
// Samples per second. The configuration's own rate is asserted equal to it below, because every
// sample index and cursor time in the test is worked out from this figure.
constexpr double kRate = 30.0;
// Sixty seconds at 30 samples a second, 1800 samples. The 30 is written out here, so a change of
// kRate has to be made here as well.
constexpr int kMinute = 60 * 30;

// Switches a slot on and fills it in. Slots count from 0, while the instrument's channel number
// stands in brackets in the label: slot 0 labelled "[10] ..." records channel 10. The last two
// arguments select the mV/V conversion and the conversion to engineering units.
void Slot(CGDACfg& cfg, int slot, const char* text, const char* name, int normalise, int eng)
{
    cfg.SetSlotEnabled(slot, 1);
    cfg.SetNormalizeKind(slot, normalise);
    cfg.SetHasCoefficients(slot, eng);
    cfg.GetSlot(slot)->SetLabel(text);
    cfg.GetSlot(slot)->SetName(name);
}

// The pounds expected for a reading in mV/V, with the same coefficients and offset that the test
// gives slot 0. At 1.6 mV/V this is 100 + 3200 + 7.68 - 50 = 3257.68.
double LoadOf(double mvv) { return 100.0 + 2000.0 * mvv + 3.0 * mvv * mvv - 50.0; }

std::string Status(CGdaAcqQCPage* page) { return page->GetDlgItem(CGdaAcqQCPage::IDC_STATUS)->GetWindowText(); }

bool Enabled(CGdaAcqQCPage* page, int id) { return page->GetDlgItem(id)->IsWindowEnabled() != 0; }

} // namespace

TEST(GdaProgram, AMinuteOfTwoChannelsIsRecordedSavedAndMatchesTheSimulator)
{
    FreshUser user("gda_program");
    {
        // These settings have to be in the profile before the program starts on the simulator. The
        // expected samples are later built from the same profile, so both sides follow one set of
        // signals. Noise is zero, which lets the comparison be held to about a converter count.
        CProfileFile profile(CProfileFile::DefaultPath());
        profile.WriteProfileString("Simulator", "Scenario", "general");
        profile.WriteProfileString("Simulator", "NoiseVolts", "0");
        profile.WriteProfileString("Simulator", "Channel10", "sine:0.004,0.002,0.5");
        profile.WriteProfileString("Simulator", "Channel12", "ramp:0.1,0.01");
        profile.WriteProfileInt("APPMGR", "MODE", CMode_Mgr::kAcquireMode);
    }
    UiScript script;
    // Queued ahead of InitInstance, so that the answer is already waiting if the notice comes up
    // during start-up.
    AnswerNotice(script, IDOK);
    // Declared before the program object because its address is passed on through HiddenOn; locals
    // are destroyed in reverse order, so the list outlives the program.
    std::vector<std::string> steps;
    auto app = std::make_unique<CkovApp>(HiddenOn(kDay, &steps));
    ASSERT_EQ(app->InitInstance({"/simulate"}), 1);
    CMainFrame* frame = app->GetMainFrame();
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    files::CreateFolder(files::WorkspaceFolder() + "MyWells");
    ASSERT_EQ(session->NewWellFile("Gauge 3"), 1);
    ASSERT_EQ(session->OpenWellFile(), 1);
    CGDACfg& cfg = *session->GetGDACfg();
    // Starts from the reset configuration, so that the three slots set below are not mixed with
    // earlier settings.
    cfg.Reset();
    Slot(cfg, 0, "[10] Pres./Load", "Load", /*normalise*/ 1, /*eng*/ 1);
    CChannel* load = cfg.GetSlot(0);
    load->SetSignalUnits("lbs");
    load->SetCoefficient(0, 100.0);
    load->SetCoefficient(1, 2000.0);
    load->SetCoefficient(2, 3.0);
    load->SetCalOffset(50.0);
    // LoadOf has no scale factor for this reason: a zero scale must leave the polynomial's result
    // as it is.
    load->SetCalScale(0.0);  // taken as 1
    Slot(cfg, 1, "[12] Temp./Accel.", "", 0, 0);
    Slot(cfg, 2, "-- NONE --", "Nothing", 0, 0);
    ASSERT_EQ(cfg.GetSampleRate(), kRate);

    Command(frame, CMainFrame::ID_KEY_F2 + 2);  // F4 Select Test
    ASSERT_EQ(Shown(), 2);
    // The module is chosen while Select Test is up, so that F5 opens the general-acquisition
    // sheet, which the cast below checks.
    session->SetModule(CGdaModuleAcqSheet::kModuleKey);
    Command(frame, CMainFrame::ID_KEY_F2 + 3);  // F5 Acquire Data: displaying
    ASSERT_EQ(Shown(), 3);
    auto* sheet = dynamic_cast<CGdaModuleAcqSheet*>(frame->GetView()->GetSheet());
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(sheet->HasPages()) << (script.BoxTexts().empty() ? "" : script.BoxTexts().back());
    // Three slots are switched on but two pages are expected: the "-- NONE --" slot gets no page.
    ASSERT_EQ(sheet->GetChannelPages().size(), 2u);
    CGdaAcqQCPage* page = sheet->GetChannelPages()[0];
    EXPECT_EQ(page->GetTabTitle(), "CH [10] Pres./Load");
    EXPECT_EQ(sheet->GetChannelPages()[1]->GetTabTitle(), "CH [12] Temp./Accel.");
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    // With measured excitation the set has an extra channel, 11, ahead of the bridge: three
    // channels starting at 11. Otherwise it has two, starting at 10.
    const bool measured = da->UsesMeasuredExcitation() != 0;
    CAcqSet* live = sheet->GetAcqSet();
    ASSERT_EQ(live->GetChannelCount(), measured ? 3 : 2);
    EXPECT_EQ(live->GetChannel(0)->GetId(), measured ? 11 : 10);
    // More than 30 samples is over a second of live data, which shows the link is delivering
    // before the status is read.
    ASSERT_TRUE(uitest::WaitFor([&] { return live->FindChannelById(12)->GetSignalCount() > 30; }, 20000));
    page->UpdateButtons();
    EXPECT_EQ(Status(page), "DISPLAYING Data, Press START button to start recording.");

    // START, a simulated minute and a little more, STOP and OK: Analyze Test.
    Speed speed(20.0);
    page->SendMessage(WM_COMMAND, MAKEWPARAM(CGdaAcqQCPage::IDC_START, BN_CLICKED), 0);
    EXPECT_EQ(Status(page), "RECORDING Data, Press STOP button to stop recording.");
    // The test is fetched once recording has begun. The same pointer is later looked up in the
    // session's data set, which shows that STOP and OK kept this very recording.
    CTest* test = sheet->GetTest();
    ASSERT_NE(test, nullptr);
    ASSERT_TRUE(uitest::WaitFor([&] { return test->GetAcqSet(0)->FindChannelById(12)->GetSignalCount() >= kMinute; },
                                30000));
    frame->GetWidget()->resize(1000, 760);
    frame->GetWidget()->show();
    QApplication::processEvents();
    EXPECT_TRUE(frame->GetWidget()->grab().toImage().save(QString::fromStdString(OutputFolder() + "/gda_program_acq.png")));
    // The OK has to be queued before STOP is sent, since the dialog comes up as a result of that
    // message.
    script.QueueDialog([](CDialog& d) { d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); });
    page->SendMessage(WM_COMMAND, MAKEWPARAM(CGdaAcqQCPage::IDC_STOP, BN_CLICKED), 0);
    ASSERT_TRUE(uitest::WaitFor([&] { return Shown() == 4; }, 20000));
    EXPECT_NE(dynamic_cast<CGDAModuleAnalSheet*>(frame->GetView()->GetSheet()), nullptr);
    ASSERT_NE(session->GetDataSet(), nullptr);
    EXPECT_GE(session->GetDataSet()->FindTestIndex(test), 0);
    QApplication::processEvents();
    EXPECT_TRUE(frame->GetWidget()->grab().toImage().save(QString::fromStdString(OutputFolder() + "/gda_program_anal.png")));

    // Every stored sample is the simulator's from one starting index, to a converter count.
    CAcqSet* set = test->GetAcqSet(0);
    const CChannel* mvv = set->FindChannelById(10);
    const CChannel* volts = set->FindChannelById(12);
    const int n = volts->GetSignalCount();
    ASSERT_GE(n, kMinute);
    // Equal lengths let one index k address the volts, mV/V and pounds of the same instant in the
    // loops below.
    EXPECT_EQ(mvv->GetSignalCount(), n);
    EXPECT_EQ(mvv->GetEngineeringCount(), n);
    CProfileFile profile(CProfileFile::DefaultPath());
    const std::unique_ptr<CSimScenario> scenario = CSimScenarioBuilder::FromProfile(profile);
    const double count = app->GetSimulator()->GetK3Device()->VoltsPerCount();
    // The USB model measures no excitation: its bridges get the regulated 2.5 V that the
    // program divides by (the simulator's channel 11 reads a little below it, as the
    // converter's full scale is 2.5 V).
    ASSERT_FALSE(measured);
    // Volts become mV/V by multiplying by 1000 and dividing by this, so 0.004 V reads 1.6 mV/V.
    const double excitation = 2.5;
    const auto* v12 = static_cast<const double*>(volts->GetSignalBuffer());
    const auto* v10 = static_cast<const double*>(mvv->GetSignalBuffer());
    const auto* lbs = static_cast<const double*>(mvv->GetEngineeringBuffer());
    int64_t first = -1;
    // The simulator has been running since before START, so the recording begins at an unknown
    // simulator index. Each candidate is tried until 30 samples in a row, one second, agree within
    // 1.5 counts on channel 12; first stays -1 when none does.
    for (int64_t at = 0; at < 200000 && first < 0; ++at) {
        bool same = true;
        for (int k = 0; k < 30 && same; ++k)
            same = std::fabs(v12[k] - scenario->Sample(12, at + k, kRate)) <= 1.5 * count;
        if (same)
            first = at;
    }
    ASSERT_GE(first, 0);
    // The 1.5 counts of the volts check carried over to mV/V, a factor of 1000 / 2.5 = 400, and
    // then doubled.
    const double mvvTolerance = 1.5 * count * 1000.0 / excitation * 2.0;
    int wrong = 0;
    // Failures are counted rather than reported one by one, so a shifted recording gives one
    // message instead of thousands. A sample can add up to three.
    for (int k = 0; k < n; ++k) {
        const double x = scenario->Sample(10, first + k, kRate) * 1000.0 / excitation;
        wrong += std::fabs(v12[k] - scenario->Sample(12, first + k, kRate)) > 1.5 * count;
        wrong += std::fabs(v10[k] - x) > mvvTolerance;
        // Pounds are checked against the stored mV/V, not the simulator's value: the slope of
        // about 2000 would magnify the converter's rounding far beyond this tolerance.
        wrong += std::fabs(lbs[k] - LoadOf(v10[k])) > 1e-9;
    }
    EXPECT_EQ(wrong, 0) << v12[0] << " " << scenario->Sample(12, first, kRate) << " " << v10[5] << " "
                        << scenario->Sample(10, first + 5, kRate) * 1000.0 / excitation << " " << lbs[5] << " "
                        << LoadOf(v10[5]) << " first " << first;

    // All Channels: the cursor steps by one sample, then by ten and by ten thousand as the
    // step slider's thumb moves right and to its end; "<" then stops at the start.
    auto* analysis = dynamic_cast<CGDAModuleAnalSheet*>(frame->GetView()->GetSheet());
    ASSERT_NE(analysis, nullptr);
    auto* plots = uitest::ShowPage<CGDAPlotsPage>(*analysis);
    ASSERT_NE(plots, nullptr);
    plots->ChooseLeft(1);
    CSliderCtrl& slider = plots->GetStepSlider();
    ASSERT_NE(slider.GetWidget(), nullptr);
    EXPECT_TRUE(slider.GetWidget()->isVisible());
    EXPECT_EQ(slider.GetRangeMin(), 0);
    EXPECT_EQ(slider.GetRangeMax(), 4);
    EXPECT_EQ(slider.GetPos(), 0);
    QWidget* back = plots->GetDlgItem(CGDAPlotsPage::IDC_CURSOR_LEFT)->GetWidget();
    QWidget* forward = plots->GetDlgItem(CGDAPlotsPage::IDC_CURSOR_RIGHT)->GetWidget();
    const double from = plots->GetCursorTime();
    ProgramDriver::Click(forward);
    EXPECT_NEAR(plots->GetCursorTime(), from + 1 / kRate, 1e-9);
    QTest::keyClick(slider.GetWidget(), Qt::Key_Right);
    EXPECT_EQ(slider.GetPos(), 1);
    ProgramDriver::Click(forward);
    // One sample from the first click plus ten from this one.
    EXPECT_NEAR(plots->GetCursorTime(), from + 11 / kRate, 1e-9);
    QTest::keyClick(slider.GetWidget(), Qt::Key_End);
    EXPECT_EQ(slider.GetPos(), 4);
    ProgramDriver::Click(forward);
    // Ten thousand samples would overrun a record of this length, so the cursor is held at its
    // end.
    EXPECT_NEAR(plots->GetCursorTime(), plots->GetWindow().GetRecordLength() / kRate, 1e-9) << "the record's end";
    ProgramDriver::Click(back);
    EXPECT_EQ(plots->GetCursorTime(), 0.0);

    // "Save As Text" on All Channels, every entry: Python's csv module reads the generator's
    // values back from every row.
    const std::string csv = OutputFolder() + "/gda_program_export.csv";
    // Both answers, the file name and the entry selection, must be queued before the save starts.
    // Selecting every entry gives the three columns the script expects: mV/V, pounds and volts.
    script.QueueFile(csv);
    script.QueueDialog([](CDialog& d) {
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CGDAXFerSelectDlg::IDC_SELECT_ALL, BN_CLICKED), 0);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    plots->OnSaveAsText();
    {
        // The block closes the file before the script reads it. Twelve digits keep the rounding of
        // the text far below the tolerances.
        std::ofstream expected(OutputFolder() + "/gda_program_expected.txt");
        expected.precision(12);
        for (int k = 0; k < n; ++k)
            expected << scenario->Sample(10, first + k, kRate) * 1000.0 / excitation << " "
                     << scenario->Sample(12, first + k, kRate) << "\n";
    }
    // The temporary stream closes at the end of the statement, so the script is complete before it
    // runs. Its pounds tolerance allows for x being read back from text: an error of 0.000001 in x
    // moves the result by about 0.002.
    std::ofstream(OutputFolder() + "/gda_program_check.py")
        << "import csv, sys\n"
           "rows = list(csv.reader(open(sys.argv[1], newline='')))\n"
           "expected = [tuple(map(float, l.split())) for l in open(sys.argv[2])]\n"
           "mvv_tol, volts_tol = float(sys.argv[3]), float(sys.argv[4])\n"
           "assert rows[0] == ['Channel [10] : Load (mV/V)', 'Channel [10] : Load (lbs)',\n"
           "                   'Channel [12] Temp./Accel. (V)'], rows[0]\n"
           "assert len(rows) == len(expected) + 1, (len(rows), len(expected))\n"
           "assert all(len(r) == 3 for r in rows)\n"
           "for k, (r, (mvv, volts)) in enumerate(zip(rows[1:], expected)):\n"
           "    x = float(r[0])\n"
           "    assert abs(x - mvv) <= mvv_tol, (k, r, mvv)\n"
           "    assert abs(float(r[1]) - (100 + 2000 * x + 3 * x * x - 50)) <= 2e-3, (k, r)\n"
           "    assert abs(float(r[2]) - volts) <= volts_tol, (k, r, volts)\n";
    // std::to_string writes six decimals, so a tolerance may be rounded down; the added 1e-6 more
    // than makes up for that.
    const std::string command = "python3 " + OutputFolder() + "/gda_program_check.py " + csv + " " + OutputFolder() +
                                "/gda_program_expected.txt " + std::to_string(mvvTolerance + 1e-6) + " " +
                                std::to_string(1.5 * count + 1e-6);
    // A failed assert makes Python exit with a non-zero status, which fails this check. It needs
    // python3 on the path.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;

    // Back to Acquire Data on a fresh sheet, then the instrument pulled out: the link is gone.
    Command(frame, CMainFrame::ID_KEY_F2 + 3);
    ASSERT_EQ(Shown(), 3);
    // The sheet and page are fetched again because the earlier pointers belong to the sheet that
    // Analyze Test replaced.
    sheet = dynamic_cast<CGdaModuleAcqSheet*>(frame->GetView()->GetSheet());
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(sheet->HasPages());
    page = sheet->GetChannelPages()[0];
    app->GetSimulator()->GetK3Device()->Unplug();
    // The program notices the loss of the link in its own time, so the test waits for it before
    // refreshing the page's status and buttons.
    ASSERT_TRUE(uitest::WaitFor([&] { return da->IsConnected() == 0; }, 20000));
    page->UpdateButtons();
    EXPECT_EQ(Status(page), "ERROR: *** Tarnivo connection failed!\"");
    for (int id : {CGdaAcqQCPage::IDC_START, CGdaAcqQCPage::IDC_STOP, CGdaAcqQCPage::IDC_RESET})
        EXPECT_FALSE(Enabled(page, id)) << id;
    app->ExitInstance();
}
