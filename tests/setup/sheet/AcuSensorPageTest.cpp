/*
 * Checks the acoustic sensor page of the setup sheet: which boxes a pressure rating opens, how
 * coefficients are typed in, how samples become a pressure, and how the zero button stores an
 * offset. Show creates and selects a "QF" entry and then puts the page in a sheet of its own.
 * Averaging is tested by feeding the zero acquisition set and calling ProcessZeroData directly,
 * while the zero button test runs against the simulated K3 device. The sheet holds a plain pointer
 * to the page, so it has to be taken down before the page is freed.
 */
#include "../SetupFixture.h"

#include "setup/sheet/CAcuSensorPage.h"
#include "simulator/CSimK3Device.h"

#include "framework/datainfo/CDataInfo.h"
#include "instrument/CSensor_Mgr.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CSensor.h"
#include "platform/ui/dialogs/CPropertySheet.h"
#include "platform/ui/dialogs/UiScript.h"

#include "support/UiTestUtil.h"

#include <QApplication>
#include <QTest>

#include <chrono>
#include <thread>

namespace {

class AcuSensorPageTest : public SetupFixture {
protected:
    void SetUp() override
    {
        SetupFixture::SetUp();
        m_sensors = CSensor_Mgr::CreateSensor_Mgr();
        ASSERT_TRUE(m_sensors->SetPath(m_dir));
    }
    void TearDown() override
    {
        // A test that has already called Close, or failed before Show, leaves no sheet to destroy.
        if (m_sheet)
            m_sheet->DestroyWindow();
        // The sheet is freed before the page, because AddPage gave it only a raw pointer to the
        // page that m_page owns.
        m_sheet.reset();
        m_page.reset();
        CSensor_Mgr::DeleteSensor_Mgr();
        SetupFixture::TearDown();
    }
    // A chosen "QF" entry with coefficients c0, c1 (and the rest at 0), shown on the page.
    CAcuSensorPage* Show(const std::string& serial, double c0 = 0.0, double c1 = 1000.0)
    {
        CSensor* sensor = m_sensors->CreateSensor(serial, "QF");
        sensor->SetCoefficient(0, c0);
        sensor->SetCoefficient(1, c1);
        // The rest are set to 0 and not left alone, because an entry with a missing coefficient is
        // refused by the zero button as not calibrated.
        for (int i = 2; i < 6; ++i)
            sensor->SetCoefficient(i, 0.0);
        // Selected before the page is made, since the page shows the entry that is chosen at that
        // time.
        m_sensors->SelectSensor("QF", serial);
        m_page = std::make_unique<CAcuSensorPage>();
        m_sheet = std::make_unique<CPropertySheet>(std::string("Setup"));
        m_sheet->AddPage(m_page.get());
        EXPECT_TRUE(m_sheet->Create(nullptr));
        m_sheet->GetWidget()->resize(900, 560);
        m_sheet->GetWidget()->show();
        QApplication::processEvents();
        return m_page.get();
    }
    void Close()
    {
        m_sheet->DestroyWindow();
        m_sheet.reset();
        m_page.reset();
    }
    static bool Enabled(CWnd* page, int id) { return page->GetDlgItem(id)->IsWindowEnabled(); }
    static bool Visible(CWnd* page, int id) { return page->GetDlgItem(id)->IsWindowVisible(); }

