// The card and torque graphs on a test recorded from the generators, read from their print
// copies (what the printout plays): the combined card's zero-load label and reference lines,
// the stretch lines, the gas-free line beside the movable fillage line, and the torque graph's
// power overlay with its legend. Each print copy goes to a PNG under test-output/dyno_graphs/.
#include "AnalSheetFixture.h"

#include "modules/dynamometer/analysis/CCBETestAnalysis.h"
#include "modules/dynamometer/analysis/CValveTestAnalysis.h"
#include "modules/dynamometer/graphs/stroke/CAnalysisPlotsGraph.h"
#include "modules/dynamometer/graphs/record/CAnnoStrokesGraph.h"
#include "modules/dynamometer/graphs/record/CCBEMethod1Graph.h"
#include "modules/dynamometer/graphs/stroke/CCombinedDynaCardGraph.h"
#include "modules/dynamometer/graphs/power/CCurPwrGraph.h"
#include "modules/dynamometer/graphs/record/CFilteredAccelDataGraph.h"
#include "modules/dynamometer/graphs/stroke/CLoadTimeGraph.h"
#include "modules/dynamometer/graphs/stroke/COverlayGraph.h"
#include "modules/dynamometer/graphs/stroke/CPermisableLoadGraph.h"
#include "modules/dynamometer/graphs/record/CPositionDataGraph.h"
#include "modules/dynamometer/graphs/stroke/CPumpCardGraph.h"
#include "modules/dynamometer/graphs/stroke/CSurfaceCardGraph.h"
#include "modules/dynamometer/graphs/stroke/CTorqueGraph.h"
#include "modules/dynamometer/graphs/record/CValveGraph.h"
#include "modules/dynamometer/graphs/record/CVelocityDataGraph.h"
#include "modules/dynamometer/graphs/stroke/CWSheetPumpCardGraph.h"
#include "modules/dynamometer/graphs/stroke/PlotChannels.h"
#include "modules/dynamometer/power/analysis/CPwrTestAnalysis.h"

#include "app/graphs/CExQCGraph.h"
#include "app/graphs/CExQCPage.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CSensor.h"
#include "model/test/CTest.h"
#include "platform/chart/QCObject.h"
#include "platform/chart/QCPlot.h"
#include "platform/chart/QCScale.h"
#include "platform/chart/QCStaticData.h"
#include "platform/ui/windows/CWnd.h"

#include <QImage>

#include <climits>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace {

using analsheet::Record;

// A graph's print copy, open while the probe lives.
class PrintCopy {
public:
    // Opens the print page at once and saves its chart as a picture before a test reads it. The
    // reading methods below look at the chart of this open page, so the graph has to outlive the
    // copy; tests declare the graph first for that reason.
    PrintCopy(CBaseGraph& graph, const std::string& picture) : m_graph(graph)
    {
        m_graph.OpenPrintPage();
        // A graph that gives no print page leaves the chart null. The methods below then answer
        // with null, zero or an empty list, so a test asserts Chart() where a missing page must
        // stop it before it follows pointers.
        m_chart = m_graph.GetPrintPage() ? m_graph.GetPrintPage()->GetChartGraph() : nullptr;
        if (m_chart) {
            // The directory is made on first use, and a later picture of the same name replaces
            // the earlier one.
            const std::filesystem::path dir = std::filesystem::path(testsupport::OutputDir()) / "dyno_graphs";
            std::filesystem::create_directories(dir);
            // A failed save is reported with EXPECT, because ASSERT returns from the function and
            // cannot be used in a constructor. The test still goes on to check the objects.
            EXPECT_TRUE(m_chart->RenderImage(900, 640).save(QString::fromStdString((dir / picture).string())));
        }
    }
    // Closing the page ends the use of every pointer taken from this copy, so tests don't keep
    // them beyond its scope.
    ~PrintCopy() { m_graph.ClosePrintPage(); }
    // Copying is off because two copies would both close the one page of the graph.
    PrintCopy(const PrintCopy&) = delete;
    PrintCopy& operator=(const PrintCopy&) = delete;

    const CExQCGraph* Chart() const { return m_chart; }
    // Returns the objects in the chart's own order, which the stroke boundary test relies on when
    // it pairs the n-th line with the n-th boundary. The pointers are borrowed from the chart.
    std::vector<const QCObject*> Of(QCObject::Kind kind) const
    {
        std::vector<const QCObject*> out;
        if (m_chart)
            for (const auto& o : m_chart->GetObjects())
                if (o->kind == kind)
                    out.push_back(o.get());
        return out;
    }
    // The whole text must match, leading spaces included: the combined card writes " Fo Max" with
    // one space and the pump card "  Fo Max" with two. With duplicates the first in chart order is
    // returned, so a text that occurs twice needs a search by position as well.
    const QCObject* Text(const std::string& text) const
    {
        for (const QCObject* o : Of(QCObject::Kind::Text))
            if (o->text == text)
                return o;
        return nullptr;
    }
    // The line from (x1, y1) to (x2, y2), to a thousandth.
    const QCObject* Line(double x1, double y1, double x2, double y2) const
    {
        // The ends are compared in order, so a line drawn from right to left does not match its
        // left-to-right description. An end at 10.0004 matches 10.0, one at 10.002 does not.
        for (const QCObject* o : Of(QCObject::Kind::Line))
            if (std::abs(o->x1 - x1) < 1e-3 && std::abs(o->y1 - y1) < 1e-3 && std::abs(o->x2 - x2) < 1e-3 &&
                std::abs(o->y2 - y2) < 1e-3)
                return o;
        return nullptr;
    }
    size_t Plots() const { return m_chart ? m_chart->GetPlots().size() : 0; }
    // The title of the first axis of the direction (0 x, 1 y).
    std::string AxisTitle(int direction) const
    {
        // No axis and an axis without a title both give an empty string. A test that expects an
        // empty title therefore also asserts that Axis() is not null.
        if (m_chart)
            for (const auto& axis : m_chart->GetAxes())
                if (axis->direction == direction)
                    return axis->title;
        return {};
    }
    // The axis leads to its scale, from which the tests take the plotted range in both directions.
    const QCAxis* Axis(int direction) const
    {
        if (m_chart)
            for (const auto& axis : m_chart->GetAxes())
                if (axis->direction == direction)
                    return axis.get();
        return nullptr;
    }

private:
    CBaseGraph& m_graph;
    // Borrowed from the print page and null when there is none; the destructor closes the page and
    // does not delete the chart.
    const CExQCGraph* m_chart = nullptr;
};

// Shared base of the graph tests. It adds a short way to open the recorded test; the session,
// well, preferences and sheet come from the base fixture.
class DynGraphs : public analsheet::Fixture {
protected:
    // With power set, the recording is asked to carry power as well. Tests that need it still
    // assert that the stroke has it before they go on.
    CDynTestAnalysis& Open(bool power = false) { return OpenRecorded(power); }
};

TEST_F(DynGraphs, CombinedCardLabelsTheShorterStrokeOnTheZeroLine)
{
    CDynTestAnalysis& a = Open();
    // The switch is set before the graph is made and printed, so the print copy already shows it.
    m_prefs->SetZeroLoad(1);
    CCombinedDynaCardGraph graph(&a);
    PrintCopy copy(graph, "combined_card_zero_load.png");
    ASSERT_NE(copy.Chart(), nullptr);
    const CStrokeAnalysis* s = a.GetCurrentStroke();
    // The plunger's stroke comes from the current stroke, the rod's from the surface extremes of
    // the whole analysis.
    const double plunger = s->GetHighestDownholePosition(), rod = a.GetSurfaceExtremes().highPosition;
    // This fixes which stroke is the shorter one. If the plunger travelled further, the label
    // would belong to the rod and the checks below would look for the wrong text.
    ASSERT_LT(plunger, rod) << "the rods stretch: the plunger travels less";
    char label[32];
    // The text has one decimal while its place keeps full precision: a plunger stroke of 87.34 is
    // labelled "87.3" but stands at 87.34.
    std::snprintf(label, sizeof label, "%.1f", plunger);
    const QCObject* text = copy.Text(label);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->placement, 6) << "centre-top";
    EXPECT_DOUBLE_EQ(text->x1, plunger);
    EXPECT_DOUBLE_EQ(text->y1, 0.0);
    // The zero line starts at the lower of the two cards' lowest positions, cut toward zero: -1.6
    // gives -1 and 2.9 gives 2.
    const double xmin = copy.Chart()->GetPlots().empty() ? 0.0 : std::trunc(std::min(a.GetSurfaceExtremes().lowPosition,
                                                                                        a.GetPumpExtremes().lowPosition));
    EXPECT_NE(copy.Line(xmin, 0.0, rod, 0.0), nullptr) << "the zero line to the longer stroke";
    bool bottomTick = false;
    // The tick is a vertical line, drawn upward, with both ends below zero. Requiring the upper
    // end to stay under zero keeps a line that crosses the card from passing for it. The position
    // is compared exactly, as the label's stroke value is used unchanged.
    for (const QCObject* o : copy.Of(QCObject::Kind::Line))
        bottomTick |= o->x1 == plunger && o->x2 == plunger && o->y1 < 0.0 && o->y2 > o->y1 && o->y2 < 0.0;
    EXPECT_TRUE(bottomTick) << "the shorter stroke marked on the bottom axis";
    // This test does not touch the Fo max switch, so the text also shows that the line is on by
    // default.
    EXPECT_NE(copy.Text(" Fo Max"), nullptr);
    EXPECT_EQ(copy.Text(" Wrf"), nullptr) << "Wrf is off by default";
    // One series for the surface card and one for the pump card; reference lines are chart objects
    // and are not counted here.
    EXPECT_EQ(copy.Plots(), 2u);
}

