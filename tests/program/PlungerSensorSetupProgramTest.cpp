// The plunger-lift transducers set up from the running program's Setup step on the simulated
// K3: with a Y-cable both groups are live and read tubing on 10 and casing on 12, and their
// field zero is recorded; a normal cable carrying the casing reads it on 10.
#include "ProgramTestUtil.h"

#include "app/session/CMode_Mgr.h"
#include "app/session/CProfileMgr.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CkovView.h"
#include "framework/datainfo/CDataInfo.h"
#include "framework/controls/CExCombo.h"
#include "instrument/CDA_Mgr.h"
#include "instrument/CSensor_Mgr.h"
#include "model/test/CAcqSet.h"
#include "model/test/CSensor.h"
#include "platform/sys/CTimeScale.h"
#include "setup/sheet/CPlungerSensorPage.h"
#include "setup/sheet/CSetupSheet.h"
#include "simulator/CSimK3Device.h"
#include "simulator/CSimulatedInstrument.h"
#include "support/UiTestUtil.h"

#include <QApplication>
#include <QImage>
#include <gtest/gtest.h>

using namespace programtest;

namespace {

using P = CPlungerSensorPage;
// The page reports this value for a group that has no reading, so the waits and checks below
// compare against it.
constexpr double kMissing = CDataInfo::kMissingDouble;

// Works a combo box as an operator would. It returns void because the ASSERT_ macros need that,
// and a failed one leaves only this helper, not the calling test.
void Choose(P* page, int comboId, const char* text)
{
    auto* combo = dynamic_cast<CExCombo*>(page->GetDlgItem(comboId));
    ASSERT_NE(combo, nullptr);
    combo->SetCurSel(combo->FindStringExact(-1, text));
    // In Win32, selecting an entry from code sends no CBN_SELCHANGE, so the page is told
    // explicitly; otherwise it would not react to the new choice.
    combo->NotifyParent(CBN_SELCHANGE);
}

} // namespace

