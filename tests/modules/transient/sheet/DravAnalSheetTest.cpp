// The pressure-transient analysis sheet on a stored build-up series: which pages it makes,
// the shot table (cells, header clicks, picking a shot, omit options), the Horner and MDH
// pages (refit, window buttons by corner, a dragged window clamped to the plot, a typed Tp),
// the save on closing; pictures drav_anal_*.png under test-output/transient/.
#include "../SeriesFixture.h"
#include "support/PrintFit.h"
#include "../../../acoustic/ShotFixture.h"

#include "app/graphs/CExQCGraph.h"
#include "app/graphs/CExQCPage.h"
#include "app/sheets/CMessagePage.h"
#include "framework/controls/CControlManager.h"
#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/data/CGroupObject.h"
#include "framework/units/CUnitsManager.h"
#include "model/print/CAnalysisPrintJob.h"
#include "model/test/CDataSet.h"
#include "model/test/CTest.h"
#include "modules/acoustic/sheet/CAcuAnalPage.h"
#include "modules/acoustic/sheet/CAcuShotSource.h"
#include "modules/transient/dialogs/CCsgPresOffsetCorrectionDlg.h"
#include "modules/transient/analysis/CDRAVTestAnalysis.h"
#include "modules/transient/dialogs/CDravExportDlg.h"
#include "modules/transient/graphs/CDravDataTimeGraph.h"
#include "modules/transient/graphs/CDravHornerGraph.h"
#include "modules/transient/sheet/CDravHornerPage.h"
#include "modules/transient/graphs/CDravLogLogGraph.h"
#include "modules/transient/sheet/CDravLogLogPage.h"
#include "modules/transient/graphs/CDravMDHGraph.h"
#include "modules/transient/sheet/CDravMDHPage.h"
#include "modules/transient/series/CDravMgr.h"
#include "modules/transient/dialogs/CEditShotEntryDlg.h"
#include "modules/transient/dialogs/CExtProcessOptionsDlg.h"
#include "modules/transient/sheet/CDravModuleAnalSheet.h"
#include "modules/transient/sheet/CDravRawDataDispPage.h"
#include "modules/transient/graphs/CDravVelAnalysisGraph.h"
#include "modules/transient/sheet/CDravVelAnalysisPage.h"
#include "modules/transient/dialogs/CNumberOfShotEntriesDlg.h"
#include "modules/transient/dialogs/COmitOptionsDlg.h"
#include "modules/transient/shots/CShotEntry.h"
#include "modules/transient/sheet/CShotEntryTablePage.h"
#include "platform/gdi/CPrintInfo.h"
#include "platform/gdi/CPrintJob.h"
#include "platform/gdi/CRecordingDC.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/ui/lists/CComboBox.h"
#include "platform/ui/controls/CEdit.h"
#include "platform/ui/lists/CListCtrl.h"
#include "platform/sys/files/PathUtil.h"
#include "support/ArchiveBytes.h"
#include "support/FolderBytes.h"
#include "support/ProgressBoxCancel.h"
#include "support/SheetPages.h"
#include "support/TestOutput.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QLineEdit>
#include <QTreeWidget>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <typeinfo>

using transienttest::SeriesFixture;

namespace {

// Acquisition times are counted in days, so an offset in hours is divided by 24 before it is
// added: kStart + 2.0 is 48 hours, which the shot table shows as 2880.00 minutes.
constexpr double kStart = 46000.0;

// The sheet is the one object the fixture owns through a smart pointer. The other three are plain
// pointers: mgr lasts from SetUp to TearDown, while test and a are set by NewTest, so helpers that
// go through a need NewTest to have run with the "DRAV" sub-type.
struct DravAnal : SeriesFixture {
    CDravMgr* mgr = nullptr;
    CTest* test = nullptr;
    CDRAVTestAnalysis* a = nullptr;
    std::unique_ptr<CDravModuleAnalSheet> sheet;

    // The base set-up comes first because the session and its well data are taken from it. The
    // well is filled with general values and then given the reservoir properties the build-up
    // methods work with.
    void SetUp() override
    {
        SeriesFixture::SetUp();
        CWellData* well = session->GetWellData();
        acoustictest::FillWell(*well);
        well->m_pdoMCF = 0.0;
        well->m_pdoOilBo = 1.2;
        well->m_pdoWaterBw = 1.02;
        well->m_pdoOilVisc = 0.8;
        well->m_pdoWaterVisc = 0.5;
        // One test sets the net pay to missing to get a Horner page with errors in place of
        // results, so the other analysis tests depend on a real value here.
        well->m_pdoNetPay = 30.0;
        well->m_pdoWellBoreRadius = 0.35;
        well->m_pdoReservoirPorosity = 0.18;
        well->m_pdoTotalCompressibilty = 1.2e-5;
        mgr = CDravMgr::CreateDravMgr();
    }
    // Taken down in reverse order: closing the sheet saves through the session and still works on
    // the selected test, so it has to happen before the manager and the session go.
    void TearDown() override
    {
        Close();
        CDravMgr::DeleteDravMgr();
        SeriesFixture::TearDown();
    }
    // A data set holding a "DRAV" test of the sub-type.
    void NewTest(const char* subType = "DRAV")
    {
        // The data set is made first because the test is then added to it. A failed ASSERT_EQ in a
        // helper like this returns from the helper alone, and the calling test carries on.
        session->NewDataSet(false);
        test = new CTest("DRAV", subType);
        ASSERT_EQ(session->AddTest("DRAV", test), 1);
        // The cast gives null when the analysis is of another kind, as can happen with the
        // sub-type "OTHER"; the start time is therefore set behind a check.
        a = dynamic_cast<CDRAVTestAnalysis*>(test->GetTestAnalysis());
        if (a)
            a->m_TestStartTime.SetValue(kStart);
    }
    // A soft shot at hours after the start: the casing pressure building up and the liquid
    // rising, both on a semilog trend, at 1150 ft/s.
    CShotEntry* Shot(double hours, int kind = CShotEntry::kScheduled)
    {
        // The second argument 0 makes the entry a soft one, labelled "S" in the shot table; the
        // tests that pass 1 get "h" for a scheduled shot and "p" for a pre shot.
        CShotEntry* s = a->NewShotEntry(kind, 0);
        s->m_AcquisitionTime.SetValue(kStart + hours / 24.0);
        // The added 1 keeps the logarithm defined at the shut-in: 0 hours gives 0 cycles, 0.05
        // hours gives log10(3.5) = 0.544 and 50 hours gives log10(2501) = 3.398.
        const double cycles = std::log10(1.0 + hours / 0.02);
        // The level starts at 4200 ft and rises 260 ft per cycle, so at 50 hours it stands near
        // 4200 - 260 * 3.398 = 3316 ft.
        const double depth = 4200.0 - 260.0 * cycles;
        s->SetAcousticVelocity(1150.0);
        // The sound travels down and back, hence twice the depth over the velocity: 2 * 4200 /
        // 1150 = 7.30 s at the shut-in.
        s->SetTimeToLiquid(2.0 * depth / 1150.0, 1);
        s->m_bLiquidLevelFound = true;
        // Runs from 60 psi at the shut-in to about 60 + 55 * 3.398 = 247 psi at 50 hours. The
        // steady rise is what lets tests expect a later shot to have a higher BHP.
        s->SetCasingPressure(60.0 + 55.0 * cycles);
        // Falls slowly enough that the reading still begins with "12." at 50 hours (12.1 V), which
        // the printed-table test searches for.
        s->m_dBatteryVoltage = 12.6 - 0.01 * hours;
        return s;
    }
    // Makes count shots in time order: one at 0 hours, then count - 1 spread evenly on a log scale
    // from 0.05 to 50 hours. With 8 shots the later ones stand at 0.05, 0.158, 0.5, 1.58, 5, 15.8
    // and 50 hours. The max keeps the divisor at 1 when count is 2, where count - 2 would make it
    // 0 / 0; that one shot then falls at 0.05 hours.
    void Series(int count)
    {
        Shot(0.0);  // the producing shot at the shut-in
        for (int i = 1; i < count; ++i)
            Shot(0.05 * std::pow(10.0, 3.0 * (i - 1) / std::max(count - 2, 1)));
    }
    void Open()
    {
        // Whatever a test wants the sheet to see on opening, such as messages, omitted shots or
        // traces, has to be set before this call, since the choice of pages depends on it.
        sheet = std::make_unique<CDravModuleAnalSheet>(nullptr, 0);
        ASSERT_TRUE(sheet->Create(nullptr));
        // A fixed size keeps the saved pictures comparable and gives the charts a definite area
        // for converting between values and pixels.
        sheet->GetWidget()->resize(960, 700);
        sheet->GetWidget()->show();
    }
    // May be called at any time and more than once: tests close the sheet midway and TearDown
    // calls it again, when the empty pointer makes it return at once.
    void Close()
    {
        if (!sheet)
            return;
        // The window is destroyed while the sheet object still exists, so the closing work,
        // including the save of the data set, runs on a complete sheet.
        sheet->DestroyWindow();
        sheet.reset();
    }
    std::vector<std::string> Tabs() const { return uitest::TabCaptions(*sheet); }
    template <class Page>
    Page* Show()
    {
        return uitest::ShowPage<Page>(*sheet);
    }
    void Save(const std::string& name)
    {
        // Pending layout and paint events are handled first, otherwise the grab could show the
        // page as it was before the last change.
        QApplication::processEvents();
        const QImage image = sheet->GetWidget()->grab().toImage();
        EXPECT_TRUE(image.save(QString::fromStdString(testsupport::SharedDir("transient") + "/" + name)));
    }
    // The result of GetDlgItem is used without a check, so the id has to be a control of the given
    // page.
    static bool Enabled(CWnd* page, int id) { return page->GetDlgItem(id)->IsWindowEnabled() != 0; }
    // Sends the notification a button gives its parent, and the handler has finished when this
    // returns. It does not flip a check box, so tests of check boxes set the new state with
    // CheckDlgButton before calling it.
    static void Click(CWnd* page, int id) { page->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
};

} // namespace

TEST_F(DravAnal, WithoutADataSetOrWithAnotherSubTypeOnlyTheIncompletePageShows)
{
    Open();
    // The script keeps a running list of the message boxes shown during the test. One entry here,
    // and still one after the second sheet, shows that the second opening was silent.
    ASSERT_EQ(script.Boxes().size(), 1u);
    EXPECT_EQ(script.Boxes()[0].text, "NOTE!\nData Set Unavailable\nReload File.");
    EXPECT_EQ(Tabs(), std::vector<std::string>{"Incomplete"});
    Save("drav_anal_incomplete.png");
    // The first sheet is destroyed properly before Open replaces the pointer with a new one.
    Close();

    // A data set and a test now exist, but the sub-type is not the one this sheet analyses, so the
    // same single page appears for a different reason than before.
    NewTest("OTHER");
    Open();
    EXPECT_EQ(script.Boxes().size(), 1u);  // no second message
    EXPECT_EQ(Tabs(), std::vector<std::string>{"Incomplete"});
}

TEST_F(DravAnal, PagesFollowTheAnalysis)
{
    NewTest();
    Series(24);
    // Counted before the sheet exists so that the count after closing can be compared with it; a
    // control still registered once its page is gone would make the two differ.
    const std::size_t controls = CControlManager::GetRegisteredCount();
    Open();
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"Shot Entries", "Time Plots", "Velocity Analysis", "Log-Log Plot",
                                                 "MDH Plot", "Horner Plot"}));
    // Every page made: the sheet takes their bound controls with it.
    for (int i = 0; i < sheet->GetPageCount(); ++i)
        sheet->SetActivePage(i);
    Close();
    EXPECT_EQ(CControlManager::GetRegisteredCount(), controls);

    // Messages put an errors page first; too few points for the build-up methods end the
    // sheet with a second one in place of the analysis pages; one velocity point gives no
    // velocity page.
    a->ClearShotEntries();
    // Two shots, at 0 and 0.05 hours, are too few for the build-up methods.
    Series(2);
    // Taking the measured velocity away from one of the two entries leaves a single velocity
    // point, which drops the velocity page as well.
    a->GetShotEntry(0)->m_dMeasuredVelocity = kMissingValue;
    a->SetMessages("Missing: Net Pay\r\n");
    Open();
    // The same caption stands twice: in front for the messages set on the analysis, at the end in
    // place of the log-log, MDH and Horner pages.
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"Errors/Warnings", "Shot Entries", "Time Plots", "Errors/Warnings"}));
    auto* first = dynamic_cast<CMessagePage*>(sheet->GetPageAt(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_strMessage, "Missing: Net Pay\r\n");
    EXPECT_EQ(first->m_strHeading, "ERRORS and WARNINGS");
}

