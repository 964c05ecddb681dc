// Scales, ticks and labels of the charting kit: logarithmic decades, reversed directions,
// several value scales over one plot area, clock-time labels and chosen tick spans.
#include "platform/chart/QCGraphPtr.h"
#include "platform/chart/QCGraphWnd.h"
#include "platform/chart/QCStaticData.h"
#include "platform/chart/QCTicks.h"
#include "platform/core/datetime/CTime.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

std::vector<std::string> LogLabels(double a, double b, QCLogLabels mode)
{
    std::vector<std::string> out;
    for (double v : QCTicks::LogLabelled(a, b, mode))
        out.push_back(QCTicks::LogLabel(v));
    return out;
}

// A windowless graph drawn once at 600 x 400 with the plot area over x 100..500 and y 40..340.
struct Drawn {
    QCGraphWnd graph;
    Drawn() { graph.SetPlotArea(100.0 / 600, 0.1, 500.0 / 600, 0.85, 15); }
    QImage Render() { return graph.RenderImage(600, 400); }
};

// Dark pixels inside the rectangle.
int InkIn(const QImage& image, const QRect& r)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += qGray(image.pixel(x, y)) < 128;
    return n;
}

// The runs of rows with ink inside the rectangle, top to bottom, as (first, last) rows.
std::vector<std::pair<int, int>> InkBands(const QImage& image, const QRect& r)
{
    std::vector<std::pair<int, int>> bands;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        if (InkIn(image, QRect(r.left(), y, r.width(), 1)) == 0)
            continue;
        if (!bands.empty() && bands.back().second == y - 1)
            bands.back().second = y;
        else
            bands.emplace_back(y, y);
    }
    return bands;
}

} // namespace

TEST(ChartScale, LogAxesLabelEachDecade)
{
    struct Case {
        double lo, hi;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {0.1, 1000.0, {"0.1", "1", "10", "100", "1000"}},
        {1.0, 1e5, {"1", "10", "100", "1000", "10000", "100000"}},
        {1e5, 1.0, {"1", "10", "100", "1000", "10000", "100000"}}, // reversed
        {0.2, 0.9, {}},                                           // no decade inside
    };
    for (const Case& c : cases)
        EXPECT_EQ(LogLabels(c.lo, c.hi, QCLogLabels::Decades), c.labels) << c.lo << ".." << c.hi;
    EXPECT_EQ(LogLabels(0.05, 0.5, QCLogLabels::OneTwoFive), (std::vector<std::string>{"0.05", "0.1", "0.2", "0.5"}));
    // Minor ticks 2..9 of each decade, none outside the range.
    const std::vector<double> minor = QCTicks::LogMinor(1.0, 100.0);
    ASSERT_EQ(minor.size(), 16u);
    EXPECT_DOUBLE_EQ(minor.front(), 2.0);
    EXPECT_DOUBLE_EQ(minor.back(), 90.0);

    // Drawn, the decades lie at equal distances and the range fills the plot area.
    Drawn d;
    d.graph.ScalePlotArea(0.1, 1.0, 1000.0, 1e5, QCScaleType::Log, QCScaleType::Log);
    d.Render();
    const double x0 = d.graph.WorldToPixel(nullptr, 0.1, 1.0).x();
    const double x1 = d.graph.WorldToPixel(nullptr, 1.0, 1.0).x();
    const double x4 = d.graph.WorldToPixel(nullptr, 1000.0, 1.0).x();
    EXPECT_NEAR(x0, 100.0, 0.01);
    EXPECT_NEAR(x4, 500.0, 0.01);
    EXPECT_NEAR(x1 - x0, 100.0, 0.01);
    EXPECT_NEAR(d.graph.WorldToPixel(nullptr, 1.0, 1e5).y(), 40.0, 0.01);
}

