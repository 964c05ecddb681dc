#include "calc/GasProperties.h"
#include "calc/LiquidColumns.h"

#include "framework/datainfo/CDataInfo.h"
#include "model/well/CWellData.h"

#include "WellFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kMissing = CDataInfo::kMissingDouble;

using calctest::WellFixture;

using MeanGasColumnTemp = WellFixture;

TEST_F(MeanGasColumnTemp, GradientMeanOrWellMeanWhenTheDepthIsMissing)
{
    // Gradient (180 - 80) / 5000 = 0.02 F/ft; half-way to 3000 ft is 30 F above surface.
    EXPECT_NEAR(CalcMeanGasColumnTemp(&well, 3000), 80 + 0.02 * 3000 * 0.5, 1e-9);
    well.m_pdoKellyBushing = 20;
    EXPECT_NEAR(CalcMeanGasColumnTemp(&well, 3000), 80 + 0.02 * 2980 * 0.5, 1e-9);
    EXPECT_NEAR(CalcMeanGasColumnTemp(&well, kMissing), 130, 1e-9);

    CWellData blank; // surface and bottom-hole temperatures not entered: 75 F and 150 F
    blank.m_pdoSurfaceTemp = kMissing;
    blank.m_pdoBHTemp = kMissing;
    EXPECT_NEAR(CalcMeanGasColumnTemp(&blank, kMissing), 112.5, 1e-9);
}

using GasRateFromBuildup = WellFixture;

TEST_F(GasRateFromBuildup, RealGasLawWith379ScfPerMoleAnd10_73)
{
    const double V = 1000, dPdt = 2, g = 0.7, p = 200, t = 100;
    const double z = CalcZFactor(t, p + 14.7, g);
    const double want = V * dPdt * 379 / (z * 10.73 * (t + 460)) * 60 * 24 / 1000;
    EXPECT_NEAR(CalcGasRateFromBuildup(&well, V, dPdt, g, p, t), want, 1e-9);
    EXPECT_EQ(CalcGasRateFromBuildup(&well, V, -dPdt, g, p, t), 0.0); // falling pressure
}

TEST_F(GasRateFromBuildup, MissingInputsGiveMissingNotZero)
{
    EXPECT_EQ(CalcGasRateFromBuildup(&well, 1000, kMissing, 0.7, 200, 100), kMissing);
    EXPECT_EQ(CalcGasRateFromBuildup(&well, kMissing, 2, 0.7, 200, 100), kMissing);
    EXPECT_EQ(CalcGasRateFromBuildup(&well, 1000, 2, kMissing, 200, 100), kMissing);
    EXPECT_EQ(CalcGasRateFromBuildup(&well, 1000, 2, 0.7, kMissing, 100), kMissing);
    EXPECT_EQ(CalcGasRateFromBuildup(&well, 1000, 2, 0.7, 200, kMissing), kMissing);
}

using OilProperties = WellFixture;

// Vasquez-Beggs, written out from its published form.
double VasquezBeggsBo(double api, double t, double p, double g)
{
    const bool low = api <= 30;
    const double c1 = low ? 0.0362 : 0.0178, c2 = low ? 1.0937 : 1.187, c3 = low ? 25.724 : 23.931;
    const double a1 = low ? 4.677e-4 : 4.670e-4, a2 = low ? 1.751e-5 : 1.100e-5;
    const double a3 = low ? -1.811e-8 : 1.337e-9;
    const double rs = c1 * g * std::pow(p, c2) * std::exp(c3 * api / (t + 460));
    return 1 + a1 * rs + (t - 60) * (api / g) * (a2 + a3 * rs);
}

TEST_F(OilProperties, VolumeFactorSplitsItsConstantsAtApi30)
{
    struct Row { double api, t, p, g; };
    for (const Row& r : {Row{30, 150, 1500, 0.75}, Row{30.01, 150, 1500, 0.75},
                         Row{20, 120, 800, 0.65}, Row{45, 200, 3000, 0.9}}) {
        well.m_pdoOilAPI = r.api;
        EXPECT_NEAR(CalcOilFVF(&well, r.t, r.p, r.g), VasquezBeggsBo(r.api, r.t, r.p, r.g), 1e-12)
            << "API " << r.api;
    }
    // The two sides of 30 differ: the split is really there.
    well.m_pdoOilAPI = 30;
    const double at30 = CalcOilFVF(&well, 150, 1500, 0.75);
    well.m_pdoOilAPI = 30.01;
    EXPECT_GT(std::fabs(CalcOilFVF(&well, 150, 1500, 0.75) - at30), 0.005);
}

