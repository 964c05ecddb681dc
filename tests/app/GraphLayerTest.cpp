#include "app/graphs/CBaseChannelGraph.h"
#include "app/graphs/CDecimatingQueue.h"
#include "app/graphs/CExQCGraph.h"
#include "app/graphs/CExQCPage.h"
#include "app/graphs/CGraphPrintSource.h"
#include "app/graphs/CRTBaseChannelGraph.h"
#include "app/graphs/CSnapShotGraph.h"
#include "app/graphs/CStaticGraph.h"
#include "app/graphs/GraphTextSettings.h"
#include "app/session/CProfileMgr.h"
#include "model/test/CChannel.h"
#include "model/test/CXData.h"
#include "platform/chart/QCAxis.h"
#include "platform/chart/QCAxisLabels.h"
#include "platform/chart/QCDynData.h"
#include "platform/chart/QCStaticData.h"
#include "platform/sys/sync/CMutex.h"
#include "platform/sys/files/CProfileFile.h"
#include "platform/chart/QCObject.h"
#include "platform/gdi/CEnhMetaFile.h"
#include "platform/gdi/CRecordingDC.h"
#include "platform/ui/dialogs/UiScript.h"
#include "support/TestOutput.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <thread>

namespace {

struct ParentWindow {
    CWnd wnd;
    ParentWindow()
    {
        auto* w = new QWidget;
        w->resize(640, 400);
        wnd.Own(w);
    }
};

std::unique_ptr<CChannel> MakeChannel(double rate, int32_t capacity)
{
    if (!GetSampleHeap()) // the channel buffers live on the sample heap
        CreateSampleHeap();
    auto ch = std::make_unique<CChannel>(1, "Casing");
    ch->SetSampleRate(rate);
    ch->SetSignalUnits("V");
    ch->CreateSignalData(capacity, CXData::kDouble, CXData::kRingMode);
    return ch;
}

} // namespace

TEST(CDecimatingQueue, EmitsTheLastOfEachFullGroupAndKeepsThePartialOne)
{
    CDecimatingQueue q(5);
    std::vector<double> v(12);
    for (int i = 0; i < 12; ++i)
        v[i] = i + 1;
    q.Add(v.data(), 12);
    int32_t n = 0;
    auto out = q.TakeDecimated(n);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(out[0], 5.0);
    EXPECT_EQ(out[1], 10.0);
    EXPECT_EQ(q.GetCount(), 2);
    auto rest = q.TakeAll(n);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(rest[0], 11.0);
    EXPECT_EQ(rest[1], 12.0);
    EXPECT_EQ(q.TakeDecimated(n), nullptr);
    EXPECT_EQ(n, 0);

    CDecimatingQueue first(3, true);
    first.Add(v.data(), 4);
    out = first.TakeDecimated(n);
    ASSERT_EQ(n, 2); // the head on its own, then sample 4
    EXPECT_EQ(out[0], 1.0);
    EXPECT_EQ(out[1], 4.0);
}

TEST(CBaseGraph, AutoScaleCases)
{
    struct Case {
        double min, max, lowPad, highPad, lowLimit, highLimit;
        double wantMin, wantMax, wantStep;
    } cases[] = {
        {0.3, 8.7, 0, 0, 1, 1, 0.0, 10.0, 2.0},
        {-1.0, 1.0, 0, 0, 1, 1, -1.5, 1.0, 0.5},
        {0.0, 0.0, 0, 0, 1, 1, -1.0, 1.0, 0.5},
        {1e308, 1e308, 0, 0, 1, 1, -1.0, 1.0, 0.5},       // fails the exponent test
        {5.0, 5.0, 0, 0, 1, 1, 4.4, 5.6, 0.2},            // equal ends widen by a tenth
        {2.0, 10.0, 0, 0, 0.5, 1, 0.0, 10.0, 2.0},        // snaps to zero past the limit
    };
    for (const Case& c : cases) {
        double min = c.min, max = c.max, step = 0;
        CBaseGraph::AutoScale(min, max, step, c.lowPad, c.highPad, c.lowLimit, c.highLimit);
        EXPECT_NEAR(step, c.wantStep, 1e-12) << c.min << ".." << c.max;
        EXPECT_NEAR(min, c.wantMin, 1e-9) << c.min << ".." << c.max;
        EXPECT_NEAR(max, c.wantMax, 1e-9) << c.min << ".." << c.max;
    }
}

