// Objects and interaction of the charting kit, measured on drawn pixels: bands, lines and
// rotated texts land where their world coordinates say; moving, re-texting and hiding one
// object changes only its pixels; clicks give back data coordinates; drags report the new
// position.
#include "platform/chart/ChartColor.h"
#include "platform/chart/QCGraphWnd.h"
#include "platform/chart/QCStaticData.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kWidth = 600, kHeight = 400;

// A windowless graph at 600 x 400: plot area x 100..500, y 40..340 over 0..100 by 0..10.
struct Chart {
    QCGraphWnd graph;
    explicit Chart(double xmin = 0.0, double ymin = 0.0, double xmax = 100.0, double ymax = 10.0,
                   QCScaleType type = QCScaleType::Linear)
    {
        graph.SetPlotArea(100.0 / kWidth, 0.1, 500.0 / kWidth, 0.85, 15);
        graph.ScalePlotArea(xmin, ymin, xmax, ymax, type, type);
        graph.SetTextAttributes(0, "Arial", 12, 0);
    }
    QImage Render() const { return graph.RenderImage(kWidth, kHeight); }
    QPoint Pixel(double x, double y) const { return graph.WorldToPixel(nullptr, x, y).toPoint(); }
};

bool Dark(QRgb c)
{
    return qGray(c) < 128;
}

