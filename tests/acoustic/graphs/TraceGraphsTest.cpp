// The whole-trace graphs, their zoom companions and the dialog graphs, read from the chart
// description they leave: scale, objects shown or hidden, texts, pens. One recorded shot of the
// generator is analysed for the realistic pictures; small hand-made traces show the edges.
#include "../GraphProbe.h"
#include "../ShotFixture.h"

#include "modules/acoustic/graphs/CCollarCountGraph.h"
#include "modules/acoustic/graphs/CDepthMarkerGraph.h"
#include "modules/acoustic/graphs/CDepthReferenceZoomGraph.h"
#include "modules/acoustic/graphs/CDetermineDepthGraph.h"
#include "modules/acoustic/graphs/CDividerAnalGraph.h"
#include "modules/acoustic/graphs/CLiqLevCloseUpGraph.h"
#include "modules/acoustic/graphs/CLiqLevZoomGraph.h"
#include "modules/acoustic/graphs/CSelectLiqLevelGraph.h"
#include "modules/acoustic/graphs/CShotBeginGraph.h"
#include "platform/chart/QCStaticData.h"

#include <cmath>

using namespace acoustictest;

namespace {

// Creates each trace graph on an analysis, reads back the scale, objects and texts it put in its
// chart, then changes the analysis and calls the graph's update methods to see that the same
// objects follow. Tests on TraceGraphs use the fixture's calculated shot, and those on
// TraceGraphEdges fill small traces directly. ScaleOf picks one limit of the chart's scale. Graphs
// hold a pointer to the analysis, so a change there shows up in an existing graph after the
// matching update call. Options such as a segment or a point count are set before Create.
double ScaleOf(const QCGraphWnd* chart, int which)
{
    double v[4] = {};
    chart->GetScale(v[0], v[1], v[2], v[3]);
    return v[which];
}
// The order is that of GetScale's output arguments, since the values serve as indexes into
// ScaleOf's array.
enum { kX1, kY1, kX2, kY2 };

} // namespace

class TraceGraphs : public ShotFixture {};

