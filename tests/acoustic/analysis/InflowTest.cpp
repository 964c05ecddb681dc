// Inflow performance and de-liquification: the efficiency and potentials, the IPR curve on
// the published Vogel relation, the curve crossing, and the tubing table.
#include "../ShotFixture.h"

#include "calc/FlowingGas.h"

#include <cmath>
#include <functional>

using namespace acoustictest;

// Efficiency is the share of the maximum rate the well reaches at its producing pressure, and a
// potential is the well's rate divided by that share. At 500 over 1000 psi Vogel gives 1 - 0.2 x
// 0.5 - 0.8 x 0.25 = 0.7, so 50 bbl/D of oil means a potential of 71.4; the straight line gives 1
// - 0.5 = 0.5 and a potential of 100.
TEST_F(ShotFixture, EfficiencyAndPotentials)
{
    struct Case {
        const char* method;
        double pbhp, sbhp;
        double efficiency;
    } cases[] = {
        {"Vogel", 500.0, 1000.0, 70.0},
        {"Straight Line", 500.0, 1000.0, 50.0},
        {"Vogel", 1000.0, 1000.0, 0.0},
        {"Vogel", 1200.0, 1000.0, 0.0},
    };
    // One analysis serves every case, so the order of the rows matters: the rows without drawdown
    // follow rows that stored real potentials, and pass only if CalcIPR replaces those with the
    // missing value.
    CQFTestAnalysis& a = Make();
    for (const Case& c : cases) {
        well.SetStaticBHP(c.sbhp);
        a.m_Inflow.iprMethod = c.method;
        a.m_Pressures.pbhp = c.pbhp;
        EXPECT_EQ(a.CalcIPR(), 1);
        EXPECT_NEAR(a.m_Inflow.efficiency, c.efficiency, 1e-9) << c.method << " " << c.pbhp;
        EXPECT_DOUBLE_EQ(a.m_Inflow.ratio, c.pbhp / c.sbhp);
        // At 1200 over 1000 psi Vogel's formula would give 1 - 0.24 - 1.152 = -0.392. The
        // efficiency is held at 0 instead, and since a rate cannot be divided by it, the
        // potentials count as missing, not as zero or infinite.
        if (c.efficiency > 0.0) {
            EXPECT_DOUBLE_EQ(a.m_Inflow.oilPotential, 50.0 / (c.efficiency / 100.0));
            EXPECT_DOUBLE_EQ(a.m_Inflow.gasPotential, 100.0 / (c.efficiency / 100.0));
            EXPECT_DOUBLE_EQ(a.m_Inflow.waterPotential, 50.0 / (c.efficiency / 100.0));
        } else {
            EXPECT_EQ(a.m_Inflow.oilPotential, kMissingValue);
            EXPECT_EQ(a.m_Inflow.gasPotential, kMissingValue);
        }
    }
    // Without a producing pressure the ratio is missing but the efficiency is 0, so code that
    // reads the efficiency must not take 0 as proof that a pressure was there.
    a.m_Pressures.pbhp = kMissingValue;
    a.CalcIPR();
    EXPECT_EQ(a.m_Inflow.ratio, kMissingValue);
    EXPECT_EQ(a.m_Inflow.efficiency, 0.0);
}

TEST_F(ShotFixture, EveryIprPointLiesOnVogelsRelation)
{
    // CalcIPRCurve needs no full calculation before it: the static pressure, the producing
    // pressure and the gas rate of the well record are enough.
    CQFTestAnalysis& a = Make();
    well.SetStaticBHP(1400.0);
    a.m_Pressures.pbhp = 600.0;
    ASSERT_EQ(a.CalcIPRCurve(), 1);
    // q / qmax = 1 - 0.2 (p / SBHP) - 0.8 (p / SBHP)^2, and the well's rate at its PBHP
    const double r = 600.0 / 1400.0;
    // Here r is 0.4286, the bracket is 0.7673 and qmax about 130.3: the rate at which the curve
    // passes through the well's 100 at 600 psi.
    const double qmax = 100.0 / (1.0 - 0.2 * r - 0.8 * r * r);
    // The loop includes the upper bound, so there is one point more than kIprPoints. Rate and
    // pressure are checked as a pair, which holds however the points are spaced; the ends are
    // pinned below, from the static pressure at index 0 to zero pressure and qmax at index 12.
    for (int i = 0; i <= CQFTestAnalysis::kIprPoints; ++i) {
        const double q = a.m_Inflow.rate[static_cast<size_t>(i)];
        const double p = a.m_Inflow.pressure[static_cast<size_t>(i)] / 1400.0;
        EXPECT_NEAR(q / qmax, 1.0 - 0.2 * p - 0.8 * p * p, 1e-12) << i;
    }
    EXPECT_DOUBLE_EQ(a.m_Inflow.rate[12], qmax);
    EXPECT_DOUBLE_EQ(a.m_Inflow.pressure[12], 0.0);
    EXPECT_DOUBLE_EQ(a.m_Inflow.pressure[0], 1400.0);
}

