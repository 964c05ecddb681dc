// The pressure-transient analysis sheet on a stored build-up series: which pages it makes,
// the shot table (cells, header clicks, picking a shot, omit options), the Horner and MDH
// pages (refit, window buttons by corner, a dragged window clamped to the plot, a typed Tp),
// the save on closing; pictures drav_anal_*.png under test-output/transient/.
#include "SeriesFixture.h"
#include "../../acoustic/ShotFixture.h"

#include "app/graphs/CExQCGraph.h"
#include "app/sheets/CMessagePage.h"
#include "framework/CDataManager.h"
#include "framework/CDataObject.h"
#include "framework/CGroupObject.h"
#include "framework/CUnitsManager.h"
#include "model/CDataSet.h"
#include "model/CTest.h"
#include "modules/transient/CCsgPresOffsetCorrectionDlg.h"
#include "modules/transient/CDRAVTestAnalysis.h"
#include "modules/transient/CDravHornerGraph.h"
#include "modules/transient/CDravHornerPage.h"
#include "modules/transient/CDravMDHGraph.h"
#include "modules/transient/CDravMDHPage.h"
#include "modules/transient/CDravMgr.h"
#include "modules/transient/CDravModuleAnalSheet.h"
#include "modules/transient/COmitOptionsDlg.h"
#include "modules/transient/CShotEntry.h"
#include "modules/transient/CShotEntryTablePage.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CListCtrl.h"

#include <QApplication>
#include <QLineEdit>
#include <QTreeWidget>
#include <QWidget>

#include <cmath>

using transienttest::SeriesFixture;

namespace {

// A day count: Shot adds hours / 24 to it, so 12 hours after the start is 46000.5. The tests look
// only at times relative to it.
constexpr double kStart = 46000.0;

// Sets up the stored series for each test and drives the sheet through it. The order is NewTest,
// then Series or single shots, then Open, because the pages are made from what the analysis holds
// when the sheet is created. The test is handed to the session, and the analysis pointer is
// borrowed from the test; only the sheet is owned here. Show, Click and Save need an open sheet.
struct DravAnal : SeriesFixture {
    CDravMgr* mgr = nullptr;
    CTest* test = nullptr;
    CDRAVTestAnalysis* a = nullptr;
    std::unique_ptr<CDravModuleAnalSheet> sheet;

