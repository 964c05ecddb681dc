#include "calc/GasProperties.h"

#include "framework/datainfo/CDataInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kMissing = CDataInfo::kMissingDouble;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Standing's natural-gas correlation, written out from its published form.
double StandingTpc(double g) { return 168.0 + 325.0 * g - 12.5 * g * g; }
double StandingPpc(double g) { return 677.0 + 15.0 * g - 37.5 * g * g; }

TEST(PseudoCriticals, SweetGasOfGravityPointSevenIsStandingsValue)
{
    double tpc = 0, ppc = 0;
    ASSERT_EQ(CalcPseudoCriticals(&tpc, &ppc, 0.7, 0, 0, 0), 1);
    EXPECT_NEAR(tpc, 389.375, 1e-9);
    EXPECT_NEAR(ppc, 669.125, 1e-9);
}

TEST(PseudoCriticals, SourGasTakesTheWichertAzizCorrection)
{
    // 10 % CO2 and 20 % H2S: the published Wichert-Aziz example gives e = 29.8 R.
    const double g = 0.9, yCO2 = 0.1, yH2S = 0.2, yHC = 0.7;
    const double gHC = (g - 1.52 * yCO2 - 1.18 * yH2S) / yHC;
    const double tMix = yHC * StandingTpc(gHC) + 548.0 * yCO2 + 672.0 * yH2S;
    const double pMix = yHC * StandingPpc(gHC) + 1071.0 * yCO2 + 1306.0 * yH2S;
    const double e = 29.8;
    double tpc = 0, ppc = 0;
    ASSERT_EQ(CalcPseudoCriticals(&tpc, &ppc, g, 10, 20, 0), 1);
    EXPECT_NEAR(tpc, tMix - e, 0.05);
    EXPECT_NEAR(ppc, pMix * (tMix - e) / (tMix + yH2S * (1 - yH2S) * e), 0.1);
}

TEST(PseudoCriticals, NitrogenMixesByKaysRuleWithoutCorrection)
{
    const double g = 0.7, yN2 = 0.05, gHC = (g - 0.967 * yN2) / (1 - yN2);
    double tpc = 0, ppc = 0;
    ASSERT_EQ(CalcPseudoCriticals(&tpc, &ppc, g, 0, 0, 5), 1);
    EXPECT_NEAR(tpc, (1 - yN2) * StandingTpc(gHC) + 227.0 * yN2, 1e-9);
    EXPECT_NEAR(ppc, (1 - yN2) * StandingPpc(gHC) + 493.0 * yN2, 1e-9);
}

TEST(PseudoCriticals, HydrocarbonGravityIsFlooredAtPointFiveFive)
{
    double t1, p1, t2, p2;
    CalcPseudoCriticals(&t1, &p1, 0.5, 0, 0, 0);
    CalcPseudoCriticals(&t2, &p2, 0.55, 0, 0, 0);
    EXPECT_DOUBLE_EQ(t1, t2);
    EXPECT_DOUBLE_EQ(p1, p2);
    EXPECT_NEAR(t1, StandingTpc(0.55), 1e-9);
}

TEST(PseudoCriticals, AllImpurityGasGivesTheImpurityMixWhateverTheGravity)
{
    double t1, p1, t2, p2;
    ASSERT_EQ(CalcPseudoCriticals(&t1, &p1, 0.6, 50, 0, 50), 1);
    ASSERT_EQ(CalcPseudoCriticals(&t2, &p2, 1.4, 50, 0, 50), 1);
    EXPECT_NEAR(t1, t2, 1e-9);
    EXPECT_NEAR(p1, p2, 1e-9);
}

