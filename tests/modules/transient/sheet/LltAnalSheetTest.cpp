// The liquid-level-tracking analysis on a stored series: the sheet's pages, the shot history
// page's scroll bar over the display window, the graph (depth downward, the analysis' bounds,
// the acoustic analysis' own depths), the alarm log, the save on closing, and the one-page
// report (recording context and PDF); pictures llt_anal_*.png, llt_report.pdf.
#include "../SeriesFixture.h"
#include "../../../acoustic/GraphProbe.h"

#include "app/graphs/CExQCGraph.h"
#include "model/print/CAnalysisPrintJob.h"
#include "model/test/CDataSet.h"
#include "model/test/CTest.h"
#include "modules/transient/dialogs/CLLTAlarmLogDlg.h"
#include "modules/transient/graphs/CLLTAnalGraph.h"
#include "modules/transient/series/CLLTMgr.h"
#include "modules/transient/sheet/CLLTModuleAnalSheet.h"
#include "modules/transient/shots/CLLTShotEntry.h"
#include "modules/transient/sheet/CLLTShotHistoryPage.h"
#include "modules/transient/analysis/CLLTTestAnalysis.h"
#include "platform/chart/QCScale.h"
#include "platform/gdi/CPrintInfo.h"
#include "platform/gdi/CPrintJob.h"
#include "platform/gdi/CRecordingDC.h"
#include "platform/sys/files/FileUtil.h"

#include <QApplication>
#include <QWidget>

using transienttest::SeriesFixture;

namespace {

// Times are in days, so a minute is 1/1440: the shot at minute 20 is stored as 46000 + 20/1440.
constexpr double kStart = 46000.0;

struct LltAnal : SeriesFixture {
    CLLTMgr* mgr = nullptr;
    CTest* test = nullptr;
    CLLTTestAnalysis* a = nullptr;
    std::unique_ptr<CLLTModuleAnalSheet> sheet;
    // Points into the sheet, so it is valid only between Open and Close; it stays null when the
    // first page is not the shot history.
    CLLTShotHistoryPage* page = nullptr;

    void SetUp() override
    {
        SeriesFixture::SetUp();
        mgr = CLLTMgr::CreateLLTMgr();
    }
    void TearDown() override
    {
        // A sheet the test left open goes first, while the manager and the session still exist;
        // the base fixture is torn down last, mirroring SetUp.
        Close();
        CLLTMgr::DeleteLLTMgr();
        SeriesFixture::TearDown();
    }
    // An ASSERT in here leaves only this helper, not the calling test. The cast may give null for
    // another sub type, so a is to be used only after a plain NewTest().
    void NewTest(const char* subType = "LLT")
    {
        session->NewDataSet(false);
        test = new CTest("LIQLEVTRACK", subType);
        ASSERT_EQ(session->AddTest("LIQLEVTRACK", test), 1);
        a = dynamic_cast<CLLTTestAnalysis*>(test->GetTestAnalysis());
        if (a)
            a->m_TestStartTime.SetValue(kStart);
    }
    // A shot at the minute whose acoustic analysis found the level at the depth.
    CLLTShotEntry* Shot(double minute, double depth)
    {
        CLLTShotEntry* e = a->NewShotEntry(0, 0);
        e->m_AcquisitionTime.SetValue(kStart + minute / 1440.0);
        e->m_dLiquidDepth = depth;
        // The entry is still used after the current shot is cleared: callers go on to set velocity
        // and time through the returned pointer.
        a->ClearCurrentShot();
        return e;
    }
    // n more shots, shot i at 20 i minutes, the level rising 40 ft a shot from 3900 ft.
    void Series(int n)
    {
        // Numbering goes on from the shots already there, so Series(2) followed by Series(28)
        // gives the same 30 shots as Series(30), the last at minute 580 and 2740 ft.
        const int first = a->GetShotCount();
        for (int i = first; i < first + n; ++i)
            Shot(20.0 * i, 3900.0 - 40.0 * i);
    }
    // Reads the data set back from its file (the manager lets go of the old test first).
    CLLTTestAnalysis* Reread()
    {
        mgr->ReleaseTest();
        // Once the data set is reloaded, test and a must be taken as stale; the tests read only
        // the analysis returned here, which is null if the reload or the search fails.
        if (session->ReloadDataSet() != 1)
            return nullptr;
        CTest* reread = session->GetDataSet()->FindTest("LIQLEVTRACK", "LLT");
        return reread ? dynamic_cast<CLLTTestAnalysis*>(reread->GetTestAnalysis()) : nullptr;
    }
    // The sheet picks its pages when it is created, so the data set and its shots have to be in
    // place before this call.
    void Open()
    {
        sheet = std::make_unique<CLLTModuleAnalSheet>(nullptr, 0);
        ASSERT_TRUE(sheet->Create(nullptr));
        sheet->GetWidget()->resize(960, 700);
        sheet->GetWidget()->show();
        page = sheet->GetPageCount() ? dynamic_cast<CLLTShotHistoryPage*>(sheet->GetPageAt(0)) : nullptr;
        if (page)
            sheet->SetActivePage(page);
    }
    void Close()
    {
        if (!sheet)
            return;
        // The window is destroyed before the object that owns it. A second call finds no sheet and
        // returns, which lets TearDown close unconditionally.
        sheet->DestroyWindow();
        sheet.reset();
        page = nullptr;
    }
    // The minutes of the first shot drawn and how many are drawn.
    std::pair<double, size_t> Drawn() const
    {
        std::vector<double> t, d;
        page->GetGraph()->CollectPoints(t, d);
        // An empty graph gives minute -1, which no shot has. The tests compare the minute for
        // exact equality, so CollectPoints has to return whole minutes from the stored day
        // fractions.
        return {t.empty() ? -1.0 : t.front(), t.size()};
    }
    void Save(const std::string& name)
    {
        // Pending layout and paint events run first, so the picture shows the state after the last
        // scroll or dialog step. Only the writing of the file is checked, not its pixels.
        QApplication::processEvents();
        EXPECT_TRUE(sheet->GetWidget()->grab().toImage().save(
            QString::fromStdString(testsupport::SharedDir("transient") + "/" + name)));
    }
};

} // namespace

