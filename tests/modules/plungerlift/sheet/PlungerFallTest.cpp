// The Plunger Fall page and the View Data dialog on a generated cycle: the notes without data,
// the steps, clicks and their refusals, the time unit of the list, the view edges that bring
// the cursor along, Auto Select once the fall markers are set with the list, graphs and View
// Data alike, the View Data graph's series, picks, sizes and export. Pictures plunger_*.png.
#include "../ReportScreensFixture.h"

#include "app/graphs/CExQCGraph.h"
#include "modules/plungerlift/graphs/CAcousticTraceGraph.h"
#include "modules/plungerlift/sheet/CPLiftPlungerFallPage.h"
#include "model/well/CWellData.h"
#include "platform/chart/QCObject.h"
#include "modules/plungerlift/graphs/CPlotsGraph.h"
#include "modules/plungerlift/sheet/CPLiftCycleAnalPage.h"
#include "modules/plungerlift/sheet/CPLiftPlotsPage.h"
#include "modules/plungerlift/graphs/CPlungerFallGraph.h"
#include "modules/plungerlift/dialogs/CUnitChange.h"
#include "modules/plungerlift/dialogs/CViewDataDlg.h"
#include "modules/plungerlift/graphs/CViewDataGraph.h"
#include "modules/plungerlift/analysis/PLiftExports.h"
#include "platform/chart/QCStaticData.h"
#include "support/StubToolsHost.h"
#include "support/TextFit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QTest>
#include <QTreeWidget>

using namespace plifttest;

