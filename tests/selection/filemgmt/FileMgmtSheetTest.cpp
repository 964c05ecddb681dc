// The Base Wellfile and Data File sheets: their management pages over real files, and which
// well-data pages they ask the well-file editor for.
#include "../SelectionFixture.h"

#include "selection/datasets/CBaseDataSetDlg.h"
#include "selection/filemgmt/CDataSetMgmtPage.h"
#include "selection/filemgmt/CDataSetSheet.h"
#include "selection/wellfile/CNewWellFileDlg.h"
#include "selection/filemgmt/CWellFileMgmtPage.h"
#include "selection/filemgmt/CWellFileSheet.h"

#include "app/session/CMode_Mgr.h"
#include "app/session/CProfileMgr.h"
#include "app/sheets/CWFBasePropertyPage.h"
#include "app/sheets/WellDataPages.h"
#include "instrument/CBaseDrvr.h"
#include "instrument/CDA_Mgr.h"
#include "instrument/CDriverRegistry.h"
#include "platform/ui/resources/StringTable.h"
#include "platform/ui/dialogs/UiScript.h"
#include "support/UiTestUtil.h"
#include "support/SheetPages.h"

#include <QImage>
#include <QWidget>

#include <array>

namespace {

// Serves both as the set of names SetUp registers and TearDown removes, and as the source of the
// caption ids: the position of a name is added to kFirstStubCaption, so CGeneralPage gets 9400 and
// CDravPage, at position 10, gets 9410.
const std::vector<std::string> kWellDataPages{
    "CGeneralPage", "CDataGuidePage", "CSubsurface", "CElectricEquipPage", "CConditionsPage",
    "CPLiftSurfaceEqpPage", "CPLiftWellborePage", "CPLiftConditionsPage", "CSurfaceEqpPumpUnitPage",
    "CWellborePage", "CDravPage"};
// The ids run on from here without a gap, one for each name in kWellDataPages, so a name added to
// that list takes one more id at the end.
constexpr UINT kFirstStubCaption = 9400;

// A well-data page standing in for the editor's: its tab reads its class name.
class StubPage : public CWFBasePropertyPage {
public:
    StubPage(UINT caption, const std::string& pageClass) : CWFBasePropertyPage(CBase_Page::kDefaultTemplate, caption)
    {
        // The two pages that the tests count as leading ones beside the management page share the
        // general page name; the other stubs keep the name the base class gives them.
        if (pageClass == "CGeneralPage" || pageClass == "CDataGuidePage")
            m_strPageName = CWFBasePropertySheet::kGeneralPageName;
    }
};

// The main window: keeps the lParam of the step messages posted to it.
class Frame : public CWnd {
public:
    // Kept in order of arrival. The tests expect -1 here when a sheet asks to be built again.
    std::vector<LPARAM> steps;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Recording does not swallow the message: it still goes on to CWnd, as every other message
        // does.
        if (message == CBasePropertySheet::kStepMessage)
            steps.push_back(lParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// An instrument that is connected once started.
class HeldDrvr : public CBaseDrvr {
public:
    explicit HeldDrvr(const WindowHandle& window) : CBaseDrvr(window) { m_bExcitationKnown = 1; }
    // Only the flag changes and no device is opened, so a test can hold an active connection
    // without hardware.
    int StartQZ() override
    {
        m_bConnectionActive = 1;
        return 1;
    }
    int StopQZ() override
    {
        m_bConnectionActive = 0;
        return 1;
    }
};

// Gives each test three logs to read: asked for the pages requested from the editor, remembered
// for what the sheet hands to its host, and frame.steps for the messages posted to the main
// window. SetUp prepares the files and the stub makers, a test opens what it needs, and Build then
// makes the sheet over that state.
class FileMgmtSheetTest : public seltest::WorkspaceFixture {
protected:
    void SetUp() override
    {
        WorkspaceFixture::SetUp();
        profile = CProfileMgr::CreateProfileMgr(ws + "brindlemark.ini");
        // With the guide and the transient module off, a sheet over an open record has five tabs:
        // File Mgmt, General and the three pages of the production method.
        profile->SetDataGuide(0);
        profile->SetShowDravModule(0);
        for (size_t i = 0; i < kWellDataPages.size(); ++i) {
            const UINT caption = kFirstStubCaption + static_cast<UINT>(i);
            // The caption text is the class name itself, so the list Tabs() returns can be
            // compared with class names directly.
            StringTable::AddMissing({{caption, kWellDataPages[i].c_str()}});
            // The maker captures this fixture and writes into asked, so it must not stay
            // registered after the fixture is gone; TearDown removes every name again.
            WellDataPages::Add(kWellDataPages[i], [this, caption, name = kWellDataPages[i]] {
                asked.push_back(name);
                return std::make_unique<StubPage>(caption, name);
            });
        }
        // The frame needs a window of its own before Build takes its handle for the host, or the
        // posted steps would have nowhere to arrive.
        frame.Own(new QWidget);
        WellFile("MyWells", "Hawk 7");
        WellFile("MyWells", "Osprey 2");
        // The stored name is kept because the tests need it later, to open the set and to look for
        // its file after a delete.
        first = DataSet("MyWells", "Hawk 7", CTime(2024, 3, 5, 10, 0, 0), "Before workover");
        // A group is chosen but no well file or data set is open; this is the state in which the
        // first test finds its management pages.
        ASSERT_EQ(session->GetWS_Mgr()->SetGroup("MyWells"), 1);
    }
    void TearDown() override
    {
        // The sheet goes before the makers and the profile it was built over. The removal below
        // also meets a name that a test has already removed, as happens with CElectricEquipPage.
        sheet.reset();
        for (const std::string& name : kWellDataPages)
            WellDataPages::Remove(name);
        CProfileMgr::DeleteProfileMgr();
        WorkspaceFixture::TearDown();
    }

    // Must run before Build, because the sheet picks its pages from the open record when it is
    // constructed. The method is set on the record in memory after opening, so the file on disk
    // does not decide which pages appear.
    void OpenWellFile(const std::string& well, const std::string& method = "Rod Pump")
    {
        session->GetBWF_Mgr()->SetFileName(well);
        ASSERT_EQ(session->OpenWellFile(), 1);
        session->GetWellData()->m_strArtLiftType = method;
    }
    void OpenDataSet(const std::string& name)
    {
        session->GetDataSet_Mgr()->SetFileName(name);
        // Written by hand in the form the page shows, with two spaces between date and time; it
        // matches the time SetUp gave the stored set.
        session->GetDataSet_Mgr()->SetCreatedText("03/05/2024  10:00:00");
        ASSERT_EQ(session->OpenDataSet(), 1);
    }

    // Any dialog or record the sheet depends on has to be ready before the call. The host is
    // attached after construction but before Create, and its last function logs mode, sheet number
    // and page instead of storing them.
    template <class Sheet>
    void Build(int mode, UINT firstPage = 0)
    {
        session->GetMode_Mgr()->SetMode(mode);
        // Cleared right before construction because the makers already run in the sheet's
        // constructor; clearing later would lose the requests.
        asked.clear();
        sheet = std::make_unique<Sheet>(nullptr, firstPage);
        sheet->SetHost(SheetHost{frame.GetSafeHwnd(), [mode] { return mode; }, [](int) { return 0; },
                                 [this](int m, int s, int p) {
                                     remembered.push_back({m, s, p});
                                     return 1;
                                 }});
        ASSERT_TRUE(sheet->Create(nullptr));
        sheet->GetWidget()->resize(760, 470);
        uitest::ShowActive(sheet->GetWidget());
    }
    std::vector<std::string> Tabs() const { return uitest::TabCaptions(*sheet); }
    // The list is filled while events are processed, so a test has to wait before touching rows.
    // It counts as finished when the list is ready and the display order holds an entry for every
    // file; after 15 seconds without that the result is false.
    static bool ScanEnded(CBaseDataSetDlg& dlg)
    {
        return uitest::WaitFor([&] { return dlg.IsListReady() && dlg.GetDisplayOrder().size() ==
                                             static_cast<size_t>(dlg.GetFileCount()); }, 15000);
    }
    // Page 0 is the management page on both sheets, whichever tab is active, so the helpers below
    // work from any page.
    CPropertyPage& Page() const { return *sheet->GetPage(0); }
    std::string Text(int id) const { return Page().GetDlgItem(id)->GetWindowText(); }
    bool Enabled(int id) const { return Page().GetDlgItem(id)->IsWindowEnabled(); }
    // SendMessage returns only when the handler is done, including any modal dialog it opens.
    // Dialogs and answers must therefore be queued in script before the press.
    void Press(int id) const { Page().SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    // The messages posted to the frame so far.
    void Deliver() const { QApplication::processEvents(); }
    void Save(const std::string& file) const
    {
        const QImage image = sheet->GetWidget()->grab().toImage();
        // Build sizes the sheet to 760 by 470, so a narrower picture means the sheet was not laid
        // out.
        EXPECT_GT(image.width(), 600);
        EXPECT_TRUE(image.save(QString::fromStdString(testsupport::OutputDir() + "/" + file)));
    }

    // Points at the instance CProfileMgr holds; TearDown deletes it through DeleteProfileMgr,
    // never through this pointer.
    CProfileMgr* profile = nullptr;
    Frame frame;
    std::unique_ptr<CWFBasePropertySheet> sheet;
    std::vector<std::string> asked;
    // Each entry is mode, sheet number and page to open. The well file sheet reports number 1 and
    // the data set sheet number 0.
    std::vector<std::array<int, 3>> remembered;
    std::string first;
    UiScript script;
};

TEST_F(FileMgmtSheetTest, WithoutARecordEachSheetHasItsManagementPageAloneAndNothingToSaveOrClose)
{
    Build<CWellFileSheet>(CMode_Mgr::kAcquireMode);
    EXPECT_EQ(Tabs(), std::vector<std::string>{"File Mgmt"});
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(Text(CWellFileMgmtPage::IDC_GROUP), "MyWells");
    EXPECT_EQ(Text(CWellFileMgmtPage::IDC_WELL), "* NO WELL SELECTED *");
    EXPECT_FALSE(Enabled(CWellFileMgmtPage::IDC_SAVE));
    EXPECT_FALSE(Enabled(CWellFileMgmtPage::IDC_CLOSE));
    EXPECT_TRUE(Enabled(CWellFileMgmtPage::IDC_NEW));
    // Only the opening sentence with its trailing space is compared, which is 48 characters; the
    // text after it may change freely.
    EXPECT_EQ(Text(1988).substr(0, 48), "Gives two options for creating a new Well File. ");
    Save("wellfiles_CWellFileMgmtPage_empty.png");

    session->GetWS_Mgr()->SetGroup("");
    Build<CDataSetSheet>(CMode_Mgr::kRecallMode);
    EXPECT_EQ(Tabs(), std::vector<std::string>{"File Mgmt"});
    EXPECT_EQ(Text(CDataSetMgmtPage::IDC_GROUP), "* NO GROUP SELECTED *");
    EXPECT_EQ(Text(CDataSetMgmtPage::IDC_WELL), "* NO WELL SELECTED *");
    // A single blank stands for no creation time; the field is not left empty.
    EXPECT_EQ(Text(CDataSetMgmtPage::IDC_CREATED), " ");
    EXPECT_FALSE(Enabled(CDataSetMgmtPage::IDC_SAVE));
    EXPECT_FALSE(Enabled(CDataSetMgmtPage::IDC_CLOSE));
    EXPECT_EQ(Text(1994), "Close current Well File.");
    EXPECT_EQ(dynamic_cast<CBase_Page&>(Page()).GetHelpContextId(), CDataSetMgmtPage::kHelpContext);
}

TEST_F(FileMgmtSheetTest, TheWellDataPagesFollowTheProductionMethodTheGuideAndTheTransientModule)
{
    const std::vector<std::string> esp{"CSubsurface", "CElectricEquipPage", "CConditionsPage"};
    const std::vector<std::string> plunger{"CPLiftSurfaceEqpPage", "CPLiftWellborePage", "CPLiftConditionsPage"};
    const std::vector<std::string> rod{"CSurfaceEqpPumpUnitPage", "CWellborePage", "CConditionsPage"};
    // Four methods share the plunger pages, and whatever is not recognised falls back to the rod
    // pages. The lower-case "gas lift" lands there too, which shows that the comparison respects
    // case.
    const std::pair<const char*, const std::vector<std::string>*> methods[] = {
        {"Electrical Submersible Pump", &esp}, {"Plunger Lift", &plunger}, {"Flowing Well (Oil)", &plunger},
        {"Flowing Well (Gas)", &plunger}, {"Gas Lift", &plunger}, {"Rod Pump", &rod},
        {"Progressive Cavity Pump", &rod}, {"Other", &rod}, {"", &rod}, {"gas lift", &rod}};
    OpenWellFile("Hawk 7");
    // Added before the loops, half of which build sheets without the guide page, so the count
    // checked afterwards shows that hiding the page does not drop the choice.
    session->GetWellData()->AddGuideAnalysis("IPR");
    for (const auto& [method, pages] : methods) {
        for (int guide : {0, 1}) {
            for (int drav : {0, 1}) {
                session->GetWellData()->m_strArtLiftType = method;
                profile->SetDataGuide(guide);
                profile->SetShowDravModule(drav);
                asked.clear();
                // Neither a host nor Create is needed, since the constructor alone chooses and
                // requests the pages.
                CWellFileSheet built(nullptr, 0);
                std::vector<std::string> expected{"CGeneralPage"};
                if (guide)
                    expected.push_back("CDataGuidePage");
                expected.insert(expected.end(), pages->begin(), pages->end());
                if (drav)
                    expected.push_back("CDravPage");
                EXPECT_EQ(asked, expected) << method << " guide " << guide << " drav " << drav;
                // The extra one is the management page, which does not come from a maker. For the
                // submersible pump with guide and transient module on, six names are asked for and
                // seven pages recorded.
                EXPECT_EQ(built.GetRecordedCount(), static_cast<int>(expected.size()) + 1);
                // File Mgmt and General lead, joined by the guide page when it is on. The
                // transient page comes last and does not count, so drav has no influence here.
                EXPECT_EQ(built.GetLeadingPageCount(), guide ? 3 : 2);
            }
        }
    }
    // The operator's guide choice stays with the record while the page is hidden.
    EXPECT_EQ(session->GetWellData()->GetGuideAnalysisCount(), 1);

    // A page the editor has no maker for is left out; the rest follow.
    WellDataPages::Remove("CElectricEquipPage");
    session->GetWellData()->m_strArtLiftType = "Electrical Submersible Pump";
    profile->SetDataGuide(0);
    profile->SetShowDravModule(0);
    Build<CWellFileSheet>(CMode_Mgr::kAcquireMode);
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"File Mgmt", "CGeneralPage", "CSubsurface", "CConditionsPage"}));
    // A change of method replaces the pages after the leading ones.
    session->GetWellData()->m_strArtLiftType = "Rod Pump";
    sheet->BuildPages();
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"File Mgmt", "CGeneralPage", "CSurfaceEqpPumpUnitPage",
                                                "CWellborePage", "CConditionsPage"}));
}

