/*
 * Runs the plunger-lift sensor page against a simulated instrument with constant voltages and
 * follows a transducer's data from the signal to its stored record. The cable type and the chosen
 * role decide which transducers are in use and which channel each is read on. The zero button
 * first starts a live reading and, while that runs, records the current value as the field zero.
 * The sensor manager is the state shared by tests and page, and a second manager loaded from disk
 * shows what was really written.
 */
#include "../SetupFixture.h"

#include "setup/sheet/CPlungerSensorPage.h"
#include "setup/sheet/CSetupSheet.h"

#include "app/session/CProfileMgr.h"
#include "framework/datainfo/CDataInfo.h"
#include "framework/controls/CExCombo.h"
#include "framework/controls/CExEdit.h"
#include "instrument/CSensor_Mgr.h"
#include "model/test/CAcqSet.h"
#include "model/test/CSensor.h"
#include "platform/ui/dialogs/CPropertySheet.h"
#include "platform/ui/dialogs/UiScript.h"
#include "simulator/CSimK3Device.h"

#include <QApplication>

namespace {

constexpr double kMissing = CDataInfo::kMissingDouble;
using P = CPlungerSensorPage;

class PlungerSensorPageTest : public SetupFixture {
protected:
    void SetUp() override
    {
        SetupFixture::SetUp();
        m_sensors = CSensor_Mgr::CreateSensor_Mgr();
        // The path is set before any sensor is made, so the records go into the test's own
        // directory.
        ASSERT_TRUE(m_sensors->SetPath(m_dir));
        // 0.001 V on 10 and 0.002 V on 12: 0.4 and 0.8 mV/V at the USB model's excitation.
        m_profile->WriteProfileString("Simulator", "NoiseVolts", "0");
        m_profile->WriteProfileString("Simulator", "Channel10", "constant:0.001");
        m_profile->WriteProfileString("Simulator", "Channel12", "constant:0.002");
    }
    void TearDown() override
    {
        // The page uses the sensor manager and writes its records when left, so it must be gone
        // before the manager is deleted.
        Close();
        CSensor_Mgr::DeleteSensor_Mgr();
        SetupFixture::TearDown();
    }
    // The sensor belongs to the manager; the pointer is only for setting up and checking. With
    // coefficients 2 to 5 at zero the reading is c0 + c1 * signal, so the defaults turn 0.4 mV/V
    // into 0 + 100 * 0.4 = 40.
    CSensor* Transducer(const std::string& serial, const std::string& role, double c0 = 0.0, double c1 = 100.0)
    {
        CSensor* sensor = m_sensors->CreateSensor(serial, "QF");
        sensor->SetCoefficient(0, c0);
        sensor->SetCoefficient(1, c1);
        for (int i = 2; i < 6; ++i)
            sensor->SetCoefficient(i, 0.0);
        // Without a role the transducer exists and can be chosen, but is assigned to neither
        // tubing nor casing.
        if (!role.empty())
            m_sensors->SelectSensor(role, serial);
        return sensor;
    }
    // Cable and type are set on the manager before the page is made, since the page takes its
    // starting state from there. The type makes a difference with the normal cable, which carries
    // a single role.
    P* Show(const std::string& cable = P::kYCable, const std::string& type = P::kTubing)
    {
        m_sensors->SetPLiftCableType(cable);
        m_sensors->SetPLiftTransType(type);
        m_page = std::make_unique<P>();
        m_other = std::make_unique<BlankPage>();
        m_sheet = ShowInSheet({m_page.get(), m_other.get()});
        return m_page.get();
    }
    void Close()
    {
        // The sheet refers to both pages, so it is closed before they are deleted.
        CloseSheet(m_sheet);
        m_page.reset();
        m_other.reset();
    }
    // The meaning depends on the state: the first press starts the reading, a further one while it
    // is live records the field zero and lets the reading go on.
    void PressZero() { m_page->SendMessage(WM_COMMAND, MAKEWPARAM(P::IDC_ZERO, BN_CLICKED), 0); }
    bool Enabled(int id) const { return m_page->GetDlgItem(id)->IsWindowEnabled(); }
    bool Visible(int id) const { return m_page->GetDlgItem(id)->IsWindowVisible(); }

