/*
 * Shows the acoustic and dynamometer sensor pages in a real property sheet and checks how they
 * keep the sensor choice, the new-entry dialog, the live tick and the sensor file in step. The
 * pages read and change entries through the shared CSensor_Mgr; a second, local CSensor_Mgr then
 * loads the file to see what was truly written. Live readings arrive when CSCH_Mgr dispatches its
 * new-data key to registered callbacks. The managers must exist before a sheet is built and
 * outlive it, because closing a page writes the file through them.
 */
#include "setup/sheet/CAcuSensorPage.h"
#include "setup/sheet/CDynSensorPage.h"
#include "setup/sheet/CNewSensorDlg.h"

#include "app/session/CProfileMgr.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExCombo.h"
#include "framework/data/DataFramework.h"
#include "instrument/CDA_Mgr.h"
#include "instrument/CSCH_Mgr.h"
#include "instrument/CSensor_Mgr.h"
#include "model/test/CSensor.h"
#include "platform/sys/sync/CMutex.h"
#include "platform/ui/dialogs/CPropertySheet.h"
#include "platform/ui/dialogs/UiScript.h"
#include "support/TestOutput.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>
#include <thread>

namespace {

// The page with its live reading marked running, as its zero button will leave it.
template <class Page>
class RunningPage : public Page {
public:
    // Sets the running flag and registers the page with the scheduler, so that a dispatch of the
    // new-data key reaches it. The page itself is passed as the callback's context.
    void MarkRunning()
    {
        this->m_bRunning = 1;
        CSCH_Mgr::GetSCH_Mgr()->Register(&CBaseSensorPage::LiveTickCallback, this, CSCH_Mgr::kKeyNewData);
    }
    void ProcessZeroData() override { ++m_nTicks; }
    int m_nTicks = 0;
};

class SensorPagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = testsupport::FreshDir("sensor-pages-" + std::to_string(::getpid()));
        InitDataFramework();
        m_prefs = CProfileMgr::CreateProfileMgr(m_dir + "/brindlemark.ini");
        CSCH_Mgr::CreateSCH_Mgr();
        CDA_Mgr::CreateDA_Mgr();
        m_sensors = CSensor_Mgr::CreateSensor_Mgr();
        ASSERT_TRUE(m_sensors->SetPath(m_dir));
    }
    // The sheet holds plain pointers to the pages, so it goes first and the pages after it. The
    // managers follow in reverse order of creation, since a closing page still writes through the
    // sensor manager.
    void TearDown() override
    {
        if (m_sheet)
            m_sheet->DestroyWindow();
        m_sheet.reset();
        m_pages.clear();
        CSensor_Mgr::DeleteSensor_Mgr();
        CDA_Mgr::DeleteDA_Mgr();
        CSCH_Mgr::DeleteSCH_Mgr();
        CProfileMgr::DeleteProfileMgr();
        ShutdownDataFramework();
    }
    // Both pages in one sheet, the first in front.
    template <class A, class B>
    void Show()
    {
        m_pages.push_back(std::make_unique<A>());
        m_pages.push_back(std::make_unique<B>());
        ShowPages();
    }
    void ShowPages()
    {
        m_sheet = std::make_unique<CPropertySheet>(std::string("Setup"));
        // The order in m_pages is the tab order, so Page(i) and SetActivePage(i) mean the same
        // page.
        for (auto& page : m_pages)
            m_sheet->AddPage(page.get());
        ASSERT_TRUE(m_sheet->Create(nullptr));
        m_sheet->GetWidget()->resize(900, 560);
        m_sheet->GetWidget()->show();
        QApplication::processEvents();
    }
    CBaseSensorPage* Page(int i) const { return static_cast<CBaseSensorPage*>(m_pages[static_cast<size_t>(i)].get()); }
    // Picks the line of the combo as the operator would.
    static void Choose(CBaseSensorPage* page, const std::string& shown)
    {
        auto* combo = dynamic_cast<CExCombo*>(page->GetDlgItem(CBaseSensorPage::IDC_SENSOR));
        ASSERT_NE(combo, nullptr);
        const int index = combo->FindStringExact(-1, shown);
        ASSERT_GE(index, 0) << shown;
        // Setting the line in code is followed by an explicit CBN_SELCHANGE, as that message tells
        // the page of an operator's pick.
        combo->SetCurSel(index);
        combo->NotifyParent(CBN_SELCHANGE);
    }
    static void Save(QWidget* widget, const std::string& name)
    {
        const std::filesystem::path dir = std::filesystem::path(testsupport::OutputDir()) / "sensors";
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(widget->grab().toImage().save(QString::fromStdString((dir / (name + ".png")).string())));
    }

    std::string m_dir;
    CProfileMgr* m_prefs = nullptr;
    CSensor_Mgr* m_sensors = nullptr;
    std::vector<std::unique_ptr<CPropertyPage>> m_pages;
    std::unique_ptr<CPropertySheet> m_sheet;
};