// A recorded shot: everything the depth page shows, on screen and in its black print copy.
TEST_F(TraceGraphs, DepthGraphOfARecordedShot)
{
    CQFTestAnalysis& a = Make();
    ASSERT_EQ(a.Calculate(1), 1) << a.GetMessages();
    GraphWindow window;
    CDetermineDepthGraph graph(&a);
    ASSERT_TRUE(graph.Create(&window.wnd));
    const CExQCGraph* chart = graph.GetChart();
    ASSERT_NE(chart, nullptr);
    // One second of trace is shown before the shot. On the right it is 1.5 s after the kick, or
    // the last sample if the trace ends sooner.
    EXPECT_EQ(ScaleOf(chart, kX1), a.m_Kick.shotStart - 1000);
    EXPECT_EQ(ScaleOf(chart, kX2), std::min(a.m_Kick.kick + 1500, a.m_Trace.n - 1));
    // The handles point at objects in the chart, so reading them again after an update shows the
    // new state.
    const CDetermineDepthGraph::Handles& h = graph.GetHandles();
    EXPECT_EQ(h.liquidLine->x1, a.m_Kick.kick);
    EXPECT_EQ(h.liquidText->text, "-LL");
    EXPECT_TRUE(h.dividerBand->visible);
    EXPECT_EQ(h.dividerBand->fillColour, 16);
    EXPECT_FALSE(h.markerLine->visible);
    ASSERT_NE(FindText(chart, "Explosion"), nullptr);
    ASSERT_NE(FindText(chart, "Sec"), nullptr);
    // time labels one second apart from the shot start
    const double top = ScaleOf(chart, kY2);
    // The labels are picked out by their height, the top of the y scale, which separates them from
    // the chart's other texts.
    const auto labels = TimeLabels(chart, top);
    ASSERT_GE(labels.size(), 5u);
    EXPECT_EQ(labels[0]->text, "0");
    EXPECT_EQ(labels[0]->x1, a.m_Kick.shotStart);
    EXPECT_EQ(labels[3]->text, "3");
    EXPECT_EQ(labels[3]->x1, a.m_Kick.shotStart + 3000);
    // collar marks: those counted, at most 20, the rest hidden
    const int marks = std::min(static_cast<int>(a.GetCollarMarks().x.size()), 20);
    ASSERT_GT(marks, 0);
    // All 20 tick objects exist whatever the count, and the spare ones are merely hidden. That is
    // why every index can be read here.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(h.collarTicks[static_cast<size_t>(i)]->visible, i < marks) << i;
    EXPECT_LT(h.collarTicks[0]->y2, ScaleOf(chart, kY1)); // below the trace window
    SavePicture(chart, "acugraph_depth.png");

    // the print copy: no zoom band, black pens
    a.m_Depth.showReference = 1;
    // These are set only after Create, so the screen graph needs UpdateDepthReference further down
    // to show them.
    a.m_Depth.cursor = a.m_Kick.kick - 500;
    ASSERT_TRUE(graph.OpenPrintPage());
    const CExQCGraph* print = graph.GetPrintPage()->GetChartGraph();
    ASSERT_TRUE(print->IsPrintMode());
    int lines = 0;
    for (const QCObject* o : ObjectsOf(print, QCObject::Kind::Line)) {
        EXPECT_EQ(o->line.colour, 0);
        ++lines;
    }
    // Makes sure the loop really met the lines, which include the 20 collar ticks; on an empty
    // list the colour check would pass without testing anything.
    EXPECT_GT(lines, 20);
    for (const QCObject* o : ObjectsOf(print, QCObject::Kind::Rectangle))
        if (o->fillColour == 17) {
            // Fill colour 17 tells the zoom band apart from the other rectangles, such as the
            // divider band with 16.
            EXPECT_FALSE(o->visible);
        }
    SavePicture(print, "acugraph_depth_print.png");
    graph.ClosePrintPage();
    // the screen handles were not taken over by the print copy
    EXPECT_EQ(graph.GetHandles().liquidLine, h.liquidLine);
    graph.UpdateDepthReference();
    EXPECT_TRUE(h.referenceLine->visible);
    EXPECT_TRUE(h.zoomBand->visible);
}

// Which markers each depth method shows.
TEST_F(TraceGraphs, DepthMethodsShowTheirOwnMarkers)
{
    CQFTestAnalysis& a = Make();
    ASSERT_EQ(a.Calculate(1), 1);
    // The reference and the marker are both given valid positions, so what is shown or hidden
    // depends on the method alone.
    a.m_Depth.collarReference = 100;
    a.m_Depth.marker = a.m_Kick.kick - 2000;
    struct Case {
        // Methods 0 and 1 work from collars and show the divider band and the collar line; method
        // 2 shows the depth marker instead, and method 3 neither.
        int method;
        bool band, collarLine, marker;
    } cases[] = {{0, true, true, false}, {1, true, true, false}, {2, false, false, true}, {3, false, false, false}};
    for (const Case& c : cases) {
        a.m_Depth.method = c.method;
        GraphWindow window;
        CDetermineDepthGraph graph(&a);
        ASSERT_TRUE(graph.Create(&window.wnd));
        const auto& h = graph.GetHandles();
        EXPECT_EQ(h.dividerBand->visible, c.band) << c.method;
        EXPECT_EQ(h.collarLine->visible, c.collarLine) << c.method;
        // The texts are filled in whatever the method; only their visibility changes.
        EXPECT_EQ(h.collarText->text, "C -");
        EXPECT_EQ(h.markerLine->visible, c.marker) << c.method;
        EXPECT_EQ(h.markerText->visible, c.marker) << c.method;
        EXPECT_EQ(h.markerText->text, "-DM");
    }
    // and the update operations follow a change of method and position
    a.m_Depth.method = 3;
    GraphWindow window;
    CDetermineDepthGraph graph(&a);
    ASSERT_TRUE(graph.Create(&window.wnd));
    // The graph was created under method 3 with its marker hidden. Switching afterwards shows that
    // the marker exists from the start and needs only the update calls, not a new graph.
    a.m_Depth.method = 2;
    graph.UpdateMethodMarkers();
    graph.UpdateDividerBand();
    EXPECT_TRUE(graph.GetHandles().markerLine->visible);
    EXPECT_FALSE(graph.GetHandles().dividerBand->visible);
    a.m_Depth.marker += 300;
    // Moves the line and its text together; both are checked because they are separate objects.
    graph.MoveMarkerLine();
    EXPECT_EQ(graph.GetHandles().markerLine->x1, a.m_Depth.marker);
    EXPECT_EQ(graph.GetHandles().markerText->x1, a.m_Depth.marker);
}

