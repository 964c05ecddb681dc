/*
 * Checks the dynamometer sensor page of the setup sheet for its two kinds of transducer, the
 * polished rod type and the load cell. Show creates and selects a "DYNA" entry and opens the page
 * on it. Some tests then feed the zero acquisition set and call ProcessZeroData, so that sample
 * counts are exact; others press the zero button against the simulated instrument, where the first
 * press starts the live reading and the second stores the offset. The button must also keep away
 * from an acquisition that is not its own.
 */
#include "../SetupFixture.h"

#include "setup/sheet/CDynSensorPage.h"

#include "framework/datainfo/CDataInfo.h"
#include "framework/controls/CExCombo.h"
#include "framework/controls/CExEdit.h"
#include "instrument/CSensor_Mgr.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CSensor.h"
#include "model/well/CWellData.h"
#include "platform/ui/dialogs/CPropertySheet.h"
#include "platform/ui/dialogs/UiScript.h"
#include "simulator/CSimK3Device.h"
#include "welldata/CWellDataDO_Mgr.h"

#include <QApplication>

#include <chrono>
#include <thread>

namespace {

// Stands for a value that is not there: no rod diameter, no coefficient, or no reading yet.
constexpr double kMissing = CDataInfo::kMissingDouble;

class DynSensorPageTest : public SetupFixture {
protected:
    void SetUp() override
    {
        SetupFixture::SetUp();
        m_sensors = CSensor_Mgr::CreateSensor_Mgr();
        ASSERT_TRUE(m_sensors->SetPath(m_dir));
        CWellDataDO_Mgr::CreateWellDataDO_Mgr();
    }
    void TearDown() override
    {
        // Runs even when a test has closed the sheet itself, so Close has to work with nothing
        // open.
        Close();
        CWellDataDO_Mgr::DeleteWellDataDO_Mgr();
        CSensor_Mgr::DeleteSensor_Mgr();
        SetupFixture::TearDown();
    }
    // A chosen "DYNA" entry with its coefficients, shown on the page.
    CDynSensorPage* Show(const std::string& serial, std::vector<double> coefficients = {0, 10, 0, 0, 0, 1})
    {
        CSensor* sensor = m_sensors->CreateSensor(serial, "DYNA");
        for (size_t i = 0; i < coefficients.size(); ++i)
            sensor->SetCoefficient(static_cast<int>(i), coefficients[i]);
        // Selects by the serial number the entry reports, so the choice matches whatever spelling
        // it keeps, for instance for the lower-case prt1234.
        m_sensors->SelectSensor("DYNA", sensor->GetSerialNumber());
        m_page = std::make_unique<CDynSensorPage>();
        m_sheet = ShowInSheet({m_page.get()});
        return m_page.get();
    }
    void Close()
    {
        CloseSheet(m_sheet);
        m_page.reset();
    }
    // Sends the click as a message to the page. What it does depends on the state: it starts the
    // reading when none runs and stores the offset when one does.
    void PressZero() { m_page->SendMessage(WM_COMMAND, MAKEWPARAM(CBaseSensorPage::IDC_ZERO, BN_CLICKED), 0); }
    bool Enabled(int id) const { return m_page->GetDlgItem(id)->IsWindowEnabled(); }
    bool Visible(int id) const { return m_page->GetDlgItem(id)->IsWindowVisible(); }
    std::string Text(int id) const { return m_page->GetDlgItem(id)->GetWindowText(); }

