/*
 * Drives the four-page PRT zero wizard by its own buttons and checks what each step shows, stores
 * and returns. The fixture sets up the sensor, well data and session managers, and its helpers
 * make a well, choose a transducer and open the wizard as a modeless window. Samples reach the
 * acquisition set by hand through Feed or from the simulator, and a kKeyNewData dispatch makes the
 * page in front read them. A UiScript on the stack records message boxes and tones, so it has to
 * exist before the step that raises them. A transducer must be chosen before the wizard is opened.
 */
#include "../SetupFixture.h"

#include "setup/prtzero/CPRTAccelCheckPage.h"
#include "setup/prtzero/CPRTConnectPage.h"
#include "setup/prtzero/CPRTSpeedOMeterPage.h"
#include "setup/prtzero/CPRTWarningPage.h"
#include "setup/prtzero/CSpeedOMeterGraph.h"
#include "setup/prtzero/CWZDPRTZeroSheet.h"

#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "framework/datainfo/CDataInfo.h"
#include "framework/controls/CExCombo.h"
#include "instrument/CSensor_Mgr.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CSensor.h"
#include "model/well/CWellData.h"
#include "platform/ui/controls/CButton.h"
#include "platform/ui/dialogs/UiScript.h"
#include "welldata/CWellDataDO_Mgr.h"

#include <QApplication>

#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

namespace {

// The value of a number that was not entered. As the rod diameter it keeps the accelerometer page
// from offering Next.
constexpr double kMissing = CDataInfo::kMissingDouble;

class PRTZeroWizardTest : public SetupFixture {
protected:
    // SetPath points the sensor manager at the test's own directory before any entry is created.
    // If it fails, ASSERT leaves SetUp at once and m_session stays null; GoogleTest then skips the
    // test body but still runs TearDown.
    void SetUp() override
    {
        SetupFixture::SetUp();
        m_sensors = CSensor_Mgr::CreateSensor_Mgr();
        ASSERT_TRUE(m_sensors->SetPath(m_dir));
        CWellDataDO_Mgr::CreateWellDataDO_Mgr();
        m_session = CSession_Mgr::CreateSession_Mgr();
    }
    void TearDown() override
    {
        // The wizard goes first because its pages and acquisition set work with the managers,
        // which are then deleted in the reverse order of SetUp.
        m_wizard.reset();
        CSession_Mgr::DeleteSession_Mgr();
        CWellDataDO_Mgr::DeleteWellDataDO_Mgr();
        CSensor_Mgr::DeleteSensor_Mgr();
        SetupFixture::TearDown();
    }
    // The base well file the orientation page stores.
    std::string NewWell(double polishedRod)
    {
        const std::string root = m_dir + "/work/";
        std::filesystem::create_directories(root + "MyWells");
        m_session->GetWS_Mgr()->SetWorkSpace(root);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile
        // in a function that returns a string.
        EXPECT_EQ(m_session->GetWS_Mgr()->SetGroup("MyWells"), 1);
        EXPECT_EQ(m_session->NewWellFile("PRT WELL"), 1);
        // Changed in the session's well data after the file was made; this helper does not store
        // it, that is left to the wizard's page.
        m_session->GetWellData()->m_pdoPolishRodDia = polishedRod;
        return root + "MyWells/PRT WELL.bwf";
    }
    // Sets all six coefficients, so none is left missing. c5 goes to index 5, which AccelScale
    // reads, and the default 1.0 leaves accelerometer samples unscaled. The entry is selected
    // last, when it is complete.
    void ChoosePRT(double c5 = 1.0)
    {
        CSensor* sensor = m_sensors->CreateSensor("PRT1234", "DYNA");
        for (int i = 0; i < 6; ++i)
            sensor->SetCoefficient(i, i == 5 ? c5 : 1.0);
        m_sensors->SelectSensor("DYNA", "PRT1234");
    }
    // The wizard as a window of its own, its first page in front.
    CWZDPRTZeroSheet* Show(int speedometerOnly)
    {
        // Create is used instead of DoModal so that control comes back to the test, which can
        // press buttons and look at the pages between steps. The fixture keeps ownership; the
        // returned pointer is valid until TearDown or the next Show.
        m_wizard = std::make_unique<CWZDPRTZeroSheet>(nullptr, speedometerOnly);
        EXPECT_TRUE(m_wizard->Create(nullptr));
        m_wizard->GetWidget()->resize(700, 480);
        m_wizard->GetWidget()->show();
        // Lets Qt handle the show and resize events before a test asks for visibility or saves a
        // picture.
        QApplication::processEvents();
        return m_wizard.get();
    }