// Hand-made traces at the edges of the display window, the label step and the sample rate.
TEST(TraceGraphEdges, WindowLabelsAndRates)
{
    // The margins follow the sample rate: one second before the shot and 1.5 s after the kick. A
    // shot at 600 would start the window at -400, so it starts at 0; a kick at 7000 would end it
    // at 8500, so it ends at 7999. At 0.5 samples a second both margins are shorter than one
    // sample, and the window is just 10 to 30. Labels go from every second to every other second
    // once the kick comes more than 10 s after the shot: 11500 - 1500 is exactly 10000, 11501 is
    // over.
    struct Case {
        const char* name;
        int n;
        double rate;
        int shot, kick;
        double x1, x2;      // expected scale, NaN: not checked
        int labelStep;      // samples between time labels, 0 for none
    } cases[] = {
        {"shot in the first second", 8000, 1000, 600, 3000, 0, 4500, 1000},
        {"under 1.5 s after the kick", 8000, 1000, 1500, 7000, 500, 7999, 1000},
        {"kick exactly 10 s after", 20000, 1000, 1500, 11500, 500, 13000, 1000},
        {"kick just over 10 s after", 20000, 1000, 1500, 11501, 500, 13001, 2000},
        {"rate below one sample a second", 40, 0.5, 10, 30, 10, 30, 1},
        {"rate of zero", 400, 0.0, 100, 300, NAN, NAN, 0},
        {"rate not a number", 400, NAN, 100, 300, NAN, NAN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQFTestAnalysis a;
        FillTrace(a, c.n, c.rate, c.shot, c.kick);
        GraphWindow window;
        CDetermineDepthGraph graph(&a);
        ASSERT_TRUE(graph.Create(&window.wnd));
        const CExQCGraph* chart = graph.GetChart();
        // NaN is equal to nothing, not even itself, so an expected NaN has to be skipped and not
        // compared.
        if (!std::isnan(c.x1)) {
            EXPECT_EQ(ScaleOf(chart, kX1), c.x1);
            EXPECT_EQ(ScaleOf(chart, kX2), c.x2);
        }
        const auto labels = TimeLabels(chart, ScaleOf(chart, kY2));
        if (c.labelStep == 0) {
            // Without a usable rate there is no time axis. Create still succeeds, but leaves
            // neither labels nor a plot.
            EXPECT_TRUE(labels.empty());
            EXPECT_TRUE(chart->GetPlots().empty()); // the frame alone
        } else {
            ASSERT_GE(labels.size(), 2u);
            EXPECT_EQ(labels[1]->x1 - labels[0]->x1, c.labelStep);
        }
        // The selection graph is held to the same number of time labels, including none at a bad
        // rate.
        CSelectLiqLevelGraph select(&a);
        ASSERT_TRUE(select.Create(&window.wnd));
        const auto grid = TimeLabels(select.GetChart(), ScaleOf(select.GetChart(), kY2));
        EXPECT_EQ(grid.size(), labels.size());
    }
}

TEST(TraceGraphEdges, AmplitudeCaption)
{
    EXPECT_EQ(CAcuGraph::AmplitudeText(0.0005), "500.0 uV");
    EXPECT_EQ(CAcuGraph::AmplitudeText(0.002), "2.0 mV");
    // This pair closes in on the change of unit: 0.00089 is still given in microvolts, 0.00091
    // already in millivolts, rounded to one decimal.
    EXPECT_EQ(CAcuGraph::AmplitudeText(0.00089), "890.0 uV");
    EXPECT_EQ(CAcuGraph::AmplitudeText(0.00091), "0.9 mV");
    CQFTestAnalysis a;
    FillTrace(a, 5000, 1000, 1500, 3000);
    GraphWindow window;
    CDetermineDepthGraph graph(&a);
    ASSERT_TRUE(graph.Create(&window.wnd));
    const QCObject* caption = FindText(graph.GetChart(), "10.0 mV"); // the default 0.01 V span
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->rotation, 900);
    EXPECT_EQ(caption->placement, 14);
}

