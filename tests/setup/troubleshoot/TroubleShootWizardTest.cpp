/*
 * Runs the wizard that guides a user through eight checks of the instrument, and each page alone,
 * as real windows against a simulated instrument. A test picks a model, sets up the simulated
 * scenario, shows a sheet or a single page, then pumps events until live values reach the page's
 * controls, meters or graphs. Where exact input matters it stops the acquisition and feeds values
 * by hand. Several tests also check that leaving a page drops its scheduler registration and the
 * connection, since the data object and the scheduler are shared by the pages. The wizard and page
 * pictures are saved along the way.
 */
#include "../SetupFixture.h"

#include "setup/checks/CAcousticTestPage.h"
#include "setup/checks/CDiagnosticCheckPage.h"
#include "setup/checks/CLoadAccelTestPage.h"
#include "setup/troubleshoot/CMasterSwitchPage.h"
#include "setup/commcheck/CPerformDiagWnd.h"
#include "setup/troubleshoot/CTroubleShootWizard.h"
#include "setup/checks/CVoltageCheckPage.h"
#include "setup/checks/CXducerCheckPage.h"
#include "setup/troubleshoot/SetupPictures.h"
#include "simulator/CSimK3Device.h"

#include "app/graphs/CExQCPage.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CXData.h"
#include "platform/chart/QCDynData.h"
#include "platform/ui/resources/PictureResources.h"
#include "platform/ui/dialogs/UiScript.h"

#include <QApplication>

#include <chrono>
#include <cmath>
#include <functional>
#include <thread>
#include <typeinfo>
#include <vector>

namespace {

// The typeid of the dereferenced pointer gives the page's real class, not CPropertyPage, so pages
// can be compared by name. For example "17CMasterSwitchPage" becomes "CMasterSwitchPage". The page
// must not be null, for then typeid throws.
std::string ClassName(const CPropertyPage* page)
{
    std::string name = typeid(*page).name();
    // The mangled name of a class in the global namespace is its length, then the name.
    size_t digits = 0;
    // The cast matters because isdigit is undefined for a negative char.
    while (digits < name.size() && std::isdigit(static_cast<unsigned char>(name[digits])))
        ++digits;
    return name.substr(digits);
}

// Adds a sheet to the setup fixture and the helpers that show it and read it. The simulated
// instrument and the data object come from the base, so a test calls UseModel before it shows
// anything.
class TroubleShootWizardTest : public SetupFixture {
protected:
    // The window goes first, while what the base fixture set up still stands.
    void TearDown() override
    {
        // Tests that loop over models drop the sheet themselves, so there may be none left here.
        if (m_sheet)
            m_sheet->DestroyWindow();
        m_sheet.reset();
        SetupFixture::TearDown();
    }

    // The sheet as a window of its own, with its first page in front.
    void Show(std::unique_ptr<CPropertySheet> sheet)
    {
        // The assignment deletes any sheet still held, so a test that shows several destroys the
        // earlier window first.
        m_sheet = std::move(sheet);
        // A failed ASSERT leaves this function alone, which is why it returns void; the calling
        // test goes on.
        ASSERT_TRUE(m_sheet->Create(nullptr));
        m_sheet->GetWidget()->resize(640, 440);
        m_sheet->GetWidget()->show();
        // Handles the queued show and paint events before the caller looks at the page.
        QApplication::processEvents();
    }
    // A page alone in a wizard.
    template <class Page>
    Page* ShowPage(std::unique_ptr<Page>& owner)
    {
        // The sheet gets a plain pointer, so the page still belongs to the caller's owner. Wizard
        // mode is set before Show creates the window.
        auto sheet = std::make_unique<CPropertySheet>(std::string("Trouble Shoot"));
        sheet->AddPage(owner.get());
        sheet->SetWizardMode();
        Show(std::move(sheet));
        return owner.get();
    }
    static std::string Text(CWnd* page, int id)
    {
        CWnd* item = page->GetDlgItem(id);
        return item ? item->GetWindowText() : "<none>";
    }
    // The newest values a trace holds.
    static std::vector<double> Trace(const QCDynData* data)
    {
        // Null data gives an empty trace. The second output of Snapshot is required by the call
        // but not used.
        std::vector<double> values;
        int64_t first = 0;
        if (data)
            data->Snapshot(values, first);
        return values;
    }