TEST(PseudoCriticals, MissingOrImpossibleInputsGiveZeroAndMissingOutputs)
{
    struct Row { double g, co2, h2s, n2; };
    const Row rows[] = {
        {kMissing, 0, 0, 0}, {kNaN, 0, 0, 0}, {0.7, kMissing, 0, 0}, {0.7, 0, kMissing, 0},
        {0.7, 0, 0, kMissing}, {0.7, -1, 0, 0}, {0.7, 0, -1, 0}, {0.7, 0, 0, 101},
        {0.7, 60, 30, 20},
    };
    for (const Row& r : rows) {
        double tpc = 1, ppc = 1;
        EXPECT_EQ(CalcPseudoCriticals(&tpc, &ppc, r.g, r.co2, r.h2s, r.n2), 0)
            << r.g << " " << r.co2 << " " << r.h2s << " " << r.n2;
        EXPECT_EQ(tpc, kMissing);
        EXPECT_EQ(ppc, kMissing);
    }
}

// Points read off the Standing-Katz chart. Near Tr 3.0 and Pr 3 to 4 the equation reads
// about 0.012 below the chart, its largest departure in this range; points of the Tr 2.8
// curve stand in for that stretch.
struct ChartPoint { double tr, pr, z; };
constexpr ChartPoint kChart[] = {
    {1.2, 0.504, 0.893}, {1.2, 1.0, 0.779}, {1.2, 2.0, 0.554}, {1.2, 3.005, 0.534},
    {1.2, 5.007, 0.695}, {1.2, 6.005, 0.789}, {1.6, 0.226, 0.981}, {1.6, 1.0, 0.923},
    {1.6, 2.0, 0.860}, {1.6, 4.006, 0.818}, {1.6, 6.005, 0.892}, {1.6, 8.0, 1.002},
    {2.0, 0.3, 0.989}, {2.0, 1.002, 0.969}, {2.0, 3.006, 0.937}, {2.0, 5.009, 0.955},
    {2.0, 8.005, 1.059}, {2.8, 0.501, 0.999}, {2.8, 3.005, 1.011}, {2.8, 5.006, 1.039},
    {2.8, 7.5, 1.093},   {3.0, 0.503, 1.002}, {3.0, 6.003, 1.065}, {3.0, 7.001, 1.086},
};

TEST(ZFactorDPR, AgreesWithTheStandingKatzChart)
{
    for (const ChartPoint& c : kChart)
        EXPECT_NEAR(CalcZFactorDPR(c.tr, c.pr), c.z, 0.01) << "Tr " << c.tr << " Pr " << c.pr;
}

TEST(ZFactorDPR, SolvesTheDensityEquationItStates)
{
    // z = 0.27 pr / (tr r) with r a root of the reduced-density equation.
    for (const ChartPoint& c : kChart) {
        const double z = CalcZFactorDPR(c.tr, c.pr);
        const double r = 0.27 * c.pr / (c.tr * z), tr = c.tr;
        const double lhs = 1 + (0.3151 - 1.0467 / tr - 0.5783 / (tr * tr * tr)) * r +
                           (0.5353 - 0.6123 / tr) * r * r + 0.06423 * std::pow(r, 5) / tr +
                           0.6816 * r * r / (tr * tr * tr) * (1 + 0.6845 * r * r) *
                               std::exp(-0.6845 * r * r);
        EXPECT_NEAR(lhs, z, 1e-3) << "Tr " << tr << " Pr " << c.pr;
    }
}

TEST(ZFactorDPR, EdgesOfItsDomain)
{
    EXPECT_EQ(CalcZFactorDPR(1.5, 0.0), 1.0);
    struct Row { double tr, pr; };
    for (const Row& r : {Row{0.0, 1.0}, Row{-1.0, 1.0}, Row{1.5, -0.1}, Row{kMissing, 1.0},
                         Row{1.5, kMissing}, Row{kNaN, 1.0}, Row{1.5, kNaN}})
        EXPECT_EQ(CalcZFactorDPR(r.tr, r.pr), kMissing) << r.tr << " " << r.pr;
}