// Twenty-five collar marks: twenty ticks drawn; after a recount to three, three shown.
TEST(TraceGraphEdges, AtMostTwentyCollarTicks)
{
    CQFTestAnalysis a;
    // The trace is long enough for all the marks: the last lies at (400 + 249 × 12) × 4 = 13552,
    // ahead of the kick at 15000.
    FillTrace(a, 20000, 1000, 1500, 15000);
    for (int i = 0; i < 250; ++i) { // 250 collars: marks at 0, 10, ... 240
        a.m_Collars.markerPos.push_back(400 + i * 12);
        a.m_Collars.markerValue.push_back(i % 10 == 0 ? 100.0 : 0.0);
    }
    GraphWindow window;
    CDetermineDepthGraph graph(&a);
    ASSERT_TRUE(graph.Create(&window.wnd));
    const auto& h = graph.GetHandles();
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(h.collarTicks[static_cast<size_t>(i)]->visible);
    EXPECT_EQ(h.collarTexts[1]->text, " 10");
    // Tick 1 belongs to collar 10, because only marks with a value above 0 get one. Its position
    // 400 + 120 = 520 counts in steps of four samples, so it stands at 2080.
    EXPECT_EQ(h.collarTicks[1]->x1, (400 + 10 * 12) * 4.0);
    // The two lists are parallel and must be cut to the same length. Of 25 collars, numbers 0, 10
    // and 20 are marked, which leaves three ticks.
    a.m_Collars.markerPos.resize(25);
    a.m_Collars.markerValue.resize(25);
    graph.UpdateCollarMarks();
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(h.collarTicks[static_cast<size_t>(i)]->visible, i < 3) << i;
    EXPECT_EQ(h.collarTexts[2]->text, " 20");
}

