// The liquid-level-tracking acquisition graphs: depth growing downward with the alarm's bound
// lines, what the depth graph leaves out, and the trace graph's liquid-level lines of the
// selected shot and the one before it; their pictures.
#include "../TransientFixture.h"
#include "../../../acoustic/GraphProbe.h"

#include "app/graphs/CExQCGraph.h"
#include "framework/data/DataFramework.h"
#include "app/graphs/CExQCPage.h"
#include "modules/transient/graphs/CLLTAnalGraph.h"
#include "modules/transient/graphs/CLLTGraph.h"
#include "modules/transient/graphs/CLLTGraphShotTrace.h"
#include "modules/transient/series/CLLTMgr.h"
#include "platform/chart/QCScale.h"

using transienttest::TransientFixture;

namespace {

struct LltGraphs : TransientFixture {
    CLLTMgr* mgr = nullptr;
    CLLTTestAnalysis* a = nullptr;
    void SetUp() override
    {
        TransientFixture::SetUp();
        InitDataFramework();
        mgr = CLLTMgr::CreateLLTMgr();
        mgr->CreateSessionTest();
        a = mgr->GetTestAnalysis();
        a->SetShotFileSite(site);
        a->m_TestStartTime.SetValue(46000.0);
    }
    void TearDown() override
    {
        CLLTMgr::DeleteLLTMgr();
        ShutdownDataFramework();
        TransientFixture::TearDown();
    }
    // A shot at the minute with a liquid level at the depth (velocity 1140 ft/s).
    CLLTShotEntry* AddShot(double minute, double depth)
    {
        CLLTShotEntry* e = a->NewShotEntry(0, 0);
        e->m_AcquisitionTime.SetValue(46000.0 + minute / 1440.0);
        e->SetAcousticVelocity(1140.0);
        e->SetTimeToLiquid(depth * 2.0 / 1140.0, 1);
        a->ClearCurrentShot();
        return e;
    }
};

TEST_F(LltGraphs, DepthGrowsDownwardBetweenTheLabelledBounds)
{
    for (int i = 0; i < 6; ++i)
        AddShot(i * 30.0, 2400.0 + i * 60.0);
    CAlarm* alarm = mgr->GetAlarm();
    alarm->SetLowBound(1500.0);  // shallower than every level: widens the range upward
    alarm->SetHighBound(3000.0);
    acoustictest::GraphWindow window(700, 420);
    CLLTGraph graph(a);
    ASSERT_TRUE(graph.Create(&window.wnd));
    const CExQCGraph* chart = graph.GetChart();
    ASSERT_NE(chart, nullptr);
    EXPECT_LE(graph.GetTop(), 1500.0);
    EXPECT_GE(graph.GetBottom(), 3000.0);
    const QCScale* scale = chart->GetScales().front().get();
    EXPECT_GT(scale->ymin, scale->ymax);  // the deepest value at the bottom
    EXPECT_NE(acoustictest::FindText(chart, "Shallow Liquid Depth Alarm Bound"), nullptr);
    EXPECT_NE(acoustictest::FindText(chart, "Deep Liquid Depth Alarm Bound"), nullptr);
    EXPECT_EQ(acoustictest::ObjectsOf(chart, QCObject::Kind::Line).size(), 2u);
    acoustictest::SavePicture(chart, "llt_acq_depth_graph.png", 700, 420);

    alarm->SetLowBound(kMissingValue);  // no bound: no line, the range as the data make it
    ASSERT_TRUE(graph.Create(&window.wnd));
    EXPECT_GT(graph.GetTop(), 1500.0);
    EXPECT_EQ(acoustictest::FindText(graph.GetChart(), "Shallow Liquid Depth Alarm Bound"), nullptr);
}

// A bound on either side of the levels, or on the range's edge, lies on the plot with its
// label, on screen and in the analysis' print copy, whose depth axis names its unit. A bound
// at the depth axis' end keeps its label above the x axis' line and ticks.
TEST_F(LltGraphs, EachBoundAndItsLabelStayOnThePlot)
{
    for (int i = 0; i < 6; ++i)
        AddShot(i * 30.0, 2400.0 + i * 60.0)->m_dLiquidDepth = 2400.0 + i * 60.0;  // the analysis' level
    struct Case {
        const char* name;
        double shallow, deep;
    } cases[] = {
        {"shallow_below_the_levels", 3500.0, kMissingValue},
        {"deep_above_the_levels", kMissingValue, 1800.0},
        {"on_the_edges", 2000.0, 3000.0},
        {"deep_at_the_axis_end", kMissingValue, 3000.0},
    };
    // Every bound line across the plot and every label inside it, once drawn at the size.
    auto onThePlot = [](const CExQCGraph* chart) {
        ASSERT_NE(chart->GetWidget(), nullptr);
        static_cast<void>(chart->RenderImage(chart->GetWidget()->width(), chart->GetWidget()->height()));
        const QRectF plot = chart->GetPlotRect().adjusted(-1, -1, 1, 1);
        for (const QCObject* line : acoustictest::ObjectsOf(chart, QCObject::Kind::Line)) {
            const double y = chart->WorldToPixel(line->scale, line->x1, line->y1).y();
            EXPECT_TRUE(y >= plot.top() && y <= plot.bottom()) << "line at " << line->y1;
        }
        // The x axis runs along the plot's bottom edge with 5-pixel ticks pointing up into it.
        const double xAxis = chart->GetPlotRect().bottom();
        for (const QCObject* label : acoustictest::ObjectsOf(chart, QCObject::Kind::Text)) {
            EXPECT_TRUE(plot.contains(label->drawn)) << label->text;
            EXPECT_LE(label->drawn.bottom(), xAxis - 5.0) << label->text;
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mgr->GetAlarm()->SetLowBound(c.shallow);
        mgr->GetAlarm()->SetHighBound(c.deep);
        a->m_dShallowBound = c.shallow;
        a->m_dDeepBound = c.deep;
        acoustictest::GraphWindow window(700, 420);
        CLLTGraph graph(a);
        ASSERT_TRUE(graph.Create(&window.wnd));
        const CExQCGraph* chart = graph.GetChart();
        ASSERT_NE(chart, nullptr);
        EXPECT_EQ(acoustictest::ObjectsOf(chart, QCObject::Kind::Line).size(),
                  size_t{c.shallow != kMissingValue} + size_t{c.deep != kMissingValue});
        if (c.deep == 3000.0)
            EXPECT_EQ(graph.GetBottom(), 3000.0);  // the bound is the axis' end
        onThePlot(chart);
        acoustictest::SavePicture(chart, std::string("llt_acq_depth_graph_") + c.name + ".png", 700, 420);

        CLLTAnalGraph printed(a);
        ASSERT_TRUE(printed.OpenPrintPage());
        const CExQCGraph* copy = printed.GetPrintPage()->GetChartGraph();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(acoustictest::ObjectsOf(copy, QCObject::Kind::Line).size(),
                  size_t{c.shallow != kMissingValue} + size_t{c.deep != kMissingValue});
        onThePlot(copy);
        for (const auto& axis : copy->GetAxes())
            if (axis->direction == 1)
                EXPECT_EQ(axis->title, "Liquid Level (ft)");
        acoustictest::SavePicture(copy, std::string("llt_print_depth_graph_") + c.name + ".png",
                                  copy->GetWidget()->width(), copy->GetWidget()->height());
        printed.ClosePrintPage();
    }
}

// A bound between the levels: the plotted levels cross its line under its label, which stands
// where it is anchored all the same, above its line at one x step from the left end.
TEST_F(LltGraphs, ABoundsLabelStandsAtItsAnchorWhereTheLevelsCrossIt)
{
    for (int i = 0; i < 6; ++i)
        AddShot(i * 30.0, 2400.0 + i * 60.0);
    mgr->GetAlarm()->SetLowBound(2500.0);
    mgr->GetAlarm()->SetHighBound(kMissingValue);
    acoustictest::GraphWindow window(700, 420);
    CLLTGraph graph(a);
    ASSERT_TRUE(graph.Create(&window.wnd));
    const CExQCGraph* chart = graph.GetChart();
    ASSERT_NE(chart, nullptr);
    acoustictest::SavePicture(chart, "llt_acq_depth_graph_bound_crossed.png", chart->GetWidget()->width(),
                              chart->GetWidget()->height());
    const QCObject* label = acoustictest::FindText(chart, "Shallow Liquid Depth Alarm Bound");
    ASSERT_NE(label, nullptr);
    ASSERT_FALSE(label->drawn.isEmpty());
    EXPECT_EQ(label->placement, 8);
    EXPECT_EQ(label->y1, 2500.0);
    const QPointF anchor = chart->WorldToPixel(label->scale, label->x1, label->y1);
    EXPECT_NEAR(label->drawn.left(), anchor.x(), 1.5);
    EXPECT_NEAR(label->drawn.bottom(), anchor.y(), 1.5);
}

TEST_F(LltGraphs, TheDepthGraphLeavesOutWhatItCannotDraw)
{
    CLLTGraph graph(a);
    std::vector<double> t, d;
    AddShot(0.0, 2400.0);
    graph.CollectPoints(t, d);
    EXPECT_TRUE(t.empty());  // one shot only
    AddShot(30.0, 2500.0)->m_bOmitted = 1;
    AddShot(60.0, 2600.0)->m_bOmitted = 1;
    a->GetShotEntry(0)->m_bOmitted = 1;
    graph.CollectPoints(t, d);
    EXPECT_TRUE(t.empty());  // only omitted shots
    for (int i = 0; i < 3; ++i)
        a->GetShotEntry(i)->m_bOmitted = 0;
    a->m_bDisplayWindow = 1;
    a->m_nShotDisplayCount = 10;  // more than there are: all of them
    graph.CollectPoints(t, d);
    EXPECT_EQ(t.size(), 3u);
    a->m_nShotDisplayCount = 2;
    graph.CollectPoints(t, d);
    EXPECT_EQ(t, (std::vector<double>{30.0, 60.0}));
    a->m_bDisplayWindow = 0;
    graph.CollectPoints(t, d);
    EXPECT_EQ(t.size(), 3u);
}

TEST_F(LltGraphs, TheTraceShowsTheLiquidLevelsOfTheShotAndTheOneBefore)
{
    for (int i = 0; i < 2; ++i) {
        CLLTShotEntry* e = a->NewShotEntry(0, 1);
        e->SetTest(MakeShotTest().release());
        a->FinishCurrentShot(0);
    }
    acoustictest::GraphWindow window(700, 300);
    CLLTGraphShotTrace graph(a);
    ASSERT_EQ(a->SelectShot(0), 1);
    ASSERT_TRUE(graph.Create(&window.wnd));
    EXPECT_EQ(graph.GetKickLines().size(), 1u);  // the first shot: its own mark only
    ASSERT_EQ(a->SelectShot(1), 1);
    ASSERT_TRUE(graph.Create(&window.wnd));
    ASSERT_EQ(graph.GetKickLines().size(), 2u);
    EXPECT_EQ(a->GetShotEntry(0)->GetAttachedTest(), nullptr);  // only the selected shot keeps its trace
    acoustictest::SavePicture(graph.GetChart(), "llt_acq_trace_graph.png", 700, 300);
}

} // namespace