// Steps of 1, 2 and 5 times the range's power of ten, halved or doubled until the count of
// whole steps lies within the bounds; the candidate adding the least room wins (halving 5
// gives 2.5 and 1.25 as well). Equal ends widen to 0.9 and 1.1 times the value in one step.
TEST(CBaseGraph, NiceRangeCases)
{
    struct Case {
        double min, max;
        int fewest, most;
        double wantMin, wantMax, wantStep;
        int wantDivisions;
    } cases[] = {
        {0.0, 0.0, 3, 5, -1.0, 1.0, 2.0, 1},
        {7.0, 7.0, 3, 5, 6.3, 7.7, 1.4, 1},
        {-4.0, -4.0, 3, 5, -4.4, -3.6, 0.8, 1},
        {0.3, 8.7, 4, 8, 0.0, 8.75, 1.25, 7},
        {2794.6, 3210.2, 4, 7, 2750.0, 3250.0, 125.0, 4},
        {0.0, 25.3, 4, 8, 0.0, 30.0, 5.0, 6},
        {-3.7, 8.2, 4, 7, -5.0, 10.0, 2.5, 6},
        {-5e38, 5e38, 4, 8, -3.75e38, 3.75e38, 1.25e38, 6},  // both ends clamped to the float range first
        // No step of the family gives three steps over 0 to 10: round steps all the same.
        {0.0, 10.0, 3, 3, 0.0, 10.0, 5.0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        double min = c.min, max = c.max, step = 0;
        const int d = CBaseGraph::NiceRange(min, max, step, c.fewest, c.most);
        EXPECT_EQ(d, c.wantDivisions);
        EXPECT_NEAR(step, c.wantStep, 1e-9 * std::fabs(c.wantStep));
        EXPECT_NEAR(min, c.wantMin, 1e-9 * std::max(1.0, std::fabs(c.wantMin)));
        EXPECT_NEAR(max, c.wantMax, 1e-9 * std::max(1.0, std::fabs(c.wantMax)));
    }
}

TEST(CBaseGraph, DenseRangeEndsEvenWhenNoBandExceedsTheFraction)
{
    std::vector<double> x(100), y(100);
    for (int i = 0; i < 100; ++i) {
        x[i] = i;
        y[i] = i < 80 ? 5.0 + (i % 10) * 0.01 : 100.0 * i;
    }
    QCStaticData set(x.data(), y.data(), 100);
    double lo = 0, hi = 0;
    CBaseGraph::GetDenseRange(&set, 0.5, 10, lo, hi); // the first bin alone holds 80 %
    EXPECT_EQ(lo, 5.0);
    EXPECT_EQ(hi, 5.0);
    CBaseGraph::GetDenseRange(&set, 0.9, 10, lo, hi); // bins 0 to 2
    EXPECT_EQ(lo, 5.0);
    EXPECT_NEAR(hi, 8910.5, 1e-9); // the lower edge of the last bin taken
    CBaseGraph::GetDenseRange(&set, 1.0, 10, lo, hi); // no band holds more than all points
    EXPECT_EQ(lo, 5.0);
    EXPECT_NEAR(hi, 8910.5, 1e-9);
}

TEST(CExQCGraph, CopyDataTextOfTwoSets)
{
    double x1[] = {0, 1, 2}, y1[] = {10, 11, 12}, x2[] = {0.5, 1.5}, y2[] = {-1, -2};
    QCStaticData shorter(x2, y2, 2), longer(x1, y1, 3);
    const std::string text = CExQCGraph::FormatCopyData({&shorter, &longer});
    EXPECT_EQ(text,
              "0.000000\t10.000000\t\t0.500000\t-1.000000\r\n"
              "1.000000\t11.000000\t\t1.500000\t-2.000000\r\n"
              "2.000000\t12.000000\n");
    EXPECT_EQ(CExQCGraph::FormatCopyData({}), "");
}

TEST(GraphTextSettings, DefaultsWhenMissingAndRoundTrip)
{
    const std::string path = testsupport::FreshDir("grfx") + "/p.ini";
    GraphTextSettings initial;
    EXPECT_EQ(initial.prnTextSize, 16);
    CProfileFile profile(path);
    GraphTextSettings s;
    LoadGraphTextSettings(profile, s);
    EXPECT_EQ(s.axisTextFont, "Arial");
    EXPECT_EQ(s.axisTextSize, 8);
    EXPECT_EQ(s.prnTextSize, 20);
    s.axisTextColor = 4;
    s.axisTextFont = std::string(100, 'F');
    ASSERT_TRUE(SaveGraphTextSettings(profile, s));
    GraphTextSettings back;
    LoadGraphTextSettings(profile, back);
    EXPECT_EQ(back.axisTextColor, 4);
    EXPECT_EQ(back.axisTextFont.size(), 79u);
    // The program's settings are the profile manager's.
    EXPECT_EQ(CProfileMgr::CurrentGraphTextSettings().axisTextFont, "Arial");
    CProfileMgr* manager = CProfileMgr::CreateProfileMgr(path);
    manager->LoadGraphTextSettings(profile);
    EXPECT_EQ(&CProfileMgr::CurrentGraphTextSettings(), &manager->GetGraphTextSettings());
    EXPECT_EQ(CProfileMgr::CurrentGraphTextSettings().axisTextColor, 4);
    CProfileMgr::DeleteProfileMgr();
}

namespace {
// The tick spacing and the label decimals of a static graph's axis (0 x, 1 y).
struct AxisForm {
    double tick = 0.0;
    int decimals = -2;
};
AxisForm FormOf(const CBaseGraph& graph, int direction)
{
    AxisForm form;
    const CExQCGraph* chart = graph.GetChartPage() ? graph.GetChartPage()->GetChartGraph() : nullptr;
    if (!chart)
        return form;
    for (const auto& axis : chart->GetAxes())
        if (axis->direction == direction)
            form.tick = axis->tick;
    for (const auto& labels : chart->GetLabels())
        if (labels->axis && labels->axis->direction == direction)
            form.decimals = labels->decimals;
    return form;
}
} // namespace

// A sampled static graph: decimated copy above 30,000 points, registered for Copy Data,
// y axis from AutoScale, a tenth of the x range between x ticks, labels at 1 decimal on both
// axes; a picture of it goes to the test output for a look.
TEST(CStaticGraph, BuildsAReducedPlotAndDrawsIt)
{
    ParentWindow parent;
    std::vector<double> samples(40000);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 3.0 * std::sin(i * 0.0015) + (i == 20001 ? 4.0 : 0.0);
    CStaticGraph graph;
    graph.SetSource(samples.data());
    graph.SetSampleRate(100.0);
    graph.SetSeconds(400.0);
    graph.SetTitles("Time (Seconds)", "Pressure (psi)");
    ASSERT_TRUE(graph.Create(&parent.wnd));
    ASSERT_TRUE(graph.IsBuilt());
    ASSERT_NE(graph.GetFullSet(), nullptr);
    EXPECT_EQ(graph.GetFullSet()->GetCount(), 40000);
    EXPECT_EQ(graph.GetPlottedSet()->GetCount(), 13334); // one in 3
    EXPECT_EQ(graph.GetDataSetCount(), 1u);
    double xmin, xmax, ymin, ymax;
    graph.GetAxisRanges(xmin, xmax, ymin, ymax);
    EXPECT_EQ(xmin, 0.0);
    EXPECT_NEAR(xmax, 399.99, 1e-9);
    EXPECT_LE(ymin, -3.0);
    EXPECT_GE(ymax, 3.0);
    double lo = 0.0, hi = 0.0, ystep = 0.0;
    graph.GetPlottedSet()->GetYRange(lo, hi);
    CBaseGraph::AutoScale(lo, hi, ystep, 0, 0, 1, 1);
    EXPECT_EQ(ymin, lo);
    EXPECT_EQ(ymax, hi);
    EXPECT_DOUBLE_EQ(FormOf(graph, 0).tick, 399.99 / 10.0);
    EXPECT_EQ(FormOf(graph, 0).decimals, 1);
    EXPECT_DOUBLE_EQ(FormOf(graph, 1).tick, ystep);
    EXPECT_EQ(FormOf(graph, 1).decimals, 1);

    CExQCGraph* window = graph.GetChartPage()->GetChartGraph();
    ASSERT_NE(window, nullptr);
    const QImage image = window->RenderImage(800, 400);
    ASSERT_TRUE(image.save(QString::fromStdString(testsupport::OutputDir() + "/static_graph.png")));
    // The plot-area background and the green line are both there.
    int green = 0, background = 0;
    for (int yy = 0; yy < image.height(); ++yy)
        for (int xx = 0; xx < image.width(); ++xx) {
            const QRgb c = image.pixel(xx, yy);
            green += c == qRgb(0, 128, 0);
            background += c == qRgb(245, 245, 245);
        }
    EXPECT_GT(green, 500);
    EXPECT_GT(background, 50000);

    // Copy Data takes the plotted (reduced) set.
    window->CopyData();
    const QByteArray text = QGuiApplication::clipboard()->mimeData()->data("text/plain");
    EXPECT_EQ(text.count('\n'), 13334);
    EXPECT_TRUE(text.startsWith("0.000000\t0.000000\n") || text.startsWith("0.000000\t0.000000\r\n"));

    graph.Detach();
    EXPECT_EQ(graph.GetChartPage(), nullptr);
    EXPECT_EQ(graph.GetPlottedSet(), nullptr); // freed with the page
    EXPECT_EQ(graph.GetDataSetCount(), 0u);
}

TEST(CSnapShotGraph, TakesTheNewestSamplesAndNeverReadsPastTheSource)
{
    ParentWindow parent;
    std::vector<double> samples(50);
    for (int i = 0; i < 50; ++i)
        samples[i] = i;
    CSnapShotGraph graph;
    graph.SetSource(samples.data());
    graph.SetSampleRate(10.0);
    graph.SetSeconds(2.0);
    graph.SetPointCount(50);
    ASSERT_TRUE(graph.Create(&parent.wnd));
    ASSERT_NE(graph.GetPlottedSet(), nullptr);
    EXPECT_EQ(graph.GetPlottedSet()->GetCount(), 20);
    EXPECT_EQ(graph.GetPlottedSet()->GetY()[0], 30.0);
    graph.Detach();
    graph.SetSeconds(10.0); // 100 wanted, 50 held
    ASSERT_TRUE(graph.Create(&parent.wnd));
    EXPECT_EQ(graph.GetPlottedSet()->GetCount(), 50);
    // Ticks every whole tenth of the window's seconds; y labels with the kit's own decimals.
    EXPECT_DOUBLE_EQ(FormOf(graph, 0).tick, 1.0);
    EXPECT_EQ(FormOf(graph, 0).decimals, 1);
    EXPECT_EQ(FormOf(graph, 1).decimals, -1);
}

TEST(CStaticGraph, TimeLabels)
{
    CStaticGraph graph;
    graph.SetStartTime(CTime(2024, 3, 5, 10, 0, 0));
    EXPECT_EQ(graph.BuildTimeLabels(0, 25, 10), 4);
    EXPECT_EQ(graph.GetTimeLabel(0), "10:00:00");
    EXPECT_EQ(graph.GetTimeLabel(3), "10:00:30");
    EXPECT_EQ(graph.BuildTimeLabels(0, 25, 0), 0);
}

TEST(CBaseChannelGraph, AThousandHertzChannelIsDecimatedByFive)
{
    ParentWindow parent;
    auto channel = MakeChannel(1000.0, 100000);
    CBaseChannelGraph graph;
    graph.SetChannel(channel.get());
    ASSERT_TRUE(graph.Create(&parent.wnd));
    ASSERT_FALSE(graph.IsStopped());
    ASSERT_NE(graph.GetQueue(), nullptr);
    EXPECT_EQ(graph.GetQueue()->GetFactor(), 5);
    EXPECT_DOUBLE_EQ(graph.GetDisplayedRate(), 200.0);
    EXPECT_EQ(graph.GetDynData()->GetCapacity(), 12000);
    EXPECT_EQ(graph.GetReadBufferCapacity(), 3000);
    EXPECT_EQ(graph.GetRescaleThreshold(), 2000);

    std::vector<double> v(12);
    for (int i = 0; i < 12; ++i)
        v[i] = 0.01 * i;
    channel->GetSignalData()->UpdateDoubles(v.data(), 12);
    EXPECT_EQ(graph.UpdateLocked(), 1);
    EXPECT_EQ(graph.GetDynData()->GetCount(), 2); // samples 5 and 10

    graph.ResetData();
    EXPECT_EQ(graph.GetDynData()->GetCount(), 0);
    EXPECT_EQ(graph.GetQueue()->GetCount(), 0);

    graph.Detach();
    EXPECT_TRUE(graph.IsStopped());
    EXPECT_EQ(graph.UpdateData(), 0);
    EXPECT_EQ(graph.AddData(v.data(), 12), 0);
}

// The y axis follows the data only when their span differs from it by more than a tenth.
TEST(CBaseChannelGraph, RescalesWhenTheSpanShrinksEnough)
{
    struct Case {
        double span;
        int rescaled;
    } cases[] = {{0.1, 1}, {1.9, 0}};
    for (const Case& c : cases) {
        ParentWindow parent;
        auto channel = MakeChannel(10.0, 1000);
        CBaseChannelGraph graph;
        graph.SetChannel(channel.get());
        ASSERT_TRUE(graph.Create(&parent.wnd));
        const double values[] = {0.0, c.span};
        ASSERT_EQ(graph.AddData(values, 2), 1);
        EXPECT_EQ(graph.Rescale(), c.rescaled) << c.span;
        double lo = 0, hi = 0;
        graph.GetChartGraph()->GetAxisRange(graph.GetChartGraph()->GetAxes()[1].get(), lo, hi);
        EXPECT_EQ(hi - lo, c.rescaled ? c.span : 2.0);
    }
}

// Live updates from another thread take the update mutex; one that finds it held for more
// than 10 ms is skipped and its samples wait in the channel buffer.
TEST(CRTBaseChannelGraph, UpdateIsSkippedWhileTheMutexIsHeld)
{
    ParentWindow parent;
    auto channel = MakeChannel(50.0, 10000);
    CRTBaseChannelGraph graph;
    graph.SetChannel(channel.get());
    ASSERT_TRUE(graph.Create(&parent.wnd));
    ASSERT_NE(graph.GetQueue(), nullptr);
    EXPECT_EQ(graph.GetQueue()->GetFactor(), 1);

    std::vector<double> v(100, 0.5);
    channel->GetSignalData()->UpdateDoubles(v.data(), 100);
    std::atomic<bool> held{false}, release{false};
    std::thread holder([&] {
        graph.GetUpdateMutex()->Lock();
        held = true;
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        graph.GetUpdateMutex()->Unlock();
    });
    while (!held)
        std::this_thread::yield();
    EXPECT_EQ(graph.UpdateLocked(), 0);
    EXPECT_EQ(graph.GetDynData()->GetCount(), 0);
    release = true;
    holder.join();

    // A worker now runs the update itself; the append reaches the plot.
    std::thread worker([&] { EXPECT_EQ(graph.UpdateLocked(), 1); });
    worker.join();
    EXPECT_EQ(graph.GetDynData()->GetCount(), 100);
    PumpPostedMessages(); // the repaint the worker asked for
}

TEST(CRTBaseChannelGraph, RescaleOnNextAddIsClearedEitherWay)
{
    ParentWindow parent;
    auto channel = MakeChannel(10.0, 1000);
    CRTBaseChannelGraph graph;
    graph.SetChannel(channel.get());
    ASSERT_TRUE(graph.Create(&parent.wnd));
    graph.SetRescaleOnNextAdd(1);
    const double values[] = {3.0, 3.5};
    EXPECT_EQ(graph.AddData(values, 2), 1);
    EXPECT_EQ(graph.GetRescaleOnNextAdd(), 0);
    EXPECT_EQ(graph.GetSamplesSinceRescale(), 0); // it rescaled: span 0.5 against 2
    EXPECT_EQ(graph.AddData(nullptr, -3), 1);     // a count below 1 adds nothing
}

// A live strip rescales to the data's own range, ticked every fifth of its span (80 to 109.79
// by 5.958); once the axis spans the data it stays.
TEST(CRTBaseChannelGraph, RescalesToTheDataRangeByAFifthOfItsSpan)
{
    ParentWindow parent;
    auto channel = MakeChannel(10.0, 1000);
    CRTBaseChannelGraph graph;
    graph.SetChannel(channel.get());
    ASSERT_TRUE(graph.Create(&parent.wnd));
    graph.SetRescaleOnNextAdd(1);
    const double values[] = {80.0, 109.79};
    ASSERT_EQ(graph.AddData(values, 2), 1);
    CExQCGraph* chart = graph.GetChartGraph();
    ASSERT_NE(chart, nullptr);
    const QCAxis* axis = nullptr;
    for (const auto& a : chart->GetAxes())
        if (a->direction == 1)
            axis = a.get();
    ASSERT_NE(axis, nullptr);
    double low = 0.0, high = 0.0;
    chart->GetAxisRange(axis, low, high);
    EXPECT_DOUBLE_EQ(low, 80.0);
    EXPECT_DOUBLE_EQ(high, 109.79);
    EXPECT_NEAR(axis->tick, 29.79 / 5.0, 1e-12);
    EXPECT_EQ(graph.Rescale(), 0) << "the axis spans the data";
}

namespace {
class OwnMenuGraph : public CStaticGraph {
public:
    int OnGraphRButtonDown(UINT, int, int) override { return 1; }
};
} // namespace

TEST(CBaseGraph, RightButtonShowsTheGraphPopupUnlessTheGraphHandlesIt)
{
    ParentWindow parent;
    std::vector<double> samples(20, 1.0);
    CStaticGraph graph;
    graph.SetSource(samples.data());
    graph.SetSeconds(20);
    ASSERT_TRUE(graph.Create(&parent.wnd));
    UiScript script;
    script.QueueMenuChoice(ID_GRAPH_COPY_DATA);
    graph.GetChartPage()->GetChartGraph()->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(30, 40));
    ASSERT_EQ(script.Menus().size(), 1u);
    const auto& items = script.Menus()[0].items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0], std::make_pair(ID_GRAPH_COPY_GRAPHICAL, std::string("Copy &Graphical")));
    EXPECT_EQ(items[1], std::make_pair(ID_GRAPH_COPY_DATA, std::string("Copy &Data")));
    EXPECT_EQ(graph.GetChartPage()->GetChartGraph()->GetLastRButtonDown().x, 30);
    // The chosen Copy Data reached the page.
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->data("text/plain").count('\n'), 20);

    OwnMenuGraph own;
    own.SetSource(samples.data());
    own.SetSeconds(20);
    ASSERT_TRUE(own.Create(&parent.wnd));
    own.GetChartPage()->GetChartGraph()->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(1, 1));
    EXPECT_EQ(script.Menus().size(), 1u);
}

