// Gearbox torque on conventional and Mark II kinematics: the interpolation at and past the
// table's ends, the rod-load torque against the card's work, the permissible load put back
// into the net torque, the balancing iteration and the counterbalance change.
#include "modules/dynamometer/analysis/cards/CStrokeAnalysis.h"
#include "modules/dynamometer/analysis/strokes/CStrokeInfo.h"
#include "modules/dynamometer/analysis/cards/GearboxTorque.h"

#include "framework/data/DataFramework.h"
#include "model/well/CBeamPump.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "simulator/CRodMotionGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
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

TEST(CalcNetTorque, PeaksThatNeverSettleStopTheBalancingAtThirtyPasses)
{
    // Up tables over half a revolution, down tables over the other half; the top counted at
    // sample 3 puts the first down-stroke sample into the up half, so each new moment moves the
    // peaks to other samples and the balancing update keeps swinging between them.
    const double pi = std::numbers::pi;
    const double upX[] = {0.0, 0.5, 1.0}, upA[] = {0.0, pi / 2, pi}, upF[] = {0.0, 30.0, 0.0};
    const double downX[] = {1.0, 0.5, 0.0}, downA[] = {pi, 1.5 * pi, 2 * pi}, downF[] = {0.0, -15.0, 0.0};
    const double pos[] = {0.0, 0.3, 0.7, 0.6, 0.4, 0.3};
    const double load[] = {2000, 10000, 10000, 16000, 16000, 16000};
    NetTorqueInput in;
    in.n = 6;
    in.position = pos;
    in.load = load;
    in.stroke = 1.0;
    in.top = 3;
    in.up = {upA, upX, upF, 3};
    in.down = {downA, downX, downF, 3};
    in.balanced = true;
    double t[6], a[6], f[6], r[6], c[6];
    double M = 30000.0;
    EXPECT_EQ(CalcNetTorque(in, M, {t, a, f, r, c}), 30);
    EXPECT_TRUE(std::isfinite(M));
    EXPECT_GT(M, 0.0);
    // The outputs belong to the last moment tried.
    for (int u = 0; u < 6; ++u)
        EXPECT_NEAR(t[u], r[u] * 1000.0 - c[u] * 1000.0, 1e-6) << u;
    // The same stroke with its real top settles well inside the cap.
    in.top = 2;
    M = 30000.0;
    EXPECT_LT(CalcNetTorque(in, M, {t, a, f, r, c}), 30);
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

// The counterbalance moment from a CBE reading: M = m TF (CBE - SU) / sin(theta + tau), theta
// and TF where the rod stands at half the unit's stroke on the stroke the reading is taken on.
// A unit turning the other way reaches that rod position at the other crank angle, so the
// reading is found on the other half of the kinematics table, as the torque is.
TEST_P(GearboxTorque, TheCBEMomentIsReadOnTheStrokeTheRotationGives)
{
    CBeamPump& pump = well->GetBeamPump();
    const bool mark2 = GetParam().kind == CBeamPump::kMarkII;
    const double SU = pump.GetStructuralUnbalance(), tau = pump.GetCrankOffsetAngle();
    const double half = pump.GetHalfStroke();
    ASSERT_DOUBLE_EQ(half, 50.0);
    std::vector<double> angle(CBeamPump::kMaxKinematics), frac(CBeamPump::kMaxKinematics),
        factor(CBeamPump::kMaxKinematics);
    const int K = pump.GetKinematics(angle.data(), frac.data(), factor.data());
    ASSERT_GT(K, 300);
    const auto& pos = s.GetPosition();
    const double x = half / (*std::max_element(pos.begin(), pos.end()) - *std::min_element(pos.begin(), pos.end()));
    // By hand on the table, walking once round from its lowest entry: the first pair of entries
    // that brackets x while the rod rises (the up-stroke's half), or while it falls.
    auto atX = [&](bool rising) {
        const int b = static_cast<int>(std::min_element(frac.begin(), frac.begin() + K) - frac.begin());
        for (int i = 0; i < K; ++i) {
            const int j0 = (b + i) % K, j1 = (b + i + 1) % K;
            const double x0 = frac[j0], x1 = frac[j1];
            if (rising ? (x0 <= x && x <= x1 && x1 > x0) : (x1 <= x && x <= x0 && x0 > x1)) {
                const double w = (x - x0) / (x1 - x0);
                return std::pair{factor[j0] + w * (factor[j1] - factor[j0]), angle[j0] + w * (angle[j1] - angle[j0])};
            }
        }
        ADD_FAILURE() << "x " << x << " not on the table";
        return std::pair{0.0, 0.0};
    };
    auto moment = [&](int rotation) {
        pump.SetRotation(rotation);
        EXPECT_EQ(s.CalcTorque(), 1);
        return s.GetExistingMoment();
    };
    // The reading is on the up-stroke: a clockwise conventional unit (and every Mark II) goes up
    // on the table's rising half, a counter-clockwise conventional unit on its falling half with
    // the sign m = -1.
    const auto [tfUp, thUp] = atX(true);
    const auto [tfDown, thDown] = atX(false);
    const double clockwise = tfUp * (9000.0 - SU) / std::sin(thUp + tau);
    const double counter = mark2 ? clockwise : -tfDown * (9000.0 - SU) / std::sin(thDown + tau);
    EXPECT_NEAR(moment(1), clockwise, 1e-6 * std::fabs(clockwise));
    EXPECT_NEAR(moment(2), counter, 1e-6 * std::fabs(counter));
    // Both moments of a unit carry the sign of its rotation, so the change compares like with like.
    EXPECT_GT(s.GetExistingMoment() * s.GetBalancedMoment(), 0.0);
    EXPECT_DOUBLE_EQ(s.GetCounterbalanceChange(), std::fabs(s.GetExistingMoment() - s.GetBalancedMoment()));
    // Read on the down-stroke (method 3) the halves change places.
    pump.SetCBEMethod(3);
    const double down = tfDown * (9000.0 - SU) / std::sin(thDown + tau);
    EXPECT_NEAR(moment(1), down, 1e-6 * std::fabs(down));
    if (!mark2)
        EXPECT_NEAR(moment(2), -tfUp * (9000.0 - SU) / std::sin(thUp + tau), 1e-6 * std::fabs(clockwise));
}

// The published torque-factor method worked from the unit's linkage alone: the crank pin on
// its circle, the equalizer bearing where the beam's circle meets the pitman's, the polished
// rod on the horsehead's arc. The torque factor is the rod's travel per radian of crank, the
// crank pin's angle runs from twelve o'clock in the direction of rotation with the well on the
// right.
struct Linkage {
    Geometry g;
    double rod(double theta) const
    {
        const bool mark2 = g.kind == CBeamPump::kMarkII;
        const double h = std::sqrt(g.K * g.K - g.I * g.I);
        // Conventional: the crank behind the center bearing, clockwise; the pitman end of the
        // beam away from the well. Mark II: the crank ahead, counterclockwise; both beam ends
        // towards the well.
        const double sx = mark2 ? -g.I : g.I, sy = h;
        const double px = (mark2 ? -1.0 : 1.0) * g.R * std::sin(theta), py = g.R * std::cos(theta);
        const double dx = px - sx, dy = py - sy, d = std::hypot(dx, dy);
        const double a = (g.C * g.C - g.P * g.P + d * d) / (2 * d);
        const double hh = std::sqrt(std::max(0.0, g.C * g.C - a * a));
        const double mx = sx + a * dx / d, my = sy + a * dy / d;
        // Of the two meeting points the one that keeps the beam on its side of the post.
        const double e1x = mx + hh * dy / d, e1y = my - hh * dx / d;
        const double e2x = mx - hh * dy / d, e2y = my + hh * dx / d;
        const bool firstAhead = e1x > e2x;
        const double ex = (mark2 == firstAhead) ? e1x : e2x, ey = (mark2 == firstAhead) ? e1y : e2y;
        const double beam = mark2 ? std::atan2(ey - sy, ex - sx) : std::atan2(ey - sy, sx - ex);
        return mark2 ? g.A * beam : -g.A * beam;
    }
    double factor(double theta) const { return (rod(theta + 1e-6) - rod(theta - 1e-6)) / 2e-6; }
};

TEST_P(GearboxTorque, NetTorqueFollowsThePublishedTorqueFactorMethod)
{
    CBeamPump& pump = well->GetBeamPump();
    pump.SetTorqueCalcOption(1);
    pump.SetCBM(600000);
    pump.SetEfficiency(1.0);  // the published method has no gearbox losses
    ASSERT_EQ(pump.GetCrankOffsetAngle(), 0.0);
    ASSERT_EQ(s.CalcTorque(), 1);
    const Linkage link{GetParam()};
    // The rod's lowest and highest point on the linkage, and the crank angle at the bottom.
    constexpr int kSteps = 36000;
    double lo = 1e300, hi = -1e300, thetaLow = 0.0;
    for (int i = 0; i < kSteps; ++i) {
        const double th = 2 * std::numbers::pi * i / kSteps, r = link.rod(th);
        if (r < lo)
            lo = r, thetaLow = th;
        hi = std::max(hi, r);
    }
    std::vector<double> pos = s.GetPosition(), load = s.GetLoad();
    const int low = static_cast<int>(std::min_element(pos.begin(), pos.end()) - pos.begin());
    std::rotate(pos.begin(), pos.begin() + low, pos.end());
    std::rotate(load.begin(), load.begin() + low, load.end());
    const double bottom = pos[0], travel = *std::max_element(pos.begin(), pos.end()) - bottom;
    const int top = static_cast<int>(std::max_element(pos.begin(), pos.end()) - pos.begin());
    const double SU = pump.GetStructuralUnbalance(), M = 600000.0;
    double worst = 0.0, peak = 0.0;
    for (int u = 0; u < n; ++u) {
        // The crank angle at this rod position, on the up or down part of the revolution.
        const double x = (pos[u] - bottom) / travel;
        const bool up = u <= top;
        double a = thetaLow, b = thetaLow + 2 * std::numbers::pi;
        double th = a;
        for (int i = 0; i < kSteps; ++i) {
            const double t0 = a + (b - a) * i / kSteps, t1 = a + (b - a) * (i + 1) / kSteps;
            const double f0 = (link.rod(t0) - lo) / (hi - lo), f1 = (link.rod(t1) - lo) / (hi - lo);
            if ((up && f0 <= x && x <= f1) || (!up && f1 <= x && x <= f0)) {
                th = f1 == f0 ? t0 : t0 + (t1 - t0) * (x - f0) / (f1 - f0);
                break;
            }
        }
        // The counterweights sit on the pin's arm of a conventional crank and opposite the pin
        // on a Mark II crank; the counterbalance moment acts at their angle.
        const double weights = th + (GetParam().kind == CBeamPump::kMarkII ? std::numbers::pi : 0.0);
        const double expected = link.factor(th) * (load[u] * 1000.0 - SU) - M * std::sin(weights);
        EXPECT_NEAR(std::remainder(s.GetCrankAngle()[u] - weights * 180.0 / std::numbers::pi, 360.0), 0.0, 0.1) << u;
        const double got = s.GetExistingTorque()[u] * 1000.0;
        worst = std::max(worst, std::fabs(got - expected));
        peak = std::max(peak, std::fabs(expected));
        EXPECT_NEAR(std::fabs(s.GetTorqueFactor()[u]), std::fabs(link.factor(th)), 0.5) << u;
    }
    EXPECT_LT(worst, 0.02 * peak) << "in-lb, peak " << peak;
}

INSTANTIATE_TEST_SUITE_P(Units, GearboxTorque,
                         testing::Values(Geometry{"Conventional", CBeamPump::kConventional, 111, 96, 114, 96, 150, 32},
                                         Geometry{"MarkII", CBeamPump::kMarkII, 210, 120, 160, 110, 170, 42}),
                         [](const testing::TestParamInfo<Geometry>& p) { return p.param.name; });

} // namespace
