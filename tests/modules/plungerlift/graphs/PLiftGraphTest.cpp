// The plunger-lift graph family on a generated record: through the Select Cycle graph the
// reduction by point count, the value axes by what is shown and in front, the pressure unit,
// markers shown exactly inside the window, annotations strictly inside, and a click that
// moves the selected marker or is refused; the cycle-limits graphs' windows, colours and
// selections. Pictures under test-output/plift/.
#include "app/graphs/CExQCGraph.h"
#include "framework/units/CUnitsCategory.h"
#include "framework/units/CUnitsManager.h"
#include "framework/data/DataFramework.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CTest.h"
#include "model/test/CXData.h"
#include "modules/plungerlift/graphs/CCycleLimitsGraph.h"
#include "modules/plungerlift/graphs/CCycleLimitsZone1Graph.h"
#include "modules/plungerlift/graphs/CCycleLimitsZone2Graph.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"
#include "modules/plungerlift/graphs/CSelectCycleGraph.h"
#include "modules/plungerlift/graphs/PLiftGraphs.h"
#include "platform/chart/QCAxis.h"
#include "platform/chart/QCAxisLabels.h"
#include "platform/chart/QCObject.h"
#include "platform/chart/QCPlot.h"
#include "platform/chart/QCStaticData.h"
#include "platform/ui/windows/CWnd.h"
#include "platform/ui/dialogs/UiScript.h"
#include "support/TestOutput.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

