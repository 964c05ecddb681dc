#include "calc/StaticBHP.h"

#include "calc/GasProperties.h"
#include "calc/LiquidColumns.h"
#include "framework/datainfo/CDataInfo.h"
#include "model/well/CWellData.h"

#include <gtest/gtest.h>

#include <cstring>

#include <cmath>
#include <memory>
#include <string>

namespace {

constexpr double kMissing = CDataInfo::kMissingDouble;
constexpr double kAtm = 14.7;

// The well a traverse runs in; any field left missing stays not entered.
struct BhpWellInputs {
    double formation = 6000, pump = kMissing;
    double tubingOD = kMissing, tubingID = kMissing, casingOD = kMissing, casingID = kMissing;
    double oil = 50, water = 50;
    double surfaceTemp = 80, bhTemp = 180;
};

std::unique_ptr<CWellData> MakeWell(const BhpWellInputs& s)
{
    auto w = std::make_unique<CWellData>();
    w->m_pdoDatumDepth = s.formation;
    w->m_pdoPumpDepth = s.pump;
    w->m_pdoTbgOD = s.tubingOD;
    w->m_pdoTbgID = s.tubingID;
    w->m_pdoCsgOD = s.casingOD;
    w->m_pdoCsgID = s.casingID;
    w->m_pdoBOPD = s.oil;
    w->m_pdoBWPD = s.water;
    w->m_pdoSurfaceTemp = s.surfaceTemp;
    w->m_pdoBHTemp = s.bhTemp;
    w->m_pdoOilAPI = 35;
    w->m_pdoSG_Water = 1.05;
    w->m_dAtmosphericPressure = kAtm;
    w->m_pdoKellyBushing = 0;
    return w;
}

struct Result {
    double f = kMissing, f2 = kMissing, o3, o4, o5 = 123, o6 = 456, o7, o8, o9, o10, o11, o12, o13,
           o14 = -77;
};

Result Traverse(CWellData* well, double ll, double dPdt, double ps, double g, bool annulus, bool pumped,
           double tailWater = kMissing, double fIn = kMissing, double f2In = kMissing)
{
    Result r;
    r.f = fIn;
    r.f2 = f2In;
    CalcBHP(well, ll, dPdt, ps, g, annulus, pumped, false, tailWater, &r.f, &r.f2, &r.o3, &r.o4,
            &r.o5, &r.o6, &r.o7, &r.o8, &r.o9, &r.o10, &r.o11, &r.o12, &r.o13, &r.o14);
    return r;
}

bool Missing(double x) { return x == kMissing; }

constexpr double kPs = 100, kGravity = 0.7, kdPdt = 1.0;

// Gauge pressure of the gas column at a vertical depth.
double Pg(CWellData* w, double tvd) { return kPs + CalcGasColumnPressure(w, kPs, tvd, kGravity); }

// The outputs a case computes, by number; the others must hold the missing mark.
void ExpectPresent(const Result& r, const std::string& present, const std::string& what)
{
    const std::pair<int, double> outs[] = {{3, r.o3},   {4, r.o4},   {7, r.o7},   {8, r.o8},
                                           {9, r.o9},   {10, r.o10}, {11, r.o11}, {12, r.o12},
                                           {13, r.o13}};
    for (auto [n, value] : outs) {
        const bool want = (" " + present + " ").find(" " + std::to_string(n) + " ") != std::string::npos;
        EXPECT_EQ(!Missing(value), want) << what << ": output " << n << " = " << value;
        if (want) {
            EXPECT_TRUE(std::isfinite(value)) << what << ": output " << n;
        }
    }
    EXPECT_EQ(r.o5, 123) << what;
    EXPECT_EQ(r.o6, 456) << what;
}

enum Pipes { TubingOnly, CasingOnly, Both };

BhpWellInputs Spec(Pipes pipes, double pump)
{
    BhpWellInputs s;
    s.pump = pump;
    if (pipes != CasingOnly) {
        s.tubingOD = 2.875;
        s.tubingID = 2.441;
    }
    if (pipes != TubingOnly) {
        s.casingOD = 5.5;
        s.casingID = 4.892;
    }
    return s;
}

// One row per case of the traverse in a vertical well: formation 6000 ft, oil and water 50
// each (water fraction 0.5), the pressure rising at 1 psi/min.
struct CaseRow {
    int number;
    Pipes pipes;
    double pump, level;
    bool annulus, pumped;
    const char* present;
    double waterTop;
    bool gasToFormation, gasToPump, fractionOne;
};

constexpr double M = kMissing;
const CaseRow kCases[] = {
    // Single pipe, no pump.
    {1, TubingOnly, M, 3000, true, false, "3 4 7 9 10", 6000, false, false, false},
    {2, TubingOnly, M, 6500, true, false, "7 9 10", 6500, true, false, true},
    // Tubing and casing, no pump: the casing area.
    {3, Both, M, 3000, true, false, "3 4 7 8 9 10 12 13", 6000 - 3000 * 0.5, false, false, false},
    {4, Both, M, 6500, true, false, "7 8 9 10 12 13", 6500, true, false, true},
    // One pipe with a pump.
    {5, CasingOnly, 5000, 3000, true, true, "3 4 7 8 9 10 11 12 13", 4500, false, false, false},
    {6, CasingOnly, 5000, 5500, true, true, "3 4 7 8 9 10 11 12 13", 5750, false, true, false},
    {7, CasingOnly, 5000, 6500, true, true, "7 8 9 10 11 12 13", 6500, true, true, true},
    {8, CasingOnly, 6500, 3000, true, true, "3 4 7 8 9 10 11 12 13", 4500, false, false, false},
    {9, CasingOnly, 6500, 6200, true, true, "3 4 7 8 9 10 11 12 13", 6350, true, false, true},
    {10, CasingOnly, 6500, 6800, true, true, "7 8 9 10 11 12 13", 6800, true, true, true},
    // Annulus shot.
    {11, Both, 6500, 3000, true, true, "3 4 7 8 9 10 11 12 13", 6500, false, false, false},
    {12, Both, 6500, 6200, true, true, "3 4 7 8 9 10 11 12 13", 6500, true, false, true},
    {13, Both, 6500, 6800, true, true, "7 8 9 10 11 12 13", 6800, true, true, true},
    {14, Both, 5800, 4800, true, true, "3 4 7 8 9 10 11 12 13", 5800, false, false, false},
    {15, Both, 5000, 5500, true, true, "7 8 9 10 11 12 13", 5500, false, true, false},
    {16, Both, 5800, 6500, true, true, "7 8 9 10 11 12 13", 6500, true, true, true},
    // Tubing shot.
    {17, Both, 5000, 3000, false, false, "3 4 7 8 9 10 11 12 13", 4000, false, false, false},
    {18, Both, 5000, 5500, false, false, "3 4 7 8 9 10 11 12 13", 5750, false, true, false},
    {19, Both, 5000, 6500, false, false, "7 8 9 10 11 12 13", 6500, true, true, true},
    {20, Both, 6500, 3000, false, false, "3 4 7 8 9 10 11 12 13", 4750, false, false, false},
    {21, Both, 6500, 6800, false, false, "7 8 9 10 11 12 13", 6800, true, true, true},
};

TEST(CalcBHP, EveryCaseComputesItsOutputs)
{
    for (const CaseRow& c : kCases) {
        const std::string what = "case " + std::to_string(c.number);
        auto well = MakeWell(Spec(c.pipes, c.pump));
        const Result r = Traverse(well.get(), c.level, kdPdt, kPs, kGravity, c.annulus, c.pumped);
        ExpectPresent(r, c.present, what);
        EXPECT_NEAR(r.o14, c.waterTop, 1e-9) << what;
        EXPECT_DOUBLE_EQ(r.o9, Pg(well.get(), c.level) + kAtm) << what;
        if (c.gasToFormation) {
            EXPECT_DOUBLE_EQ(r.o10, Pg(well.get(), 6000) + kAtm) << what;
        }
        if (c.gasToPump) {
            EXPECT_DOUBLE_EQ(r.o11, Pg(well.get(), c.pump) + kAtm) << what;
        }
        if (c.fractionOne) {
            EXPECT_EQ(r.f, 1.0) << what;
        } else {
            EXPECT_GT(r.f, 0.187) << what;
            EXPECT_LT(r.f, 1.0) << what;
        }
        if (c.level < 6000) {
            EXPECT_GT(r.o10, r.o9 + 10) << what; // liquid above the formation
        }
        if (!Missing(r.o8)) {
            EXPECT_GT(r.o8, 0) << what;
        }
        if (!Missing(r.o12)) {
            EXPECT_GE(r.o12, 0) << what;
        }
        if (!Missing(r.o13)) {
            EXPECT_GE(r.o13, 0) << what;
        }
    }
}

TEST(CalcBHP, HeightsAndGasFreeLevelOfAGaseousColumn)
{
    // Case 3: column 3000 ft with liquid fraction f.
    auto well = MakeWell(Spec(Both, M));
    const Result r = Traverse(well.get(), 3000, kdPdt, kPs, kGravity, true, false);
    EXPECT_NEAR(r.f, CalcPercentLiquid(3000, 3000, kdPdt) / 100, 1e-12);
    EXPECT_DOUBLE_EQ(r.o3, 3000);
    EXPECT_DOUBLE_EQ(r.o4, 3000 * r.f);
    EXPECT_DOUBLE_EQ(r.o7, 6000 - 3000 * r.f);
    // Oil and water split half and half in the casing area over the column length.
    const double area = 3.141592653589793 * std::pow(4.892 / 24, 2);
    EXPECT_NEAR(r.o12, 3000 * area * r.f * 0.5, 1e-9);
    EXPECT_NEAR(r.o13, 3000 * area * r.f * 0.5, 1e-9);
    // The gas rate fills the gas above the gas-free level.
    const double pll = Pg(well.get(), 3000);
    const double tmean = 80 + (100.0 / 6000) * 3000 / 2;
    EXPECT_NEAR(r.o8, CalcGasRateFromBuildup(well.get(), area * r.o7, kdPdt, kGravity, (kPs + pll) / 2, tmean),
                1e-9);
}

TEST(CalcBHP, PumpIntakeOfAnAnnulusShotCarriesNoGasTerm)
{
    // Case 14: pump 200 ft above the formation, level 1000 ft above the pump, oil produced.
    auto well = MakeWell(Spec(Both, 5800));
    const Result r = Traverse(well.get(), 4800, kdPdt, kPs, kGravity, true, true);
    const double f = r.f, pll = r.o9 - kAtm;
    const double tc = 80 + (100.0 / 6000) * 5300;
    const double u = CalcOilColumnGradient(well.get(), tc, well->GetOilGradient(), kGravity, 1000 * f, pll + kAtm);
    EXPECT_NEAR(r.o11, pll + u * 1000 * f + kAtm, 1e-9);
    // Below the pump the derived tail fraction holds: f2 = 1 - (1 - f) AANN / ACSG.
    const double acsg = std::pow(4.892, 2), aann = acsg - std::pow(2.875, 2);
    EXPECT_NEAR(r.f2, 1 - (1 - f) * aann / acsg, 1e-12);
    EXPECT_GT(r.o10, r.o11);
    EXPECT_LT(r.o10 - r.o11, 200 * 0.433 * 1.05); // no heavier than water
}

TEST(CalcBHP, TubingEndBelowTheFormationGivesTheFormationAGasGradientAbove)
{
    // Case 20: a flowing well shot down the tubing that ends 500 ft below the formation.
    auto well = MakeWell(Spec(Both, 6500));
    const Result r = Traverse(well.get(), 3000, kdPdt, kPs, kGravity, false, false);
    const double tp = 80 + (100.0 / 6000) * 6500;
    const double p = r.o11 - kAtm;
    const double z = CalcZFactor(tp, p + kAtm, kGravity);
    const double gg = (p + kAtm) * kGravity * 28.97 / (z * 10.732 * (tp + 460)) / 144;
    EXPECT_NEAR(r.o10, r.o11 - 500 * gg, 1e-9);
    EXPECT_LT(r.o10, r.o11);
}

TEST(CalcBHP, Boundaries)
{
    {   // Liquid level at the formation: a zero-height column, case 3.
        auto well = MakeWell(Spec(Both, M));
        const Result r = Traverse(well.get(), 6000, kdPdt, kPs, kGravity, true, false);
        EXPECT_EQ(r.o3, 0);
        EXPECT_DOUBLE_EQ(r.o10, r.o9);
        EXPECT_EQ(r.o12, 0);
        EXPECT_EQ(r.o13, 0);
    }
    {   // Liquid level at the pump, annulus shot: case 14 with nothing above the pump.
        auto well = MakeWell(Spec(Both, 5800));
        const Result r = Traverse(well.get(), 5800, kdPdt, kPs, kGravity, true, true);
        EXPECT_EQ(r.o3, 0);
        EXPECT_DOUBLE_EQ(r.o11, r.o9);
        EXPECT_GT(r.o10, r.o11);
    }
    {   // Pump at the formation, one pipe: case 8 with no liquid below the formation.
        auto well = MakeWell(Spec(CasingOnly, 6000));
        const Result r = Traverse(well.get(), 3000, kdPdt, kPs, kGravity, true, true);
        EXPECT_DOUBLE_EQ(r.o11, r.o10);
        EXPECT_DOUBLE_EQ(r.o3, 3000);
    }
    {   // Tubing end at the formation, tubing shot: case 17 with no casing column below.
        auto well = MakeWell(Spec(Both, 6000));
        const Result r = Traverse(well.get(), 3000, kdPdt, kPs, kGravity, false, false);
        EXPECT_DOUBLE_EQ(r.o10, r.o11);
    }
}

TEST(CalcBHP, NothingIsComputedWithoutFormationDepthPipesOrStartingValues)
{
    struct Row { const char* what; BhpWellInputs spec; double level, ps, g; };
    BhpWellInputs noFormation = Spec(Both, 5000);
    noFormation.formation = kMissing;
    BhpWellInputs zeroFormation = Spec(Both, 5000);
    zeroFormation.formation = 0;
    const Row rows[] = {
        {"formation not entered", noFormation, 3000, kPs, kGravity},
        {"formation depth 0", zeroFormation, 3000, kPs, kGravity},
        {"no pipe sizes", BhpWellInputs{}, 3000, kPs, kGravity},
        {"level not found", Spec(Both, 5000), kMissing, kPs, kGravity},
        {"surface pressure missing", Spec(Both, 5000), 3000, kMissing, kGravity},
        {"gravity missing", Spec(Both, 5000), 3000, kPs, kMissing},
    };
    for (const Row& row : rows) {
        auto well = MakeWell(row.spec);
        const Result r = Traverse(well.get(), row.level, kdPdt, row.ps, row.g, true, true);
        ExpectPresent(r, "", row.what);
        EXPECT_EQ(r.o14, -77) << row.what; // the caller's value
        EXPECT_EQ(r.f, 1.0) << row.what;
    }
}

TEST(CalcBHP, AbsoluteSurfacePressureBelowZeroGivesMissingPressures)
{
    auto well = MakeWell(Spec(Both, 5000));
    const Result r = Traverse(well.get(), 3000, kdPdt, -20, kGravity, true, true);
    EXPECT_TRUE(Missing(r.o9));
    EXPECT_TRUE(Missing(r.o10));
    EXPECT_TRUE(Missing(r.o11));
}

TEST(CalcBHP, MissingRateOfRiseLeavesTheFractionAndGivesNoGasRate)
{
    auto well = MakeWell(Spec(Both, 5800));
    const Result r = Traverse(well.get(), 4800, kMissing, kPs, kGravity, true, true);
    EXPECT_EQ(r.f, 1.0);
    EXPECT_TRUE(Missing(r.o8)); // not a made-up 0
    EXPECT_FALSE(Missing(r.o10));
    EXPECT_FALSE(Missing(r.o11));
}

TEST(CalcBHP, FractionPassedInIsUsedUnchanged)
{
    auto well = MakeWell(Spec(Both, M));
    const Result r = Traverse(well.get(), 3000, kdPdt, kPs, kGravity, true, false, kMissing, 0.6);
    EXPECT_EQ(r.f, 0.6);
    EXPECT_DOUBLE_EQ(r.o4, 3000 * 0.6);
}

TEST(CalcBHP, TailWaterFractionNotAboveZeroCountsAsMissing)
{
    // Case 15: the column under the tail-mix rule is water without a tail water fraction.
    for (double tw : {kMissing, 0.0, -0.5}) {
        auto well = MakeWell(Spec(Both, 5000));
        const Result r = Traverse(well.get(), 5500, kdPdt, kPs, kGravity, true, true, tw);
        EXPECT_EQ(r.o14, 5500) << tw;
        EXPECT_EQ(r.o12, 0) << tw;
    }
    auto well = MakeWell(Spec(Both, 5000));
    const Result r = Traverse(well.get(), 5500, kdPdt, kPs, kGravity, true, true, 0.3);
    EXPECT_NEAR(r.o14, 6000 - 500 * 0.3, 1e-9);
    EXPECT_GT(r.o12, r.o13);
}

TEST(CalcBHP, MissingOilRateIsOilOnAPumpedWellAndWaterOtherwise)
{
    BhpWellInputs spec = Spec(Both, 6500);
    spec.oil = kMissing;
    auto well = MakeWell(spec);
    // Case 12 on a pumped well: the annulus liquid is taken for oil.
    Result r = Traverse(well.get(), 6200, kdPdt, kPs, kGravity, true, true);
    EXPECT_GT(r.o12, 0);
    EXPECT_EQ(r.o13, 0);
    // Case 3 on a well that is not pumped: every column is water.
    BhpWellInputs flowing = Spec(Both, M);
    flowing.oil = kMissing;
    well = MakeWell(flowing);
    r = Traverse(well.get(), 3000, kdPdt, kPs, kGravity, true, false);
    EXPECT_EQ(r.o12, 0);
    EXPECT_GT(r.o13, 0);
    EXPECT_EQ(r.o14, 3000);
}

TEST(CalcBHP, NoProductionMakesTheColumnWater)
{
    BhpWellInputs spec = Spec(Both, M);
    spec.oil = 0;
    spec.water = 0;
    auto well = MakeWell(spec);
    const Result r = Traverse(well.get(), 3000, kdPdt, kPs, kGravity, true, false);
    EXPECT_EQ(r.o12, 0);
    EXPECT_EQ(r.o14, 3000);
    // Water all the way: the liquid part weighs 0.433 x 1.05 psi/ft.
    const double liquid = 3000 * r.f * 0.433 * 1.05;
    EXPECT_GT(r.o10 - r.o9, liquid);
    EXPECT_LT(r.o10 - r.o9, liquid + 3000 * (1 - r.f) * 0.05);
}

TEST(CalcBHP, DeviatedWellTakesHeightsAtTrueVerticalDepth)
{
    auto well = MakeWell(Spec(Both, M));
    auto& survey = well->GetDeviatedWellbore();
    survey.SetPoint(0, 0, 0);
    survey.SetPoint(1, 2000, 2000);
    survey.SetPoint(2, 6000, 5000); // 4000 ft along the hole for 3000 ft down
    const Result r = Traverse(well.get(), 3000, kdPdt, kPs, kGravity, true, false);
    EXPECT_DOUBLE_EQ(r.o3, 5000 - 2750);
    EXPECT_DOUBLE_EQ(r.o7, 6000 - 3000 * r.f); // depths stay measured
}

TEST(CalcBHP, InvariantsOfTheGasColumn)
{
    // Gravity towards 0 and no liquid: every pressure is the surface pressure plus ATM.
    auto well = MakeWell(Spec(Both, 5800));
    Result r = Traverse(well.get(), 6500, kdPdt, kPs, 1e-9, true, true);
    for (double p : {r.o9, r.o10, r.o11})
        EXPECT_NEAR(p, kPs + kAtm, 1e-4);

    // All gas: exactly the gas column plus the offset.
    r = Traverse(well.get(), 6500, kdPdt, kPs, kGravity, true, true);
    EXPECT_EQ(r.o10, kPs + CalcGasColumnPressure(well.get(), kPs, 6000, kGravity) + kAtm);
    EXPECT_EQ(r.o11, kPs + CalcGasColumnPressure(well.get(), kPs, 5800, kGravity) + kAtm);
}

TEST(GasColumnPressure, DoublingTheSegmentsChangesLittle)
{
    // Over the casing pressures and depths of acoustic tests the two-segment column is within
    // 0.05 psi of four segments. At high pressure in deep wells the z-factor changes enough
    // along a segment that the difference grows (about 0.15 psi at 500 psig and 12000 ft,
    // 2 psi at 2000 psig): still below 0.1 % of the column.
    auto well = MakeWell(BhpWellInputs{});
    for (double ps : {0.0, 50.0, 150.0, 300.0, 500.0, 2000.0})
        for (double depth : {1000.0, 5000.0, 8000.0, 12000.0})
            for (double g : {0.6, 0.7, 0.9}) {
                const double two = calc::GasColumnPressure(well.get(), ps, depth, g, 2);
                const double four = calc::GasColumnPressure(well.get(), ps, depth, g, 4);
                const double change = std::fabs(two - four);
                if (ps <= 300 && depth <= 8000 && g <= 0.7) {
                    EXPECT_LT(change, 0.05) << ps << " psig " << depth << " ft " << g;
                }
                EXPECT_LT(change, 0.001 * (ps + kAtm + four)) << ps << " psig " << depth << " ft " << g;
            }
}

TEST(GasColumnPressure, AgreesWithTheBarometricFormulaOfARealGas)
{
    // dP/dh = 0.01877 g P / (z T): integrated finely here with the chart z-factor.
    auto well = MakeWell(BhpWellInputs{});
    const double ps = 800, depth = 8000, g = 0.7, grad = 100.0 / 6000;
    double p = ps + kAtm;
    const int n = 8000;
    const double h = depth / n;
    for (int i = 0; i < n; ++i) {
        const double t = 80 + 460 + grad * h * (i + 0.5);
        const double z = CalcZFactorDPR(t / 389.375, p / 669.125);
        p += h * 0.01877 * g * p / (z * t);
    }
    EXPECT_NEAR(CalcGasColumnPressure(well.get(), ps, depth, g), p - ps - kAtm, 0.5);
}

TEST(GasColumnPressure, MissingInputsGiveMissing)
{
    auto well = MakeWell(BhpWellInputs{});
    EXPECT_NEAR(CalcGasColumnPressure(well.get(), 100, 0, 0.7), 0.0, 1e-9);
    EXPECT_EQ(CalcGasColumnPressure(well.get(), kMissing, 5000, 0.7), kMissing);
    EXPECT_EQ(CalcGasColumnPressure(well.get(), 100, kMissing, 0.7), kMissing);
    EXPECT_EQ(CalcGasColumnPressure(well.get(), 100, 5000, kMissing), kMissing);
    EXPECT_EQ(CalcGasColumnPressure(well.get(), 100, 5000, -0.1), kMissing);
    EXPECT_EQ(CalcGasColumnPressure(well.get(), -20, 5000, 0.7), kMissing); // below vacuum
}

} // namespace

