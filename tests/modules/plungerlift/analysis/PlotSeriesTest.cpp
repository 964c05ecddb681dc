// The plot series of the cycle: captions with their units, the axis pairs, the positions of a
// series, a series against the samples it reads, the percent-liquid curve against its single
// reads, and the plot window.
#include "../CycleFixture.h"

#include "framework/data/CDataObject.h"
#include "framework/data/DataFramework.h"
#include "framework/units/CUnitsCategory.h"
#include "framework/units/CUnitsManager.h"

using plifttest::r;

namespace {

class PlotSeries : public plifttest::Cycle {
protected:
    void SetUp() override
    {
        // The framework is started before the cycle is built and shut down after it is torn down,
        // so the analysis never works without it.
        InitDataFramework();
        Cycle::SetUp();
        a->BuildResults();
    }
    void TearDown() override
    {
        Cycle::TearDown();
        ShutdownDataFramework();
    }
    std::string UnitOf(const char* object) const
    {
        // The object is used without a null check, so the name must be one the analysis has.
        return a->FindDataObject(object)->GetText(0, CDataObject::kTextUnit);
    }
};

} // namespace

TEST_F(PlotSeries, CaptionsAndUnits)
{
    EXPECT_EQ(a->m_nLeftPlotType, 20);
    EXPECT_EQ(a->m_nRightPlotType, 21);
    // An empty unit would let the captions below match on empty brackets, so it is ruled out
    // first.
    ASSERT_FALSE(UnitOf("m_pdoTubingPressure").empty());
    EXPECT_EQ(a->GetSeriesName(20, true), "Tubing Pressures - (" + UnitOf("m_pdoTubingPressure") + ")");
    EXPECT_EQ(a->GetSeriesName(20, false), "Tubing Pressures");
    // Type 5 has no values and so no unit to show; the caption carries asterisks in its place.
    EXPECT_EQ(a->GetSeriesName(5, true), "Tubing Inlet Gas Flow Rates - (***)");
    EXPECT_EQ(a->GetSeriesName(4, true), "Tubing Gas Flow Rate - (" + UnitOf("m_pdoCasingFlowRate") + ")");
    EXPECT_EQ(a->GetSeriesName(2, true), "Casing Gas Flow Rate - (" + UnitOf("m_pdoCasingFlowRate") + ")");
    EXPECT_EQ(a->GetSeriesName(22, true), "Acoustic Values - (V)");
    // Type 0 has a name of one space, with or without the unit. Numbers outside the catalogue,
    // such as 24 and -1, give an empty string.
    EXPECT_EQ(a->GetSeriesName(0, false), " ");
    EXPECT_EQ(a->GetSeriesName(0, true), " ");
    EXPECT_EQ(a->GetSeriesName(24, true), "");
    EXPECT_EQ(a->GetSeriesName(-1, false), "");
}

TEST_F(PlotSeries, AxisPairs)
{
    struct Case {
        int left, right;
        bool same;
    };
    // The same type on both axes, 20/20, does not count as a pair.
    for (const Case c : {Case{20, 21, true}, Case{20, 20, false}, Case{1, 2, false}, Case{10, 16, true},
                         Case{2, 12, true}, Case{1, 8, true}, Case{11, 19, true}, Case{22, 23, false},
                         Case{5, 13, false}}) {
        a->m_nLeftPlotType = c.left;
        a->m_nRightPlotType = c.right;
        EXPECT_EQ(a->IsSameAxisPair(), c.same) << c.left << "/" << c.right;
    }
}

