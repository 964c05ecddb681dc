// The plunger-lift wellbore drawing: what it draws into a recording context (pens, boxes, the
// depth scale, the slug cut at the surface) and a picture under test-output/plift/.
#include "model/MissingValue.h"
#include "modules/plungerlift/analysis/CPLiftWellboreData.h"
#include "platform/gdi/CRecordingDC.h"
#include "support/TestOutput.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <vector>

namespace {

using Shape = CRecordingDC::Shape;
using Kind = CRecordingDC::ShapeKind;

// A well with the tubing intake at 6000 ft, the formation at 8000 ft, the plunger at 3000 ft.
CPLiftWellboreData Well(bool direct)
{
    CPLiftWellboreData data;
    if (direct)
        data.SetPrintMode();
    data.SetTubingBottomDepth(6000.0);
    data.SetDepthRange(8000.0);
    data.SetPlungerDepth(3000.0);
    data.SetTubingShown(1.0);
    data.SetGaseousColourFlag(1);
    data.SetGasFreeColourFlag(1);
    data.SetDrawRect(10, 20, 210, 420);
    return data;
}

// The casing: the white box from 5 to 95 % across.
const Shape* Casing(const std::vector<Shape>& boxes, const CPLiftWellboreData& data)
{
    const int left = data.ToDevice(5.0, 0.0).x, right = data.ToDevice(95.0, 0.0).x + 1;
    for (const Shape& s : boxes)
        if (s.rect.left == left && s.rect.right == right && s.brushColor == RGB(255, 255, 255))
            return &s;
    return nullptr;
}

TEST(WellboreDiagram, WithEveryDepthZeroNothingIsDrawnOnScreenAndInDirectModeOnlyAWhiteBox)
{
    CPLiftWellboreData screen;
    screen.SetDrawRect(0, 0, 100, 200);
    CRecordingDC dc;
    screen.Draw(dc);
    EXPECT_TRUE(dc.Shapes().empty());

    CPLiftWellboreData direct;
    direct.SetPrintMode();
    direct.SetDrawRect(10, 20, 110, 220);
    direct.Draw(dc);
    ASSERT_EQ(dc.Shapes().size(), 1u);
    EXPECT_EQ(dc.Shapes()[0].kind, Kind::Fill);
    EXPECT_EQ(dc.Shapes()[0].rect.left, 10);
    EXPECT_EQ(dc.Shapes()[0].rect.bottom, 220);
    EXPECT_EQ(dc.Shapes()[0].brushColor, RGB(255, 255, 255));
}

TEST(WellboreDiagram, CasingAndPerforationPensAreTenPrintedAndTwoOnScreen)
{
    for (const bool printing : {false, true}) {
        CPLiftWellboreData data = Well(true);
        CRecordingDC dc;
        dc.SetPrinting(printing);
        data.Draw(dc);
        const std::vector<Shape> boxes = dc.ShapesOf(Kind::Rectangle);
        const Shape* casing = Casing(boxes, data);
        ASSERT_NE(casing, nullptr) << printing;
        EXPECT_EQ(casing->penWidth, printing ? 10 : 2);
        // The casing runs from 0.03 T to the scale bottom, mapped inside the drawing rectangle.
        EXPECT_EQ(casing->rect.top, data.ToDevice(5.0, 180.0).y);
        EXPECT_EQ(casing->rect.bottom, data.ToDevice(5.0, data.GetScaleBottom()).y + 1);
        const std::vector<Shape> lines = dc.ShapesOf(Kind::Line);
        ASSERT_EQ(lines.size(), 6u);  // three perforation marks each side
        for (const Shape& line : lines)
            EXPECT_EQ(line.penWidth, printing ? 10 : 2);
        EXPECT_EQ(lines[2].rect.top, data.ToDevice(0.0, 7000.0).y);  // the middle mark at the perforations
    }
}

TEST(WellboreDiagram, TheScaleReachesTheMinimumDepthAndFivePercentPastADeeperLevel)
{
    struct Case {
        double gaseous, bottom;
    };
    // Tubing bottom 6000, minimum 8000: the scale top is -540.
    for (const Case c : {Case{6000.0, 8000.0}, Case{7900.0, 8000.0}, Case{9000.0, 9300.0}}) {
        CPLiftWellboreData data = Well(true);
        data.SetGaseousLiquidLevel(c.gaseous);
        data.CalcScale();
        EXPECT_EQ(data.GetScaleBottom(), c.bottom) << c.gaseous;
        EXPECT_EQ(data.GetScaleTop(), static_cast<int>(-540.0 + 0.5));
    }
    // Missing values count as 0.
    CPLiftWellboreData data;
    data.SetPlungerDepth(kMissingValue);
    EXPECT_EQ(data.GetPlungerDepth(), 0.0);
}

TEST(WellboreDiagram, ASlugTallerThanTheDepthAboveThePlungerIsCutAtTheSurface)
{
    CPLiftWellboreData data = Well(true);
    data.SetPlungerDepth(1000.0);  // the plunger's top at 1000 - 480
    data.SetSlugHeight(5000.0);
    data.SetLiquidInTubing(300.0);
    CRecordingDC dc;
    data.Draw(dc);
    const std::vector<Shape> boxes = dc.ShapesOf(Kind::Rectangle);
    ASSERT_FALSE(boxes.empty());
    const Shape& slug = boxes.back();
    EXPECT_EQ(slug.rect.top, data.ToDevice(40.0, 0.0).y);
    EXPECT_EQ(slug.rect.bottom, data.ToDevice(40.0, 520.0).y + 1);
    EXPECT_EQ(slug.brushColor, CPLiftWellboreData::kGaseousColour);
    EXPECT_EQ(slug.penWidth, 0);
}

TEST(WellboreDiagram, RendersOnScreenThroughItsBitmap)
{
    CPLiftWellboreData data = Well(false);
    data.SetGaseousLiquidLevel(5200.0);
    data.SetGasFreeLiquidLevel(6400.0);
    data.SetShowLiquidLevel(1);
    data.SetLiquidInTubing(400.0);
    data.SetDrawRect(0, 0, 200, 400);
    QImage image(220, 420, QImage::Format_ARGB32);
    image.fill(Qt::lightGray);
    {
        QPainter painter(&image);
        CRecordingDC dc(&painter);
        data.Draw(dc);
        EXPECT_TRUE(dc.Shapes().empty());  // all of it went through the bitmap
    }
    EXPECT_EQ(image.pixelColor(210, 410), QColor(Qt::lightGray));  // outside the rectangle
    EXPECT_NE(image.pixelColor(100, 200), QColor(Qt::lightGray));
    ASSERT_TRUE(image.save(QString::fromStdString(testsupport::SharedDir("plift") + "/plunger_wellbore.png")));
}

} // namespace