TEST_F(ShotFixture, NoCurveWithoutDrawdownOrGasRate)
{
    // The rows are no drawdown, a producing pressure above the static one, no gas, and a static
    // pressure close to zero.
    struct Case {
        double pbhp, sbhp, gas;
    } cases[] = {{1000.0, 1000.0, 100.0}, {1100.0, 1000.0, 100.0}, {500.0, 1000.0, 0.0}, {500.0, 0.05, 100.0}};
    for (const Case& c : cases) {
        well.m_pdoMCF = c.gas;
        CQFTestAnalysis& a = Make();
        // Calculate comes first because it works out a producing pressure of its own and would
        // overwrite the one set for the case. The gas rate is an input, so it is set before.
        ASSERT_EQ(a.Calculate(1), 1);
        well.SetStaticBHP(c.sbhp);
        a.m_Pressures.pbhp = c.pbhp;
        EXPECT_EQ(a.CalcDeLiquification(), 0);
        // A refused calculation must leave a blank table: missing rates and empty status texts,
        // not figures that could be read as results.
        for (int i = 0; i < CQFTestAnalysis::kTubingSizes; ++i) {
            EXPECT_EQ(a.m_Inflow.tableRate[static_cast<size_t>(i)], kMissingValue);
            EXPECT_EQ(a.m_Inflow.tableStatus.GetAt(i), "");
        }
        EXPECT_EQ(a.m_Inflow.rateWater, kMissingValue);
        for (double p : a.m_Inflow.pressure)
            EXPECT_FALSE(std::isnan(p));
    }
}

// Three points fix a parabola exactly, so the root must come out to rounding error. The difference
// of the two curves is 2x^2 - 2x - 4, with roots 2 and -1; the one inside the sampled range 1 to 4
// is the one wanted.
TEST(CurveCrossing, TwoKnownParabolasCrossAtTheAnalyticRoot)
{
    // y1 = x^2 + 1 and y2 = -x^2 + 2x + 5 meet where x^2 - x - 2 = 0: x = 2 (and -1)
    const double x[3] = {1.0, 2.5, 4.0};
    double y1[3], y2[3];
    for (int i = 0; i < 3; ++i) {
        y1[i] = x[i] * x[i] + 1.0;
        y2[i] = -x[i] * x[i] + 2.0 * x[i] + 5.0;
    }
    double rate = 0.0;
    ASSERT_EQ(CQFTestAnalysis::SolveCurveIntersection(x, y1, y2, rate), 1);
    EXPECT_NEAR(rate, 2.0, 1e-12);
    // two straight lines: no parabola to solve
    const double l1[3] = {1.0, 2.0, 3.0}, l2[3] = {3.0, 2.5, 2.0};
    // The return value 0 tells the caller that it has to find the crossing another way.
    EXPECT_EQ(CQFTestAnalysis::SolveCurveIntersection(x, l1, l2, rate), 0);
}

