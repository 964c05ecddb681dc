#include "calc/FlowingGas.h"

#include "calc/CalcMissing.h"
#include "calc/GasProperties.h"
#include "model/well/CGasImpurities.h"
#include "model/well/CWellData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using calc::kMissing;

struct Tubing {
    double gasRate = 0.5;      // MMscf/D
    double oilRate = 0.0, waterRate = 0.0;
    double surfaceTemp = 80.0, bht = 180.0, gradientDepth = 6000.0;
    double tubingID = 1.995;
    double topTVD = 0.0, bottomTVD = 6000.0, topMD = 0.0, bottomMD = 6000.0;
    double surfacePressure = 300.0;
    int coleman = 0;
    double co2 = 0.0;

    struct Result { double bottom, content, water, condensate, reserved; };
    Result Run() const
    {
        Result r{-1.0, -1.0, -1.0, -1.0, 42.0};
        CalcTubingFlowTraverse(0.0, 0.0, co2, oilRate, waterRate, gasRate, 60.0, 14.7, 40.0, 1.05,
                               0.65, bht, 0.00005, gradientDepth, surfaceTemp, tubingID, topTVD,
                               bottomTVD, topMD, bottomMD, surfacePressure, coleman, &r.bottom,
                               &r.content, &r.water, &r.condensate, &r.reserved);
        return r;
    }
};

// Still gas in a vertical pipe: dP/dz = rho / 144, integrated finely with the same z fit.
double StaticColumn(double p0, double t0, double gradient, double depth, double gravity)
{
    const int steps = 2000;
    const double h = depth / steps;
    auto dpdz = [&](double z, double p) {
        const double t = t0 + gradient * z;
        double zf;
        CalcGasZFactorExplicit(t, p, gravity, 0.0, 0.0, 0.0, &zf);
        return p * gravity * 28.97 / (zf * 10.732 * (t + 460.0)) / 144.0;
    };
    double p = p0;
    for (int i = 0; i < steps; ++i) {
        const double z = i * h;
        const double k1 = dpdz(z, p), k2 = dpdz(z + h / 2, p + h / 2 * k1);
        const double k3 = dpdz(z + h / 2, p + h / 2 * k2), k4 = dpdz(z + h, p + h * k3);
        p += h / 6 * (k1 + 2 * k2 + 2 * k3 + k4);
    }
    return p;
}

TEST(TubingFlowTraverse, SlowGasIsAStaticColumn)
{
    Tubing t;
    t.gasRate = 0.001;
    const auto r = t.Run();
    EXPECT_NEAR(r.bottom, StaticColumn(300.0, 80.0, 100.0 / 6000.0, 6000.0, 0.65), 0.5);
    EXPECT_EQ(r.reserved, 42.0);

    // The gas held: pipe volume at the mean state, brought to standard conditions.
    const double area = std::numbers::pi * 1.995 * 1.995 / 576.0;
    const double pm = (300.0 + r.bottom) / 2.0, tm = 130.0;
    double zm, zs;
    CalcGasZFactorExplicit(tm, pm, 0.65, 0, 0, 0, &zm);
    CalcGasZFactorExplicit(60.0, 14.7, 0.65, 0, 0, 0, &zs);
    EXPECT_NEAR(r.content, area * 6000.0 * pm / (zm * (tm + 460.0)) * 520.0 * zs / 14.7,
                r.content * 0.01);
}

TEST(TubingFlowTraverse, FrictionAndLiquidRaiseTheBottomPressure)
{
    Tubing slow, fast, oily;
    slow.gasRate = 0.2;
    fast.gasRate = 3.0;
    oily.gasRate = 0.2;
    oily.oilRate = 20.0;
    EXPECT_GT(fast.Run().bottom, slow.Run().bottom + 5.0);
    EXPECT_GT(oily.Run().bottom, slow.Run().bottom);
}

TEST(TubingFlowTraverse, DeviatedPathCountsOnlyItsVerticalDrop)
{
    Tubing vertical, deviated;
    vertical.gasRate = deviated.gasRate = 0.001;
    deviated.bottomMD = 8000.0; // 6000 ft vertical over 8000 ft of pipe
    const double pv = vertical.Run().bottom, pd = deviated.Run().bottom;
    EXPECT_NEAR(pd, pv, 0.5);
    EXPECT_GT(deviated.Run().content, vertical.Run().content * 1.3); // more pipe, more gas
}

TEST(TubingFlowTraverse, CriticalRatesTurnerAndColeman)
{
    Tubing turner, coleman;
    coleman.coleman = 1;
    const auto t = turner.Run(), c = coleman.Run();
    ASSERT_GT(t.bottom, 0.0);
    const double p = t.bottom;
    double z;
    CalcGasZFactorExplicit(180.0, p, 0.65, 0, 0, 0, &z);
    const double area = std::numbers::pi * 1.995 * 1.995 / 576.0;
    const double vw = 5.62 * std::pow(67.0 - 0.0031 * p, 0.25) / std::sqrt(0.0031 * p);
    const double vc = 4.02 * std::pow(45.0 - 0.0031 * p, 0.25) / std::sqrt(0.0031 * p);
    EXPECT_NEAR(t.water, 3.06 * p * vw * area / (640.0 * z), 1e-9);
    EXPECT_NEAR(t.condensate, 3.06 * p * vc * area / (640.0 * z), 1e-9);
    EXPECT_NEAR(c.water / t.water, 4.43 / 5.62, 1e-12);
    EXPECT_NEAR(c.condensate / t.condensate, 3.37 / 4.02, 1e-12);
}