TEST(PlungerSensorSetupProgram, TheSetupStepZeroesBothCablings)
{
    StartedProgram run("plunger_setup", {"/simulate"}, QDate(2026, 7, 1), CMode_Mgr::kAcquireMode);
    ASSERT_EQ(run.started, 1);
    CMainFrame* frame = run.app->GetMainFrame();
    // 0.001 V on 10 and 0.002 V on 12: 0.4 and 0.8 mV/V, 40 and 80 psi at 100 psi per mV/V.
    ASSERT_TRUE(run.app->Profile().WriteProfileString("Simulator", "NoiseVolts", "0"));
    ASSERT_TRUE(run.app->Profile().WriteProfileString("Simulator", "Channel10", "constant:0.001"));
    ASSERT_TRUE(run.app->Profile().WriteProfileString("Simulator", "Channel12", "constant:0.002"));
    // The simulator is replaced only after the settings are written, so the new one is installed
    // with the noise and channel voltages already in the profile.
    run.app->RemoveSimulator();
    ASSERT_TRUE(run.app->InstallSimulator("Model K3", false));
    CSensor_Mgr* sensors = CSensor_Mgr::GetSensor_Mgr();
    for (const char* serial : {"PT1000", "PT2000"}) {
        CSensor* s = sensors->CreateSensor(serial, "QF");
        // Only the linear coefficient is non-zero, so pressure is 100 times the mV/V signal with
        // no offset. Both sensors get the same curve, so a difference in readings comes from the
        // channel, not the serial number.
        for (int i = 0; i < 6; ++i)
            s->SetCoefficient(i, i == 1 ? 100.0 : 0.0);
    }
    sensors->SelectSensor("PLIFTTUB", "PT1000");
    sensors->SelectSensor("PLIFTCAS", "PT2000");
    sensors->SetPLiftCableType(P::kYCable);
    // With the Y-cable this choice must not narrow the reading: both groups are expected enabled
    // and live below although tubing is set here.
    sensors->SetPLiftTransType(P::kTubing);
    CProfileMgr::GetProfileMgr()->SetShowPlungerLiftModule(1);
    CTimeScale::SetSpeed(10.0);

    // Away and back to F2 Setup: the sheet is built afresh with the plunger-lift page.
    Command(frame, CMainFrame::ID_KEY_F2 + 1);
    Command(frame, CMainFrame::ID_KEY_F2);
    auto* sheet = dynamic_cast<CSetupSheet*>(frame->GetView()->GetSheet());
    ASSERT_NE(sheet, nullptr);
    P* page = nullptr;
    // The page is found by its type, so the test does not depend on its position in the sheet.
    for (int i = 0; i < sheet->GetPageCount() && !page; ++i)
        page = dynamic_cast<P*>(sheet->GetPage(i));
    ASSERT_NE(page, nullptr) << "the Setup sheet offers the plunger-lift page";
    ASSERT_TRUE(sheet->SetActivePage(page));
    const auto enabled = [&](int id) { return page->GetDlgItem(id)->IsWindowEnabled() != 0; };

    EXPECT_FALSE(page->GetDlgItem(P::IDC_TRANS_TYPE)->IsWindowVisible());
    for (const auto& ids : {P::kTubingIds, P::kCasingIds}) {
        EXPECT_TRUE(enabled(ids.serial));
        EXPECT_TRUE(enabled(ids.coefficients[0]));
    }
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    CSimK3Device* k3 = run.app->GetSimulator()->GetK3Device();
    ASSERT_NE(k3, nullptr);
    // A baseline count, so that the check after the first press sees only the command which that
    // press adds.
    const int zeroes = k3->CommandCount('Z');
    // The same button serves both halves of the procedure: the first press starts the live
    // reading, and the second records the field zero.
    const auto press = [&] { page->SendMessage(WM_COMMAND, MAKEWPARAM(P::IDC_ZERO, BN_CLICKED), 0); };
    press();
    ASSERT_TRUE(page->IsLive()) << (run.script.BoxTexts().empty() ? "" : run.script.BoxTexts().back());
    EXPECT_TRUE(da->IsConnected());
    EXPECT_EQ(k3->CommandCount('Z'), zeroes + 1);
    ASSERT_NE(page->GetZeroSet()->FindChannelById(10), nullptr);
    ASSERT_NE(page->GetZeroSet()->FindChannelById(12), nullptr);
    // Both groups must have left the missing value before they are compared, since readings need
    // not be there as soon as the page goes live.
    ASSERT_TRUE(uitest::WaitFor(
        [&] { return page->GetTubingReading() != kMissing && page->GetCasingReading() != kMissing; }, 20000));
    EXPECT_NEAR(page->GetTubingReading(), 40.0, 0.5);
    EXPECT_NEAR(page->GetCasingReading(), 80.0, 0.8);
    frame->GetWidget()->resize(1000, 760);
    frame->GetWidget()->show();
    QApplication::processEvents();
    EXPECT_TRUE(frame->GetWidget()->grab().toImage().save(
        QString::fromStdString(OutputFolder() + "/setup_plunger_sensor_ycable.png")));
    press();
    struct Expect {
        const char* serial;
        int32_t flag;
        double reading;
    };
    // The expected offsets are read from the page after the second press, and the stored ones must
    // match them exactly. The flag differs by group: 1 for the tubing sensor, 0 for the casing
    // sensor.
    for (const Expect& e : {Expect{"PT1000", 1, page->GetTubingReading()}, Expect{"PT2000", 0, page->GetCasingReading()}}) {
        const CSensor* s = sensors->FindSensor(e.serial);
        EXPECT_EQ(s->GetFieldZeroFlag(), e.flag) << e.serial;
        EXPECT_EQ(s->GetFieldZeroOffset(), e.reading) << e.serial;
        EXPECT_EQ(s->GetFieldZeroSampleRate(), 30.0) << e.serial;
        EXPECT_FALSE(CSensor::IsNotSetDate(s->GetFieldZeroDate())) << e.serial;
    }

    // A normal cable carrying the casing: changing the cabling stops the reading.
    Choose(page, P::IDC_CABLE, P::kNormal);
    Choose(page, P::IDC_TRANS_TYPE, P::kCasing);
    EXPECT_FALSE(page->IsLive());
    EXPECT_TRUE(page->GetDlgItem(P::IDC_TRANS_TYPE)->IsWindowVisible());
    EXPECT_FALSE(enabled(P::kTubingIds.serial));
    EXPECT_FALSE(enabled(P::kTubingIds.coefficients[0]));
    EXPECT_TRUE(enabled(P::kCasingIds.serial));
    EXPECT_TRUE(enabled(P::kCasingIds.coefficients[0]));
    press();
    ASSERT_TRUE(page->IsLive());
    // One transducer on a normal cable needs one channel, so 12 must be gone from the newly built
    // set.
    EXPECT_NE(page->GetZeroSet()->FindChannelById(10), nullptr);
    EXPECT_EQ(page->GetZeroSet()->FindChannelById(12), nullptr);
    ASSERT_TRUE(uitest::WaitFor([&] { return page->GetCasingReading() != kMissing; }, 20000));
    // The casing sensor now sees 0.001 V, which is 0.4 mV/V and 40 psi; if it were still read on
    // 12 it would show 80.
    EXPECT_NEAR(page->GetCasingReading(), 40.0, 0.5) << "the casing is read on 10";
    // The 40 psi from the Y-cable run must not linger in the tubing group.
    EXPECT_EQ(page->GetTubingReading(), kMissing);

    // Leaving the step stops the reading and the link.
    Command(frame, CMainFrame::ID_KEY_F2 + 1);
    EXPECT_FALSE(da->IsConnected());
    // The speed is set through a static call, so it is put back for tests that run later in the
    // same process.
    CTimeScale::SetSpeed(1.0);
    run.app->ExitInstance();
}
