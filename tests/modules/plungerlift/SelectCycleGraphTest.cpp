// The plunger-lift graph family on a generated record, through the Select Cycle graph: the
// reduction by point count, the value axes by what is shown and in front, the pressure unit,
// markers shown exactly inside the window, annotations strictly inside, and a click that
// moves the selected marker or is refused. Pictures under test-output/plift/.
#include "app/graphs/CExQCGraph.h"
#include "framework/CUnitsCategory.h"
#include "framework/CUnitsManager.h"
#include "framework/DataFramework.h"
#include "model/CAcqSet.h"
#include "model/CChannel.h"
#include "model/CTest.h"
#include "model/CXData.h"
#include "modules/plungerlift/CPLiftTestAnalysis.h"
#include "modules/plungerlift/CSelectCycleGraph.h"
#include "modules/plungerlift/PLiftGraphs.h"
#include "platform/chart/QCAxis.h"
#include "platform/chart/QCObject.h"
#include "platform/chart/QCPlot.h"
#include "platform/chart/QCStaticData.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/UiScript.h"
#include "support/TestOutput.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Plots windows of a synthetic plunger record in a Select Cycle graph and checks what the graph
// then holds: point counts, axes, colours, marker lines and the effect of a mouse click. A test
// calls Record() first, because it fills the channels and sets the analysis pointer that Build()
// hands to the graph. The analysis carries the shared state: show flags, foreground choice and
// marker indices are set on it, and the graph is then rebuilt or its markers refreshed before the
// result is read.
class SelectCycleGraph : public testing::Test {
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
        // The graph was built on the analysis that belongs to the test, so it goes before the
        // test. The test in turn goes while the data framework and the sample heap still exist.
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
            // Time wraps every hour, 108000 samples. Tubing falls from 250 to 150 psi over the
            // first 600 s and climbs back to 250 by 3600 s, so the wrap makes no jump. A record of
            // 9000 samples lasts 300 s and shows the falling part alone.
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
        // Index -1 leaves [A] unset, so a test that wants the marker must place it itself.
        a->SetMarkerAIndex(-1);
        return *a;
    }
    // Shows samples start to end - 1 and needs Record() to have run. A second call destroys the
    // graph of the first, so a reference returned earlier is dead from then on; tests that rebuild
    // go on through the graph member.
    CSelectCycleGraph& Build(int start, int end)
    {
        graph = std::make_unique<CSelectCycleGraph>(a);
        graph->SetOwnerPage([this] { ++refreshes; });
        graph->SetViewWindow(start, end);
        EXPECT_TRUE(graph->Create(&parent));
        graph->RefreshMarkers();
        return *graph;
    }
    // Turns a sample index into a pixel through the value axis's scale, one unit above the axis
    // minimum, and sends press and release straight to the chart's widget. Both are handled before
    // the call returns, so the result can be checked at once.
    void Click(double x)
    {
        CExQCGraph* chart = graph->GetChart();
        const QPointF at = chart->WorldToPixel(graph->GetValueAxis()->scale, x, graph->GetValueMin() + 1.0);
        QMouseEvent press(QEvent::MouseButtonPress, at, chart->GetWidget()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(chart->GetWidget(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, chart->GetWidget()->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(chart->GetWidget(), &release);
    }
    void Save(const std::string& name)
    {
        QWidget* w = graph->GetChart()->GetWidget();
        ASSERT_TRUE(w->grab().toImage().save(QString::fromStdString(testsupport::SharedDir("plift") + "/" + name)));
    }

    CWnd parent;
    std::unique_ptr<CTest> test = std::make_unique<CTest>("PLUNGER_LIFT", "PLIFT");
    CPLiftTestAnalysis* a = nullptr;
    std::unique_ptr<CSelectCycleGraph> graph;
    // Counts the calls of the owner page callback that Build() installs.
    int refreshes = 0;
    UiScript script;
};

} // namespace

TEST_F(SelectCycleGraph, ReductionSwitchesAtThePointCounts)
{
    struct Case {
        int points, factor;
    };
    // Each pair straddles a limit: the limit itself keeps the smaller factor and one point more
    // moves to the next.
    for (const Case c : {Case{30000, 1}, Case{30001, 3}, Case{60000, 3}, Case{60001, 5}, Case{100000, 5},
                         Case{100001, 8}})
        EXPECT_EQ(CPLiftGraph::ReductionFactor(c.points), c.factor) << c.points;
    Record(40000);
    CSelectCycleGraph& g = Build(0, 30001);
    EXPECT_EQ(g.GetReduction(), 3);
    EXPECT_LT(g.GetPlotted(CPLiftGraph::kTubing)->GetCount(), 30001);
    // The same record with one point less in the window: 100 to 30099 is 30000 samples, which are
    // plotted unreduced. The factor follows the window and not the record's 40000 samples.
    Build(100, 30100);
    EXPECT_EQ(graph->GetReduction(), 1);
    EXPECT_EQ(graph->GetPlotted(CPLiftGraph::kTubing)->GetCount(), 30000);
    EXPECT_EQ(graph->GetWindowStart(), 100.0);
    EXPECT_EQ(graph->GetWindowEnd(), 30099.0);
}

TEST_F(SelectCycleGraph, AcousticAloneIsNumberedOnTheLeft)
{
    Record(9000).m_bShowTubing = 0;
    a->m_bShowCasing = 0;
    a->SetMarkerAIndex(3000);
    CSelectCycleGraph& g = Build(0, 9000);
    EXPECT_FALSE(g.IsDrawn(CPLiftGraph::kTubing));
    ASSERT_TRUE(g.IsDrawn(CPLiftGraph::kAcoustic));
    EXPECT_EQ(g.GetPressureAxis(), nullptr);
    ASSERT_NE(g.GetAcousticAxis(), nullptr);
    // Option 1 numbers the axis on the left; with the pressures shown the same axis has option 0.
    EXPECT_EQ(g.GetAcousticAxis()->option, 1);
    EXPECT_EQ(g.GetValueAxis(), g.GetAcousticAxis());
    // The marker line spans the acoustic range.
    const QCObject* line = g.GetMarkerLine(0);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->y1, g.GetValueMax());
    EXPECT_EQ(line->y2, g.GetValueMin());
    // The acoustic signal peaks at 0.5, while both pressures stay at 200 or more in this record,
    // so a maximum under 2 shows that the range came from the acoustic trace.
    EXPECT_LT(g.GetValueMax(), 2.0);
}