namespace {

std::string Box(const CRect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

using P = CPLiftPlungerFallPage;

struct ExportHost : StubToolsHost {
    std::string path;
    CWellData* well = nullptr;
    std::string GetExportPath() override { return path; }
    CWellData* GetCurrentWellData() override { return well; }
};

class PlungerFall : public ReportScreens {
protected:
    P* Open(int collars = 10, bool acoustic = true)
    {
        MakeCycle(collars, acoustic);
        OpenSheet();
        return ShowPage<P>(3);
    }
    bool Enabled(P& page, int id) { return page.GetDlgItem(id)->IsWindowEnabled(); }
    bool Visible(P& page, int id) { return page.GetDlgItem(id)->IsWindowVisible(); }
};

} // namespace

TEST_F(PlungerFall, NotesWithoutAcousticOrWithoutAFallWindow)
{
    P* page = Open(0, false);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(Visible(*page, P::IDC_NOTE_ACOUSTIC));
    EXPECT_FALSE(Visible(*page, P::IDC_NOTE_MARKERS));
    EXPECT_FALSE(Enabled(*page, P::IDC_ADD));
    EXPECT_FALSE(page->GetFallGraph()->IsBuilt());
    Save(sheet->GetWidget(), "plunger_fall_no_acoustic.png");
    CloseSheet();

    // Acoustic samples, but the fall bounded by [B] and [3] one sample apart.
    MakeCycle(0);
    a->SetMarker3Index(9001);
    a->m_nViewStart = CDataInfo::kMissingInt;
    OpenSheet();
    page = ShowPage<P>(3);
    EXPECT_TRUE(Visible(*page, P::IDC_NOTE_MARKERS));
    EXPECT_FALSE(Visible(*page, P::IDC_NOTE_ACOUSTIC));
    EXPECT_FALSE(Enabled(*page, P::IDC_AUTO_SELECT));
}

TEST_F(PlungerFall, ThePageDrawsTheViewAndTheFallWithTheCollars)
{
    P* page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(a->GetPrintMode(), CPLiftTestAnalysis::kPrintViewData);
    CPlungerFallGraph& fall = *page->GetFallGraph();
    ASSERT_TRUE(fall.HasAcoustic());
    EXPECT_EQ(fall.GetAcousticSet()->GetCount(), a->GetViewWidth());
    EXPECT_EQ(page->GetList().GetItemCount(), 10);
    EXPECT_EQ(page->GetList().GetItemText(3, 0), "C3");
    EXPECT_EQ(page->GetList().GetItemText(3, 2), a->GetCollars()[3]->GetVelocityText());
    // The first minute of the fall from [B] holds the first collars.
    EXPECT_GT(fall.GetCollarMarks().size(), 0u);
    EXPECT_EQ(fall.GetCollarMarks()[0].index, 9300);
    EXPECT_NE(page->GetTraceGraph()->GetViewBox(), nullptr);
    ASSERT_EQ(page->GetTraceGraph()->GetMarkerLabels().size(), 2u);
    EXPECT_EQ(page->GetTraceGraph()->GetMarkerLabels()[0]->text, "[B]");
    Save(sheet->GetWidget(), "plunger_fall.png");
}

TEST_F(PlungerFall, StepsClicksAndTheirRefusals)
{
    P* page = Open();
    ASSERT_NE(page, nullptr);
    // A selected collar stepped clears the gas properties, even when the step is refused.
    page->OnListClick(0);
    EXPECT_EQ(a->m_nCollarMode, 0);
    a->m_nSGMethod = 0;
    page->GetSlider().SetPos(2);  // 100 samples: past the next collar
    Click(*page, P::IDC_FORWARD);
    EXPECT_EQ(script.BoxTexts().back(), P::kCollarMax);
    EXPECT_EQ(a->GetCollars()[0]->GetIndex(), 9300);
    EXPECT_EQ(a->m_nSGMethod, 2);
    page->GetSlider().SetPos(0);
    a->m_nSGMethod = 0;
    Click(*page, P::IDC_FORWARD);
    EXPECT_EQ(a->GetCollars()[0]->GetIndex(), 9301);
    EXPECT_EQ(a->m_nSGMethod, 2);

    // Adding and clicking leave them.
    Click(*page, P::IDC_CURSOR_MODE);
    a->m_nSGMethod = 0;
    CPlungerFallGraph& fall = *page->GetFallGraph();
    fall.ClickAt(a->m_nViewStart + 120.7);
    EXPECT_EQ(a->m_CollarCursor.GetIndex(), a->m_nViewStart + 120);
    Click(*page, P::IDC_ADD);
    EXPECT_EQ(a->GetCollarCount(), 11);
    EXPECT_EQ(a->m_nSGMethod, 0);
    // Left of the view and exactly on its first sample are refused.
    const size_t boxes = script.BoxTexts().size();
    const int cursor = a->m_CollarCursor.GetIndex();
    fall.ClickAt(a->m_nViewStart - 5.0);
    fall.ClickAt(a->m_nViewStart);
    ASSERT_EQ(script.BoxTexts().size(), boxes + 2);
    EXPECT_EQ(script.BoxTexts().back(), CPlungerFallGraph::kOutside);
    EXPECT_EQ(a->m_CollarCursor.GetIndex(), cursor);

    // The cursor at the fall's start cannot step back.
    a->m_CollarCursor.SetIndex(a->GetFallStart() + 1);
    Click(*page, P::IDC_BACK);
    EXPECT_EQ(script.BoxTexts().back(), P::kCursorMin);
}

TEST_F(PlungerFall, TheTimeUnitRewritesTheTimeColumn)
{
    P* page = Open();
    ASSERT_NE(page, nullptr);
    page->SendMessage(CUnitChange::kUnitMessage, CPLiftTestAnalysis::kSeconds, 0);
    EXPECT_EQ(page->GetTimeHeader(), "Time (secs)");
    EXPECT_EQ(page->GetList().GetItemText(0, 1), a->FormatTime(9300, true));
    page->SendMessage(CUnitChange::kUnitMessage, CPLiftTestAnalysis::kPoints, 0);
    EXPECT_EQ(page->GetTimeHeader(), "Time (points)");
    EXPECT_EQ(page->GetList().GetItemText(0, 1), "9300");
}

TEST_F(PlungerFall, ViewEdgesBringTheCursorSoAnAddLandsInView)
{
    P* page = Open();
    ASSERT_NE(page, nullptr);
    Click(*page, P::IDC_VIEW_END);
    EXPECT_EQ(a->m_nViewEnd, a->GetFallEnd());
    EXPECT_GT(a->m_CollarCursor.GetIndex(), a->m_nViewStart);
    EXPECT_LT(a->m_CollarCursor.GetIndex(), a->m_nViewEnd);
    const int echoStart = a->m_nEchoPlotStart;
    Click(*page, P::IDC_ADD);
    EXPECT_EQ(a->m_nEchoPlotStart, echoStart);  // the echo view stays where it was
    EXPECT_EQ(a->CountCollarsInView(), 1);
    Click(*page, P::IDC_VIEW_START);
    EXPECT_EQ(a->m_nViewStart, a->GetFallStart());
    EXPECT_GT(a->m_CollarCursor.GetIndex(), a->m_nViewStart);
}

TEST_F(PlungerFall, AutoSelectOnceTheFallMarkersAreSetShowsAlikeEverywhere)
{
    MakeCycle(2);
    a->m_Marker3.SetIndex(-1);
    OpenSheet();
    P* page = ShowPage<P>(3);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->GetDlgItem(P::IDC_AUTO_SELECT)->IsWindowEnabled());
    a->SetMarker3Index(14400);
    sheet->SetActivePage(2);
    sheet->SetActivePage(3);
    ASSERT_TRUE(page->GetDlgItem(P::IDC_AUTO_SELECT)->IsWindowEnabled());
    Click(*page, P::IDC_AUTO_SELECT);
    const int n = a->GetCollarCount();
    ASSERT_GT(n, 10);
    // The knocks are 95 samples apart, four samples long, the last at 14335: every collar up
    // to it found on one (the search goes on to the end of the fall).
    ASSERT_GE(n, 54);
    for (int k = 0; k < 54; ++k)
        EXPECT_LE((a->GetCollars()[static_cast<size_t>(k)]->GetIndex() - 9300) % kCollarStep, 3)
            << k << " at " << a->GetCollars()[static_cast<size_t>(k)]->GetIndex();
    EXPECT_EQ(page->GetList().GetItemCount(), n);
    EXPECT_EQ(page->GetList().GetItemText(n - 1, 0), a->GetCollars().back()->GetLabel());
    Click(*page, P::IDC_VIEW_DATA);
    CViewDataDlg* view = page->GetViewData();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetGraph()->GetVelocitySet()->GetCount(), n - 1);
    EXPECT_EQ(view->GetGraph()->GetVelocitySet()->GetX()[n - 2], a->GetCollars().back()->GetIndex());
    Save(sheet->GetWidget(), "plunger_fall_autoselect.png");
    Save(view->GetWidget(), "plunger_viewdata.png");
}