class GraphFamily : public testing::Test {
protected:
    void SetUp() override
    {
        CreateSampleHeap();
        InitDataFramework();
        auto* w = new QWidget;
        w->resize(800, 360);
        parent.Own(w);
    }
    void TearDown() override
    {
        graph.reset();
        test.reset();
        ShutdownDataFramework();
        DestroySampleHeap();
    }
    // n samples of a plunger cycle shape: tubing and casing ramps with a blow-down, the
    // acoustic signal a collar knock every 30 samples.
    CPLiftTestAnalysis& Record(int n)
    {
        std::vector<float> tubing(static_cast<size_t>(n)), casing(static_cast<size_t>(n)), acoustic(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            const double t = std::fmod(i / 30.0, 3600.0);
            tubing[static_cast<size_t>(i)] = static_cast<float>(t < 600 ? 250.0 - t / 6.0 : 150.0 + (t - 600) / 30.0);
            casing[static_cast<size_t>(i)] = static_cast<float>(t < 600 ? 400.0 - t / 10.0 : 340.0 + (t - 600) / 50.0);
            acoustic[static_cast<size_t>(i)] = i % 30 == 0 ? 0.5f : 0.01f * static_cast<float>(std::sin(i * 0.7));
        }
        CAcqSet* set = test->AddNewAcqSet("PLIFT");
        auto add = [&](int number, const std::vector<float>& v) {
            set->AddChannel(number, "C", 30.0, 1.0, 1.0, 1.0)
                ->CreateEngineeringData(0, CXData::kFloat, CXData::kGrowingMode)
                ->SetFloats(v.data(), 0, n);
        };
        add(10, tubing);
        add(12, casing);
        add(15, acoustic);
        a = dynamic_cast<CPLiftTestAnalysis*>(test->GetTestAnalysis());
        a->ProcessChannelData(1);
        a->BuildResults();  // the pressure unit's category
        a->SetMarkerAIndex(-1);
        return *a;
    }
    template <class G = CSelectCycleGraph>
    G& Build(int start, int end, bool owned = true)
    {
        auto made = std::make_unique<G>(a);
        G& g = *made;
        graph = std::move(made);
        if (owned)
            graph->SetOwnerPage([this] { ++refreshes; });
        graph->SetViewWindow(start, end);
        EXPECT_TRUE(graph->Create(&parent));
        graph->RefreshMarkers();
        return g;
    }
    // Pressed and released, then what the click left to do once handled.
    void Click(double x)
    {
        CExQCGraph* chart = graph->GetChart();
        const QPointF at = chart->WorldToPixel(graph->GetValueAxis()->scale, x, graph->GetValueMin() + 1.0);
        const QPointer<QWidget> pressed = chart->GetWidget();
        QMouseEvent press(QEvent::MouseButtonPress, at, pressed->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(pressed, &press);
        ASSERT_FALSE(pressed.isNull()) << "the chart went inside its own mouse handler";
        QMouseEvent release(QEvent::MouseButtonRelease, at, pressed->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(pressed, &release);
        QApplication::processEvents();
    }
    void Save(const std::string& name)
    {
        QWidget* w = graph->GetChart()->GetWidget();
        ASSERT_TRUE(w->grab().toImage().save(QString::fromStdString(testsupport::SharedDir("plift") + "/" + name)));
    }

    CWnd parent;
    std::unique_ptr<CTest> test = std::make_unique<CTest>("PLUNGER_LIFT", "PLIFT");
    CPLiftTestAnalysis* a = nullptr;
    std::unique_ptr<CPLiftGraph> graph;
    int refreshes = 0;
    UiScript script;
};

} // namespace

TEST_F(GraphFamily, ReductionSwitchesAtThePointCounts)
{
    struct Case {
        int points, factor;
    };
    for (const Case c : {Case{30000, 1}, Case{30001, 3}, Case{60000, 3}, Case{60001, 5}, Case{100000, 5},
                         Case{100001, 8}})
        EXPECT_EQ(CPLiftGraph::ReductionFactor(c.points), c.factor) << c.points;
    Record(40000);
    CSelectCycleGraph& g = Build(0, 30001);
    EXPECT_EQ(g.GetReduction(), 3);
    EXPECT_LT(g.GetPlotted(CPLiftGraph::kTubing)->GetCount(), 30001);
    Build(100, 30100);
    EXPECT_EQ(graph->GetReduction(), 1);
    EXPECT_EQ(graph->GetPlotted(CPLiftGraph::kTubing)->GetCount(), 30000);
    EXPECT_EQ(graph->GetWindowStart(), 100.0);
    EXPECT_EQ(graph->GetWindowEnd(), 30099.0);
}

TEST_F(GraphFamily, AcousticAloneIsNumberedOnTheLeft)
{
    Record(9000).m_bShowTubing = 0;
    a->m_bShowCasing = 0;
    a->SetMarkerAIndex(3000);
    CSelectCycleGraph& g = Build(0, 9000);
    EXPECT_FALSE(g.IsDrawn(CPLiftGraph::kTubing));
    ASSERT_TRUE(g.IsDrawn(CPLiftGraph::kAcoustic));
    EXPECT_EQ(g.GetPressureAxis(), nullptr);
    ASSERT_NE(g.GetAcousticAxis(), nullptr);
    EXPECT_EQ(g.GetAcousticAxis()->option, 1);
    EXPECT_EQ(g.GetValueAxis(), g.GetAcousticAxis());
    // The marker line spans the acoustic range.
    const QCObject* line = g.GetMarkerLine(0);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->y1, g.GetValueMax());
    EXPECT_EQ(line->y2, g.GetValueMin());
    EXPECT_LT(g.GetValueMax(), 2.0);
}

TEST_F(GraphFamily, AcousticInFrontTurnsThePressuresPaleAndIsDrawnLast)
{
    Record(9000);
    CSelectCycleGraph& g = Build(0, 9000);
    EXPECT_EQ(g.GetPlot(CPLiftGraph::kTubing)->line.colour, 2);
    EXPECT_EQ(g.GetAcousticAxis()->option, 0);  // hidden beside the pressures
    Save("plunger_select_cycle_graph.png");
    a->m_nForeground = 1;
    Build(0, 9000);
    EXPECT_EQ(graph->GetPlot(CPLiftGraph::kTubing)->line.colour, pliftgraphs::Rgb(150, 200, 150));
    EXPECT_EQ(graph->GetPlot(CPLiftGraph::kCasing)->line.colour, pliftgraphs::Rgb(150, 150, 200));
    EXPECT_EQ(graph->GetPlot(CPLiftGraph::kAcoustic)->line.colour, 0);
    const auto& plots = graph->GetChart()->GetPlots();
    // The acoustic line follows both pressure lines (the cursor symbol comes after all).
    const auto at = [&](const QCPlot* p) {
        return std::find_if(plots.begin(), plots.end(), [p](const auto& q) { return q.get() == p; }) - plots.begin();
    };
    EXPECT_GT(at(graph->GetPlot(CPLiftGraph::kAcoustic)), at(graph->GetPlot(CPLiftGraph::kTubing)));
    EXPECT_GT(at(graph->GetPlot(CPLiftGraph::kAcoustic)), at(graph->GetPlot(CPLiftGraph::kCasing)));
    Save("plunger_select_cycle_acoustic_front.png");
}