    CSensor_Mgr* m_sensors = nullptr;
    std::unique_ptr<P> m_page;
    std::unique_ptr<BlankPage> m_other;
    std::unique_ptr<CPropertySheet> m_sheet;
};

TEST_F(PlungerSensorPageTest, AYCableReadsTubingOnTenAndCasingOnTwelveAndRecordsTheirFieldZero)
{
    UseModel("Model K3");
    Transducer("PT1000", "PLIFTTUB");
    Transducer("PT2000", "PLIFTCAS");
    // Has no role, so it must turn up in both lists below.
    Transducer("PT3000", "");
    P* page = Show();
    EXPECT_TRUE(page->IsTubingInUse());
    EXPECT_TRUE(page->IsCasingInUse());
    EXPECT_FALSE(Visible(P::IDC_TRANS_TYPE));
    for (const auto& ids : {P::kTubingIds, P::kCasingIds}) {
        EXPECT_TRUE(Enabled(ids.serial));
        EXPECT_TRUE(Enabled(ids.create));
        EXPECT_TRUE(Enabled(ids.coefficients[0]));
    }
    // Neither list offers the other role's transducer.
    EXPECT_EQ(page->GetShownList(true), (std::vector<std::string>{"NONE", "PT1000", "PT3000"}));
    EXPECT_EQ(page->GetShownList(false), (std::vector<std::string>{"NONE", "PT2000", "PT3000"}));

    // Compared as a difference, because commands sent before the press may already have been
    // counted.
    const int zeroes = m_sim->GetK3Device()->CommandCount('Z');
    PressZero();
    ASSERT_TRUE(page->IsLive());
    EXPECT_EQ(m_sim->GetK3Device()->CommandCount('Z'), zeroes + 1);
    ASSERT_NE(page->GetZeroSet()->FindChannelById(10), nullptr);
    ASSERT_NE(page->GetZeroSet()->FindChannelById(12), nullptr);
    EXPECT_EQ(page->GetZeroSampleRate(), 30.0);
    // Both readings hold the missing marker until enough samples have come in; comparing earlier
    // would test the marker.
    ASSERT_TRUE(PumpUntil([&] { return page->GetTubingReading() != kMissing && page->GetCasingReading() != kMissing; }));
    // 0.001 V is 0.4 mV/V and gives 40; 0.002 V is 0.8 mV/V and gives 80. Swapped channels would
    // therefore fail both checks.
    EXPECT_NEAR(page->GetTubingReading(), 40.0, 0.5);
    EXPECT_NEAR(page->GetCasingReading(), 80.0, 0.8);
    SaveIn(m_sheet->GetWidget(), "setup-plift-gda", "CPlungerSensorPage-YCable");
    PressZero();
    struct Expect {
        const char* serial;
        int32_t flag;
        double reading;
    };
    // No events are pumped between the press and this loop, so the page's readings can be compared
    // exactly with the recorded offsets. With this cable the tubing record gets flag 1 and the
    // casing record flag 0.
    for (const Expect& e : {Expect{"PT1000", 1, page->GetTubingReading()}, Expect{"PT2000", 0, page->GetCasingReading()}}) {
        const CSensor* sensor = m_sensors->FindSensor(e.serial);
        EXPECT_EQ(sensor->GetFieldZeroFlag(), e.flag) << e.serial;
        EXPECT_EQ(sensor->GetFieldZeroOffset(), e.reading) << e.serial;
        EXPECT_EQ(sensor->GetFieldZeroSampleRate(), 30.0) << e.serial;
        EXPECT_EQ(sensor->GetFieldZeroSecondValue(), 0.0) << e.serial;
        EXPECT_FALSE(CSensor::IsNotSetDate(sensor->GetFieldZeroDate())) << e.serial;
    }
    EXPECT_TRUE(page->IsLive()) << "the reading goes on";

    // Leaving stops the reading and the link and writes the records.
    ASSERT_TRUE(m_sheet->SetActivePage(1));
    EXPECT_FALSE(page->IsLive());
    EXPECT_FALSE(m_da->IsConnected());
    // A fresh manager knows only what is in the file, so these checks fail if the zero was kept in
    // memory alone.
    CSensor_Mgr reread;
    ASSERT_TRUE(reread.SetPath(m_dir));
    ASSERT_EQ(reread.Load(), 1);
    ASSERT_NE(reread.FindSensor("PT1000"), nullptr);
    EXPECT_NEAR(reread.FindSensor("PT1000")->GetFieldZeroOffset(), 40.0, 0.5);
    EXPECT_EQ(reread.FindSensor("PT1000")->GetFieldZeroFlag(), 1);
    EXPECT_EQ(reread.FindSensor("PT2000")->GetFieldZeroFlag(), 0);
    EXPECT_EQ(reread.GetSelectedSensorName("PLIFTCAS"), "PT2000");
}

TEST_F(PlungerSensorPageTest, ANormalCableCarriesTheChosenRoleOnTen)
{
    UseModel("Model K3");
    Transducer("PT1000", "PLIFTTUB");
    Transducer("PT2000", "PLIFTCAS");
    // Both roles have a transducer selected, but the normal cable carries only one, here the
    // casing.
    P* page = Show(P::kNormal, P::kCasing);
    EXPECT_TRUE(Visible(P::IDC_TRANS_TYPE));
    EXPECT_FALSE(Enabled(P::kTubingIds.serial));
    EXPECT_FALSE(Enabled(P::kTubingIds.coefficients[0]));
    EXPECT_TRUE(Enabled(P::kCasingIds.serial));
    EXPECT_TRUE(Enabled(P::kCasingIds.coefficients[0]));
    EXPECT_FALSE(page->IsTubingInUse()) << "selected, but not on the cable";
    EXPECT_TRUE(page->IsCasingInUse());
    PressZero();
    ASSERT_TRUE(page->IsLive());
    EXPECT_NE(page->GetZeroSet()->FindChannelById(10), nullptr);
    EXPECT_EQ(page->GetZeroSet()->FindChannelById(12), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return page->GetCasingReading() != kMissing; }));
    // Channel 10 supplies 0.001 V, hence 40. A casing still read on 12, as with the Y-cable, would
    // give 80.
    EXPECT_NEAR(page->GetCasingReading(), 40.0, 0.5) << "the casing is read on 10";
    EXPECT_EQ(page->GetTubingReading(), kMissing);
    SaveIn(m_sheet->GetWidget(), "setup-plift-gda", "CPlungerSensorPage-Normal");

    // Choosing Y-Cable again (a combo change) stops the reading.
    auto* cable = dynamic_cast<CExCombo*>(page->GetDlgItem(P::IDC_CABLE));
    ASSERT_NE(cable, nullptr);
    cable->SetCurSel(cable->FindStringExact(-1, P::kYCable));
    // Changing the selection from code does not tell the page; this notification starts the
    // handler that stops the reading.
    cable->NotifyParent(CBN_SELCHANGE);
    EXPECT_FALSE(page->IsLive());
    EXPECT_TRUE(page->IsTubingInUse());
    EXPECT_EQ(m_sensors->GetPLiftCableType(), P::kYCable);
}

