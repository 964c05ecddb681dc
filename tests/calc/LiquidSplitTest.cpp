#include "calc/LiquidSplit.h"

#include "calc/CalcMissing.h"

#include <gtest/gtest.h>

namespace {

using namespace calc;

struct Row {
    const char* what;
    double o0, w0, vl, v;
    double oil, water;
};

TEST(LiquidSplit, PlainSplit)
{
    const Row rows[] = {
        {"same liquid as before", 30.0, 70.0, 100.0, 0.2, 30.0, 70.0},
        {"grew: new liquid in the water cut", 30.0, 70.0, 150.0, 0.2, 70.0, 80.0},
        {"shrank: water goes first", 30.0, 70.0, 60.0, 0.2, 30.0, 30.0},
        {"shrank by all the water", 30.0, 70.0, 30.0, 0.2, 30.0, 0.0},
        {"shrank past the water: oil follows", 30.0, 70.0, 10.0, 0.2, 10.0, 0.0},
        {"no prior liquid", 0.0, 0.0, 50.0, 0.4, 30.0, 20.0},
        {"water cut 1, no oil", 0.0, 40.0, 90.0, 1.0, 0.0, 90.0},
    };
    for (const Row& r : rows) {
        const LiquidSplit s = SplitPlain(r.o0, r.w0, r.vl, r.v);
        EXPECT_DOUBLE_EQ(s.oil, r.oil) << r.what;
        EXPECT_DOUBLE_EQ(s.water, r.water) << r.what;
        EXPECT_DOUBLE_EQ(s.oil + s.water, r.vl) << r.what;
    }
}

TEST(LiquidSplit, GrowingSplitMayShrinkBothInTheWaterCut)
{
    const LiquidSplit grew = SplitGrowing(30.0, 70.0, 150.0, 0.2);
    EXPECT_DOUBLE_EQ(grew.oil, 70.0);
    EXPECT_DOUBLE_EQ(grew.water, 80.0);
    const LiquidSplit shrank = SplitGrowing(30.0, 70.0, 50.0, 0.2);
    EXPECT_DOUBLE_EQ(shrank.oil, 30.0 - 0.8 * 50.0);
    EXPECT_DOUBLE_EQ(shrank.water, 70.0 - 0.2 * 50.0);
}

TEST(LiquidSplit, SumpSplit)
{
    struct SumpRow {
        const char* what;
        double o0, w0, vl, v, c;
        double oil, water, w1;
    };
    const SumpRow rows[] = {
        // Shrinking: the water goes first, the column's and the sump's alike, and the oil
        // only once no water is left; the oil still floats at the top of the column, the
        // sump and the rest of the column hold the water (sump = vl - c).
        {"excess within the column's water", 10.0, 90.0, 90.0, 0.5, 40.0, 10.0, 80.0, 30.0 / 40.0},
        {"excess within, partly", 10.0, 90.0, 75.0, 0.5, 40.0, 10.0, 65.0, 30.0 / 40.0},
        {"excess beyond the column's water: the sump's water", 20.0, 80.0, 70.0, 0.5, 40.0, 20.0, 50.0,
         20.0 / 40.0},
        // 12 ft3 of oil above the formation, 3 ft3 of water under it in the column, 17 ft3 in
        // the sump; 5 ft3 lost: all of it water, the oil keeps its 12 ft3.
        {"oil wholly above the formation keeps its volume", 12.0, 20.0, 27.0, 0.5, 15.0, 12.0, 15.0, 3.0 / 15.0},
        // 12 ft3 of oil on 8 ft3 of water above the formation, 20 ft3 of water in the sump;
        // 10 ft3 lost: water only, though it is more than the column's own water.
        {"loss past the column's water still takes water", 12.0, 28.0, 30.0, 0.5, 20.0, 12.0, 18.0,
         8.0 / 20.0},
        {"loss past all the water: the oil follows", 10.0, 90.0, 8.0, 0.5, 8.0, 8.0, 0.0, 0.0},
        // The oil already reaches below the formation (its water all in the sump): what falls
        // back through the perforations is oil, and the sump keeps its water.
        {"oil below the formation loses oil", 25.0, 10.0, 30.0, 0.5, 15.0, 20.0, 10.0, 0.0},
        {"oil deeper than the shrunk column", 60.0, 40.0, 90.0, 0.5, 40.0, 50.0, 40.0, 0.0},
        // 10 ft3 of water above the formation under the oil: it goes first, then the oil down
        // to what the column above the formation holds.
        {"oil reaching into the sump", 50.0, 50.0, 80.0, 0.5, 40.0, 40.0, 40.0, 0.0},
        // Growing or equal: the column holds the oil, the rest of it is water.
        {"equal", 10.0, 90.0, 100.0, 0.5, 40.0, 10.0, 90.0, 30.0 / 40.0},
        {"grew", 10.0, 90.0, 120.0, 0.5, 40.0, 20.0, 100.0, 20.0 / 40.0},
        {"oil deeper than the column", 60.0, 40.0, 100.0, 0.5, 40.0, 60.0, 40.0, 0.0},
        {"no gaseous column", 10.0, 90.0, 100.0, 0.5, 0.0, 10.0, 90.0, 0.0},
    };
    for (const SumpRow& r : rows) {
        const LiquidSplit s = SplitWithSump(r.o0, r.w0, r.vl, r.v, r.c);
        EXPECT_DOUBLE_EQ(s.oil, r.oil) << r.what;
        EXPECT_DOUBLE_EQ(s.water, r.water) << r.what;
        EXPECT_DOUBLE_EQ(s.columnWaterFraction, r.w1) << r.what;
    }
}

TEST(LiquidSplit, PriorAmountsRebuiltFromTheColumnBelowThePriorLevel)
{
    // Missing prior amounts and the prior level at the present level: the split returns
    // exactly the present column.
    double o0 = kMissing, w0 = kMissing;
    RebuildPriorAmounts(o0, w0, 1e-5, 120.0, 0.25);
    EXPECT_DOUBLE_EQ(o0, 90.0);
    EXPECT_DOUBLE_EQ(w0, 30.0);
    const LiquidSplit s = SplitPlain(o0, w0, 120.0, 0.25);
    EXPECT_DOUBLE_EQ(s.oil, 90.0);
    EXPECT_DOUBLE_EQ(s.water, 30.0);

    // Amounts at the threshold are kept.
    double o1 = 0.0001, w1 = 0.0;
    RebuildPriorAmounts(o1, w1, 0.0001, 120.0, 0.25);
    EXPECT_DOUBLE_EQ(o1, 0.0001);
    EXPECT_DOUBLE_EQ(w1, 0.0);
}

TEST(LiquidSplit, WaterTop)
{
    // Water cut 1 and no prior oil: all water, the water top at the liquid level.
    const LiquidSplit s = SplitPlain(0.0, 0.0, 75.0, 1.0);
    EXPECT_DOUBLE_EQ(WaterTopDepth(5000.0, 4200.0, WaterFraction(s.water, s.oil)), 4200.0);
    EXPECT_DOUBLE_EQ(WaterTopDepth(5000.0, 4200.0, 0.25), 4800.0);
    EXPECT_DOUBLE_EQ(WaterFraction(0.0, 0.0), 0.0); // no liquid: no water
    EXPECT_EQ(WaterFraction(kMissing, 1.0), kMissing);
    EXPECT_EQ(SplitPlain(1.0, double(NAN), 2.0, 0.5).oil, kMissing);
}

} // namespace