    CSensor_Mgr* m_sensors = nullptr;
    CSession_Mgr* m_session = nullptr;
    std::unique_ptr<CWZDPRTZeroSheet> m_wizard;
};

// ChoosePRT is left out on purpose. DoModal has to give up before a sheet appears: one message
// box, IDCANCEL, and no link to the instrument.
TEST_F(PRTZeroWizardTest, WithoutAChosenTransducerTheWizardDoesNotOpen)
{
    UseModel("Model K3", false);
    UiScript script;
    CWZDPRTZeroSheet wizard(nullptr, 0);
    EXPECT_EQ(wizard.DoModal(), IDCANCEL);
    EXPECT_EQ(script.BoxTexts(), std::vector<std::string>{CWZDPRTZeroSheet::kNoSensor});
    EXPECT_TRUE(script.Sheets().empty());
    EXPECT_FALSE(m_da->IsConnected());
}

TEST_F(PRTZeroWizardTest, TheTighteningPageAloneFinishesWith12325)
{
    UseModel("Model K3");
    ChoosePRT();
    UiScript script;
    // The lambda is queued before DoModal because DoModal blocks; it runs while the sheet is up
    // and must end it, here with Finish.
    script.QueueSheet([](CPropertySheet& sheet) {
        EXPECT_EQ(sheet.GetPageCount(), 1);
        EXPECT_NE(dynamic_cast<CPRTSpeedOMeterPage*>(sheet.GetActivePage()), nullptr);
        EXPECT_EQ(sheet.GetFinishText(), "Finish");
        EXPECT_FALSE(sheet.GetDlgItem(ID_WIZBACK)->IsWindowVisible());
        EXPECT_FALSE(sheet.GetDlgItem(ID_WIZNEXT)->IsWindowVisible());
        EXPECT_TRUE(sheet.PressButton(PSBTN_FINISH));
    });
    CWZDPRTZeroSheet wizard(nullptr, 1);
    EXPECT_EQ(wizard.DoModal(), 12325);
    EXPECT_FALSE(m_da->IsAcqRunning()) << "the wizard's end stops its acquisition";
    EXPECT_TRUE(m_da->IsConnected()) << "and leaves the link up";
}

TEST_F(PRTZeroWizardTest, TheAccelerometerScaleAndGravity)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    CSensor sensor;
    // A missing, zero or non-finite coefficient falls back to a scale of 1.0, while a negative one
    // such as -1.5 is kept as it is. The comparison is exact because the value is handed through
    // without arithmetic.
    for (const auto& [c5, scale] : std::vector<std::pair<double, double>>{
             {kMissing, 1.0}, {0.0, 1.0}, {nan, 1.0}, {inf, 1.0}, {2.0, 2.0}, {-1.5, -1.5}}) {
        sensor.SetCoefficient(5, c5);
        EXPECT_EQ(CPRTAccelCheckPage::AccelScale(&sensor), scale) << c5;
    }
    EXPECT_EQ(CPRTAccelCheckPage::AccelScale(nullptr), 1.0);
    EXPECT_DOUBLE_EQ(CPRTAccelCheckPage::Gravity(0.0, 1.0), 1.0);
    EXPECT_NEAR(CPRTAccelCheckPage::Gravity(-2.0, 1.0), -1.0, 0.001);
    // A reading of -4.0 at scale 2 gives the same -1 g as -2.0 at scale 1, so the scale divides
    // the reading before it is turned into g.
    EXPECT_NEAR(CPRTAccelCheckPage::Gravity(-4.0, 2.0), -1.0, 0.001);
}