TEST_F(DynGraphs, ReferenceLinesFollowTheirSwitches)
{
    CDynTestAnalysis& a = Open();
    // Both rod weight switches stay on for the rest of the test, which the last check relies on.
    m_prefs->SetWrf(1);
    m_prefs->SetWrfPlusFo(1);
    {
        // The inner scope closes the page and drops the graph before the analysis is changed
        // below.
        CCombinedDynaCardGraph graph(&a);
        PrintCopy copy(graph, "combined_card_wrf.png");
        ASSERT_NE(copy.Text(" Wrf"), nullptr);
        ASSERT_NE(copy.Text(" Wrf + Fo Max"), nullptr);
        // The rod weight is used as it comes, already in the axis unit, whereas the Fo and stroke
        // loads in these tests are divided by 1000 first.
        EXPECT_DOUBLE_EQ(copy.Text(" Wrf")->y1, a.GetBuoyantRodWeight());
        EXPECT_EQ(copy.Text(" Wrf")->placement, 8) << "left-bottom";
        EXPECT_EQ(copy.Text("Kr"), nullptr) << "no stretch line unless asked for";
    }
    // The rod-stretch line on the surface card: "Kr", or "Kr & Kt" with the tubing's stretch.
    a.SetStretchOnSurfaceCard(1);
    // The same analysis is used for both passes, first with the tubing anchored and then
    // unanchored.
    for (int unanchored : {0, 1}) {
        a.SetTubingUnanchored(unanchored);
        // The tubing constant is worked out again after the flag changes and before the graph is
        // made, so the line does not use the stretch of the previous pass.
        a.CalcTubingStretchConstant();
        CSurfaceCardGraph graph(&a);
        PrintCopy copy(graph, unanchored ? "surface_card_kr_kt.png" : "surface_card_kr.png");
        ASSERT_GT(a.GetKr(), 0.0);
        const QCObject* label = copy.Text(unanchored ? "Kr & Kt" : "Kr");
        ASSERT_NE(label, nullptr) << unanchored;
        EXPECT_EQ(label->placement, 10) << "right-bottom at the end";
        // The line has slope Kr and runs through the mean point before the peak, so its load at
        // position 0 is the mean load less Kr times the mean position. With 12000 lb, 100 lb/in
        // and 20 in that is 12000 - 2000 = 10000 lb, or 10 on the K-lbs axis. The far end is taken
        // from the label, which stands there.
        EXPECT_NE(copy.Line(0.0, (a.GetCurrentStroke()->GetMeanLoadBeforePeak() -
                                  a.GetKr() * a.GetCurrentStroke()->GetMeanPositionBeforePeak()) / 1000.0,
                            label->x1, label->y1),
                  nullptr);
    }
    // With the stretch switched off again the label must go while " Wrf", still switched on,
    // remains. This shows that the two do not depend on each other.
    a.SetStretchOnSurfaceCard(0);
    CSurfaceCardGraph plain(&a);
    PrintCopy copy(plain, "surface_card_wrf.png");
    EXPECT_EQ(copy.Text("Kr"), nullptr);
    EXPECT_NE(copy.Text(" Wrf"), nullptr);
}

TEST_F(DynGraphs, PumpCardGasFreeLineStaysWhenTheFillageLineMoves)
{
    CDynTestAnalysis& a = Open();
    CStrokeAnalysis* s = a.GetCurrentStroke();
    // Kept as a plain value, because the stroke's own fillage position is stepped later and the
    // old one is needed for comparison.
    const double fillage = s->GetFillagePosition();
    ASSERT_NE(fillage, kMissingValue);
    {
        // The first graph is made with the switches untouched, to show what the pump card draws
        // before gas-free and tubing stretch are asked for.
        CPumpCardGraph graph(&a);
        PrintCopy copy(graph, "pump_card_default.png");
        EXPECT_NE(copy.Text("  Fo Max"), nullptr);
        EXPECT_EQ(copy.Text("Kt"), nullptr);
        // A vertical line has equal x at both ends, and each such comparison adds one to the
        // count. Horizontal reference lines such as Fo max are left out of it.
        size_t vertical = 0;
        for (const QCObject* o : copy.Of(QCObject::Kind::Line))
            vertical += o->x1 == o->x2;
        EXPECT_EQ(vertical, 1u) << "the fillage line alone";
    }
    m_prefs->SetGasFree(1);
    m_prefs->SetAdvAnalysis(1);
    // An unanchored tubing and its two diameters are set before the constant is calculated. The
    // assertion that Kt is positive also guards the division by it at the end of the test.
    a.SetTubingUnanchored(1);
    Well()->m_pdoTbgOD = 2.875;
    Well()->m_pdoTbgID = 2.441;
    a.CalcTubingStretchConstant();
    ASSERT_GT(a.GetKt(), 0.0);
    // The line stands at the stroke's effective plunger stroke.
    const double gasFree = s->GetEffectivePlungerStroke();
    ASSERT_NE(gasFree, kMissingValue);
    // The gas-free line is found below by its position alone. If both lines stood at the same
    // place, the search could return the fillage line instead.
    ASSERT_NE(gasFree, fillage);
    // This part needs a created graph and not just a print copy, because the fillage line is moved
    // on a live chart. The parent is declared before the graph and so outlives it.
    CWnd parent;
    parent.Own(new QWidget);
    parent.GetWidget()->resize(700, 500);
    CPumpCardGraph graph(&a);
    ASSERT_TRUE(graph.Create(&parent));
    ASSERT_NE(graph.GetFillageLine(), nullptr);
    // Both ends must lie exactly at the gas-free position. The pointer is read again after the
    // move, so the move has to change the fillage line in place and leave the other objects where
    // they are.
    const QCObject* red = nullptr;
    for (const auto& o : graph.GetChart()->GetObjects())
        if (o->kind == QCObject::Kind::Line && o->x1 == gasFree && o->x2 == gasFree)
            red = o.get();
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->line.colour, 4) << "red";
    // Stepping changes the stroke's value only; the line on the chart follows when MoveFillageLine
    // is called.
    s->StepPumpFillage(-1);
    graph.MoveFillageLine();
    EXPECT_NE(graph.GetFillageLine()->x1, fillage);
    EXPECT_EQ(red->x1, gasFree) << "the gas-free line stays";
    PrintCopy copy(graph, "pump_card_gas_free_kt.png");
    ASSERT_NE(copy.Text("Kt"), nullptr);
    // The tubing stretch line reaches the Fo max load at a stretch of load over constant: 4000 lb
    // at 200 lb/in gives 20 in. Both values are in pounds here, so nothing is divided by 1000.
    EXPECT_NEAR(copy.Text("Kt")->x1, a.GetFoMax() / a.GetKt(), 1e-9);
}

TEST_F(DynGraphs, ExistingTorqueOverlaysThePowerTorqueWithALegend)
{
    CDynTestAnalysis& a = Open(true);
    CStrokeAnalysis* s = a.GetCurrentStroke();
    ASSERT_TRUE(s->HasPowerData());
    CPwrTestAnalysis* power = s->GetPowerAnalysis();
    ASSERT_NE(power, nullptr);
    // The power analysis has to be calculated before the graphs are made, since the overlay is
    // drawn from its measured torque. The count is asserted so that a missing legend cannot be
    // blamed on missing data.
    power->Calculate(1);
    ASSERT_GT(power->GetMeasuredTorqueCount(), 0);
    // One combination of torque mode and overlay switch. The legend flag also gives the number of
    // series: two with the legend, one without.
    struct Case {
        int mode, overlay;
        bool legend;
        const char* picture;
    };
    // The third case turns the overlay on for the balanced torque and expects no change, so the
    // overlay belongs to the existing torque alone.
    for (const Case& c : {Case{CTorqueGraph::kExisting, 1, true, "torque_existing_power.png"},
                          Case{CTorqueGraph::kExisting, 0, false, "torque_existing.png"},
                          Case{CTorqueGraph::kBalanced, 1, false, "torque_balanced.png"}}) {
        SCOPED_TRACE(c.picture);
        // The switch is stored in the analysis shared by the cases, so it is set in each pass and
        // does not carry over.
        a.SetOverlayPower(c.overlay);
        CTorqueGraph graph(&a, c.mode);
        PrintCopy copy(graph, c.picture);
        ASSERT_NE(copy.Chart(), nullptr);
        EXPECT_EQ(copy.Plots(), c.legend ? 2u : 1u);
        EXPECT_EQ(copy.Text("Mechanical") != nullptr, c.legend);
        EXPECT_EQ(copy.Text("Power") != nullptr, c.legend);
        // The text is looked up again only where the legend is expected; in the other cases there
        // is no object to read.
        if (c.legend) {
            EXPECT_EQ(copy.Text("Power")->placement, 0) << "left-top";
        }
    }
}