TEST_F(GraphFamily, PressuresFollowTheUnitAndTheAcousticNever)
{
    Record(3000);
    CSelectCycleGraph& g = Build(0, 3000);
    const double psig = g.GetPlotted(CPLiftGraph::kTubing)->GetY()[0];
    const double volts = g.GetPlotted(CPLiftGraph::kAcoustic)->GetY()[0];
    CUnitsManager* units = CUnitsManager::GetUnitsManager();
    CUnitsCategory* category = units->FindCategory("PRESSURE_G_A");
    ASSERT_NE(category, nullptr);
    category->SetUnit(units->FindUnit("KPAG"));
    Build(0, 3000);
    EXPECT_NEAR(graph->GetPlotted(CPLiftGraph::kTubing)->GetY()[0], units->ConvertByKey(psig, "PSIG", "KPAG"), 1e-6);
    EXPECT_EQ(graph->GetPlotted(CPLiftGraph::kAcoustic)->GetY()[0], volts);
    category->SetUnit(units->FindUnit("PSIG"));
}

TEST_F(GraphFamily, TheTimeTitleStandsBelowTheTimeLabels)
{
    Record(9000);
    CSelectCycleGraph& g = Build(0, 9000);
    ASSERT_GE(g.GetTimeLabels().size(), 4u);
    const QImage image = g.GetChart()->RenderImage(800, 360);
    const QRectF plot = g.GetChart()->GetPlotRect();
    // Under the plot (the ticks point inwards) the labels' rows, then apart from them the
    // title's, a single line of text, inside the window.
    std::vector<std::pair<int, int>> bands;
    for (int y = static_cast<int>(plot.bottom()) + 3; y < image.height(); ++y) {
        bool ink = false;
        for (int x = static_cast<int>(plot.left()); x <= static_cast<int>(plot.right()) && !ink; ++x)
            ink = qGray(image.pixel(x, y)) < 128;
        if (!ink)
            continue;
        if (!bands.empty() && bands.back().second == y - 1)
            bands.back().second = y;
        else
            bands.emplace_back(y, y);
    }
    ASSERT_GE(bands.size(), 2u);
    EXPECT_LT(bands.back().second - bands.back().first, 16) << "the title alone";
    EXPECT_LT(bands.back().second, image.height() - 1);
}

// The time axis ticks from the window's start by the step of a nice range of 4 to 8
// divisions over the window (1234 to 9000: 1000 samples), each label the analysis' time of
// its tick's sample in the unit shown; no label beyond the window's end. The value axis is
// numbered with the analysis' decimals for its range.
TEST_F(GraphFamily, TimeLabelsStepFromTheWindowsStartAsTheAnalysisFormatsThem)
{
    Record(9000);
    for (int unit : {CPLiftTestAnalysis::kMinutes, CPLiftTestAnalysis::kSeconds, CPLiftTestAnalysis::kPoints,
                     CPLiftTestAnalysis::kHms}) {
        SCOPED_TRACE(unit);
        a->SetTimeUnit(unit);
        CSelectCycleGraph& g = Build(1234, 9000);
        const QCAxis* time = nullptr;
        const QCAxisLabels* given = nullptr;
        for (const auto& axis : g.GetChart()->GetAxes())
            if (axis->direction == 0)
                time = axis.get();
        for (const auto& l : g.GetChart()->GetLabels())
            if (l->axis == time)
                given = l.get();
        ASSERT_NE(time, nullptr);
        ASSERT_NE(given, nullptr);
        EXPECT_DOUBLE_EQ(time->tick, 1000.0);
        ASSERT_EQ(given->given.size(), 8u);
        for (size_t k = 0; k < given->given.size(); ++k) {
            EXPECT_DOUBLE_EQ(given->given[k].first, 1234.0 + 1000.0 * static_cast<double>(k));
            EXPECT_EQ(given->given[k].second, a->FormatTime(1234 + 1000 * static_cast<int>(k), true));
        }
        EXPECT_EQ(g.GetTimeLabels().front(), a->FormatTime(1234, true));
        const QCAxisLabels* values = nullptr;
        for (const auto& l : g.GetChart()->GetLabels())
            if (l->axis == g.GetValueAxis())
                values = l.get();
        ASSERT_NE(values, nullptr);
        EXPECT_EQ(values->decimals, CPLiftTestAnalysis::GetAxisDecimals(g.GetValueMin(), g.GetValueMax()));
    }
}