TEST_F(DravAnal, ClosingSavesTheDataSetAndMakesTheTestCurrent)
{
    NewTest();
    Series(12);
    // A second test with the same type and sub-type is made current, so the names alone do not
    // tell the two apart and the check after closing has to compare the pointer.
    CTest* other = new CTest("DRAV", "DRAV");
    session->GetDataSet()->AddTest(other);
    session->GetDataSet()->SetCurrentTest(other);
    Open();
    // Set directly on the analysis, with no page handler involved, so nothing before the closing
    // has a reason to write it.
    a->SetShotOmitted(4, 1);  // a change only the save on closing can keep
    Close();
    EXPECT_EQ(session->GetDataSet()->FindTest("DRAV", "DRAV"), test);
    EXPECT_EQ(a->m_nPrintLayout, 0);

    // What the file now holds reads back with the change.
    mgr->ReleaseTest();
    // The manager has let go of its test before this, because the reload reads the tests in again
    // from the file.
    ASSERT_EQ(session->ReloadDataSet(), 1);
    // The test is looked up afresh from here on; test and a belong to the data as it was before
    // the reload.
    CTest* reread = session->GetDataSet()->FindTest("DRAV", "DRAV");
    ASSERT_NE(reread, nullptr);
    // Two tests were saved, so the index confirms that the one found is the first, the one whose
    // shot was omitted.
    EXPECT_EQ(session->GetDataSet()->FindTestIndex(reread), 0);
    EXPECT_EQ(dynamic_cast<CDRAVTestAnalysis*>(reread->GetTestAnalysis())->IsShotOmitted(4), 1);
}