TEST(TubingFlowTraverse, UnusableInputsAreMissing)
{
    Tubing noPipe, noLength, noPressure, noGas, badImpurity;
    noPipe.tubingID = kMissing;
    noLength.bottomMD = 0.0;
    noPressure.surfacePressure = 0.0;
    noGas.gasRate = 0.0;
    badImpurity.co2 = 140.0;
    for (const Tubing& t : {noPipe, noLength, noPressure, noGas, badImpurity}) {
        const auto r = t.Run();
        EXPECT_EQ(r.bottom, kMissing);
        EXPECT_EQ(r.content, kMissing);
        EXPECT_EQ(r.water, kMissing);
        EXPECT_EQ(r.condensate, kMissing);
    }
}

struct Annulus {
    double bht = 100.0, gradient = 0.02, gradientDepth = 3000.0;
    double waterRate = 0.0;
    double surfacePressure = 100.0;
    struct Result { double bottom, content; };
    Result Run() const
    {
        Result r{-1.0, -1.0};
        double reserved = 42.0;
        CalcAnnulusFlowTraverse(0.0, 0.0, 0.0, 5.0, waterRate, 0.1, 60.0, 14.7, 35.0, 1.05, 0.7,
                                bht, 0.0005, gradientDepth, gradient, 2.875, 4.892, 0.0, 5000.0,
                                0.0, 5000.0, surfacePressure, &r.bottom, &r.content, &reserved);
        EXPECT_EQ(reserved, 42.0);
        return r;
    }
};

TEST(AnnulusFlowTraverse, SurfaceTemperatureNeverBelow60F)
{
    Annulus cold, at60;
    cold.gradientDepth = 3000.0; // 100 - 0.02 x 3000 = 40 F, raised to 60 F
    at60.gradientDepth = 2000.0; // exactly 60 F
    const auto a = cold.Run(), b = at60.Run();
    ASSERT_GT(a.bottom, 100.0);
    EXPECT_DOUBLE_EQ(a.bottom, b.bottom);
    EXPECT_DOUBLE_EQ(a.content, b.content);
}

TEST(AnnulusFlowTraverse, WaterLoadsTheAnnulusGas)
{
    Annulus dry, wet;
    wet.waterRate = 5.0;
    EXPECT_GT(wet.Run().bottom, dry.Run().bottom);
    // So much water that the mixture is no gas the correlations know: the march cannot reach
    // the bottom and says so.
    Annulus flooded;
    flooded.waterRate = 200.0;
    EXPECT_EQ(flooded.Run().bottom, 0.0);
    EXPECT_EQ(flooded.Run().content, kMissing);
    Annulus empty;
    empty.surfacePressure = kMissing;
    EXPECT_EQ(empty.Run().bottom, kMissing);
    EXPECT_EQ(empty.Run().content, kMissing);
}

class GasContentWrappers : public ::testing::Test {
protected:
    void SetUp() override
    {
        well.m_pdoPumpDepth = 5000.0;
        well.m_pdoTbgOD = 2.875;
        well.m_pdoTbgID = 2.441;
        well.m_pdoCsgOD = 5.5;
        well.m_pdoCsgID = 4.892;
        well.m_pdoSurfaceTemp = 70.0;
        well.m_pdoBHTemp = 170.0;
        well.m_pdoBOPD = 2.0;
        well.m_pdoBWPD = 0.0;
    }
    double Annular(double psia)
    {
        double c = -1.0;
        CalcAnnulusGasContent(&well, &impurities, psia, 0.7, &c);
        return c;
    }
    double InTubing(double psia, double depth)
    {
        double c = -1.0;
        CalcTubingGasContent(&well, &impurities, psia, 0.7, depth, &c, 0.0, 0.0);
        return c;
    }
    CWellData well;
    CGasImpurities impurities;
};

TEST_F(GasContentWrappers, AnnulusHoldsMoreGasAtHigherPressure)
{
    const double low = Annular(100.0), high = Annular(300.0);
    EXPECT_GT(low, 0.0);
    EXPECT_GT(high, low * 2.5);
    double change = 0.0;
    CalcAnnulusGasContentChange(&well, &impurities, 100.0, 300.0, 0.0, 0.7, &change);
    EXPECT_DOUBLE_EQ(change, high - low);
}

TEST_F(GasContentWrappers, GasRateRaisedTo25Mscfd)
{
    well.m_pdoMCF = kMissing;
    const double unset = Annular(200.0), unsetTubing = InTubing(200.0, 4000.0);
    ASSERT_GT(unset, 0.0);
    ASSERT_GT(unsetTubing, 0.0);
    well.m_pdoMCF = 0.0;
    EXPECT_DOUBLE_EQ(Annular(200.0), unset);
    EXPECT_DOUBLE_EQ(InTubing(200.0, 4000.0), unsetTubing);
    well.m_pdoMCF = 25.0;
    EXPECT_DOUBLE_EQ(Annular(200.0), unset);
    EXPECT_DOUBLE_EQ(InTubing(200.0, 4000.0), unsetTubing);
    well.m_pdoMCF = 2000.0;
    EXPECT_NE(Annular(200.0), unset);
}

TEST_F(GasContentWrappers, TubingContentGrowsWithDepth)
{
    const double shallow = InTubing(200.0, 2000.0), deep = InTubing(200.0, 4000.0);
    EXPECT_GT(shallow, 0.0);
    EXPECT_GT(deep, shallow * 1.9);
}

TEST_F(GasContentWrappers, WithoutPumpOrPipesThereIsNoAnnulusContent)
{
    well.m_pdoPumpDepth = kMissing;
    EXPECT_EQ(Annular(200.0), kMissing);
    SetUp();
    well.m_pdoCsgID = kMissing;
    well.m_pdoCsgOD = kMissing;
    EXPECT_EQ(Annular(200.0), kMissing);
    EXPECT_EQ(InTubing(200.0, kMissing), kMissing);
}

} // namespace
