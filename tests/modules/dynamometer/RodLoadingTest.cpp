// Rod loading: the published modified Goodman diagram against the rod string's rating at
// service factor 1, where the service factor is placed at 0.85 and 0.6, the taper rows and
// stresses from the load at the top of each taper, and the beam loading's 0.1 rule.
#include "modules/dynamometer/analysis/cards/CStrokeAnalysis.h"
#include "modules/dynamometer/analysis/strokes/CStrokeInfo.h"

#include "framework/data/DataFramework.h"
#include "model/well/CRodDataBase.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace {

// The modified Goodman diagram as published: allowable SA = (T/4 + 0.5625 Smin) SF; the
// loading is the used share of the allowable range SA - Smin.
double PublishedGoodman(double lo, double hi, double sf, double d, double tensile)
{
    const double area = std::numbers::pi * d * d / 4.0;
    const double smin = lo * 1000.0 / area, smax = hi * 1000.0 / area;
    const double sa = (tensile / 4.0 + 0.5625 * smin) * sf;
    return (smax - smin) / (sa - smin) * 100.0;
}

class RodLoading : public testing::Test {
protected:
    void SetUp() override
    {
        InitDataFramework();
        CRodDataBase::CreateRodDataBase();
        well = std::make_unique<CWellData>();
        test.SetWellData(well.get());
        s.SetTest(&test);
        const int n = 150;
        std::vector<double> pos(n), load(n);
        for (int i = 0; i < n; ++i) {
            const double w = 2 * std::numbers::pi * i / n;
            pos[i] = 40.0 - 40.0 * std::cos(w);
            load[i] = 15.0 + 5.0 * std::sin(w);
        }
        CStrokeInfo info(0, n);
        info.SetPosition(pos.data(), n);
        s.SetSampleRate(25.0);
        ASSERT_EQ(s.SetPosition(info), 1);
        s.SetLoad(load.data(), n);
        s.CalcSurfaceExtremes();
    }
    void TearDown() override
    {
        well.reset();
        CRodDataBase::DeleteRodDataBase();
        ShutdownDataFramework();
    }
    std::unique_ptr<CWellData> well;
    CTest test{"DYNAMOMETER", "DYNA"};
    CStrokeAnalysis s;
};

TEST_F(RodLoading, TopRodAgainstThePublishedDiagramAndWhereTheServiceFactorSits)
{
    well->m_RodString.SetTaper(0, 5000, 0.875, "D");
    ASSERT_EQ(s.CalcRodLoading(), 1);
    const double d = well->m_RodString.GetTaperDiameter(0);
    const double lo = s.GetMPRL(), hi = s.GetPPRL();
    const struct {
        const char* grade;
        double tensile;
    } grades[] = {{"C", 90000}, {"D", 115000}, {"K", 85000}};
    for (int g = 0; g < 3; ++g) {
        const auto& row = s.GetTopRodRow(g);
        EXPECT_STREQ(row.name, grades[g].grade);
        EXPECT_NEAR(row.values[0], PublishedGoodman(lo, hi, 1.0, d, grades[g].tensile), 1e-9) << grades[g].grade;
        // The rating applies the service factor to the whole allowable range, SF (SA - Smin),
        // where the published diagram applies it to SA alone: the rating is the lower of the
        // two, more so as the factor falls.
        const double gap85 = PublishedGoodman(lo, hi, 0.85, d, grades[g].tensile) - row.values[1];
        const double gap60 = PublishedGoodman(lo, hi, 0.6, d, grades[g].tensile) - row.values[2];
        EXPECT_GT(gap85, 0.0);
        EXPECT_GT(gap60, gap85);
        const double area = std::numbers::pi * d * d / 4.0, smin = lo * 1000 / area, smax = hi * 1000 / area;
        EXPECT_NEAR(row.values[2], (smax - smin) / ((grades[g].tensile / 4 + 0.5625 * smin - smin) * 0.6) * 100, 1e-9);
    }
    EXPECT_STREQ(s.GetTopRodRow(3).name, "H");
    for (int r = 4; r < CStrokeAnalysis::kRodRows; ++r)
        EXPECT_EQ(s.GetTopRodRow(r).name[0], '\0');
    // One taper: rated from the surface range, as the top rod.
    EXPECT_STREQ(s.GetTaperRow(0).name, "D");
    EXPECT_EQ(s.GetTaperRow(0).values[0], s.GetTopRodRow(1).values[0]);
    EXPECT_EQ(s.GetTaperRow(1).name[0], '\0');
    EXPECT_EQ(s.GetTaperRow(1).values[0], kMissingValue);
}

TEST_F(RodLoading, TaperRowsAndStressesFromTheLoadAtTheTopOfEachTaper)
{
    well->m_RodString.SetTaper(0, 2500, 0.875, "D");
    well->m_RodString.SetTaper(1, 2500, 0.75, "K");
    ASSERT_EQ(s.CalcRodLoading(), 1);
    double lo = 0, hi = 0;
    s.GetTaperLoadRange(1, &lo, &hi);
    const double area = well->m_RodString.GetTaperArea(1);
    EXPECT_STREQ(s.GetTaperRow(1).name, "K");
    EXPECT_DOUBLE_EQ(s.GetTaperLowStress(1), lo * 1000 / area);
    EXPECT_DOUBLE_EQ(s.GetTaperHighStress(1), hi * 1000 / area);
    EXPECT_DOUBLE_EQ(s.GetTaperLowStress(0), s.GetMPRL() * 1000 / well->m_RodString.GetTaperArea(0));
    EXPECT_EQ(s.GetTaperRow(1).values[0],
              well->m_RodString.CalcStressLoading(lo, hi, 1.0, well->m_RodString.GetTaperDiameter(1), "K"));
    EXPECT_LT(s.GetTaperHighStress(1) - s.GetTaperLowStress(1), 1e9);
}

TEST_F(RodLoading, BeamLoadingNeedsAStructureRatingAboveOneTenth)
{
    well->m_RodString.SetTaper(0, 5000, 0.875, "D");
    for (const auto& [rating, expected] : {std::pair{20000.0, s.GetPPRL() * 1000 / 20000 * 100}, std::pair{0.1, kMissingValue}}) {
        well->GetBeamPump().SetStructureRating(rating);
        s.CalcRodLoading();
        EXPECT_DOUBLE_EQ(s.GetBeamLoading(), expected) << rating;
    }
}

TEST_F(RodLoading, NoRodsLeaveTheTablesEmpty)
{
    EXPECT_EQ(s.CalcTopRodGoodman(), 0);
    EXPECT_EQ(s.CalcTaperGoodman(), 0);
    EXPECT_EQ(s.GetTopRodRow(0).name[0], '\0');
    EXPECT_EQ(s.GetTopRodRow(0).values[0], kMissingValue);
}

} // namespace
