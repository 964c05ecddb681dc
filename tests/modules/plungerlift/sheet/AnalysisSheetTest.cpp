// The plunger-lift analysis sheet on a recorded test: Raw Data and the six analysis pages
// (shown by name until their screens exist), the reset cascade, and the save on closing, with
// pictures under test-output/plift/ (plift_anal_*.png).
#include "../PLiftFixture.h"

#include "app/session/CDataSet_Mgr.h"
#include "app/sheets/CMessagePage.h"
#include "model/test/CDataSet.h"
#include "model/test/CTest.h"
#include "modules/plungerlift/acquisition/CPLiftAllChannelsPage.h"
#include "modules/plungerlift/sheet/CPLiftModuleAnalSheet.h"
#include "modules/plungerlift/sheet/PLiftPageRegistry.h"

#include <QImage>
#include <QWidget>

using namespace plifttest;

namespace {

// Fixture for a recorded test shown in the analysis sheet. A test calls Record first if it wants
// data, then Open; the sheet stays in the member until Close. The helpers that use ASSERT_ macros
// return void because those macros need it.
class PLiftAnalysisSheet : public PLiftFixture {
protected:
    void TearDown() override
    {
        // The sheet goes before the base fixture takes down the session and manager it was working
        // with.
        Close();
        PLiftFixture::TearDown();
    }
    // Two minutes recorded and saved in the session's data set.
    void Record()
    {
        manager->CreateTest();
        manager->PrepareAcqSets();
        manager->BeginAcquisition();
        // Each pass feeds three samples and processes them at once: i runs 0, 3, ... 3597, so 1200
        // passes give 3600 samples, the total the tests below count on.
        for (int64_t i = 0; i < 3600; i += 3) {
            Feed(i, 3);
            manager->ProcessData();
        }
        manager->StopDevice();
        manager->SetCompleted();
        ASSERT_EQ(session->SaveDataSet(0, 0), 1);
    }
    void Open()
    {
        sheet = std::make_unique<CPLiftModuleAnalSheet>(nullptr, 0);
        ASSERT_TRUE(sheet->Create(nullptr));
        sheet->GetWidget()->resize(900, 640);
        sheet->GetWidget()->show();
    }
    void Close()
    {
        // A test may close the sheet itself and TearDown closes again; the empty pointer makes the
        // second call do nothing.
        if (!sheet)
            return;
        sheet->DestroyWindow();
        sheet.reset();
    }
    void Save(const std::string& name)
    {
        const QImage image = sheet->GetWidget()->grab().toImage();
        ASSERT_TRUE(image.save(QString::fromStdString(testsupport::SharedDir("plift") + "/" + name)));
    }
    std::unique_ptr<CPLiftModuleAnalSheet> sheet;
};

} // namespace

TEST_F(PLiftAnalysisSheet, RawDataAndTheSixPagesByName)
{
    Record();
    Open();
    // Raw Data sits at index 0 and the six analysis pages at 1 to 6.
    ASSERT_EQ(sheet->GetPageCount(), 7);
    ASSERT_NE(sheet->GetAnalysis(), nullptr);
    EXPECT_NE(sheet->GetAnalysis()->GetGroup(), nullptr);  // the pages' data objects
    CPLiftAllChannelsPage* raw = sheet->GetRawDataPage();
    ASSERT_NE(raw, nullptr);
    sheet->SetActivePage(0);
    EXPECT_EQ(raw->GetTotal(), 3600);
    // The window is as wide as the whole recording, so all 3600 samples are in view.
    EXPECT_EQ(raw->GetWindowWidth(), 3600);
    EXPECT_FALSE(raw->GetDlgItem(CPLiftAcqBasePage::IDC_START)->IsWindowVisible());
    Save("plift_anal_rawdata.png");
    const char* names[] = {"select_cycle", "cycle_limits", "plunger_fall", "gas_properties", "cycle_analysis", "plots"};
    // The name arrays have no entry for Raw Data, so page i goes with entry i - 1: page 1 is
    // "select_cycle", page 6 is "plots".
    for (int i = 1; i < 7; ++i) {
        auto* page = dynamic_cast<CMessagePage*>(sheet->GetPageAt(i));
        ASSERT_NE(page, nullptr) << i;
        EXPECT_EQ(page->m_strHeading, PLiftPageRegistry::Pages()[static_cast<size_t>(i - 1)].title);
        sheet->SetActivePage(i);
        Save(std::string("plift_anal_") + names[i - 1] + ".png");
    }
}