TEST_F(DynGraphs, ProcessedDataGraphsMarkUpTo25StrokeBoundaries)
{
    // Recording length, strokes a minute, and whether the boundaries are expected to be marked.
    struct Case {
        double seconds, spm;
        bool marked;
        const char* picture;
    };
    // Eight strokes a minute for a minute; twelve for three minutes gives more than 25 boundaries.
    for (const Case& c : {Case{60.0, 8.0, true, "position_data.png"}, Case{180.0, 12.0, false, "position_data_long.png"}}) {
        SCOPED_TRACE(c.picture);
        // The length and rate differ from case to case, so each pass saves its own record, recalls
        // it and opens a sheet on it.
        Record r;
        r.seconds = c.seconds;
        r.spm = c.spm;
        Recall(SaveTest(r));
        OpenSheet();
        CDynTestAnalysis& a = *m_sheet->GetDynAnalysis();
        const int boundaries = a.GetBoundaryCount();
        // Ties the expectation to the record: 60 seconds at 8 a minute is about 8 strokes, within
        // the limit, while 180 seconds at 12 a minute is about 36, beyond it. If the fixture's
        // record changed, this would fail before the marks are checked.
        ASSERT_EQ(boundaries <= 25, c.marked) << boundaries;
        CPositionDataGraph graph(&a);
        PrintCopy copy(graph, c.picture);
        ASSERT_NE(copy.Chart(), nullptr);
        // Whole steps of 4 to 8 divisions around the record's positions.
        const QCScale& scale = *copy.Chart()->GetScales().front();
        // The second axis in the chart's list is the value axis, so this test depends on the order
        // in which the graph adds them.
        const QCAxis& y = *copy.Chart()->GetAxes()[1];
        // The range divided by the tick gives the number of steps: 0 to 150 with a tick of 25 is
        // 6. Comparing it with its rounded value shows that the range ends on a tick.
        const double divisions = (scale.ymax - scale.ymin) / y.tick;
        EXPECT_NEAR(divisions, std::round(divisions), 1e-9);
        EXPECT_GE(divisions, 4.0);
        EXPECT_LE(divisions, 8.0);
        EXPECT_LE(scale.ymin, 0.0);
        EXPECT_GE(scale.ymax, a.GetSurfaceExtremes().highPosition);
        EXPECT_EQ(scale.xmin, 0.0);
        // The x axis counts samples from 0 here, so the last one has the index count - 1.
        EXPECT_GE(scale.xmax, a.GetAnalysedSampleCount() - 1);
        // Green boundary lines over the whole y range, numbered between them above the plot.
        std::vector<const QCObject*> marks;
        for (const QCObject* o : copy.Of(QCObject::Kind::Line))
            if (o->line.colour == 2)
                marks.push_back(o);
        // Marking is all or nothing: a record with more than 25 boundaries gets no lines at all,
        // not the first 25.
        EXPECT_EQ(marks.size(), c.marked ? static_cast<size_t>(boundaries) : 0u);
        for (size_t i = 0; i < marks.size(); ++i) {
            // The boundary's sample number is used as x without conversion, so an exact comparison
            // holds. The acceleration graph further down converts it to seconds instead.
            EXPECT_EQ(marks[i]->x1, a.GetBoundary(static_cast<int>(i)));
            EXPECT_EQ(marks[i]->y1, scale.ymin);
            EXPECT_EQ(marks[i]->y2, scale.ymax);
            EXPECT_TRUE(marks[i]->line.keepInPrint) << "green in print too";
        }
        // Numbers stand between neighbouring boundaries, so there is one fewer than there are
        // lines: 9 boundaries give the numbers 1 to 8. Without marks the loop does not run.
        for (int k = 1; c.marked && k < std::min(boundaries, 25); ++k) {
            const QCObject* number = copy.Text(std::to_string(k));
            ASSERT_NE(number, nullptr) << k;
            // Number 1 lies halfway between boundaries 0 and 1; with these at samples 100 and 300
            // it stands at 200.
            EXPECT_DOUBLE_EQ(number->x1, (a.GetBoundary(k - 1) + a.GetBoundary(k)) / 2.0);
            // A tenth of the range above the top edge: for a range of 0 to 150 the numbers stand
            // at 165, outside the curve.
            EXPECT_DOUBLE_EQ(number->y1, scale.ymin + 1.1 * (scale.ymax - scale.ymin));
            EXPECT_EQ(number->placement, 6);
        }
        // The plot runs to the end of the record, not past it.
        ASSERT_FALSE(copy.Chart()->GetPlots().empty());
        EXPECT_EQ(copy.Chart()->GetPlots().back()->data->GetCount(), a.GetAnalysedSampleCount());
        // The sheet is closed before the next pass recalls another record.
        CloseSheet();
    }
}

TEST_F(DynGraphs, AccelerationInEngineeringUnitsIsCentredOnOneG)
{
    CDynTestAnalysis& a = Open();
    // The raw channel is taken from the card's data by name and handed to the graph, which plots
    // that one channel.
    CChannel* accel = a.GetTest()->FindAcqSet("DYNA")->FindChannel("ACCEL");
    ASSERT_NE(accel, nullptr);
    CAnnoStrokesGraph graph(&a, accel);
    // The flag is set after construction and before the print page is opened, which is when the
    // chart is made.
    graph.m_bEngineeringUnits = 1;
    PrintCopy copy(graph, "accel_in_g.png");
    ASSERT_NE(copy.Chart(), nullptr);
    // The series is taken from the end of the plot list.
    const QCStaticData* data = copy.Chart()->GetPlots().back()->data;
    double mean = 0.0;
    for (int i = 0; i < data->GetCount(); ++i)
        mean += data->GetY()[i];
    // An accelerometer at rest reads one g, so the plotted values must average 1. The check covers
    // the conversion and its offset together, because a wrong offset moves the mean while leaving
    // the shape unchanged.
    EXPECT_NEAR(mean / data->GetCount(), 1.0, 1e-9);
    // All axes are searched, so the check does not depend on the order in which the graph adds
    // them.
    bool titled = false;
    for (const auto& axis : copy.Chart()->GetAxes())
        titled |= axis->title == "ACCEL ( G )";
    EXPECT_TRUE(titled);
    // Marks in seconds on this graph: the boundary's sample over the channel's rate.
    const QCObject* first = nullptr;
    // Colour 2 is the green of the boundary lines, and the first one in chart order is kept for
    // comparison with boundary 0.
    for (const QCObject* o : copy.Of(QCObject::Kind::Line))
        if (o->line.colour == 2 && !first)
            first = o;
    ASSERT_NE(first, nullptr);
    // A boundary at sample 60 of a channel with 30 samples a second is drawn at 2 seconds.
    EXPECT_DOUBLE_EQ(first->x1, a.GetBoundary(0) / accel->GetSampleRate());
}