TEST(CBaseGraph, PrintPageIsMadeInModeFiveAndFreedOnClose)
{
    ParentWindow parent;
    std::vector<double> samples(20, 1.0);
    CStaticGraph graph;
    graph.SetSource(samples.data());
    graph.SetSeconds(20);
    ASSERT_TRUE(graph.OpenPrintPage());
    ASSERT_NE(graph.GetPrintPage(), nullptr);
    EXPECT_TRUE(graph.GetPrintPage()->IsPrintMode());
    EXPECT_TRUE(graph.GetPrintPage()->GetChartGraph()->IsPrintMode());
    EXPECT_NE(graph.GetPrintPage()->GetHandle(), 0);
    EXPECT_FALSE(graph.GetPrintPage()->GetWidget()->window()->isVisible());
    graph.ClosePrintPage();
    EXPECT_EQ(graph.GetPrintPage(), nullptr);
    EXPECT_EQ(graph.GetPlottedSet(), nullptr);
}

// The screen page and a print copy each build and free their own sets: opening the print page
// leaves the screen's sets alone, and a change of the decimation switch in between frees
// exactly what each page made (the leak checker watches this case).
TEST(CStaticGraph, ScreenAndPrintPagesOwnTheirSets)
{
    ParentWindow parent;
    std::vector<double> samples(40000, 2.0);
    CStaticGraph graph;
    graph.SetSource(samples.data());
    graph.SetSampleRate(100.0);
    graph.SetSeconds(400.0);
    ASSERT_TRUE(graph.Create(&parent.wnd));
    QCStaticData* screen = graph.GetPlottedSet();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(graph.OpenPrintPage());
    ASSERT_NE(graph.GetPlottedSet(kGraphPagePrint), nullptr);
    EXPECT_NE(graph.GetPlottedSet(kGraphPagePrint), screen);
    EXPECT_EQ(graph.GetPlottedSet(), screen);
    EXPECT_EQ(graph.GetDataSetCount(), 2u);
    graph.SetDecimate(0);
    graph.ClosePrintPage();
    EXPECT_EQ(graph.GetPlottedSet(kGraphPagePrint), nullptr);
    EXPECT_EQ(graph.GetPlottedSet(), screen);
    EXPECT_EQ(graph.GetPlottedSet()->GetCount(), 13334);
    EXPECT_EQ(graph.GetDataSetCount(), 1u);
    // The print page again, now undecimated: a full-size set of its own.
    ASSERT_TRUE(graph.OpenPrintPage());
    EXPECT_EQ(graph.GetPlottedSet(kGraphPagePrint)->GetCount(), 40000);
    EXPECT_EQ(graph.GetFullSet(kGraphPagePrint), nullptr);
}

