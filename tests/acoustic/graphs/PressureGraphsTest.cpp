// The build-up and de-liquification graphs read from their chart description: scales for a
// rise and a fall, the unit of pressure differences, the message without data, and the static
// pressure widening the pressure axis.
#include "../GraphProbe.h"
#include "../ShotFixture.h"

#include "framework/units/CUnitsManager.h"
#include "modules/acoustic/graphs/CCasingPressureGraph.h"
#include "modules/acoustic/graphs/CDeLiqGraph.h"
#include "platform/chart/QCAxisLabels.h"
#include "platform/chart/QCStaticData.h"

#include <cmath>

using namespace acoustictest;

namespace {

// Builds the casing pressure and de-liquification graphs on analyses filled for the purpose and
// reads scales, labels and texts from the resulting chart instead of from pixels. The units
// manager is global, so UnitsScope sets it up for one pressure unit and removes it at the end of
// the scope; it has to exist before a casing pressure graph is created. SetBuildUp supplies the
// pressures for those graphs, while the de-liquification test takes its values from a calculated
// shot. GraphWindow hosts the charts and is declared before the graphs, so it outlives them.
struct UnitsScope {
    UnitsScope(const char* pressureKey)
    {
        // Drops a manager left from earlier, so that the unit is set on a new one.
        CUnitsManager::DeleteUnitsManager();
        CUnitsManager* units = CUnitsManager::CreateUnitsManager();
        units->SetCategoryUnit("PRESSURE_G_A", pressureKey);
    }
    ~UnitsScope() { CUnitsManager::DeleteUnitsManager(); }
};

// Copies the pressures into the storage the analysis already has and resizes nothing, so psig must
// fit it. chosen is a 0-based index into psig, the point where the slope line ends.
void SetBuildUp(CQFTestAnalysis& a, const std::vector<double>& psig, int chosen)
{
    a.m_BuildUp.count = static_cast<int>(psig.size());
    for (size_t i = 0; i < psig.size(); ++i)
        a.m_BuildUp.pressure[i] = psig[i];
    a.m_BuildUp.chosenPoint = chosen;
}

} // namespace