TEST_F(FileMgmtSheetTest, ANewWellFileHasTheSheetBuiltAgainOnGeneral)
{
    Build<CWellFileSheet>(CMode_Mgr::kAcquireMode);
    // Building the sheet may already have told the host about a page; only what the button causes
    // is of interest.
    remembered.clear();
    script.QueueDialog([](CDialog& d) {
        auto& dlg = static_cast<CNewWellFileDlg&>(d);
        dlg.GetNameEdit().SetWindowText("Falcon 3");
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    Press(CWellFileMgmtPage::IDC_NEW);
    EXPECT_TRUE(files::Exists(PathOf("MyWells", "Falcon 3.bwf")));
    EXPECT_EQ(Text(CWellFileMgmtPage::IDC_WELL), "Falcon 3");
    EXPECT_TRUE(Enabled(CWellFileMgmtPage::IDC_SAVE));
    // The host is told to come back to the well file sheet on page 1, General, because the new
    // record now has pages to show.
    EXPECT_EQ(remembered, (std::vector<std::array<int, 3>>{{CMode_Mgr::kAcquireMode, 1, 1}}));
    // The request was posted, not sent, so the frame sees it only after events are processed,
    // whereas remembered was filled during the press.
    Deliver();
    EXPECT_EQ(frame.steps, std::vector<LPARAM>{-1});
    // The sheet the view builds then.
    Build<CWellFileSheet>(CMode_Mgr::kAcquireMode, 1);
    // Each production method brings three pages, so with File Mgmt and General the count is five
    // whatever method the new file has.
    EXPECT_EQ(Tabs().size(), 5u);
    EXPECT_EQ(sheet->GetActiveIndex(), 1);
    sheet->SetActivePage(0);
    Save("wellfiles_CWellFileMgmtPage.png");
}

TEST_F(FileMgmtSheetTest, CloseEndsEverythingAndLeavesTheManagementPage)
{
    OpenWellFile("Hawk 7");
    OpenDataSet(first);
    // Opened on a well-data page first, so that the sheet really had such pages before the close.
    Build<CWellFileSheet>(CMode_Mgr::kAcquireMode, 2);
    sheet->SetActivePage(0);
    remembered.clear();
    // A module is set only so that the check below can see the close clear it.
    session->SetModule("ACCOUSTIC");
    Press(CWellFileMgmtPage::IDC_CLOSE);
    EXPECT_EQ(session->GetWellData(), nullptr);
    EXPECT_EQ(session->GetDataSet(), nullptr);
    EXPECT_FALSE(session->HasModule());
    EXPECT_EQ(Text(CWellFileMgmtPage::IDC_WELL), "* NO WELL SELECTED *");
    EXPECT_FALSE(Enabled(CWellFileMgmtPage::IDC_CLOSE));
    // The remembered page is 0 this time, as no record is left to give the sheet any other page.
    EXPECT_EQ(remembered, (std::vector<std::array<int, 3>>{{CMode_Mgr::kAcquireMode, 1, 0}}));
    Deliver();
    EXPECT_EQ(frame.steps, std::vector<LPARAM>{-1});
    // Delete asks nothing of the background and rebuilds nothing.
    remembered.clear();
    Press(CWellFileMgmtPage::IDC_DELETE);
    // Closing showed no dialog, so the single entry is the one opened by Delete.
    EXPECT_EQ(script.Dialogs().size(), 1u);
    EXPECT_TRUE(remembered.empty());
}

TEST_F(FileMgmtSheetTest, NewOpenAndCloseDoNothingWhileABackgroundTestKeepsRunning)
{
    // Exchange hands back the factory that was registered, which is put back at the end so that
    // later tests get the usual driver.
    const CDriverRegistry::Factory saved = CDriverRegistry::Exchange(
        CDA_Mgr::kModelK3, [](const WindowHandle& window) { return std::make_unique<HeldDrvr>(window); });
    CDA_Mgr* instrument = CDA_Mgr::CreateDA_Mgr();
    instrument->SetDriverName(CDA_Mgr::kModelK3);
    instrument->SetNotifyWindow(frame.GetSafeHwnd());
    // The connection has to be active before the background test is started on it below.
    ASSERT_EQ(instrument->StartQZ(), 1);
    int asks = 0;
    instrument->SetStopConfirm(CDA_Mgr::kBkgndPressureTransient, [&asks] {
        ++asks;
        return false;   // the operator keeps the build-up running
    });
    ASSERT_EQ(instrument->StartBkgnd(CDA_Mgr::kBkgndPressureTransient), 1);

    OpenWellFile("Hawk 7");
    Build<CWellFileSheet>(CMode_Mgr::kAcquireMode, 0);
    remembered.clear();
    for (int button : {CWellFileMgmtPage::IDC_NEW, CWellFileMgmtPage::IDC_OPEN, CWellFileMgmtPage::IDC_CLOSE})
        Press(button);
    // Each of the three buttons asks exactly once and gives up on the refusal, before any dialog
    // of its own opens.
    EXPECT_EQ(asks, 3);
    EXPECT_TRUE(script.Dialogs().empty());
    EXPECT_EQ(session->GetBWF_Mgr()->GetFileName(), "Hawk 7");
    EXPECT_TRUE(remembered.empty());
    Deliver();
    EXPECT_TRUE(frame.steps.empty());

    // Once stopped, Close goes through.
    instrument->SetStopConfirm(CDA_Mgr::kBkgndPressureTransient, [] { return true; });
    Press(CWellFileMgmtPage::IDC_CLOSE);
    EXPECT_EQ(session->GetWellData(), nullptr);
    // The sheet is destroyed while the instrument still exists, and only then are the manager and
    // the driver factory put away.
    sheet.reset();
    CDA_Mgr::DeleteDA_Mgr();
    CDriverRegistry::Exchange(CDA_Mgr::kModelK3, saved);
}

TEST_F(FileMgmtSheetTest, TheDataSetPageShowsTheOpenSetAndDeletingItLeavesTheFirstPage)
{
    OpenDataSet(first);
    Build<CDataSetSheet>(CMode_Mgr::kRecallMode, 1);
    EXPECT_EQ(Tabs().size(), 5u);
    sheet->SetActivePage(0);
    remembered.clear();
    EXPECT_EQ(Text(CDataSetMgmtPage::IDC_WELL), "Hawk 7");
    EXPECT_EQ(Text(CDataSetMgmtPage::IDC_CREATED), "03/05/2024  10:00:00");
    EXPECT_TRUE(Enabled(CDataSetMgmtPage::IDC_SAVE));
    Save("wellfiles_CDataSetMgmtPage.png");

    // The delete dialog lists the well of the open set with its row chosen: delete it, Yes.
    script.QueueDialog([&](CDialog& d) {
        auto& dlg = static_cast<CBaseDataSetDlg&>(d);
        // An ASSERT inside the lambda leaves only the lambda, not the test; the checks after the
        // press then show that nothing was deleted.
        ASSERT_TRUE(ScanEnded(dlg));
        ASSERT_EQ(dlg.GetList().GetSelectedCount(), 1u);
        // Queued from inside the dialog because the question appears only when the action button
        // is pressed on the next line.
        script.QueueAnswer(IDYES);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CBaseDataSetDlg::IDC_ACTION, BN_CLICKED), 0);
    });
    Press(CDataSetMgmtPage::IDC_DELETE);
    EXPECT_FALSE(files::Exists(PathOf("MyWells", first)));
    // The well-data pages are dropped from the sheet as it stands, unlike Close, which goes
    // through the host and a rebuild.
    EXPECT_EQ(Tabs(), std::vector<std::string>{"File Mgmt"});
    EXPECT_EQ(Text(CDataSetMgmtPage::IDC_WELL), "* NO WELL SELECTED *");
    EXPECT_EQ(Text(CDataSetMgmtPage::IDC_CREATED), " ");
    EXPECT_FALSE(Enabled(CDataSetMgmtPage::IDC_CLOSE));
    EXPECT_TRUE(remembered.empty()) << "the sheet is not built again";
}