// A graph with a draggable cursor line: real mouse events on the chart window reach the kit's
// drag tracking, and the graph hears of the new position through OnGraphDrag.
namespace {

class CursorGraph : public CBaseGraph {
public:
    QCObject* cursor = nullptr;
    int moves = 0, finished = 0, presses = 0;
    void BuildGraph(CExQCGraph* graph) override
    {
        graph->ScalePlotArea(0.0, 0.0, 100.0, 10.0);
        cursor = graph->AddLine(nullptr, nullptr, 20.0, 0.0, 20.0, 10.0);
        graph->SetDraggable(cursor, QCDragMode::Horizontal);
    }
    int OnGraphLButtonDown() override { return ++presses, 0; }
    int OnGraphDrag(QCObject*, int done) override { return (done ? finished : moves)++, 1; }
};

} // namespace

TEST(CBaseGraph, MouseDragsOfAChartObjectReachTheGraph)
{
    ParentWindow parent;
    CursorGraph graph;
    graph.SetPlotAreaFractions(0.1, 0.1, 0.9, 0.9, 15);
    ASSERT_TRUE(graph.Create(&parent.wnd));
    CExQCGraph* chart = graph.GetChart();
    ASSERT_NE(chart, nullptr);
    QWidget* w = chart->GetWidget();
    ASSERT_EQ(w->size(), QSize(640, 400));
    const QPoint at = chart->WorldToPixel(nullptr, 20.0, 5.0).toPoint();
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, at);
    QMouseEvent move(QEvent::MouseMove, QPointF(at + QPoint(64, 3)), w->mapToGlobal(QPointF(at + QPoint(64, 3))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, at + QPoint(128, 9));
    EXPECT_EQ(graph.presses, 1);
    EXPECT_EQ(graph.moves, 1);
    EXPECT_EQ(graph.finished, 1);
    // 128 pixels of a 512-pixel plot are a quarter of 100.
    EXPECT_NEAR(graph.cursor->x1, 45.0, 0.2);
    EXPECT_EQ(graph.cursor->y2, 10.0);
    double x = 0, y = 0;
    ASSERT_TRUE(chart->GetReleasePosition(nullptr, x, y));
    EXPECT_NEAR(x, 45.0, 0.2);
}