// Every graph class on a test recorded with power and current: its print copy's titles, whole
// steps of the stated divisions on its value axis around everything it plots, a time axis
// ticked at its two ends only where the class says so, and every series black on paper.
TEST_F(DynGraphs, EachGraphTitlesItsPrintCopyAndRangesItsValuesInWholeSteps)
{
    CDynTestAnalysis& a = Open(true);
    CStrokeAnalysis* s = a.GetCurrentStroke();
    // The table holds rows for both current and power, so the recording must carry both or those
    // rows would show only their notes.
    ASSERT_TRUE(s->HasCurrentData());
    ASSERT_TRUE(s->HasPowerData());
    s->GetPowerAnalysis()->Calculate(1);
    CChannel* load = a.GetTest()->FindAcqSet("DYNA")->FindChannel("LOAD");
    ASSERT_NE(load, nullptr);
    using Make = std::function<std::unique_ptr<CBaseGraph>()>;
    // One row for each graph, with what its print copy should show. The two last members have
    // defaults, so most rows leave them out.
    struct Case {
        const char* picture;
        // The row holds a function and not a finished graph, so the graph is built after the row's
        // display mode has been set.
        Make make;
        const char *title, *xTitle, *yTitle;
        int fewest, most; // divisions of the value axis
        bool xSpan;       // the x axis ticked at its two ends
        int powerDisplay = 0;
        // The main series lies inside the range (the permissible-load graph centres its range
        // between the card and the balanced curve, so either may run out of it).
        bool holdsSeries = true;
    };
    // A named function for the one graph that takes a channel besides the analysis.
    const auto anno = [&] { return std::make_unique<CAnnoStrokesGraph>(&a, load); };
    // The table keeps only a pointer to this text. It therefore needs a named string that lives as
    // long as the table and is not changed meanwhile; a temporary would be gone before the loop
    // reads it.
    const std::string loadTitle = "LOAD (" + load->GetSignalUnits() + ")";
    // The limits differ from graph to graph, from 3 to 7 divisions for the pump cards and 6 to 10
    // for the combined card. The current and power rows use the same graph class and differ in the
    // display mode, 0 and 1.
    const Case cases[] = {
        {"surface_card.png", [&] { return std::make_unique<CSurfaceCardGraph>(&a); }, "Surface Card",
         "Polished Rod Position (in)", "Load (K-lbs)", 4, 6, true},
        {"pump_card.png", [&] { return std::make_unique<CPumpCardGraph>(&a); }, "Pump Card", "Pump Position (in)",
         "Load (K-lbs)", 3, 7, true},
        {"combined_card.png", [&] { return std::make_unique<CCombinedDynaCardGraph>(&a); }, "Surface and Pump Cards",
         "Position (in)", "Load (K-lbs)", 6, 10, true},
        {"worksheet_pump_card.png", [&] { return std::make_unique<CWSheetPumpCardGraph>(&a); }, "Pump Card",
         "Pump Position (in)", "Load (K-lbs)", 3, 7, true},
        {"overlay.png", [&] { return std::make_unique<COverlayGraph>(&a); }, "Surface Card Overlay", "Position (in)",
         "Load (K-lbs)", 4, 8, true},
        {"load_vs_time.png", [&] { return std::make_unique<CLoadTimeGraph>(&a); }, "Load vs Time", "", "Load (K-lbs)", 4,
         6, true},
        {"permissible_load.png", [&] { return std::make_unique<CPermisableLoadGraph>(&a); }, "Permissable Load",
         "Polished Rod Position (in)", "Load (K-lbs)", 4, 6, true, 0, false},
        {"current.png", [&] { return std::make_unique<CCurPwrGraph>(&a); }, "", "", "Current (Amps)", 4, 6, true, 0},
        {"power.png", [&] { return std::make_unique<CCurPwrGraph>(&a); }, "", "", "Power (KW)", 4, 6, true, 1},
        {"torque_balanced_titles.png", [&] { return std::make_unique<CTorqueGraph>(&a, CTorqueGraph::kBalanced); },
         "Net Torque Balanced", "", "Torque (K-in-lbs)", 4, 6, true},
        {"load_channel.png", anno, "", "Time (Seconds)", loadTitle.c_str(), 4, 8, false},
        {"filtered_accel.png", [&] { return std::make_unique<CFilteredAccelDataGraph>(&a); }, "", "",
         "Filtered Acceleration", 4, 8, false},
        {"velocity_data.png", [&] { return std::make_unique<CVelocityDataGraph>(&a); }, "", "", "Velocity (in/sec)", 4, 8,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        // The mode is stored in the shared stroke, so it is written for every row; otherwise the
        // power row would change the rows after it.
        s->SetPowerDisplay(c.powerDisplay);
        std::unique_ptr<CBaseGraph> graph = c.make();
        PrintCopy copy(*graph, c.picture);
        ASSERT_NE(copy.Chart(), nullptr);
        // The first series is read below, which needs at least one.
        ASSERT_GT(copy.Plots(), 0u);
        EXPECT_EQ(copy.Chart()->GetGraphTitle(), c.title);
        EXPECT_EQ(copy.AxisTitle(0), c.xTitle);
        EXPECT_EQ(copy.AxisTitle(1), c.yTitle);
        const QCAxis* x = copy.Axis(0);
        const QCAxis* y = copy.Axis(1);
        ASSERT_NE(x, nullptr);
        ASSERT_NE(y, nullptr);
        // The value axis's scale also holds the x range, so it serves the checks on both axes.
        const QCScale& scale = *y->scale;
        const double divisions = (scale.ymax - scale.ymin) / y->tick;
        // The count may come out as 3.9999999999 for 4. It is first shown to be whole within 1e-9
        // and then rounded before it is held against the limits.
        EXPECT_NEAR(divisions, std::round(divisions), 1e-9);
        EXPECT_GE(std::round(divisions), c.fewest);
        EXPECT_LE(std::round(divisions), c.most);
        // A tick as long as the axis leaves marks at the two ends only. Otherwise the x range must
        // be a whole number of ticks. Half is added before the remainder is taken, so 5.9999999999
        // and 6.0000000001 both land near 0.5; without it they would give almost 1 and almost 0.
        if (c.xSpan)
            EXPECT_DOUBLE_EQ(x->tick, scale.xmax - scale.xmin);
        else
            EXPECT_NEAR(std::fmod((scale.xmax - scale.xmin) / x->tick + 0.5, 1.0), 0.5, 1e-9);
        // The first series is taken as the main one; later ones, such as a second card or a curve,
        // are not held to the range.
        const QCPlot& main = *copy.Chart()->GetPlots().front();
        double low = 0.0, high = 0.0;
        main.data->GetYRange(low, high);
        // The allowance grows with the range, so rounding at its edge does not fail a curve that
        // just touches it: a range of 20 allows 2e-8.
        const double slack = 1e-9 * (scale.ymax - scale.ymin);
        if (c.holdsSeries) {
            EXPECT_GE(low, scale.ymin - slack);
            EXPECT_LE(high, scale.ymax + slack);
        }
        // A series may have another colour number only when it is marked to keep it in print.
        for (const auto& plot : copy.Chart()->GetPlots())
            EXPECT_TRUE(plot->line.colour == 0 || plot->line.keepInPrint) << "colour " << plot->line.colour;
    }
}

// Where a graph has nothing to show: a stroke missing from the list, a record without the
// channel, an analysis with no strokes at all. The graph writes its note where the class says
// (or stays empty) and reads nothing it does not have.
TEST_F(DynGraphs, AGraphWithoutItsDataWritesItsNoteAndReadsNothingAbsent)
{
    CDynTestAnalysis& recorded = Open();
    // These analyses are made without a session or sheet and hold no strokes or record, which is
    // the barest input a graph can be given.
    CDynTestAnalysis empty;
    CCBETestAnalysis noCbe;
    CValveTestAnalysis noValve;
    using Make = std::function<std::unique_ptr<CBaseGraph>(CDynTestAnalysis*)>;
    // What a graph shows without its data: no objects at all, or one note at the given x and at a
    // height of 0.5.
    struct Case {
        const char* picture;
        Make make;
        const char* note; // null: an empty chart
        double x;
    };
    // Kept under a name because the loop also compares against it to decide which rows lose their
    // data.
    const char* torqueNote = "Existing Torque Calculation Not Possible without CBE or CBM!";
    // The functions take the analysis as a parameter, as each row runs twice, with the empty
    // analysis and with the recorded one. The raw channel graph is given a null channel both
    // times.
    const Case cases[] = {
        {"none_surface_card.png", [](CDynTestAnalysis* a) { return std::make_unique<CSurfaceCardGraph>(a); }, nullptr, 0},
        {"none_pump_card.png", [](CDynTestAnalysis* a) { return std::make_unique<CPumpCardGraph>(a); }, nullptr, 0},
        {"none_combined_card.png", [](CDynTestAnalysis* a) { return std::make_unique<CCombinedDynaCardGraph>(a); },
         nullptr, 0},
        {"none_worksheet_card.png", [](CDynTestAnalysis* a) { return std::make_unique<CWSheetPumpCardGraph>(a); },
         nullptr, 0},
        {"none_load_vs_time.png", [](CDynTestAnalysis* a) { return std::make_unique<CLoadTimeGraph>(a); }, nullptr, 0},
        {"none_permissible.png", [](CDynTestAnalysis* a) { return std::make_unique<CPermisableLoadGraph>(a); }, nullptr,
         0},
        {"none_plots.png", [](CDynTestAnalysis* a) { return std::make_unique<CAnalysisPlotsGraph>(a, nullptr); }, nullptr,
         0},
        {"none_current.png", [](CDynTestAnalysis* a) { return std::make_unique<CCurPwrGraph>(a); },
         "NO CURRENT DATA AVAILABLE", 0.15},
        {"none_torque.png", [](CDynTestAnalysis* a) { return std::make_unique<CTorqueGraph>(a, CTorqueGraph::kBalanced); },
         torqueNote, 0.03},
        {"none_raw.png", [](CDynTestAnalysis* a) { return std::make_unique<CAnnoStrokesGraph>(a, nullptr); },
         "NO DATA AVAILABLE", 0.35},
        {"none_position.png", [](CDynTestAnalysis* a) { return std::make_unique<CPositionDataGraph>(a); },
         "NO DATA AVAILABLE", 0.35},
        {"none_velocity.png", [](CDynTestAnalysis* a) { return std::make_unique<CVelocityDataGraph>(a); },
         "NO DATA AVAILABLE", 0.35},
        {"none_filtered.png", [](CDynTestAnalysis* a) { return std::make_unique<CFilteredAccelDataGraph>(a); },
         "NO DATA AVAILABLE", 0.35},
        {"none_overlay.png", [](CDynTestAnalysis* a) { return std::make_unique<COverlayGraph>(a); },
         "NO STROKES AVAILABLE", 0.15},
    };
    // The recorded analysis pointing past its stroke list has no current stroke; the processed
    // data and the overlay still have the record and its strokes.
    recorded.SetCurrentStrokeIndex(recorded.GetStrokeCount() + 3);
    // An index past the end of the list must give no current stroke and not the last one; the
    // second pass rests on this.
    ASSERT_EQ(recorded.GetCurrentStroke(), nullptr);
    for (CDynTestAnalysis* analysis : {&empty, &recorded}) {
        for (const Case& c : cases) {
            // On the recorded analysis the position, velocity, filtered acceleration and overlay
            // graphs still draw. The rows for current, torque and the null channel do not, nor do
            // those without a note. The null test comes before the strings are built, and strings
            // are used because comparing the pointers would compare addresses and not the words.
            const bool stillDrawn = analysis == &recorded && c.note && std::string(c.note) != "NO CURRENT DATA AVAILABLE" &&
                                    std::string(c.note) != torqueNote && std::string(c.picture) != "none_raw.png";
            SCOPED_TRACE(std::string(c.picture) + (analysis == &empty ? " (no strokes)" : " (no current stroke)"));
            std::unique_ptr<CBaseGraph> graph = c.make(analysis);
            // The second pass adds a prefix, so its pictures don't replace those of the first.
            PrintCopy copy(*graph, analysis == &empty ? c.picture : (std::string("nostroke_") + c.picture).c_str());
            ASSERT_NE(copy.Chart(), nullptr);
            // Notes are a separate kind of object from texts placed in plot coordinates, so Text()
            // would not find them.
            const std::vector<const QCObject*> notes = copy.Of(QCObject::Kind::PageText);
            if (stillDrawn) {
                EXPECT_TRUE(notes.empty());
                EXPECT_GT(copy.Plots(), 0u);
                continue;
            }
            // Without its data a graph adds neither series nor axes, whether or not it writes a
            // note.
            EXPECT_EQ(copy.Plots(), 0u);
            EXPECT_TRUE(copy.Chart()->GetAxes().empty());
            if (!c.note) {
                EXPECT_TRUE(notes.empty());
                EXPECT_TRUE(copy.Chart()->GetObjects().empty());
                continue;
            }
            // Asserted and not merely expected, because the first note is read next.
            ASSERT_EQ(notes.size(), 1u);
            EXPECT_EQ(notes[0]->text, c.note);
            EXPECT_DOUBLE_EQ(notes[0]->x1, c.x);
            EXPECT_DOUBLE_EQ(notes[0]->y1, 0.5);
            EXPECT_EQ(notes[0]->placement, 8) << "left-bottom";
        }
    }
    // The load-record graphs of analyses that hold no record draw an empty chart.
    CCBEMethod1Graph cbe(&noCbe);
    CValveGraph valve(&noValve);
    // The list's type is written out because the two graph pointers have different types, from
    // which the compiler cannot deduce a common base.
    for (CBaseGraph* graph : std::initializer_list<CBaseGraph*>{&cbe, &valve}) {
        PrintCopy copy(*graph, "none_load_record.png");
        ASSERT_NE(copy.Chart(), nullptr);
        EXPECT_EQ(copy.Plots(), 0u);
        EXPECT_TRUE(copy.Chart()->GetObjects().empty());
    }
}

TEST_F(DynGraphs, TheCurrentAndTorqueNotesOfAStrokeWithoutTheirData)
{
    // A record without power or current: the current graph's note in both modes.
    CDynTestAnalysis& a = Open();
    // The stroke exists here and lacks only the measurement, unlike the previous test, where the
    // stroke itself was missing.
    CStrokeAnalysis* s = a.GetCurrentStroke();
    ASSERT_FALSE(s->HasCurrentData());
    for (int display : {0, 1}) {
        // Mode 0 asks for current and mode 1 for power; the note names the quantity that was asked
        // for.
        s->SetPowerDisplay(display);
        CCurPwrGraph graph(&a);
        PrintCopy copy(graph, display ? "no_power_data.png" : "no_current_data.png");
        ASSERT_EQ(copy.Of(QCObject::Kind::PageText).size(), 1u);
        EXPECT_EQ(copy.Of(QCObject::Kind::PageText)[0]->text,
                  display ? "NO POWER DATA AVAILABLE" : "NO CURRENT DATA AVAILABLE");
        EXPECT_TRUE(copy.Chart()->GetAxes().empty());
    }
    // A unit whose counterbalance moment was to be entered and was not: no existing torque,
    // the note; the balanced torque still drawn.
    CloseSheet();
    // The analysis and stroke used above belong to the sheet just closed, so the rest of the test
    // works on newly opened ones.
    Recall(SaveTest());
    // The well is changed after the recall, which would load it again, and before the sheet is
    // opened, so that the analysis is calculated with the missing moment.
    Well()->GetBeamPump().SetTorqueCalcOption(1);
    Well()->GetBeamPump().SetCBM(kMissingValue);
    OpenSheet();
    CDynTestAnalysis& b = *m_sheet->GetDynAnalysis();
    // The two assertions show the state the graphs depend on: the existing torque could not be
    // calculated, while the balanced one does not need the entered moment.
    ASSERT_TRUE(b.GetCurrentStroke()->GetExistingTorque().empty());
    ASSERT_FALSE(b.GetCurrentStroke()->GetBalancedTorque().empty());
    for (int mode : {CTorqueGraph::kExisting, CTorqueGraph::kBalanced}) {
        CTorqueGraph graph(&b, mode);
        PrintCopy copy(graph, mode == CTorqueGraph::kExisting ? "torque_not_possible.png" : "torque_balanced_only.png");
        // Only the existing mode writes the note. The note and the series exclude each other: one
        // note and no series, or no note and one series.
        const bool note = mode == CTorqueGraph::kExisting;
        EXPECT_EQ(copy.Of(QCObject::Kind::PageText).size(), note ? 1u : 0u);
        EXPECT_EQ(copy.Plots(), note ? 0u : 1u);
    }
}

// The current and load graphs of one stroke: the stroke's ends and top, the bars over the two
// halves' middles above the plot, and the full-load current and counterbalance lines when the
// well has them.
TEST_F(DynGraphs, StrokeGraphsMarkTheStrokeAndTheWellsReferenceLoads)
{
    CDynTestAnalysis& a = Open(true);
    // The full-load current is set on the well before the graph is made, so that its line is
    // drawn.
    Well()->m_pdoFullLoadAmps = 60.0;
    CStrokeAnalysis* s = a.GetCurrentStroke();
    s->SetPowerDisplay(0);
    // Both graphs share the layout of stroke marks and bars. They differ in the reference line,
    // given here by its text and height.
    struct Case {
        const char* picture;
        std::function<std::unique_ptr<CBaseGraph>()> make;
        const char* line; // the reference line's text
        double at;
    };
    const double cbe = Well()->GetBeamPump().GetCounterbalanceEffect();
    // A counterbalance effect of zero or less would give no meaningful height to look for.
    ASSERT_GT(cbe, 0.0);
    for (const Case& c : {Case{"current_full_load.png", [&] { return std::make_unique<CCurPwrGraph>(&a); },
                               "  Full Load Amps", 60.0},
                          Case{"load_vs_time_cbe.png", [&] { return std::make_unique<CLoadTimeGraph>(&a); }, "  CBE", cbe}}) {
        SCOPED_TRACE(c.picture);
        std::unique_ptr<CBaseGraph> graph = c.make();
        PrintCopy copy(*graph, c.picture);
        ASSERT_NE(copy.Chart(), nullptr);
        const QCScale& sc = *copy.Axis(1)->scale;
        const double span = sc.xmax - sc.xmin, height = sc.ymax - sc.ymin;
        EXPECT_EQ(sc.xmin, 0.0);
        // The x axis runs exactly from the first sample to the last and is not rounded up to a
        // whole tick: 240 samples give 0 to 239.
        EXPECT_EQ(sc.xmax, s->GetCount() - 1);
        const std::vector<const QCObject*> texts = copy.Of(QCObject::Kind::Text);
        // "BOTTOM" stands at both ends of the axis, so a lookup by text alone would find just the
        // first. Position and placement are compared too, and the texts must sit on the lower edge
        // of the range.
        const auto at = [&](const char* text, double x, int placement) {
            for (const QCObject* o : texts)
                if (o->text == text && o->x1 == x && o->y1 == sc.ymin && o->placement == placement)
                    return true;
            return false;
        };
        EXPECT_TRUE(at("BOTTOM", sc.xmin, 0));
        // The top mark stands at the middle of the sample range, not at the sample with the
        // highest position.
        EXPECT_TRUE(at("TOP", (sc.xmin + sc.xmax) / 2.0, 6));
        EXPECT_TRUE(at("BOTTOM", sc.xmax, 2));
        // Only filled rectangles count as bars, so a frame or window drawn as an outline is left
        // out.
        std::vector<const QCObject*> bars;
        for (const QCObject* o : copy.Of(QCObject::Kind::Rectangle))
            if (o->filled)
                bars.push_back(o);
        ASSERT_EQ(bars.size(), 2u);
        // The bars begin an eighth of the way in and end an eighth before the end: on a span of
        // 240 the first starts at 30 and the second stops at 210. The smaller and larger x are
        // taken, so it does not matter from which corner a rectangle was drawn.
        EXPECT_DOUBLE_EQ(std::min(bars[0]->x1, bars[0]->x2), sc.xmin + 0.125 * span);
        EXPECT_DOUBLE_EQ(std::max(bars[1]->x1, bars[1]->x2), sc.xmin + 0.875 * span);
        EXPECT_DOUBLE_EQ(std::min(bars[0]->y1, bars[0]->y2), sc.ymax);
        // The bars are a twentieth of the range high and rest on its upper edge: for a range of 0
        // to 20 they lie between 20 and 21.
        EXPECT_DOUBLE_EQ(std::max(bars[0]->y1, bars[0]->y2), sc.ymax + 0.05 * height);
        const QCObject* label = copy.Text(c.line);
        ASSERT_NE(label, nullptr);
        EXPECT_DOUBLE_EQ(label->y1, c.at);
        EXPECT_EQ(label->placement, 8);
        EXPECT_NE(copy.Line(sc.xmin, c.at, sc.xmax, c.at), nullptr);
    }
    // The counterbalance line only where the well's torque works from the counterbalance effect.
    Well()->GetBeamPump().SetTorqueCalcOption(1);
    // The well still has its counterbalance effect; only the option has changed. A new graph is
    // made to show that the line follows the option and not the presence of the value.
    CLoadTimeGraph graph(&a);
    PrintCopy copy(graph, "load_vs_time_no_cbe.png");
    EXPECT_EQ(copy.Text("  CBE"), nullptr);
}

TEST_F(DynGraphs, WorksheetPumpCardMovesItsFoLinesAndShowsTheChosenFoSources)
{
    CDynTestAnalysis& a = Open();
    CStrokeAnalysis* s = a.GetCurrentStroke();
    // Both fluid loads must be present, or the graph would have no lines and texts to find.
    ASSERT_NE(s->GetFoUp(), kMissingValue);
    ASSERT_NE(s->GetFoDown(), kMissingValue);
    CWnd parent;
    parent.Own(new QWidget);
    parent.GetWidget()->resize(700, 500);
    CWSheetPumpCardGraph graph(&a);
    ASSERT_TRUE(graph.Create(&parent));
    // Both texts are sought in the live chart, as the test goes on to move what belongs to one of
    // them.
    const QCObject* up = nullptr;
    const QCObject* down = nullptr;
    for (const auto& o : graph.GetChart()->GetObjects()) {
        if (o->kind == QCObject::Kind::Text && o->text == "FoUp")
            up = o.get();
        if (o->kind == QCObject::Kind::Text && o->text == "FoDn")
            down = o.get();
    }
    ASSERT_NE(up, nullptr);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(up->placement, 6) << "centre-top";
    EXPECT_EQ(down->placement, 14) << "centre-bottom";
    EXPECT_DOUBLE_EQ(up->y1, s->GetFoUp() / 1000.0);
    // The line has no name of its own, so it is recognised by lying level at exactly the height of
    // its text.
    const QCObject* upLine = nullptr;
    for (const auto& o : graph.GetChart()->GetObjects())
        if (o->kind == QCObject::Kind::Line && o->y1 == up->y1 && o->y2 == up->y1)
            upLine = o.get();
    ASSERT_NE(upLine, nullptr);
    // The height is copied, since the text pointer refers to the live object and would show the
    // new height if the move took the text along.
    const double textAt = up->y1;
    // The operator steps the fluid load on the upstroke by half a kip.
    s->SetFoMethods("US_User", s->GetFoDownMethod());
    // The order matters: the user method is chosen first, then the step is entered, and the
    // calculation afterwards turns them into a new load.
    s->SetFoUpStep(0.5);
    s->CalcFoUp();
    // If the step had left the load unchanged, the checks after the move would pass without the
    // line having moved.
    ASSERT_NE(s->GetFoUp() / 1000.0, textAt);
    graph.MoveFoUpLine();
    EXPECT_DOUBLE_EQ(upLine->y1, s->GetFoUp() / 1000.0);
    // Both ends are checked, as moving just one would tilt the line.
    EXPECT_DOUBLE_EQ(upLine->y2, s->GetFoUp() / 1000.0);
    EXPECT_DOUBLE_EQ(up->y1, textAt) << "the text stays where it was";
    // Neither Fo source line unless the worksheet asks for it.
    PrintCopy plain(graph, "worksheet_pump_card_fo.png");
    EXPECT_EQ(plain.Text("Fo Fluid Shot"), nullptr);
    EXPECT_EQ(plain.Text("Fo Valve Check"), nullptr);
}

// Indexes the pages and the stored analysis hand the graphs, out of the arrays' range: the
// graphs draw what lies inside and leave the rest.
TEST_F(DynGraphs, CursorsAndStrokeIndexesOutOfRangeStayInsideTheArrays)
{
    CDynTestAnalysis& a = Open();
    a.SetPlotAxes({3, 5, 20});
    a.SetIndicatorOnLastPoint(0);
    // Valid cursor positions run from 0 to n - 1, so n itself is the first one past the end.
    const int n = a.GetCurrentStroke()->GetCount();
    CWnd parent;
    parent.Own(new QWidget);
    parent.GetWidget()->resize(700, 500);
    // The cursor asked for and the sample at which it should be drawn.
    struct Case {
        int cursor, drawnAt;
    };
    // A cursor below the range is drawn at 0 and one above it at n - 1. Both edges are tested from
    // inside and outside, and the largest and smallest int would show up arithmetic done on the
    // index before it is limited.
    for (const Case& c : {Case{-7, 0}, Case{0, 0}, Case{n - 1, n - 1}, Case{n, n - 1}, Case{n + 50, n - 1},
                          Case{INT_MAX, n - 1}, Case{INT_MIN, 0}}) {
        SCOPED_TRACE(c.cursor);
        a.SetPlotCursor(c.cursor);
        CAnalysisPlotsGraph graph(&a, nullptr);
        ASSERT_TRUE(graph.Create(&parent));
        // Creating the graph also writes the limited position back to the analysis, so later
        // readers of the cursor get a valid index.
        EXPECT_EQ(a.GetPlotCursor(), c.drawnAt);
        // The line's x is the sample index divided by 30: sample 60 stands at 2.0.
        EXPECT_DOUBLE_EQ(graph.GetCursorX(), c.drawnAt / 30.0);
        EXPECT_DOUBLE_EQ(graph.GetCursorFirst(), a.GetCurrentStroke()->GetPosition()[static_cast<size_t>(c.drawnAt)]);
        // Moved past either end afterwards, the cursor line stays where it is.
        for (int beyond : {-1, n, INT_MAX}) {
            a.SetPlotCursor(beyond);
            // A move treats a bad position differently from creation: it is ignored, not limited.
            // A line drawn at sample 0 therefore stays at 0 when the cursor is set to n, and does
            // not jump to n - 1.
            graph.MoveCursorLine();
            EXPECT_DOUBLE_EQ(graph.GetCursorX(), c.drawnAt / 30.0);
        }
        // The cases share one parent window, so each graph is detached before the next is created
        // in it.
        graph.Detach();
    }
    // The overlay shows and hides only cards it drew.
    a.SetOverlayStrokeIndex(0);
    COverlayGraph overlay(&a);
    ASSERT_TRUE(overlay.Create(&parent));
    // This record has fewer strokes than the overlay's limit, so every one is drawn and the count
    // is also the first index out of range.
    const int drawn = overlay.GetDrawnCount();
    ASSERT_EQ(drawn, a.GetStrokeCount());
    // The indexes are one below the range, one past the last card drawn, one past the overlay's
    // capacity and the two extremes of int. Showing and hiding them must do nothing, and asking
    // about them must answer false.
    for (int i : {-1, drawn, COverlayGraph::kMaxStrokes, INT_MAX, INT_MIN}) {
        overlay.ShowStroke(i);
        overlay.HideStroke(i);
        EXPECT_FALSE(overlay.IsStrokeShown(i)) << i;
    }
    // The last card drawn is switched on and off to show that the limit does not cut off a valid
    // index. Card 0 must remain shown throughout.
    overlay.ShowStroke(drawn - 1);
    EXPECT_TRUE(overlay.IsStrokeShown(drawn - 1));
    overlay.HideStroke(drawn - 1);
    EXPECT_FALSE(overlay.IsStrokeShown(drawn - 1));
    EXPECT_TRUE(overlay.IsStrokeShown(0));
    // The overlay stops at its thousandth card: further strokes are neither copied nor drawn.
    CDynTestAnalysis many;
    // Five more strokes than the overlay takes. They are empty, which is enough for counting.
    for (int i = 0; i < COverlayGraph::kMaxStrokes + 5; ++i)
        many.AddStroke(std::make_unique<CStrokeAnalysis>());
    // The chosen stroke is the last one and lies beyond the limit, so the selection itself is an
    // index the overlay never drew.
    many.SetOverlayStrokeIndex(many.GetStrokeCount() - 1);
    COverlayGraph all(&many);
    ASSERT_TRUE(all.Create(&parent));
    EXPECT_EQ(all.GetDrawnCount(), COverlayGraph::kMaxStrokes);
    // One series for each card drawn, even though these strokes hold no samples.
    EXPECT_EQ(all.GetChart()->GetPlots().size(), static_cast<size_t>(COverlayGraph::kMaxStrokes));
    EXPECT_TRUE(all.IsStrokeShown(COverlayGraph::kMaxStrokes - 1));
    EXPECT_FALSE(all.IsStrokeShown(COverlayGraph::kMaxStrokes));
}

// The load-record graphs' markers and cursor past either end of the record: nothing is drawn
// for them, and moving them there leaves what was drawn.
TEST_F(DynGraphs, LoadRecordMarkersAndCursorOutOfTheRecordDrawNothing)
{
    // One parent serves both halves of the test, as the graphs are detached after use.
    CWnd parent;
    parent.Own(new QWidget);
    parent.GetWidget()->resize(700, 500);
    Record valveRecord;
    valveRecord.subType = "VALVE";
    Recall(SaveTest(valveRecord));
    OpenSheet();
    CValveTestAnalysis* valve = m_sheet->GetValveAnalysis();
    ASSERT_NE(valve, nullptr);
    // Markers are indexes into the time array, so the valid ones run from 0 to samples - 1.
    const int samples = static_cast<int>(valve->GetTime().size());
    ASSERT_GT(samples, 0);
    // The markers the analysis came with lie inside the record; they are kept for the graphs that
    // must be drawn normally.
    const int tv = valve->GetTravellingValveMarker(), sv = valve->GetStandingValveMarker();
    for (int beyond : {-1, samples, INT_MAX}) {
        SCOPED_TRACE(beyond);
        valve->SetTravellingValveMarker(beyond);
        valve->SetStandingValveMarker(beyond);
        // The first graph is created with both markers already outside. Nothing may be drawn for
        // them, so the pointers to the window and the line stay null.
        CValveGraph graph(valve);
        ASSERT_TRUE(graph.Create(&parent));
        EXPECT_EQ(graph.GetTravellingValveWindow(), nullptr);
        EXPECT_EQ(graph.GetStandingValveLine(), nullptr);
        graph.Detach();
        // Drawn inside, then moved out: the window and line stay.
        valve->SetTravellingValveMarker(tv);
        valve->SetStandingValveMarker(sv);
        // The second graph starts with valid markers, because moving can only be tested on a
        // window and line that exist.
        CValveGraph drawn(valve);
        ASSERT_TRUE(drawn.Create(&parent));
        ASSERT_NE(drawn.GetTravellingValveWindow(), nullptr);
        ASSERT_NE(drawn.GetStandingValveLine(), nullptr);
        // The positions are copied before the markers change, since the pointers lead to the
        // objects that the moves could alter.
        const double tvAt = drawn.GetTravellingValveWindow()->x1, svAt = drawn.GetStandingValveLine()->x1;
        valve->SetTravellingValveMarker(beyond);
        valve->SetStandingValveMarker(beyond);
        // A move with the marker outside must leave the object as it was, neither removing it nor
        // placing it at an end of the record.
        drawn.MoveTravellingValveMarker();
        drawn.MoveStandingValveMarker();
        EXPECT_EQ(drawn.GetTravellingValveWindow()->x1, tvAt);
        EXPECT_EQ(drawn.GetStandingValveLine()->x1, svAt);
        drawn.Detach();
        // The analysis goes back to valid markers before the next value is tried.
        valve->SetTravellingValveMarker(tv);
        valve->SetStandingValveMarker(sv);
    }
    // The second half needs a counterbalance record, so the sheet of the valve check is closed
    // first.
    CloseSheet();
    Record cbeRecord;
    cbeRecord.subType = "CBE";
    Recall(SaveTest(cbeRecord));
    OpenSheet();
    CCBETestAnalysis* cbe = m_sheet->GetCBEAnalysis();
    ASSERT_NE(cbe, nullptr);
    // The starting cursor is inside the record and is put back before each normal drawing.
    const int cursor = cbe->GetCursor();
    const int count = static_cast<int>(cbe->GetTime().size());
    for (int beyond : {-1, count, INT_MAX}) {
        SCOPED_TRACE(beyond);
        // The same two steps as for the valve markers: created outside, then created inside and
        // moved out.
        cbe->SetCursor(beyond);
        CCBEMethod1Graph graph(cbe);
        ASSERT_TRUE(graph.Create(&parent));
        EXPECT_EQ(graph.GetCursorLine(), nullptr);
        graph.Detach();
        cbe->SetCursor(cursor);
        CCBEMethod1Graph drawn(cbe);
        ASSERT_TRUE(drawn.Create(&parent));
        ASSERT_NE(drawn.GetCursorLine(), nullptr);
        const double at = drawn.GetCursorLine()->x1;
        cbe->SetCursor(beyond);
        drawn.MoveCursorLine();
        // The line is still there and has not moved.
        EXPECT_EQ(drawn.GetCursorLine()->x1, at);
        drawn.Detach();
        cbe->SetCursor(cursor);
    }
}

// A card and a valve check in one data set, so the card has measured valve loads and an Fo
// from the valve check; the card is the data set's first test.
class DynGraphsWithValveCheck : public DynGraphs {
protected:
    // Builds the data set directly instead of through the one-test save of the other cases, then
    // recalls it from its file, so the graphs work on stored data. Checks inside use EXPECT,
    // because ASSERT cannot be used in a function that returns a value.
    CDynTestAnalysis& OpenWithValveCheck()
    {
        m_session->NewDataSet(true);
        // The well is filled before any test is added, so both recordings belong to a complete
        // well.
        FillWell(*Well());
        // The order of the two kinds decides which test comes first, and the card has to.
        for (const char* kind : {"DYNA", "VALVE"}) {
            auto test = std::make_unique<CTest>("DYNAMOMETER", kind);
            CAcqSet* set = test->AddNewAcqSet(kind);
            // Both tests get the same 60-second recording; they differ in their kind. The signal
            // data is marked persistent so that it is there again after the recall.
            for (CChannel* channel : dynofixture::RecordCard(set, 60.0, 30.0, 8.0, false))
                channel->GetSignalData()->SetPersistent();
            auto sensor = std::make_unique<CSensor>();
            sensor->SetSerialNumber("HT-1001");
            sensor->SetType("DYN");
            set->SetSensor(std::move(sensor));
            // The session takes over the test, so the unique pointer gives it up here. A result of
            // 1 means it was added.
            EXPECT_EQ(m_session->AddTest("DYNAMOMETER", test.release()), 1);
        }
        Recall(m_session->GetDataSet_Mgr()->GetFileName());
        OpenSheet();
        CDynTestAnalysis* a = m_sheet->GetDynAnalysis();
        EXPECT_NE(a, nullptr);
        return *a;
    }
};

// Each display switch draws its line and text only when on and only with its value present:
// the measured valve loads, Wrf and Wrf + Fo max, Fo max, Fo from the valve check and from the
// fluid level (no fluid shot here: never drawn), the zero-load line.
TEST_F(DynGraphsWithValveCheck, EachDisplaySwitchDrawsItsLineWhenItsValueIsPresent)
{
    CDynTestAnalysis& a = OpenWithValveCheck();
    // With these values present, a line that fails to appear can be put down to its switch. The
    // fluid level value is asserted missing for the opposite reason: its switch must draw nothing
    // even when on.
    ASSERT_NE(a.GetValveTVLoad(), kMissingValue);
    ASSERT_NE(a.GetValveSVLoad(), kMissingValue);
    ASSERT_NE(a.GetFoFromValve(), kMissingValue);
    ASSERT_EQ(a.CalcFoFromFluidLevel(), kMissingValue);
    // A plain enum, so its value can go straight into the trace text and the picture name.
    enum Graph { kSurface, kPump, kCombined };
    using Set = void (CProfileMgr::*)(int);
    // One switch on one graph. The setter is held as a member pointer, so a single loop can work
    // all the switches.
    struct Case {
        const char* name;
        Set set;
        // Put back after both passes, so that one switch does not affect the cases that follow.
        int byDefault;
        Graph graph;
        const char* text;
        double at; // where the line lies (klbf); missing: never drawn
    };
    // The rod weights and the measured valve loads are already in the axis unit; the Fo values in
    // the table are in pounds and are divided by 1000.
    const double wrf = a.GetBuoyantRodWeight(), wrfFo = a.GetBuoyantRodWeightPlusFoMax();
    // The leading spaces belong to the texts and differ between graphs for the same line. Some
    // switches appear twice because both graphs draw them, each with its own placement or length.
    const Case cases[] = {
        {"MeasuredSV", &CProfileMgr::SetMeasuredSV, 0, kSurface, " SV (measured)", a.GetValveSVLoad()},
        {"MeasuredTV", &CProfileMgr::SetMeasuredTV, 0, kSurface, " TV (measured)", a.GetValveTVLoad()},
        {"Wrf", &CProfileMgr::SetWrf, 0, kSurface, " Wrf", wrf},
        {"WrfPlusFo", &CProfileMgr::SetWrfPlusFo, 0, kSurface, " Wrf + Fo Max", wrfFo},
        {"FoMaxLine", &CProfileMgr::SetFoMaxLine, 1, kPump, "  Fo Max", a.GetFoMax() / 1000.0},
        {"FoCalcFromValve", &CProfileMgr::SetFoCalcFromValve, 0, kPump, " Fo From Valve", a.GetFoFromValve() / 1000.0},
        {"FoCalcFromQF", &CProfileMgr::SetFoCalcFromQF, 0, kPump, " Fo From Fluid Level", kMissingValue},
        {"MeasuredTV", &CProfileMgr::SetMeasuredTV, 0, kCombined, " TV (measured)", a.GetValveTVLoad()},
        {"MeasuredSV", &CProfileMgr::SetMeasuredSV, 0, kCombined, " SV (measured)", a.GetValveSVLoad()},
        {"FoMaxLine", &CProfileMgr::SetFoMaxLine, 1, kCombined, " Fo Max", a.GetFoMax() / 1000.0},
        {"FoCalcFromValve", &CProfileMgr::SetFoCalcFromValve, 0, kCombined, " Fo From Valve",
         a.GetFoFromValve() / 1000.0},
    };
    // Called through a local: GCC 12 with both the address and the undefined-behaviour
    // sanitizers miscompiles a member-pointer call on the fixture's member in this loop.
    CProfileMgr& prefs = *m_prefs;
    for (const Case& c : cases) {
        // The switch is tried off first and then on. For Fo max, which is on by default, the first
        // pass shows that it can be turned off.
        for (int on : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + (on ? " on" : " off") + " on graph " + std::to_string(c.graph));
            (prefs.*c.set)(on);
            std::unique_ptr<CBaseGraph> graph;
            switch (c.graph) {
            case kSurface: graph = std::make_unique<CSurfaceCardGraph>(&a); break;
            case kPump: graph = std::make_unique<CPumpCardGraph>(&a); break;
            case kCombined: graph = std::make_unique<CCombinedDynaCardGraph>(&a); break;
            }
            const std::string picture = std::string("switch_") + c.name + "_" + std::to_string(c.graph) + ".png";
            // The pictures without the line share one name and overwrite each other, while each
            // one with the switch on has its own, made from switch and graph.
            PrintCopy copy(*graph, on ? picture : "switch_off.png");
            const bool drawn = on && c.at != kMissingValue;
            const QCObject* text = copy.Text(c.text);
            // Asserted, because the text is read next; when it is not expected the pass ends here.
            ASSERT_EQ(text != nullptr, drawn);
            if (!drawn)
                continue;
            EXPECT_DOUBLE_EQ(text->y1, c.at);
            const QCScale& scale = *copy.Axis(0)->scale;
            // The measured loads on the combined card run to the polished rod's stroke only.
            const bool measured = c.graph == kCombined && std::string(c.name).rfind("Measured", 0) == 0;
            const double to = measured ? a.GetSurfaceExtremes().highPosition : scale.xmax;
            const QCObject* line = copy.Line(scale.xmin, c.at, to, c.at);
            ASSERT_NE(line, nullptr);
            // Placement 10 anchors the text at the right end of the range and the others at the
            // left. On the combined card this holds even where the measured line stops short of
            // the right end.
            EXPECT_DOUBLE_EQ(text->x1, text->placement == 10 ? scale.xmax : scale.xmin);
            // The text stands at its end of the line whatever curve runs under it, never moved
            // along the line.
            ASSERT_FALSE(text->drawn.isEmpty());
            // These compare the rectangles as drawn, with 1.5 allowed for rounding and pen width.
            // A measured line with its text on the right is left out, because the line ends at the
            // rod's stroke and the text at the end of the range.
            if (text->placement == 8)
                EXPECT_NEAR(text->drawn.left(), line->drawn.left(), 1.5);
            else if (!measured)
                EXPECT_NEAR(text->drawn.right(), line->drawn.right(), 1.5);
        }
        (prefs.*c.set)(c.byDefault);
    }
    // Without the fillage switch the pump card has no vertical line; with the zero-load switch a
    // line across at 0.
    m_prefs->SetPumpFillage(0);
    m_prefs->SetZeroLoad(1);
    // The other switches are back at their defaults by now, so this pump card differs only in the
    // two just set.
    CPumpCardGraph pump(&a);
    PrintCopy copy(pump, "switch_zero_load_no_fillage.png");
    for (const QCObject* o : copy.Of(QCObject::Kind::Line))
        EXPECT_NE(o->x1, o->x2) << "no vertical line";
    const QCScale& scale = *copy.Axis(0)->scale;
    // The zero line crosses the whole width here, while on the combined card it ends at the longer
    // stroke.
    EXPECT_NE(copy.Line(scale.xmin, 0.0, scale.xmax, 0.0), nullptr);
}