// The zoom graphs: a flat stretch on ±0.1 V, an empty one as a frame, the reference zoom's x
// range written back for the depth graph's band, the two liquid-level zooms alike.
TEST_F(TraceGraphs, ZoomGraphs)
{
    CQFTestAnalysis& a = Make();
    ASSERT_EQ(a.Calculate(1), 1);
    a.m_Depth.showReference = 1;
    a.m_Depth.cursor = a.m_Kick.kick - 1000;
    // Brings the cursor's window in line with the cursor just set; the reference zoom takes its x
    // range from that window.
    a.UpdateDepthCursorWindow();
    GraphWindow window(400, 300);
    CDetermineDepthGraph depth(&a);
    ASSERT_TRUE(depth.Create(&window.wnd));
    CDepthReferenceZoomGraph reference(&a);
    ASSERT_TRUE(reference.Create(&window.wnd));
    double x1 = 0, x2 = 0;
    a.GetDepthReferenceZoomRange(x1, x2);
    EXPECT_EQ(x1, a.m_Depth.cursorWindowStart);
    // The range includes both ends, hence the - 1: a window of 100 samples from 500 would end at
    // 599.
    EXPECT_EQ(x2, a.m_Depth.cursorWindowStart + a.m_Depth.cursorWindowLength - 1);
    EXPECT_EQ(reference.GetMarkerLine()->x1, a.m_Depth.cursor);
    EXPECT_EQ(reference.GetMarkerLine()->line.colour, 4);
    // The depth graph was created before the reference zoom wrote its range, so its band has to be
    // moved to catch up.
    depth.MoveDepthReferenceLine();
    EXPECT_EQ(depth.GetHandles().zoomBand->x1, x1);
    EXPECT_EQ(depth.GetHandles().zoomBand->x2, x2);
    EXPECT_EQ(depth.GetHandles().referenceLine->x1, a.m_Depth.cursor);
    SavePicture(reference.GetChart(), "acugraph_reference_zoom.png", 400, 300);

    CLiqLevZoomGraph zoom(&a);
    CLiqLevCloseUpGraph closeUp(&a);
    ASSERT_TRUE(zoom.Create(&window.wnd));
    ASSERT_TRUE(closeUp.Create(&window.wnd));
    double z[4], c[4];
    zoom.GetShownRange(z[0], z[1], z[2], z[3]);
    closeUp.GetShownRange(c[0], c[1], c[2], c[3]);
    // The close-up and the zoom have to agree exactly, so there is no tolerance.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(z[i], c[i]);
    EXPECT_EQ(zoom.GetMarkerLine()->x1, a.m_Kick.kick);
    SavePicture(zoom.GetChart(), "acugraph_liquid_zoom.png", 400, 300);

    CDividerAnalGraph divider(&a);
    ASSERT_TRUE(divider.Create(&window.wnd));
    // The marks are plain pointers; stopping at a null one protects the spacing check that
    // follows.
    for (int i = 0; i < CDividerAnalGraph::kMarks; ++i)
        ASSERT_NE(divider.GetMarks()[static_cast<size_t>(i)], nullptr);
    EXPECT_NEAR(divider.GetMarks()[1]->x1 - divider.GetMarks()[0]->x1, a.GetDividerSpacing(), 1e-9);
    SavePicture(divider.GetChart(), "acugraph_divider.png", 400, 300);

    // flat, then empty
    std::fill(a.m_Trace.x.begin(), a.m_Trace.x.end(), 0.25);
    // A constant trace has no spread to scale by, so a fixed height is used. This step comes after
    // the realistic pictures because it overwrites the shared trace.
    CLiqLevZoomGraph flat(&a);
    ASSERT_TRUE(flat.Create(&window.wnd));
    flat.GetShownRange(z[0], z[1], z[2], z[3]);
    EXPECT_EQ(z[2], -0.1);
    EXPECT_EQ(z[3], 0.1);
    a.m_Kick.displayLength = 0;
    CLiqLevZoomGraph empty(&a);
    ASSERT_TRUE(empty.Create(&window.wnd));
    EXPECT_TRUE(empty.GetChart()->GetPlots().empty());
    // An empty stretch has no marker line at all, so code that uses the pointer has to expect
    // null.
    EXPECT_EQ(empty.GetMarkerLine(), nullptr);
    // The divider graph draws from these two lists, not from the trace, so both are emptied to
    // give it nothing.
    a.m_Depth.window.clear();
    a.m_Depth.windowTime.clear();
    CDividerAnalGraph noWindow(&a);
    ASSERT_TRUE(noWindow.Create(&window.wnd));
    EXPECT_TRUE(noWindow.GetChart()->GetPlots().empty());
}