TEST_F(SelectCycleGraph, AcousticInFrontTurnsThePressuresPaleAndIsDrawnLast)
{
    Record(9000);
    CSelectCycleGraph& g = Build(0, 9000);
    EXPECT_EQ(g.GetPlot(CPLiftGraph::kTubing)->line.colour, 2);
    EXPECT_EQ(g.GetAcousticAxis()->option, 0);  // hidden beside the pressures
    Save("plunger_select_cycle_graph.png");
    // Foreground 1 puts the acoustic trace in front. The graph is built again before colours and
    // order are read.
    a->m_nForeground = 1;
    Build(0, 9000);
    EXPECT_EQ(graph->GetPlot(CPLiftGraph::kTubing)->line.colour, pliftgraphs::Rgb(150, 200, 150));
    EXPECT_EQ(graph->GetPlot(CPLiftGraph::kCasing)->line.colour, pliftgraphs::Rgb(150, 150, 200));
    EXPECT_EQ(graph->GetPlot(CPLiftGraph::kAcoustic)->line.colour, 0);
    const auto& plots = graph->GetChart()->GetPlots();
    // The acoustic line follows both pressure lines (the cursor symbol comes after all).
    const auto at = [&](const QCPlot* p) {
        // Gives a plot's position in the chart's list, which is the order of drawing: a higher
        // position lies on top.
        return std::find_if(plots.begin(), plots.end(), [p](const auto& q) { return q.get() == p; }) - plots.begin();
    };
    EXPECT_GT(at(graph->GetPlot(CPLiftGraph::kAcoustic)), at(graph->GetPlot(CPLiftGraph::kTubing)));
    EXPECT_GT(at(graph->GetPlot(CPLiftGraph::kAcoustic)), at(graph->GetPlot(CPLiftGraph::kCasing)));
    Save("plunger_select_cycle_acoustic_front.png");
}

