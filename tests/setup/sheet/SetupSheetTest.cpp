/*
 * Builds the setup sheet against a simulated instrument and checks which pages it holds and how
 * the equipment check page connects, polls, shows the battery and hands over to the wizards. A
 * test picks the model first, then adjusts the simulator where needed, and builds the sheet last,
 * because the page connects while it is being built. After that, control texts and the page's own
 * getters show the outcome. The USB model is read again on a timer, the serial one through the
 * scheduler's new-data key.
 */
#include "../SetupFixture.h"

#include "setup/sheet/CEquipCheckPage.h"
#include "setup/commcheck/CPerformDiagWnd.h"
#include "setup/commcheck/CWZDCommCheckSheet.h"
#include "setup/sheet/CSetupSheet.h"

#include "app/shell/SheetRegistry.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "platform/ui/dialogs/UiScript.h"
#include "support/SheetPages.h"

#include <QApplication>

#include <chrono>
#include <thread>
#include <vector>

namespace {

class SetupSheetTest : public SetupFixture {
protected:
    // The module preferences are set before the sheet is constructed, since the constructor
    // already records the pages; the defaults check further down reads their count without calling
    // Create.
    void Build(bool acoustic, bool dyn, bool plunger, bool gda)
    {
        m_prefs->SetShowAcousticModule(acoustic);
        m_prefs->SetShowDynModule(dyn);
        m_prefs->SetShowPlungerLiftModule(plunger);
        m_prefs->SetShowGdaModule(gda);
        m_sheet = std::make_unique<CSetupSheet>(nullptr, 0);
        ASSERT_TRUE(m_sheet->Create(nullptr));
        m_sheet->GetWidget()->resize(900, 600);
        m_sheet->GetWidget()->show();
        QApplication::processEvents();
    }
    // The sheet with the equipment check alone, in front.
    CEquipCheckPage* BuildCheckPage()
    {
        Build(false, false, false, false);
        return m_sheet ? dynamic_cast<CEquipCheckPage*>(m_sheet->GetActivePage()) : nullptr;
    }
    std::vector<std::string> Tabs() const { return uitest::TabCaptions(*m_sheet); }
    // A missing control gives a marker text, which keeps it apart from a control that is there but
    // empty.
    static std::string Text(CWnd* page, int id)
    {
        CWnd* item = page->GetDlgItem(id);
        return item ? item->GetWindowText() : "<none>";
    }
    // The sheet is destroyed before the fixture's own teardown, while the managers its pages are
    // using are still there.
    void TearDown() override
    {
        if (m_sheet)
            m_sheet->DestroyWindow();
        m_sheet.reset();
        SetupFixture::TearDown();
    }

    std::unique_ptr<CSetupSheet> m_sheet;
};

TEST_F(SetupSheetTest, PagesFollowTheShownModules)
{
    UseModel("Model K3", false);
    struct Case {
        bool acoustic, dyn, plunger, gda;
        std::vector<std::string> tabs;
    };
    const Case cases[] = {
        {true, true, false, false, {"Acoustic Sensor", "Dynamometer Sensor", "Equipment Check"}},
        {false, false, false, false, {"Equipment Check"}},
        {true, true, true, true,
         {"Acoustic Sensor", "Dynamometer Sensor", "Plunger Lift Sensor", "GDA", "Equipment Check"}},
    };
    for (const Case& c : cases) {
        Build(c.acoustic, c.dyn, c.plunger, c.gda);
        EXPECT_EQ(Tabs(), c.tabs);
        if (c.plunger)
            SavePicture(m_sheet->GetWidget(), "CSetupSheet");
        // Destroyed before the next row, as Build would otherwise construct the new sheet while
        // the old one still exists.
        m_sheet->DestroyWindow();
        m_sheet.reset();
    }
    // The preferences' defaults.
    CProfileMgr::DeleteProfileMgr();
    // A new settings file holds no stored choices, so the defaults apply. m_prefs has to be
    // pointed at the new manager because the old one is deleted.
    m_prefs = CProfileMgr::CreateProfileMgr(m_dir + "/defaults.ini");
    m_sheet = std::make_unique<CSetupSheet>(nullptr, 0);
    EXPECT_EQ(m_sheet->GetRecordedCount(), 3);

    CSetupSheet::RegisterSheet();
    EXPECT_TRUE(SheetRegistry::Contains("CSetupSheet"));
}

TEST_F(SetupSheetTest, NoInstrumentLeavesThePageDisconnected)
{
    UseModel("Model K3", false);
    CEquipCheckPage* page = BuildCheckPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Text(page, CEquipCheckPage::IDC_STATUS), "UNABLE TO CONNECT TO TARNIVO!");
    EXPECT_EQ(Text(page, CEquipCheckPage::IDC_MESSAGE).rfind("STOP!:  UNABLE TO CONNECT TO TARNIVO!", 0), 0u);
    EXPECT_EQ(Text(page, CEquipCheckPage::IDC_DESCRIPTION), "Model K3 - USBDrvr");
    EXPECT_FALSE(page->IsPolling());
    // The USB model has no communication check; the buttons stay usable for the wizards.
    EXPECT_FALSE(page->GetDlgItem(CEquipCheckPage::IDC_COMM_CHECK)->IsWindowVisible());
    EXPECT_FALSE(page->GetDlgItem(CEquipCheckPage::IDC_COMM_CHECK_LABEL)->IsWindowVisible());
    EXPECT_TRUE(page->GetDlgItem(CEquipCheckPage::IDC_TROUBLE_SHOOT)->IsWindowEnabled());
    SavePicture(page->GetWidget(), "CEquipCheckPage-NotConnected");
}