    // The sheet on show, or null between models and before the first Show.
    std::unique_ptr<CPropertySheet> m_sheet;
};

// Walks the whole wizard once for each model, comparing the page classes, their templates and the
// wizard buttons with a table, then checks that an unknown model gives no wizard.
TEST_F(TroubleShootWizardTest, EachModelHasItsEightPagesInOrder)
{
    // The two lists run in parallel: entry i of each describes page i.
    struct Case {
        const char* model;
        const char* suffix;
        std::vector<std::string> pages;
        std::vector<int> templates;
    };
    // Models K1 and K2 share these classes and differ in their templates. Model K3 has the
    // diagnostic page second and its own voltage page third, and no transducer page.
    const std::vector<std::string> serial = {"CMasterSwitchPage", "CVoltageCheckPage", "CXducerCheckPage",
                                             "CBuiltInTesterPage", "CCoaxConnectPage", "CMasterCableConnectPage",
                                             "CAcousticTestPage", "CLoadAccelTestPage"};
    const Case cases[] = {
        {"Model K1", "K1", serial, {183, 184, 185, 186, 187, 188, 189, 190}},
        {"Model K2", "K2", serial, {275, 274, 272, 283, 281, 277, 284, 279}},
        {"Model K3", "K3",
         {"CMasterSwitchPage", "CDiagnosticCheckPage", "CVoltageCheckPageK3", "CBuiltInTesterPage", "CCoaxConnectPage",
          "CMasterCableConnectPage", "CAcousticTestPage", "CLoadAccelTestPage"},
         {335, 362, 332, 337, 339, 341, 284, 279}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        // Each pass needs a fresh simulator, which is why the loop ends by stopping and releasing
        // the old one.
        UseModel(c.model);
        m_sim->GetScenario()->SetTestButton(true);
        // Made before the wizard is shown, so that a box raised by the first page is caught too.
        UiScript script; // a page that cannot connect says so in a box
        Show(CTroubleShootWizard::ForModel(c.model, nullptr));
        EXPECT_EQ(m_sheet->GetTitle(), "(unused)");
        // An ASSERT, because the loop below fetches pages 0 to 7.
        ASSERT_EQ(m_sheet->GetPageCount(), 8);
        for (int i = 0; i < 8; ++i) {
            CPropertyPage* page = m_sheet->GetPage(i);
            EXPECT_EQ(ClassName(page), c.pages[static_cast<size_t>(i)]);
            EXPECT_EQ(page->Template().id, c.templates[static_cast<size_t>(i)]);
            ASSERT_TRUE(m_sheet->SetActivePage(i));
            // The condition never holds, so events are pumped for the whole quarter second.
            PumpUntil([] { return false; }, std::chrono::milliseconds(250)); // live data for the picture
            // The first page has nothing to go back to, and the last offers Finish in place of
            // Next.
            const DWORD expected = i == 0 ? PSWIZB_NEXT : i == 7 ? (PSWIZB_BACK | PSWIZB_FINISH)
                                                                 : (PSWIZB_BACK | PSWIZB_NEXT);
            EXPECT_EQ(m_sheet->GetWizardButtons(), expected) << ClassName(page);
            SavePicture(m_sheet->GetWidget(), ClassName(page) + "-" + c.suffix);
        }
        // The message after << is evaluated just on failure, when there is at least one box, so
        // the index is valid.
        EXPECT_TRUE(script.Boxes().empty()) << script.Boxes()[0].text;
        // Leaving the wizard on a measuring page leaves the instrument stopped.
        m_sheet->DestroyWindow();
        m_sheet.reset();
        // The loop ended on page 7, so destroying the sheet there must itself disconnect and
        // unregister.
        EXPECT_FALSE(m_da->IsConnected());
        EXPECT_EQ(CSCH_Mgr::GetSCH_Mgr()->GetCount(), 0);
        m_sim->Stop();
        m_sim.reset();
    }
    EXPECT_EQ(CTroubleShootWizard::ForModel("Model K9", nullptr), nullptr);
}

// Needs no window or instrument: the pictures and the text are read from the page object and its
// template.
TEST_F(TroubleShootWizardTest, InstructionPagesShowTheModelsPictures)
{
    namespace pic = setuppictures;
    struct Case {
        int masterSwitch;
        int picture;
        const char* text;
    };
    const Case cases[] = {
        {CMasterSwitchPage::IDD, pic::kMasterSwitch, "must be ON in order"},
        {CMasterSwitchPage::IDD_K2, pic::kPowerPanelArrow, "AMP POWER light must be GREEN"},
        {CMasterSwitchPage::IDD_K3, pic::kPowerPanel, "AMP POWER light must be GREEN"},
    };
    for (const Case& c : cases) {
        CMasterSwitchPage page(c.masterSwitch);
        EXPECT_EQ(page.GetPictures(), std::vector<int>{c.picture});
        // The instruction text is the template's second item; a fragment is enough to tell the
        // wordings apart.
        EXPECT_NE(page.Template().items[1].text.find(c.text), std::string::npos);
        EXPECT_TRUE(PictureResources::Contains(c.picture));
    }
}

// A Model K2 excitation of 8.2 volts is shown halved, as 4.1, and judged GOOD; a Model K1
// excitation of 7.9 is shown as it is and judged LOW. The battery reads 12 volts on both. The
// tolerance follows the model, 0.0001 against 0.01 volts.
TEST_F(TroubleShootWizardTest, SerialVoltageCheckHalvesTheModelK2Excitation)
{
    struct Case {
        const char* model;
        double battery, excitation;
        const char* shown;
        const char* status;
        double meterMin;
        double resolution; // of the model's frames
    };
    const Case cases[] = {
        {"Model K2", 12.0, 8.2, "4.1", "GOOD", 3.0, 1e-4},
        {"Model K1", 12.0, 7.9, "7.9", "** LOW **", 7.0, 0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        UseModel(c.model);
        m_sim->GetScenario()->SetBattery(c.battery, 0.0);
        // A local copy, so the generator captures the value and does not depend on the table.
        const double excitation = c.excitation;
        m_sim->GetScenario()->SetGenerator(11, [excitation](int64_t, double) { return excitation; });
        static int otherCalls = 0;
        int other = 0;
        // A second client of the scheduler, known by the address of its own variable. It must
        // still be registered after the page has left, which is how the test sees that the page
        // removes no more than its own entry.
        CSCH_Mgr::GetSCH_Mgr()->Register([](void*) { ++otherCalls; }, &other, CSCH_Mgr::kKeyNewData);

        // Comparing with a std::string compares the characters; two plain char pointers would
        // compare addresses.
        auto owner = std::make_unique<CVoltageCheckPage>(c.model == std::string("Model K2") ? CVoltageCheckPage::IDD_K2
                                                                                           : CVoltageCheckPage::IDD);
        CVoltageCheckPage* page = ShowPage(owner);
        // The set exists once the page has connected; the lines below dereference it.
        ASSERT_NE(page->GetSet(), nullptr);
        EXPECT_EQ(page->GetSet()->GetName(), "QZConditions");
        // The field is empty until the first data has arrived and been shown, so the texts are
        // read after this wait.
        ASSERT_TRUE(PumpUntil([&] { return !Text(page, CVoltageCheckPage::IDC_EXCITATION).empty(); }));
        EXPECT_NEAR(std::stod(Text(page, CVoltageCheckPage::IDC_EXCITATION)), std::stod(c.shown), c.resolution);
        EXPECT_EQ(Text(page, CVoltageCheckPage::IDC_EXCITATION_STATUS), c.status);
        EXPECT_NEAR(std::stod(Text(page, CVoltageCheckPage::IDC_BATTERY)), c.battery, 0.01);
        EXPECT_EQ(Text(page, CVoltageCheckPage::IDC_BATTERY_STATUS), "GOOD");
        EXPECT_EQ(page->GetExcitationMeter().GetMinimum(), c.meterMin);
        EXPECT_NEAR(page->GetBatteryMeter().GetValue(), c.battery, 0.01);
        if (page->IsModelK2()) {
            EXPECT_EQ(Text(page, CVoltageCheckPage::IDC_EXCITATION_NOTE),
                      "NOTE: The Excitation Voltage should be between 3.75 and 4.25 volts.");
        }
        SavePicture(page->GetWidget(), std::string("CVoltageCheckPage-") + (page->IsModelK2() ? "K2" : "K1"));
        if (page->IsModelK2())
            SavePicture(page->GetBatteryMeter().GetChartPage()->GetWidget(), "CVoltMeterGraph");

        // Leaving the page stops the acquisition and only its own registration.
        page->OnKillActive();
        // The one left is the registration made above for the other client.
        EXPECT_EQ(CSCH_Mgr::GetSCH_Mgr()->GetCount(), 1);
        EXPECT_FALSE(m_da->IsConnected());
        CSCH_Mgr::GetSCH_Mgr()->Unregister(nullptr, &other);
        // The sheet holds a plain pointer to the page, so it goes before the owner deletes the
        // page.
        m_sheet->DestroyWindow();
        m_sheet.reset();
        owner.reset();
        m_sim->Stop();
        m_sim.reset();
    }
    struct Judge {
        double volts, limit;
        const char* status;
    };
    // The limit itself passes: 3.75 against 3.75 is GOOD and 3.74 is LOW. There is no upper bound
    // in this judgement.
    for (const Judge& j : {Judge{3.74, 3.75, "** LOW **"}, Judge{3.75, 3.75, "GOOD"}, Judge{9.5, 8.0, "GOOD"}})
        EXPECT_EQ(CVoltageCheckPage::JudgeExcitation(j.volts, j.limit), j.status) << j.volts;
}

// The Model K2 halving applies here too: 7.0 volts give 3.5, in the text and on the meter.
TEST_F(TroubleShootWizardTest, TransducerCheckShowsTheExcitation)
{
    UseModel("Model K2");
    m_sim->GetScenario()->SetGenerator(11, [](int64_t, double) { return 7.0; });
    auto owner = std::make_unique<CXducerCheckPage>(CXducerCheckPage::IDD_K2);
    CXducerCheckPage* page = ShowPage(owner);
    ASSERT_TRUE(PumpUntil([&] { return !Text(page, CXducerCheckPage::IDC_EXCITATION).empty(); }));
    EXPECT_NEAR(std::stod(Text(page, CXducerCheckPage::IDC_EXCITATION)), 3.5, 1e-4);
    EXPECT_NEAR(page->GetMeter().GetValue(), 3.5, 1e-4);
    EXPECT_EQ(page->GetMeter().GetMaximum(), 5.0);
    EXPECT_EQ(Text(page, CXducerCheckPage::IDC_EXCITATION_STATUS), "GOOD") << "the label keeps its template text";
    SavePicture(page->GetWidget(), "CXducerCheckPage-K2");
}

TEST_F(TroubleShootWizardTest, SerialCheckWithoutInstrumentSaysSo)
{
    UseModel("Model K1", false);
    UiScript script;
    // Queued before the page is shown, because the connection attempt and its box come while
    // ShowPage runs.
    script.QueueAnswer(IDOK);
    auto owner = std::make_unique<CVoltageCheckPage>();
    ShowPage(owner);
    EXPECT_EQ(script.BoxTexts(), std::vector<std::string>{"NOTE:\n Tarnivo Connection Attempt Failed."});
    // A failed connection leaves nothing behind: no set and no scheduler entry.
    EXPECT_EQ(owner->GetSet(), nullptr);
    EXPECT_EQ(CSCH_Mgr::GetSCH_Mgr()->GetCount(), 0);
}

// Takes one page through three runs in turn: a good memory, a faulty one, and no instrument. Each
// run must replace the text and picture of the one before.
TEST_F(TroubleShootWizardTest, DiagnosticPageShowsPassFailAndNoInstrument)
{
    namespace pic = setuppictures;
    UseModel("Model K3");
    auto owner = std::make_unique<CDiagnosticCheckPage>();
    CDiagnosticCheckPage* page = ShowPage(owner);
    EXPECT_EQ(page->GetShownPicture(), pic::kDiagnosticPlain);
    SavePicture(page->GetWidget(), "CDiagnosticCheckPage");

    // The first run goes through the button's command, the later ones call the method directly.
    // The result is there as soon as the message returns.
    page->SendMessage(WM_COMMAND, MAKEWPARAM(CDiagnosticCheckPage::IDC_PERFORM, BN_CLICKED), 0);
    EXPECT_EQ(Text(page, CDiagnosticCheckPage::IDC_STATUS), "Diagnostic Test Passed!");
    EXPECT_EQ(page->GetShownPicture(), pic::kDiagnosticPassed);
    EXPECT_FALSE(m_da->IsConnected());
    SavePicture(page->GetWidget(), "CDiagnosticCheckPage-Passed");

    m_sim->SetMemoryFault(true);
    page->PerformDiagnostics();
    EXPECT_EQ(Text(page, CDiagnosticCheckPage::IDC_STATUS), CDiagnosticCheckPage::kFailed);
    EXPECT_EQ(page->GetShownPicture(), pic::kDiagnosticFailed);
    SavePicture(page->GetWidget(), "CDiagnosticCheckPage-Failed");

    // The fault is cleared first, so the next failure can come from the missing link alone.
    m_sim->SetMemoryFault(false);
    m_sim->SetInstrumentOff(true);
    // The count of write commands before the run; if it has not moved afterwards, no memory test
    // was tried.
    const int writes = m_sim->GetK3Device()->CommandCount('W');
    page->PerformDiagnostics();
    EXPECT_EQ(Text(page, CDiagnosticCheckPage::IDC_STATUS), CDiagnosticCheckPage::kFailed);
    EXPECT_EQ(page->GetShownPicture(), pic::kDiagnosticFailed);
    EXPECT_EQ(m_sim->GetK3Device()->CommandCount('W'), writes) << "no memory test without a link";
}

TEST_F(TroubleShootWizardTest, DiagnosticWindowHasItsResultWhenFirstShown)
{
    UseModel("Model K3");
    // The window is handed a driver and does not connect by itself here, so the link is opened
    // first and closed after it.
    ASSERT_TRUE(m_da->StartQZ());
    UiScript script;
    std::string shown;
    BOOL doneEnabled = FALSE;
    // Runs inside DoModal once the dialog is up. It copies out what is shown, since the dialog's
    // controls are gone afterwards, and clicks Done so that DoModal returns.
    script.QueueDialog([&](CDialog& dlg) {
        shown = dlg.GetDlgItemText(CPerformDiagWnd::IDC_STATUS);
        doneEnabled = dlg.GetDlgItem(CPerformDiagWnd::IDC_DONE)->IsWindowEnabled();
        SavePicture(dlg.GetWidget(), "CPerformDiagWnd");
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CPerformDiagWnd::IDC_DONE, BN_CLICKED), 0);
    });
    CPerformDiagWnd window(m_da->GetDriver());
    EXPECT_EQ(window.DoModal(), IDOK);
    EXPECT_EQ(shown, "Passed!");
    EXPECT_TRUE(doneEnabled);
    m_da->StopQZ();

    // The memory test belongs to the USB model's driver: any other fails without running.
    m_sim->Stop();
    m_sim.reset();
    UseModel("Model K2", false);
    EXPECT_FALSE(CPerformDiagWnd::RunDiagnostic(m_da->GetDriver()));
    EXPECT_FALSE(CPerformDiagWnd::RunDiagnostic(nullptr));
}

// The window holds 275 samples, or 1.1 seconds, so 20 Hz gives 22 cycles and 22 x 250 / 275 = 20.
// A flat signal gives an empty reading rather than "0".
TEST_F(TroubleShootWizardTest, AcousticReadingIsCyclesPerSecond)
{
    // A 20 Hz sine at 250 samples per second, in callbacks of a tenth of a second.
    struct Case {
        double hz;
        const char* reading;
    };
    for (const Case& c : {Case{20.0, "20"}, Case{0.0, ""}}) {
        std::vector<double> window;
        // The phase of 0.3 keeps the sine from starting exactly on its mean.
        for (int i = 0; i < 275; ++i)
            window.push_back(c.hz > 0 ? std::sin(2.0 * M_PI * c.hz * i / 250.0 + 0.3) : 0.0);
        double sum = 0.0;
        for (double v : window)
            sum += v;
        // Cycles are counted about the window's own mean, which the caller supplies.
        const int cycles = CAcousticTestPage::CountCycles(window.data(), 275, sum / 275.0);
        EXPECT_EQ(CAcousticTestPage::FormatReading(cycles, 275, 250.0), c.reading) << c.hz;
    }
    // One crossing of the mean is not a reading.
    const double step[] = {0, 0, 0, 1, 1, 1};
    EXPECT_EQ(CAcousticTestPage::CountCycles(step, 6, 0.5), 0);
    EXPECT_EQ(CAcousticTestPage::FormatReading(1, 275, 250.0), "");
}

// First reads the simulated test button live, within 1 Hz of 20, then restarts the page and feeds
// it by hand to find where drawing begins.
TEST_F(TroubleShootWizardTest, AcousticPageSkipsTheFirstSecondAndReadsTheButton)
{
    UseModel("Model K3");
    m_sim->GetScenario()->SetTestButton(true);
    auto owner = std::make_unique<CAcousticTestPage>(CAcousticTestPage::IDD_K2);
    CAcousticTestPage* page = ShowPage(owner);
    ASSERT_NE(page->GetSet(), nullptr);
    EXPECT_EQ(page->GetSet()->GetName(), "AcousticTest");
    ASSERT_TRUE(PumpUntil([&] { return !Text(page, CAcousticTestPage::IDC_READING).empty(); }));
    const int hz = std::stoi(Text(page, CAcousticTestPage::IDC_READING));
    EXPECT_GE(hz, 19);
    EXPECT_LE(hz, 21);
    SavePicture(page->GetWidget(), "CAcousticTestPage");
    SavePicture(page->GetGraph().GetChartPage()->GetWidget(), "CAcousticTestGraph");

    // Again from the front, with the values arriving by hand: what comes in the first 250
    // samples is not drawn.
    page->OnKillActive();
    page->OnSetActive();
    // With the acquisition stopped, Feed is the sole source of values and the counts below are
    // exact.
    m_da->StopAcq();
    page->Read(); // whatever arrived before the stop
    const int64_t drawnBefore = Trace(page->GetGraph().GetData()).size();
    const int32_t received = page->GetValuesReceived();
    // Keeps the next block positive in size: 240 less what has already arrived.
    ASSERT_LT(received, 150);
    Feed(page->GetSet(), CAcousticTestPage::kChannel, std::vector<double>(static_cast<size_t>(240 - received), 0.0));
    page->Read();
    EXPECT_EQ(static_cast<int64_t>(Trace(page->GetGraph().GetData()).size()), drawnBefore);
    // The total becomes 260 and passes 250. The block that crosses the mark is drawn whole, so the
    // graph counts 20 values, not 10.
    Feed(page->GetSet(), CAcousticTestPage::kChannel, std::vector<double>(20, 0.0));
    page->Read();
    EXPECT_EQ(page->GetGraph().GetData()->GetTotal(), 20);
}

// The comparison is strict: 0.9 draws 0 and 0.91 draws 1. Negative values draw 0.
TEST_F(TroubleShootWizardTest, UsbLoadTestDrawsAnIndicatorAboveNineTenths)
{
    UseModel("Model K3");
    auto owner = std::make_unique<CLoadAccelTestPage>(CLoadAccelTestPage::IDD_K2);
    CLoadAccelTestPage* page = ShowPage(owner);
    ASSERT_NE(page->GetSet(), nullptr);
    m_da->StopAcq();
    // Draws what arrived before the stop, so that the four values fed next are the last in each
    // trace.
    page->UpdateIndicators();
    const size_t before = Trace(page->GetLoadGraph().GetData()).size();
    Feed(page->GetSet(), CLoadAccelTestPage::kLoadChannel, {0.9, 0.91, 0.0, 1.2});
    Feed(page->GetSet(), CLoadAccelTestPage::kAccelChannel, {0.91, 0.9, 1.0, -0.5});
    page->UpdateIndicators();
    std::vector<double> load = Trace(page->GetLoadGraph().GetData());
    std::vector<double> accel = Trace(page->GetAccelGraph().GetData());
    // An ASSERT, because the next line steps back four from the end.
    ASSERT_EQ(load.size(), before + 4);
    EXPECT_EQ(std::vector<double>(load.end() - 4, load.end()), (std::vector<double>{0, 1, 0, 1}));
    EXPECT_EQ(std::vector<double>(accel.end() - 4, accel.end()), (std::vector<double>{1, 0, 1, 0}));
    SavePicture(page->GetWidget(), "CLoadAccelTestPage");
    SavePicture(page->GetLoadGraph().GetChartPage()->GetWidget(), "CLoadAccelTestGraph");
    page->OnKillActive();
    EXPECT_EQ(CSCH_Mgr::GetSCH_Mgr()->GetCount(), 0);
}

// On this model the trace is the signal itself, near 1.0 with the test button on, and not a 0 or 1
// indicator.
TEST_F(TroubleShootWizardTest, SerialLoadTestDrawsTheMeasuredSignal)
{
    UseModel("Model K2");
    m_sim->GetScenario()->SetTestButton(true);
    auto owner = std::make_unique<CLoadAccelTestPage>(CLoadAccelTestPage::IDD_K2);
    CLoadAccelTestPage* page = ShowPage(owner);
    ASSERT_NE(page->GetSet(), nullptr);
    // The graphs are updated by hand on each pass, and both must hold more than ten values before
    // their last ones are compared.
    ASSERT_TRUE(PumpUntil([&] {
        page->LoadGraph().UpdateData();
        page->AccelGraph().UpdateData();
        return Trace(page->GetLoadGraph().GetData()).size() > 10 && Trace(page->GetAccelGraph().GetData()).size() > 10;
    }));
    EXPECT_NEAR(Trace(page->GetLoadGraph().GetData()).back(), 1.0, 0.05);
    EXPECT_NEAR(Trace(page->GetAccelGraph().GetData()).back(), 1.0, 0.05);
    SavePicture(page->GetWidget(), "CLoadAccelTestPage-K2");
}

} // namespace
