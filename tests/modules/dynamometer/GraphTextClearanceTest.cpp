// Texts of the dynamometer print copies keep clear of each other, of the stroke bars and of the
// window's edge where a report frames the graph, at the size of a page and at a report's
// quarter: a reference line's text at the plot's top goes below its line, two lines close
// together keep their texts apart, the title rises above the bars. Pictures go to
// test-output/dyno_graphs/clear_*.png.
#include "AnalSheetFixture.h"

#include "modules/dynamometer/graphs/power/CCurPwrGraph.h"
#include "modules/dynamometer/graphs/stroke/CLoadTimeGraph.h"
#include "modules/dynamometer/graphs/stroke/COverlayGraph.h"
#include "modules/dynamometer/graphs/stroke/CPumpCardGraph.h"

#include "app/graphs/CExQCGraph.h"
#include "app/graphs/CExQCPage.h"
#include "platform/chart/QCObject.h"

#include <QImage>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The sizes a print copy is looked at: a page-wide picture and a report's quarter.
struct Size {
    int width, height;
};
constexpr Size kSizes[] = {{900, 640}, {430, 260}, {300, 180}};

// Renders the graph's print copy at the size (the picture saved) and hands its chart over.
void Rendered(CBaseGraph& graph, const std::string& name, Size size, const std::function<void(const CExQCGraph&)>& check)
{
    graph.OpenPrintPage();
    const CExQCGraph* chart = graph.GetPrintPage() ? graph.GetPrintPage()->GetChartGraph() : nullptr;
    ASSERT_NE(chart, nullptr);
    const std::filesystem::path dir = std::filesystem::path(testsupport::OutputDir()) / "dyno_graphs";
    std::filesystem::create_directories(dir);
    const std::string picture = "clear_" + name + "_" + std::to_string(size.width) + ".png";
    EXPECT_TRUE(chart->RenderImage(size.width, size.height).save(QString::fromStdString((dir / picture).string())));
    SCOPED_TRACE(picture);
    check(*chart);
    graph.ClosePrintPage();
}

std::vector<const QCObject*> Objects(const CExQCGraph& chart, QCObject::Kind kind)
{
    std::vector<const QCObject*> out;
    for (const auto& o : chart.GetObjects())
        if (o->kind == kind && o->visible)
            out.push_back(o.get());
    return out;
}

const QCObject* TextOf(const CExQCGraph& chart, const std::string& text)
{
    for (const QCObject* o : Objects(chart, QCObject::Kind::Text))
        if (o->text == text)
            return o;
    return nullptr;
}

std::vector<QRectF> Bars(const CExQCGraph& chart)
{
    std::vector<QRectF> out;
    for (const QCObject* o : Objects(chart, QCObject::Kind::Rectangle))
        if (o->filled)
            out.push_back(o->drawn);
    return out;
}

// Every drawn text of the chart, axis labels included, but the one given.
std::vector<QRectF> OtherTexts(const CExQCGraph& chart, const QCObject* but)
{
    std::vector<QRectF> out;
    for (const QCObject* o : Objects(chart, QCObject::Kind::Text))
        if (o != but)
            out.push_back(o->drawn);
    for (const auto& labels : chart.GetLabels())
        out.insert(out.end(), labels->drawn.begin(), labels->drawn.end());
    return out;
}

// The pixel height of the horizontal line at y, as drawn.
double LineAt(const CExQCGraph& chart, double y)
{
    for (const QCObject* o : Objects(chart, QCObject::Kind::Line))
        if (o->y1 == y && o->y2 == y)
            return o->drawn.top();
    ADD_FAILURE() << "no line at " << y;
    return 0.0;
}

bool MeetsAny(const QRectF& box, const std::vector<QRectF>& others)
{
    for (const QRectF& o : others)
        if (box.intersects(o))
            return true;
    return false;
}

using GraphTextClearance = analsheet::Fixture;