TEST_F(LltAnal, WithoutADataSetOrWithAnotherSubTypeOnlyTheIncompletePageShows)
{
    Open();
    ASSERT_EQ(script.Boxes().size(), 1u);
    EXPECT_EQ(script.Boxes()[0].text, "NOTE!\nData Set Unavailable\nReload File.");
    ASSERT_EQ(sheet->GetPageCount(), 1);
    EXPECT_EQ(sheet->GetPageAt(0)->GetCaption(), "Incomplete");
    Save("llt_anal_incomplete.png");
    Close();

    NewTest("OTHER");
    Open();
    // The boxes add up over the whole test: still one means that the second opening, with a data
    // set but another sub type, showed the incomplete page without a message.
    EXPECT_EQ(script.Boxes().size(), 1u);
    EXPECT_EQ(sheet->GetPageAt(0)->GetCaption(), "Incomplete");
}

TEST_F(LltAnal, TheScrollBarChoosesTheFirstShotShown)
{
    NewTest();
    Series(30);
    a->m_dShallowBound = 3000.0;
    a->m_dDeepBound = 4100.0;
    Open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetCaption(), "Shot Entries");
    // The page works on the session's own analysis, which is why scrolling below can be checked
    // through a.
    EXPECT_EQ(page->GetAnalysis(), a);
    CScrollBar& bar = page->GetScrollBar();
    int lo = -1, hi = -1;
    bar.GetScrollRange(&lo, &hi);
    EXPECT_EQ(lo, 0);
    // The last position is the shot count less two, 30 - 2 = 28, so at least two shots stay in
    // view.
    EXPECT_EQ(hi, 28);
    // The window ends at the newest shot: 30 shots less the 25 displayed puts the bar at 5, and
    // shot 5 lies at 5 * 20 = 100 minutes.
    EXPECT_EQ(bar.GetScrollPos(), 5);
    EXPECT_EQ(Drawn(), std::make_pair(100.0, size_t{25}));
    Save("llt_anal_history.png");

    bar.Scroll(SB_LINERIGHT);
    EXPECT_EQ(bar.GetScrollPos(), 6);
    // Scrolling moves only the start of the window, so the count shrinks as the position grows: 30
    // - 6 = 24, and at position 10 it is 20.
    EXPECT_EQ(a->m_nShotDisplayCount, 24);
    EXPECT_EQ(Drawn(), std::make_pair(120.0, size_t{24}));
    bar.Scroll(SB_THUMBTRACK, 10);
    EXPECT_EQ(Drawn(), std::make_pair(200.0, size_t{20}));
    Save("llt_anal_history_scrolled.png");
    bar.Scroll(SB_PAGELEFT);
    // A page click moves by a single shot here, from 10 to 9, just as an arrow click does.
    EXPECT_EQ(bar.GetScrollPos(), 9);

    // At either end a click changes nothing.
    bar.Scroll(SB_THUMBTRACK, 0);
    bar.Scroll(SB_LINELEFT);
    EXPECT_EQ(bar.GetScrollPos(), 0);
    EXPECT_EQ(a->m_nShotDisplayCount, 30);
    bar.Scroll(SB_THUMBTRACK, 28);
    bar.Scroll(SB_LINERIGHT);
    EXPECT_EQ(bar.GetScrollPos(), 28);
    EXPECT_EQ(Drawn(), std::make_pair(560.0, size_t{2}));

    // The count lasts for the session, not in the file.
    Close();
    EXPECT_EQ(a->m_nShotDisplayCount, 2);
    CLLTTestAnalysis* reread = Reread();
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(reread->m_nShotDisplayCount, CLLTTestAnalysis::kDefaultShotDisplayCount);
}

