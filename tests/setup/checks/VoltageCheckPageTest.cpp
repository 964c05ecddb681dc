/*
 * Shows the voltage page in a property sheet and checks how it judges the battery, and what it
 * says without an instrument. A reading travels from the simulator's scenario through a timer
 * message to the page's texts, so the test sets the volts, sends WM_TIMER and reads the texts
 * back. UseModel has to come before Show, because the page already looks for the instrument while
 * it is being shown.
 */
#include "../SetupFixture.h"

#include "setup/checks/CVoltageCheckPageK3.h"

#include "platform/ui/dialogs/CPropertySheet.h"

#include <QApplication>

namespace {

class VoltageCheckPageTest : public SetupFixture {
protected:
    CVoltageCheckPageK3* Show()
    {
        m_page = std::make_unique<CVoltageCheckPageK3>();
        m_sheet = std::make_unique<CPropertySheet>(std::string("Trouble Shoot"));
        m_sheet->AddPage(m_page.get());
        EXPECT_TRUE(m_sheet->Create(nullptr));
        m_sheet->GetWidget()->show();
        QApplication::processEvents();
        return m_page.get();
    }
    static std::string Text(CWnd* page, int id) { return page->GetDlgItem(id)->GetWindowText(); }
    void TearDown() override
    {
        // The sheet holds a plain pointer to the page, so it goes before the page, and both go
        // before the base fixture deletes the manager.
        if (m_sheet)
            m_sheet->DestroyWindow();
        m_sheet.reset();
        m_page.reset();
        SetupFixture::TearDown();
    }
    std::unique_ptr<CVoltageCheckPageK3> m_page;
    std::unique_ptr<CPropertySheet> m_sheet;
};

TEST_F(VoltageCheckPageTest, JudgesTheBatteryAtItsLimits)
{
    UseModel("Model K3");
    CVoltageCheckPageK3* page = Show();
    struct Case {
        double volts;
        const char* shown;
        const char* status;
    };
    // Both limits count as good: 10.8 and 14.0 pass, while 10.79 is low and 14.01 is high.
    const Case cases[] = {
        {10.79, "10.79", "** LOW **"}, {10.8, "10.80", "GOOD"}, {14.0, "14.00", "GOOD"}, {14.01, "14.01", "** HIGH **"}};
    for (const Case& c : cases) {
        EXPECT_EQ(CVoltageCheckPageK3::JudgeBattery(c.volts), c.status) << c.volts;
        m_sim->GetScenario()->SetBattery(c.volts, 0.0);
        page->SendMessage(WM_TIMER, CVoltageCheckPageK3::kTimerId);
        EXPECT_EQ(Text(page, CVoltageCheckPageK3::IDC_VOLTS), c.shown);
        EXPECT_EQ(Text(page, CVoltageCheckPageK3::IDC_STATUS), c.status) << c.volts;
        // The page gives up the connection after each reading.
        EXPECT_FALSE(m_da->IsConnected());
    }
    SavePicture(page->GetWidget(), "CVoltageCheckPageK3");
}

TEST_F(VoltageCheckPageTest, NoInstrumentSaysSo)
{
    UseModel("Model K3", false);
    CVoltageCheckPageK3* page = Show();
    EXPECT_EQ(Text(page, CVoltageCheckPageK3::IDC_STATUS), "No Connection");
}

} // namespace