TEST_F(TraceGraphs, SelectLiquidLevelGraphKeepsTheKickWindow)
{
    CQFTestAnalysis& a = Make();
    ASSERT_EQ(a.Calculate(1), 1);
    a.m_Kick.windowStart = a.m_Kick.kick - 500;
    a.m_Kick.windowEnd = a.m_Kick.kick + 500;
    GraphWindow window;
    CSelectLiqLevelGraph graph(&a);
    // Asks for the band before Create, which is when the object read below is made.
    graph.SetShowKickWindow(1);
    ASSERT_TRUE(graph.Create(&window.wnd));
    ASSERT_NE(graph.GetKickWindowBand(), nullptr);
    EXPECT_EQ(graph.GetKickWindowBand()->fillColour, 7);
    // Unlike the depth graph, which stops 1.5 s after the kick, this one runs to the end of the
    // trace.
    EXPECT_EQ(ScaleOf(graph.GetChart(), kX2), a.m_Trace.n - 1);
    // The caller shifts the kick and both window ends by the same amount. The move call then only
    // carries the new positions over to the line and the band, so changing the kick alone would
    // leave the band behind.
    a.m_Kick.kick += 200;
    a.m_Kick.windowStart += 200;
    a.m_Kick.windowEnd += 200;
    graph.MoveLiquidLevelLine();
    EXPECT_EQ(graph.GetLiquidLevelLine()->x1, a.m_Kick.kick);
    EXPECT_EQ(graph.GetKickWindowBand()->x1, a.m_Kick.windowStart);
    SavePicture(graph.GetChart(), "acugraph_select_level.png");
    // the shared trace set: one per page while both graphs hold it, gone when both let go
    EXPECT_EQ(a.GetTraceDataSetUsers(), 1);
    {
        CDepthMarkerGraph marker(&a);
        ASSERT_TRUE(marker.Create(&window.wnd));
        EXPECT_EQ(a.GetTraceDataSetUsers(), 2);
    }
    // Leaving the block destroyed the marker graph, which gave up its hold, while the first graph
    // still has the set.
    EXPECT_EQ(a.GetTraceDataSetUsers(), 1);
}

