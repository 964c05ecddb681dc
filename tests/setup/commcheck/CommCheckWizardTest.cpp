/*
 * Walks the connection wizard page by page against a simulated Model K2 that answers on one port
 * at most. Open prepares the simulator, the driver's port and the wizard, and PressButton then
 * moves between the pages. Result texts, failure tones and the driver's port show what each
 * attempt did. The wizard adds pages as it goes, so the page count and the active template's id
 * tell which way it went.
 */
#include "../SetupFixture.h"

#include "setup/commcheck/CWZDCommCheckSheet.h"

#include "platform/ui/dialogs/UiScript.h"

#include <QApplication>

namespace {

class CommCheckWizardTest : public SetupFixture {
protected:
    void TearDown() override
    {
        // The wizard goes while the manager and its driver still exist; the base fixture deletes
        // them. m_serial is only borrowed and is not freed here.
        if (m_wizard)
            m_wizard->DestroyWindow();
        m_wizard.reset();
        SetupFixture::TearDown();
    }
    // The serial model with the wizard open on its first page; the driver starts on `port`.
    void Open(int answeringPort, int port)
    {
        // UseModel comes first because it creates m_sim and sets the driver that SerialDriver
        // looks up.
        UseModel("Model K2");
        m_sim->SetAnsweringPort(answeringPort);
        m_serial = CWZDCommCheckSheet::SerialDriver();
        ASSERT_NE(m_serial, nullptr);
        // Set before the wizard opens, as the cable page makes its attempt on the port the driver
        // has at that moment.
        m_serial->SetCommPort(port);
        m_wizard = std::make_unique<CWZDCommCheckSheet>();
        ASSERT_TRUE(m_wizard->Create(nullptr));
        m_wizard->GetWidget()->resize(640, 440);
        m_wizard->GetWidget()->show();
        QApplication::processEvents();
    }
    static std::string Text(CWnd* page, int id) { return page->GetDlgItem(id)->GetWindowText(); }
    void Save(const std::string& name) { SavePicture(m_wizard->GetWidget(), name); }

