#include "calc/LiquidSplitBHP.h"

#include "calc/CalcMissing.h"
#include "calc/StaticBHP.h"
#include "model/well/CWellData.h"

#include "WellFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <span>

namespace {

using calc::kMissing;

double Area(double idIn) { return std::numbers::pi * idIn * idIn / 576.0; }
const double kACSG = Area(4.892), kATUB = Area(2.441);
const double kAANN = kACSG - Area(2.875);
constexpr double kF = 0.6, kF2 = 0.8;        // liquid fractions handed in
constexpr double kWaterGradient = 0.433 * 1.05;

enum Pipes { CasingOnly, TubingAndCasing };

// One arrangement of the well in the fixture (formation at 5000 ft, vertical).
struct Arrangement {
    int caseNo;
    Pipes pipes;
    double pump, level;
    bool annulusShot;
    double bottom;      // bottom of the liquid the split works on
    double column;      // its liquid volume, ft3, for the liquid fractions kF and kF2
};

const Arrangement kSplitCases[] = {
    {3, TubingAndCasing, kMissing, 3000, true, 5000, 2000 * kF * kACSG},
    {5, CasingOnly, 4000, 3000, true, 5000, 2000 * kF * kACSG},
    {6, CasingOnly, 4000, 4500, true, 5000, 500 * kF * kACSG},
    {8, CasingOnly, 5600, 3000, true, 5600, (600 + 2000 * kF) * kACSG},
    {11, TubingAndCasing, 5600, 3000, true, 5600, (600 + 2000 * kF) * kAANN},
    {14, TubingAndCasing, 4000, 3000, true, 5000, 1000 * kF * kAANN + 1000 * kF2 * kACSG},
    {15, TubingAndCasing, 4000, 4500, true, 5000, 500 * kF2 * kACSG},
    {17, TubingAndCasing, 4000, 3000, false, 5000, 1000 * kF * kATUB + 1000 * kF2 * kACSG},
    {18, TubingAndCasing, 4000, 4500, false, 5000, 500 * kF2 * kACSG},
    {20, TubingAndCasing, 5600, 3000, false, 5600, 2600 * kF * kATUB},
};
// Liquid from a level below the formation to the pump: no gaseous column.
const Arrangement kGrowingCases[] = {
    {9, CasingOnly, 5600, 5300, true, 5600, 300 * kACSG},
    {12, TubingAndCasing, 5600, 5300, true, 5600, 300 * kAANN},
};

struct LiquidSplitBHP : calctest::WellFixture {
    double out[19]; // out[n] is output n