TEST_F(SetupSheetTest, UsbModelShowsDriverVersionAndBattery)
{
    UseModel("Model K3");
    m_sim->GetScenario()->SetBattery(12.0, 0.0);
    // 298.15 K is 25 C, which the page shows in Fahrenheit; that gives the 77.0 checked below.
    m_sim->GetScenario()->SetTemperature(298.15, 0.0);
    CEquipCheckPage* page = BuildCheckPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Text(page, CEquipCheckPage::IDC_DESCRIPTION), "Model K3 - USBDrvr");
    EXPECT_FALSE(Text(page, CEquipCheckPage::IDC_VERSION).empty());
    EXPECT_EQ(Text(page, CEquipCheckPage::IDC_STATUS), m_da->GetDetails());
    EXPECT_EQ(Text(page, CEquipCheckPage::IDC_VOLTS), "12.00");
    EXPECT_EQ(page->GetVoltBarPos(), 50);
    EXPECT_NEAR(page->GetShownTemperature(), 77.0, 0.5);
    EXPECT_TRUE(page->IsPolling());
    EXPECT_FALSE(m_da->IsConnected()) << "each reading closes the link again";
    SavePicture(page->GetWidget(), "CEquipCheckPage");

    // Each tick of timer 5 reads again.
    m_sim->GetScenario()->SetBattery(15.0, 0.0);
    page->SendMessage(WM_TIMER, CEquipCheckPage::kTimerId);
    EXPECT_EQ(Text(page, CEquipCheckPage::IDC_VOLTS), "15.00");
    EXPECT_EQ(page->GetVoltBarPos(), 100);
    EXPECT_EQ(page->GetTimeBarPos(), 100) << "above the full-charge voltage the time is the full-charge time";
}

TEST_F(SetupSheetTest, BatteryDisplayAndEstimate)
{
    UseModel("Model K3", false);
    CEquipCheckPage* page = BuildCheckPage();
    ASSERT_NE(page, nullptr);
    struct Case {
        double volts, temperature;
        int bar;
        const char* hours; // "" when no estimate is shown
    };
    // The temperature column is in thousands of kelvin: 0.29815 means 298.15 K. Neither 0.0 nor
    // 0.5, which would be 500 K, yields an estimate, and nor does 9.5 V, whose bar stands at 0.
    // Above the full-charge 12.61 V, as with 15.0, the estimate stays at the full 8.3 h.
    const Case cases[] = {
        // At 25 C the capacity is about 1 and a full charge reads 12.61 V; the K3 draws 0.29 A
        // for 8.3 h. At 233 K the capacity is 0.44 but a full charge reads only 11.43 V.
        {12.0, 0.29815, 50, "5.5"}, {9.5, 0.29815, 0, ""},   {15.0, 0.29815, 100, "8.3"},
        {12.0, 0.0, 50, ""},        {12.0, 0.5, 50, ""},     {12.0, 0.233, 50, "6.9"},
    };
    for (const Case& c : cases) {
        page->ConnectAndRefresh(); // clears the display
        page->RefreshK3();         // and the shown values (no instrument answers)
        // The fields are set last because both refreshes above reset the shown values; ShowBattery
        // then has this row's numbers to work with.
        page->m_dBattVolts = c.volts;
        page->m_dBattTemp = c.temperature;
        page->ShowBattery();
        EXPECT_EQ(page->GetVoltBarPos(), c.bar) << c.volts;
        EXPECT_EQ(Text(page, CEquipCheckPage::IDC_HOURS), c.hours) << c.volts << " V at " << c.temperature;
        // A failed or missing temperature never claims a low battery.
        if (!*c.hours) {
            EXPECT_EQ(Text(page, CEquipCheckPage::IDC_MESSAGE).find("LOW battery"), std::string::npos);
        }
    }
}

