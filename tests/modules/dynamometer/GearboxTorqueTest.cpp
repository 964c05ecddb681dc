// Gearbox torque on conventional and Mark II kinematics: the interpolation at and past the
// table's ends, the rod-load torque against the card's work, the permissible load put back
// into the net torque, the balancing iteration and the counterbalance change.
#include "modules/dynamometer/analysis/CStrokeAnalysis.h"
#include "modules/dynamometer/analysis/CStrokeInfo.h"
#include "modules/dynamometer/analysis/GearboxTorque.h"

#include "framework/DataFramework.h"
#include "model/CBeamPump.h"
#include "model/CTest.h"
#include "model/CWellData.h"
#include "simulator/CRodMotionGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

TEST(InterpolateCurve, InsideAtTheEndsAndPastThem)
{
    const double rising[] = {0.0, 1.0, 2.0, 4.0}, ys[] = {10.0, 20.0, 40.0, 80.0};
    const double falling[] = {4.0, 2.0, 1.0, 0.0};
    struct Case {
        const double* xs;
        int mode;
        double x, y, xAfter;
        bool inside;
    } cases[] = {
        {rising, 1, 1.5, 30.0, 1.5, true},   {rising, 1, 3.0, 60.0, 3.0, true},
        {rising, 1, -0.005, 10.0, 0.0, true}, {rising, 1, -2.0, 10.0, 0.0, false},
        {rising, 1, 4.005, 80.0, 4.0, true},  {rising, 1, 9.0, 80.0, 4.0, false},
        {falling, 2, 1.5, 30.0, 1.5, true},  {falling, 2, 5.0, 10.0, 4.0, false},
        {falling, 2, -1.0, 80.0, 0.0, false},
    };
    for (const Case& c : cases) {
        double x = c.x, y = -1.0;
        EXPECT_EQ(InterpolateCurve(c.xs, ys, 4, x, y, c.mode), c.inside) << c.x;
        EXPECT_DOUBLE_EQ(y, c.y) << c.x << " mode " << c.mode;
        EXPECT_DOUBLE_EQ(x, c.xAfter) << c.x;
    }
}

struct Geometry {
    const char* name;
    int32_t kind;
    double A, C, P, I, K, R;
};

class GearboxTorque : public testing::TestWithParam<Geometry> {
protected:
    void SetUp() override
    {
        InitDataFramework();
        well = std::make_unique<CWellData>();
        const Geometry& g = GetParam();
        CBeamPump& pump = well->GetBeamPump();
        pump.SetManufacturer("MAKER");
        pump.SetApiDesignation(g.kind == CBeamPump::kMarkII ? "M-912D-365-168" : "C-228D-173-74");
        pump.SetGeometryKind(g.kind);
        pump.SetGeometry(g.A, g.C, g.P, g.I, g.K);
        const double holes[] = {g.R};
        pump.SetCrankHoles(holes, 1);
        pump.SetMaxStrokeLength(100);
        pump.SetStrokeLength(100);
        pump.SetGearboxRating(228000);
        pump.SetStructureRating(17300);
        pump.SetStructuralUnbalance(450);
        pump.SetCBE(9.0);
        pump.CalcKinematics();
        ASSERT_GT(pump.GetKinematicsCount(), 300);

        test.SetWellData(well.get());
        s.SetTest(&test);
        CRodMotionGenerator motion;
        motion.SetSpm(8.0);
        motion.SetSampleRate(30.0);
        // The rod travels the stroke the geometry gives (the beam's swing between its extreme
        // angles), which the torque factors describe.
        const double R = g.R;
        const double low = std::acos((g.C * g.C + g.K * g.K - (g.P + R) * (g.P + R)) / (2 * g.C * g.K));
        const double high = std::acos((g.C * g.C + g.K * g.K - (g.P - R) * (g.P - R)) / (2 * g.C * g.K));
        const double stroke = g.A * std::fabs(low - high);
        motion.SetStrokeLength(stroke);
        ASSERT_TRUE(motion.UseKinematics(pump));
        n = static_cast<int>(std::lround(motion.GetSamplesPerStroke()));
        const std::vector<double> pos = motion.Positions(n);
        std::vector<double> load(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            const double w = 2 * std::numbers::pi * i / n;
            load[static_cast<size_t>(i)] = 11.0 + 4.0 * std::sin(w) + 0.8 * std::cos(3 * w);
        }
        CStrokeInfo info(0, n);
        info.SetPosition(pos.data(), n);
        s.SetSampleRate(30.0);
        ASSERT_EQ(s.SetPosition(info), 1);
        s.SetLoad(load.data(), n);
    }
    void TearDown() override
    {
        well.reset();
        ShutdownDataFramework();
    }
    std::unique_ptr<CWellData> well;
    CTest test{"DYNAMOMETER", "DYNA"};
    CStrokeAnalysis s;
    int n = 0;
};