namespace {

// Every output of the traverse over a sweep of arrangements (pipes, pump above, at and below
// the formation, levels from the surface to below the pump, pumped or not, annulus or tubing
// shot, with and without a given fraction and tail water), folded bit by bit into one hash.
// The sweep pins the results to the last bit: a rework of the case bodies must leave it.
uint64_t SweepHash()
{
    uint64_t hash = 1469598103934665603ull;
    auto fold = [&hash](double x) {
        uint64_t bits = 0;
        std::memcpy(&bits, &x, sizeof bits);
        for (int i = 0; i < 8; ++i) {
            hash ^= (bits >> (8 * i)) & 0xFF;
            hash *= 1099511628211ull;
        }
    };
    for (const Pipes pipes : {TubingOnly, CasingOnly, Both}) {
        for (const double pump : {kMissing, 4000.0, 6000.0, 6500.0}) {
            const auto well = MakeWell(Spec(pipes, pump));
            for (const double level : {0.0, 1500.0, 3999.0, 5000.0, 6000.0, 6250.0, 7000.0}) {
                for (const bool pumped : {false, true}) {
                    for (const bool annulus : {false, true}) {
                        for (const double fIn : {kMissing, 0.4}) {
                            for (const double tail : {kMissing, 0.3}) {
                                const Result r = Traverse(well.get(), level, kdPdt, kPs, kGravity, annulus,
                                                          pumped, tail, fIn, kMissing);
                                for (const double x : {r.f, r.f2, r.o3, r.o4, r.o7, r.o8, r.o9, r.o10, r.o11,
                                                       r.o12, r.o13, r.o14})
                                    fold(x);
                            }
                        }
                    }
                }
            }
        }
    }
    return hash;
}

TEST(BhpSweep, OutputsStayTheSameToTheLastBit)
{
    // The value the traverse gave before its outputs were named and its constants shared.
    EXPECT_EQ(SweepHash(), 0x9c430f08c7fe00a9ull);
}

} // namespace