    void SetUp() override
    {
        SeriesFixture::SetUp();
        CWellData* well = session->GetWellData();
        acoustictest::FillWell(*well);
        // These values come after FillWell so that they replace whatever it filled in. The
        // build-up methods depend on them: with the net pay missing, the Horner method gives
        // errors in place of results, as a later test shows.
        well->m_pdoMCF = 0.0;
        well->m_pdoOilBo = 1.2;
        well->m_pdoWaterBw = 1.02;
        well->m_pdoOilVisc = 0.8;
        well->m_pdoWaterVisc = 0.5;
        well->m_pdoNetPay = 30.0;
        well->m_pdoWellBoreRadius = 0.35;
        well->m_pdoReservoirPorosity = 0.18;
        well->m_pdoTotalCompressibilty = 1.2e-5;
        mgr = CDravMgr::CreateDravMgr();
    }
    // Takes things down in the reverse of SetUp: the sheet goes while the manager and the session
    // still exist, since closing it saves the data set. Close does nothing for a test that has
    // already closed its sheet.
    void TearDown() override
    {
        Close();
        CDravMgr::DeleteDravMgr();
        SeriesFixture::TearDown();
    }
    // A data set holding a "DRAV" test of the sub-type.
    void NewTest(const char* subType = "DRAV")
    {
        session->NewDataSet(false);
        test = new CTest("DRAV", subType);
        // A failed ASSERT leaves only this helper, not the calling test, which would go on with
        // the analysis pointer unset.
        ASSERT_EQ(session->AddTest("DRAV", test), 1);
        a = dynamic_cast<CDRAVTestAnalysis*>(test->GetTestAnalysis());
        // The cast gives null when the analysis is of another class, and the start time is then
        // left alone. A test with a foreign sub-type can therefore still be made here.
        if (a)
            a->m_TestStartTime.SetValue(kStart);
    }
    // A soft shot at hours after the start: the casing pressure building up and the liquid
    // rising, both on a semilog trend, at 1150 ft/s.
    CShotEntry* Shot(double hours, int kind = CShotEntry::kScheduled)
    {
        CShotEntry* s = a->NewShotEntry(kind, 0);
        s->m_AcquisitionTime.SetValue(kStart + hours / 24.0);
        // The 1 + keeps the logarithm defined at hour 0, where it gives 0 cycles: 60 psi and a
        // depth of 4200 ft. At 0.18 h it gives log10(10) = 1 cycle: 115 psi and 3940 ft.
        const double cycles = std::log10(1.0 + hours / 0.02);
        const double depth = 4200.0 - 260.0 * cycles;
        s->SetAcousticVelocity(1150.0);
        // The sound travels down and back, hence twice the depth: at 4200 ft, 8400 / 1150 is about
        // 7.30 s.
        s->SetTimeToLiquid(2.0 * depth / 1150.0, 1);
        s->m_bLiquidLevelFound = true;
        s->SetCasingPressure(60.0 + 55.0 * cycles);
        s->m_dBatteryVoltage = 12.6 - 0.01 * hours;
        return s;
    }
    // Appends count shots: one at 0 h, the rest spread evenly in log time over three decades, from
    // 0.05 h to 50 h. With 8 shots the exponent rises by 0.5 per shot, so the third falls at about
    // 0.16 h. For a count of 2 the divisor is held at 1; it would otherwise be 0 / 0 and the time
    // not a number. Earlier entries stay, so a second series needs ClearShotEntries first.
    void Series(int count)
    {
        Shot(0.0);  // the producing shot at the shut-in
        for (int i = 1; i < count; ++i)
            Shot(0.05 * std::pow(10.0, 3.0 * (i - 1) / std::max(count - 2, 1)));
    }
    void Open()
    {
        sheet = std::make_unique<CDravModuleAnalSheet>(nullptr, 0);
        ASSERT_TRUE(sheet->Create(nullptr));
        sheet->GetWidget()->resize(960, 700);
        sheet->GetWidget()->show();
    }
    // The window is destroyed while the sheet object still exists, and only then is the object
    // freed. The early return makes a second call harmless, which TearDown relies on.
    void Close()
    {
        if (!sheet)
            return;
        sheet->DestroyWindow();
        sheet.reset();
    }
    std::vector<std::string> Tabs() const
    {
        std::vector<std::string> tabs;
        for (int i = 0; i < sheet->GetPageCount(); ++i)
            tabs.push_back(sheet->GetPageAt(i)->GetCaption());
        return tabs;
    }
    // Finds the first page of the given class by its run-time type, makes it active and returns
    // it, or null when the sheet has no such page. Making it active matters beyond finding it: the
    // shot table recalculates when its tab is shown.
    template <class Page>
    Page* Show()
    {
        for (int i = 0; i < sheet->GetPageCount(); ++i)
            if (auto* page = dynamic_cast<Page*>(sheet->GetPageAt(i))) {
                sheet->SetActivePage(page);
                return page;
            }
        return nullptr;
    }
    void Save(const std::string& name)
    {
        // Waiting paint and layout events are handled first, so the picture shows the state after
        // the last step and not the one before it.
        QApplication::processEvents();
        const QImage image = sheet->GetWidget()->grab().toImage();
        EXPECT_TRUE(image.save(QString::fromStdString(testsupport::SharedDir("transient") + "/" + name)));
    }
    // The control must exist on the page: the result of GetDlgItem is used without a null check.
    static bool Enabled(CWnd* page, int id) { return page->GetDlgItem(id)->IsWindowEnabled() != 0; }
    // Sends the notice a button sends its parent when pressed, with BN_CLICKED in the high word.
    // It does not flip a check box, so tests set the box with CheckDlgButton first and then click.
    // A disabled control does not stop it either.
    static void Click(CWnd* page, int id) { page->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
};

} // namespace

TEST_F(DravAnal, WithoutADataSetOrWithAnotherSubTypeOnlyTheIncompletePageShows)
{
    Open();
    // The message boxes add up over the whole test, so the same count of 1 after the second
    // opening proves that a foreign sub-type brings no message of its own.
    ASSERT_EQ(script.Boxes().size(), 1u);
    EXPECT_EQ(script.Boxes()[0].text, "NOTE!\nData Set Unavailable\nReload File.");
    EXPECT_EQ(Tabs(), std::vector<std::string>{"Incomplete"});
    Save("drav_anal_incomplete.png");
    Close();

    NewTest("OTHER");
    Open();
    EXPECT_EQ(script.Boxes().size(), 1u);  // no second message
    EXPECT_EQ(Tabs(), std::vector<std::string>{"Incomplete"});
}

TEST_F(DravAnal, PagesFollowTheAnalysis)
{
    NewTest();
    Series(24);
    Open();
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"Shot Entries", "MDH Plot", "Horner Plot"}));
    Close();

    // Messages put an errors page first; too few points for the build-up methods end the
    // sheet with a second one in place of the analysis pages.
    a->ClearShotEntries();
    // Leaves just the shots at 0 h and 0.05 h. The message text has to be set before Open too,
    // because the errors page is made along with the others.
    Series(2);
    a->SetMessages("Missing: Net Pay\r\n");
    Open();
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"Errors/Warnings", "Shot Entries", "Errors/Warnings"}));
    auto* first = dynamic_cast<CMessagePage*>(sheet->GetPageAt(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_strMessage, "Missing: Net Pay\r\n");
    EXPECT_EQ(first->m_strHeading, "ERRORS and WARNINGS");
}