TEST_F(PlungerFall, ViewDataSeriesPicksAndTheDoubleClick)
{
    P* page = Open();
    ASSERT_NE(page, nullptr);
    Click(*page, P::IDC_VIEW_DATA);
    CViewDataDlg* view = page->GetViewData();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsWindowVisible());
    CViewDataGraph* graph = view->GetGraph();
    // Nine velocities (the first collar left out); the depth ends on [4] at the pump depth.
    ASSERT_EQ(graph->GetVelocitySet()->GetCount(), 9);
    EXPECT_EQ(graph->GetVelocitySet()->GetX()[0], 9300 + kCollarStep);
    ASSERT_EQ(graph->GetDepthSet()->GetCount(), 10);
    EXPECT_EQ(graph->GetDepthSet()->GetX()[9], 16200);
    EXPECT_EQ(graph->GetDepthSet()->GetY()[9], 6000.0);
    EXPECT_EQ(graph->GetBottomDepth(), 6000.0);
    EXPECT_NE(graph->GetHitsLiquidDepth(), kMissingValue);

    // A pick and its texts.
    graph->PickAt(9300 + 3 * kCollarStep + 10);
    EXPECT_EQ(a->m_nSelectedCollar, 3);
    EXPECT_EQ(view->GetDlgItemText(CViewDataDlg::IDC_COLLAR), "Collar # C3");
    EXPECT_EQ(view->GetDlgItemText(CViewDataDlg::IDC_ELAPSED),
              "Elapsed Time " + a->FormatTime(9300 + 3 * kCollarStep, true) + " - Mins");
    // The double click hands it to the page and hides the window; View Data shows it again.
    view->SendMessage(CViewDataGraph::kDoubleClickMessage, 0, 0);
    EXPECT_FALSE(view->IsWindowVisible());
    EXPECT_EQ(a->m_nCollarMode, 0);
    EXPECT_EQ(a->m_nSelectedCollar, 3);
    EXPECT_EQ(page->GetDlgItemText(P::IDC_MODE_GROUP), "Collar # C3");
    Click(*page, P::IDC_VIEW_DATA);
    EXPECT_TRUE(view->IsWindowVisible());

    // Inverted here and for the Plots page alike.
    Click(*view, CViewDataDlg::IDC_INVERT);
    EXPECT_EQ(a->m_bInvertVelocity, 1);
    EXPECT_TRUE(view->GetGraph()->IsVelocityInverted());

    // A selection beyond the collars is dropped and the texts stay blank.
    a->m_nSelectedCollar = 40;
    view->OnGraphNotify();
    EXPECT_EQ(a->m_nSelectedCollar, -1);
    EXPECT_EQ(view->GetDlgItemText(CViewDataDlg::IDC_DEPTH), "");
}