TEST(ChartScale, LogScalesLeaveOutWhatTheyCannotShow)
{
    double a = -5.0, b = 0.0;
    QCScale::Usable(QCScaleType::Log, a, b);
    EXPECT_EQ(a, 1.0); // no positive bound: one decade
    EXPECT_EQ(b, 10.0);
    a = 0.0, b = 100.0;
    QCScale::Usable(QCScaleType::Log, a, b);
    EXPECT_EQ(a, 10.0);
    EXPECT_EQ(b, 100.0);
    QCScale s;
    s.yType = QCScaleType::Log;
    s.ymin = 1.0;
    s.ymax = 100.0;
    EXPECT_TRUE(std::isnan(s.YFraction(0.0)));
    EXPECT_TRUE(std::isnan(s.YFraction(-3.0)));

    // A series with zero and negative values on a log scale draws its positive part only.
    std::vector<double> x = {1, 2, 3, 4, 5}, y = {0.0, -1.0, 10.0, 100.0, 1000.0};
    QCStaticData data(x.data(), y.data(), 5);
    Drawn d;
    d.graph.ScalePlotArea(1.0, 1.0, 5.0, 1000.0, QCScaleType::Linear, QCScaleType::Log);
    d.graph.PlotLine(&data, 4, 1);
    const QImage image = d.Render();
    const QPointF mid = (d.graph.WorldToPixel(nullptr, 3.0, 10.0) + d.graph.WorldToPixel(nullptr, 4.0, 100.0)) / 2;
    EXPECT_EQ(image.pixel(mid.toPoint()), qRgb(128, 0, 0));
    // Nothing between the first two points (they are left out).
    int red = 0;
    for (int px = 101; px < 195; ++px)
        for (int py = 40; py < 340; ++py)
            red += image.pixel(px, py) == qRgb(128, 0, 0);
    EXPECT_EQ(red, 0);
}

TEST(ChartScale, ReversedAndSecondScalesPlaceValuesAtTheirOwnHeights)
{
    Drawn d;
    d.graph.ScalePlotArea(0.0, 1000.0, 10.0, 0.0); // depth grows downwards
    QCAxis* depth = d.graph.LinearAxis(200.0, 1, 1);
    d.graph.ScalePlotArea(0.0, 0.0, 10.0, 100.0); // a second scale, once the first is used
    d.graph.SetAxesIntercepts(10.0, 0.0);
    QCAxis* right = d.graph.LinearAxis(20.0, 1, 1);
    ASSERT_EQ(d.graph.GetScales().size(), 2u);
    EXPECT_NE(depth->scale, right->scale);
    d.Render();
    EXPECT_NEAR(d.graph.WorldToPixel(depth->scale, 0.0, 0.0).y(), 40.0, 0.01);
    EXPECT_NEAR(d.graph.WorldToPixel(depth->scale, 0.0, 250.0).y(), 115.0, 0.01);
    EXPECT_NEAR(d.graph.WorldToPixel(right->scale, 0.0, 25.0).y(), 265.0, 0.01);
    double lo = 0, hi = 0;
    d.graph.GetAxisRange(depth, lo, hi);
    EXPECT_EQ(lo, 1000.0);
    EXPECT_EQ(hi, 0.0);
}

TEST(ChartScale, ChosenTickSpansForAwkwardRanges)
{
    struct Case {
        double lo, hi, step, first, last;
        size_t count;
    };
    const Case cases[] = {
        {0.13, 0.87, 0.1, 0.2, 0.8, 7},
        {0.0, 12345.0, 2000.0, 0.0, 12000.0, 7},
        {-3.7, 8.2, 2.0, -2.0, 8.0, 6},
        {8.2, -3.7, 2.0, -2.0, 8.0, 6}, // reversed
        {1e6, 1e6 + 3.0, 0.5, 1e6, 1e6 + 3.0, 7},
    };
    for (const Case& c : cases) {
        const double step = QCTicks::NiceStep(c.lo, c.hi);
        EXPECT_DOUBLE_EQ(step, c.step) << c.lo;
        const std::vector<double> ticks = QCTicks::Linear(c.lo, c.hi, step, false);
        ASSERT_EQ(ticks.size(), c.count) << c.lo;
        EXPECT_NEAR(ticks.front(), c.first, 1e-9);
        EXPECT_NEAR(ticks.back(), c.last, 1e-6);
    }
    // Negative to positive passes zero exactly; a given span counts from the range's start.
    const std::vector<double> across = QCTicks::Linear(-3.7, 8.2, 2.0, false);
    EXPECT_EQ(across[1], 0.0);
    EXPECT_EQ(QCTicks::Linear(0.13, 0.87, 0.2, true).front(), 0.13);
    EXPECT_EQ(QCTicks::Label(0.2, QCLabelFormat::Numeric, -1, 0.1, 0.0), "0.2");
    EXPECT_EQ(QCTicks::Label(12000.0, QCLabelFormat::Numeric, -1, 2000.0, 0.0), "12000");
    EXPECT_EQ(QCTicks::Label(-1e-17, QCLabelFormat::Numeric, 1, 0.5, 0.0), "0.0"); // no "-0.0"
}

