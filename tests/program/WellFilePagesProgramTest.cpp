// The well-data pages in the running program: the base-well-file sheet the view builds over a
// base well file the program wrote, values typed in SI units on its pages, saved from a page
// and read back from the file.
#include "ProgramTestUtil.h"

#include "../welleditor/DialogDriver.h"

#include "app/session/CMode_Mgr.h"
#include "app/session/CProfileMgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CkovView.h"
#include "app/sheets/CWFBasePropertySheet.h"
#include "model/well/CWellData.h"
#include "platform/ui/controls/CButton.h"
#include "platform/ui/controls/CTabCtrl.h"
#include "welldata/CWellDataDO_Mgr.h"
#include "welleditor/pages/CConditionsPage.h"
#include "welleditor/guide/CDataGuidePage.h"
#include "welleditor/pages/CDravPage.h"
#include "welleditor/pages/CElectricEquipPage.h"
#include "welleditor/pages/CGeneralPage.h"
#include "welleditor/pages/CPLiftConditionsPage.h"
#include "welleditor/pages/CPLiftSurfaceEqpPage.h"
#include "welleditor/pages/CPLiftWellborePage.h"
#include "welleditor/pages/CSubsurface.h"
#include "welleditor/pages/CWellborePage.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace dialogdriver;

// Types metric values into the pages of a base well file sheet and checks that the record and the
// reopened file hold them in feet. Start must run first, because it launches the program and fills
// the pointers that OpenWell uses; OpenWell then prepares the record and shows the sheet. Show
// finds a page by its class and makes it active, so moving between pages also runs whatever the
// page being left does. After saving and reopening, the tests call ShowSheet and look their pages
// up again before reading the controls.
class WellFilePagesProgram : public ::testing::Test {
protected:
    void Start(const char* name)
    {
        run = std::make_unique<programtest::StartedProgram>(name, std::vector<std::string>{}, QDate(2026, 6, 1),
                                                            CMode_Mgr::kAcquireMode);
        ASSERT_EQ(run->started, 1);
        frame = run->app->GetMainFrame();
        session = CSession_Mgr::GetSession_Mgr();
        catalogue = CWellDataDO_Mgr::GetWellDataDO_Mgr();
        ASSERT_TRUE(files::CreateFolder(files::WorkspaceFolder() + "MyWells"));
    }
    void TearDown() override
    {
        // run is null if Start never got as far as creating the program. ExitInstance is called
        // here, before the fixture's destruction releases run.
        if (run)
            run->app->ExitInstance();
    }
    // A base well file of the method, opened, its sheet shown in SI units.
    void OpenWell(const std::string& name, const std::string& method)
    {
        ASSERT_EQ(session->NewWellFile(name), 1);
        ASSERT_EQ(session->OpenWellFile(), 1);
        // The lift method goes into the record before ShowSheet, so the sheet is built over a
        // record that already has it. The tests look for different page classes depending on this
        // text.
        session->GetWellData()->m_strArtLiftType = method;
        catalogue->SetUnitsSI();
        // Set before the sheet is built, as the rod pump test goes on to look for CDravPage.
        CProfileMgr::GetProfileMgr()->SetShowDravModule(1);
        ShowSheet();
    }
    void Command(UINT id)
    {
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
        // Three rounds leave room for messages that are posted while an earlier round is being
        // handled.
        for (int i = 0; i < 3; ++i)
            PumpPostedMessages();
    }
    // Builds the Base Wellfile step's sheet anew.
    void ShowSheet()
    {
        // Goes to the neighbouring step first, so that the next command enters the wanted step
        // afresh instead of finding it already current.
        Command(CMainFrame::ID_KEY_F2 + 2);
        Command(CMainFrame::ID_KEY_F2 + 1);
        // The cast gives null when the view shows another kind of sheet. Page pointers taken from
        // the previous sheet should not be used after this.
        sheet = dynamic_cast<CWFBasePropertySheet*>(frame->GetView()->GetSheet());
        ASSERT_NE(sheet, nullptr);
    }
    // Tries each recorded page with dynamic_cast and activates the first that matches. With no
    // match it records a failure and returns null, so callers check the pointer before typing.
    template <class Page>
    Page* Show()
    {
        for (int i = 0; i < sheet->GetRecordedCount(); ++i)
            if (auto* page = dynamic_cast<Page*>(sheet->GetRecordedPage(i))) {
                sheet->SetActivePage(i);
                QApplication::processEvents();
                return page;
            }
        ADD_FAILURE() << "no such page";
        return nullptr;
    }
    // Unlike Show, this leaves the active page alone and reports a missing page as -1 without
    // failing the test.
    template <class Page>
    int Index() const
    {
        for (int i = 0; i < sheet->GetRecordedCount(); ++i)
            if (dynamic_cast<Page*>(sheet->GetRecordedPage(i)))
                return i;
        return -1;
    }
    // Tests pass a result of Index here, which relies on tabs and recorded pages having the same
    // order.
    int Image(int tab) const { return sheet->GetTabControl()->GetItemImage(tab); }
    // strtod stops at the first character that is not part of a number and gives 0 for text
    // without one.
    static double Number(CDialog& d, int id) { return std::strtod(Text(d, id).c_str(), nullptr); }