// The marker dialog's graph: tick steps by the window length, its lines and labels.
TEST_F(TraceGraphs, DepthMarkerGraphTicks)
{
    CQFTestAnalysis& a = Make();
    ASSERT_EQ(a.Calculate(1), 1);
    a.m_Depth.marker = a.m_Kick.kick - 2000;
    // The lengths sit on both sides of each change of step. Up to 10000 samples the marks are a
    // second apart, one sample more makes it two; 2000 still gets whole seconds, 1999 drops to
    // quarters, 250 samples at this rate.
    struct Case {
        int length;
        int step;
        const char* second;
    } cases[] = {{10000, 1000, "1"}, {10001, 2000, "2"}, {2000, 1000, "1"}, {1999, 250, "0.25"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        // The window is set before each new graph. The last case leaves a length of 1999 behind,
        // which the graph after the loop then uses.
        a.m_Depth.markerWindowStart = a.m_Kick.shotStart;
        a.m_Depth.markerWindowLength = c.length;
        GraphWindow window;
        CDepthMarkerGraph graph(&a);
        ASSERT_TRUE(graph.Create(&window.wnd));
        const auto labels = TimeLabels(graph.GetChart(), ScaleOf(graph.GetChart(), kY2));
        ASSERT_GE(labels.size(), 2u);
        EXPECT_EQ(labels[1]->x1 - labels[0]->x1, c.step);
        EXPECT_EQ(labels[1]->text, c.second);
        EXPECT_EQ(graph.GetMarkerLine()->x1, a.m_Depth.marker);
        if (c.length == 10000)
            SavePicture(graph.GetChart(), "acugraph_marker.png");
    }
    GraphWindow window;
    CDepthMarkerGraph graph(&a);
    ASSERT_TRUE(graph.Create(&window.wnd));
    a.m_Depth.marker += 100;
    // The graph does not watch the marker, so the line follows only when this is called.
    graph.MoveMarkerLine();
    EXPECT_EQ(graph.GetMarkerLine()->x1, a.m_Depth.marker);
    ASSERT_TRUE(graph.OpenPrintPage());
    for (const QCObject* o : ObjectsOf(graph.GetPrintPage()->GetChartGraph(), QCObject::Kind::Line))
        if (o->line.width == 3) {
            EXPECT_EQ(o->line.colour, 0); // the kick line black in print
        }
}

// The collar-count segments: the first and every tenth mark 100 high.
TEST_F(TraceGraphs, CollarCountSegments)
{
    CQFTestAnalysis& a = Make();
    ASSERT_EQ(a.Calculate(1), 1);
    ASSERT_GT(a.m_Collars.count, 20);
    GraphWindow window(900, 150);
    CCollarCountGraph graph(&a);
    // Selects the segment first, because the x scale checked below is that of segment 1.
    graph.SetSegment(1);
    ASSERT_TRUE(graph.Create(&window.wnd));
    const QCStaticData* marks = graph.GetMarkSet();
    ASSERT_NE(marks, nullptr);
    // The starting mark is included, so there is one more mark than counted collars. The set
    // covers the whole count even though the chart shows only one segment.
    EXPECT_EQ(marks->GetCount(), a.m_Collars.count + 1);
    for (int i = 0; i < marks->GetCount(); ++i)
        EXPECT_EQ(marks->GetY()[i], i % 10 == 0 ? 100.0 : 0.0) << i;
    int start = 0, end = 0;
    a.GetCollarSegmentRange(1, start, end);
    EXPECT_EQ(ScaleOf(graph.GetChart(), kX1), start);
    EXPECT_EQ(ScaleOf(graph.GetChart(), kX2), end);
    EXPECT_EQ(graph.OnGraphLButtonDown(), 1);
    SavePicture(graph.GetChart(), "acugraph_collars.png", 900, 150);
    // three counted collars or fewer: no marks
    a.m_Collars.count = 2;
    CCollarCountGraph few(&a);
    ASSERT_TRUE(few.Create(&window.wnd));
    // Too few collars leave no set to draw, and the getter returns null although Create succeeded.
    EXPECT_EQ(few.GetMarkSet(), nullptr);
}

TEST_F(TraceGraphs, ShotBeginGraph)
{
    CQFTestAnalysis& a = Make();
    ASSERT_EQ(a.Calculate(1), 1);
    GraphWindow window(500, 300);
    CShotBeginGraph graph(&a);
    // The dialog hands its own start and window to the graph, so they are passed in one by one
    // instead of being read from the analysis.
    graph.SetShotStart(a.m_Kick.shotStart);
    graph.SetFirstIndex(a.m_Kick.shotStart - 200);
    graph.SetPointCount(400);
    graph.SetZoom(0.5);
    ASSERT_TRUE(graph.Create(&window.wnd));
    EXPECT_EQ(graph.GetShotLine()->x1, a.m_Kick.shotStart);
    EXPECT_EQ(ScaleOf(graph.GetChart(), kX1), a.m_Kick.shotStart - 200);
    SavePicture(graph.GetChart(), "acugraph_shot_begin.png", 500, 300);
    // a flat stretch: ±0.1 before the zoom
    std::fill(a.m_Trace.x.begin(), a.m_Trace.x.end(), 0.0);
    // No zoom is set here, so the fixed height of a flat stretch appears unscaled.
    CShotBeginGraph flat(&a);
    flat.SetFirstIndex(0);
    flat.SetPointCount(100);
    ASSERT_TRUE(flat.Create(&window.wnd));
    EXPECT_EQ(ScaleOf(flat.GetChart(), kY1), -0.1);
    EXPECT_EQ(ScaleOf(flat.GetChart(), kY2), 0.1);
    // Nothing is set but the analysis, so the point count keeps its initial value; there is then
    // no shot line either, and the getter returns null.
    CShotBeginGraph none(&a); // no points: the frame
    ASSERT_TRUE(none.Create(&window.wnd));
    EXPECT_EQ(none.GetShotLine(), nullptr);
}