// Ranges taken from data widen to round limits and a 1-2-5 step, labelled without needless
// decimals: never 829.1406 for a flat reading, never 5.1 / 10.1 / 15.2 for an uneven division.
TEST(ChartScale, RoundRangesFromDataLabelRoundTicks)
{
    struct Case {
        double lo, hi;
        int minSteps, maxSteps;
        double wantLo, wantHi, wantStep;
        const char* labels;  // the tick labels, joined by blanks
    };
    const Case cases[] = {
        {0.3, 8.7, 4, 8, 0.0, 10.0, 2.0, "0 2 4 6 8 10"},
        {0.0, 25.3, 4, 8, 0.0, 30.0, 5.0, "0 5 10 15 20 25 30"},
        {-3.7, 8.2, 4, 7, -4.0, 10.0, 2.0, "-4 -2 0 2 4 6 8 10"},
        {829.1406, 829.1406, 4, 8, 725.0, 925.0, 25.0, "725 750 775 800 825 850 875 900 925"},  // one value
        {829.1406, 829.1410, 4, 8, 828.6, 829.6, 0.2, "828.6 828.8 829.0 829.2 829.4 829.6"},  // noise
        {0.0, 0.0, 3, 5, -1.0, 1.0, 0.5, "-1.0 -0.5 0.0 0.5 1.0"},
        {7.0, 7.0, 3, 5, 6.0, 8.0, 0.5, "6.0 6.5 7.0 7.5 8.0"},
        {2794.6, 3210.2, 4, 7, 2700.0, 3300.0, 100.0, "2700 2800 2900 3000 3100 3200 3300"},
        {0.0123, 0.0871, 4, 8, 0.01, 0.09, 0.01, "0.01 0.02 0.03 0.04 0.05 0.06 0.07 0.08 0.09"},
        {12.0, 3.0, 4, 8, 2.0, 12.0, 2.0, "2 4 6 8 10 12"},  // either order
        {0.0, 24.0, 6, 10, 0.0, 25.0, 2.5, "0.0 2.5 5.0 7.5 10.0 12.5 15.0 17.5 20.0 22.5 25.0"},
        {0.0, 1e38, 4, 8, 0.0, 1e38, 2e37, nullptr},       // huge stays finite
    };
    for (const Case& c : cases) {
        double lo = c.lo, hi = c.hi;
        int steps = 0;
        const double step = QCTicks::RoundRange(lo, hi, c.minSteps, c.maxSteps, &steps);
        EXPECT_NEAR(step, c.wantStep, 1e-12 * std::fabs(c.wantStep)) << c.lo << ".." << c.hi;
        EXPECT_NEAR(lo, c.wantLo, 1e-9 * std::max(1.0, std::fabs(c.wantLo))) << c.lo << ".." << c.hi;
        EXPECT_NEAR(hi, c.wantHi, 1e-9 * std::max(1.0, std::fabs(c.wantHi))) << c.lo << ".." << c.hi;
        EXPECT_EQ(steps, static_cast<int>(std::llround((hi - lo) / step))) << c.lo;
        if (!c.labels)
            continue;
        std::string joined;
        for (double v : QCTicks::Linear(lo, hi, step, true))
            joined += (joined.empty() ? "" : " ") + QCTicks::Label(v, QCLabelFormat::Numeric, -1, step, 0.0);
        EXPECT_EQ(joined, c.labels) << c.lo << ".." << c.hi;
    }
    // With no step inside the bounds the range is still cut evenly into round steps.
    double lo = 0.0, hi = 10.0;
    int steps = 0;
    EXPECT_EQ(QCTicks::RoundRange(lo, hi, 3, 3, &steps), 5.0);
    EXPECT_EQ(steps, 2);
}