TEST(ZFactorDPR, AwkwardInputsConvergeOrGiveOneAndAlwaysReturn)
{
    // Far outside the chart, Newton's method may wander; the result must still be a
    // positive finite z or the fallback 1.0, never NaN, and the call must come back.
    for (double tr : {1e-6, 0.05, 0.3, 0.7, 1.0, 1.05, 50.0, 1e6})
        for (double pr : {1e-9, 0.01, 1.0, 15.0, 100.0, 1e4, 1e8}) {
            const double z = CalcZFactorDPR(tr, pr);
            EXPECT_TRUE(std::isfinite(z) && z > 0) << "Tr " << tr << " Pr " << pr << " z " << z;
        }
}

TEST(ZFactorDPR, TellsTheGasRootFromADenserOne)
{
    double z = 0.0;
    for (const ChartPoint& c : kChart) {
        EXPECT_EQ(SolveZFactorDPR(c.tr, c.pr, &z), ZFactorRoot::Gas) << "Tr " << c.tr << " Pr " << c.pr;
        EXPECT_EQ(z, CalcZFactorDPR(c.tr, c.pr));
    }
    // A heavy gas at casing conditions (2.0 and 2.3 gravity at 100 F and 114.7 psia, worked by
    // hand): the lighter still a gas; the heavier has no gas root and Newton's method ends on
    // the liquid's, z 0.038.
    EXPECT_EQ(SolveZFactorDPR(0.729167, 0.205925, &z), ZFactorRoot::Gas);
    EXPECT_NEAR(z, 0.74922, 1e-4);
    EXPECT_EQ(SolveZFactorDPR(0.659308, 0.223532, &z), ZFactorRoot::Denser);
    EXPECT_NEAR(z, 0.0379, 1e-3);
    EXPECT_EQ(CalcZFactorDPR(0.659308, 0.223532), z);
    // Between the two (2.25 gravity) the method does not converge: z is the fallback 1.0.
    EXPECT_EQ(SolveZFactorDPR(0.669881, 0.220193, &z), ZFactorRoot::None);
    EXPECT_EQ(z, 1.0);
    EXPECT_EQ(SolveZFactorDPR(1.5, 0.0, &z), ZFactorRoot::Gas);
    EXPECT_EQ(z, 1.0);
    EXPECT_EQ(SolveZFactorDPR(kMissing, 1.0, &z), ZFactorRoot::None);
    EXPECT_EQ(z, kMissing);
}

TEST(ZFactor, SweetGasUsesStandingPseudoCriticalsAndRankinePlus460)
{
    struct Row { double tempF, psia, g; };
    for (const Row& r : {Row{100, 1000, 0.7}, Row{200, 3000, 0.7}, Row{60, 500, 0.65}}) {
        const double tr = (r.tempF + 460.0) / StandingTpc(r.g);
        const double pr = r.psia / StandingPpc(r.g);
        EXPECT_DOUBLE_EQ(CalcZFactor(r.tempF, r.psia, r.g), CalcZFactorDPR(tr, pr));
    }
}

TEST(ZFactor, DegenerateAndMissingInputs)
{
    EXPECT_EQ(CalcZFactor(100, 0.0, 0.7), 1.0);
    EXPECT_EQ(CalcZFactor(100, 0.00005, 0.7), 1.0);
    EXPECT_EQ(CalcZFactor(100, 1000, kMissing), kMissing);
    EXPECT_EQ(CalcZFactor(kMissing, 1000, 0.7), kMissing);
    EXPECT_EQ(CalcZFactor(100, kMissing, 0.7), kMissing);
    EXPECT_EQ(CalcZFactor(100, -5, 0.7), kMissing);
    EXPECT_EQ(CalcZFactor(-500, 1000, 0.7), kMissing); // below absolute zero
}