// The print copy of a graph as a printout takes it: a metafile of the page in black, and the
// copy's sets freed when it closes.
TEST(CBaseGraph, PrintSourceHandsOverTheCopyInBlack)
{
    std::vector<double> samples(500);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = std::sin(i * 0.05);
    CStaticGraph graph; // a green line and a coloured plot background on screen
    graph.SetSource(samples.data());
    graph.SetSampleRate(10.0);
    graph.SetSeconds(50.0);
    CGraphPrintSource source(graph);
    EXPECT_TRUE(source.CopyPrintPage().IsEmpty()); // no copy open
    source.OpenPrintPage();
    ASSERT_NE(graph.GetPlottedSet(kGraphPagePrint), nullptr);
    const CEnhMetaFile copy = source.CopyPrintPage();
    ASSERT_FALSE(copy.IsEmpty());
    const QWidget* page = graph.GetPrintPage()->GetWidget();
    EXPECT_EQ(copy.GetFrame(), QRectF(0, 0, page->width() * 15.0, page->height() * 15.0));
    source.ClosePrintPage();
    EXPECT_EQ(graph.GetPrintPage(), nullptr);
    EXPECT_EQ(graph.GetPlottedSet(kGraphPagePrint), nullptr);

    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        copy.Play(painter, QRectF(0, 0, 800, 600), false);
    }
    ASSERT_TRUE(image.save(QString::fromStdString(testsupport::OutputDir() + "/static_graph_print.png")));
    int dark = 0, coloured = 0;
    for (int yy = 0; yy < image.height(); ++yy)
        for (int xx = 0; xx < image.width(); ++xx) {
            const QColor c = image.pixelColor(xx, yy);
            coloured += c.saturation() > 40;
            dark += c.value() < 90;
        }
    EXPECT_EQ(coloured, 0);
    EXPECT_GT(dark, 1500);
}