    std::unique_ptr<programtest::StartedProgram> run;
    CMainFrame* frame = nullptr;
    CSession_Mgr* session = nullptr;
    CWellDataDO_Mgr* catalogue = nullptr;
    CWFBasePropertySheet* sheet = nullptr;
};

// Metres in one foot. Dividing metres by it gives the stored feet: 1500 / 0.3048 is about 4921.26.
constexpr double kFt = 0.3048;

TEST_F(WellFilePagesProgram, ARodPumpWellTypedInSiUnitsIsSavedInStorageUnits)
{
    Start("wellfile_pages_rodpump");
    OpenWell("Pages 1", "Rod Pump");
    auto* general = Show<CGeneralPage>();
    ASSERT_NE(general, nullptr);
    Type(*general, CGeneralPage::IDC_LEASE, "South Block");
    auto* wellbore = Show<CWellborePage>();
    ASSERT_NE(wellbore, nullptr);
    Type(*wellbore, CWellborePage::IDC_PUMP_DEPTH, "1500");
    // Checked before any save: typing alone must already have put the converted value in the
    // session's record.
    EXPECT_NEAR(session->GetWellData()->m_pdoPumpDepth, 1500 / kFt, 1e-3) << "stored in feet";
    EXPECT_DOUBLE_EQ(Number(*wellbore, CWellborePage::IDC_PUMP_DEPTH), 1500) << "shown in metres";
    // Queued before Show, because the box comes up while Show is still switching pages.
    run->script.QueueAnswer(IDOK);  // the rod-length note on leaving
    auto* conditions = Show<CConditionsPage>();
    ASSERT_NE(conditions, nullptr);
    Type(*conditions, CConditionsPage::IDC_DATUM_DEPTH, "1600");
    auto* drav = Show<CDravPage>();
    ASSERT_NE(drav, nullptr);
    Type(*drav, CDravPage::IDC_NET_PAY, "12");
    Click(*drav, CDravPage::IDC_INCLUDE);
    EXPECT_EQ(session->GetWellData()->GetIncludeDravInReport(), 1);

    // Printed with the box checked: the well data and the pressure-transient page.
    CkovView* view = frame->GetView();
    const std::string folder = testsupport::SharedDir("wellfile-lift");
    const std::string pdf = folder + "/WellDataPrintout-TwoPages.pdf";
    // The output path is set before the print command is sent. The later print uses another name,
    // so both documents are kept.
    view->SetPrintFile(pdf);
    Command(CMainFrame::ID_FILE_PRINT);
    EXPECT_EQ(view->GetLastPagesPrinted(), 2);

    // Save is pressed on this page only, yet the lease, pump depth and datum depth typed on other
    // pages are expected in the file too.
    Press(*drav, CWFBasePropertyPage::IDC_SAVE);
    ASSERT_EQ(session->OpenWellFile(), 1);
    const CWellData* saved = session->GetWellData();
    EXPECT_EQ(saved->m_strLease, "South Block");
    EXPECT_NEAR(saved->m_pdoPumpDepth, 1500 / kFt, 1e-3);
    EXPECT_NEAR(saved->m_pdoDatumDepth, 1600 / kFt, 1e-3);
    EXPECT_NEAR(saved->m_pdoNetPay, 12 / kFt, 1e-3);
    // The flag was 1 just before the save, so the 0 shows that reopening does not bring the choice
    // back.
    EXPECT_EQ(saved->GetIncludeDravInReport(), 0) << "the report choice lasts one opening";

    ShowSheet();
    // Looked up again because ShowSheet has built a new sheet; the earlier drav pointer belonged
    // to the old one.
    drav = Show<CDravPage>();
    EXPECT_DOUBLE_EQ(Number(*drav, CDravPage::IDC_NET_PAY), 12);
    EXPECT_EQ(dynamic_cast<CButton*>(drav->GetDlgItem(CDravPage::IDC_INCLUDE))->GetCheck(), BST_UNCHECKED);
    const std::string one = folder + "/WellDataPrintout-OnePage.pdf";
    view->SetPrintFile(one);
    Command(CMainFrame::ID_FILE_PRINT);
    // The same command gave two pages while the box was checked; with it cleared, the
    // pressure-transient page drops out.
    EXPECT_EQ(view->GetLastPagesPrinted(), 1);
}

