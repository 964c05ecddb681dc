// The wellbore picture: what it draws where for typical wells in each flow-path case, pens on
// screen and paper, gas bubbles, wells with missing depths, the control, and a picture for a
// person to look at.
#include "app/graphs/CBaseWellboreDgm.h"
#include "app/graphs/CWellboreData.h"
#include "framework/datainfo/CDataInfo.h"
#include "platform/gdi/CRecordingDC.h"

#include "support/TestOutput.h"

#include "AppTestUtil.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

namespace {

using Kind = CRecordingDC::ShapeKind;
// Stands for a depth or percentage that is not known. The setters store it as 0, which the drawing
// then takes as not given.
constexpr double kMissing = CDataInfo::kMissingDouble;
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kGrey = RGB(125, 125, 125);
const COLORREF kBlue = RGB(0, 0, 255);

// Compares the edges as they stand, without sorting them. For a line this checks the direction
// too: {195, 405, 15, 405} is not equal to {15, 405, 195, 405}.
bool SameRect(const CRect& a, const CRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Describe(const CRect& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

// A 210 x 410 picture: plot 5..205 across, 5..405 down (200 x 400 units).
// Across, x 0/5/10/40/60/90/95/100 fall on 5/15/25/85/125/185/195/205.
struct Well {
    // The case tables fill this struct by position, so the order of the members must stay: {2000,
    // 0, 8000, 5000} is a liquid level of 2000 ft, no oil bottom, the formation at 8000 ft and the
    // tubing at 5000 ft.
    double liquid = 0, oilBottom = 0, formation = 0, tubing = 0;
    double casingID = 0, tubingOD = 0;
    int flowPathCase = 0;
    bool gaseous = false;
};

void Apply(CWellboreData& data, const Well& w)
{
    data.SetLiquidLevel(w.liquid);
    data.SetOilColumnBottom(w.oilBottom);
    data.SetFormationDepth(w.formation);
    data.SetTubingDepth(w.tubing);
    data.SetCasingID(w.casingID);
    data.SetTubingOD(w.tubingOD);
    data.SetFlowPathCase(w.flowPathCase);
    data.SetGaseousColumn(w.gaseous);
}

// Lays out, fills and draws one well in a single step. The CWellboreData is gone on return and
// only the shapes recorded in dc remain, so tests that need ToDevice or the axis build their own.
void DrawWell(CRecordingDC& dc, const Well& w, CRect box = {0, 0, 210, 410})
{
    CWellboreData data;
    data.Layout(box.left, box.top, box.right, box.bottom);
    Apply(data, w);
    data.Draw(&dc);
}

// Liquid 2000 ft, tubing 5000, formation 6000: the axis runs -749..6750, so 2000/3000/5000/
// 6000 ft fall on 152/205/312/365.
Well Typical(int flowPathCase = 0)
{
    // Oil bottom and gas flag keep their defaults, so there is no oil band and no bubbles unless
    // the caller sets them.
    Well w;
    w.liquid = 2000;
    w.formation = 6000;
    w.tubing = 5000;
    w.casingID = 5.5;
    w.tubingOD = 2.875;
    w.flowPathCase = flowPathCase;
    return w;
}

// Rectangles and fills after the background, in drawing order.
std::vector<CRecordingDC::Shape> Areas(const CRecordingDC& dc)
{
    std::vector<CRecordingDC::Shape> out;
    // Starts at 1 because shape 0 is the white background. The order is kept, so a later entry was
    // painted over the earlier ones.
    for (std::size_t i = 1; i < dc.Shapes().size(); ++i)
        if (dc.Shapes()[i].kind == Kind::Rectangle || dc.Shapes()[i].kind == Kind::Fill)
            out.push_back(dc.Shapes()[i]);
    return out;
}

// Every shape drawn lies inside the picture's rectangle.
void ExpectInside(const CRecordingDC& dc, const CRect& box)
{
    // Sorting the edges lets this work for a box whose top is the larger number. The limits
    // themselves are allowed, since a recorded right or bottom may equal the box's edge, as the
    // background's 210 and 410 do.
    const int left = std::min(box.left, box.right), right = std::max(box.left, box.right);
    const int top = std::min(box.top, box.bottom), bottom = std::max(box.top, box.bottom);
    for (const auto& s : dc.Shapes()) {
        for (int x : {s.rect.left, s.rect.right})
            EXPECT_TRUE(x >= left && x <= right) << Describe(s.rect) << " in " << Describe(box);
        for (int y : {s.rect.top, s.rect.bottom})
            EXPECT_TRUE(y >= top && y <= bottom) << Describe(s.rect) << " in " << Describe(box);
    }
}

TEST(WellboreDiagram, WellsWithNothingToDrawAreAWhiteRectangleOnly)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The rows after the first carry casing and tubing sizes and the gas flag, so it is the lack
    // of a usable depth alone that keeps tubing, walls and bubbles away.
    const struct {
        const char* name;
        Well well;
    } cases[] = {
        {"all zero", {}},
        {"all missing", {kMissing, kMissing, kMissing, kMissing, 5.5, 2.875, 0, true}},
        {"not numbers", {nan, nan, INFINITY, -INFINITY, 5.5, 2.875, 1, true}},
        {"only negative depths", {-100, 0, -50, 0, 5.5, 2.875, 0, true}},
        // 0.002 ft rounds to an axis from 0 to 0: nothing to scale into.
        {"a depth too small to scale", {0.002, 0, 0, 0, 5.5, 2.875, 0, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CRecordingDC dc;
        DrawWell(dc, c.well);
        ASSERT_EQ(dc.Shapes().size(), 1u);
        const auto& s = dc.Shapes()[0];
        EXPECT_EQ(s.kind, Kind::Fill);
        EXPECT_EQ(s.brushColor, kWhite);
        EXPECT_TRUE(SameRect(s.rect, {0, 0, 210, 410}));
    }
}

TEST(WellboreDiagram, MissingValuesAreStoredAsNone)
{
    CWellboreData data;
    data.SetLiquidLevel(kMissing);
    data.SetOilColumnBottom(-std::numeric_limits<double>::max());
    data.SetFormationDepth(kMissing);
    data.SetTubingDepth(kMissing);
    data.SetOilBelowTubing(kMissing);
    data.SetWaterBelowTubing(kMissing);
    EXPECT_EQ(data.GetLiquidLevel(), 0);
    EXPECT_EQ(data.GetOilColumnBottom(), 0);
    EXPECT_EQ(data.GetFormationDepth(), 0);
    EXPECT_EQ(data.GetTubingDepth(), 0);
    // Oil and water are shares of one hundred: a missing oil share counts as 0 and leaves 100 for
    // water, even though water was set as missing as well.
    EXPECT_EQ(data.GetOilPercent(), 0);
    EXPECT_EQ(data.GetWaterPercent(), 100);
    data.SetTubingDepth(4500.5);
    EXPECT_EQ(data.GetTubingDepth(), 4500.5);
}

TEST(WellboreDiagram, DepthAxisFromTheDepthsGiven)
{
    const struct {
        Well well;
        double top, bottom;
    } cases[] = {
        {{3000, 0, 0, 0}, 300, 3300},          // one depth: 0.1 to 1.1 of it
        {{0, 0, 0, 4000}, 400, 4400},          // the first non-zero depth sets both ends
        {{2000, 0, 8000, 5000}, -999, 9000},   // -max/8 (truncated toward zero) to 9/8 max
        {{2000, 0.05, 8000, 0}, -999, 9000},   // a depth up to 0.1 ft does not lower the top
        {{2000, 2000, 0, 0}, 200, 2200},       // equal depths span nothing
    };
    for (const auto& c : cases) {
        // No Layout is needed, because the axis comes from the depths alone. Its ends are whole
        // feet and can be compared exactly: for 8000 ft the bottom is 8000 + 1000 = 9000.
        CWellboreData data;
        Apply(data, c.well);
        ASSERT_TRUE(data.WorkOutAxis());
        EXPECT_EQ(data.GetAxisTop(), c.top) << c.well.liquid << " " << c.well.tubing;
        EXPECT_EQ(data.GetAxisBottom(), c.bottom);
    }
}

TEST(WellboreDiagram, OnlyALiquidLevelFillsTheCasingBelowItAndDrawsTheWalls)
{
    Well w;
    w.liquid = 3000; // axis 300..3300, so 3000 ft falls on 365
    CRecordingDC dc;
    DrawWell(dc, w);
    const auto areas = Areas(dc);
    ASSERT_EQ(areas.size(), 1u) << "no tubing without sizes";
    EXPECT_EQ(areas[0].kind, Kind::Fill);
    EXPECT_EQ(areas[0].brushColor, kBlue);
    EXPECT_TRUE(SameRect(areas[0].rect, {15, 365, 195, 406})) << Describe(areas[0].rect);

    const auto lines = dc.ShapesOf(Kind::Line);
    // One closed path from the top left corner, across, down, back and up. The last stroke ends at
    // 4, one beyond the corner at 5.
    const CRect walls[] = {{15, 5, 195, 5}, {195, 5, 195, 405}, {195, 405, 15, 405}, {15, 405, 15, 4}};
    ASSERT_EQ(lines.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(SameRect(lines[i].rect, walls[i])) << Describe(lines[i].rect);
        EXPECT_EQ(lines[i].penWidth, 2);
    }
}

TEST(WellboreDiagram, TypicalWellHangsTheTubingInsideTheCasingOverTheLiquid)
{
    CRecordingDC dc;
    DrawWell(dc, Typical());
    const auto& shapes = dc.Shapes();
    // The index is the place in the drawing order, so comparing two of them tells which shape
    // covers the other. It is -1 when nothing matches, and the ASSERT_GE checks must come before
    // any use as a subscript.
    auto indexOf = [&](Kind kind, const CRect& r) {
        for (std::size_t i = 0; i < shapes.size(); ++i)
            if (shapes[i].kind == kind && SameRect(shapes[i].rect, r))
                return static_cast<int>(i);
        return -1;
    };
    const int liquid = indexOf(Kind::Fill, {15, 152, 195, 406});
    // x 40 to 60 is 85 to 125 and 5000 ft is 312. A Rectangle is recorded with its right and
    // bottom one further, hence 126 and 313.
    const int tubing = indexOf(Kind::Rectangle, {85, 5, 126, 313});
    const int wall = indexOf(Kind::Line, {15, 5, 195, 5});
    ASSERT_GE(liquid, 0);
    ASSERT_GE(tubing, 0);
    ASSERT_GE(wall, 0);
    EXPECT_EQ(shapes[liquid].brushColor, kBlue);
    EXPECT_EQ(shapes[tubing].brushColor, kWhite);
    EXPECT_EQ(shapes[tubing].penWidth, 0);
    EXPECT_LT(liquid, tubing) << "the tubing is drawn over the liquid";
    EXPECT_LT(tubing, wall) << "the walls come last";
    EXPECT_EQ(Areas(dc).size(), 2u);

    // Perforations at 6000 ft (365), 10 units apart, beyond both walls (15 and 195).
    std::vector<CRect> perforations;
    // The starting x keeps the walls out: their horizontal strokes start at 15 and 195, the
    // perforations at 5 and 185. Each perforation crosses its wall, 5 to 25 around 15 and 185 to
    // 205 around 195.
    for (const auto& s : dc.ShapesOf(Kind::Line))
        if (s.rect.top == s.rect.bottom && (s.rect.left == 5 || s.rect.left == 185)) {
            perforations.push_back(s.rect);
            EXPECT_EQ(s.penWidth, 2);
        }
    const CRect expected[] = {{5, 365, 25, 365}, {5, 355, 25, 355}, {5, 375, 25, 375},
                              {185, 365, 205, 365}, {185, 355, 205, 355}, {185, 375, 205, 375}};
    ASSERT_EQ(perforations.size(), 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(SameRect(perforations[i], expected[i])) << Describe(perforations[i]);
    EXPECT_TRUE(dc.ShapesOf(Kind::Ellipse).empty());
}

TEST(WellboreDiagram, LiquidAndOilByFlowPathCase)
{
    struct Area {
        Kind kind;
        COLORREF brush;
        CRect rect;
    };
    // 1000/2000/3000/5000 ft fall on 98/152/205/312; the axis bottom on 405.
    const struct {
        const char* name;
        int flowPathCase;
        double oilBottom, tubing;
        // Listed in painting order, because later areas hide earlier ones. In the first row the
        // grey oil spans the whole casing from 152 to 313, and the white tubing painted after it
        // leaves oil only on either side.
        std::vector<Area> areas;
    } cases[] = {
        {"case 0, oil down to the tubing", 0, 2000, 5000,
         {{Kind::Fill, kBlue, {15, 152, 195, 406}},
          {Kind::Rectangle, kGrey, {15, 152, 196, 313}},
          {Kind::Rectangle, kWhite, {85, 5, 126, 313}}}},
        {"case 2, oil band", 2, 3000, 5000,
         {{Kind::Rectangle, kBlue, {15, 152, 196, 406}},
          {Kind::Rectangle, kGrey, {15, 152, 196, 206}},
          {Kind::Rectangle, kWhite, {85, 5, 126, 313}}}},
        {"case 3, no oil", 3, 0, 5000,
         {{Kind::Rectangle, kBlue, {15, 152, 196, 406}}, {Kind::Rectangle, kWhite, {85, 5, 126, 313}}}},
        {"case 1, tubing below the level", 1, 3000, 5000,
         {{Kind::Rectangle, kWhite, {85, 5, 126, 313}},
          {Kind::Rectangle, kBlue, {85, 152, 126, 313}},
          {Kind::Rectangle, kBlue, {15, 312, 196, 406}},
          {Kind::Fill, kGrey, {85, 152, 125, 206}}}},
        {"case 1, tubing above the level", 1, 3000, 1000,
         {{Kind::Rectangle, kWhite, {85, 5, 126, 99}},
          {Kind::Fill, kBlue, {15, 152, 195, 406}},
          {Kind::Rectangle, kGrey, {15, 152, 196, 206}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The formation stays the deepest depth at 6000 ft, so the axis of -749 to 6750 and the
        // positions noted above hold for each row, even with the tubing at 1000 ft.
        Well w = Typical(c.flowPathCase);
        w.oilBottom = c.oilBottom;
        w.tubing = c.tubing;
        CRecordingDC dc;
        DrawWell(dc, w);
        const auto areas = Areas(dc);
        // Must stop the test on a mismatch, since the loop reads both lists with the same index.
        ASSERT_EQ(areas.size(), c.areas.size());
        for (std::size_t i = 0; i < areas.size(); ++i) {
            EXPECT_EQ(areas[i].kind, c.areas[i].kind) << i;
            EXPECT_EQ(areas[i].brushColor, c.areas[i].brush) << i;
            EXPECT_TRUE(SameRect(areas[i].rect, c.areas[i].rect)) << i << " " << Describe(areas[i].rect);
        }
    }
}

TEST(WellboreDiagram, ShowOilOffLeavesTheBandOut)
{
    CWellboreData data;
    data.Layout(0, 0, 210, 410);
    Well w = Typical(2);
    w.oilBottom = 3000;
    Apply(data, w);
    // With oil shown, this well has a grey band from 152 to 206, as in the row "case 2, oil band"
    // above. Only this switch can take it away.
    data.SetShowOil(false);
    CRecordingDC dc;
    data.Draw(&dc);
    for (const auto& s : Areas(dc))
        EXPECT_NE(s.brushColor, kGrey);
}

TEST(WellboreDiagram, PrinterPensAreWiderThanScreenPens)
{
    for (const bool printing : {false, true}) {
        SCOPED_TRACE(printing ? "printer" : "screen");
        CRecordingDC dc;
        dc.SetPrinting(printing);
        // Case 2 draws its liquid as a Rectangle, which has a pen to measure, where case 0 uses a
        // Fill. Without an oil bottom there are two areas, the liquid and the tubing.
        DrawWell(dc, Typical(2));
        const auto areas = Areas(dc);
        ASSERT_EQ(areas.size(), 2u);
        EXPECT_EQ(areas[0].penWidth, printing ? 5 : 0) << "fluid";
        EXPECT_EQ(areas[1].penWidth, 0) << "tubing";
        const auto lines = dc.ShapesOf(Kind::Line);
        // Four walls and six perforations.
        ASSERT_EQ(lines.size(), 10u);
        for (const auto& l : lines)
            EXPECT_EQ(l.penWidth, printing ? 10 : 2) << "perforations and walls";
    }
}

TEST(WellboreDiagram, GasBubblesRiseFromTheFormationToTheLiquidLevel)
{
    const struct {
        int flowPathCase;
        std::map<int, int> firstCentreByX; // device x -> first centre's y
    } cases[] = {
        // Columns at 15/30/85/70 across; 30 and 70 start 20 ft higher (5980 ft on 364).
        {0, {{35, 365}, {65, 364}, {175, 365}, {145, 364}}},
        // In the tubing: 45 and 55 across; the formation lies below the tubing, so the gas
        // rises from the formation.
        {1, {{95, 365}, {115, 364}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flowPathCase);
        Well w = Typical(c.flowPathCase);
        w.gaseous = true;
        CRecordingDC dc;
        DrawWell(dc, w);
        std::map<int, std::vector<CRecordingDC::Shape>> columns;
        for (const auto& e : dc.ShapesOf(Kind::Ellipse)) {
            EXPECT_EQ(e.brushColor, kWhite);
            EXPECT_EQ(e.penWidth, 0);
            // A bubble of radius r is recorded from x - r to x + r + 1, so one is taken off the
            // sum: radius 8 at 35 gives 27 and 44, and (27 + 44 - 1) / 2 is 35 again. Grouping by
            // centre makes the test independent of the order in which the columns are drawn.
            columns[(e.rect.left + e.rect.right - 1) / 2].push_back(e);
        }
        // Equal counts here, together with the lookup of each x below, mean that no column is
        // missing and none is extra.
        ASSERT_EQ(columns.size(), c.firstCentreByX.size());
        for (const auto& [x, bubbles] : columns) {
            SCOPED_TRACE(x);
            ASSERT_TRUE(c.firstCentreByX.count(x));
            // Radius 0.04 of the plot width (8), 5 % larger each; 26 units apart (0.11 of
            // the plot height, less 40 % at density 4) while the bubbles are small.
            ASSERT_EQ(bubbles.size(), 8u);
            double r = 8;
            int centre = c.firstCentreByX.at(x);
            for (const auto& b : bubbles) {
                // Growth is carried on in the double and cut only for the rectangle: 8, 8.4 and
                // 8.82 are all drawn as 8, and 9.26 as 9. Growing the cut value instead would stay
                // at 8 for good.
                const int ri = static_cast<int>(r);
                EXPECT_TRUE(SameRect(b.rect, {x - ri, centre - ri, x + ri + 1, centre + ri + 1})) << Describe(b.rect);
                r *= 1.05;
                centre -= 26;
            }
            // The last bubble's top stays below the liquid level (152).
            EXPECT_GE(bubbles.back().rect.top, 152);
        }
    }
}

TEST(WellboreDiagram, AwkwardWellsStayInsideThePictureAndFinish)
{
    // Gas and an oil band together, so the rows that squeeze, shift or flip the box put liquid,
    // oil, tubing and bubbles through it at once.
    const Well typicalGas = [] {
        Well w = Typical();
        w.gaseous = true;
        w.oilBottom = 3000;
        return w;
    }();
    const struct {
        const char* name;
        Well well;
        CRect box;
        std::size_t minAreas; // rectangles and fills after the background
    } cases[] = {
        // Without a tubing depth the tubing of a liquid-filled tubing has no bottom: left out.
        {"case 1 with the tubing depth missing", {2000, 3000, 6000, kMissing, 5.5, 2.875, 1, true}, {0, 0, 210, 410}, 2},
        {"case 0, oil to a missing tubing depth", {2000, 2000, 6000, kMissing, 5.5, 2.875, 0, false}, {0, 0, 210, 410}, 1},
        {"only a formation depth", {kMissing, kMissing, 6000, kMissing, 0, 0, 0, true}, {0, 0, 210, 410}, 0},
        {"a negative tubing depth", {2000, 0, 6000, -300, 5.5, 2.875, 1, true}, {0, 0, 210, 410}, 1},
        {"sizes without a tubing depth", {2000, 0, 6000, 0, 5.5, 2.875, 0, false}, {0, 0, 210, 410}, 1},
        {"a huge depth", {1e300, 0, 1, 0, 5.5, 2.875, 0, true}, {0, 0, 210, 410}, 1},
        // A control this small packs the bubbles with no spacing at all: they still climb.
        {"a tiny control", typicalGas, {0, 0, 16, 14}, 1},
        {"a rectangle across y = 0", typicalGas, {0, -200, 210, 200}, 1},
        {"a printer rectangle with y upwards", typicalGas, {0, -720, 2880, -5040}, 1},
        {"never laid out", typicalGas, {0, 0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CRecordingDC dc;
        DrawWell(dc, c.well, c.box);
        // Only a lower bound, as these rows are about finishing and staying inside, not about
        // exact shapes. The cap on ellipses below catches a column of bubbles that hardly climbs.
        EXPECT_GE(Areas(dc).size(), c.minAreas);
        EXPECT_LT(dc.ShapesOf(Kind::Ellipse).size(), 200u);
        if (c.box.top == -720)
            continue; // margins shrink a y-up rectangle the other way
        ExpectInside(dc, c.box);
    }
}

TEST(WellboreDiagram, BubblesInAYUpRectangleClimbTowardsTheLiquidLevel)
{
    Well w = Typical();
    w.gaseous = true;
    CWellboreData data;
    // The top, -720, is greater than the bottom, -5040, so y shrinks on the way down the page,
    // which matches the MM_TWIPS mode set on the dc.
    data.Layout(0, -720, 2880, -5040);
    Apply(data, w);
    CRecordingDC dc;
    dc.SetMapMode(MM_TWIPS);
    data.Draw(&dc);
    const auto ellipses = dc.ShapesOf(Kind::Ellipse);
    ASSERT_FALSE(ellipses.empty());
    // Taken from the same data that did the drawing, so the checks follow its scale instead of
    // fixed positions.
    const int level = data.ToDevice(0, 2000).y;
    const int formation = data.ToDevice(0, 6000).y;
    ASSERT_GT(level, formation) << "y grows upwards";
    const int column = data.ToDevice(15, 0).x;
    // One under the formation, so that a first bubble centred exactly on it passes the strict
    // comparison.
    int previous = formation - 1;
    int count = 0;
    for (const auto& e : ellipses) {
        // Follows the column at x 15 alone; centres from other columns mixed in would upset the
        // comparison with the previous one.
        if ((e.rect.left + e.rect.right - 1) / 2 != column)
            continue;
        const int centre = (e.rect.top + e.rect.bottom - 1) / 2;
        EXPECT_GT(centre, previous);
        // With y upwards the smaller number is the lower edge on the page, and here that is
        // rect.top.
        EXPECT_LE(e.rect.top, level) << "the lower edge stays below the liquid level";
        previous = centre;
        ++count;
    }
    // Without this the test would pass when no ellipse matched the column and the loop had checked
    // nothing.
    EXPECT_GT(count, 3);
}

TEST(WellboreDiagram, ControlStoresTheGeometryAndLaysItselfOut)
{
    CBaseWellboreDgm unplaced;
    // In order: liquid level, oil bottom, formation, tubing depth, casing ID, tubing OD, gas flag
    // and oil share. The control is not attached to a window, yet the values must be stored.
    unplaced.SetGeometry(2000, kMissing, 6000, 5000, 5.5, 2.875, true, kMissing);
    const CWellboreData& early = *unplaced.GetData();
    EXPECT_TRUE(early.GetSetFlag());
    EXPECT_EQ(early.GetOilColumnBottom(), 0);
    EXPECT_EQ(early.GetOilPercent(), 0);
    EXPECT_EQ(early.GetWaterPercent(), 100);
    EXPECT_TRUE(SameRect(early.GetClientRect(), {0, 0, 0, 0})) << "no window to lay out in";

    QWidget window;
    window.resize(160, 280);
    // The window deletes the label as its child. The control is declared after the window and so
    // is destroyed first, while the label still exists.
    auto* label = new QLabel(&window);
    label->setGeometry(10, 10, 120, 240);
    CBaseWellboreDgm dgm;
    dgm.Attach(label);
    // Once attached, the control takes its rectangle from the label in the label's own
    // coordinates: it starts at 0,0 although the label sits at 10,10. A margin of 5 on each side
    // then gives the plot 5..115 by 5..235.
    dgm.SetGeometry(2000, 2500, 6000, 5000, 5.5, 2.875, false, 30);
    const CWellboreData& data = *dgm.GetData();
    EXPECT_TRUE(SameRect(data.GetClientRect(), {0, 0, 120, 240}));
    EXPECT_TRUE(SameRect(data.GetPlotRect(), {5, 5, 115, 235}));
    EXPECT_EQ(data.GetOilPercent(), 30);
    EXPECT_EQ(data.GetWaterPercent(), 70);
    EXPECT_TRUE(data.GetShowOil());
    EXPECT_FALSE(data.GetGaseousColumn());

    apptest::ShowActive(&window);
    dgm.Invalidate();
    const QImage image = label->grab().toImage();
    // x 20 lies between the casing wall at 5 and the tubing at 40, clear of both outlines. The
    // depths fall below the tubing, inside the oil band of 2000 to 2500 ft, and above the liquid
    // level.
    const CPoint water = data.ToDevice(20, 5500);
    const CPoint oil = data.ToDevice(20, 2250);
    const CPoint gas = data.ToDevice(20, 1000);
    EXPECT_EQ(QColor(image.pixel(water.x, water.y)), QColor(0, 0, 255));
    EXPECT_EQ(QColor(image.pixel(oil.x, oil.y)), QColor(125, 125, 125));
    EXPECT_EQ(QColor(image.pixel(gas.x, gas.y)), QColor(Qt::white));
}

TEST(WellboreDiagramPicture, GaseousWellWithAnOilBandRenders)
{
    QImage image(260, 520, QImage::Format_RGB32);
    // Magenta is not a colour of the picture, so a spot the drawing failed to cover stands out.
    image.fill(Qt::magenta);
    CBaseWellboreDgm dgm;
    dgm.SetGeometry(2000, 2600, 6000, 5000, 5.5, 2.875, true, 40);
    CWellboreData& data = *dgm.GetData();
    // There is no window to take a size from, so the rectangle is set by hand to that of the image
    // before drawing.
    data.Layout(0, 0, 260, 520);
    {
        // The block ends the painter before the image is saved and read. The CDC holds a pointer
        // to the painter and, declared after it, goes first.
        QPainter painter(&image);
        CDC dc(&painter);
        dgm.Draw(&dc);
    }
    ASSERT_TRUE(image.save(QString::fromStdString(testsupport::OutputDir() + "/wellbore.png")));

    auto colour = [&](double x, double depth) {
        const CPoint p = data.ToDevice(x, depth);
        return QColor(image.pixel(p.x, p.y));
    };
    EXPECT_EQ(QColor(image.pixel(1, 1)), QColor(Qt::white)) << "the background fills the rectangle";
    // The plot is 250 wide, so x 22 falls on 60, while the bubble columns at 15 and 30 fall near
    // 42 and 80. Bubbles start with a radius of 10, which leaves this spot free.
    EXPECT_EQ(colour(22, 4000), QColor(0, 0, 255)) << "water in the annulus, between bubble columns";
    EXPECT_EQ(colour(22, 2300), QColor(125, 125, 125)) << "oil band";
    EXPECT_EQ(colour(22, 1000), QColor(Qt::white)) << "gas above the level";
    EXPECT_EQ(colour(50, 4000), QColor(Qt::white)) << "inside the tubing";
    // The same x as the check before, but beyond the tubing's end at 5000 ft, where the liquid is
    // no longer covered.
    EXPECT_EQ(colour(50, 5600), QColor(0, 0, 255)) << "below the tubing";
    EXPECT_EQ(colour(5, 3000), QColor(Qt::black)) << "casing wall";
    // x 2 lies left of the casing wall at 5, so only a perforation that reaches through the wall
    // can make this spot black.
    EXPECT_EQ(colour(2, 6000), QColor(Qt::black)) << "perforation outside the wall";
}

} // namespace