    std::unique_ptr<CWZDCommCheckSheet> m_wizard;
    CBaseModelKLDrvr* m_serial = nullptr;
};

// One failed attempt plays these four tones, so the number of tones recorded, divided by four,
// gives the number of failed attempts.
const std::vector<UiScript::Tone> kFailureSound = {{255, 160}, {15, 160}, {255, 160}, {15, 160}};

TEST_F(CommCheckWizardTest, OnlyComThreeAnswers)
{
    UiScript script;
    Open(3, 1);
    EXPECT_EQ(m_wizard->GetPageCount(), 2);
    EXPECT_EQ(m_wizard->GetWizardButtons(), DWORD{PSWIZB_NEXT});
    Save("CMasterSwitchPage-CommCheck");

    // The configured port (COM1) does not answer.
    ASSERT_TRUE(m_wizard->PressButton(PSBTN_NEXT));
    CSerialCableCheckPage& cable = m_wizard->GetSerialCablePage();
    ASSERT_EQ(m_wizard->GetActivePage(), &cable);
    // Searching backwards from position 0 can match only at the start, so this checks how the text
    // begins.
    EXPECT_EQ(Text(&cable, CSerialCableCheckPage::IDC_RESULT).rfind("FAILED!!!\r\n\r\nConnection between", 0), 0u);
    EXPECT_EQ(script.Tones(), kFailureSound);
    EXPECT_EQ(m_wizard->IsConnected(), 0);
    Save("CSerialCableCheckPage");

    ASSERT_TRUE(m_wizard->PressButton(PSBTN_NEXT));
    CAllCommPortCheckPage& all = m_wizard->GetAllPortsPage();
    ASSERT_EQ(m_wizard->GetActivePage(), &all);
    EXPECT_EQ(Text(&all, CAllCommPortCheckPage::IDC_RESULT),
              "Attempts to connect on current port COM1 have FAILED.\r\n\r\nShould attempt other ports.");

    all.SendMessage(WM_COMMAND, MAKEWPARAM(CAllCommPortCheckPage::IDC_TRY_ALL, BN_CLICKED), 0);
    EXPECT_EQ(Text(&all, CAllCommPortCheckPage::IDC_RESULT), "Connect was succesful on using COM3");
    EXPECT_EQ(m_serial->GetCommPort(), 3) << "the port that answered stays set";
    EXPECT_EQ(m_wizard->IsConnected(), 1);
    // COM1 and COM2 failed, COM4 was never tried.
    EXPECT_EQ(script.Tones().size(), 3 * kFailureSound.size());
    EXPECT_EQ(m_wizard->GetWizardButtons(), DWORD{PSWIZB_BACK | PSWIZB_NEXT});
    // The wizard's IsConnected keeps the outcome of the last attempt; the connection itself is
    // closed again.
    EXPECT_FALSE(m_da->IsConnected());
    Save("CAllCommPortCheckPage");

    ASSERT_TRUE(m_wizard->PressButton(PSBTN_NEXT));
    EXPECT_EQ(m_wizard->GetPageCount(), 4);
    EXPECT_EQ(m_wizard->GetActivePage()->Template().id, CConnectionMadePage::IDD);
    EXPECT_EQ(m_wizard->GetWizardButtons(), DWORD{PSWIZB_BACK | PSWIZB_FINISH});
    Save("CConnectionMadePage");

    // Back on the cable page the attempt repeats, now on COM3, and Next goes straight on.
    ASSERT_TRUE(m_wizard->PressButton(PSBTN_BACK));
    ASSERT_TRUE(m_wizard->PressButton(PSBTN_BACK));
    EXPECT_EQ(m_wizard->GetActivePage(), &cable);
    EXPECT_EQ(Text(&cable, CSerialCableCheckPage::IDC_RESULT).rfind("PASSED!!!", 0), 0u);
    ASSERT_TRUE(m_wizard->PressButton(PSBTN_NEXT));
    // The all-ports page is gone again after the pass: master switch, cable and connection made
    // are left, where the failed round had four.
    EXPECT_EQ(m_wizard->GetPageCount(), 3);
    EXPECT_EQ(m_wizard->GetActivePage()->Template().id, CConnectionMadePage::IDD);
}

TEST_F(CommCheckWizardTest, NoPortAnswersGivesThePortBackAndSuggestsCharging)
{
    UiScript script;
    Open(3, 2);
    // Port 3 would answer otherwise; with the instrument off the sweep finds nothing.
    m_sim->SetInstrumentOff(true);
    ASSERT_TRUE(m_wizard->PressButton(PSBTN_NEXT));
    ASSERT_TRUE(m_wizard->PressButton(PSBTN_NEXT));
    CAllCommPortCheckPage& all = m_wizard->GetAllPortsPage();
    ASSERT_EQ(m_wizard->GetActivePage(), &all);
    EXPECT_FALSE(all.TryAllPorts());
    EXPECT_EQ(Text(&all, CAllCommPortCheckPage::IDC_RESULT),
              "Connect attempt FAILED\r\n\r\nReseting...\r\nInitialize...");
    EXPECT_EQ(m_serial->GetCommPort(), 2);
    // Twenty tones are five failures: one on the cable page with COM2 and one for each of the four
    // ports in the sweep.
    EXPECT_EQ(script.Tones().size(), 5 * kFailureSound.size());
    ASSERT_TRUE(m_wizard->PressButton(PSBTN_NEXT));
    EXPECT_EQ(m_wizard->GetActivePage()->Template().id, CChargeBatteryPage::IDD);
    EXPECT_EQ(m_wizard->GetWizardButtons(), DWORD{PSWIZB_BACK | PSWIZB_FINISH});
    Save("CChargeBatteryPage");
    // Cancel still leaves the outcome to read.
    ASSERT_TRUE(m_wizard->PressButton(PSBTN_CANCEL));
    EXPECT_EQ(m_wizard->IsConnected(), 0);
}

} // namespace