TEST_F(WellFilePagesProgram, APlungerLiftWellTypedInSiUnitsIsSavedInStorageUnits)
{
    Start("wellfile_pages_plunger");
    OpenWell("Lift 1", "Plunger Lift");
    auto* surface = Show<CPLiftSurfaceEqpPage>();
    ASSERT_NE(surface, nullptr);
    TypeAndLeave(*surface, CPLiftSurfaceEqpPage::IDC_FLOW_LENGTH, "300");
    auto* wellbore = Show<CPLiftWellborePage>();
    ASSERT_NE(wellbore, nullptr);
    // The intake depth is kept in m_pdoPumpDepth, the field that the rod pump test fills from its
    // pump depth. 2000 m is stored as about 6561.68 ft.
    Type(*wellbore, CPLiftWellborePage::IDC_INTAKE, "2000");
    EXPECT_DOUBLE_EQ(Number(*wellbore, CPLiftWellborePage::IDC_INTAKE), 2000);
    auto* conditions = Show<CPLiftConditionsPage>();
    ASSERT_NE(conditions, nullptr);
    Type(*conditions, CPLiftConditionsPage::IDC_DATUM_DEPTH, "2100");
    Press(*conditions, CWFBasePropertyPage::IDC_SAVE);

    ASSERT_EQ(session->OpenWellFile(), 1);
    const CWellData* saved = session->GetWellData();
    EXPECT_NEAR(saved->m_pdoFlowLineLength, 300 / kFt, 1e-3);
    EXPECT_NEAR(saved->m_pdoPumpDepth, 2000 / kFt, 1e-3);
    EXPECT_NEAR(saved->m_pdoDatumDepth, 2100 / kFt, 1e-3);
    ShowSheet();
    conditions = Show<CPLiftConditionsPage>();
    // Goes the whole way round: 2100 m is saved as about 6889.76 ft and must show as 2100 again on
    // a newly built page.
    EXPECT_DOUBLE_EQ(Number(*conditions, CPLiftConditionsPage::IDC_DATUM_DEPTH), 2100);
}

TEST_F(WellFilePagesProgram, AnEspWellWithItsGuideIsSavedAndReadBack)
{
    Start("wellfile_pages_esp");
    OpenWell("Esp 1", "Electrical Submersible Pump");
    auto* guide = Show<CDataGuidePage>();
    ASSERT_NE(guide, nullptr);
    // One picture is clicked, which is why one guide analysis is expected after the file is
    // reopened.
    guide->OnPictureClicked(1262);  // IPR
    auto* subsurface = Show<CSubsurface>();
    ASSERT_NE(subsurface, nullptr);
    Type(*subsurface, CSubsurface::IDC_PUMP_DEPTH, "1200");
    // The tab is found through its page class, so the check does not depend on a fixed tab number.
    // Its image is 1 at this point and must be 2 once the electric page has been shown and filled
    // in.
    EXPECT_EQ(Image(Index<CSubsurface>()), 1);
    auto* electric = Show<CElectricEquipPage>();
    ASSERT_NE(electric, nullptr);
    Type(*electric, CElectricEquipPage::IDC_MOTOR_LENGTH, "9");
    EXPECT_EQ(Image(Index<CSubsurface>()), 2) << "the subsurface tab holds IPR's fields";
    Press(*electric, CWFBasePropertyPage::IDC_SAVE);

    ASSERT_EQ(session->OpenWellFile(), 1);
    const CWellData* saved = session->GetWellData();
    EXPECT_EQ(saved->GetGuideAnalysisCount(), 1);
    EXPECT_NEAR(saved->m_pdoPumpDepth, 1200 / kFt, 1e-3);
    // Equipment lengths are converted like depths: 9 m is stored as about 29.53 ft.
    EXPECT_NEAR(saved->m_pdoMotorLength, 9 / kFt, 1e-3);
    ShowSheet();
    electric = Show<CElectricEquipPage>();
    EXPECT_DOUBLE_EQ(Number(*electric, CElectricEquipPage::IDC_MOTOR_LENGTH), 9);
}

}  // namespace