TEST_F(LltAnal, TwoShotsDisableTheBarAndShotsWithoutALevelStillCountForTheWindow)
{
    NewTest();
    Series(2);
    Open();
    // With two shots the last position is 2 - 2 = 0, so there is nothing to scroll and both are
    // drawn.
    EXPECT_FALSE(page->GetScrollBar().IsWindowEnabled());
    EXPECT_EQ(Drawn(), std::make_pair(0.0, size_t{2}));
    Close();

    Series(28);  // 30 in all
    a->GetShotEntry(5)->m_dLiquidDepth = kMissingValue;
    a->GetShotEntry(6)->m_bOmitted = 1;
    Open();
    // Opening on two shots must not have cut the stored count down to 2: with 30 shots the bar
    // stands at 30 - 25 = 5 again.
    EXPECT_EQ(page->GetScrollBar().GetScrollPos(), 5);
    // The window is counted in entries, not in drawn points. It starts at shot 5, but 5 has no
    // level and 6 is omitted, so 25 - 2 = 23 points remain, the first at 7 * 20 = 140 minutes.
    EXPECT_EQ(Drawn(), std::make_pair(140.0, size_t{23}));  // from shot 7
}

TEST_F(LltAnal, TheGraphDrawsTheAcousticDepthsBetweenTheAnalysisBounds)
{
    NewTest();
    for (int i = 0; i < 6; ++i) {
        CLLTShotEntry* e = Shot(30.0 * i, 3000.0 + 200.0 * i);
        // Time and velocity that would give another depth than the analysis found.
        e->SetAcousticVelocity(1000.0);
        e->SetTimeToLiquid(4.0, 1);
    }
    a->m_dShallowBound = 1000.0;
    acoustictest::GraphWindow window(700, 420);
    CLLTAnalGraph graph(a);
    ASSERT_TRUE(graph.Create(&window.wnd));
    std::vector<double> t, d;
    graph.CollectPoints(t, d);
    ASSERT_EQ(d.size(), 6u);
    EXPECT_EQ(d.front(), 3000.0);
    EXPECT_EQ(d.back(), 4000.0);
    // The shallowest shot is at 3000 ft, so only the bound can pull the top of the range up to
    // 1000.
    EXPECT_LE(graph.GetTop(), 1000.0);
    EXPECT_GE(graph.GetBottom(), 4000.0);
    const CExQCGraph* chart = graph.GetChart();
    const QCScale* scale = chart->GetScales().front().get();
    EXPECT_GT(scale->ymin, scale->ymax);  // depth grows downward
    EXPECT_NE(acoustictest::FindText(chart, "Shallow Depth Alarm Bound"), nullptr);
    EXPECT_EQ(acoustictest::FindText(chart, "Deep Depth Alarm Bound"), nullptr);
    // One line for the one bound that is set; a missing bound gets neither line nor label.
    EXPECT_EQ(acoustictest::ObjectsOf(chart, QCObject::Kind::Line).size(), 1u);

    a->m_dDeepBound = 4500.0;
    a->m_dShallowBound = kMissingValue;
    // Creating again rebuilds the chart from the analysis as it now is, so chart and scale from
    // above are not used any more; the checks below ask for the chart anew.
    ASSERT_TRUE(graph.Create(&window.wnd));
    EXPECT_GT(graph.GetTop(), 1000.0);  // the range as the data make it above
    EXPECT_GE(graph.GetBottom(), 4500.0);
    EXPECT_NE(acoustictest::FindText(graph.GetChart(), "Deep Depth Alarm Bound"), nullptr);
    EXPECT_EQ(acoustictest::FindText(graph.GetChart(), "Shallow Depth Alarm Bound"), nullptr);

    a->m_dDeepBound = kMissingValue;
    ASSERT_TRUE(graph.Create(&window.wnd));
    EXPECT_TRUE(acoustictest::ObjectsOf(graph.GetChart(), QCObject::Kind::Line).empty());
}