TEST_F(PlungerSensorPageTest, AnEarlyUpdateRecordsNothingMeasuredAndALargeNegativeOffsetWarns)
{
    UseModel("Model K3");
    // c1 = 0: the reading is c0 whatever the signal, and the rating 100 psi.
    Transducer("PT1000", "PLIFTTUB", -60.0, 0.0);
    P* page = Show(P::kNormal, P::kTubing);
    UiScript script;
    PressZero();
    ASSERT_TRUE(page->IsLive());
    // The second press comes while there is no reading. The record is dated all the same, with an
    // offset of 0.0, and its sample rate holds the missing marker.
    PressZero(); // before a second of samples
    const CSensor* sensor = m_sensors->FindSensor("PT1000");
    EXPECT_EQ(sensor->GetFieldZeroOffset(), 0.0);
    EXPECT_EQ(sensor->GetFieldZeroSampleRate(), kMissing);
    EXPECT_FALSE(CSensor::IsNotSetDate(sensor->GetFieldZeroDate()));

    ASSERT_TRUE(PumpUntil([&] { return page->GetTubingReading() != kMissing; }));
    EXPECT_EQ(page->GetTubingReading(), -60.0);
    // The live reading raises this box, not a button press: -60 against a rating of 100 is 60 %,
    // past the fifty percent limit.
    ASSERT_EQ(script.BoxTexts(), std::vector<std::string>{P::kFiftyPercent}) << "60 % of the rating below zero";
    // The condition never becomes true, so this simply lets the live reading run for 300 ms more,
    // time in which a repeated warning would show up.
    PumpUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(script.BoxTexts().size(), 1u) << "once until the coefficients are stored";
    // Recording has its own check at 10 %, which 60 % also exceeds. It warns but does not refuse:
    // the offset of -60 is stored.
    PressZero();
    ASSERT_EQ(script.BoxTexts().size(), 2u);
    EXPECT_EQ(script.BoxTexts()[1].rfind("WARNING!!!\n\nThe zero offset exceeds 10%", 0), 0u);
    EXPECT_EQ(m_sensors->FindSensor("PT1000")->GetFieldZeroOffset(), -60.0);
}