TEST_F(DravAnal, ClosingSavesTheDataSetAndMakesTheTestCurrent)
{
    NewTest();
    Series(12);
    // Gives the data set two tests with the same type and sub-type and makes the wrong one
    // current. A lookup by type then has two candidates, and after closing it must return the test
    // the sheet worked on.
    CTest* other = new CTest("DRAV", "DRAV");
    session->GetDataSet()->AddTest(other);
    session->GetDataSet()->SetCurrentTest(other);
    Open();
    a->SetShotOmitted(4, 1);  // a change only the save on closing can keep
    Close();
    EXPECT_EQ(session->GetDataSet()->FindTest("DRAV", "DRAV"), test);
    // Pages set this number while they are shown (1, 5 and 7 in the tests below); closing puts it
    // back to 0.
    EXPECT_EQ(a->m_nPrintLayout, 0);

    // What the file now holds reads back with the change.
    mgr->ReleaseTest();
    // After the reload the test is looked up afresh; the pointers held by the fixture were taken
    // before it and are not used again.
    ASSERT_EQ(session->ReloadDataSet(), 1);
    CTest* reread = session->GetDataSet()->FindTest("DRAV", "DRAV");
    ASSERT_NE(reread, nullptr);
    // The session's test was added first, so index 0 shows that the one found is that test and not
    // the second one with the same names.
    EXPECT_EQ(session->GetDataSet()->FindTestIndex(reread), 0);
    EXPECT_EQ(dynamic_cast<CDRAVTestAnalysis*>(reread->GetTestAnalysis())->IsShotOmitted(4), 1);
}