TEST(CasingPressureGraph, ScalesForARiseAndAFall)
{
    UnitsScope units("PSIG");
    struct Case {
        const char* name;
        std::vector<double> psig;
        // Every scale hangs on the first pressure: the axis runs from one step below it to five
        // above. For the second row the whole part of the rise gives (12 + 1) / 5 = 2.6, hence 100
        // - 2.6 = 97.4 and 100 + 13 = 113, just above the peak of 112.6. Points lie 0.25 apart on
        // the x axis: six reach 1.25 and need a span of 2, three reach 0.5 and fit in 1.
        double step, pmin, pmax, span;
    } cases[] = {
        // a rise under 4 psi keeps a height: (3 + 1) / 5
        {"small rise", {50.0, 51.5, 53.0}, 0.8, 49.2, 54.0, 1.0},
        // (12 + 1) / 5
        {"rise of 12.6", {100.0, 104.0, 112.6, 110.0, 109.0, 108.0}, 2.6, 97.4, 113.0, 2.0},
        // a fall of 3 under a rise of 10: the range is five falls, (15 + 1) / 5
        {"fall over a fifth", {100.0, 110.0, 97.0}, 3.2, 96.8, 116.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQFTestAnalysis a;
        SetBuildUp(a, c.psig, static_cast<int>(c.psig.size()) - 1);
        GraphWindow window(600, 400);
        CCasingPressureGraph graph(&a);
        ASSERT_TRUE(graph.Create(&window.wnd));
        const auto& s = graph.GetScale();
        EXPECT_NEAR(s.step, c.step, 1e-9);
        // The left axis shows differences from the first pressure, so the same six-step range
        // appears here as -step to 5 × step.
        EXPECT_NEAR(s.ymin, -c.step, 1e-9);
        EXPECT_NEAR(s.ymax, 5 * c.step, 1e-9);
        EXPECT_NEAR(s.pmin, c.pmin, 1e-9);
        EXPECT_NEAR(s.pmax, c.pmax, 1e-9);
        EXPECT_EQ(s.span, c.span);
        const CExQCGraph* chart = graph.GetChart();
        ASSERT_EQ(chart->GetScales().size(), 2u); // differences left, pressures right
        ASSERT_EQ(chart->GetLabels().size(), 3u);
        for (const auto& labels : chart->GetLabels())
            EXPECT_EQ(labels->decimals, 2) << "both axes and the pressures at 2 decimals";
        const QCStaticData* slope = graph.GetSlopeSet();
        ASSERT_NE(slope, nullptr);
        // The line ends at the chosen point, here the last one. Multiples of 0.25 are exact in
        // binary, so x can be compared without a tolerance; for the falling case y is 97 - 100 =
        // -3.
        EXPECT_EQ(slope->GetX()[1], (c.psig.size() - 1) * 0.25);
        EXPECT_NEAR(slope->GetY()[1], c.psig.back() - c.psig.front(), 1e-9);
        if (c.psig.size() == 6) {
            a.m_BuildUp.chosenPoint = 2;
            // The update changes the existing set in place, so the slope pointer fetched earlier
            // shows the new end: point 2 at 2 × 0.25 = 0.5 and 112.6 - 100 = 12.6.
            graph.UpdateSlopeLine();
            EXPECT_EQ(slope->GetX()[1], 0.5);
            EXPECT_NEAR(slope->GetY()[1], 12.6, 1e-9);
            SavePicture(chart, "acugraph_casing_pressure.png", 600, 400);
            ASSERT_TRUE(graph.OpenPrintPage());
            EXPECT_EQ(graph.GetPrintPage()->GetChartGraph()->GetGraphTitle(), "Casing Pressure Buildup");
        }
    }
}

TEST(CasingPressureGraph, DifferenceUnits)
{
    struct Case {
        const char* pressure;
        const char* key;
        const char* label;
    } cases[] = {{"PSIG", "PSI", "psi"}, {"PSIA", "PSI", "psi"}, {"BARG", "BAR", "bar"},
                 {"MBARA", "BAR", "bar"}, {"KPAG", "KPA", "kPa"}, {"PAA", "PA", "Pa"}, {"MPAG", "PSI", "psi"}};
    for (const Case& c : cases) {
        std::string key, label;
        // A difference has no gauge or absolute form, so both variants lead to the same unit.
        // Millibar goes to bar, and MPAG, which has no row of its own kind, ends at psi.
        CCasingPressureGraph::DifferenceUnit(c.pressure, key, label);
        EXPECT_EQ(key, c.key) << c.pressure;
        EXPECT_EQ(label, c.label) << c.pressure;
    }
    // millibar pressures: differences in bar on the left axis
    UnitsScope units("MBARG");
    CQFTestAnalysis a;
    SetBuildUp(a, {50.0, 51.5, 53.0}, 2);
    GraphWindow window(600, 400);
    CCasingPressureGraph graph(&a);
    ASSERT_TRUE(graph.Create(&window.wnd));
    // The step is worked out in psi as in the small rise above, (3 + 1) / 5 = 0.8, and then
    // converted: 0.8 / 14.503796 is about 0.055 bar.
    EXPECT_NEAR(graph.GetScale().step, 0.8 / 14.503796, 1e-6);
    bool titled = false;
    for (const auto& axis : graph.GetChart()->GetAxes())
        titled = titled || axis->title == "Delta Pressure (bar)";
    EXPECT_TRUE(titled);
}

TEST(CasingPressureGraph, OnePointOrNoneGivesTheMessage)
{
    UnitsScope units("PSIG");
    // One point is treated like none, since a difference needs two. Create still succeeds and
    // leaves a chart with the message and no plots.
    for (int points : {0, 1}) {
        CQFTestAnalysis a;
        SetBuildUp(a, std::vector<double>(static_cast<size_t>(points), 50.0), 0);
        GraphWindow window(600, 400);
        CCasingPressureGraph graph(&a);
        ASSERT_TRUE(graph.Create(&window.wnd));
        EXPECT_NE(FindText(graph.GetChart(), "NO PRESSURE DATA AVAILABLE"), nullptr) << points;
        EXPECT_TRUE(graph.GetChart()->GetPlots().empty());
        graph.UpdateSlopeLine(); // nothing to move
        CCasingPressureGraph acquiring(&a);
        // The flag is set before Create, which is where the message is placed in the chart.
        acquiring.SetAcquiring(1);
        ASSERT_TRUE(acquiring.Create(&window.wnd));
        EXPECT_NE(FindText(acquiring.GetChart(), "ACQUIRING PRESSURE DATA..."), nullptr);
    }
}

class DeLiqGraph : public ShotFixture {};

TEST_F(DeLiqGraph, StaticPressureAboveTheProducingWidensTheAxis)
{
    CQFTestAnalysis& a = Make();
    // Calculate has to come first, because the producing pressure that the static one is derived
    // from is its result.
    ASSERT_EQ(a.Calculate(1), 1) << a.GetMessages();
    ASSERT_NE(a.m_Pressures.pbhp, kMissingValue);
    // Twice the producing pressure puts the static value beyond the normal axis. The graph is
    // handed only the analysis, yet it must see this later change to the fixture's well.
    well.m_pdoStaticBHP = a.m_Pressures.pbhp * 2.0;
    GraphWindow window(500, 500);
    {
        CDeLiqGraph hidden(&a);
        ASSERT_TRUE(hidden.Create(&window.wnd));
        EXPECT_LT(hidden.m_dXMaxShown, well.m_pdoStaticBHP);
        EXPECT_EQ(FindText(hidden.GetChart(), "SBHP"), nullptr);
        EXPECT_NE(FindText(hidden.GetChart(), "Gas Gradient"), nullptr);
        EXPECT_NE(FindText(hidden.GetChart(), "Liquid Gradient"), nullptr);
    }
    // With the static pressure switched off, the axis above ended short of it and had no label;
    // with the flag set, the axis has to reach it.
    a.m_Inflow.showSBHP = 1;
    CDeLiqGraph graph(&a);
    ASSERT_TRUE(graph.Create(&window.wnd));
    EXPECT_GE(graph.m_dXMaxShown, well.m_pdoStaticBHP);
    const QCObject* label = FindText(graph.GetChart(), "SBHP");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->x1, well.m_pdoStaticBHP);
    EXPECT_EQ(graph.m_dYMaxShown, 6000.0); // depth down to the formation
    SavePicture(graph.GetChart(), "acugraph_deliquification.png", 500, 500);
    // no formation depth: axes and titles only
    well.m_pdoDatumDepth = 0;
    CDeLiqGraph bare(&a);
    ASSERT_TRUE(bare.Create(&window.wnd));
    EXPECT_EQ(FindText(bare.GetChart(), "Gas Gradient"), nullptr);
    // Without a datum depth the y axis falls back to 1, so it still has a height.
    EXPECT_EQ(bare.m_dYMaxShown, 1.0);
}