TEST_F(GraphFamily, MarkersOnTheEdgesShowAndAnnotationsOnlyStrictlyInside)
{
    Record(9000);
    a->m_bShowAnnotations = 1;
    struct Case {
        int index;
        bool shown;
    };
    for (const Case c : {Case{1000, true}, Case{999, false}, Case{5999, true}, Case{6000, false}, Case{-1, false}}) {
        a->SetMarkerAIndex(c.index);
        Build(1000, 6000);  // samples 1000 to 5999
        EXPECT_EQ(graph->GetMarkerLine(0)->visible, c.shown) << c.index;
        EXPECT_EQ(graph->GetMarkerLabel(0)->visible, c.shown) << c.index;
        if (c.shown) {
            // A label at an end of the window stays over the plot: not over the value labels
            // on the left, not cut at the right.
            graph->GetChart()->RenderImage(800, 360);
            const QRectF plot = graph->GetChart()->GetPlotRect();
            const QRectF label = graph->GetMarkerLabel(0)->drawn;
            EXPECT_GE(label.left(), plot.left() - 1.0) << c.index;
            EXPECT_LE(label.right(), plot.right() + 1.0) << c.index;
        }
    }
    EXPECT_EQ(graph->GetMarkerLabel(0)->text, "[A]");
    a->AddAnnotation("edge", "E", 1000);
    a->AddAnnotation("inside", "I", 1001);
    a->AddAnnotation("end", "F", 5999);
    graph->RefreshMarkers();
    ASSERT_EQ(graph->GetAnnotationMarks().size(), 1u);
    EXPECT_EQ(graph->GetAnnotationMarks()[0]->x1, 1001.0);
    EXPECT_EQ(graph->GetAnnotationMarks()[0]->line.style, 2);
    a->m_bShowAnnotations = 0;
    graph->RefreshMarkers();
    EXPECT_TRUE(graph->GetAnnotationMarks().empty());
}

TEST_F(GraphFamily, AClickMovesTheSelectedMarkerOrIsRefused)
{
    Record(9000);
    a->SetMarkerAIndex(2000);
    a->SetMarkerBIndex(-1);
    a->m_nPrimaryMarkerSel = 0;
    CSelectCycleGraph& g = Build(0, 9000);
    // The refresh builds the chart again, as the pages' refreshes do.
    graph->SetOwnerPage([this] {
        ++refreshes;
        graph->Create(&parent);
    });
    EXPECT_EQ(g.GetCursorX(), 2000.0);
    EXPECT_EQ(g.GetMarkerLine(0)->line.style, 1);  // the selection dashed
    Click(4000.0);
    EXPECT_NEAR(a->GetMarkerAIndex(), 4000, 20);
    EXPECT_EQ(refreshes, 1);
    // [B] may not lie before [A]: the analysis says so and nothing moves.
    a->m_nPrimaryMarkerSel = 1;
    graph->RefreshMarkers();
    Click(1000.0);
    EXPECT_EQ(a->GetMarkerBIndex(), -1);
    EXPECT_FALSE(script.BoxTexts().empty());
    // Nothing shown: a click is swallowed and changes nothing.
    a->m_bShowTubing = a->m_bShowCasing = a->m_bShowAcoustic = 0;
    a->m_nPrimaryMarkerSel = 0;
    const int before = a->GetMarkerAIndex();
    Build(0, 9000);
    EXPECT_EQ(graph->OnGraphLButtonDown(), 1);
    EXPECT_EQ(a->GetMarkerAIndex(), before);
}