TEST_F(PlungerSensorPageTest, TheRatingFollowsTheStandardRangeOfC2)
{
    UseModel("Model K3", false);
    CSensor* sensor = Transducer("PT5000", "PLIFTTUB");
    P* page = Show();
    auto* c2 = dynamic_cast<CExEdit*>(page->GetDlgItem(P::kTubingIds.coefficients[1]));
    ASSERT_NE(c2, nullptr);
    for (double value : {50.0, 120.0, 300.0, 500.0, 1000.0, 2500.0, 7500.0}) {
        SCOPED_TRACE(value);
        c2->SetWindowText(std::to_string(value));
        // Enter is sent as a key message because the page reacts to a committed change, not to the
        // text being set.
        MSG key{};
        key.message = WM_KEYDOWN;
        key.wParam = VK_RETURN;
        c2->PreTranslateMessage(&key);
        EXPECT_EQ(sensor->GetCoefficient(1), value);
        const std::string shown = page->GetDlgItem(P::kTubingIds.rating)->GetWindowText();
        // The expected rating comes from the sensor itself, so this checks that the page follows
        // it and not that the ranges are right. std::stod reads the leading number, ignores text
        // after it and throws if there is none.
        EXPECT_EQ(std::stod(shown), sensor->GetStandardRange(value));
    }
    // Six coefficients only for the compensated classes.
    EXPECT_TRUE(Enabled(P::kTubingIds.coefficients[5]));
    EXPECT_FALSE(Enabled(P::kCasingIds.coefficients[0])) << "no casing transducer";
}

// The operator edits on the tab and the view destroys the Setup step's sheet with the tab still
// in front; what is read back from "sensor.cfg" afterwards is what was chosen and typed.
TEST_F(PlungerSensorPageTest, ClosingTheSheetWithTheTabInFrontWritesTheFile)
{
    UseModel("Model K3", false);
    Transducer("PT1000", "PLIFTTUB");
    // The sheet makes its own page here, so Show() is not used and the settings are made by hand.
    // Starting on the Y-cable makes the later choice of the normal one a real change.
    m_sensors->SetPLiftCableType(P::kYCable);
    m_sensors->SetPLiftTransType(P::kTubing);
    m_prefs->SetShowAcousticModule(false);
    m_prefs->SetShowDynModule(false);
    // With the other two modules hidden, the plunger page is the one in front when the sheet
    // opens, which the cast below relies on.
    m_prefs->SetShowPlungerLiftModule(true);
    auto setup = std::make_unique<CSetupSheet>(nullptr, 0);
    ASSERT_TRUE(setup->Create(nullptr));
    auto* page = dynamic_cast<P*>(setup->GetActivePage());
    ASSERT_NE(page, nullptr);

    auto* c0 = dynamic_cast<CExEdit*>(page->GetDlgItem(P::kTubingIds.coefficients[0]));
    ASSERT_NE(c0, nullptr);
    c0->SetWindowText("1.5");
    MSG key{};
    key.message = WM_KEYDOWN;
    key.wParam = VK_RETURN;
    c0->PreTranslateMessage(&key);
    auto* cable = dynamic_cast<CExCombo*>(page->GetDlgItem(P::IDC_CABLE));
    ASSERT_NE(cable, nullptr);
    cable->SetCurSel(cable->FindStringExact(-1, P::kNormal));
    cable->NotifyParent(CBN_SELCHANGE);
    // Lets events still queued from the edits run while the page exists.
    QApplication::processEvents();
    setup->DestroyWindow();
    // The page went with the sheet, so page, c0 and cable must not be used below.
    setup.reset();

    CSensor_Mgr reread;
    ASSERT_TRUE(reread.SetPath(m_dir));
    ASSERT_EQ(reread.Load(), 1);
    const CSensor* written = reread.FindSensor("PT1000");
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->GetCoefficient(0), 1.5);
    EXPECT_EQ(reread.GetSelectedSensorName("PLIFTTUB"), "PT1000");
    // The cable type is asked of the running manager and not of the one read from the file, unlike
    // the coefficient and the selection above.
    EXPECT_EQ(m_sensors->GetPLiftCableType(), P::kNormal) << "kept for the program's settings";
}

} // namespace