// The box of dark pixels inside the region.
QRect DarkBox(const QImage& image, const QRect& region)
{
    QRect box;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (Dark(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The box around every pixel that differs between the two images.
QRect Changed(const QImage& a, const QImage& b)
{
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

TEST(ChartObjects, BandLineAndRotatedTextLandAtTheirPixels)
{
    Chart c;
    c.graph.AddBand(nullptr, nullptr, 20.0, 10.0, 40.0, 0.0, 17);
    c.graph.SetLineAttributes(0, 1, 4);
    c.graph.AddLine(nullptr, nullptr, 60.0, 0.0, 60.0, 10.0);
    c.graph.SetTextAttributes(0, "Arial", 12, 0);
    QCObject* text = c.graph.AddText(nullptr, nullptr, "DEPTH", 80.0, 5.0, 0, 900);
    ASSERT_EQ(c.graph.GetObjects().size(), 3u);
    const QImage image = c.Render();

    // The band fills x 180..260 (world 20..40) over the whole plot height, in colour 17.
    EXPECT_EQ(image.pixel(c.Pixel(30.0, 5.0)), ChartColor(17).rgb());
    EXPECT_EQ(image.pixel(182, 60), ChartColor(17).rgb());
    EXPECT_EQ(image.pixel(258, 320), ChartColor(17).rgb());
    EXPECT_EQ(image.pixel(176, 200), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(264, 200), qRgb(255, 255, 255));
    // The line is the pixel column at world 60 (x 340), in red, and nowhere beside it.
    EXPECT_EQ(c.Pixel(60.0, 0.0).x(), 340);
    for (int y : {60, 190, 320})
        EXPECT_EQ(image.pixel(340, y), ChartColor(4).rgb()) << y;
    EXPECT_EQ(image.pixel(343, 190), qRgb(255, 255, 255));
    // The text reads upwards from its anchor (world 80, 5 = pixel 420, 190): a box taller
    // than wide, its bottom at the anchor and its left edge (the text's top) there too.
    const QRect box = DarkBox(image, QRect(400, 41, 60, 160));
    ASSERT_FALSE(box.isEmpty());
    EXPECT_GT(box.height(), 2 * box.width());
    EXPECT_NEAR(box.bottom(), 190, 3);
    EXPECT_NEAR(box.left(), 420, 4);
    EXPECT_TRUE(text->drawn.contains(QPointF(box.center())));
}

TEST(ChartObjects, PlacementCodesPutTheTextOnTheirSideOfTheAnchor)
{
    struct Case {
        int code;
        int horizontal; // -1 the text ends at the anchor, 0 centred on it, 1 starts there
        int vertical;   // -1 above the anchor, 1 below it
    };
    const Case cases[] = {{0, 1, 1}, {2, -1, 1}, {6, 0, 1}, {8, 1, -1}, {10, -1, -1}, {14, 0, -1}};
    for (const Case& k : cases) {
        Chart c;
        c.graph.AddText(nullptr, nullptr, "WWW", 50.0, 5.0, k.code, 0);
        const QImage image = c.Render();
        const QRect box = DarkBox(image, QRect(200, 100, 200, 180));
        ASSERT_FALSE(box.isEmpty()) << k.code;
        const QPoint anchor = c.Pixel(50.0, 5.0); // 300, 190
        if (k.horizontal > 0)
            EXPECT_NEAR(box.left(), anchor.x(), 3) << k.code;
        else if (k.horizontal < 0)
            EXPECT_NEAR(box.right(), anchor.x(), 3) << k.code;
        else
            EXPECT_NEAR(box.center().x(), anchor.x(), 3) << k.code;
        if (k.vertical > 0)
            EXPECT_GE(box.top(), anchor.y()) << k.code;
        else
            EXPECT_LE(box.bottom(), anchor.y()) << k.code;
        EXPECT_LT(box.height(), 30) << k.code;
    }
}

TEST(ChartObjects, MovingRetextingAndHidingChangeOnlyThatObject)
{
    Chart c;
    QCObject* band = c.graph.AddBand(nullptr, nullptr, 20.0, 10.0, 40.0, 0.0, 16);
    c.graph.SetLineAttributes(1, 1, 0);
    QCObject* line = c.graph.AddLine(nullptr, nullptr, 60.0, 0.0, 60.0, 10.0);
    QCObject* text = c.graph.AddText(nullptr, nullptr, "-LL", 80.0, 9.0, 0, 0);
    const QImage before = c.Render();

    c.graph.MoveObject(line, 70.0, 0.0, 70.0, 10.0);
    QImage after = c.Render();
    QRect changed = Changed(before, after);
    EXPECT_GE(changed.left(), 339);
    EXPECT_LE(changed.right(), 381); // the old column at 340 and the new one at 380
    EXPECT_EQ(c.graph.GetObjects()[1].get(), line); // the same handle

    QImage previous = after;
    c.graph.SetObjectText(text, "-LL 1234");
    after = c.Render();
    changed = Changed(previous, after);
    EXPECT_GE(changed.left(), 420);
    EXPECT_GE(changed.top(), 60);
    EXPECT_LE(changed.bottom(), 90);

    previous = after;
    c.graph.ShowObject(band, 0);
    after = c.Render();
    changed = Changed(previous, after);
    EXPECT_GE(changed.left(), 180);
    EXPECT_LE(changed.right(), 260);
    EXPECT_EQ(after.pixel(220, 200), qRgb(255, 255, 255));
    c.graph.ShowObject(band, 1);
    EXPECT_EQ(c.Render(), previous);
}

TEST(ChartObjects, PageTextsSticksAndMarkers)
{
    Chart c;
    c.graph.AddPageText("Implosion", 0.5, 0.0, 6, 0); // centre-top of the window
    std::vector<double> x = {10, 50, 90}, y = {2, 8, 5};
    QCStaticData data(x.data(), y.data(), 3);
    c.graph.PlotSticks(&data, 0, 1);
    c.graph.AddMarker(nullptr, nullptr, 50.0, 5.0, 2, 12, 4);
    const QImage image = c.Render();
    const QRect title = DarkBox(image, QRect(0, 0, kWidth, 30));
    ASSERT_FALSE(title.isEmpty());
    EXPECT_NEAR(title.center().x(), 300, 3);
    EXPECT_LE(title.top(), 4);
    // A stick from the base (0) up to each point: full column under the point, none above.
    const QPoint top = c.Pixel(10.0, 2.0);
    EXPECT_TRUE(Dark(image.pixel(top.x(), top.y() + 5)));
    EXPECT_TRUE(Dark(image.pixel(top.x(), 338)));
    EXPECT_FALSE(Dark(image.pixel(top.x(), top.y() - 5)));
    // The marker: a filled red circle of 12 pixels at (50, 5).
    EXPECT_EQ(image.pixel(c.Pixel(50.0, 5.0) + QPoint(3, 0)), ChartColor(4).rgb());
}

TEST(ChartInteraction, ClicksGiveDataCoordinatesBackWithinAPixel)
{
    struct Case {
        const char* name;
        double xmin, ymin, xmax, ymax;
        QCScaleType type;
        QPoint pixel;
        double x, y; // what that pixel reads
    };
    const Case cases[] = {
        {"linear", 0.0, 0.0, 100.0, 10.0, QCScaleType::Linear, {300, 190}, 50.0, 5.0},
        {"log", 1.0, 1.0, 1e4, 1e3, QCScaleType::Log, {300, 190}, 100.0, std::pow(10.0, 1.5)},
        {"reversed", 100.0, 10.0, 0.0, 0.0, QCScaleType::Linear, {200, 100}, 75.0, 2.0},
    };
    for (const Case& k : cases) {
        Chart c(k.xmin, k.ymin, k.xmax, k.ymax, k.type);
        c.Render();
        c.graph.WindowProc(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(k.pixel.x(), k.pixel.y()));
        c.graph.WindowProc(WM_LBUTTONUP, 0, MAKELPARAM(k.pixel.x() + 40, k.pixel.y()));
        double x = 0, y = 0;
        ASSERT_TRUE(c.graph.GetPressPosition(nullptr, x, y)) << k.name;
        EXPECT_NEAR(x, k.x, std::fabs(k.x) * 1e-9) << k.name;
        EXPECT_NEAR(y, k.y, std::fabs(k.y) * 1e-9) << k.name;
        // Every pixel of the plot area maps back onto itself.
        for (int px = 100; px <= 500; px += 37)
            for (int py = 40; py <= 340; py += 29) {
                double wx = 0, wy = 0;
                ASSERT_TRUE(c.graph.PixelToWorld(QPointF(px, py), nullptr, wx, wy));
                const QPointF back = c.graph.WorldToPixel(nullptr, wx, wy);
                EXPECT_LE(std::hypot(back.x() - px, back.y() - py), 1.0) << k.name;
            }
        ASSERT_TRUE(c.graph.GetReleasePosition(nullptr, x, y));
        EXPECT_NE(x, k.x);
    }
}

namespace {

struct DragCounter : QCGraphWnd {
    int moves = 0, finished = 0;
    QCObject* last = nullptr;
    void OnObjectDragged(QCObject* object, bool done) override
    {
        last = object;
        (done ? finished : moves)++;
    }
};

} // namespace

TEST(ChartInteraction, DraggingALineReportsItsNewWorldPosition)
{
    DragCounter graph;
    graph.SetPlotArea(100.0 / kWidth, 0.1, 500.0 / kWidth, 0.85, 15);
    graph.ScalePlotArea(0.0, 0.0, 100.0, 10.0);
    QCObject* fixed = graph.AddLine(nullptr, nullptr, 80.0, 0.0, 80.0, 10.0);
    QCObject* cursor = graph.AddLine(nullptr, nullptr, 20.0, 0.0, 20.0, 8.0);
    graph.SetDraggable(cursor, QCDragMode::Horizontal);
    graph.RenderImage(kWidth, kHeight);
    EXPECT_EQ(graph.HitTest(QPointF(181, 200)), cursor);
    EXPECT_EQ(graph.HitTest(QPointF(420, 200)), fixed);
    EXPECT_EQ(graph.HitTest(QPointF(300, 200)), nullptr);

    graph.WindowProc(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(181, 200));
    EXPECT_EQ(graph.GetDragged(), cursor);
    graph.WindowProc(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(231, 150));
    graph.WindowProc(WM_LBUTTONUP, 0, MAKELPARAM(281, 120));
    EXPECT_EQ(graph.GetDragged(), nullptr);
    EXPECT_EQ(graph.moves, 1);
    EXPECT_EQ(graph.finished, 1);
    EXPECT_EQ(graph.last, cursor);
    // 100 pixels to the right are 25 world units; a horizontal drag keeps y exactly.
    EXPECT_NEAR(cursor->x1, 45.0, 0.25);
    EXPECT_NEAR(cursor->x2, 45.0, 0.25);
    EXPECT_EQ(cursor->y1, 0.0);
    EXPECT_EQ(cursor->y2, 8.0);
    EXPECT_EQ(fixed->x1, 80.0);
    // A press beside every draggable object drags nothing.
    graph.WindowProc(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(420, 200));
    EXPECT_EQ(graph.GetDragged(), nullptr);
}

TEST(ChartInteraction, HitTestOfPlotPointsMarkersAndTexts)
{
    Chart c;
    std::vector<double> x = {10, 50, 90}, y = {2, 8, 5};
    QCStaticData data(x.data(), y.data(), 3);
    QCPlot* plot = c.graph.PlotMarkers(&data, 1, 6, 1, 1, 0);
    QCObject* marker = c.graph.AddMarker(nullptr, nullptr, 30.0, 5.0, 5, 10, 2);
    QCObject* text = c.graph.AddText(nullptr, nullptr, "C -", 70.0, 3.0, 2, 0);
    c.Render();
    EXPECT_EQ(c.graph.HitTestPlot(QPointF(c.Pixel(50, 8)) + QPointF(2, -2), plot), 1);
    EXPECT_EQ(c.graph.HitTestPlot(QPointF(c.Pixel(50, 5)), plot), -1);
    EXPECT_EQ(c.graph.HitTest(QPointF(c.Pixel(30, 5)) + QPointF(5, 0)), marker);
    EXPECT_EQ(c.graph.HitTest(text->drawn.center()), text);
    c.graph.ShowObject(marker, 0);
    EXPECT_EQ(c.graph.HitTest(QPointF(c.Pixel(30, 5))), nullptr); // hidden objects are not hit
}

TEST(ChartObjects, ATextThatGivesWayStandsAtItsAnchorOverAPlottedCurve)
{
    // A card's corner: up the left edge at x = 2, then along the top at y = 8. A caption at the
    // left end of a line across (as "Fo Max" stands), at the top and half way up: the curve
    // runs through it, and it stays anchored left-bottom at its point all the same.
    std::vector<double> x = {2, 2, 100}, y = {0, 8, 8};
    for (double level : {8.0, 5.0}) {
        SCOPED_TRACE(level);
        Chart c;
        QCStaticData data(x.data(), y.data(), 3);
        c.graph.PlotLine(&data, 0, 1);
        QCObject* text = c.graph.AddText(nullptr, nullptr, "  Fo Max", 0.0, level, 8, 0);
        text->keepClear = true;
        c.Render();
        const QRectF where = text->drawn;
        ASSERT_FALSE(where.isEmpty());
        EXPECT_EQ(text->placement, 8);
        const QPoint anchor = c.Pixel(0.0, level);
        EXPECT_NEAR(where.left(), anchor.x(), 1.5);
        EXPECT_NEAR(where.bottom(), anchor.y(), 1.5) << "above its line, over the curve";
        EXPECT_LT(where.left(), c.Pixel(2.0, level).x()) << "the curve runs through it";
        EXPECT_GT(where.right(), c.Pixel(2.0, level).x());
    }
}