TEST_F(SelectCycleGraph, PressuresFollowTheUnitAndTheAcousticNever)
{
    Record(3000);
    CSelectCycleGraph& g = Build(0, 3000);
    const double psig = g.GetPlotted(CPLiftGraph::kTubing)->GetY()[0];
    const double volts = g.GetPlotted(CPLiftGraph::kAcoustic)->GetY()[0];
    CUnitsManager* units = CUnitsManager::GetUnitsManager();
    CUnitsCategory* category = units->FindCategory("PRESSURE_G_A");
    ASSERT_NE(category, nullptr);
    // The unit belongs to the shared units manager, so it is set back to PSIG at the end. The
    // checks between are EXPECTs, which do not leave the test early and so cannot skip that step.
    category->SetUnit(units->FindUnit("KPAG"));
    Build(0, 3000);
    EXPECT_NEAR(graph->GetPlotted(CPLiftGraph::kTubing)->GetY()[0], units->ConvertByKey(psig, "PSIG", "KPAG"), 1e-6);
    EXPECT_EQ(graph->GetPlotted(CPLiftGraph::kAcoustic)->GetY()[0], volts);
    category->SetUnit(units->FindUnit("PSIG"));
}

TEST_F(SelectCycleGraph, MarkersOnTheEdgesShowAndAnnotationsOnlyStrictlyInside)
{
    Record(9000);
    a->m_bShowAnnotations = 1;
    struct Case {
        int index;
        bool shown;
    };
    // The window's first and last samples, 1000 and 5999, count as inside for a marker; their
    // neighbours 999 and 6000 do not, and -1 is an unset marker.
    for (const Case c : {Case{1000, true}, Case{999, false}, Case{5999, true}, Case{6000, false}, Case{-1, false}}) {
        a->SetMarkerAIndex(c.index);
        Build(1000, 6000);  // samples 1000 to 5999
        EXPECT_EQ(graph->GetMarkerLine(0)->visible, c.shown) << c.index;
        EXPECT_EQ(graph->GetMarkerLabel(0)->visible, c.shown) << c.index;
    }
    EXPECT_EQ(graph->GetMarkerLabel(0)->text, "[A]");
    // Annotations follow a stricter rule than markers: those on samples 1000 and 5999 are left out
    // and the one at 1001 remains. They are added after the last Build(), so RefreshMarkers() has
    // to run before the marks are read.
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

TEST_F(SelectCycleGraph, AClickMovesTheSelectedMarkerOrIsRefused)
{
    Record(9000);
    a->SetMarkerAIndex(2000);
    a->SetMarkerBIndex(-1);
    // Selection 0 is [A] and 1 is [B]. The cursor starts on the selected marker.
    a->m_nPrimaryMarkerSel = 0;
    CSelectCycleGraph& g = Build(0, 9000);
    EXPECT_EQ(g.GetCursorX(), 2000.0);
    EXPECT_EQ(g.GetMarkerLine(0)->line.style, 1);  // the selection dashed
    Click(4000.0);
    // On a parent 800 pixels wide, 9000 samples come to more than 11 samples a pixel, hence the
    // tolerance of 20.
    EXPECT_NEAR(a->GetMarkerAIndex(), 4000, 20);
    EXPECT_EQ(refreshes, 1);
    // [B] may not lie before [A]: the analysis says so and nothing moves.
    a->m_nPrimaryMarkerSel = 1;
    // The graph is told of the new selection before the click; sample 1000 lies before [A], now
    // near 4000.
    graph->RefreshMarkers();
    Click(1000.0);
    EXPECT_EQ(a->GetMarkerBIndex(), -1);
    EXPECT_FALSE(script.BoxTexts().empty());
    // Nothing shown: a click is swallowed and changes nothing.
    a->m_bShowTubing = a->m_bShowCasing = a->m_bShowAcoustic = 0;
    a->m_nPrimaryMarkerSel = 0;
    const int before = a->GetMarkerAIndex();
    Build(0, 9000);
    // The handler is called directly here, since Click() works from a value axis and no trace is
    // shown.
    EXPECT_EQ(graph->OnGraphLButtonDown(), 1);
    EXPECT_EQ(a->GetMarkerAIndex(), before);
}