TEST_F(LltAnal, AlarmLogAndClosing)
{
    NewTest();
    Series(8);
    a->m_strAlarmLog = "12/27/26 09:15:02  Shallow alarm raised at 2950.0 ft\r\n";
    CTest* other = new CTest("LIQLEVTRACK", "LLT");
    session->GetDataSet()->AddTest(other);
    // A second test of the same type and sub type is made current, yet the sheet must open on the
    // first one, whose log is compared below.
    session->GetDataSet()->SetCurrentTest(other);
    Open();
    std::string shown;
    // The answer has to be queued before the button is pressed, because the dialog opens and ends
    // while SendMessage runs; shown is therefore filled when that call returns.
    script.QueueDialog([&shown](CDialog& d) {
        shown = d.GetDlgItemText(CLLTAlarmLogDlg::IDC_LOG);
        QApplication::processEvents();
        EXPECT_TRUE(d.GetWidget()->grab().toImage().save(
            QString::fromStdString(testsupport::SharedDir("transient") + "/llt_anal_alarm_log.png")));
        d.EndDialog(IDOK);
    });
    page->SendMessage(WM_COMMAND, MAKEWPARAM(CLLTShotHistoryPage::IDC_ALARM_LOG, BN_CLICKED), 0);
    ASSERT_FALSE(script.Dialogs().empty());
    EXPECT_EQ(script.Dialogs().back(), CLLTAlarmLogDlg::IDD);
    EXPECT_EQ(shown, a->m_strAlarmLog);

    a->m_dShallowBound = 2500.0;  // a change only the save on closing keeps
    Close();
    // Closing saves, but must leave the first test in its place in the data set, ahead of the
    // current one.
    EXPECT_EQ(session->GetDataSet()->FindTest("LIQLEVTRACK", "LLT"), test);
    CLLTTestAnalysis* reread = Reread();
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(reread->m_dShallowBound, 2500.0);
}

TEST_F(LltAnal, TheReportIsOnePageWithTheGraphInItsFrame)
{
    NewTest();
    Series(30);
    a->m_dShallowBound = 3000.0;
    CPrintInfo info;
    EXPECT_EQ(a->PreparePrinting(&info), 1);
    EXPECT_EQ(info.GetMaxPage(), 1u);

    CRecordingDC dc;
    // In this mode a unit is 1/1440 inch and y grows upward, so going down the page means
    // subtracting.
    dc.SetMapMode(MM_TWIPS);
    CTestAnalysis::BeginPrinting(&dc, &info);
    info.m_nCurPage = 1;
    a->PrintPage(&dc, &info);
    // The line is read before the layout is set again, so it is the value PrintPage left behind.
    const int line = CTestAnalysis::GetPrintLine();
    CTestAnalysis::SetPageLayout();
    const CRect body = CTestAnalysis::GetPrintRect();
    const auto graphs = dc.ShapesOf(CRecordingDC::ShapeKind::MetaFile);
    ASSERT_EQ(graphs.size(), 1u);
    const CRect r = graphs[0].rect;
    // The frame is inset 1.5 inches (2160) on either side, starts one inch (1440) below the print
    // line and ends two inches (2880) above the bottom of the body.
    EXPECT_EQ(r.left, body.left + 2160);
    EXPECT_EQ(r.right, body.right - 2160);
    EXPECT_EQ(r.top, line - 1440);
    EXPECT_EQ(r.bottom, body.bottom + 2880);
    // The title line, centred across the page just above the graph.
    bool title = false;
    // The line step is negative as y grows upward, so subtracting two steps reaches above the
    // frame: a step of -240 would accept a text up to 480 units over its top.
    for (const auto& t : dc.Texts())
        if (t.y > r.top && t.y <= r.top - 2 * CTestAnalysis::GetNormalLineStep() &&
            t.x == body.left + (body.right - body.left) / 2)
            title = true;
    EXPECT_TRUE(title);
    // The report's graph is the history page's: the window of the 25 most recent shots.
    ASSERT_EQ(a->m_nShotDisplayCount, 25);
    std::vector<double> minutes, depths;
    // The points can be collected without Create, since they come from the analysis and need no
    // chart.
    CLLTAnalGraph(a).CollectPoints(minutes, depths);
    EXPECT_EQ(minutes.size(), 25u);

    // Batch printing adds nothing and clears the batch flag.
    dc.Clear();
    EXPECT_EQ(a->PrintBatchReport(&dc, &info), 0);
    EXPECT_EQ(a->IsBatchDone(), 0);
    EXPECT_TRUE(dc.ShapesOf(CRecordingDC::ShapeKind::MetaFile).empty());
    // The print state is static and shared by all analyses, so this pass is ended before the PDF
    // job starts.
    CTestAnalysis::EndPrinting();

    CAnalysisPrintJob report(*a);
    const std::string pdf = testsupport::OutputDir() + "/llt_report.pdf";
    std::string error;
    ASSERT_EQ(CPrintJob::PrintToPdf(report, pdf, true, &error), 1) << error;
    EXPECT_EQ(report.GetPagesPrinted(), 1);
    // A rough check that the file has real content; the layout itself was checked on the recording
    // above.
    EXPECT_GT(files::Size(pdf), 1000);
}