// A reference line at the top of the plot (the full-load current at the current's maximum, Fo
// max raising the pump card's range) keeps its point and placement, and its text is drawn
// below the line: clear of the stroke bars, the top y label and the title.
TEST_F(GraphTextClearance, ALineAtThePlotsTopHasItsTextBelowIt)
{
    CDynTestAnalysis& a = OpenRecorded(true);
    a.GetCurrentStroke()->SetPowerDisplay(0);
    CCurPwrGraph current(&a);
    double top = 0.0;
    Rendered(current, "current_top", kSizes[0], [&](const CExQCGraph& chart) {
        double ymin = 0.0, xmin = 0.0, xmax = 0.0;
        chart.GetScale(xmin, ymin, xmax, top);
    });
    Well()->m_pdoFullLoadAmps = top;
    CPumpCardGraph pump(&a);
    struct Case {
        const char* name;
        CBaseGraph* graph;
        const char* text;
    };
    for (const Case& c : {Case{"current_full_load_at_top", &current, "  Full Load Amps"},
                          Case{"pump_card_fo_max", &pump, "  Fo Max"}}) {
        for (const Size& size : kSizes) {
            Rendered(*c.graph, c.name, size, [&](const CExQCGraph& chart) {
                const QCObject* label = TextOf(chart, c.text);
                ASSERT_NE(label, nullptr);
                ASSERT_FALSE(label->drawn.isEmpty());
                EXPECT_EQ(label->placement, 8) << "anchored left-bottom as set";
                EXPECT_GE(label->drawn.top(), LineAt(chart, label->y1) - 1.0) << "below its line";
                EXPECT_FALSE(MeetsAny(label->drawn, Bars(chart)));
                EXPECT_FALSE(MeetsAny(label->drawn, OtherTexts(chart, label)));
                EXPECT_FALSE(label->drawn.intersects(chart.GetTitleRect()));
            });
        }
    }
    // Lower in the plot the text stays above its line.
    Well()->m_pdoFullLoadAmps = top - 5.0;
    Rendered(current, "current_full_load_inside", kSizes[1], [&](const CExQCGraph& chart) {
        const QCObject* label = TextOf(chart, "  Full Load Amps");
        ASSERT_NE(label, nullptr);
        ASSERT_FALSE(label->drawn.isEmpty());
        EXPECT_LE(label->drawn.bottom(), LineAt(chart, top - 5.0) + 1.0) << "above its line";
    });
}

// The title "Load vs Time" goes above the stroke bars, the plot giving up room at its top
// where the window has none above them; the right x labels stay off a report's frame.
TEST_F(GraphTextClearance, TheTitleClearsTheBarsAndTheLabelsTheFrame)
{
    CDynTestAnalysis& a = OpenRecorded(false);
    CLoadTimeGraph load(&a);
    CPumpCardGraph pump(&a);
    for (const Size& size : kSizes) {
        Rendered(load, "load_vs_time", size, [&](const CExQCGraph& chart) {
            const QRectF title = chart.GetTitleRect();
            ASSERT_FALSE(title.isEmpty());
            EXPECT_GE(title.top(), 0.0);
            const std::vector<QRectF> bars = Bars(chart);
            ASSERT_EQ(bars.size(), 2u);
            ASSERT_FALSE(bars[0].isEmpty());
            // Above them, never level with them (a report may play the picture narrower).
            EXPECT_LE(title.bottom(), std::min(bars[0].top(), bars[1].top()));
        });
        Rendered(pump, "pump_card", size, [&](const CExQCGraph& chart) {
            for (const auto& labels : chart.GetLabels()) {
                EXPECT_FALSE(labels->drawn.empty());
                for (const QRectF& box : labels->drawn) {
                    // A quarter of a line's height at least from either edge.
                    EXPECT_GE(box.left(), box.height() / 4);
                    EXPECT_LE(box.right(), size.width - box.height() / 4);
                }
            }
        });
    }
}

// The overlay's "SV  " and "CBE  " on lines a hair apart, either above the other: both keep
// their points and placements and neither text meets the other.
TEST_F(GraphTextClearance, OverlayTextsOfLinesCloseTogetherDoNotMeet)
{
    CDynTestAnalysis& a = OpenRecorded(false);
    const double wrf = a.GetBuoyantRodWeight();
    ASSERT_NE(wrf, kMissingValue);
    ASSERT_TRUE(a.UsesCounterbalanceEffect() || Well()->GetBeamPump().GetCounterbalanceEffect() > 0.0);
    COverlayGraph overlay(&a);
    for (const double apart : {0.05, -0.05, 0.0}) {
        Well()->GetBeamPump().SetCBE(wrf + apart);
        ASSERT_TRUE(a.UsesCounterbalanceEffect());
        for (const Size& size : kSizes) {
            const std::string name = "overlay_sv_cbe_" + std::to_string(static_cast<int>(apart * 100));
            Rendered(overlay, name, size, [&](const CExQCGraph& chart) {
                const QCObject* sv = TextOf(chart, "SV  ");
                const QCObject* cbe = TextOf(chart, "CBE  ");
                ASSERT_NE(sv, nullptr);
                ASSERT_NE(cbe, nullptr);
                ASSERT_FALSE(sv->drawn.isEmpty());
                ASSERT_FALSE(cbe->drawn.isEmpty());
                EXPECT_EQ(sv->placement, 10);
                EXPECT_EQ(cbe->placement, 10);
                EXPECT_DOUBLE_EQ(cbe->y1, wrf + apart);
                EXPECT_FALSE(sv->drawn.intersects(cbe->drawn));
                EXPECT_FALSE(MeetsAny(cbe->drawn, OtherTexts(chart, cbe)));
            });
        }
    }
}

} // namespace