TEST_F(ShotFixture, CrossingNearTheTableStartOrOfLinesFallsBackToLinear)
{
    CQFTestAnalysis& a = Make();
    auto& f = a.m_Inflow;
    // The rates run 0, 10, ... 120, so a crossing at a fractional index i is expected at a rate of
    // 10 i.
    for (int i = 0; i <= 12; ++i)
        f.rate[static_cast<size_t>(i)] = 10.0 * i;
    // The missing value marks the row whose answer is worked out below. In the second row the IPR
    // pressure is 400 below the required one at point 0 and 450 above it at point 1, so the line
    // between them crosses at 10 x 400 / 850 = 4.71. The straight lines meet where 1000 - 30 i =
    // 800 + 20 i, at i = 4.
    struct Case {
        const char* what;
        std::function<double(int)> ipr, required;
        double expected;
    } cases[] = {
        {"crossing at point 2, parabolas", [](int i) { return 1000.0 - 2.0 * i * i; },
         [](int i) { return 900.0 + 40.0 * i; }, kMissingValue},
        {"first point below at 0", [](int i) { return i == 0 ? 100.0 : 1000.0 - 50.0 * i; },
         [](int i) { return 500.0 + 0.0 * i; }, 10.0 * (0.0 + 400.0 / (400.0 + 450.0))},
        {"straight lines", [](int i) { return 1000.0 - 30.0 * i; }, [](int i) { return 800.0 + 20.0 * i; },
         40.0},
        {"no crossing", [](int i) { return 1000.0 - i; }, [](int i) { return 100.0 + i; }, 0.0},
    };
    for (const Case& c : cases) {
        for (int i = 0; i <= 12; ++i) {
            f.pressure[static_cast<size_t>(i)] = c.ipr(i);
            f.required[static_cast<size_t>(i)] = c.required(i);
        }
        // The rate starts at -1 so that the 0 expected for curves that do not cross must have been
        // written by the call, which returns 1 in that case too.
        double rate = -1.0;
        EXPECT_EQ(a.FindCritIntersection(rate), 1);
        if (c.expected == kMissingValue) {
            // 1000 - 0.02 q^2 = 900 + 4 q: q = (-4 + sqrt(16 + 8)) / 0.04
            EXPECT_NEAR(rate, (-4.0 + std::sqrt(24.0)) / 0.04, 1e-9) << c.what;
        } else {
            EXPECT_NEAR(rate, c.expected, 1e-9) << c.what;
        }
    }
}

TEST_F(ShotFixture, TubingTableJudgesEachSizeAgainstItsCriticalRate)
{
    for (double water : {50.0, 0.0}) {
        // Both rates are set before Calculate, and the static pressure after it, since that is
        // placed 400 psi above the producing pressure Calculate finds; this guarantees a drawdown.
        well.m_pdoBWPD = water;
        well.m_pdoMCF = 300;
        CQFTestAnalysis& a = Make();
        ASSERT_EQ(a.Calculate(1), 1);
        well.SetStaticBHP(a.m_Pressures.pbhp + 400.0);
        ASSERT_EQ(a.CalcDeLiquification(), 1);
        CGasImpurities imp;
        a.GetGasImpurities(imp);
        for (int s = 0; s < CQFTestAnalysis::kTubingSizes; ++s) {
            const double x = a.m_Inflow.tableRate[static_cast<size_t>(s)];
            const std::string status = a.m_Inflow.tableStatus.GetAt(s);
            ASSERT_TRUE(status == "Flowing" || status == "Loaded") << s;
            // A size that cannot lift its liquid shows the well's present rate, 300, and has no
            // operating point to check.
            if (status == "Loaded") {
                EXPECT_DOUBLE_EQ(x, 300.0);
                continue;
            }
            // For a flowing size the traverse is run again at the table rate through that tubing.
            // It takes and returns rates in thousands of the table's unit: 300 goes in as 0.3, and
            // the critical rates are multiplied by 1000 before they are compared.
            double p, unread, cw, cc;
            CalcAnnulusGasTraverse(imp.GetN2(), imp.GetH2S(), imp.GetCO2(), 50.0, water, x / 1000.0, 60.0, 14.7, 35.0,
                                   1.05, a.m_Pressures.gasGravity, 160.0, 0.00005, 5500.0, 80.0,
                                   a.m_Inflow.tableID[static_cast<size_t>(s)], 0.0, 5500.0, 0.0, 5500.0,
                                   a.m_BuildUp.surfacePressure, 0, &p, &unread, &cw, &cc);
            // with water the water rate decides, without it the condensate rate
            EXPECT_LT((water > 0.01 ? cw : cc) * 1000.0, x) << s;
        }
    }
}

// The analysis is made once and the well record changed afterwards, so the answers must come from
// the record at the time of the call, not from a copy taken earlier.
TEST_F(ShotFixture, PageQueriesOfTheInflowPage)
{
    CQFTestAnalysis& a = Make();
    EXPECT_TRUE(a.HasOilProduction());  // 50 bbl/D
    well.m_pdoBOPD = 0.0;
    EXPECT_FALSE(a.HasOilProduction());
    well.m_pdoBOPD = kMissingValue;  // not entered: a pumped well produces oil, a flowing one not
    EXPECT_TRUE(a.HasOilProduction());
    well.m_strArtLiftType = "Flowing Well (Gas)";
    EXPECT_FALSE(a.HasOilProduction());
    EXPECT_FALSE(a.HasIntervalBelowPump());  // without the advanced-analysis preference
}