TEST(ChartScale, ClockTimeLabelsAtThreeSpans)
{
    struct Case {
        double span, step;
        QCLabelFormat format;
        double value;
        const char* label;
    };
    const Case cases[] = {
        {30.0, 5.0, QCLabelFormat::Seconds, 25.0, "25"},
        {30.0, 5.0, QCLabelFormat::TimeHMS, 25.0, "0:00:25"},
        {600.0, 120.0, QCLabelFormat::Minutes, 480.0, "8"},
        {600.0, 120.0, QCLabelFormat::TimeHMS, 480.0, "0:08:00"},
        {7200.0, 900.0, QCLabelFormat::Hours, 5400.0, "1.50"},
        {7200.0, 900.0, QCLabelFormat::TimeHMS, 6300.0, "1:45:00"},
        {7200.0, 900.0, QCLabelFormat::Points, 6300.4, "6300"},
    };
    for (const Case& c : cases) {
        const double step = QCTicks::TimeStep(c.span);
        EXPECT_EQ(step, c.step) << c.span;
        EXPECT_EQ(QCTicks::Label(c.value, c.format, -1, step, 0.0), c.label) << c.span;
    }
    EXPECT_EQ(QCTicks::Label(-3725.0, QCLabelFormat::TimeHMS, -1, 1.0, 0.0), "-1:02:05");
    // Clock labels read the time of day from the start time on.
    const CTime start(2026, 3, 4, 13, 58, 30);
    EXPECT_EQ(QCTicks::Label(150.0, QCLabelFormat::Clock, -1, 30.0, static_cast<double>(start.GetTime())), "14:01:00");
}

TEST(ChartScale, GuardedPointerForgetsADestroyedGraph)
{
    auto* graph = new QCGraphWnd;
    QCGraphPtr<QCGraphWnd> guarded = graph;
    EXPECT_EQ(guarded.get(), graph);
    delete graph;
    EXPECT_EQ(guarded.get(), nullptr);
    // A new graph at the same address is not the old one.
    auto* again = new QCGraphWnd;
    EXPECT_EQ(guarded.get(), nullptr);
    delete again;
}

TEST(ChartScale, ARightAxisLabelsOutsideOnTheRightAndAHiddenAxisDrawsNothing)
{
    Drawn d;
    d.graph.ScalePlotArea(0.0, -1.0, 10.0, 1.0);
    d.graph.SetAxesIntercepts(10.0, -1.0);
    QCAxis* right = d.graph.LinearAxis(0.5, 1, 1);
    d.graph.AxisLabels(right, 2, 0, 1, 0, nullptr);
    d.graph.AxisTitle(right, 2, "Acoustic (V)");
    QImage image = d.Render();
    EXPECT_GT(InkIn(image, QRect(503, 30, 97, 320)), 100); // labels and title right of x 500
    EXPECT_EQ(InkIn(image, QRect(0, 0, 98, 400)), 0);    // nothing on the left
    d.graph.SetAxisOption(right, 0);
    image = d.Render();
    EXPECT_EQ(InkIn(image, QRect(0, 0, 600, 400)), 0);
}

TEST(ChartScale, AutomaticDecimalsShowTheStepToThreeFigures)
{
    struct Case {
        double value, step;
        const char* label;
    };
    // Halved steps of a nice range (1.5625 = 12.5 / 8) would otherwise print four decimals.
    for (const Case& c : {Case{7.8125, 1.5625, "7.81"}, Case{18.75, 1.5625, "18.75"}, Case{8.75, 1.25, "8.75"},
                          Case{12.5, 2.5, "12.5"}, Case{0.0625, 0.0625, "0.0625"}, Case{15.625, 15.625, "15.6"},
                          Case{12000.0, 2000.0, "12000"}, Case{0.2, 0.1, "0.2"}})
        EXPECT_EQ(QCTicks::Label(c.value, QCLabelFormat::Numeric, -1, c.step, 0.0), c.label) << c.value;
    // Decimals asked for are kept.
    EXPECT_EQ(QCTicks::Label(7.8125, QCLabelFormat::Numeric, 4, 1.5625, 0.0), "7.8125");
}