TEST_F(SensorPagesTest, TheListOffersNoneAndTheKindsEntries)
{
    Show<CAcuSensorPage, CDynSensorPage>();
    EXPECT_EQ(Page(0)->GetShownList(), std::vector<std::string>{"NONE"});
    Save(m_sheet->GetWidget(), "CAcuSensorPage-NoEntries");
    // Show appends to m_pages. Without this clearing, Page(0) would still be the old acoustic
    // page.
    m_sheet->DestroyWindow();
    m_sheet.reset();
    m_pages.clear();

    m_sensors->CreateSensor("PT2500", "QF");
    m_sensors->CreateSensor("HT0021", "DYNA");
    m_sensors->CreateSensor("PRT1234", "DYNA");
    // Chosen before the sheet is built, so the page has to open with PRT1234; PT2500 is a QF entry
    // and must stay out of the DYNA list.
    m_sensors->SelectSensor("DYNA", "PRT1234");
    Show<CDynSensorPage, CAcuSensorPage>();
    CBaseSensorPage* dyn = Page(0);
    EXPECT_EQ(dyn->GetShownList(), (std::vector<std::string>{"NONE", "HT0021", "PRT1234"}));
    ASSERT_NE(dyn->GetSensor(), nullptr);
    EXPECT_EQ(dyn->GetSensor()->GetSerialNumber(), "PRT1234");
    EXPECT_EQ(dyn->GetDlgItem(CBaseSensorPage::IDC_ZERO)->GetWindowText(),
              "ALT-&3 Attach Transducer and Verify Transducer Output");
    Save(m_sheet->GetWidget(), "CDynSensorPage-PRT");

    // "NONE" removes the kind's choice; the next activation shows no sensor.
    Choose(dyn, "NONE");
    EXPECT_EQ(dyn->GetSensor(), nullptr);
    EXPECT_EQ(m_sensors->GetSelectedSensorName("DYNA"), "");
    EXPECT_FALSE(dyn->GetDlgItem(CBaseSensorPage::IDC_ZERO)->IsWindowEnabled());
    ASSERT_TRUE(m_sheet->SetActivePage(1));
    ASSERT_TRUE(m_sheet->SetActivePage(0));
    EXPECT_EQ(dyn->GetSensor(), nullptr);
    Choose(dyn, "HT0021");
    EXPECT_EQ(m_sensors->GetSelectedSensorName("DYNA"), "HT0021");
}