// The load-record graphs as printed: the valve check's window, line and texts, its buoyant lines
// black on paper, the smoothed acceleration on its own scale only when asked for; the
// counterbalance record's cursor across the load range and its buoyant lines green on paper.
TEST_F(DynGraphs, LoadRecordGraphsDrawTheirMarkersAndBuoyantLines)
{
    Record valveRecord;
    valveRecord.subType = "VALVE";
    Recall(SaveTest(valveRecord));
    OpenSheet();
    CValveTestAnalysis* valve = m_sheet->GetValveAnalysis();
    ASSERT_NE(valve, nullptr);
    // The smoothed curve has to exist, or the pass with the acceleration on could not have a
    // second series.
    ASSERT_FALSE(valve->GetSmoothedAcceleration().empty());
    const double wrf = valve->GetBuoyantWeightKlbs();
    ASSERT_NE(wrf, kMissingValue);
    for (int accel : {0, 1}) {
        SCOPED_TRACE(accel);
        // Set before the graph is made, so that each pass builds its chart with or without the
        // curve.
        valve->SetShowAcceleration(accel);
        CValveGraph graph(valve);
        PrintCopy copy(graph, accel ? "valve_with_acceleration.png" : "valve.png");
        ASSERT_NE(copy.Chart(), nullptr);
        EXPECT_EQ(copy.Chart()->GetGraphTitle(), "Traveling Valve Analysis  (Load K-lbs)");
        EXPECT_EQ(copy.AxisTitle(0), "Time Seconds");
        EXPECT_EQ(copy.AxisTitle(1), "");
        // The acceleration has a scale of its own and no axis.
        ASSERT_EQ(copy.Plots(), accel ? 2u : 1u);
        // Two axes in both passes: the second series brings a scale but no axis.
        EXPECT_EQ(copy.Chart()->GetAxes().size(), 2u);
        if (accel) {
            // A scale of its own keeps the acceleration from stretching the load range, on which
            // the markers and buoyant lines depend.
            EXPECT_NE(copy.Chart()->GetPlots()[1]->scale, copy.Chart()->GetPlots()[0]->scale);
        }
        // Taken from the value axis and so the load scale, whether or not the acceleration is
        // drawn.
        const QCScale& scale = *copy.Axis(1)->scale;
        const QCObject* tv = copy.Text("TV");
        const QCObject* sv = copy.Text("SV");
        ASSERT_NE(tv, nullptr);
        ASSERT_NE(sv, nullptr);
        EXPECT_DOUBLE_EQ(tv->x1, valve->GetTravellingValveTime());
        EXPECT_DOUBLE_EQ(tv->y1, scale.ymax);
        EXPECT_EQ(tv->placement, 8);
        EXPECT_DOUBLE_EQ(sv->x1, valve->GetStandingValveTime());
        EXPECT_EQ(sv->placement, 14);
        // The standing valve line is found through its text's position and must run the full
        // height of the load range.
        const QCObject* svLine = copy.Line(sv->x1, scale.ymin, sv->x1, scale.ymax);
        ASSERT_NE(svLine, nullptr);
        EXPECT_EQ(svLine->line.width, 3);
        // The travelling valve is shown as an outlined rectangle from its start time to its end
        // time over the full height. The corners are compared exactly and in order, since they
        // come straight from the analysis and the scale.
        bool window = false;
        for (const QCObject* o : copy.Of(QCObject::Kind::Rectangle))
            window |= !o->filled && o->x1 == valve->GetTravellingValveTime() &&
                      o->x2 == valve->GetTravellingValveEndTime() && o->y1 == scale.ymin && o->y2 == scale.ymax;
        EXPECT_TRUE(window);
        const QCObject* buoyant = copy.Text(" BUOYANT WEIGHT");
        ASSERT_NE(buoyant, nullptr);
        EXPECT_DOUBLE_EQ(buoyant->y1, wrf);
        // The text gives only the height; the line itself must cross the whole time range at that
        // load.
        const QCObject* line = copy.Line(scale.xmin, wrf, scale.xmax, wrf);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->line.width, 2);
        EXPECT_EQ(line->line.colour, 0) << "black on paper";
        // The load range has to reach down to the buoyant weight. Upward it is held to the whole
        // part only: a weight of 8.7 asks for a top of at least 8.
        EXPECT_LE(scale.ymin, wrf);
        EXPECT_GE(scale.ymax, std::trunc(wrf));
    }
    CloseSheet();
    Record cbeRecord;
    cbeRecord.subType = "CBE";
    Recall(SaveTest(cbeRecord));
    OpenSheet();
    CCBETestAnalysis* cbe = m_sheet->GetCBEAnalysis();
    ASSERT_NE(cbe, nullptr);
    CCBEMethod1Graph graph(cbe);
    PrintCopy copy(graph, "cbe.png");
    ASSERT_NE(copy.Chart(), nullptr);
    EXPECT_EQ(copy.Chart()->GetGraphTitle(), "Counterbalance Effect Analysis");
    EXPECT_EQ(copy.AxisTitle(0), "Time Seconds");
    EXPECT_EQ(copy.AxisTitle(1), "Load K-lbs");
    const QCScale& scale = *copy.Axis(1)->scale;
    // The cursor is found by its time and by running from the lowest load to the highest; a
    // shorter line would not match.
    const QCObject* cursor = copy.Line(cbe->GetCursorTime(), scale.ymin, cbe->GetCursorTime(), scale.ymax);
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->line.style, 1) << "dashed";
    const double weight = cbe->GetBuoyantWeightKlbs();
    ASSERT_NE(weight, kMissingValue);
    // Looked up after the weight is known to be present, as the missing value would describe a
    // line that is never drawn.
    const QCObject* buoyant = copy.Line(scale.xmin, weight, scale.xmax, weight);
    ASSERT_NE(buoyant, nullptr);
    // The colour number and the keep flag are checked together: without the flag a coloured line
    // would turn black in print, as the valve graph's buoyant line does.
    EXPECT_EQ(buoyant->line.colour, 2);
    EXPECT_TRUE(buoyant->line.keepInPrint) << "green on paper";
    ASSERT_NE(copy.Text(" BUOYANT WEIGHT"), nullptr);
    EXPECT_EQ(copy.Text(" BUOYANT WEIGHT")->placement, 8);
}

} // namespace