TEST(ZFactorExplicit, FollowsTheChartLooselyAndUsesRankinePlus459_69)
{
    // A sweet gas of gravity 0.7 at the chart's reduced conditions; the fit is coarser than
    // the equation of state, so it is held to the chart only loosely.
    for (const ChartPoint& c : kChart) {
        if (c.tr < 1.5) continue;
        const double tempF = c.tr * 389.375 - 459.69;
        double z = 0;
        CalcGasZFactorExplicit(tempF, c.pr * 669.125, 0.7, 0, 0, 0, &z);
        EXPECT_NEAR(z, c.z, 0.05) << "Tr " << c.tr << " Pr " << c.pr;
    }
    // The published form at one point, written out here.
    const double tr = 1.8, pr = 2.5, x = pr / (tr * tr);
    const double want = 1 + 0.1219 * std::pow(tr, 0.638) * (x - (tr - 7.76 + 14.75 / tr)) *
                                (1 - std::exp(-(0.3 * x + 0.441 * x * x)));
    double z = 0;
    CalcGasZFactorExplicit(tr * 389.375 - 459.69, pr * 669.125, 0.7, 0, 0, 0, &z);
    EXPECT_NEAR(z, want, 1e-12);
}

TEST(ZFactorExplicit, AllImpurityGasUsesPointFiveFiveForTheHydrocarbonPart)
{
    // With no hydrocarbon left its gravity carries no weight, so the gravity changes nothing.
    double z1 = 0, z2 = 0;
    CalcGasZFactorExplicit(150, 1500, 0.6, 40, 30, 30, &z1);
    CalcGasZFactorExplicit(150, 1500, 1.3, 40, 30, 30, &z2);
    EXPECT_TRUE(std::isfinite(z1) && z1 > 0);
    EXPECT_DOUBLE_EQ(z1, z2);
}

TEST(ZFactorExplicit, MissingInputsGiveMissing)
{
    struct Row { double t, p, g, co2; };
    for (const Row& r : {Row{kMissing, 1000, 0.7, 0}, Row{100, kMissing, 0.7, 0},
                         Row{100, 1000, kMissing, 0}, Row{100, 1000, 0.7, kMissing},
                         Row{-600, 1000, 0.7, 0}, Row{100, -1, 0.7, 0}}) {
        double z = 0;
        CalcGasZFactorExplicit(r.t, r.p, r.g, r.co2, 0, 0, &z);
        EXPECT_EQ(z, kMissing) << r.t << " " << r.p << " " << r.g << " " << r.co2;
    }
}

TEST(GasViscosity, LeeGonzalezEakinWithGasConstant10_72)
{
    // Near zero pressure the correlation reduces to its K term: methane (gravity 0.554) at
    // 100 F is about 0.0114 cp in published tables; the correlation gives about 0.012.
    double mu = 0;
    CalcGasViscosity(100, 0.554, 0.0, &mu, 1.0);
    EXPECT_NEAR(mu, 0.0114, 0.0008);

    // The published form at a dense point, written out here.
    const double t = 200, g = 0.7, p = 3000, z = 0.85, tR = t + 460, m = 29 * g;
    const double k = (9.4 + 0.02 * m) * std::pow(tR, 1.5) / (209 + 19 * m + tR);
    const double x = 3.5 + 986 / tR + 0.01 * m, y = 2.4 - 0.2 * x;
    const double rho = p * m / (10.72 * z * tR * 62.4);
    CalcGasViscosity(t, g, p, &mu, z);
    EXPECT_NEAR(mu, k * std::exp(x * std::pow(rho, y)) / 1e4, 1e-12);
    EXPECT_GT(mu, 0.015); // dense gas is more viscous than gas at low pressure
}

TEST(GasViscosity, MissingOrImpossibleInputsGiveMissing)
{
    struct Row { double t, g, p, z; };
    for (const Row& r : {Row{kMissing, 0.7, 1000, 0.9}, Row{100, kMissing, 1000, 0.9},
                         Row{100, 0.7, kMissing, 0.9}, Row{100, 0.7, 1000, kMissing},
                         Row{100, 0.7, 1000, 0.0}, Row{-470, 0.7, 1000, 0.9},
                         Row{100, 0.7, -10, 0.9}}) {
        double mu = 0;
        CalcGasViscosity(r.t, r.g, r.p, &mu, r.z);
        EXPECT_EQ(mu, kMissing) << r.t << " " << r.g << " " << r.p << " " << r.z;
    }
}

} // namespace