    CSensor_Mgr* m_sensors = nullptr;
    std::unique_ptr<CDynSensorPage> m_page;
    std::unique_ptr<CPropertySheet> m_sheet;
};

TEST_F(DynSensorPageTest, APolishedRodTransducerTakesTheRodRatioAndALoadCellItsOwnCoefficient)
{
    UseModel("Model K3", false);
    CWellData well;
    struct Case {
        const char* serial;
        double diameter; // the well's polished rod
        bool prt;
        double c0;
    };
    // The serial decides the type: PRT in either case is a polished rod transducer, while PT1234
    // is not. For a PRT the given c0 of 0.25 is replaced by the rod ratio, 1.2 for a 1.5 in rod
    // and 1.0 without a diameter; a load cell keeps 0.25.
    const Case cases[] = {
        {"prt1234", 1.5, true, 1.2},
        {"PRT5678", kMissing, true, 1.0},
        {"PT1234", 1.5, false, 0.25},
        {"HT1234", 1.5, false, 0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serial);
        well.m_pdoPolishRodDia = c.diameter;
        // Bound before Show, because the page works out the rod ratio when it opens.
        CWellDataDO_Mgr::GetWellDataDO_Mgr()->BindWellData(&well);
        CDynSensorPage* page = Show(c.serial, {0.25, 10, 0, 0, 0, 1});
        CSensor* sensor = page->GetSensor();
        ASSERT_NE(sensor, nullptr);
        EXPECT_EQ(sensor->IsPRTSensor(), c.prt);
        EXPECT_NEAR(sensor->GetCoefficient(0), c.c0, 1e-12);
        EXPECT_EQ(std::stod(Text(CDynSensorPage::IDC_C1)), c.c0);
        // The first coefficient of a PRT comes from the rod, so its box is closed to the operator.
        EXPECT_EQ(Enabled(CDynSensorPage::IDC_C1), !c.prt);
        EXPECT_TRUE(Enabled(CDynSensorPage::IDC_C2));
        EXPECT_TRUE(Enabled(CDynSensorPage::IDC_C6));
        EXPECT_FALSE(Enabled(CDynSensorPage::IDC_C3));
        EXPECT_EQ(Visible(CDynSensorPage::IDC_OFFSET), !c.prt);
        EXPECT_EQ(Visible(CDynSensorPage::IDC_READING_MVV), c.prt);
        EXPECT_EQ(Text(CDynSensorPage::IDC_READING_LABEL), c.prt ? "Present Output:" : "Present Zero Offset:");
        if (c.prt && c.diameter != kMissing)
            SaveIn(m_sheet->GetWidget(), "sensors", "CDynSensorPage-PRT");
        if (!c.prt && c.serial[0] == 'H')
            SaveIn(m_sheet->GetWidget(), "sensors", "CDynSensorPage-LoadCell");
        Close();
        // The well is a local of this test, so the manager must not keep a pointer to it.
        CWellDataDO_Mgr::GetWellDataDO_Mgr()->BindWellData(nullptr);
        m_sensors->DeleteSensor(c.serial);
    }
}

TEST_F(DynSensorPageTest, ThePolishedRodTransducersOutputWarnsOnceUntilACoefficientIsStored)
{
    UseModel("Model K3", false);
    CDynSensorPage* page = Show("PRT1234");
    UiScript script;
    page->BuildZeroAcqSet();
    const CAcqSet* set = page->GetZeroSet();
    ASSERT_EQ(set->GetName(), "LoadZero");
    Feed(set, 10, 5, 12.0);
    page->ProcessZeroData();
    EXPECT_EQ(page->GetPresentReading(), 12.0);
    // 9.4 is out of range and brings the box; 9.3 is out of range too but stays silent, because
    // the warning has been given.
    Feed(set, 10, 5, 9.4);
    page->ProcessZeroData();
    Feed(set, 10, 5, 9.3);
    page->ProcessZeroData();
    EXPECT_EQ(script.BoxTexts(), std::vector<std::string>{CDynSensorPage::kPrtOutOfRange});
    EXPECT_EQ(page->GetPresentReading(), 9.4) << "a move of 0.1 or less leaves the reading";

    // Storing a coefficient lets the warning come again.
    auto* c2 = dynamic_cast<CExEdit*>(page->GetDlgItem(CDynSensorPage::IDC_C2));
    ASSERT_NE(c2, nullptr);
    // Hands the Enter key straight to the edit box, so neither focus nor a message loop is needed.
    auto enter = [&](const char* text) {
        c2->SetWindowText(text);
        MSG key{};
        key.message = WM_KEYDOWN;
        key.wParam = VK_RETURN;
        c2->PreTranslateMessage(&key);
    };
    enter("11");
    EXPECT_EQ(m_sensors->FindSensor("PRT1234")->GetCoefficient(1), 11.0);
    EXPECT_EQ(page->GetPrtWarned(), 0);
    // Out of range at the other end. The box comes a second time only because storing 11 cleared
    // the warned flag.
    Feed(set, 10, 5, 21.0);
    page->ProcessZeroData();
    EXPECT_EQ(script.BoxTexts().size(), 2u);
    // A coefficient beyond its range is refused.
    enter("150");
    EXPECT_EQ(m_sensors->FindSensor("PRT1234")->GetCoefficient(1), 11.0);
}

TEST_F(DynSensorPageTest, AnUpsideDownAccelerometerShowsThePictureAndBeepsAboutOnceASecond)
{
    UseModel("Model K3", false);
    CDynSensorPage* page = Show("HT2002");
    UiScript script;
    page->BuildZeroAcqSet();
    const CAcqSet* set = page->GetZeroSet();
    // Each tick adds one load sample of 0.1, which reads 0 + 10 x 0.1 = 1.0, and a chosen number
    // of accelerometer samples. Two counts run on the latter: the shown value needs more than 15,
    // the beep more than 30, and each starts again when it fires.
    auto tick = [&](int accelSamples, double accel) {
        Feed(set, 10, 1, 0.1);
        Feed(set, 12, accelSamples, accel);
        page->ProcessZeroData();
    };
    tick(31, -2.0); // the program's count passes 30, whatever it held: a beep
    EXPECT_TRUE(page->IsUpsideDownShown());
    const size_t beeps = script.Tones().size();
    ASSERT_GE(beeps, 1u);
    EXPECT_EQ(script.Tones().back(), (UiScript::Tone{200, 400}));
    EXPECT_EQ(page->GetAccelReading(), -2.0);
    // Both counts stand at 20 after this: enough for the shown value, not for the beep.
    tick(20, -1.5);
    EXPECT_EQ(script.Tones().size(), beeps);
    EXPECT_EQ(page->GetAccelReading(), -1.5) << "more than 15 samples since the last show";
    // The beep count reaches 20 + 11 = 31 and fires, while the count for the shown value is only
    // at 11.
    tick(11, -1.0);
    EXPECT_EQ(script.Tones().size(), beeps + 1) << "more than 30 since the last beep";
    EXPECT_EQ(page->GetAccelReading(), -1.5) << "11 samples do not update the shown value";
    SaveIn(m_sheet->GetWidget(), "sensors", "CDynSensorPage-UpsideDown");
    // The count for the shown value is now 11 + 10 = 21, so 0.2 is shown, and the picture goes
    // away with the upright reading.
    tick(10, 0.2);
    EXPECT_FALSE(page->IsUpsideDownShown());
    EXPECT_EQ(page->GetAccelReading(), 0.2);
    // A load cell reads c0 + c1 x output; without coefficients it reads nothing.
    EXPECT_NEAR(page->GetPresentReading(), 1.0, 1e-12);
    // The reading was 1.0 before; it has to become missing and not keep the old number.
    page->GetSensor()->SetCoefficient(1, kMissing);
    tick(1, 0.0);
    EXPECT_EQ(page->GetPresentReading(), kMissing);
}

TEST_F(DynSensorPageTest, ZeroingALoadCellOnTheSimulatedInstrument)
{
    // Written before UseModel brings the simulator up. Noise is switched off so that the reading
    // can be compared with the set load.
    m_profile->WriteProfileString("Simulator", "Scenario", "transducer");
    m_profile->WriteProfileString("Simulator", "NoiseVolts", "0");
    m_profile->WriteProfileString("Simulator", "LoadKlb", "3.2");
    UseModel("Model K3");
    struct Case {
        const char* serial;
        std::vector<double> coefficients;
        bool warns;
        double offset;
        double tolerance;
    };
    // 10 klb per mV/V reads the simulated load; c1 = 0 reads c0 whatever the signal.
    const Case cases[] = {
        {"HT0001", {0, 10, 0, 0, 0, 1}, true, 3.2, 0.05},
        {"HT0002", {3.0, 0, 0, 0, 0, 1}, false, 3.0, 0.0},
        {"HT0003", {3.2, 0, 0, 0, 0, 1}, true, 3.2, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serial);
        CDynSensorPage* page = Show(c.serial, c.coefficients);
        // Made anew for each case, so the box count below starts from zero.
        UiScript script;
        const int zeroes = m_sim->GetK3Device()->CommandCount('Z');
        PressZero();
        ASSERT_TRUE(page->IsRunning());
        EXPECT_EQ(m_sim->GetK3Device()->CommandCount('Z'), zeroes + 1);
        EXPECT_EQ(Text(CBaseSensorPage::IDC_ZERO), "[Alt-&3]  Update Zero Offset with Present Reading");
        ASSERT_TRUE(PumpUntil([&] { return page->GetPresentReading() != kMissing; }));
        // The serial is a plain character pointer; the std::string makes this a comparison of text
        // and not of addresses.
        if (c.serial == std::string("HT0001"))
            SaveIn(m_sheet->GetWidget(), "sensors", "CDynSensorPage-Live");
        PressZero();
        EXPECT_EQ(script.BoxTexts().size(), c.warns ? 1u : 0u);
        CSensor* sensor = m_sensors->FindSensor(c.serial);
        EXPECT_NEAR(sensor->GetZeroOffset(), c.offset, c.tolerance);
        EXPECT_FALSE(CSensor::IsNotSetDate(sensor->GetCalibrationDate()));
        EXPECT_TRUE(page->IsRunning()) << "the reading goes on";
        page->StopLiveReading();
        Close();
    }

    // Pressed twice before any data: the offset is 0, the date stamped.
    m_sensors->CreateSensor("HT0005", "DYNA");
    CDynSensorPage* page = Show("HT0004");
    PressZero();
    ASSERT_TRUE(page->IsRunning());
    // No data is pumped between the presses, so the reading is still missing when the offset is
    // stored.
    PressZero();
    EXPECT_EQ(m_sensors->FindSensor("HT0004")->GetZeroOffset(), 0.0);
    EXPECT_FALSE(CSensor::IsNotSetDate(m_sensors->FindSensor("HT0004")->GetCalibrationDate()));

    // Another choice while live stops the reading and the link.
    auto* combo = dynamic_cast<CExCombo*>(page->GetDlgItem(CBaseSensorPage::IDC_SENSOR));
    ASSERT_NE(combo, nullptr);
    const int index = combo->FindStringExact(-1, "HT0005");
    ASSERT_GE(index, 0);
    combo->SetCurSel(index);
    // SetCurSel alone does not notify the page; this passes on the change as a pick by the
    // operator would.
    combo->NotifyParent(CBN_SELCHANGE);
    EXPECT_EQ(page->GetSensor()->GetSerialNumber(), "HT0005");
    EXPECT_FALSE(page->IsRunning());
    EXPECT_FALSE(m_da->IsConnected());
    EXPECT_EQ(Text(CBaseSensorPage::IDC_ZERO), "[Alt-&3]  Obtain Zero Offset");
}

TEST_F(DynSensorPageTest, TheZeroButtonLeavesAnotherAcquisitionAlone)
{
    m_profile->WriteProfileString("Simulator", "Scenario", "transducer");
    m_profile->WriteProfileString("Simulator", "Accelerometer", "upsidedown");
    UseModel("Model K3");
    CDynSensorPage* page = Show("HT2002");
    UiScript script;
    // The link up but nothing acquiring: the button does nothing.
    ASSERT_TRUE(m_da->StartQZ());
    PressZero();
    EXPECT_FALSE(page->IsRunning());
    EXPECT_TRUE(script.BoxTexts().empty());
    // Another window's acquisition: message 1216, and it keeps running.
    CAcqSet other("OTHER");
    CDynSensorPage::AddLoadChannels(other);
    ASSERT_TRUE(m_da->ProgramAcqInfo(&other));
    ASSERT_TRUE(m_da->StartAcq());
    PressZero();
    EXPECT_FALSE(page->IsRunning());
    ASSERT_EQ(script.BoxTexts().size(), 1u);
    // Finding the text at position 0 means that the message begins with it; the rest is left open.
    EXPECT_EQ(script.BoxTexts()[0].rfind("NOTE:\n Tarnivo is currently acquiring data.", 0), 0u);
    EXPECT_TRUE(m_da->IsAcqRunning());
    // Stopped, released and disconnected in this order, so that the next press finds no
    // acquisition in its way and can start its own.
    m_da->StopAcq();
    m_da->ReleaseAcqSet(&other);
    m_da->StopQZ();

    // The simulated transducer hanging upside down: the picture and a beep.
    PressZero();
    ASSERT_TRUE(page->IsRunning());
    EXPECT_TRUE(PumpUntil([&] { return page->IsUpsideDownShown() && !script.Tones().empty(); }));
    page->StopLiveReading();
    // Stopping also takes the picture down, although the last reading was still upside down.
    EXPECT_FALSE(page->IsUpsideDownShown());
}

} // namespace