    void Use(const Arrangement& a)
    {
        well.m_pdoCsgOD = 5.5;
        well.m_pdoCsgID = 4.892;
        well.m_pdoTbgOD = a.pipes == TubingAndCasing ? 2.875 : kMissing;
        well.m_pdoTbgID = a.pipes == TubingAndCasing ? 2.441 : kMissing;
        well.m_pdoPumpDepth = a.pump;
    }
    void Produce(double oil, double water)
    {
        well.m_pdoBOPD = oil;
        well.m_pdoBWPD = water;
    }
    // Runs the traverse with the liquid fractions kF and kF2 handed in.
    void Run(double level, bool annulusShot, double priorOil, double priorWater,
             double priorLevel, double f = kF, double f2 = kF2, double surface = 100)
    {
        for (double& x : out) x = -999;
        out[1] = f;
        out[2] = f2;
        out[14] = -1;
        double* o = out;
        CalcBHPWithLiquidSplit(&well, level, 1.0, surface, 0.7, annulusShot, true, false, 0.5,
                               priorOil, priorWater, priorLevel, &o[1], &o[2], &o[3], &o[4], &o[5],
                               &o[6], &o[7], &o[8], &o[9], &o[10], &o[11], &o[12], &o[13], &o[14],
                               &o[15], &o[16], &o[17], &o[18]);
    }
    void Run(const Arrangement& a, double priorOil, double priorWater, double priorLevel)
    {
        Run(a.level, a.annulusShot, priorOil, priorWater, priorLevel);
    }
    int CaseOf(const Arrangement& a)
    {
        calc::BHPTraverse t;
        calc::PrepareBHPTraverse(&well, a.level, 1.0, 100, 0.7, true, kMissing, false, {}, t);
        return calc::SelectBHPCase(t, a.annulusShot);
    }
};

TEST_F(LiquidSplitBHP, PriorLiquidEqualToThePresentColumnComesBackAsItWas)
{
    Produce(30, 70); // water cut 0.7
    for (const Arrangement& a : kSplitCases) {
        Use(a);
        ASSERT_EQ(CaseOf(a), a.caseNo);
        // No prior amounts, prior level at the present one: the column itself, by the water cut.
        Run(a, kMissing, kMissing, kMissing);
        EXPECT_NEAR(out[12], a.column * 0.3, 1e-9) << "case " << a.caseNo;
        EXPECT_NEAR(out[13], a.column * 0.7, 1e-9) << "case " << a.caseNo;
        Run(a, 0.0, 0.0, a.level);
        EXPECT_NEAR(out[13], a.column * 0.7, 1e-9) << "case " << a.caseNo;
        // Given amounts that fill the column exactly stay as they are, whatever the cut.
        Run(a, a.column * 0.9, a.column * 0.1, kMissing);
        EXPECT_NEAR(out[12], a.column * 0.9, 1e-9) << "case " << a.caseNo;
        EXPECT_NEAR(out[13], a.column * 0.1, 1e-9) << "case " << a.caseNo;
        for (int n : {9, 10, 14, 15, 16, 17, 18})
            EXPECT_GT(out[n], kMissing) << "case " << a.caseNo << " output " << n;
    }
    for (const Arrangement& a : kGrowingCases) {
        Use(a);
        ASSERT_EQ(CaseOf(a), a.caseNo);
        Run(a, a.column * 0.9, a.column * 0.1, kMissing);
        EXPECT_NEAR(out[12], a.column * 0.9, 1e-9) << "case " << a.caseNo;
        EXPECT_NEAR(out[13], a.column * 0.1, 1e-9) << "case " << a.caseNo;
        EXPECT_NEAR(out[7], a.level, 1e-9); // the prior liquid reaches the measured level
        EXPECT_NEAR(out[14], a.bottom - (a.bottom - a.level) * 0.1, 1e-9);
        for (int n : {15, 16, 17, 18}) EXPECT_EQ(out[n], kMissing);
    }
}

TEST_F(LiquidSplitBHP, WaterCutOfOnePutsTheWaterTopAtTheLiquidLevel)
{
    for (double oil : {0.0, kMissing}) {
        Produce(oil, 50);
        for (const bool growing : {false, true}) {
            for (const Arrangement& a : growing ? std::span<const Arrangement>(kGrowingCases)
                                                : std::span<const Arrangement>(kSplitCases)) {
                Use(a);
                // Prior water that fills the growing cases keeps their level where it is.
                Run(a, 0.0, growing ? a.column : kMissing, kMissing);
                EXPECT_NEAR(out[14], a.level, 1e-9) << "case " << a.caseNo;
                EXPECT_EQ(out[12], 0.0) << "case " << a.caseNo;
                EXPECT_GT(out[13], 0.0) << "case " << a.caseNo;
            }
        }
    }
    // Without oil every column carries the water gradient; where no gas term enters, the
    // pressure below is the water column's.
    Produce(0.0, 50);
    Use(kSplitCases[5]); // case 14: 11 = 9 + u H f above the pump
    Run(3000, true, kMissing, kMissing, kMissing);
    EXPECT_NEAR(out[11] - out[9], kWaterGradient * 1000 * kF, 1e-9);
    EXPECT_NEAR(out[10] - out[11], kWaterGradient * 1000 * kF2, 1e-9);
    Use(kGrowingCases[0]); // case 9: 11 = 9 + u H
    Run(5300, true, 0.0, 300 * kACSG, kMissing);
    EXPECT_NEAR(out[11] - out[9], kWaterGradient * 300, 1e-9);
}

TEST_F(LiquidSplitBHP, AShrunkColumnLosesItsWaterFirst)
{
    Produce(30, 70);
    const Arrangement& a = kSplitCases[0]; // case 3
    Use(a);
    const double vl = a.column;
    Run(a, 0.2 * vl, 1.0 * vl, kMissing);
    EXPECT_NEAR(out[12], 0.2 * vl, 1e-9);
    EXPECT_NEAR(out[13], 0.8 * vl, 1e-9);
    EXPECT_NEAR(out[14], 5000 - 2000 * 0.8, 1e-9);
    Run(a, 1.2 * vl, 0.3 * vl, kMissing); // the water is used up: the oil shrinks too
    EXPECT_NEAR(out[12], vl, 1e-9);
    EXPECT_EQ(out[13], 0.0);
    EXPECT_EQ(out[14], 5000.0);
    // All the oil above the formation, none of the water: lengths are the gas-free lengths.
    EXPECT_NEAR(out[15], vl / kACSG, 1e-9);
    EXPECT_NEAR(out[16], vl / kACSG, 1e-9);
    EXPECT_EQ(out[17], 0.0);
}

TEST_F(LiquidSplitBHP, Case9LevelMovesDownToHoldThePriorLiquid)
{
    Produce(30, 70);
    const Arrangement& a = kGrowingCases[0];
    Use(a);
    struct Row { const char* what; double oil, water, level; };
    const Row rows[] = {
        {"more than fills the well to the level", 2 * a.column, 0.0, 5300},
        {"half the column", 0.25 * a.column, 0.25 * a.column, 5450},
        {"no prior liquid", 0.0, 0.0, 5600},
        {"prior amounts missing", kMissing, kMissing, 5600},
    };
    for (const Row& r : rows) {
        Run(a, r.oil, r.water, 4000);
        EXPECT_NEAR(out[7], r.level, 1e-9) << r.what;
        EXPECT_EQ(out[3], kMissing) << r.what;
        EXPECT_EQ(out[4], kMissing) << r.what;
        const double atLevel = 100 + CalcGasColumnPressure(&well, 100, r.level, 0.7) + 14.7;
        EXPECT_NEAR(out[9], atLevel, 1e-9) << r.what;
    }
    // Moved to the pump: no liquid is left above it.
    EXPECT_NEAR(out[12], 0.0, 1e-9);
    EXPECT_NEAR(out[13], 0.0, 1e-9);
    EXPECT_NEAR(out[11], out[9], 1e-9);
}

TEST_F(LiquidSplitBHP, SumpCasesCapTheColumnsAtTheGasFreeLength)
{
    Produce(30, 70);
    // Pump 600 ft below the formation, level 2000 ft above it: gas-free length 1200 ft,
    // 1800 ft of liquid in all counting the sump.
    struct Row { double oilShare; double oilLength, waterLength, waterTop; };
    for (const Arrangement& a : {kSplitCases[3], kSplitCases[4]}) {
        const double area = a.column / 1800;
        Use(a);
        Run(a, 0.9 * a.column, 0.1 * a.column, kMissing);
        EXPECT_NEAR(out[7], 3800, 1e-9);
        EXPECT_NEAR(out[15], 1200, 1e-9) << "case " << a.caseNo; // 1620 ft of oil, capped
        EXPECT_NEAR(out[17], 0, 1e-9) << "case " << a.caseNo;
        // The oil reaches 420 ft into the sump; 180 ft of water is left below it.
        EXPECT_NEAR(out[14], 5600 - 180, 1e-9) << "case " << a.caseNo;
        Run(a, 0.1 * a.column, 0.9 * a.column, kMissing);
        EXPECT_NEAR(out[15], 180, 1e-9) << "case " << a.caseNo;
        EXPECT_NEAR(out[17], 1200 - 180, 1e-9) << "case " << a.caseNo;
        EXPECT_NEAR(out[16], 180, 1e-9); // vertical well
        EXPECT_NEAR(out[18], 1020, 1e-9);
        // 180 ft of oil on top of the gaseous column (water fraction 0.85).
        EXPECT_NEAR(out[14], 5000 - 2000 * 0.85, 1e-9) << "case " << a.caseNo;
        EXPECT_NEAR(out[12] / area + out[13] / area, 1800, 1e-9);
    }
}

TEST_F(LiquidSplitBHP, NothingToWorkFromLeavesMarksNeverNaN)
{
    Produce(30, 70);
    Use(kSplitCases[5]);
    auto expectUnset = [&](const char* what) {
        for (int n : {3, 4, 7, 8, 9, 10, 11}) EXPECT_EQ(out[n], kMissing) << what << " " << n;
        for (int n : {12, 13, 15, 16, 17, 18}) EXPECT_EQ(out[n], 0.0) << what << " " << n;
        EXPECT_EQ(out[14], -1.0) << what;
    };
    Run(3000, true, 10, 10, 4000, kF, kF2, kMissing);
    expectUnset("surface pressure missing");
    Run(NAN, true, 10, 10, 4000);
    expectUnset("level NaN");
    well.m_pdoDatumDepth = kMissing;
    Run(3000, true, 10, 10, 4000);
    expectUnset("no formation");
    SetUp();
    well.m_pdoCsgOD = well.m_pdoTbgOD = kMissing;
    Run(3000, true, 10, 10, 4000);
    expectUnset("no pipes");

    // Prior amounts given as NaN count as missing: the column is rebuilt.
    Use(kSplitCases[0]);
    Run(3000, true, NAN, NAN, NAN);
    EXPECT_NEAR(out[12] + out[13], kSplitCases[0].column, 1e-9);
    // An inside diameter that gives no area: no volumes, the mark in place of NaN.
    well.m_pdoCsgID = -1;
    Run(3000, true, 10, 10, kMissing);
    for (int n = 7; n <= 18; ++n)
        EXPECT_FALSE(std::isnan(out[n])) << n;
    EXPECT_EQ(out[13], kMissing);
}

TEST_F(LiquidSplitBHP, GasCasesAsTheTraverseWithEmptyColumns)
{
    Produce(30, 70);
    struct Row { Pipes pipes; double pump, level; bool annulusShot; int caseNo; };
    const Row rows[] = {
        {TubingAndCasing, kMissing, 5500, true, 4},
        {TubingAndCasing, 4000, 5500, true, 16},
        {TubingAndCasing, 5600, 5800, false, 21},
    };
    for (const Row& r : rows) {
        Use({r.caseNo, r.pipes, r.pump, r.level, r.annulusShot, 0, 0});
        double ref[15];
        ref[1] = kF;
        ref[2] = kF2;
        ref[14] = -1;
        CalcBHP(&well, r.level, 1.0, 100, 0.7, r.annulusShot, true, false, 0.5, &ref[1], &ref[2],
                &ref[3], &ref[4], &ref[5], &ref[6], &ref[7], &ref[8], &ref[9], &ref[10], &ref[11],
                &ref[12], &ref[13], &ref[14]);
        Run(r.level, r.annulusShot, 50, 50, 4000);
        for (int n : {1, 3, 4, 7, 8, 9, 10, 11, 14})
            EXPECT_EQ(out[n], ref[n]) << "case " << r.caseNo << " output " << n;
        EXPECT_EQ(out[12], 0.0);
        EXPECT_EQ(out[13], 0.0);
        for (int n : {15, 16, 17, 18}) EXPECT_EQ(out[n], kMissing);
    }
    // A single pipe without a pump has no flow area: no volumes, but 0 rather than the mark.
    well.m_pdoTbgOD = kMissing;
    well.m_pdoPumpDepth = kMissing;
    Run(3000, true, 50, 50, 4000);
    EXPECT_EQ(out[12], 0.0);
    EXPECT_EQ(out[13], 0.0);
    EXPECT_GT(out[10], out[9]);
}

} // namespace