TEST_P(GearboxTorque, RodLoadTorqueOverTheCrankAngleIsTheCardsWork)
{
    ASSERT_EQ(s.CalcTorque(), 1);
    const auto& angle = s.GetCrankAngle();
    const auto& rod = s.GetRodLoadTorque();
    const auto& pos = s.GetPosition();
    const auto& load = s.GetLoad();
    ASSERT_EQ(static_cast<int>(angle.size()), n);
    // Both integrals round the closed loop from the lowest position (the torque arrays start
    // there); the crank angle rises by one revolution.
    const int low = static_cast<int>(std::min_element(pos.begin(), pos.end()) - pos.begin());
    double byAngle = 0.0, work = 0.0;
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        double dtheta = (angle[j] - angle[i]) * std::numbers::pi / 180.0;
        if (dtheta < -std::numbers::pi)
            dtheta += 2 * std::numbers::pi;
        byAngle += 0.5 * (rod[i] + rod[j]) * dtheta;
        const int a = (i + low) % n, b = (i + 1 + low) % n;
        work += 0.5 * (load[a] + load[b]) * (pos[b] - pos[a]);
    }
    ASSERT_GT(work, 0.0);
    EXPECT_NEAR(byAngle, work, 0.01 * work) << "k in-lb";
}

TEST_P(GearboxTorque, PermissibleLoadGivesTheGearboxRatingAndTheChangeIsConsistent)
{
    ASSERT_EQ(s.CalcTorque(), 1);
    const CBeamPump& pump = well->GetBeamPump();
    const double m = !pump.IsMarkII() && !pump.IsClockwise() ? -1.0 : 1.0;
    const double tau = pump.GetCrankOffsetAngle(), SU = pump.GetStructuralUnbalance();
    for (const auto& [perm, M] : {std::pair{&s.GetBalancedPermissibleLoad(), s.GetBalancedMoment()},
                                  std::pair{&s.GetExistingPermissibleLoad(), s.GetExistingMoment()}}) {
        int checked = 0;
        for (int u = 0; u < n; ++u) {
            const double tf = s.GetTorqueFactor()[u], th = s.GetCrankAngle()[u] * std::numbers::pi / 180.0;
            const double p = (*perm)[u] * 1000.0;
            if (tf == 0.0 || p <= 0.0 || p >= 17300.0)
                continue;
            EXPECT_NEAR((p - SU) * tf - m * M * std::sin(th + tau), 228000.0, 1e-6) << u;
            ++checked;
        }
        EXPECT_GT(checked, n / 4);
    }
    EXPECT_GT(s.GetTorqueIterations(), 0);
    EXPECT_LE(s.GetTorqueIterations(), 30);
    EXPECT_DOUBLE_EQ(s.GetCounterbalanceChange(), std::fabs(s.GetExistingMoment() - s.GetBalancedMoment()));
    EXPECT_DOUBLE_EQ(s.GetCounterweightDistance(),
                     s.GetCounterbalanceChange() / well->GetBeamPump().GetCounterweightFactor());
    const int k = static_cast<int>(0.75 * n);
    const bool in = s.GetBalancedTorque()[k] < s.GetExistingTorque()[k];
    EXPECT_EQ(s.GetCounterbalanceDirection(), in ? "IN" : "OUT");
    EXPECT_EQ(s.GetCounterbalanceChangeText(), in ? "DECREASE" : "INCREASE");
    EXPECT_DOUBLE_EQ(s.GetPeakExistingTorque(),
                     *std::max_element(s.GetExistingTorque().begin(), s.GetExistingTorque().end()) * 1000.0);
}

TEST_P(GearboxTorque, ExistingTorqueNeedsTheCounterbalanceData)
{
    CBeamPump& pump = well->GetBeamPump();
    pump.SetTorqueCalcOption(1);
    pump.SetCBM(kMissingValue);
    EXPECT_EQ(s.CalcTorque(), 0) << "entered moment flagged but absent";
    EXPECT_FALSE(s.GetBalancedTorque().empty()) << "the balanced torque is still computed";
    EXPECT_TRUE(s.GetExistingTorque().empty());
    EXPECT_EQ(s.GetCounterbalanceChange(), kMissingValue);
    pump.SetCBM(500000);
    EXPECT_EQ(s.CalcTorque(), 1);
    EXPECT_EQ(s.GetExistingMoment(), 500000);
}

TEST_P(GearboxTorque, ARodThatDidNotMoveHasNoTorque)
{
    std::vector<double> still(static_cast<size_t>(n), 12.0);
    CStrokeInfo info(0, n);
    info.SetPosition(still.data(), n);
    ASSERT_EQ(s.SetPosition(info), 1);
    EXPECT_EQ(s.CalcTorque(), 0);
    EXPECT_TRUE(s.GetBalancedTorque().empty());
    EXPECT_TRUE(s.GetExistingTorque().empty());
    EXPECT_EQ(s.GetBalancedMoment(), kMissingValue);
    EXPECT_EQ(s.GetCounterbalanceChange(), kMissingValue);
}

INSTANTIATE_TEST_SUITE_P(Units, GearboxTorque,
                         testing::Values(Geometry{"Conventional", CBeamPump::kConventional, 111, 96, 114, 96, 150, 32},
                                         Geometry{"MarkII", CBeamPump::kMarkII, 210, 120, 160, 110, 170, 42}),
                         [](const testing::TestParamInfo<Geometry>& p) { return p.param.name; });

} // namespace