// A printed graph fits the rectangle it is given on the page, whatever the page's resolution,
// with or without the copy's bitmaps: nothing is cut off by the rectangle's edge.
TEST(CBaseGraph, PrintedCopyFillsItsRectangleOnThePage)
{
    std::vector<double> samples(500);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = std::sin(i * 0.05);
    CStaticGraph graph; // plot area 0.055..0.96 across, 0.05..0.9 down
    graph.SetSource(samples.data());
    graph.SetSampleRate(10.0);
    graph.SetSeconds(50.0);
    CGraphPrintSource source(graph);
    source.OpenPrintPage();
    const CEnhMetaFile copy = source.CopyPrintPage();
    source.ClosePrintPage();
    ASSERT_FALSE(copy.IsEmpty());

    struct Case {
        int dpi;
        bool skipBitmaps;
    };
    double screenInk = 0.0;  // the 96 dpi copy's label ink per square inch, the first case's
    for (const Case& c : {Case{96, false}, Case{150, false}, Case{150, true}, Case{300, true}}) {
        SCOPED_TRACE(testing::Message() << c.dpi << " dpi, skipBitmaps " << c.skipBitmaps);
        // A 4 x 3 inch rectangle one inch in from the top left of a 6 x 5 inch page.
        const CRect rect{1440, -1440, 1440 + 5760, -1440 - 4320};
        const int left = c.dpi, top = c.dpi, width = 4 * c.dpi, height = 3 * c.dpi;
        QImage image(6 * c.dpi, 5 * c.dpi, QImage::Format_RGB32);
        image.fill(Qt::white);
        const int dotsPerMeter = static_cast<int>(std::lround(c.dpi / 0.0254));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        {
            QPainter painter(&image);
            CRecordingDC dc(&painter);
            dc.SetMapMode(MM_TWIPS);
            ASSERT_EQ(dc.PlayMetaFile(copy, rect, c.skipBitmaps), 1);
        }
        ASSERT_TRUE(image.save(QString::fromStdString(testsupport::OutputDir() + "/static_graph_page_" +
                                                      std::to_string(c.dpi) + (c.skipBitmaps ? "_nobitmaps" : "") +
                                                      ".png")));
        int x0 = image.width(), y0 = image.height(), x1 = -1, y1 = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                if (qGray(image.pixel(x, y)) >= 100)
                    continue;
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        // Inside the rectangle and filling most of it; the lowest ink is the x axis labels just
        // below the plot area's bottom at nine tenths of the height, never the edge.
        EXPECT_GE(x0, left);
        EXPECT_GE(y0, top);
        EXPECT_LE(x1, left + width);
        EXPECT_GT(x1 - x0, width * 80 / 100);
        EXPECT_GT(y1 - y0, height * 80 / 100);
        EXPECT_GT(y1, top + 0.92 * height) << "x axis labels below the plot";
        EXPECT_LT(y1, top + 0.99 * height);
        // The labels are text of the size the screen shows, with or without the bitmaps: the
        // band below the plot holds about as much ink at every resolution (per square inch).
        int labelInk = 0;
        for (int y = top + static_cast<int>(0.9 * height) + c.dpi / 48; y < top + height; ++y)
            for (int x = left; x < left + width; ++x)
                labelInk += qGray(image.pixel(x, y)) < 100;
        const double perSquareInch = labelInk / (static_cast<double>(c.dpi) * c.dpi);
        if (c.dpi == 96 && !c.skipBitmaps)
            screenInk = perSquareInch;
        EXPECT_GT(perSquareInch, 0.5 * screenInk) << labelInk << " dark pixels of labels";
        EXPECT_LT(perSquareInch, 2.0 * screenInk) << labelInk << " dark pixels of labels";
    }
}