TEST_F(OilProperties, VolumeFactorFallbacks)
{
    EXPECT_EQ(CalcOilFVF(&well, 150, 1500, 0.0), 1.0);
    EXPECT_EQ(CalcOilFVF(&well, 150, 1500, -0.2), 1.0);
    EXPECT_EQ(CalcOilFVF(&well, 150, 1500, kMissing), kMissing);
    EXPECT_EQ(CalcOilFVF(&well, kMissing, 1500, 0.7), kMissing);
    EXPECT_EQ(CalcOilFVF(&well, 150, kMissing, 0.7), kMissing);
}

TEST_F(OilProperties, Gradients)
{
    const double sgOil = 141.5 / (35 + 131.5);
    EXPECT_NEAR(CalcOilGradient(&well, 1.25), 0.433 * sgOil / 1.25, 1e-12);
    EXPECT_NEAR(CalcOilGradient(&well, 0.0), 0.433 * sgOil, 1e-12);
    EXPECT_NEAR(CalcOilGradient(&well, -1.0), 0.433 * sgOil, 1e-12);
    EXPECT_EQ(CalcOilGradient(&well, kMissing), kMissing);
    EXPECT_NEAR(CalcWaterGradient(&well), 0.433 * 1.05, 1e-12);
    well.m_pdoSG_Water = kMissing;
    EXPECT_NEAR(CalcWaterGradient(&well), 0.433 * 1.05, 1e-12);
}

TEST_F(OilProperties, ColumnGradientTakesTheVolumeFactorAtMidColumn)
{
    const double t = 150, g = 0.75, h = 2000, top = 300;
    const double grad = CalcOilColumnGradient(&well, t, well.GetOilGradient(), g, h, top);
    // Self-consistent: the gradient is that of the oil at the mid-column pressure it gives.
    const double bo = VasquezBeggsBo(35, t, top + grad * h / 2, g);
    EXPECT_NEAR(grad, 0.433 * (141.5 / 166.5) / bo, 1e-4);
    EXPECT_LT(grad, well.GetOilGradient()); // gas in solution makes the oil lighter
    // Without gas the volume factor is 1 and the gradient is the gas-free one.
    EXPECT_NEAR(CalcOilColumnGradient(&well, t, 0.3, 0.0, h, top), 0.433 * 141.5 / 166.5, 1e-12);
    EXPECT_EQ(CalcOilColumnGradient(&well, t, 0.3, g, kMissing, top), kMissing);
    EXPECT_EQ(CalcOilColumnGradient(&well, t, 0.3, g, h, kMissing), kMissing);
}

using LiquidColumnHeight = WellFixture;

TEST_F(LiquidColumnHeight, ToThePumpOrTheFormation)
{
    struct Row { double pump, formation, depth; double want; };
    const Row rows[] = {
        {4000, 5000, 3000, 1000},     // pump above the formation
        {5000, 5000, 3000, 2000},     // pump at the formation
        {6000, 5000, 3000, 2000},     // pump below the formation: measured to the formation
        {kMissing, 5000, 3000, 2000}, // no pump
        {4000, 5000, 4500, 0},        // level below the pump: no column
        {4000, 5000, kMissing, kMissing},
        {kMissing, kMissing, 3000, kMissing}, // nothing to measure to
    };
    for (const Row& r : rows) {
        well.m_pdoPumpDepth = r.pump;
        well.m_pdoDatumDepth = r.formation;
        EXPECT_EQ(CalcLiquidColumnHeight(&well, false, r.depth), r.want)
            << r.pump << " " << r.formation << " " << r.depth;
        EXPECT_EQ(CalcLiquidColumnHeight(&well, true, r.depth), r.want); // vertical well
    }
}

} // namespace