TEST_F(FileMgmtSheetTest, TheDataSetPageClosesAndOpensThroughTheRebuild)
{
    OpenDataSet(first);
    Build<CDataSetSheet>(CMode_Mgr::kRecallMode, 0);
    remembered.clear();
    Press(CDataSetMgmtPage::IDC_CLOSE);
    EXPECT_EQ(session->GetDataSet(), nullptr);
    // The data set sheet reports number 0, and page 0 because nothing is open any more; the open
    // further down asks for page 1 instead.
    EXPECT_EQ(remembered, (std::vector<std::array<int, 3>>{{CMode_Mgr::kRecallMode, 0, 0}}));
    EXPECT_EQ(Text(CDataSetMgmtPage::IDC_WELL), "* NO WELL SELECTED *");

    remembered.clear();
    script.QueueDialog([&](CDialog& d) {
        auto& dlg = static_cast<CBaseDataSetDlg&>(d);
        // The set was closed, so no row is chosen in advance: the well has to be picked in the
        // tree, its files scanned and the row selected by hand.
        dlg.SelectTreeItem("MyWells", "Hawk 7", TRUE);
        ASSERT_TRUE(ScanEnded(dlg));
        ASSERT_EQ(dlg.GetList().GetItemCount(), 1);
        dlg.GetList().SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CBaseDataSetDlg::IDC_ACTION, BN_CLICKED), 0);
    });
    Press(CDataSetMgmtPage::IDC_OPEN);
    ASSERT_NE(session->GetDataSet(), nullptr);
    EXPECT_EQ(Text(CDataSetMgmtPage::IDC_WELL), "Hawk 7");
    EXPECT_EQ(remembered, (std::vector<std::array<int, 3>>{{CMode_Mgr::kRecallMode, 0, 1}}));
    Deliver();
    // One request came from the close and one from the open. Both were still waiting in the queue,
    // so a single Deliver brings them together.
    EXPECT_EQ(frame.steps, (std::vector<LPARAM>{-1, -1}));
}

} // namespace