TEST_F(PRTZeroWizardTest, TheFullWizardStepsThroughItsPages)
{
    UseModel("Model K3", false);
    // Starts without a diameter, so that the accelerometer page can be seen holding Next back
    // until one is picked.
    const std::string wellFile = NewWell(kMissing);
    ChoosePRT();
    UiScript script;
    CWZDPRTZeroSheet* wizard = Show(0);
    ASSERT_EQ(wizard->GetPageCount(), 4);
    const CAcqSet* set = wizard->GetAcqSet();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetName(), "PRTZero");
    ASSERT_NE(set->GetSensor(), nullptr);
    EXPECT_EQ(set->GetSensor()->GetSerialNumber(), "PRT1234");
    EXPECT_NE(set->FindChannelById(10), nullptr);
    EXPECT_NE(set->FindChannelById(12), nullptr);
    EXPECT_EQ(wizard->GetWizardButtons(), DWORD{PSWIZB_NEXT});
    SaveIn(wizard->GetWidget(), "sensors", "CPRTWarningPage");

    ASSERT_TRUE(wizard->PressButton(PSBTN_NEXT));
    CPRTConnectPage* connect = wizard->GetConnectPage();
    ASSERT_EQ(wizard->GetActivePage(), connect);
    EXPECT_EQ(wizard->GetWizardButtons(), DWORD{PSWIZB_BACK | PSWIZB_NEXT});
    EXPECT_TRUE(connect->IsTicking());
    // Both batches are fed before the one dispatch, so the page averages all eight samples: (4 x
    // 14 + 4 x 16) / 8 = 15.00. The expected text has a leading space because the number is padded
    // to six characters.
    Feed(set, 10, 4, 14.0);
    Feed(set, 10, 4, 16.0);
    CSCH_Mgr::GetSCH_Mgr()->Dispatch(CSCH_Mgr::kKeyNewData);
    EXPECT_EQ(connect->GetDlgItem(CPRTConnectPage::IDC_OUTPUT)->GetWindowText(), " 15.00");
    SaveIn(wizard->GetWidget(), "sensors", "CPRTConnectPage");

    ASSERT_TRUE(wizard->PressButton(PSBTN_NEXT));
    EXPECT_FALSE(connect->IsTicking()) << "only the page in front reads the set";
    CPRTAccelCheckPage* accel = wizard->GetAccelCheckPage();
    ASSERT_EQ(wizard->GetActivePage(), accel);
    EXPECT_EQ(wizard->GetWizardButtons(), DWORD{PSWIZB_BACK}) << "no diameter, no Next";
    // At rest upright: 1 g.
    Feed(set, 12, 10, 0.0);
    CSCH_Mgr::GetSCH_Mgr()->Dispatch(CSCH_Mgr::kKeyNewData);
    EXPECT_EQ(accel->GetDlgItem(CPRTAccelCheckPage::IDC_G)->GetWindowText(), "1.00");
    EXPECT_FALSE(accel->IsUpsideDownShown());
    // Upside down: about -1 g, the picture at once and a beep once more than a second's
    // samples were read.
    Feed(set, 12, 10, -2.0);
    CSCH_Mgr::GetSCH_Mgr()->Dispatch(CSCH_Mgr::kKeyNewData);
    EXPECT_EQ(accel->GetDlgItem(CPRTAccelCheckPage::IDC_G)->GetWindowText(), "-1.00");
    EXPECT_TRUE(accel->IsUpsideDownShown());
    EXPECT_TRUE(script.Tones().empty());
    // With these 20 the count passes its limit, which the 10 before did not reach. One tone sounds
    // and the count starts again at 0.
    Feed(set, 12, 20, -2.0);
    CSCH_Mgr::GetSCH_Mgr()->Dispatch(CSCH_Mgr::kKeyNewData);
    ASSERT_EQ(script.Tones().size(), 1u);
    EXPECT_EQ(script.Tones()[0], (UiScript::Tone{200, 400}));
    EXPECT_EQ(accel->GetSampleCount(), 0);

    // The diameter chosen: Next is offered; leaving stores the base well file.
    auto* combo = dynamic_cast<CExCombo*>(accel->GetDlgItem(CPRTAccelCheckPage::IDC_DIAMETER));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetCount(), 7);
    combo->SetCurSel(4); // 1.5 in
    // Setting the selection in code does not tell the page about it. This sends the notice that a
    // pick by the operator would send, and the page then updates the well and the buttons.
    combo->NotifyParent(CBN_SELCHANGE);
    EXPECT_EQ(m_session->GetWellData()->m_pdoPolishRodDia, 1.5);
    EXPECT_EQ(wizard->GetWizardButtons(), DWORD{PSWIZB_BACK | PSWIZB_NEXT});
    SaveIn(wizard->GetWidget(), "sensors", "CPRTAccelCheckPage");
    // With the file gone, finding it after Next proves that leaving the page wrote it.
    std::filesystem::remove(wellFile);
    ASSERT_TRUE(wizard->PressButton(PSBTN_NEXT));
    EXPECT_TRUE(std::filesystem::exists(wellFile));
    EXPECT_FALSE(accel->IsTicking());

    CPRTSpeedOMeterPage* tighten = wizard->GetSpeedOMeterPage();
    ASSERT_EQ(wizard->GetActivePage(), tighten);
    EXPECT_EQ(wizard->GetWizardButtons(), DWORD{PSWIZB_BACK | PSWIZB_FINISH});
    EXPECT_FALSE(tighten->GetDlgItem(CPRTSpeedOMeterPage::IDC_POINT)->IsWindowVisible())
        << "the style choice is for advanced users";
    // Back from the tightening page stores the well again on the way through.
    ASSERT_TRUE(wizard->PressButton(PSBTN_BACK));
    // Removed between the two Back presses, so that only leaving the accelerometer page can have
    // written the file found below.
    std::filesystem::remove(wellFile);
    ASSERT_TRUE(wizard->PressButton(PSBTN_BACK));
    EXPECT_TRUE(std::filesystem::exists(wellFile)) << "Back stores it too, the diameter unchanged";
}