namespace {

// A cycle on a generated record: [A] 1000, [1] 2000, [2] 3000, [B] 4000, [3] 5000, [4] 6000,
// [C] 7000.
void MarkCycle(CPLiftTestAnalysis& a)
{
    a.SetMarkerAIndex(1000);
    a.SetMarker1Index(2000);
    a.SetMarker2Index(3000);
    a.SetMarkerBIndex(4000);
    a.SetMarker3Index(5000);
    a.SetMarker4Index(6000);
    a.SetMarkerCIndex(7000);
}

} // namespace

TEST_F(GraphFamily, CycleLimitsDrawPrimariesBlackSecondariesRedAndOneSecondMore)
{
    MarkCycle(Record(9000));
    a->m_nSecondaryMarkerSel = 1;  // [2]
    CCycleLimitsGraph& g = Build<CCycleLimitsGraph>(1000, 7000);
    EXPECT_EQ(g.GetWindowEnd(), 7029.0);  // one second past the view, the last sample included
    for (size_t k = 0; k < 3; ++k)
        EXPECT_EQ(g.GetMarkerLine(k)->line.colour, 0) << k;
    for (size_t k = 3; k < 7; ++k)
        EXPECT_EQ(g.GetMarkerLine(k)->line.colour, 4) << k;
    EXPECT_EQ(g.GetMarkerLine(4)->line.style, 1);
    EXPECT_EQ(g.GetMarkerLine(3)->line.style, 0);
    EXPECT_EQ(g.GetCursorX(), 3000.0);
    EXPECT_EQ(g.GetMarkerLabel(6)->text, "[4]");
    Save("plunger_cycle_limits_graph.png");
    // Near the record's end the extra second stops at the last sample.
    Build<CCycleLimitsGraph>(1000, 8990);
    EXPECT_EQ(graph->GetWindowEnd(), 8999.0);
}

TEST_F(GraphFamily, WithoutAPageTheCycleLimitsGraphDrawsTheRecordAndRefreshesNothing)
{
    MarkCycle(Record(9000));
    a->m_nSecondaryMarkerSel = 0;
    CCycleLimitsGraph& g = Build<CCycleLimitsGraph>(1000, 2000, false);
    EXPECT_EQ(g.GetWindowStart(), 0.0);
    EXPECT_EQ(g.GetWindowEnd(), 8999.0);
    Click(2500.0);
    EXPECT_NEAR(a->GetMarker1Index(), 2500, 20);
    EXPECT_EQ(refreshes, 0);
}

TEST_F(GraphFamily, ZonesShowTheirIntervalAndEditOnlyTheirMarkers)
{
    MarkCycle(Record(9000));
    a->m_nSecondaryMarkerSel = 2;  // [3], not the first zone's
    CCycleLimitsZone1Graph& one = Build<CCycleLimitsZone1Graph>(1000, 4000);
    EXPECT_EQ(one.GetWindowEnd(), 4000.0);  // both ends included
    EXPECT_EQ(one.GetMarkerLabel(0)->text, "[A]");
    EXPECT_EQ(one.GetMarkerLabel(1)->text, "[B]");
    for (size_t k = 0; k < 6; ++k)
        EXPECT_EQ(one.GetMarkerLine(k)->line.style, 0) << k;
    EXPECT_EQ(one.GetCursorX(), 0.0);  // left where it was
    EXPECT_TRUE(one.GetMarkerLine(2)->visible);   // [1]
    EXPECT_FALSE(one.GetMarkerLine(4)->visible);  // [3] lies in the other interval
    CCycleLimitsZone2Graph& two = Build<CCycleLimitsZone2Graph>(4000, 7000);
    EXPECT_EQ(two.GetMarkerLabel(0)->text, "[B]");
    EXPECT_EQ(two.GetMarkerLine(4)->line.style, 1);
    EXPECT_EQ(two.GetCursorX(), 5000.0);
    EXPECT_FALSE(two.GetMarkerLine(2)->visible);
    Click(5500.0);
    EXPECT_NEAR(a->GetMarker3Index(), 5500, 20);
    EXPECT_EQ(refreshes, 1);
}