TEST_F(DravAnal, TheShotTableShowsEveryEntryAndSwitchesUnitsByItsHeaders)
{
    NewTest();
    a->NewShotEntry(CShotEntry::kPreShot, 1);  // its trace file was never written: "p"
    // Follows the pre shot at row 0, so the series fills rows 1 to 8: row 1 at 0 h, row 2 at 0.05
    // h, row 4 at 0.5 h. The shot added next is row 9, two days after the start.
    Series(8);
    a->NewShotEntry(CShotEntry::kScheduled, 1)->m_AcquisitionTime.SetValue(kStart + 2.0);  // "h"
    a->SetShotOmitted(3, 1);
    Open();
    auto* table = Show<CShotEntryTablePage>();
    ASSERT_NE(table, nullptr);
    CListCtrl* list = table->GetList();
    ASSERT_EQ(list->GetItemCount(), 10);
    QTreeWidgetItem* header = list->Tree()->headerItem();
    const char* headers[] = {"Shot #", "ET (min)", "SEQ", "Bat(V)", "Csg(psi)", "T (F)", "Time(s)", "Vel(ft/s)",
                             "Depth(ft)", "Cor Fact", "BHP(psia)"};
    for (int c = 0; c < 11; ++c)
        EXPECT_EQ(header->text(c).toStdString(), headers[c]) << c;

    EXPECT_EQ(list->GetItemText(0, 0), "000000-p");
    EXPECT_EQ(list->GetItemText(0, 9), "");
    EXPECT_EQ(list->GetItemText(0, 10), "");
    EXPECT_EQ(list->GetItemText(1, 0), "000001-S");
    EXPECT_EQ(list->GetItemText(3, 0), "000003-S#");
    EXPECT_EQ(list->GetItemText(3, 10), "");  // omitted: no BHP
    EXPECT_EQ(list->GetItemText(9, 0), "000009-h");
    // Two days are 2 x 1440 = 2880 minutes; the same row reads 02-00:00:00 once the unit is
    // switched.
    EXPECT_EQ(list->GetItemText(9, 1), "2880.00");
    EXPECT_EQ(list->GetItemText(2, 2), " 1");
    EXPECT_EQ(list->GetItemText(2, 7), "1150.0");
    // The recalculation on showing the tab gave every usable shot its BHP.
    const double bhp = std::stod(list->GetItemText(4, 10));
    // Rows 2 and 4 have casing pressures of about 90 and 138 psi, with the liquid higher at row 4,
    // so the BHP must rise. Row 3 between them is omitted and has none. An empty cell would make
    // std::stod throw, so a missing BHP cannot pass unnoticed.
    EXPECT_GT(bhp, std::stod(list->GetItemText(2, 10)));  // building up
    EXPECT_EQ(a->m_nPrintLayout, 1);

    // Minutes and D-H:M:S alternate; from hours one click gives minutes.
    table->OnColumnClick(1);
    EXPECT_EQ(header->text(1).toStdString(), "ET (D-H:M:S)");
    EXPECT_EQ(list->GetItemText(9, 1), "02-00:00:00");
    table->OnColumnClick(1);
    EXPECT_EQ(header->text(1).toStdString(), "ET (min)");
    a->m_nElapsedUnit = 1;
    // The clicks above go only between minutes and D-H:M:S and never reach hours, which is why
    // unit 1 is set directly before this click.
    table->OnColumnClick(1);
    EXPECT_EQ(a->m_nElapsedUnit, 0);
    table->OnColumnClick(7);
    EXPECT_EQ(header->text(7).toStdString(), "Vel(jts/s)");
    EXPECT_EQ(list->GetItemText(2, 7), a->GetShotEntry(2)->FormatVelocity(1));
    table->OnColumnClick(7);
    EXPECT_EQ(header->text(7).toStdString(), "Vel(ft/s)");
    table->OnColumnClick(4);  // any other header changes nothing
    EXPECT_EQ(header->text(4).toStdString(), "Csg(psi)");
    Save("drav_anal_shot_entries.png");
}