// A pumped well without rates: the shot that hands its liquid on assumes the annulus holds
// oil, and that oil must weigh as oil in the next traverse, not as nothing.
TEST_F(LiquidSplitBHP, CarriedOilWeighsAsOilInAWellWithoutRates)
{
    const Arrangement& a = kSplitCases[4]; // case 11: annulus, pump 600 ft below the formation
    Use(a);
    Produce(kMissing, 0.0);
    ASSERT_EQ(CaseOf(a), 11);
    const double column = 2000 * kF * kAANN, sump = 600 * kAANN;

    // All water: 2000 ft x 0.6 gas-free x 0.433 x 1.05 psi/ft = 545.58 psi above the level.
    Run(a, 0.0, column + sump, kMissing);
    EXPECT_NEAR(out[10] - out[9], 2000 * kF * kWaterGradient, 0.01);

    // The same column as the producing traverse leaves it: all oil.
    double f = kF, f2 = kF2, pll = 0, pf = 0, oil = 0, water = 0, top = -1, x[7];
    CalcBHP(&well, a.level, 1.0, 100, 0.7, true, true, false, 0.5, &f, &f2, &x[0], &x[1], &x[2], &x[3], &x[4],
            &x[5], &pll, &pf, &x[6], &oil, &water, &top);
    ASSERT_NEAR(oil, column + sump, 1e-9);
    ASSERT_EQ(water, 0.0);
    Run(a, oil, water, kMissing);
    EXPECT_NEAR(out[12], oil, 1e-9);
    // Dead 35 API oil weighs 0.368 psi/ft; gas in solution makes it lighter, never weightless.
    EXPECT_GT(out[10] - out[9], 2000 * kF * 0.25);
    EXPECT_LT(out[10] - out[9], 2000 * kF * 0.368);
    EXPECT_NEAR(out[10], pf, 0.5) << "the carried oil weighs what the producing traverse gave it";
}