TEST_F(DravAnal, TheShotTableShowsEveryEntryAndSwitchesUnitsByItsHeaders)
{
    NewTest();
    a->NewShotEntry(CShotEntry::kPreShot, 1);  // its trace file was never written: "p"
    // The pre shot already holds row 0, so these eight take rows 1 to 8 and the late hard shot
    // added next takes row 9, ten in all.
    Series(8);
    a->NewShotEntry(CShotEntry::kScheduled, 1)->m_AcquisitionTime.SetValue(kStart + 2.0);  // "h"
    a->SetShotOmitted(3, 1);
    Open();
    auto* table = Show<CShotEntryTablePage>();
    ASSERT_NE(table, nullptr);
    CListCtrl* list = table->GetList();
    ASSERT_EQ(list->GetItemCount(), 10);
    // Column titles are read from the Qt tree behind the list, so the test sees the text a user
    // sees, including the unit in brackets that a header click changes.
    QTreeWidgetItem* header = list->Tree()->headerItem();
    const char* headers[] = {"Shot #", "ET (min)", "SEQ", "Bat(V)", "Csg(psi)", "T (F)", "Time(s)", "Vel(ft/s)",
                             "Depth(ft)", "Cor Fact", "BHP(psia)"};
    for (int c = 0; c < 11; ++c)
        EXPECT_EQ(header->text(c).toStdString(), headers[c]) << c;

    // A label is the index in six digits, a dash and a letter for the kind of shot; a trailing "#"
    // marks an omitted one, as in row 3 below.
    EXPECT_EQ(list->GetItemText(0, 0), "000000-p");
    EXPECT_EQ(list->GetItemText(0, 9), "");
    EXPECT_EQ(list->GetItemText(0, 10), "");
    EXPECT_EQ(list->GetItemText(1, 0), "000001-S");
    EXPECT_EQ(list->GetItemText(3, 0), "000003-S#");
    EXPECT_EQ(list->GetItemText(3, 10), "");  // omitted: no BHP
    EXPECT_EQ(list->GetItemText(9, 0), "000009-h");
    EXPECT_EQ(list->GetItemText(9, 1), "2880.00");
    EXPECT_EQ(list->GetItemText(2, 2), " 1");
    EXPECT_EQ(list->GetItemText(2, 7), "1150.0");
    // The recalculation on showing the tab gave every usable shot its BHP.
    const double bhp = std::stod(list->GetItemText(4, 10));
    // Row 4 is the shot at 0.5 hours and row 2 the one at 0.05 hours. Converting the cell text
    // throws if a cell is empty, so this also requires both shots to have a result.
    EXPECT_GT(bhp, std::stod(list->GetItemText(2, 10)));  // building up
    // Showing a page records its number as the layout to print. The other pages checked in these
    // tests set 2 for time plots, 3 for velocity, 5 for MDH, 6 for log-log and 7 for Horner.
    EXPECT_EQ(a->m_nPrintLayout, 1);

    // Minutes and D-H:M:S alternate; from hours one click gives minutes.
    table->OnColumnClick(1);
    // The late shot is 2 days after the start, so its 2880.00 minutes become 02-00:00:00 in this
    // unit.
    EXPECT_EQ(header->text(1).toStdString(), "ET (D-H:M:S)");
    EXPECT_EQ(list->GetItemText(9, 1), "02-00:00:00");
    table->OnColumnClick(1);
    EXPECT_EQ(header->text(1).toStdString(), "ET (min)");
    // Hours is unit 1, between minutes (0) and D-H:M:S (2). Clicking passes over it, so the test
    // has to set it by hand to reach that case.
    a->m_nElapsedUnit = 1;
    table->OnColumnClick(1);
    EXPECT_EQ(a->m_nElapsedUnit, 0);
    table->OnColumnClick(7);
    EXPECT_EQ(header->text(7).toStdString(), "Vel(jts/s)");
    // The cell is compared with the entry's own formatting in unit 1, which keeps the expected
    // number of joints per second out of the test.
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
    // The flag alone makes the entry count as hard for the omit options; no trace stands behind
    // it.
    a->GetShotEntry(6)->m_bHasTrace = 1;  // a hard shot among the soft ones
    a->SetShotOmitted(6, 1);
    a->SetShotOmitted(5, 1);
    Open();
    auto* table = Show<CShotEntryTablePage>();
    CListCtrl* list = table->GetList();
    // A list row keeps its state-image number in bits 12 to 15 of the state, so the masked value
    // is shifted right by 12: 0x2000 gives image 2.
    auto image = [&](int row) { return static_cast<int>(list->GetItemState(row, LVIS_STATEIMAGEMASK) >> 12); };
    auto pick = [&](int row) {
        // Row -1 addresses the whole list, clearing the earlier selection so that exactly one row
        // is selected when the click is handled.
        list->SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        // Setting the row state does not count as a click, so the handler is called directly.
        table->OnClick();
    };

    pick(5);
    EXPECT_EQ(mgr->GetSelectedShotIndex(), 5);
    EXPECT_EQ(image(5), CShotEntryTablePage::kImagePicked);
    EXPECT_EQ(image(4), CShotEntryTablePage::kImagePlain);
    // Shot 5 was omitted before the sheet opened, so picking it has to bring the omit box to the
    // checked state.
    EXPECT_EQ(table->IsDlgButtonChecked(CShotEntryTablePage::IDC_OMIT), 1);

    // The shot being acquired is never picked.
    a->m_nCurrentShot = 7;
    pick(7);
    EXPECT_EQ(image(7), CShotEntryTablePage::kImagePlain);
    EXPECT_NE(mgr->GetSelectedShotIndex(), 7);
    // Minus one means no shot is being acquired; without this reset shot 7 would stay barred from
    // picking.
    a->m_nCurrentShot = -1;

    // Omitting the picked shot through its box recalculates without it.
    pick(2);
    ASSERT_EQ(mgr->GetSelectedShotIndex(), 2);
    // A result has to be present beforehand, otherwise the empty cell expected after omitting the
    // shot would prove nothing.
    ASSERT_NE(list->GetItemText(2, 10), "");
    table->CheckDlgButton(CShotEntryTablePage::IDC_OMIT, 1);
    // The box is already checked, so the handler reads the new state, omits the picked shot and
    // recalculates before this returns.
    Click(table, CShotEntryTablePage::IDC_OMIT);
    EXPECT_TRUE(a->IsShotOmitted(2));
    EXPECT_EQ(list->GetItemText(2, 0), "000002-S#");
    EXPECT_EQ(list->GetItemText(2, 10), "");

    // The dialog is modal, so the steps to take in it are queued first and carried out while the
    // click on the options button is still running.
    auto options = [&](int radio) {
        script.QueueDialog([radio](CDialog& d) {
            d.SendMessage(WM_COMMAND, MAKEWPARAM(radio, BN_CLICKED), 0);
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        });
        Click(table, CShotEntryTablePage::IDC_OPTIONS);
        EXPECT_EQ(script.Dialogs().back(), COmitOptionsDlg::IDD);
    };
    a->SetShotOmitted(0, 1);  // the pre shot keeps whatever it has
    // Entry 6 was omitted earlier and is hard. It therefore stays omitted next to the soft ones
    // this option sets, and the loop can expect 1 from 1 to 8.
    options(COmitOptionsDlg::IDC_OMIT_SOFT);
    for (int i = 1; i < a->GetShotCount(); ++i)
        EXPECT_EQ(a->IsShotOmitted(i), 1) << i;
    // Clears the flag of the soft shots alone, which leaves entry 6 as the single omitted one
    // apart from the pre shot.
    options(COmitOptionsDlg::IDC_INCLUDE_SOFT);
    for (int i = 1; i < a->GetShotCount(); ++i)
        EXPECT_EQ(a->IsShotOmitted(i), i == 6 ? 1 : 0) << i;  // a hard shot keeps its flag
    // The hard shot now starts unomitted, so the next run shows the other direction: omitting soft
    // shots does not set its flag either.
    a->SetShotOmitted(6, 0);
    options(COmitOptionsDlg::IDC_OMIT_SOFT);
    EXPECT_EQ(a->IsShotOmitted(6), 0);
    EXPECT_EQ(a->IsShotOmitted(4), 1);
    // This option takes in the hard shots too, yet entry 0 keeps the flag it was given above
    // because it is a pre shot.
    options(COmitOptionsDlg::IDC_REMOVE_ALL);
    for (int i = 1; i < a->GetShotCount(); ++i)
        EXPECT_EQ(a->IsShotOmitted(i), 0) << i;
    EXPECT_EQ(a->IsShotOmitted(0), 1);
    EXPECT_NE(list->GetItemText(4, 10), "");  // recalculated with it

    // Cancel changes nothing.
    a->SetShotOmitted(3, 1);
    script.QueueDialog([](CDialog& d) {
        // The radio button is chosen before Cancel, so the test covers a choice that was made and
        // then given up.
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
    // Showing the page selects layout 7, so a print started from here gives the Horner page.
    EXPECT_EQ(a->m_nPrintLayout, 7);
    EXPECT_NE(horner->GetDlgItemText(CDravSemiLogPage::IDC_SLOPE), "");
    EXPECT_NE(horner->GetDlgItemText(CDravSemiLogPage::IDC_PSTAR), "");
    EXPECT_TRUE(horner->GetDlgItem(CDravSemiLogPage::IDC_TP)->IsWindowVisible());
    EXPECT_EQ(horner->IsDlgButtonChecked(CDravSemiLogPage::IDC_SHOW_FIT), 1);
    EXPECT_FALSE(Enabled(horner, CDravSemiLogPage::IDC_LIST_ERRORS));
    CDravSemiLogGraph* graph = horner->GetGraph();
    ASSERT_NE(graph->GetFitRect(), nullptr);
    EXPECT_TRUE(graph->IsFitRectShown());
    // The Horner ratio (Tp + dt) / dt falls as the shut-in time dt grows, so putting large ratios
    // on the left keeps time running from left to right.
    EXPECT_GT(graph->GetLeftX(), graph->GetRightX());  // large ratios on the left
    Save("drav_anal_horner.png");

    // Hiding the rectangle disables the window's controls.
    horner->CheckDlgButton(CDravSemiLogPage::IDC_SHOW_FIT, 0);
    Click(horner, CDravSemiLogPage::IDC_SHOW_FIT);
    EXPECT_FALSE(graph->IsFitRectShown());
    // A sample from both groups is enough: two arrows that move the window and one of the corner
    // buttons.
    for (int id : {CDravSemiLogPage::IDC_UP, CDravSemiLogPage::IDC_LEFT, CDravSemiLogPage::IDC_UPPER_LEFT})
        EXPECT_FALSE(Enabled(horner, id)) << id;
    horner->CheckDlgButton(CDravSemiLogPage::IDC_SHOW_FIT, 1);
    Click(horner, CDravSemiLogPage::IDC_SHOW_FIT);
    EXPECT_TRUE(Enabled(horner, CDravSemiLogPage::IDC_UP));

    // Upper left: "Right>" moves the left edge toward smaller ratios; lower right: "Up"
    // raises the lower limit.
    const double left = a->GetHornerWindowLeft();
    // No corner has been chosen yet and the upper left one is the default, so the arrow acts on
    // the left edge.
    Click(horner, CDravSemiLogPage::IDC_RIGHT);
    EXPECT_LT(a->GetHornerWindowLeft(), left);
    const double bottom = a->GetHornerWindowBottom();
    // Choosing a corner moves nothing by itself; it decides which two limits the arrows act on
    // afterwards.
    Click(horner, CDravSemiLogPage::IDC_LOWER_RIGHT);
    Click(horner, CDravSemiLogPage::IDC_UP);
    EXPECT_GT(a->GetHornerWindowBottom(), bottom);

    // A window dragged past the plot from either corner lands on the same clamped window.
    graph->SetWindowFromCorners(1e9, 1e6, 2.0, 0.0);
    // The first drag ran from far beyond the upper left to ratio 2 at pressure 0. The four limits
    // are kept so that the same drag made from the opposite corner can be compared exactly.
    const double l1 = a->GetHornerWindowLeft(), r1 = a->GetHornerWindowRight();
    const double t1 = a->GetHornerWindowTop(), b1 = a->GetHornerWindowBottom();
    // Exact equality is right here, since a limit outside the plot is replaced by the plot's own
    // edge.
    EXPECT_EQ(t1, graph->GetTopY());
    EXPECT_EQ(b1, graph->GetBottomY());
    // The corners arrive in the opposite order, so the window has to sort them: the larger ratio
    // becomes the left limit and the larger pressure the top.
    graph->SetWindowFromCorners(2.0, 0.0, 1e9, 1e6);
    EXPECT_EQ(a->GetHornerWindowLeft(), l1);
    EXPECT_EQ(a->GetHornerWindowRight(), r1);
    EXPECT_EQ(a->GetHornerWindowTop(), t1);
    EXPECT_EQ(a->GetHornerWindowBottom(), b1);
    // The tolerance is relative because the left end of this log axis can be a large number.
    EXPECT_NEAR(l1, graph->GetLeftX(), 1e-6 * graph->GetLeftX());

    // The same through the mouse: press and release on the chart.
    CExQCGraph* chart = graph->GetChart();
    ASSERT_NE(chart, nullptr);
    // Halfway up the axis, a level well away from the edges, so that clamping cannot account for
    // the bottom limit found after the release.
    const double midY = 0.5 * (graph->GetTopY() + graph->GetBottomY());
    // The chart is told where the mouse is before the graph's handler runs, because the handler
    // takes no position and has to read it from the chart.
    chart->TrackMouse(WM_LBUTTONDOWN, chart->WorldToPixel(nullptr, 100.0, graph->GetTopY()));
    graph->OnGraphLButtonDown();
    chart->TrackMouse(WM_LBUTTONUP, chart->WorldToPixel(nullptr, 3.0, midY));
    // The page is asked for its graph again before the release, so the test does not rely on the
    // pointer taken before the press.
    graph = horner->GetGraph();
    graph->OnGraphLButtonUp();
    // One percent of the pressure span allows for the mouse position being a pixel rather than an
    // exact axis value.
    EXPECT_NEAR(a->GetHornerWindowTop(), graph->GetTopY(), 0.01 * (graph->GetTopY() - graph->GetBottomY()));
    EXPECT_NEAR(a->GetHornerWindowBottom(), midY, 0.01 * (graph->GetTopY() - graph->GetBottomY()));

    // A typed Tp moves the points and refits at once.
    const double x1 = a->m_Horner.m_X[1];
    auto* tp = dynamic_cast<CEdit*>(horner->GetDlgItem(CDravSemiLogPage::IDC_TP));
    ASSERT_NE(tp, nullptr);
    // Setting the text does not commit it. The Enter key message that follows is what makes the
    // control take the value over.
    tp->Edit()->setText("50");
    MSG msg{};
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_RETURN;
    tp->PreTranslateMessage(&msg);
    EXPECT_EQ(a->m_Horner.m_dProducingTime, 50.0);
    // The ratio (Tp + dt) / dt shrinks with Tp: at dt = 0.05, a Tp of 50 gives 1001 and a Tp of
    // 100 gives 2001. A point moving to a smaller ratio thus fits a Tp reduced to 50.
    EXPECT_LT(a->m_Horner.m_X[1], x1);

    auto* mdh = Show<CDravMDHPage>();
    ASSERT_NE(mdh, nullptr);
    EXPECT_EQ(a->m_nPrintLayout, 5);
    // The MDH method plots against the shut-in time itself and uses neither a producing time nor
    // an extrapolated pressure, so these two controls stay hidden on its page.
    EXPECT_FALSE(mdh->GetDlgItem(CDravSemiLogPage::IDC_TP)->IsWindowVisible());
    EXPECT_FALSE(mdh->GetDlgItem(CDravSemiLogPage::IDC_PSTAR)->IsWindowVisible());
    // Time grows to the right here, the opposite of the Horner axis, so an inward move of the left
    // edge raises its value instead of lowering it.
    EXPECT_LT(mdh->GetGraph()->GetLeftX(), mdh->GetGraph()->GetRightX());
    EXPECT_TRUE(mdh->GetGraph()->IsFitRectShown());
    Save("drav_anal_mdh.png");
    const double mleft = a->GetMDHWindowLeft();
    Click(mdh, CDravSemiLogPage::IDC_RIGHT);  // upper left: the left edge inward
    EXPECT_GT(a->GetMDHWindowLeft(), mleft);
    // Again the corners come reversed, right edge first. The right limit of 1e6 lies beyond the
    // plot and is cut back to its edge.
    mdh->GetGraph()->SetWindowFromCorners(1e6, 0.0, 1e-6, 1e6);
    EXPECT_NEAR(a->GetMDHWindowRight(), mdh->GetGraph()->GetRightX(), 1e-6 * mdh->GetGraph()->GetRightX());
}

TEST_F(DravAnal, AMethodWithoutResultsOffersItsErrors)
{
    NewTest();
    // Taken away before the sheet opens, so the page meets the missing input the first time it
    // calculates.
    session->GetWellData()->m_pdoNetPay = kMissingValue;
    Series(20);
    Open();
    auto* horner = Show<CDravHornerPage>();
    ASSERT_NE(horner, nullptr);
    // This is the reverse of a page with results: the error list can be opened, while the fit
    // window and its controls are switched off.
    EXPECT_TRUE(Enabled(horner, CDravSemiLogPage::IDC_LIST_ERRORS));
    EXPECT_FALSE(Enabled(horner, CDravSemiLogPage::IDC_SHOW_FIT));
    EXPECT_FALSE(Enabled(horner, CDravSemiLogPage::IDC_UP));
    EXPECT_FALSE(horner->GetGraph()->IsFitRectShown());
    Click(horner, CDravSemiLogPage::IDC_LIST_ERRORS);
    ASSERT_FALSE(script.Boxes().empty());
    EXPECT_EQ(script.Boxes().back().text, a->m_Horner.m_strErrors);
    // Without this, two empty strings would pass the comparison above.
    EXPECT_NE(a->m_Horner.m_strErrors, "");
}

TEST_F(DravAnal, TheWorksheetOpensOnTheMiddlePairAndPutsTheTimeUnitBack)
{
    NewTest();
    Series(12);
    // Adds a constant 25 psi from shot 7 on, which puts the jump between shots 6 and 7. With 12
    // shots this is also the pair the worksheet opens on, so no moving is needed to find it.
    for (int i = 7; i < 12; ++i)  // a transducer re-zeroed after shot 6
        a->GetShotEntry(i)->SetCasingPressure(a->GetShotEntry(i)->GetCasingPressure() + 25.0);
    // The program shows elapsed times in hours; the worksheet's minutes must not stay.
    CUnitsCategory* time = CUnitsManager::GetUnitsManager()->SetCategoryUnit("E_TIME", "HR");
    ASSERT_NE(time, nullptr);
    // The unit object itself is remembered, so the checks after each visit compare identity and
    // not merely a name.
    CUnits* before = time->GetUnit();
    Open();
    auto* table = Show<CShotEntryTablePage>();
    ASSERT_TRUE(Enabled(table, CShotEntryTablePage::IDC_WORKSHEET));
    // Shot 9 lies behind the jump, so the correction has to change its pressure and through it its
    // BHP.
    const std::string bhpBefore = table->GetList()->GetItemText(9, 10);

    // Filled in while the dialog is open, because its worksheet is not available to the test once
    // the dialog has ended.
    double step = 0.0;
    script.QueueDialog([&](CDialog& dialog) {
        auto& d = dynamic_cast<CCsgPresOffsetCorrectionDlg&>(dialog);
        step = d.GetWorksheet().GetOffset();
        EXPECT_EQ(d.GetWorksheet().GetY1(), 6);
        EXPECT_EQ(d.GetWorksheet().GetY2(), 7);
        // The worksheet works in minutes while it is open, although the program was set to hours
        // just before.
        EXPECT_EQ(time->GetUnitName(), "min");
        // The dialog's own group of data objects stands under the root while it is open; the name
        // on the next line must not be there.
        EXPECT_NE(CDataManager::GetRoot()->FindChild(CCsgPresOffsetCorrectionDlg::kGroupName), nullptr);
        EXPECT_EQ(CDataManager::GetRoot()->FindChild("CACUVelocityPage"), nullptr);
        EXPECT_NE(d.GetDlgItemText(CCsgPresOffsetCorrectionDlg::IDC_CORRECTION), "");
        EXPECT_TRUE(d.GetDlgItem(CCsgPresOffsetCorrectionDlg::IDC_APPLY)->IsWindowEnabled());
        d.GetWidget()->resize(940, 600);
        QApplication::processEvents();
        EXPECT_TRUE(d.GetWidget()->grab().toImage().save(
            QString::fromStdString(testsupport::SharedDir("transient") + "/drav_anal_worksheet.png")));
        // Apply writes the correction and OK then ends the dialog. The checks after the click read
        // what this leaves on the analysis.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CCsgPresOffsetCorrectionDlg::IDC_APPLY, BN_CLICKED), 0);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    Click(table, CShotEntryTablePage::IDC_WORKSHEET);
    EXPECT_EQ(time->GetUnit(), before);
    EXPECT_GT(step, 0.0);
    // Shot 9 is two places past the pair, so the offset is carried on to later shots and not given
    // to shot 7 alone.
    EXPECT_NEAR(a->GetShotEntry(9)->GetCasingPressureOffset(), step, 1e-9);
    EXPECT_NE(table->GetList()->GetItemText(9, 10), bhpBefore);  // recalculated with the correction

    // Reset Data then Cancel: back to the measured pressures with offsets 0.
    script.QueueDialog([](CDialog& d) {
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CCsgPresOffsetCorrectionDlg::IDC_RESET, BN_CLICKED), 0);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    Click(table, CShotEntryTablePage::IDC_WORKSHEET);
    // Starts at shot 1. Offsets are compared with exactly 0 because the reset assigns the measured
    // values and does not subtract the correction again.
    for (int i = 1; i < a->GetShotCount(); ++i) {
        EXPECT_EQ(a->GetShotEntry(i)->GetCasingPressureOffset(), 0.0) << i;
        EXPECT_EQ(a->GetShotEntry(i)->GetCasingPressure(), a->GetShotEntry(i)->GetMeasuredCasingPressure()) << i;
    }
    EXPECT_EQ(time->GetUnit(), before);
}

TEST_F(DravAnal, UnderThreePointsTheWorksheetOffersNothingToMove)
{
    NewTest();
    Series(2);
    // Made directly on the analysis with no sheet open, so what is checked depends on the series
    // alone.
    CCsgPresOffsetCorrectionDlg dialog(a);
    script.QueueDialog([](CDialog& d) {
        for (int id : {CCsgPresOffsetCorrectionDlg::IDC_MOVE_LEFT, CCsgPresOffsetCorrectionDlg::IDC_MOVE_RIGHT,
                       CCsgPresOffsetCorrectionDlg::IDC_APPLY, CCsgPresOffsetCorrectionDlg::IDC_BOTH})
            EXPECT_FALSE(d.GetDlgItem(id)->IsWindowEnabled()) << id;
        // A press that still arrives moves and divides nothing.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CCsgPresOffsetCorrectionDlg::IDC_MOVE_RIGHT, BN_CLICKED), 0);
        // SendMessage reaches the handler even though the button is disabled, so the handler
        // itself has to cope with having no pair to work on.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CCsgPresOffsetCorrectionDlg::IDC_APPLY, BN_CLICKED), 0);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(DravAnal, TheShotRangeAcceptsOneToTheHighestShotIndex)
{
    NewTest();
    Series(10);
    // No sheet is opened here and the dialog takes no argument, so it learns the number of shots
    // through the manager, which therefore needs the test attached.
    mgr->AttachTest(test);
    // Ten shots have the indices 0 to 9, so 9 is the upper limit. The cases cover both limits, the
    // values just outside them, text that is no number, and an empty field.
    struct Case {
        const char* typed;
        bool accepted;
    } cases[] = {{"0", false}, {"10", false}, {"abc", false}, {"", false}, {"1", true}, {"9", true}};
    for (const Case& c : cases) {
        CNumberOfShotEntriesDlg dialog;
        EXPECT_EQ(dialog.m_nValue, 9);
        // The list of boxes grows over the whole loop, so each case compares with the count at its
        // own start.
        const size_t boxes = script.Boxes().size();
        bool ended = false;
        script.QueueDialog([&](CDialog& d) {
            EXPECT_EQ(d.GetDlgItemText(CNumberOfShotEntriesDlg::IDC_VALUE), "9");
            d.SetDlgItemText(CNumberOfShotEntriesDlg::IDC_VALUE, c.typed);
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            // Noted inside the dialog, because after DoModal returns a refused value could not be
            // told from an ordinary Cancel.
            ended = d.HasEnded();
            if (!ended)
                d.EndDialog(IDCANCEL);
        });
        // A refused value leaves the dialog open, so the queued steps end it themselves; otherwise
        // this call would not return.
        const INT_PTR result = dialog.DoModal();
        EXPECT_EQ(ended, c.accepted) << c.typed;
        if (c.accepted) {
            EXPECT_EQ(result, IDOK);
            EXPECT_EQ(dialog.m_nValue, std::atoi(c.typed));
        } else {
            ASSERT_EQ(script.Boxes().size(), boxes + 1) << c.typed;
            EXPECT_EQ(script.Boxes().back().text, "Enter a value that is between 1 and 9.");
        }
    }
}

TEST_F(DravAnal, TheExportOpensOnTheStandardLayoutAndStaysOpenWhenTheFileIsNotChosen)
{
    NewTest();
    Series(6);
    Open();
    auto* table = Show<CShotEntryTablePage>();
    const std::string path = ws + "export.txt";
    // The inner file choices are queued from inside the dialog script, each just before the OK
    // that asks for it, so the order of the answers follows the order of the presses.
    script.QueueDialog([&](CDialog& d) {
        EXPECT_EQ(d.IsDlgButtonChecked(CDravExportDlg::IDC_STANDARD), 1);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CDravExportDlg::IDC_SHOT_TABLE, BN_CLICKED), 0);
        // An empty choice stands for a file dialog that was cancelled. OK then neither writes nor
        // ends the export dialog, and the chosen layout 3 stays set for the second attempt.
        script.QueueFile(std::nullopt);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        EXPECT_FALSE(d.HasEnded());
        EXPECT_EQ(dynamic_cast<CDravExportDlg&>(d).m_nLayout, 3);
        script.QueueFile(path);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        EXPECT_TRUE(d.HasEnded());
    });
    Click(table, CShotEntryTablePage::IDC_EXPORT);
    EXPECT_EQ(script.Dialogs().back(), CDravExportDlg::IDD);
    std::string written;
    ASSERT_TRUE(files::ReadFile(path, written));
    // The expected text comes from the analysis after the export, so the file has to agree with
    // the series as it stands then.
    EXPECT_EQ(written, a->FormatExport(3));

    // Opened again, it is back on the standard layout.
    script.QueueDialog([](CDialog& d) {
        EXPECT_EQ(d.IsDlgButtonChecked(CDravExportDlg::IDC_STANDARD), 1);
        EXPECT_EQ(d.IsDlgButtonChecked(CDravExportDlg::IDC_SHOT_TABLE), 0);
        d.EndDialog(IDCANCEL);
    });
    Click(table, CShotEntryTablePage::IDC_EXPORT);
}

// A shot finished while the table is up holds the BHP its own finish worked out; the export
// writes the value the series gives it, the one the table shows after its refill.
TEST_F(DravAnal, TheExportWritesTheSeriesValuesOfAShotJustTaken)
{
    NewTest();
    Series(6);
    Open();
    auto* table = Show<CShotEntryTablePage>();
    // As its finish leaves it: worked out on its own, before the series' fit and liquid.
    CShotEntry* last = Shot(60.0);
    // Adding the entry left it as the shot in progress. It has to count as finished before its
    // result can be part of the series.
    a->m_nCurrentShot = -1;  // finished
    (void)last->CalcTransientBHP();
    // The BHP the shot worked out alone is kept here, to prove later that the file holds a
    // different number.
    const double provisional = last->m_dBHP;
    ASSERT_TRUE(last->HasResults());
    const std::string path = ws + "bhp.txt";
    script.QueueDialog([&](CDialog& d) {
        script.QueueFile(path);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    Click(table, CShotEntryTablePage::IDC_EXPORT);
    // Read after the export, which recalculates the series on its way, so this is the value the
    // file should hold.
    const double final = last->m_dBHP;
    ASSERT_TRUE(last->HasResults());
    // Guards the test itself: if both values were nearly alike, finding one in the file would not
    // show which of them had been written.
    ASSERT_GT(std::abs(final - provisional), 0.5) << "the shot's own value is not the series'";
    // Clearing the results and calculating again must give the same value, which shows the
    // exported number was the settled one of the series.
    a->ClearAnalysisResults();
    (void)a->Calculate(0);
    EXPECT_DOUBLE_EQ(last->m_dBHP, final);
    std::string written;
    ASSERT_TRUE(files::ReadFile(path, written));
    // The search starts two characters before the end to step over the final line break. For
    // "a\nbc\n", of length 5, it starts at 3, finds the break at 1 and takes "bc\n" from 2 on.
    const std::string lastRow = written.substr(written.rfind('\n', written.size() - 2) + 1);
    // The tabs on both sides make the whole cell match, so a number that merely contains these
    // digits does not count.
    EXPECT_NE(lastRow.find(text::Format("\t%g\t", final)), std::string::npos) << written;
    EXPECT_EQ(lastRow.find(text::Format("\t%g\t", provisional)), std::string::npos) << written;
}

namespace {

// Reads the choices in their order on screen, so a position in the result is also the index for
// SetCurSel.
std::vector<std::string> Items(CComboBox* box)
{
    std::vector<std::string> items;
    for (int i = 0; i < box->GetCount(); ++i)
        items.push_back(box->GetLBText(i));
    return items;
}

bool Offers(CComboBox* box, const std::string& item)
{
    const auto items = Items(box);
    return std::find(items.begin(), items.end(), item) != items.end();
}

// Selects by exact text and fails the test when the item is not offered. Setting the selection in
// code sends no notification, so CBN_SELCHANGE is sent to the page afterwards; without it the page
// would not react.
void Choose(CWnd* page, CComboBox* box, const std::string& item)
{
    const auto items = Items(box);
    const auto at = std::find(items.begin(), items.end(), item);
    ASSERT_NE(at, items.end()) << item;
    box->SetCurSel(static_cast<int>(at - items.begin()));
    page->SendMessage(WM_COMMAND, MAKEWPARAM(box->GetDlgCtrlID(), CBN_SELCHANGE), 0);
}

} // namespace

TEST_F(DravAnal, TimePlotsChoicesStepsAndRanges)
{
    NewTest();
    Series(12);
    // Deliberately a value other than the default, so that finding "Casing Pressure" on the left
    // proves the reset took place.
    a->m_nTimePlotFirst = 11;  // reset when the page's window is made
    Open();
    auto* plots = Show<CDravRawDataDispPage>();
    ASSERT_NE(plots, nullptr);
    EXPECT_EQ(a->m_nPrintLayout, 2);
    CComboBox* left = plots->GetBox(true);
    CComboBox* right = plots->GetBox(false);
    EXPECT_EQ(left->GetLBText(left->GetCurSel()), "Casing Pressure");
    EXPECT_EQ(right->GetLBText(right->GetCurSel()), "NONE");
    EXPECT_EQ(Items(left).size(), 17u);
    // A value shown on one axis is left out of the other box, and the left axis starts on casing
    // pressure.
    EXPECT_FALSE(Offers(right, "Casing Pressure"));

    // Casing pressure on the right leaves the left box without it and with its own choice.
    Choose(plots, left, "BHP");
    // The left axis has moved to BHP, so casing pressure is free again for the right.
    EXPECT_TRUE(Offers(right, "Casing Pressure"));
    Choose(plots, right, "Casing Pressure");
    EXPECT_FALSE(Offers(left, "Casing Pressure"));
    EXPECT_EQ(left->GetLBText(left->GetCurSel()), "BHP");
    // Choices are stored as value numbers, not as positions in the boxes, whose lists change: 11
    // is BHP and 2 is casing pressure.
    EXPECT_EQ(a->m_nTimePlotFirst, 11);
    EXPECT_EQ(a->m_nTimePlotSecond, 2);
    EXPECT_TRUE(plots->GetGraph()->HasRightAxis());

    // "Right" with step 5 from the third-last shot selects the last.
    mgr->SelectShot(9);
    // The slider is moved by its scroll notification, which also stores the step in the analysis.
    plots->GetStepSlider().Scroll(TB_THUMBPOSITION, 5);
    EXPECT_EQ(a->m_nTimePlotStep, 5);
    Click(plots, CDravRawDataDispPage::IDC_MOVE_RIGHT);
    // 9 + 5 would be 14, past the last of the 12 shots, so the selection stops at index 11.
    EXPECT_EQ(mgr->GetSelectedShotIndex(), 11);
    EXPECT_TRUE(plots->GetDlgItem(CDravRawDataDispPage::IDC_RIGHT_VALUE)->IsWindowVisible());
    Save("drav_anal_time_plots.png");
    EXPECT_EQ(plots->GetDlgItemText(CDravRawDataDispPage::IDC_SHOT), a->GetShotEntry(11)->FormatShotLabel(11));
    Click(plots, CDravRawDataDispPage::IDC_MOVE_LEFT);
    // A full step fits this time: 11 - 5 = 6. The range set further down is centred on this shot.
    EXPECT_EQ(mgr->GetSelectedShotIndex(), 6);

    // The omit box recalculates without the shot.
    plots->CheckDlgButton(CDravRawDataDispPage::IDC_OMIT, 1);
    // As on the table page, the box is set first and the click makes the page act on the selected
    // shot, here number 6.
    Click(plots, CDravRawDataDispPage::IDC_OMIT);
    EXPECT_TRUE(a->IsShotOmitted(6));

    // Depth to liquid grows downward.
    Choose(plots, left, "Depth To Liquid");
    EXPECT_TRUE(plots->GetGraph()->IsLeftInverted());

    // A range of 4 shots centred on the selection; a press before its start takes its first.
    script.QueueDialog([](CDialog& d) {
        d.SetDlgItemText(CNumberOfShotEntriesDlg::IDC_VALUE, "4");
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    // The four shots split evenly around the selected shot 6, so the range runs from shot 4 to
    // shot 8.
    Click(plots, CDravRawDataDispPage::IDC_SET_RANGE);
    CDravDataTimeGraph* graph = plots->GetGraph();
    EXPECT_TRUE(graph->IsRangeShown());
    EXPECT_EQ(graph->GetRangeStart(), a->GetShotEntry(4)->GetElapsedMinutes());
    EXPECT_EQ(graph->GetRangeEnd(), a->GetShotEntry(8)->GetElapsedMinutes());
    // Takes a time in minutes. Zero lies before the range starts at shot 4, so the selection is
    // held to the first shot in view.
    graph->SelectAt(0.0);
    EXPECT_EQ(mgr->GetSelectedShotIndex(), 4);
    Save("drav_anal_time_plots_range.png");
    Click(plots, CDravRawDataDispPage::IDC_SHOW_ALL);
    EXPECT_FALSE(graph->IsRangeShown());
    // The same press as before, now with the whole series shown, reaches shot 0. This proves that
    // the earlier result came from the range.
    graph->SelectAt(0.0);
    EXPECT_EQ(mgr->GetSelectedShotIndex(), 0);
}

TEST_F(DravAnal, ANearlyFlatCasingPressureIsDrawnOverAWiderRange)
{
    // The range is passed by reference and changed in place. A span of 0.1 in casing pressure
    // (value 2) has to come out at least 2 wide, from 99.1 or less to 101.1 or more.
    double low = 100.0, high = 100.1, step = 0.0;
    CDravDataTimeGraph::WidenRange(2, low, high, step, 7);
    EXPECT_LE(low, 99.1);
    EXPECT_GE(high, 101.1);
    // The first call has changed both limits, so they are put back before the second value is
    // tried.
    low = 100.0, high = 100.1;
    CDravDataTimeGraph::WidenRange(11, low, high, step, 7);  // another value keeps its span
    EXPECT_GT(low, 99.5);
}

TEST_F(DravAnal, VelocityPageFitTypeTogglingStepsAndClicks)
{
    NewTest();
    Series(10);
    for (int i = 0; i < 10; ++i)  // the gas slowing as the pressure builds
        a->GetShotEntry(i)->SetAcousticVelocity(1180.0 - 6.0 * i);
    Open();
    auto* vel = Show<CDravVelAnalysisPage>();
    ASSERT_NE(vel, nullptr);
    EXPECT_EQ(a->m_nPrintLayout, 3);
    EXPECT_NE(CDataManager::GetRoot()->FindChild(CDravVelAnalysisPage::kGroupName), nullptr);
    auto* fitType = dynamic_cast<CComboBox*>(vel->GetDlgItem(CDravVelAnalysisPage::IDC_FIT_TYPE));
    ASSERT_NE(fitType, nullptr);
    EXPECT_EQ(Items(fitType), (std::vector<std::string>{"No Fit Applied", "Linear Fit"}));
    Save("drav_anal_velocity.png");

    // The first point is always a fit point and cannot be toggled.
    a->m_Vel.selected = 0;
    // The selection was written straight into the data, so the marker has to be brought in line by
    // hand; the page's own buttons do this themselves.
    a->UpdateVelMarker();
    Click(vel, CDravVelAnalysisPage::IDC_FIRST);
    // A step back from the first point has nowhere to go and stays there.
    EXPECT_EQ(a->m_Vel.selected, 0);
    // The caption follows the state of the selected point, so it offers removal even on the first
    // point, where pressing it changes nothing.
    EXPECT_EQ(vel->GetDlgItemText(CDravVelAnalysisPage::IDC_FIT_POINT), "[Alt-&X] REMOVE Fit Line Point");
    Click(vel, CDravVelAnalysisPage::IDC_FIT_POINT);
    EXPECT_TRUE(a->GetVelSelectedShot()->m_bFitPoint);

    // A middle point goes into the fit and out again.
    Click(vel, CDravVelAnalysisPage::IDC_NEXT);
    Click(vel, CDravVelAnalysisPage::IDC_NEXT);
    // Two single steps from point 0.
    EXPECT_EQ(a->m_Vel.selected, 2);
    EXPECT_EQ(vel->GetDlgItemText(CDravVelAnalysisPage::IDC_FIT_POINT), "[Alt-&X] ADD Point To Fit Line");
    Click(vel, CDravVelAnalysisPage::IDC_FIT_POINT);
    EXPECT_EQ(vel->GetDlgItemText(CDravVelAnalysisPage::IDC_FIT_POINT), "[Alt-&X] REMOVE Fit Line Point");
    // The two end points belong to the fit from the start, and point 2 makes three.
    EXPECT_EQ(a->m_Vel.fitCount, 3);
    const double before = a->GetVelSelectedShot()->GetFitPointVelocity();
    Click(vel, CDravVelAnalysisPage::IDC_INCREASE);
    EXPECT_NEAR(a->GetVelSelectedShot()->GetFitPointVelocity(), before + a->m_Vel.step, 1e-9);
    Click(vel, CDravVelAnalysisPage::IDC_LAST);
    // Despite its name this button goes five points on: from 2 it lands on 7. The next press would
    // reach 12 and is held at the last point.
    EXPECT_EQ(a->m_Vel.selected, 7);
    Click(vel, CDravVelAnalysisPage::IDC_LAST);
    EXPECT_EQ(a->m_Vel.selected, a->m_Vel.count - 1);

    // A click between the first two points, nearer the first, selects the first.
    const auto& t = a->m_Vel.minutes;
    // At 30 percent of the way from the first to the second point, the first is the nearer one.
    vel->GetGraph()->SelectAt(t[0] + 0.3 * (t[1] - t[0]));
    EXPECT_EQ(a->m_Vel.selected, 0);
    // Plain numbers with exact midpoints, so the tie at 15 and its neighbour at 16 can be checked
    // without rounding, along with times before the first and after the last point.
    const std::vector<double> even = {0.0, 10.0, 20.0};
    EXPECT_EQ(CDravVelAnalysisGraph::NearestPoint(even, 15.0), 1);  // equally near: the earlier
    EXPECT_EQ(CDravVelAnalysisGraph::NearestPoint(even, 16.0), 2);
    EXPECT_EQ(CDravVelAnalysisGraph::NearestPoint(even, -5.0), 0);
    EXPECT_EQ(CDravVelAnalysisGraph::NearestPoint(even, 25.0), 2);

    Click(vel, CDravVelAnalysisPage::IDC_RESET);
    // A reset drops the added middle point and returns to a fit through the two ends.
    EXPECT_EQ(a->m_Vel.fitCount, 2);
}

TEST_F(DravAnal, LogLogLinesDerivativeAndSmoothing)
{
    NewTest();
    Series(30);
    Open();
    auto* loglog = Show<CDravLogLogPage>();
    ASSERT_NE(loglog, nullptr);
    EXPECT_EQ(a->m_nPrintLayout, 6);
    CDravLogLogGraph* graph = loglog->GetGraph();
    // The axes' titles as the log-log page names them.
    ASSERT_NE(graph->GetChart(), nullptr);
    // Axes without a title are skipped, so the list holds just the ones a reader sees named.
    std::vector<std::string> titles;
    for (const auto& axis : graph->GetChart()->GetAxes())
        if (!axis->title.empty())
            titles.push_back(axis->title);
    EXPECT_EQ(titles, (std::vector<std::string>{"Del Time", "Del Pressure (psia)"}));
    auto* line = dynamic_cast<CComboBox*>(loglog->GetDlgItem(CDravLogLogPage::IDC_SLOPE_LINE));
    EXPECT_EQ(Items(line), (std::vector<std::string>{"No Line", "Unit Slope", "Half Slope"}));
    EXPECT_EQ(line->GetCurSel(), 0);
    // With no line chosen there is nothing for the arrows to move, so they are off until a slope
    // is picked.
    EXPECT_FALSE(Enabled(loglog, CDravLogLogPage::IDC_UP));
    // The derivative box can be used only when points exist, so this is required before the box is
    // checked.
    ASSERT_GT(a->m_LogLog.m_nDerivPoints, 0);
    EXPECT_TRUE(Enabled(loglog, CDravLogLogPage::IDC_SHOW_DERIVATIVE));

    Choose(loglog, line, "Unit Slope");
    EXPECT_EQ(a->m_LogLog.m_nSlopeLine, 1);
    EXPECT_TRUE(Enabled(loglog, CDravLogLogPage::IDC_UP));
    ASSERT_NE(graph->GetUnitSlopeLine(), nullptr);
    EXPECT_TRUE(graph->GetUnitSlopeLine()->visible);
    // The two lines exclude each other: picking one hides the other, and the half slope is tried
    // in turn below.
    EXPECT_FALSE(graph->GetHalfSlopeLine()->visible);
    const double p1 = a->m_LogLog.m_Unit.startP;
    Click(loglog, CDravLogLogPage::IDC_UP);
    EXPECT_GT(a->m_LogLog.m_Unit.startP, p1);
    // The line as drawn stays on the plot.
    double bottom = 0.0, top = 0.0;
    // The limits are read after the line was moved, since the check is against the plot as it now
    // stands. The small factor below allows for rounding at the very edge.
    graph->GetYRange(bottom, top);
    for (double y : {graph->GetUnitSlopeLine()->y1, graph->GetUnitSlopeLine()->y2}) {
        EXPECT_GE(y, bottom * (1.0 - 1e-9));
        EXPECT_LE(y, top * (1.0 + 1e-9));
    }
    EXPECT_NE(loglog->GetDlgItemText(CDravLogLogPage::IDC_CS), "");

    Choose(loglog, line, "Half Slope");
    EXPECT_FALSE(graph->GetUnitSlopeLine()->visible);
    EXPECT_TRUE(graph->GetHalfSlopeLine()->visible);
    // Each line has its own start point, so moving the half slope is measured on m_Half and has
    // nothing to do with the earlier move of the unit slope.
    const double t1 = a->m_LogLog.m_Half.startT;
    Click(loglog, CDravLogLogPage::IDC_RIGHT);
    EXPECT_GT(a->m_LogLog.m_Half.startT, t1);

    loglog->CheckDlgButton(CDravLogLogPage::IDC_SHOW_DERIVATIVE, 1);
    Click(loglog, CDravLogLogPage::IDC_SHOW_DERIVATIVE);
    EXPECT_EQ(a->m_LogLog.m_bShowDerivative, 1);
    EXPECT_TRUE(graph->IsDerivativeShown());
    Save("drav_anal_loglog.png");

    // A wider smoothing window computes the derivative again; what was shown stays shown.
    loglog->GetSmoothingSlider().Scroll(TB_THUMBPOSITION, 4);
    EXPECT_EQ(a->m_LogLog.m_nHalfWindow, 4);
    // The computation starts the derivative afresh, so the page has to carry over both the visible
    // derivative and the chosen line.
    EXPECT_TRUE(graph->IsDerivativeShown());
    EXPECT_TRUE(graph->GetHalfSlopeLine()->visible);
    // Read again because the smoothed derivative may need different limits from the first one.
    graph->GetYRange(bottom, top);
    for (int i = 0; i < a->m_LogLog.m_nDerivPoints; ++i) {
        const double d = a->m_LogLog.m_DerivP[static_cast<size_t>(i)];
        // A log axis has no place for zero or negative values, so those points are not required to
        // lie inside the range.
        if (d > 0.0) {
            EXPECT_GE(d, bottom) << i;
            EXPECT_LE(d, top) << i;
        }
    }
}

namespace {

// Prints the analysis' page of its layout into a recording context, or every page as a PDF.
struct PrintedPage {
    // Records texts and shapes instead of drawing them, so that a test can ask what was printed
    // and where.
    CRecordingDC dc;
    CPrintInfo info;
};

// Prints one page, counted from 1, into the reused context. The earlier record is cleared first,
// otherwise texts of the previous page would still be found.
void Print(CDRAVTestAnalysis& a, PrintedPage& p, int page)
{
    p.dc.Clear();
    // The printing code places things in twips, 1440 to the inch, so the mode has to be set before
    // BeginPrinting.
    p.dc.SetMapMode(MM_TWIPS);
    CTestAnalysis::BeginPrinting(&p.dc, &p.info);
    // Set after BeginPrinting and before PrintPage, which reads it to know which part of a longer
    // report to draw.
    p.info.m_nCurPage = static_cast<UINT>(page);
    a.PrintPage(&p.dc, &p.info);
    CTestAnalysis::EndPrinting();
}

// The page as a picture at 150 dots an inch.
void SavePage(CDRAVTestAnalysis& a, const std::string& name)
{
    // At 150 dots an inch this is 11 by 8.5 inches, a letter page on its side.
    QImage image(1650, 1275, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The same resolution in dots per metre: 150 / 0.0254 = 5905.5, rounded up.
    image.setDotsPerMeterX(5906);
    image.setDotsPerMeterY(5906);
    {
        // The painter lives in an inner block, so it has finished with the image before the image
        // is saved.
        QPainter painter(&image);
        CRecordingDC screen(&painter);
        screen.SetMapMode(MM_TWIPS);
        CPrintInfo info;
        CTestAnalysis::BeginPrinting(&screen, &info);
        info.m_nCurPage = 1;
        a.PrintPage(&screen, &info);
        CTestAnalysis::EndPrinting();
    }
    EXPECT_TRUE(image.save(QString::fromStdString(testsupport::OutputDir() + "/" + name)));
}

// Counts the printed lines that run across the whole table, recognised by their left end at 3170
// and their length of 9500. Other lines on the page are passed over.
size_t Rules(const CRecordingDC& dc)
{
    size_t n = 0;
    for (const auto& s : dc.ShapesOf(CRecordingDC::ShapeKind::Line))
        if (s.rect.left == 3170 && s.rect.right == 3170 + 9500)
            ++n;
    return n;
}

} // namespace

TEST_F(DravAnal, TheShotTablePrintsFortyFiveEntriesAPage)
{
    NewTest();
    // One entry more than a page holds, so the second page carries a single row.
    Series(46);
    Open();
    Show<CShotEntryTablePage>();
    ASSERT_EQ(a->m_nPrintLayout, 1);
    PrintedPage p;
    EXPECT_EQ(a->PreparePrinting(&p.info), 1);
    EXPECT_EQ(p.info.GetMaxPage(), 2u);
    Print(*a, p, 1);
    for (const char* title : {"Shot #", "ET \n(min)", "SEQ", "Bat\n(V)", "Csg\n(psi)", "T\n(F)", "Time\n(s)",
                              "Vel\n(ft/s)", "Depth\n(ft)", "Cor Fact", "BHP\n(psi)"})
        EXPECT_NE(p.dc.FindText(title), nullptr) << title;
    EXPECT_NE(p.dc.FindText("000044-S"), nullptr);
    EXPECT_EQ(p.dc.FindText("000045-S"), nullptr);
    // A line follows every fifth row: 6, 11, 16, 21, 26, 31, 36 and 41 make eight.
    EXPECT_EQ(Rules(p.dc), 8u);  // before rows 6, 11, ..., 41
    // A value split at its point: the whole part right of the column, the decimals after it.
    const CRecordingDC::Text* battery = p.dc.FindText("12.");
    ASSERT_NE(battery, nullptr);
    // The whole part ends at this position whatever its number of digits, so the decimal points
    // stand in one line down the column.
    EXPECT_EQ(battery->rect.right, 6270);
    Print(*a, p, 2);
    EXPECT_NE(p.dc.FindText("000045-S"), nullptr);
    EXPECT_EQ(p.dc.FindText("000044-S"), nullptr);
    // The single row on this page never reaches the sixth, where the first line would be drawn.
    EXPECT_EQ(Rules(p.dc), 0u);

    a->ClearShotEntries();
    // Exactly a full page; a wrong rounding up would ask for an empty second one.
    Series(45);
    EXPECT_EQ(a->PreparePrinting(&p.info), 1);
    EXPECT_EQ(p.info.GetMaxPage(), 1u);
    // The days-hours:minutes:seconds unit prints whole, centred on its column.
    a->m_nElapsedUnit = 2;
    Print(*a, p, 1);
    EXPECT_NE(p.dc.FindText(a->GetShotEntry(30)->FormatElapsedByUnit(2)), nullptr);

    CAnalysisPrintJob report(*a);
    std::string error;
    ASSERT_EQ(CPrintJob::PrintToPdf(report, testsupport::OutputDir() + "/drav_report_1_table.pdf", true, &error), 1)
        << error;
    EXPECT_EQ(report.GetPagesPrinted(), 1);
    // The unit goes back to minutes, so the picture shows the split numbers and the PDF the days
    // form.
    a->m_nElapsedUnit = 0;
    SavePage(*a, "drav_report_1_table.png");
}

TEST_F(DravAnal, EachLayoutPrintsItsGraphAndRows)
{
    NewTest();
    Series(30);
    // Value 11 is BHP, the series the time-plot case below expects with triangles.
    a->m_nTimePlotSecond = 11;
    Open();
    Show<CDravHornerPage>();  // the results computed
    // Printing needs no open sheet: the results stay on the analysis. Closing also sets the layout
    // back to 0, so each case sets its own.
    Close();
    PrintedPage p;
    a->m_nPrintLayout = 0;
    Print(*a, p, 1);
    EXPECT_NE(p.dc.FindText("QUAD 0"), nullptr);
    EXPECT_TRUE(p.dc.ShapesOf(CRecordingDC::ShapeKind::MetaFile).empty());
    // The depth page without a loaded shot trace: the header and nothing below it.
    a->m_nPrintLayout = 4;
    // Uses the same recorder as before; Print clears it, so the absence of "QUAD 0" speaks for
    // this layout alone.
    Print(*a, p, 1);
    EXPECT_TRUE(p.dc.ShapesOf(CRecordingDC::ShapeKind::MetaFile).empty());
    EXPECT_EQ(p.dc.FindText("QUAD 0"), nullptr);
    EXPECT_TRUE(std::none_of(p.dc.Texts().begin(), p.dc.Texts().end(), [](const CRecordingDC::Text& t) {
        return t.text.find("Analysis Method") != std::string::npos;
    }));

    struct Case {
        int layout;
        const char* name;
        std::vector<std::string> rows;
    } cases[] = {
        {2, "2_time_plots", {"Casing Pressure (circle) ", "BHP (triangle) "}},
        {3, "3_velocity", {}},
        {5, "5_mdh", {"MDH Slope", "Skin", "Lambda"}},
        {6, "6_loglog", {}},
        {7, "7_horner", {"Horner Slope", "P Star", "Tp", "Lambda"}},
    };
    for (const Case& c : cases) {
        a->m_nPrintLayout = c.layout;
        Print(*a, p, 1);
        const auto graphs = p.dc.ShapesOf(CRecordingDC::ShapeKind::MetaFile);
        // The graph is played into the page as a single metafile, whose rectangle is then compared
        // with the place reserved for it.
        ASSERT_EQ(graphs.size(), 1u) << c.name;
        const CRect r = graphs[0].rect;
        // Print has already ended the printing, so the page layout is set up again before the
        // graph's rectangle is asked for.
        CTestAnalysis::SetPageLayout();
        const CRect want = CDRAVTestAnalysis::GetGraphRect();
        EXPECT_EQ(r.left, want.left) << c.name;
        EXPECT_EQ(r.top, want.top) << c.name;
        EXPECT_EQ(r.right, want.right) << c.name;
        EXPECT_EQ(r.bottom, want.bottom) << c.name;
        for (const std::string& row : c.rows)
            EXPECT_NE(p.dc.FindText(row), nullptr) << c.name << ": " << row;
        // The mobility is printed as its data object is captioned, with no unit of the page's.
        EXPECT_EQ(p.dc.FindText("K / u"), nullptr) << c.name;
        EXPECT_EQ(p.dc.FindText("md / cp"), nullptr) << c.name;
        // Compared with an empty list instead of a count, so a failure names the texts that run
        // into each other.
        EXPECT_EQ(printtest::OverlappingTexts(p.dc), std::vector<std::string>{}) << c.name;
        CAnalysisPrintJob report(*a);
        std::string error;
        ASSERT_EQ(CPrintJob::PrintToPdf(report, testsupport::OutputDir() + "/drav_report_" + c.name + ".pdf", true,
                                        &error),
                  1)
            << error;
        EXPECT_EQ(report.GetPagesPrinted(), 1) << c.name;
        SavePage(*a, std::string("drav_report_") + c.name + ".png");
    }
    // Each printed graph names itself above its plot.
    std::vector<std::unique_ptr<CBaseGraph>> graphs;
    // The graphs are made on the analysis alone, without a page or window around them, as printing
    // after the sheet has closed requires.
    graphs.push_back(std::make_unique<CDravHornerGraph>(a));
    graphs.push_back(std::make_unique<CDravMDHGraph>(a));
    graphs.push_back(std::make_unique<CDravLogLogGraph>(a));
    for (const auto& graph : graphs) {
        // Opening makes the separate copy of the chart for paper; the title is checked on that
        // copy, and ClosePrintPage ends the pair.
        ASSERT_TRUE(graph->OpenPrintPage());
        CExQCGraph* copy = graph->GetPrintPage()->GetChartGraph();
        ASSERT_NE(copy, nullptr);
        EXPECT_FALSE(copy->GetGraphTitle().empty()) << typeid(*graph).name();
        graph->ClosePrintPage();
    }

    // A batch sheet gets nothing.
    p.dc.Clear();
    EXPECT_EQ(a->PrintBatchReport(&p.dc, &p.info), 0);
    EXPECT_EQ(a->IsBatchDone(), 0);
    EXPECT_TRUE(p.dc.Shapes().empty());
}

TEST_F(DravAnal, ReprocessingIsRefusedForASoftShot)
{
    NewTest();
    Series(6);
    Open();
    auto* table = Show<CShotEntryTablePage>();
    // The dialog works on the selected shot, and shot 2 of this series has no trace to process.
    mgr->SelectShot(2);
    script.QueueDialog([&](CDialog& d) {
        EXPECT_FALSE(d.GetDlgItem(IDOK)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(CExtProcessOptionsDlg::IDC_INTERPOLATE)->IsWindowEnabled());
        EXPECT_EQ(d.GetDlgItemText(CExtProcessOptionsDlg::IDC_TEXT), CExtProcessOptionsDlg::NoteFor(2, false));
        // OK is disabled, but the message arrives all the same, so the handler has to refuse it
        // and leave the dialog open.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        EXPECT_FALSE(d.HasEnded());
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    Click(table, CShotEntryTablePage::IDC_REPROCESS);
    EXPECT_EQ(script.Dialogs().back(), CExtProcessOptionsDlg::IDD);

    // A hard shot: the note says where reprocessing starts; the box is written at once.
    mgr->SelectShot(3);
    a->GetShotEntry(3)->m_bHasTrace = 1;  // its file missing, loading it made it fileless
    // Starts at 1, so the 0 expected at the end can come only from the box. The dialog is
    // cancelled, which shows that Cancel does not take the change back.
    a->m_bInterpolateSoftShots = 1;
    script.QueueDialog([&](CDialog& d) {
        EXPECT_TRUE(d.GetDlgItem(IDOK)->IsWindowEnabled());
        EXPECT_EQ(d.GetDlgItemText(CExtProcessOptionsDlg::IDC_TEXT), CExtProcessOptionsDlg::NoteFor(3, true));
        d.CheckDlgButton(CExtProcessOptionsDlg::IDC_INTERPOLATE, 0);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CExtProcessOptionsDlg::IDC_INTERPOLATE, BN_CLICKED), 0);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    Click(table, CShotEntryTablePage::IDC_REPROCESS);
    EXPECT_EQ(a->m_bInterpolateSoftShots, 0);
}

// Reprocessing stands a box with a bar and Cancel over the window while it runs; Cancel, clicked
// part-way, leaves every entry and shot file as it was and the table showing them.
TEST_F(DravAnal, ReprocessingCancelledFromItsBoxLeavesTheSeriesAndItsFilesAsTheyWere)
{
    NewTest();
    const std::filesystem::path group = session->GetWS_Mgr()->GetGroupPath();
    // Tells the series where its shot files go and how they are named, so it has to be set before
    // the first shot is finished and written.
    CShotFileSite site;
    site.folder = path::WithSeparator(group.string());
    site.dataSetFileName = "Well A.003";
    site.wellData = session->GetWellData();
    a->SetShotFileSite(site);
    const auto generated = acoustictest::DefaultShot();
    const std::vector<double> trace = CShotGenerator(generated).Generate();
    // Six hard shots an hour apart, all carrying the same generated trace. They go through the
    // ordinary finish, so each has a real file that reprocessing can load.
    for (int i = 0; i < 6; ++i) {
        CShotEntry* e = a->NewShotEntry(0, 1);
        e->m_AcquisitionTime.SetValue(kStart + i / 24.0);
        auto shot = std::make_unique<CTest>("ACCOUSTIC", "SINGLESHOT");
        shot->SetWellData(session->GetWellData());
        acoustictest::AddTrace(*shot, trace, generated.sampleRate, false);
        // The entry takes the shot test over, which is why the smart pointer gives it up here.
        e->SetTest(shot.release());
        ASSERT_EQ(a->FinishCurrentShot(0), 0);
    }
    a->GetShotEntry(4)->m_dAcousticVelocity = 900.0;  // an edit reprocessing would replace
    // Finishing the shots moved on through the series, so shot 0 is selected to have a known
    // selection to compare with after the cancel.
    ASSERT_EQ(a->SelectShot(0), 1);
    Open();
    auto* table = Show<CShotEntryTablePage>();
    ASSERT_NE(table, nullptr);
    // What the selected shot holds in memory is in its file (reprocessing writes it first, as
    // a change of selection would).
    ASSERT_EQ(a->GetShotEntry(0)->StoreTest(false), 1);
    // The stored form of the whole analysis, together with the bytes of the folder, serves as the
    // state before. Comparing bytes also catches fields the test does not name.
    const std::vector<uint8_t> series = testsupport::StoreBody(*a);
    const auto files = testsupport::FolderBytes(group);

    {
        // The operator clicks Cancel once the bar has moved past two shots.
        uitest::ProgressBoxCancel cancel("Reprocess Shot Traces", 2,
                                         testsupport::OutputDir() + "/drav_reprocess_progress.png");
        script.QueueDialog([](CDialog& d) { d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); });
        // A real mouse click on the button, which returns once the run has ended or been called
        // off.
        QTest::mouseClick(table->GetDlgItem(CShotEntryTablePage::IDC_REPROCESS)->GetWidget(), Qt::LeftButton);
        ASSERT_GE(cancel.BarAtClick(), 2) << "the box showed how far the work was";
        // The bar has to be short of the six shots, otherwise the work would have been complete
        // and there would be nothing to undo.
        EXPECT_LT(cancel.BarAtClick(), 6);
        EXPECT_TRUE(cancel.Modal());
        EXPECT_FALSE(cancel.Shown()) << "the box is down";
    }
    // The canceller went out of scope with the block above, so the second run below is left to
    // finish.
    EXPECT_TRUE(testsupport::StoreBody(*a) == series) << "the entries, settings and selection";
    EXPECT_TRUE(testsupport::FolderBytes(group) == files) << "the shot files";
    EXPECT_EQ(a->GetSelectedShotIndex(), 0);
    EXPECT_EQ(a->GetShotEntry(4)->m_dAcousticVelocity, 900.0);

    // Not called off, it runs to the end and replaces the edit.
    script.QueueDialog([](CDialog& d) { d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); });
    QTest::mouseClick(table->GetDlgItem(CShotEntryTablePage::IDC_REPROCESS)->GetWidget(), Qt::LeftButton);
    EXPECT_NE(a->GetShotEntry(4)->m_dAcousticVelocity, 900.0);
    // Only the number of files is compared, because a completed run rewrites their contents.
    EXPECT_EQ(testsupport::FolderBytes(group).size(), files.size()) << "no copy left beside the files";
}

namespace {

// Types as a user would: the text goes into the Qt edit and Enter commits it. The text alone would
// leave the dialog believing nothing had been edited.
void Type(CDialog& d, int id, const char* text)
{
    auto* edit = dynamic_cast<CEdit*>(d.GetDlgItem(id));
    ASSERT_NE(edit, nullptr);
    edit->Edit()->setText(text);
    MSG msg{};
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_RETURN;
    edit->PreTranslateMessage(&msg);
}

// Does for a dialog what Click does for a page; OK, Cancel and the dialog's own buttons go through
// it alike.
void Press(CDialog& d, int id)
{
    d.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

} // namespace

TEST_F(DravAnal, TheEntryEditorAsksBeforeItSavesAndTheTableFollows)
{
    NewTest();
    Series(8);
    Open();
    auto* table = Show<CShotEntryTablePage>();
    mgr->SelectShot(3);
    // The velocity in use before the visit, 1150 ft/s by the way the shots are made, kept to show
    // that No wrote nothing.
    const double velocity3 = a->GetShotEntry(3)->GetEffectiveVelocity();

    // Entry 3 edited, then No on moving to 4: nothing written; 4 untouched asks nothing.
    script.QueueDialog([&](CDialog& dialog) {
        auto& d = dynamic_cast<CEditShotEntryDlg&>(dialog);
        EXPECT_EQ(d.GetEntryIndex(), 3);
        EXPECT_EQ(d.GetDlgItemText(CEditShotEntryDlg::IDC_TYPE), "Soft Shot, automatic - determined by schedule.");
        EXPECT_EQ(d.GetDlgItemText(CEditShotEntryDlg::IDC_BHP_UNIT), "psi (a)");
        d.GetWidget()->resize(700, 520);
        QApplication::processEvents();
        EXPECT_TRUE(d.GetWidget()->grab().toImage().save(
            QString::fromStdString(testsupport::SharedDir("transient") + "/drav_anal_edit_entry.png")));
        Type(d, CEditShotEntryDlg::IDC_VELOCITY, "1100");
        // The answer is queued before the press, because the question comes up while the press is
        // still being handled.
        script.QueueAnswer(IDNO);
        const size_t boxes = script.Boxes().size();
        Press(d, CEditShotEntryDlg::IDC_NEXT);
        ASSERT_EQ(script.Boxes().size(), boxes + 1);
        EXPECT_EQ(script.Boxes().back().text, CEditShotEntryDlg::kSaveQuestion);
        // No throws the edit away but does not stop the move to the next entry.
        EXPECT_EQ(d.GetEntryIndex(), 4);
        Press(d, CEditShotEntryDlg::IDC_NEXT);
        // Entry 4 was not touched, so going on to 5 adds no further box to the one already
        // counted.
        EXPECT_EQ(script.Boxes().size(), boxes + 1);
        Press(d, IDOK);
    });
    Click(table, CShotEntryTablePage::IDC_EDIT_ENTRY);
    EXPECT_EQ(a->GetShotEntry(3)->GetEffectiveVelocity(), velocity3);

    // Reset then Done asks even though the value was the measured one; Yes saves once and
    // that entry's row is written again.
    script.QueueDialog([&](CDialog& d) {
        // The dialog opens again on the selected shot 3. The reset counts as an edit by itself,
        // whether or not it changes the number.
        Press(d, CEditShotEntryDlg::IDC_RESET_CASING);
        script.QueueAnswer(IDYES);
        const size_t boxes = script.Boxes().size();
        Press(d, IDOK);
        EXPECT_EQ(script.Boxes().size(), boxes + 1);
    });
    Click(table, CShotEntryTablePage::IDC_EDIT_ENTRY);

    // Two saves in one visit refill the table with the edited values.
    script.QueueDialog([&](CDialog& d) {
        Type(d, CEditShotEntryDlg::IDC_CASING, "150");
        script.QueueAnswer(IDYES);
        // Saves the casing pressure of entry 3 and moves to entry 4, so the time typed next
        // belongs to that entry.
        Press(d, CEditShotEntryDlg::IDC_NEXT);
        Type(d, CEditShotEntryDlg::IDC_TIME, "6.5");
        script.QueueAnswer(IDYES);
        Press(d, IDOK);
        // One save from the move and one from Done. With more than one entry written, the table
        // has to be refilled and not just a single row.
        EXPECT_EQ(dynamic_cast<CEditShotEntryDlg&>(d).GetSaveCount(), 2);
    });
    Click(table, CShotEntryTablePage::IDC_EDIT_ENTRY);
    EXPECT_EQ(a->GetShotEntry(3)->GetCasingPressure(), 150.0);
    EXPECT_EQ(a->GetShotEntry(4)->m_dTimeToLiquid, 6.5);
    EXPECT_NE(a->GetShotEntry(4)->m_dMeasuredTimeToLiquid, 6.5);  // the measured copy stays
    // The cell is padded on the left to a fixed width, hence the leading blank.
    EXPECT_EQ(table->GetList()->GetItemText(3, 4), " 150.0");
    EXPECT_EQ(table->GetList()->GetItemText(4, 6), " 6.500");
}

namespace {

// A series' shot source with nothing to give: enough for the sheet to make the pages.
struct IdleSource : CAcuShotSource {
    // Does nothing and has no shot to hand out, so the acoustic pages are made but have nothing to
    // display.
    void SetActivePage(CWnd*) override {}
    CTest* GetSelectedShotTest() override { return nullptr; }
    void RefreshSelectedShot() override {}
    void RecalculateSelectedShot() override {}
};

} // namespace

TEST_F(DravAnal, TheSelectedShotsAcousticPagesFollowTheVelocityPage)
{
    NewTest();
    Series(12);
    IdleSource source;
    // Installed before the sheet opens, since the sheet decides while opening whether it can make
    // the acoustic pages.
    CAcuShotSource::Install(CAcuShotSource::kModeTransient, &source);
    Open();
    // Every shot soft: no trace to show.
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"Shot Entries", "Time Plots", "Velocity Analysis", "Log-Log Plot",
                                                 "MDH Plot", "Horner Plot"}));
    Close();
    // One entry with a trace, anywhere in the series, is enough for the two acoustic pages to
    // appear.
    a->GetShotEntry(5)->m_bHasTrace = 1;
    Open();
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"Shot Entries", "Time Plots", "Velocity Analysis",
                                                 "Select Liquid Level", "Depth Determination", "Log-Log Plot",
                                                 "MDH Plot", "Horner Plot"}));
    // Index 4 is "Depth Determination", right after "Select Liquid Level" at 3.
    auto* depth = dynamic_cast<CAcuAnalPage*>(sheet->GetPageAt(4));
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(depth->GetSeriesMode(), CAcuShotSource::kModeTransient);
    sheet->SetActivePage(depth);  // no shot to show: an empty page, no harm
    // Leaving the page is tried as well as entering it, because both may turn to a source that
    // returns no shot.
    sheet->SetActivePage(0);
    // The source is a local object and the pages use it, so the sheet is closed here and not left
    // to TearDown, which runs after the source is gone.
    Close();
    CAcuShotSource::Uninstall(&source);
}