TEST_F(DravAnal, PickingAShotAndTheOmitOptions)
{
    NewTest();
    a->NewShotEntry(CShotEntry::kPreShot, 1);
    Series(8);
    // The trace flag is what makes a shot hard. Shots 5 and 6 start omitted, one soft and one
    // hard, so the options below can be seen to treat them differently.
    a->GetShotEntry(6)->m_bHasTrace = 1;  // a hard shot among the soft ones
    a->SetShotOmitted(6, 1);
    a->SetShotOmitted(5, 1);
    Open();
    auto* table = Show<CShotEntryTablePage>();
    CListCtrl* list = table->GetList();
    // A list control keeps the index of the state image in bits 12 to 15 of the item state; the
    // mask and the shift bring it down to a plain number.
    auto image = [&](int row) { return static_cast<int>(list->GetItemState(row, LVIS_STATEIMAGEMASK) >> 12); };
    auto pick = [&](int row) {
        // Row -1 addresses every row, so the selection and focus of the previous pick are cleared
        // first. OnClick takes no row and has to find it from the list, where only one may then be
        // selected.
        list->SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        table->OnClick();
    };

    pick(5);
    EXPECT_EQ(mgr->GetSelectedShotIndex(), 5);
    EXPECT_EQ(image(5), CShotEntryTablePage::kImagePicked);
    EXPECT_EQ(image(4), CShotEntryTablePage::kImagePlain);
    // The box takes on the flag of the picked shot, and shot 5 was omitted before the sheet
    // opened.
    EXPECT_EQ(table->IsDlgButtonChecked(CShotEntryTablePage::IDC_OMIT), 1);

    // The shot being acquired is never picked.
    a->m_nCurrentShot = 7;
    pick(7);
    EXPECT_EQ(image(7), CShotEntryTablePage::kImagePlain);
    EXPECT_NE(mgr->GetSelectedShotIndex(), 7);
    // Ends the pretended acquisition, so the steps below treat shot 7 like the others.
    a->m_nCurrentShot = -1;

    // Omitting the picked shot through its box recalculates without it.
    pick(2);
    ASSERT_EQ(mgr->GetSelectedShotIndex(), 2);
    // The shot must have a BHP at this point, or the empty cell expected after omitting it would
    // prove nothing.
    ASSERT_NE(list->GetItemText(2, 10), "");
    table->CheckDlgButton(CShotEntryTablePage::IDC_OMIT, 1);
    Click(table, CShotEntryTablePage::IDC_OMIT);
    EXPECT_TRUE(a->IsShotOmitted(2));
    EXPECT_EQ(list->GetItemText(2, 0), "000002-S#");
    EXPECT_EQ(list->GetItemText(2, 10), "");

    auto options = [&](int radio) {
        // The answer is queued before the click because the click opens a modal dialog and returns
        // only when it has closed. The check after it makes sure that the dialog answered was the
        // omit options.
        script.QueueDialog([radio](CDialog& d) {
            d.SendMessage(WM_COMMAND, MAKEWPARAM(radio, BN_CLICKED), 0);
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        });
        Click(table, CShotEntryTablePage::IDC_OPTIONS);
        EXPECT_EQ(script.Dialogs().back(), COmitOptionsDlg::IDD);
    };
    a->SetShotOmitted(0, 1);  // the pre shot keeps whatever it has
    options(COmitOptionsDlg::IDC_OMIT_SOFT);
    // Shot 6 passes here only because it was omitted at the start. The option itself leaves hard
    // shots alone, as the repeat further down shows once the flag of shot 6 is cleared.
    for (int i = 1; i < a->GetShotCount(); ++i)
        EXPECT_EQ(a->IsShotOmitted(i), 1) << i;
    options(COmitOptionsDlg::IDC_INCLUDE_SOFT);
    for (int i = 1; i < a->GetShotCount(); ++i)
        EXPECT_EQ(a->IsShotOmitted(i), i == 6 ? 1 : 0) << i;  // a hard shot keeps its flag
    a->SetShotOmitted(6, 0);
    options(COmitOptionsDlg::IDC_OMIT_SOFT);
    EXPECT_EQ(a->IsShotOmitted(6), 0);
    EXPECT_EQ(a->IsShotOmitted(4), 1);
    options(COmitOptionsDlg::IDC_REMOVE_ALL);
    for (int i = 1; i < a->GetShotCount(); ++i)
        EXPECT_EQ(a->IsShotOmitted(i), 0) << i;
    // The pre shot is still omitted after every option, even the one that removes all omissions;
    // that is why the loops start at 1.
    EXPECT_EQ(a->IsShotOmitted(0), 1);
    EXPECT_NE(list->GetItemText(4, 10), "");  // recalculated with it

    // Cancel changes nothing.
    a->SetShotOmitted(3, 1);
    script.QueueDialog([](CDialog& d) {
        d.SendMessage(WM_COMMAND, MAKEWPARAM(COmitOptionsDlg::IDC_REMOVE_ALL, BN_CLICKED), 0);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    Click(table, CShotEntryTablePage::IDC_OPTIONS);
    EXPECT_EQ(a->IsShotOmitted(3), 1);

    // The three options only store their state.
    table->CheckDlgButton(CShotEntryTablePage::IDC_DRY_WELLBORE, 1);
    Click(table, CShotEntryTablePage::IDC_DRY_WELLBORE);
    table->CheckDlgButton(CShotEntryTablePage::IDC_INCREMENTAL, 0);
    Click(table, CShotEntryTablePage::IDC_INCREMENTAL);
    table->CheckDlgButton(CShotEntryTablePage::IDC_GAS_CORRECTION, 0);
    Click(table, CShotEntryTablePage::IDC_GAS_CORRECTION);
    EXPECT_EQ(a->m_Settings.dryWellbore, 1);
    EXPECT_EQ(a->m_bUseIncremental, 0);
    EXPECT_EQ(a->m_Settings.applyGasCorrection, 0);
}

TEST_F(DravAnal, HornerAndMDHRefitByButtonsDragAndTp)
{
    NewTest();
    Series(30);
    Open();
    auto* horner = Show<CDravHornerPage>();
    ASSERT_NE(horner, nullptr);
    EXPECT_EQ(a->m_nPrintLayout, 7);
    EXPECT_NE(horner->GetDlgItemText(CDravSemiLogPage::IDC_SLOPE), "");
    EXPECT_NE(horner->GetDlgItemText(CDravSemiLogPage::IDC_PSTAR), "");
    EXPECT_TRUE(horner->GetDlgItem(CDravSemiLogPage::IDC_TP)->IsWindowVisible());
    EXPECT_EQ(horner->IsDlgButtonChecked(CDravSemiLogPage::IDC_SHOW_FIT), 1);
    // The list of errors is offered only when the method has no results. The test on a missing net
    // pay checks the opposite state of the same controls.
    EXPECT_FALSE(Enabled(horner, CDravSemiLogPage::IDC_LIST_ERRORS));
    CDravSemiLogGraph* graph = horner->GetGraph();
    ASSERT_NE(graph->GetFitRect(), nullptr);
    EXPECT_TRUE(graph->IsFitRectShown());
    EXPECT_GT(graph->GetLeftX(), graph->GetRightX());  // large ratios on the left
    Save("drav_anal_horner.png");

    // Hiding the rectangle disables the window's controls.
    horner->CheckDlgButton(CDravSemiLogPage::IDC_SHOW_FIT, 0);
    Click(horner, CDravSemiLogPage::IDC_SHOW_FIT);
    EXPECT_FALSE(graph->IsFitRectShown());
    for (int id : {CDravSemiLogPage::IDC_UP, CDravSemiLogPage::IDC_LEFT, CDravSemiLogPage::IDC_UPPER_LEFT})
        EXPECT_FALSE(Enabled(horner, id)) << id;
    horner->CheckDlgButton(CDravSemiLogPage::IDC_SHOW_FIT, 1);
    Click(horner, CDravSemiLogPage::IDC_SHOW_FIT);
    EXPECT_TRUE(Enabled(horner, CDravSemiLogPage::IDC_UP));

    // Upper left: "Right>" moves the left edge toward smaller ratios; lower right: "Up"
    // raises the lower limit.
    const double left = a->GetHornerWindowLeft();
    Click(horner, CDravSemiLogPage::IDC_RIGHT);
    EXPECT_LT(a->GetHornerWindowLeft(), left);
    const double bottom = a->GetHornerWindowBottom();
    Click(horner, CDravSemiLogPage::IDC_LOWER_RIGHT);
    Click(horner, CDravSemiLogPage::IDC_UP);
    EXPECT_GT(a->GetHornerWindowBottom(), bottom);

    // A window dragged past the plot from either corner lands on the same clamped window.
    graph->SetWindowFromCorners(1e9, 1e6, 2.0, 0.0);
    // The corners are x, y pairs. On this axis 1e9 lies beyond the left end, 1e6 above the top and
    // 0 below the bottom, so three edges are cut to the plot. The second call passes the same
    // corners in the opposite order, and all four edges must come out equal.
    const double l1 = a->GetHornerWindowLeft(), r1 = a->GetHornerWindowRight();
    const double t1 = a->GetHornerWindowTop(), b1 = a->GetHornerWindowBottom();
    EXPECT_EQ(t1, graph->GetTopY());
    EXPECT_EQ(b1, graph->GetBottomY());
    graph->SetWindowFromCorners(2.0, 0.0, 1e9, 1e6);
    EXPECT_EQ(a->GetHornerWindowLeft(), l1);
    EXPECT_EQ(a->GetHornerWindowRight(), r1);
    EXPECT_EQ(a->GetHornerWindowTop(), t1);
    EXPECT_EQ(a->GetHornerWindowBottom(), b1);
    EXPECT_NEAR(l1, graph->GetLeftX(), 1e-6 * graph->GetLeftX());

    // The same through the mouse: press and release on the chart.
    CExQCGraph* chart = graph->GetChart();
    ASSERT_NE(chart, nullptr);
    const double midY = 0.5 * (graph->GetTopY() + graph->GetBottomY());
    chart->TrackMouse(WM_LBUTTONDOWN, chart->WorldToPixel(nullptr, 100.0, graph->GetTopY()));
    // The handlers take no position, so TrackMouse has to give the chart the pixel before each of
    // them is called.
    graph->OnGraphLButtonDown();
    chart->TrackMouse(WM_LBUTTONUP, chart->WorldToPixel(nullptr, 3.0, midY));
    // The graph is asked for again, so the release goes to the one the page holds at this moment.
    graph = horner->GetGraph();
    graph->OnGraphLButtonUp();
    // A mouse position is a pixel and meets a pressure only to the nearest one, hence a tolerance
    // of 1 % of the plot height where the direct call above matched exactly.
    EXPECT_NEAR(a->GetHornerWindowTop(), graph->GetTopY(), 0.01 * (graph->GetTopY() - graph->GetBottomY()));
    EXPECT_NEAR(a->GetHornerWindowBottom(), midY, 0.01 * (graph->GetTopY() - graph->GetBottomY()));

    // A typed Tp moves the points and refits at once.
    const double x1 = a->m_Horner.m_X[1];
    auto* tp = dynamic_cast<CEdit*>(horner->GetDlgItem(CDravSemiLogPage::IDC_TP));
    ASSERT_NE(tp, nullptr);
    tp->Edit()->setText("50");
    // Setting the text alone applies nothing. The Enter key is passed through PreTranslateMessage,
    // which sees key messages ahead of normal dispatch, and that takes the value over.
    MSG msg{};
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_RETURN;
    tp->PreTranslateMessage(&msg);
    EXPECT_EQ(a->m_Horner.m_dProducingTime, 50.0);
    // The Horner ratio is (Tp + dt) / dt. At a fixed shut-in time it falls with Tp, so a smaller x
    // at the same point shows that 50 replaced a longer producing time.
    EXPECT_LT(a->m_Horner.m_X[1], x1);

    auto* mdh = Show<CDravMDHPage>();
    ASSERT_NE(mdh, nullptr);
    EXPECT_EQ(a->m_nPrintLayout, 5);
    EXPECT_FALSE(mdh->GetDlgItem(CDravSemiLogPage::IDC_TP)->IsWindowVisible());
    EXPECT_FALSE(mdh->GetDlgItem(CDravSemiLogPage::IDC_PSTAR)->IsWindowVisible());
    // The MDH plot runs over shut-in time itself, so its axis rises to the right, opposite to
    // Horner. The same button therefore raises the left edge here, where it lowered it there.
    EXPECT_LT(mdh->GetGraph()->GetLeftX(), mdh->GetGraph()->GetRightX());
    EXPECT_TRUE(mdh->GetGraph()->IsFitRectShown());
    Save("drav_anal_mdh.png");
    const double mleft = a->GetMDHWindowLeft();
    Click(mdh, CDravSemiLogPage::IDC_RIGHT);  // upper left: the left edge inward
    EXPECT_GT(a->GetMDHWindowLeft(), mleft);
    // The first corner is the lower right and the second the upper left; the right edge must still
    // be cut at the end of the plot.
    mdh->GetGraph()->SetWindowFromCorners(1e6, 0.0, 1e-6, 1e6);
    EXPECT_NEAR(a->GetMDHWindowRight(), mdh->GetGraph()->GetRightX(), 1e-6 * mdh->GetGraph()->GetRightX());
}

TEST_F(DravAnal, AMethodWithoutResultsOffersItsErrors)
{
    NewTest();
    // Takes back the net pay of 30 that SetUp gave, before the sheet is made. The Horner page is
    // still there, unlike with too few points, but its fit controls are off.
    session->GetWellData()->m_pdoNetPay = kMissingValue;
    Series(20);
    Open();
    auto* horner = Show<CDravHornerPage>();
    ASSERT_NE(horner, nullptr);
    EXPECT_TRUE(Enabled(horner, CDravSemiLogPage::IDC_LIST_ERRORS));
    EXPECT_FALSE(Enabled(horner, CDravSemiLogPage::IDC_SHOW_FIT));
    EXPECT_FALSE(Enabled(horner, CDravSemiLogPage::IDC_UP));
    EXPECT_FALSE(horner->GetGraph()->IsFitRectShown());
    Click(horner, CDravSemiLogPage::IDC_LIST_ERRORS);
    ASSERT_FALSE(script.Boxes().empty());
    EXPECT_EQ(script.Boxes().back().text, a->m_Horner.m_strErrors);
    // Without this, two empty texts would satisfy the comparison above.
    EXPECT_NE(a->m_Horner.m_strErrors, "");
}

TEST_F(DravAnal, TheWorksheetOpensOnTheMiddlePairAndPutsTheTimeUnitBack)
{
    NewTest();
    Series(12);
    // By the trend the pressure rises about 16 psi from shot 6 to shot 7, from 164.7 to 181.0;
    // with the 25 added the step is about 41 psi. The test therefore does not expect an offset of
    // exactly 25, but takes the worksheet's own value and checks that it reaches the shots.
    for (int i = 7; i < 12; ++i)  // a transducer re-zeroed after shot 6
        a->GetShotEntry(i)->SetCasingPressure(a->GetShotEntry(i)->GetCasingPressure() + 25.0);
    // The program shows elapsed times in hours; the worksheet's minutes must not stay.
    CUnitsCategory* time = CUnitsManager::GetUnitsManager()->SetCategoryUnit("E_TIME", "HR");
    ASSERT_NE(time, nullptr);
    CUnits* before = time->GetUnit();
    Open();
    auto* table = Show<CShotEntryTablePage>();
    ASSERT_TRUE(Enabled(table, CShotEntryTablePage::IDC_WORKSHEET));
    // Shot 9 lies after the step, so the correction must change its BHP.
    const std::string bhpBefore = table->GetList()->GetItemText(9, 10);

    double step = 0.0;
    // Runs inside the click below, while the dialog is open, so the locals it captures by
    // reference are still alive. The offset is read before Apply, while the worksheet still shows
    // the uncorrected step between shots 6 and 7.
    script.QueueDialog([&](CDialog& dialog) {
        auto& d = dynamic_cast<CCsgPresOffsetCorrectionDlg&>(dialog);
        step = d.GetWorksheet().GetOffset();
        EXPECT_EQ(d.GetWorksheet().GetY1(), 6);
        EXPECT_EQ(d.GetWorksheet().GetY2(), 7);
        EXPECT_EQ(time->GetUnitName(), "min");
        EXPECT_NE(CDataManager::GetRoot()->FindChild(CCsgPresOffsetCorrectionDlg::kGroupName), nullptr);
        EXPECT_EQ(CDataManager::GetRoot()->FindChild("CACUVelocityPage"), nullptr);
        EXPECT_NE(d.GetDlgItemText(CCsgPresOffsetCorrectionDlg::IDC_CORRECTION), "");
        EXPECT_TRUE(d.GetDlgItem(CCsgPresOffsetCorrectionDlg::IDC_APPLY)->IsWindowEnabled());
        d.GetWidget()->resize(940, 600);
        QApplication::processEvents();
        EXPECT_TRUE(d.GetWidget()->grab().toImage().save(
            QString::fromStdString(testsupport::SharedDir("transient") + "/drav_anal_worksheet.png")));
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CCsgPresOffsetCorrectionDlg::IDC_APPLY, BN_CLICKED), 0);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    Click(table, CShotEntryTablePage::IDC_WORKSHEET);
    // The units object must be the same one as before, not merely one with the same name.
    EXPECT_EQ(time->GetUnit(), before);
    EXPECT_GT(step, 0.0);
    EXPECT_NEAR(a->GetShotEntry(9)->GetCasingPressureOffset(), step, 1e-9);
    EXPECT_NE(table->GetList()->GetItemText(9, 10), bhpBefore);  // recalculated with the correction

    // Reset Data then Cancel: back to the measured pressures with offsets 0.
    script.QueueDialog([](CDialog& d) {
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CCsgPresOffsetCorrectionDlg::IDC_RESET, BN_CLICKED), 0);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    Click(table, CShotEntryTablePage::IDC_WORKSHEET);
    for (int i = 1; i < a->GetShotCount(); ++i) {
        // The reset holds although the dialog was cancelled: Cancel does not bring back the
        // correction applied earlier. The pressures return to the measured ones, with the 25 psi
        // shift still in them.
        EXPECT_EQ(a->GetShotEntry(i)->GetCasingPressureOffset(), 0.0) << i;
        EXPECT_EQ(a->GetShotEntry(i)->GetCasingPressure(), a->GetShotEntry(i)->GetMeasuredCasingPressure()) << i;
    }
    EXPECT_EQ(time->GetUnit(), before);
}

TEST_F(DravAnal, UnderThreePointsTheWorksheetOffersNothingToMove)
{
    NewTest();
    Series(2);
    // Made directly on the analysis, without a sheet, so the test does not depend on whether the
    // table page would offer the worksheet for two shots.
    CCsgPresOffsetCorrectionDlg dialog(a);
    script.QueueDialog([](CDialog& d) {
        for (int id : {CCsgPresOffsetCorrectionDlg::IDC_MOVE_LEFT, CCsgPresOffsetCorrectionDlg::IDC_MOVE_RIGHT,
                       CCsgPresOffsetCorrectionDlg::IDC_APPLY, CCsgPresOffsetCorrectionDlg::IDC_BOTH})
            EXPECT_FALSE(d.GetDlgItem(id)->IsWindowEnabled()) << id;
        // A press that still arrives moves and divides nothing.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CCsgPresOffsetCorrectionDlg::IDC_MOVE_RIGHT, BN_CLICKED), 0);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CCsgPresOffsetCorrectionDlg::IDC_APPLY, BN_CLICKED), 0);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    // The queued steps run inside DoModal and end it; the result shows that the dialog got through
    // both presses to the Cancel.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}