TEST_F(PLiftAnalysisSheet, TheResetCascadeClearsTheLaterPagesInOrder)
{
    Record();
    std::vector<std::string> refreshed;
    // With no maker the page is still shown by name; only the refresh callback is installed, to
    // log the order of the calls.
    PLiftPageRegistry::Add("CPLiftSelectCyclePage", {nullptr, [&](CBase_Page&) { refreshed.push_back("select"); }});
    PLiftPageRegistry::Add("CPLiftPlotsPage", {nullptr, [&](CBase_Page&) { refreshed.push_back("plots graph"); }});
    Open();
    CPLiftTestAnalysis& a = *sheet->GetAnalysis();
    // Fills the analysis with values a reset has to clear. It runs again before the second reset,
    // so that one doesn't start from what the first left behind.
    auto work = [&] {
        a.SetMarkerBIndex(1200);
        a.SetMarkerCIndex(3000);
        a.SetMarker3Index(1500);
        a.SetMarker4Index(2000);
        a.InsertCollar(std::make_unique<CCollarMarker>("1", "*", 1300, 30.0));
        a.InsertEcho(std::make_unique<CEchoMarker>("e", "*", 1310, 30.0));
        a.m_nSGMethod = 0;
        a.m_dTubingPressure = 120.0;
    };
    work();
    sheet->ResetGasPropertiesPage();
    EXPECT_TRUE(a.GetEchoes().empty());
    EXPECT_EQ(a.m_nSGMethod, 2);
    EXPECT_EQ(a.GetCollars().size(), 1u);  // kept
    EXPECT_EQ(a.GetMarker3Index(), 1500);
    EXPECT_EQ(a.m_dTubingPressure, kMissingValue);

    work();
    sheet->ResetAfterSelectCycle();
    // The list is never emptied, so this also shows that neither opening the sheet nor the gas
    // properties reset refreshed these two pages.
    EXPECT_EQ(refreshed, (std::vector<std::string>{"select", "plots graph"}));
    EXPECT_FALSE(a.IsMarkerBSet());
    // Half of the 3600 samples.
    EXPECT_EQ(a.GetMarkerAIndex(), 1800);  // back in the middle
    EXPECT_FALSE(a.IsMarker3Set() || a.IsMarker4Set());
    EXPECT_TRUE(a.GetCollars().empty());
    EXPECT_TRUE(a.GetEchoes().empty());
    EXPECT_EQ(a.m_dTubingPressure, kMissingValue);
    EXPECT_EQ(a.m_dAvgPBHP, kMissingValue);
    // The callbacks refer to the local list, so they are removed before it goes out of scope;
    // TearDown closes the sheet only later.
    PLiftPageRegistry::Remove("CPLiftSelectCyclePage");
    PLiftPageRegistry::Remove("CPLiftPlotsPage");
}

TEST_F(PLiftAnalysisSheet, AMarkerMovedBeforeClosingIsInTheFile)
{
    Record();
    Open();
    // Record has already saved the data set, so 2500 can reach the file only through the closing.
    sheet->GetAnalysis()->SetMarkerBIndex(2500);
    Close();
    // The name is taken while the data set is still loaded, before the reset.
    const std::string file = dir + "MyWells/" + session->GetDataSet_Mgr()->GetFileName();
    manager->Reset();
    ASSERT_EQ(session->OpenDataSetPath(file), 1);
    CTest* test = session->GetDataSet()->FindTest("PLUNGER_LIFT", "PLIFT");
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(dynamic_cast<CPLiftTestAnalysis*>(test->GetTestAnalysis())->GetMarkerBIndex(), 2500);
}

TEST_F(PLiftAnalysisSheet, WithoutADataSetOnlyIncomplete)
{
    Open();
    EXPECT_EQ(sheet->GetPageCount(), 1);
    // Comparing the whole list means exactly one box was shown.
    EXPECT_EQ(script.BoxTexts(), (std::vector<std::string>{CPLiftModuleAnalSheet::kDataSetUnavailable}));
}

// What a test installs goes when it ends; what was registered before it stays registered.
TEST(PLiftInstallGuardTest, PutsBackThePagesFoundAndDropsThoseAdded)
{
    PLiftInstallGuard outer;
    std::vector<std::string> made;
    // The maker notes its name and returns no page. The name is captured by value because the
    // parameter is gone by the time the entry runs.
    const auto maker = [&](const char* name) {
        return PLiftPageRegistry::Entry{[&made, name] {
                                            made.push_back(name);
                                            return std::unique_ptr<CBase_Page>();
                                        },
                                        nullptr};
    };
    PLiftPageRegistry::Add("CPLiftPlotsPage", maker("plots"));
    {
        PLiftInstallGuard inner;
        PLiftPageRegistry::Remove("CPLiftPlotsPage");
        PLiftPageRegistry::Add("CPLiftSelectCyclePage", maker("select"));
    }
    // Asks for every registered page. A "select" left behind would add a second name, and a
    // "plots" not put back would leave the list empty.
    for (const PLiftPageRegistry::Page& page : PLiftPageRegistry::Pages())
        (void)PLiftPageRegistry::Make(page.className);
    EXPECT_EQ(made, (std::vector<std::string>{"plots"}));
}