TEST_F(SetupSheetTest, SerialTooLowVoltageShowsTheStopTextOnce)
{
    UseModel("Model K2", false);
    CEquipCheckPage* page = BuildCheckPage();
    ASSERT_NE(page, nullptr);
    page->m_dBattTemp = 0.0; // no estimate: its low-time warning would cover the notes
    // Feeds one voltage through ShowBattery and returns the message text. The calls below form one
    // sequence on the same page, so their order matters.
    auto show = [&](double volts) {
        page->m_dBattVolts = volts;
        page->ShowBattery();
        return Text(page, CEquipCheckPage::IDC_MESSAGE);
    };
    const std::string before = show(12.0);
    EXPECT_EQ(before.find("STOP!:  Battery"), std::string::npos);
    EXPECT_EQ(show(9.5).rfind("STOP!:  Battery voltage too low to acquire data", 0), 0u);
    // A marker text: the second low reading, 9.4 V, must leave it in place, which shows that the
    // stop text was not written again.
    page->GetDlgItem(CEquipCheckPage::IDC_MESSAGE)->SetWindowText("unchanged");
    EXPECT_EQ(show(9.4), "unchanged") << "the stop text comes once";
    EXPECT_NE(show(12.0).find("Tarnivo's interanl electronics"), std::string::npos);
    // A change of 0.05 V or less leaves the voltage alone.
    EXPECT_EQ(Text(page, CEquipCheckPage::IDC_VOLTS), "12.00");
    // 12.04 differs from the shown 12.00 by 0.04, so the text must stay; a redraw would have read
    // 12.04.
    show(12.04);
    EXPECT_EQ(Text(page, CEquipCheckPage::IDC_VOLTS), "12.00");
}

TEST_F(SetupSheetTest, SerialModelPollsAndStopsOnlyItsOwnRegistration)
{
    UseModel("Model K2");
    CSCH_Mgr* sch = CSCH_Mgr::GetSCH_Mgr();
    static int otherCalls = 0;
    int other = 0;
    // A second registration beside the page's: the count is 2 while the page polls and must fall
    // to 1, not 0, when it stops.
    sch->Register([](void*) { ++otherCalls; }, &other, CSCH_Mgr::kKeyNewData);
    CEquipCheckPage* page = BuildCheckPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->IsPolling()) << Text(page, CEquipCheckPage::IDC_STATUS);
    ASSERT_NE(page->GetConditionsSet(), nullptr);
    EXPECT_EQ(page->GetConditionsSet()->GetName(), "QZConditions");
    EXPECT_EQ(sch->GetCount(), 2);

    // The scheduler's new-data steps until a reading arrives.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // A reading takes an unknown time to arrive, so the loop dispatches by hand every 50 ms and
    // gives up after 5 s. The steady clock keeps a change of the system time from moving the
    // limit.
    while (page->GetShownVolts() == 0.0 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        sch->Dispatch(CSCH_Mgr::kKeyNewData);
    }
    EXPECT_GT(page->GetShownVolts(), 10.0);
    EXPECT_FALSE(Text(page, CEquipCheckPage::IDC_VOLTS).empty());
    SavePicture(page->GetWidget(), "CEquipCheckPage-K2");

    page->StopPolling();
    EXPECT_EQ(sch->GetCount(), 1) << "the other window keeps its registration";
    EXPECT_FALSE(m_da->IsConnected());
    sch->Unregister(nullptr, &other);
}