TEST_F(PlotSeries, PositionsAndSeries)
{
    std::vector<double> t, y;
    // The end is exclusive and the step is 1800 samples, one minute at 30 Hz: an end of 1800 gives
    // only position 0, and 1801 lets in the second.
    a->BuildTimeSeries(t, 0, 1800);
    EXPECT_EQ(t, std::vector<double>({0.0}));
    a->BuildTimeSeries(t, 0, 1801);
    EXPECT_EQ(t, std::vector<double>({0.0, 1800.0}));
    // The tubing series reads the record at [A] + p.
    a->BuildSeries(20, y, false, 0, 26100);
    // 26100 / 1800 is 14.5, so the positions run from 0 to 25200, 15 in all.
    a->BuildTimeSeries(t, 0, 26100);
    ASSERT_EQ(y.size(), t.size());
    ASSERT_EQ(y.size(), 15u);
    EXPECT_DOUBLE_EQ(y[0], a->GetTubingValue(900));
    // Element 10 is position 18000, and [A] is at sample 900, so it reads sample 18900.
    EXPECT_DOUBLE_EQ(y[10], a->GetTubingValue(900 + 18000));
    // The types without values and those outside the catalogue stay empty.
    for (int type : {0, 5, 13, 14, 15, 18, 24, -3}) {
        // On the first pass y still holds the 15 tubing values, so an empty result shows that the
        // series is cleared and not just left unfilled.
        a->BuildSeries(type, y, false, 0, 26100);
        EXPECT_TRUE(y.empty()) << type;
        EXPECT_EQ(a->GetSeriesValue(type, 100, false), kMissingValue) << type;
    }
    // The left and right series are those of the chosen types.
    a->m_nLeftPlotType = 16;
    std::vector<double> left;
    a->BuildLeftSeries(left, false, 0, 26100);
    a->BuildSeries(16, y, false, 0, 26100);
    EXPECT_EQ(left, y);
    EXPECT_DOUBLE_EQ(left[0], 6000.0);  // the plunger on bottom as the valve opens
}

TEST_F(PlotSeries, ThePercentLiquidCurveCarriesTheHitValueWhereNoneIs)
{
    std::vector<double> y;
    a->BuildSeries(23, y, false, 0, 26100);
    ASSERT_EQ(y.size(), 15u);
    for (size_t k = 0; k < y.size(); ++k) {
        const int p = static_cast<int>(k) * 1800;
        const double single = a->GetSeriesValue(23, p, false);
        // A single read reports a missing value where the curve substitutes the percent at the
        // hit, so the two agree only where the single read has a value.
        if (single == kMissingValue)
            EXPECT_EQ(y[k], a->m_dPercentLiquidAtHit) << p;  // the valve is open
        else
            EXPECT_EQ(y[k], single) << p;
    }
    // These two reads make sure the loop met both cases: none at position 0, a real value at
    // 18000, inside the shut-in.
    EXPECT_EQ(a->GetSeriesValue(23, 0, false), kMissingValue);
    EXPECT_NE(a->GetSeriesValue(23, 18000, false), kMissingValue);
}

TEST_F(PlotSeries, PressuresFollowTheDisplayUnit)
{
    CUnitsManager* units = CUnitsManager::GetUnitsManager();
    CUnitsCategory* category = units->FindCategory("PRESSURE_G_A");
    ASSERT_NE(category, nullptr);
    CUnits* kpa = units->FindUnit("KPAG");
    ASSERT_NE(kpa, nullptr);
    category->SetUnit(kpa);
    // The last argument asks for the display unit. One kPa is 0.14503796 psi, so 100 psi would
    // read about 689.5; with false the value stays in psi.
    EXPECT_NEAR(a->GetSeriesValue(20, 0, true), a->GetTubingValue(900) / 0.14503796, 1e-6);
    EXPECT_DOUBLE_EQ(a->GetSeriesValue(20, 0, false), a->GetTubingValue(900));
    // Acoustic values are not pressures, so the switch to kPa leaves them alone even when the
    // display unit is asked for.
    EXPECT_DOUBLE_EQ(a->GetSeriesValue(22, 0, true), a->GetAcousticValue(900));
}

TEST_F(PlotSeries, ThePlotWindow)
{
    a->SetMarkerAIndex(1000);
    a->SetMarkerCIndex(10000);
    a->CalcPlotWindow();
    EXPECT_EQ(a->m_dPlotStart, 1000.0);
    EXPECT_EQ(a->m_dPlotEnd, 10000.0);
    EXPECT_EQ(a->m_dPlotSpan, 9000.0);
    EXPECT_EQ(a->m_dPlotHalfSpan, 4500.0);
    // Without the secondary markers the collars bound it; without collars it stays.
    a->SetMarker4Index(-1);
    // Unsetting [4] alone is enough to make the window fall back to the first and last collar.
    a->CalcPlotWindow();
    EXPECT_EQ(a->m_dPlotStart, a->GetCollars().front()->GetIndex());
    EXPECT_EQ(a->m_dPlotEnd, a->GetCollars().back()->GetIndex());
    a->ClearCollarList();
    // 5.0 is a mark that the earlier calls did not produce; finding it again shows that the call
    // left the window untouched.
    a->m_dPlotStart = 5.0;
    a->CalcPlotWindow();
    EXPECT_EQ(a->m_dPlotStart, 5.0);
}