TEST_F(SensorPagesTest, ANewEntryIsChosenAtOnceAndCancelChangesNothing)
{
    Show<CDynSensorPage, CAcuSensorPage>();
    CBaseSensorPage* dyn = Page(0);
    UiScript script;
    script.QueueDialog([](CDialog& dlg) {
        dlg.SetDlgItemText(CNewSensorDlg::IDC_SERIAL, " ht0021 ");
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    // The handler is already queued, so the dialog opened by this button is answered inside the
    // call and the new entry can be checked straight after it.
    dyn->SendMessage(WM_COMMAND, MAKEWPARAM(CBaseSensorPage::IDC_CREATE, BN_CLICKED), 0);
    ASSERT_NE(dyn->GetSensor(), nullptr);
    EXPECT_EQ(dyn->GetSensor()->GetSerialNumber(), "HT0021");
    EXPECT_EQ(dyn->GetSensor()->GetType(), "DYNA");
    EXPECT_EQ(m_sensors->GetSelectedSensorName("DYNA"), "HT0021");
    EXPECT_EQ(dyn->GetShownList(), (std::vector<std::string>{"NONE", "HT0021"}));

    script.QueueDialog([](CDialog& dlg) { dlg.EndDialog(IDCANCEL); });
    dyn->SendMessage(WM_COMMAND, MAKEWPARAM(CBaseSensorPage::IDC_CREATE, BN_CLICKED), 0);
    EXPECT_EQ(m_sensors->GetSelectedSensorName("DYNA"), "HT0021");
    EXPECT_EQ(dyn->GetShownList().size(), 2u);
}

TEST_F(SensorPagesTest, LeavingWhileLiveStopsOnlyItsTickAndWritesTheFile)
{
    m_sensors->CreateSensor("PT2500", "QF");
    m_sensors->SelectSensor("QF", "PT2500");
    m_pages.push_back(std::make_unique<RunningPage<CAcuSensorPage>>());
    m_pages.push_back(std::make_unique<CDynSensorPage>());
    ShowPages();
    auto* acu = static_cast<RunningPage<CAcuSensorPage>*>(m_pages[0].get());
    static int otherCalls = 0;
    int other = 0;
    // The address of the local other identifies this second registration. It must survive the
    // page's leaving, and it is taken off at the end before the local goes away.
    CSCH_Mgr::GetSCH_Mgr()->Register([](void*) { ++otherCalls; }, &other, CSCH_Mgr::kKeyNewData);
    acu->MarkRunning();
    CSCH_Mgr::GetSCH_Mgr()->Dispatch(CSCH_Mgr::kKeyNewData);
    EXPECT_EQ(acu->m_nTicks, 1);

    // Another page's hold on the shared lock skips the tick.
    {
        // The lock has the page's name, which makes it the one OnLiveTick tries to take. It is
        // held on another thread, since a Windows mutex would let its own thread lock it again.
        CMutex held(false, "CAcuSensorPage");
        std::thread holder([&] {
            ASSERT_TRUE(held.Lock(0));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            held.Unlock();
        });
        // By 30 ms the holder should have the lock, and it keeps it for 100 ms, so the tick below
        // falls inside the hold.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        acu->OnLiveTick();
        holder.join();
    }
    EXPECT_EQ(acu->m_nTicks, 1);

    // Whatever the file held before is removed, so the file loaded below can only come from
    // leaving the page.
    std::filesystem::remove(m_sensors->GetFilePath());
    ASSERT_TRUE(m_sheet->SetActivePage(1));
    EXPECT_FALSE(acu->IsRunning());
    EXPECT_EQ(CSCH_Mgr::GetSCH_Mgr()->GetCount(), 1) << "the other window keeps its registration";
    EXPECT_EQ(acu->GetDlgItem(CBaseSensorPage::IDC_ZERO)->GetWindowText(), "[Alt-&3]  Obtain Zero Offset");
    // What was written is what the manager holds.
    CSensor_Mgr reread;
    ASSERT_TRUE(reread.SetPath(m_dir));
    ASSERT_EQ(reread.Load(), 1);
    EXPECT_NE(reread.FindSensor("PT2500"), nullptr);
    EXPECT_EQ(reread.GetSelectedSensorName("QF"), "PT2500");
    CSCH_Mgr::GetSCH_Mgr()->Unregister(nullptr, &other);
}

// A new entry is written when the page ends, also when the sheet goes with the page in front.
TEST_F(SensorPagesTest, ClosingTheSheetWithThePageInFrontWritesTheFile)
{
    Show<CAcuSensorPage, CDynSensorPage>();
    UiScript script;
    script.QueueDialog([](CDialog& dlg) {
        dlg.SetDlgItemText(CNewSensorDlg::IDC_SERIAL, "PT3000");
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    Page(0)->SendMessage(WM_COMMAND, MAKEWPARAM(CBaseSensorPage::IDC_CREATE, BN_CLICKED), 0);
    ASSERT_NE(Page(0)->GetSensor(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(m_sensors->GetFilePath())) << "a new entry is kept at once";
    // Creating the entry already wrote the file. Removing it leaves the closing of the sheet as
    // the one step that can bring it back.
    std::filesystem::remove(m_sensors->GetFilePath());
    m_sheet->DestroyWindow();
    m_sheet.reset();
    m_pages.clear();

    CSensor_Mgr reread;
    ASSERT_TRUE(reread.SetPath(m_dir));
    ASSERT_EQ(reread.Load(), 1);
    EXPECT_NE(reread.FindSensor("PT3000"), nullptr);
    EXPECT_EQ(reread.GetSelectedSensorName("QF"), "PT3000");
}

// The first transducers of a first start go into a folder that is not there yet; one that
// cannot be made (here a file stands where its parent should be) is told like any failed save.
TEST_F(SensorPagesTest, ANewEntryIsWrittenIntoAMissingFolderAndAFailedWriteIsTold)
{
    // SetPath accepts a folder that does not exist; the first write has to make it.
    const std::string fresh = m_dir + "/workspace-not-yet";
    ASSERT_TRUE(m_sensors->SetPath(fresh));
    Show<CDynSensorPage, CAcuSensorPage>();
    UiScript script;
    // Goes through the widgets with key presses and mouse clicks, unlike the sent messages of the
    // tests above; the dialog is shown first so that this input meets a visible window.
    auto create = [&](const char* serial) {
        script.QueueDialog([serial](CDialog& dlg) {
            dlg.GetWidget()->show();
            QTest::keyClicks(dlg.GetDlgItem(CNewSensorDlg::IDC_SERIAL)->GetWidget(), serial);
            QTest::mouseClick(dlg.GetDlgItem(IDOK)->GetWidget(), Qt::LeftButton);
        });
        QTest::mouseClick(Page(0)->GetDlgItem(CBaseSensorPage::IDC_CREATE)->GetWidget(), Qt::LeftButton);
    };
    create("HT0031");
    ASSERT_NE(Page(0)->GetSensor(), nullptr);
    // front() needs a box to exist. That holds, as gtest builds the message only when the check
    // fails, that is when there is one.
    EXPECT_TRUE(script.Boxes().empty()) << script.BoxTexts().front();
    CSensor_Mgr reread;
    ASSERT_TRUE(reread.SetPath(fresh));
    ASSERT_EQ(reread.Load(), 1);
    EXPECT_NE(reread.FindSensor("HT0031"), nullptr);

    {
        // An empty file with the name of the parent folder; the block closes it at once. The
        // folder blocked/sensors can then not be created beneath it.
        std::ofstream blocker(m_dir + "/blocked");
    }
    // Still succeeds, so the bad path comes to light only at the write that creating HT0032
    // causes.
    ASSERT_TRUE(m_sensors->SetPath(m_dir + "/blocked/sensors"));
    create("HT0032");
    ASSERT_EQ(script.Boxes().size(), 1u);
    const std::string box = script.BoxTexts()[0];
    EXPECT_EQ(box.rfind("Unable to save " + m_sensors->GetFilePath() + ": ", 0), 0u) << box;
    EXPECT_NE(box.find("have not been saved"), std::string::npos) << box;
    EXPECT_NE(m_sensors->FindSensor("HT0032"), nullptr) << "the entry stays in memory";
    // Leaving the page fails again: told once, not at every step.
    ASSERT_TRUE(m_sheet->SetActivePage(1));
    EXPECT_EQ(script.Boxes().size(), 1u);
}

} // namespace