    CSensor_Mgr* m_sensors = nullptr;
    std::unique_ptr<CAcuSensorPage> m_page;
    std::unique_ptr<CPropertySheet> m_sheet;
};

TEST_F(AcuSensorPageTest, TheRangeClassDecidesCoefficientsAndTemperature)
{
    UseModel("Model K3", false);
    struct Case {
        const char* serial;
        int rangeClass;
        bool sixCoefficients;
        bool bridgeTemperature;
    };
    // Class 2 takes three coefficients and no bridge temperature; classes 3 and 6 take six and
    // show it. A serial without a usable rating, PT0, gets the missing class and is treated like
    // class 2.
    const Case cases[] = {
        {"PT2500", 2, false, false},
        {"PT5000", 3, true, true},
        {"PT15000", 6, true, true},
        {"PT0", CDataInfo::kMissingInt, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serial);
        CAcuSensorPage* page = Show(c.serial);
        EXPECT_EQ(page->GetRangeClass(), c.rangeClass);
        EXPECT_TRUE(Enabled(page, CAcuSensorPage::IDC_C3));
        EXPECT_EQ(Enabled(page, CAcuSensorPage::IDC_C4), c.sixCoefficients);
        EXPECT_EQ(Enabled(page, CAcuSensorPage::IDC_C6), c.sixCoefficients);
        EXPECT_EQ(Visible(page, CAcuSensorPage::IDC_TEMP), c.bridgeTemperature);
        page->BuildZeroAcqSet();
        ASSERT_NE(page->GetZeroSet(), nullptr);
        EXPECT_EQ(page->GetZeroSet()->GetName(), "PressureZero");
        // The temperature needs channel 12 in the set, so that channel is there exactly when the
        // temperature is shown. Channel 4, the pressure signal, is there in all four cases.
        EXPECT_EQ(page->GetZeroSet()->FindChannelById(12) != nullptr, c.bridgeTemperature);
        EXPECT_NE(page->GetZeroSet()->FindChannelById(4), nullptr);
        if (c.rangeClass == 3)
            SaveIn(m_sheet->GetWidget(), "sensors", "CAcuSensorPage");
        // Takes the sheet down so that the next case can call Show again.
        Close();
    }
}

// Typed as the operator types them: each Enter stores the coefficient and moves on to the next
// box, whose text the move selects, so "0" Enter "1000" Enter "0" Enter fills C1 to C3.
TEST_F(AcuSensorPageTest, EnterInACoefficientStoresItAndMovesToTheNextBox)
{
    UseModel("Model K3", false);
    // Starts with 5 and 500 so that the typed 0 and 1000 are real changes. C3 is 0 already, so the
    // third entry mainly proves that the focus went on and nothing else was overwritten.
    Show("PT2500", 5.0, 500.0);
    uitest::ShowActive(m_sheet->GetWidget());
    QWidget* c1 = m_page->GetDlgItem(CAcuSensorPage::IDC_C1)->GetWidget();
    uitest::Focus(c1);
    // Selects the old text of the first box, which was focused by the test and not by an Enter;
    // without this the typed 0 would be added to what is there.
    QTest::keyClick(c1, Qt::Key_A, Qt::ControlModifier);
    for (const char* typed : {"0", "1000", "0"}) {
        // Types into whatever box has the focus, so a move to the wrong box would show up in the
        // stored coefficients.
        QWidget* box = QApplication::focusWidget();
        ASSERT_NE(box, nullptr);
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_NE(QApplication::focusWidget(), box) << typed << ": Enter moves on";
    }
    const CSensor* sensor = m_sensors->FindSensor("PT2500");
    ASSERT_NE(sensor, nullptr);
    EXPECT_EQ(sensor->GetCoefficient(0), 0.0);
    EXPECT_EQ(sensor->GetCoefficient(1), 1000.0);
    EXPECT_EQ(sensor->GetCoefficient(2), 0.0);
    EXPECT_EQ(std::stod(m_page->GetDlgItem(CAcuSensorPage::IDC_C2)->GetWindowText()), 1000.0);
}

TEST_F(AcuSensorPageTest, TheReadingIsAOneSecondAverageThatMovesPastTheTolerance)
{
    UseModel("Model K3", false);
    CAcuSensorPage* page = Show("PT2500", 0.0, 1000.0);
    page->BuildZeroAcqSet();
    // At 250 samples a second, the 200 fed first are too few, and the 50 that follow complete the
    // second.
    EXPECT_EQ(page->GetSampleRate(), 250.0);
    const CAcqSet* set = page->GetZeroSet();
    // Less than a second changes nothing.
    Feed(set, 4, 200, 0.010);
    page->ProcessZeroData();
    EXPECT_EQ(page->GetPresentPressure(), CDataInfo::kMissingDouble);
    // The rest of the second: the average of 1000 x 0.010 psi.
    Feed(set, 4, 50, 0.010);
    page->ProcessZeroData();
    EXPECT_NEAR(page->GetPresentPressure(), 10.0, 1e-9);
    // A second that moves the average by 0.01 psi or less leaves the reading.
    Feed(set, 4, 250, 0.010005);
    // 1000 x 0.010005 = 10.005 psi, only 0.005 from the 10.0 shown. The next second gives 10.02,
    // which is 0.02 away and is taken.
    page->ProcessZeroData();
    EXPECT_NEAR(page->GetPresentPressure(), 10.0, 1e-9);
    Feed(set, 4, 250, 0.01002);
    page->ProcessZeroData();
    EXPECT_NEAR(page->GetPresentPressure(), 10.02, 1e-9);
    // Samples beyond a second in one tick are dropped.
    Feed(set, 4, 400, 0.02);
    page->ProcessZeroData();
    EXPECT_NEAR(page->GetPresentPressure(), 20.0, 1e-9);
}

TEST_F(AcuSensorPageTest, ZeroButtonStartsTheReadingThenStoresTheOffset)
{
    UseModel("Model K3");
    CAcuSensorPage* page = Show("PT2500", 250.0, 1000.0); // reads 250 psi at no signal
    UiScript script;
    // Counted beforehand, so the check below sees only the zero command that this press adds.
    const int zeroes = m_sim->GetK3Device()->CommandCount('Z');
    page->SendMessage(WM_COMMAND, MAKEWPARAM(CBaseSensorPage::IDC_ZERO, BN_CLICKED), 0);
    ASSERT_TRUE(page->IsRunning());
    EXPECT_TRUE(m_da->IsConnected());
    EXPECT_EQ(m_sim->GetK3Device()->CommandCount('Z'), zeroes + 1) << "the first press zeroes the hardware";
    ASSERT_NE(page->GetZeroSet(), nullptr);
    EXPECT_EQ(page->GetZeroSet()->FindChannelById(4)->GetSampleRate(), 250.0);
    EXPECT_EQ(page->GetDlgItem(CBaseSensorPage::IDC_ZERO)->GetWindowText(),
              "[Alt-&3]  Update Zero Offset with Present Reading");
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Nothing dispatches for the test, so it does so itself while the simulator delivers samples.
    // At least a full second of them is needed before a reading appears; after five seconds the
    // loop gives up and the ASSERT below reports it.
    while (page->GetPresentPressure() == CDataInfo::kMissingDouble && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        CSCH_Mgr::GetSCH_Mgr()->Dispatch(CSCH_Mgr::kKeyNewData);
    }
    ASSERT_NE(page->GetPresentPressure(), CDataInfo::kMissingDouble);
    SaveIn(m_sheet->GetWidget(), "sensors", "CAcuSensorPage-Live");

    // The same button now stores the reading as the offset. About 250 psi is over the limit of
    // 200, so the box appears, but it does not stop the storing.
    page->SendMessage(WM_COMMAND, MAKEWPARAM(CBaseSensorPage::IDC_ZERO, BN_CLICKED), 0);
    // The offset is stored even when it is beyond a tenth of the rating (0.2 x c1 = 200).
    ASSERT_EQ(script.BoxTexts(), std::vector<std::string>{CAcuSensorPage::kOffsetTooLarge});
    CSensor* sensor = m_sensors->FindSensor("PT2500");
    EXPECT_NEAR(sensor->GetZeroOffset(), page->GetPresentPressure(), 1e-9);
    EXPECT_FALSE(CSensor::IsNotSetDate(sensor->GetCalibrationDate()));
    EXPECT_TRUE(page->IsRunning()) << "the reading goes on";

    // An entry without its coefficients cannot be zeroed, also while the reading runs.
    sensor->SetCoefficient(2, CDataInfo::kMissingDouble);
    page->OnZeroButton();
    EXPECT_EQ(script.BoxTexts().back(), CAcuSensorPage::kNotCalibrated);
    page->StopLiveReading();
    EXPECT_FALSE(m_da->IsConnected());
}

TEST_F(AcuSensorPageTest, TheGunSerialNumberFollowsTheEntry)
{
    UseModel("Model K3", false);
    m_sensors->SetGunSerialNo("G-100");
    CSensor* withGun = m_sensors->CreateSensor("PT3000", "QF");
    withGun->SetGunSerialNo("G-7");
    Show("PT2500");
    EXPECT_EQ(m_sensors->FindSensor("PT2500")->GetGunSerialNo(), "G-100") << "an entry without one takes the manager's";
    Close();
    // Built by hand because PT3000 exists already and Show would create the entry again. The sheet
    // is never shown here, so the gun number has to be passed on by the time Create returns.
    m_sensors->SelectSensor("QF", "PT3000");
    m_page = std::make_unique<CAcuSensorPage>();
    m_sheet = std::make_unique<CPropertySheet>(std::string("Setup"));
    m_sheet->AddPage(m_page.get());
    ASSERT_TRUE(m_sheet->Create(nullptr));
    EXPECT_EQ(m_sensors->GetGunSerialNo(), "G-7") << "an entry with one gives it to the manager";
}

} // namespace