TEST_F(SetupSheetTest, WrongModelAsksAndNoLeavesItDisconnected)
{
    UseModel("Model K2");
    // The simulator stays a Model K2 while the program now drives a Model K1. CreateDriver
    // replaces the driver, so the settings path has to be given to the new one.
    m_da->SetDriverName("Model K1");
    m_da->CreateDriver();
    if (auto* serial = dynamic_cast<CBaseModelKLDrvr*>(m_da->GetDriver()))
        serial->SetProfilePath(m_dir + "/brindlemark.ini");
    UiScript script;
    // Queued before the sheet is built, because the question comes up while the page connects.
    script.QueueAnswer(IDNO);
    CEquipCheckPage* page = BuildCheckPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Text(page, CEquipCheckPage::IDC_STATUS), "ERROR: Incorrect driver selected.");
    ASSERT_EQ(script.Boxes().size(), 1u);
    EXPECT_EQ(script.Boxes()[0].text,
              "The current Tarnivo selected (Model K1 - CommDrvr 2B), is different\r\nthan the Tarnivo that is "
              "connected (Model K2).\r\n\r\nWould you like to change the current QZ selected?");
    EXPECT_FALSE(m_da->IsConnected());
    EXPECT_FALSE(page->IsPolling());
}

TEST_F(SetupSheetTest, WizardButtonsStopPollingAndReconnect)
{
    UseModel("Model K3");
    CEquipCheckPage* page = BuildCheckPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->IsPolling());
    UiScript script;
    int pages = 0;
    // Starts as true, and pages as 0, so the checks below fail if the wizard never opens and the
    // handler does not run.
    bool pollingInside = true;
    script.QueueSheet([&](CPropertySheet& sheet) {
        pages = sheet.GetPageCount();
        pollingInside = page->IsPolling();
        sheet.PressButton(PSBTN_CANCEL);
    });
    page->SendMessage(WM_COMMAND, MAKEWPARAM(CEquipCheckPage::IDC_TROUBLE_SHOOT, BN_CLICKED), 0);
    EXPECT_EQ(script.Sheets(), std::vector<std::string>{"(unused)"});
    EXPECT_EQ(pages, 8);
    EXPECT_FALSE(pollingInside);
    EXPECT_TRUE(page->IsPolling()) << "the page connects again afterwards";

    // The hidden diagnostic button runs the memory test with the link open.
    std::string result;
    script.QueueDialog([&](CDialog& dlg) {
        // Read as soon as the dialog reaches the handler, so the memory test's result must already
        // be there.
        result = dlg.GetDlgItemText(CPerformDiagWnd::IDC_STATUS);
        dlg.EndDialog(IDOK);
    });
    page->SendMessage(WM_COMMAND, MAKEWPARAM(CEquipCheckPage::IDC_DIAGNOSTIC, BN_CLICKED), 0);
    EXPECT_EQ(result, "Passed!");
    EXPECT_EQ(script.Dialogs(), std::vector<int>{CPerformDiagWnd::IDD});
    EXPECT_TRUE(page->IsPolling());
}

TEST_F(SetupSheetTest, FailedCommunicationCheckSuggestsCharging)
{
    UseModel("Model K2");
    // Switched off after the model is set up and before the page is built, so the page already
    // finds no answer when it first tries to connect.
    m_sim->SetInstrumentOff(true);
    CEquipCheckPage* page = BuildCheckPage();
    ASSERT_NE(page, nullptr);
    UiScript script;
    script.QueueSheet([](CPropertySheet& sheet) {
        sheet.PressButton(PSBTN_NEXT); // the cable check fails
        sheet.PressButton(PSBTN_CANCEL);
    });
    page->SendMessage(WM_COMMAND, MAKEWPARAM(CEquipCheckPage::IDC_COMM_CHECK, BN_CLICKED), 0);
    EXPECT_EQ(Text(page, CEquipCheckPage::IDC_STATUS), "CONNECTION FAILED!!!\r\n\r\nSuggest: CHARGE BATTERY!");
    EXPECT_FALSE(page->IsPolling());
    SavePicture(page->GetWidget(), "CEquipCheckPage-CommCheckFailed");

    // With the instrument back the wizard's connection makes the page connect again.
    m_sim->SetInstrumentOff(false);
    // This time Next is expected to succeed, and the page connects again without a Cancel being
    // pressed.
    script.QueueSheet([](CPropertySheet& sheet) { sheet.PressButton(PSBTN_NEXT); });
    page->SendMessage(WM_COMMAND, MAKEWPARAM(CEquipCheckPage::IDC_COMM_CHECK, BN_CLICKED), 0);
    EXPECT_TRUE(page->IsPolling());
}

} // namespace