TEST_F(PlungerFall, ViewDataWithTwoCollarsDrawsNothing)
{
    MakeCycle(2);
    CViewDataGraph graph(a);
    auto* host = new QWidget;
    host->resize(500, 300);
    CWnd parent;
    parent.Own(host);
    ASSERT_TRUE(graph.Create(&parent));
    graph.BuildGraph(graph.GetChart());
    EXPECT_EQ(graph.GetVelocitySet(), nullptr);
}

TEST(ViewDataPick, NearestCollarTheLaterOnATie)
{
    const std::vector<int> collars{100, 200, 300};
    struct Case {
        double x;
        int picked;
    };
    for (const Case c : {Case{50.0, 0}, Case{100.0, 0}, Case{149.0, 0}, Case{150.0, 1}, Case{150.9, 1},
                         Case{251.0, 2}, Case{300.0, 2}, Case{999.0, 2}})
        EXPECT_EQ(CViewDataGraph::PickCollar(collars, c.x), c.picked) << c.x;
    EXPECT_EQ(CViewDataGraph::PickCollar({}, 10.0), -1);
}

TEST(ViewDataSize, TheGraphKeepsAtLeast150By120)
{
    struct Case {
        int cx, cy;
        CRect expected;
    };
    for (const Case c : {Case{600, 400, {10, 90, 590, 390}}, Case{100, 150, {10, 90, 160, 210}},
                         Case{15, 20, {5, 10, 155, 130}}})
        EXPECT_EQ(Box(CViewDataDlg::GraphRect(c.cx, c.cy)), Box(c.expected)) << c.cx << "x" << c.cy;
}