TEST(ChartScale, LabelsAndTitlesBesideAnAxisAreNeverCutAndTheTitleClearsTextsOverThePlot)
{
    // Long labels and a title against a margin of 12 pixels: the plot's edge moves in.
    QCGraphWnd graph;
    graph.SetPlotArea(0.02, 0.12, 0.95, 0.85, 15);
    graph.ScalePlotArea(0.0, 10000.0, 10.0, 10010.0);
    graph.SetAxesIntercepts(0.0, 10000.0);
    QCAxis* y = graph.LinearAxis(2.5, 1, 1);
    graph.AxisLabels(y, 1, 0, -1, 0, nullptr);
    graph.AxisTitle(y, 1, "Load K-lbs");
    graph.GraphTitle("Traveling Valve Analysis");
    graph.AddText(graph.LinearAxis(2.0, 1, 0), y, "TV", 5.0, 10010.0, 8, 0);
    const QImage image = graph.RenderImage(600, 400);
    const QRectF plot = graph.GetPlotRect();
    EXPECT_GT(plot.left(), 40.0) << "room for \"10007.5\" and the title";
    EXPECT_EQ(InkIn(image, QRect(0, 0, 2, 400)), 0) << "nothing runs off the left edge";
    EXPECT_GT(InkIn(image, QRect(0, 0, static_cast<int>(plot.left()) - 4, 400)), 200);
    EXPECT_NEAR(graph.WorldToPixel(y->scale, 0.0, 10000.0).x(), plot.left(), 0.01);
    // Above the plot the title and the "TV" text written at its top edge lie on separate rows.
    const QRect above(static_cast<int>(plot.center().x()) - 60, 0, 120, static_cast<int>(plot.top()) - 1);
    std::vector<int> rows;
    for (int r = above.top(); r <= above.bottom(); ++r)
        if (InkIn(image, QRect(above.left(), r, above.width(), 1)) > 0)
            rows.push_back(r);
    ASSERT_GE(rows.size(), 10u);
    bool gap = false;
    for (size_t i = 1; i < rows.size(); ++i)
        gap |= rows[i] - rows[i - 1] > 1;
    EXPECT_TRUE(gap) << "title and text overlap";

    // A margin wide enough stays as set.
    Drawn d;
    d.graph.ScalePlotArea(0.0, 0.0, 10.0, 1.0);
    d.graph.AxisLabels(d.graph.LinearAxis(0.5, 1, 1), 1, 0, 1, 0, nullptr);
    d.Render();
    EXPECT_NEAR(d.graph.GetPlotRect().left(), 100.0, 0.01);
}

TEST(ChartScale, GivenLabelTextsTakeTheirRoomUnderTheAxisAndTheTitleGoesBelowThem)
{
    // A sample axis labelled with times, against a bottom margin of 20 pixels.
    QCGraphWnd graph;
    graph.SetPlotArea(0.1, 0.1, 0.8, 0.95, 15);
    graph.ScalePlotArea(0.0, 0.0, 100.0, 1.0);
    graph.SetAxesIntercepts(0.0, 0.0);
    QCAxis* x = graph.LinearAxis(25.0, 1, 0);
    QCAxisLabels* labels = graph.AxisLabels(x, 0, 0, 0, 0, nullptr);
    labels->given = {{0.0, "0.000"}, {50.0, "1.667"}, {100.0, "3.333"}, {115.0, "3.833"}};
    graph.AxisTitle(x, 0, "minutes");
    const QImage image = graph.RenderImage(600, 400);
    const QRectF plot = graph.GetPlotRect();
    EXPECT_LT(plot.bottom(), 368.0) << "the plot's bottom moved up for the labels and the title";
    // Under the plot's middle (the ticks point inwards): the label "1.667" and the title, each
    // on rows of its own, and nothing cut at the window's edge.
    const int below = static_cast<int>(plot.bottom()) + 3;
    const auto bands = InkBands(image, QRect(static_cast<int>(plot.center().x()) - 40, below, 80, 400 - below));
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_LT(bands.back().second, 399);
    // The text given at 115, past the scale, is not shown.
    EXPECT_EQ(InkIn(image, QRect(static_cast<int>(plot.right()) + 30, below, 600 - static_cast<int>(plot.right()) - 30,
                                 400 - below)),
              0);
}