TEST_F(PRTZeroWizardTest, TighteningTooFarWarnsAndBeepsUntilTheOutputComesBack)
{
    UseModel("Model K3", false);
    ChoosePRT();
    // Set before Show, because the page decides on the style buttons when it comes up.
    m_prefs->SetAdvAnalysis(1);
    UiScript script;
    CWZDPRTZeroSheet* wizard = Show(1);
    CPRTSpeedOMeterPage* page = wizard->GetSpeedOMeterPage();
    CSpeedOMeterGraph* gauge = page->GetGauge();
    const CAcqSet* set = wizard->GetAcqSet();
    EXPECT_TRUE(page->GetDlgItem(CPRTSpeedOMeterPage::IDC_POINT)->IsWindowVisible());
    EXPECT_EQ(dynamic_cast<CButton*>(page->GetDlgItem(CPRTSpeedOMeterPage::IDC_BAR))->GetCheck(), BST_CHECKED);
    // One tick is three equal samples, whose average is the value itself, followed by the dispatch
    // that makes the page read them.
    auto tick = [&](double value) {
        Feed(set, 10, 3, value);
        CSCH_Mgr::GetSCH_Mgr()->Dispatch(CSCH_Mgr::kKeyNewData);
    };
    // The needle position fits (output + 3) / 6: 0.6 gives 3.6 / 6 = 0.6, and -2.9 further down
    // gives 0.1 / 6. That output and position are both 0.6 here is a coincidence of the number.
    tick(0.6);
    EXPECT_NEAR(gauge->m_dNeedlePos, 0.6, 1e-12);
    tick(0.605);
    EXPECT_NEAR(gauge->m_dNeedlePos, 0.6, 1e-12) << "a change of 0.01 or less leaves the needle";
    EXPECT_EQ(page->GetLastShown(), 0.6);
    tick(-3.2);
    EXPECT_EQ(gauge->m_bTooTight, 1);
    // GetLatch is static, so the latch belongs to the class and not to one page.
    EXPECT_EQ(CPRTSpeedOMeterPage::GetLatch(), 1);
    EXPECT_EQ(page->GetDlgItem(CPRTSpeedOMeterPage::IDC_OUTPUT)->GetWindowText(), " -3.20");
    SaveIn(wizard->GetWidget(), "sensors", "CPRTSpeedOMeterPage-TooTight");
    // The same output again: the needle has no reason to move, yet the tone sounds, so the beep
    // does not depend on the 0.01 change rule.
    tick(-3.2);
    EXPECT_EQ(script.Tones(), (std::vector<UiScript::Tone>{{60, 50}, {60, 50}})) << "a beep on every tick";
    tick(-2.9);
    EXPECT_EQ(gauge->m_bTooTight, 0);
    EXPECT_EQ(CPRTSpeedOMeterPage::GetLatch(), 0);
    EXPECT_NEAR(gauge->m_dNeedlePos, 0.1 / 6.0, 1e-12);
    EXPECT_EQ(script.Tones().size(), 2u);
    // The style buttons.
    page->SendMessage(WM_COMMAND, MAKEWPARAM(CPRTSpeedOMeterPage::IDC_SPLIT, BN_CLICKED), 0);
    page->SendMessage(WM_COMMAND, MAKEWPARAM(CPRTSpeedOMeterPage::IDC_BOX, BN_CLICKED), 0);
    EXPECT_EQ(gauge->m_nTargetStyle, 0);
    EXPECT_EQ(gauge->m_nNeedleStyle, 0);
    SaveIn(wizard->GetWidget(), "sensors", "CPRTSpeedOMeterPage");
    // Cancel takes the tick off and stops the acquisition.
    ASSERT_TRUE(wizard->PressButton(PSBTN_CANCEL));
    EXPECT_FALSE(page->IsTicking());
    EXPECT_EQ(wizard->Result(), IDCANCEL);
}