TEST_F(PlungerFall, ViewDataExportWritesTheCollarTableWithTheSpacingShown)
{
    P* page = Open();
    ASSERT_NE(page, nullptr);
    ExportHost host;
    host.path = dir;
    host.well = session->GetWellData();
    std::vector<std::string> written;
    pliftexports::Get().host = &host;
    pliftexports::Get().collarTable = [&](const std::string& folder, const std::string& file, bool tabs) {
        written.push_back(folder + file + (tabs ? " tab" : " comma"));
        return true;
    };
    Click(*page, P::IDC_VIEW_DATA);
    CViewDataDlg* view = page->GetViewData();
    script.QueueDialog([this](CDialog& d) {
        EXPECT_EQ(d.GetWindowText(), "Export");
        Save(d.GetWidget(), "plunger_export_collars.png");
        EXPECT_TRUE(d.IsDlgButtonChecked(3420));
        EXPECT_FALSE(d.IsDlgButtonChecked(3419));
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    view->OnExport();
    script.QueueDialog([](CDialog& d) {
        d.CheckRadioButton(3419, 3420, 3419);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(3419, BN_CLICKED), 0);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    view->OnExport();
    script.QueueDialog([](CDialog& d) { d.EndDialog(IDCANCEL); });
    view->OnExport();
    pliftexports::Get() = {};
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0], dir + "Plunger 1.txt comma");
    EXPECT_EQ(written[1], dir + "Plunger 1.txt tab");
}

TEST_F(PlungerFall, TheLiquidFallVelocityFollowsTheCollarsLeft)
{
    // Valve opening first: the plunger hits liquid at [3] = 14400 and is on bottom at
    // [4] = 16200, so it falls through the liquid for b = 1800 samples (one minute at 30 Hz)
    // down to the tubing intake at 6000 ft. Joints of 31.7 ft.
    P* page = Open();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(a->IsCycleStartValveOpen());
    // Ten collars 95 samples apart from 9300: the last, C9 at 10155, lies 9 joints down
    // (285.3 ft) falling 1800 × 31.7 / 95 = 600.63 ft/min, i.e. 31.7/95 ft a sample; the
    // liquid is 4245 samples further: 285.3 + 4245 × 31.7/95 = 1701.789 ft, and the fall
    // through the liquid is −(30 × (6000 − 1701.789) × 60)/1800 = −4298.21 ft/min.
    a->CalcCollarVelocities();
    EXPECT_NEAR(a->m_dLiqAvgPlungerVel, -4298.21, 0.01);

    // Deleting C5 (9775): eight joints down to the last collar (253.6 ft) at the same
    // spacing, so the liquid lies at 253.6 + 4245 × 31.7/95 = 1670.089 ft and the fall
    // through it is −(6000 − 1670.089) = −4329.91 ft/min.
    page->OnListClick(5);
    QTest::mouseClick(page->GetDlgItem(P::IDC_DELETE)->GetWidget(), Qt::LeftButton);
    ASSERT_EQ(a->GetCollarCount(), 9);
    EXPECT_NEAR(a->m_dLiqAvgPlungerVel, -4329.91, 0.01);
    EXPECT_EQ(page->GetDlgItemText(P::IDC_LIQ_VELOCITY), "-4329.91");
    EXPECT_NEAR(a->m_dLiqAvgJtsPerMin, 4329.91 / 31.7, 0.001);
}

// Auto Select searches on past the last strike to the end of the record: afterwards the cursor
// stays where the search left it, past the last collar and out beyond the view it scrolled to
// last, and the Cursor field shows that time. Every caption, button and list cell of the page is whole.
TEST_F(PlungerFall, AfterAutoSelectTheCursorStaysWhereTheSearchLeftIt)
{
    MakeCycle(2);
    a->SetTimeUnit(CPLiftTestAnalysis::kMinutes);
    OpenSheet();
    P* page = ShowPage<P>(3);
    ASSERT_NE(page, nullptr);
    auto* autoSelect = qobject_cast<QAbstractButton*>(page->GetDlgItem(P::IDC_AUTO_SELECT)->GetWidget());
    ASSERT_NE(autoSelect, nullptr);
    QTest::mouseClick(autoSelect, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_GE(a->GetCollarCount(), 54);
    const int cursor = a->m_CollarCursor.GetIndex();
    EXPECT_GE(cursor, a->GetCollars().back()->GetIndex());
    EXPECT_GT(cursor, a->m_nViewEnd) << "not brought back into the view";
    EXPECT_EQ(page->GetDlgItemText(P::IDC_CURSOR_TEXT), a->FormatTime(cursor, true));

    EXPECT_THAT(uitest::CutOffTexts(sheet->GetWidget()), testing::IsEmpty());
    QTreeWidget* list = page->GetList().Tree();
    ASSERT_NE(list, nullptr);
    const QFontMetrics metrics(list->font());
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        for (int column = 0; column < list->columnCount(); ++column) {
            const QString text = list->topLevelItem(row)->text(column);
            EXPECT_LE(metrics.horizontalAdvance(text) + 8, list->columnWidth(column))
                << text.toStdString() << " in column " << column;
        }
    const int columns = list->columnWidth(0) + list->columnWidth(1) + list->columnWidth(2) + list->columnWidth(3);
    EXPECT_LE(columns, list->viewport()->width()) << "every column in the list's width";
    Save(sheet->GetWidget(), "plunger_fall_after_autoselect.png");
}

// A well whose pipes and rates are typed but not its depths: the pages that show figures made
// from them say which depths to enter, in place of the cycle's phases on Cycle Analysis, under
// the cursor on Plunger Fall and under "NO DATA AVAILABLE" on Plots, and show none of those
// figures (what was recorded still shows: the surface pressures, the fall through the gas); the
// report will not print. With the depths typed the figures come and the notes go.
TEST_F(PlungerFall, WithoutTheWellsDepthsThePagesSayWhatToEnterAndShowNoFigureMadeFromThem)
{
    MakeCycle();
    CWellData* well = a->GetWellData();
    ASSERT_NE(well, nullptr);
    well->m_pdoPumpDepth = kMissingValue;
    well->m_pdoDatumDepth = kMissingValue;
    a->m_dGasGravity = 0.7;
    plungerlift::InstallPages();
    OpenSheet();
    const std::string note = "Need to enter the Formation Depth\nNeed to enter the Tubing Intake Depth";
    auto shown = [](CWnd& page, int id) { return page.GetDlgItem(id) && page.GetDlgItem(id)->IsWindowVisible(); };

    sheet->SetActivePage(3);
    auto* fall = dynamic_cast<CPLiftPlungerFallPage*>(sheet->GetPageAt(3));
    ASSERT_NE(fall, nullptr);
    EXPECT_TRUE(shown(*fall, CPLiftPlungerFallPage::IDC_INPUTS_NOTE));
    EXPECT_EQ(fall->GetDlgItemText(CPLiftPlungerFallPage::IDC_INPUTS_NOTE), note);
    EXPECT_EQ(fall->GetDlgItemText(CPLiftPlungerFallPage::IDC_LIQ_VELOCITY), "");
    EXPECT_EQ(fall->GetDlgItemText(CPLiftPlungerFallPage::IDC_LIQ_JOINTS), "");
    EXPECT_NE(fall->GetDlgItemText(CPLiftPlungerFallPage::IDC_GAS_VELOCITY), "") << "the collars give the fall through the gas";
    QApplication::processEvents();
    EXPECT_EQ(uitest::CutOffTexts(fall->GetWidget()), std::vector<std::string>{});
    EXPECT_EQ(uitest::OverlappingControls(fall->GetWidget()), std::vector<std::string>{});
    Save(sheet->GetWidget(), "plunger_no_depths_fall.png");

    auto* analysis = ShowPage<CPLiftCycleAnalPage>(5);
    ASSERT_NE(analysis, nullptr);
    CPLiftCycleAnalPage& page = *analysis;
    EXPECT_TRUE(shown(page, CPLiftCycleAnalPage::IDC_INPUTS_NOTE));
    EXPECT_EQ(page.GetDlgItemText(CPLiftCycleAnalPage::IDC_INPUTS_NOTE), note);
    EXPECT_FALSE(shown(page, CPLiftCycleAnalPage::IDC_PHASE_BAR));
    a->m_nCurrentStep = 40;
    page.ShowCurrentStep();
    for (int id : std::initializer_list<int>{CPLiftCycleAnalPage::IDC_FORMATION_RATE, CPLiftCycleAnalPage::IDC_CASING_RATE,
                   CPLiftCycleAnalPage::IDC_FLOW_LINE_RATE, 2895, 2911, 2940, 2864, 2866, 2974, 3841, 2858})
        EXPECT_EQ(page.GetDlgItemText(id), "") << id;
    EXPECT_NE(page.GetDlgItemText(3782), "") << "the tubing's surface pressure was recorded";
    QApplication::processEvents();
    EXPECT_EQ(uitest::CutOffTexts(page.GetWidget()), std::vector<std::string>{});
    EXPECT_EQ(uitest::OverlappingControls(page.GetWidget()), std::vector<std::string>{});
    Save(sheet->GetWidget(), "plunger_no_depths_cycle_analysis.png");

    // Plots: the formation's rate on the left says what to enter; the casing trace on the right
    // is drawn.
    a->m_nLeftPlotType = 12;
    a->m_nRightPlotType = 21;
    sheet->SetActivePage(6);
    auto* plots = dynamic_cast<CPLiftPlotsPage*>(sheet->GetPageAt(6));
    ASSERT_NE(plots, nullptr);
    ASSERT_NE(plots->GetGraph(), nullptr);
    ASSERT_NE(plots->GetGraph()->GetChart(), nullptr);
    std::vector<std::string> texts;
    for (const auto& o : plots->GetGraph()->GetChart()->GetObjects())
        if (o->kind == QCObject::Kind::PageText)
            texts.push_back(o->text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Formation Gas Flow Rates: NO DATA AVAILABLE",
                                               "Need to enter the Formation Depth", "Need to enter the Tubing Intake Depth"}));
    Save(sheet->GetWidget(), "plunger_no_depths_plots.png");

    // The report lists the depths among its conditions and prints nothing.
    a->SetPrintMode(CPLiftTestAnalysis::kPrintReport);
    EXPECT_EQ(a->PreparePrinting(nullptr), 0);
    ASSERT_FALSE(script.BoxTexts().empty());
    EXPECT_NE(script.BoxTexts().back().find("Need to enter the Formation Depth\nNeed to enter the Tubing Intake Depth\n"),
              std::string::npos)
        << script.BoxTexts().back();

    // The depths typed: the figures come, the notes go.
    well->m_pdoPumpDepth = 6000.0;
    well->m_pdoDatumDepth = 6000.0;
    CPLiftCycleAnalPage& again = *ShowPage<CPLiftCycleAnalPage>(5);
    EXPECT_FALSE(shown(again, CPLiftCycleAnalPage::IDC_INPUTS_NOTE));
    EXPECT_TRUE(shown(again, CPLiftCycleAnalPage::IDC_PHASE_BAR));
    for (int id : std::initializer_list<int>{CPLiftCycleAnalPage::IDC_FORMATION_RATE, 2864, 2866, 2974})
        EXPECT_NE(again.GetDlgItemText(id), "") << id;
    EXPECT_EQ(again.GetDlgItemText(2864), "6000.0");
    sheet->SetActivePage(3);
    EXPECT_FALSE(shown(*fall, CPLiftPlungerFallPage::IDC_INPUTS_NOTE));
}