TEST_F(PRTZeroWizardTest, TheSimulatedTransducerUpsideDownAndTightened)
{
    // The simulator settings are written before UseModel brings the simulated instrument up.
    m_profile->WriteProfileString("Simulator", "Scenario", "transducer");
    m_profile->WriteProfileString("Simulator", "Accelerometer", "upsidedown");
    m_profile->WriteProfileString("Simulator", "Tightening", "sweep");
    m_profile->WriteProfileString("Simulator", "TighteningSeconds", "4");
    UseModel("Model K3");
    // With a diameter already in the well, Next is available on the accelerometer page without
    // touching the combo.
    NewWell(1.25);
    ChoosePRT();
    UiScript script;
    CWZDPRTZeroSheet* wizard = Show(0);
    EXPECT_TRUE(m_da->IsAcqRunning());
    ASSERT_TRUE(wizard->SetActivePage(2));
    CPRTAccelCheckPage* accel = wizard->GetAccelCheckPage();
    // Waits for both signs, since the picture comes with the first upside-down reading and the
    // tone only after enough samples.
    EXPECT_TRUE(PumpUntil([&] { return accel->IsUpsideDownShown() && !script.Tones().empty(); }));
    ASSERT_TRUE(wizard->PressButton(PSBTN_NEXT));
    CPRTSpeedOMeterPage* tighten = wizard->GetSpeedOMeterPage();
    EXPECT_TRUE(PumpUntil([&] { return tighten->GetGauge()->m_bTooTight == 1; }));
    ASSERT_TRUE(wizard->PressButton(PSBTN_FINISH));
    EXPECT_EQ(wizard->Result(), 12325);
}

} // namespace
