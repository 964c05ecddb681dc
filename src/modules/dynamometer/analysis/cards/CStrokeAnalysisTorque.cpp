// Gearbox torque of the stroke with the installed and with the balancing counterbalance, the
// permissible polished-rod load at the gearbox rating, and the counterbalance change.
#include "modules/dynamometer/analysis/cards/CStrokeAnalysis.h"

#include "model/well/CBeamPump.h"
#include "model/well/CWellData.h"
#include "modules/dynamometer/analysis/cards/GearboxTorque.h"
#include "modules/dynamometer/analysis/strokes/StrokeArrays.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

bool Has(double v) { return v != kMissingValue; }

} // namespace

// Empties the curves only; FreeTorque resets the scalar results and texts as well and then calls
// this.
void CStrokeAnalysis::ClearTorque()
{
    m_BalancedTorque.clear();
    m_ExistingTorque.clear();
    m_BalancedPermLoad.clear();
    m_ExistingPermLoad.clear();
    m_CrankAngle.clear();
    m_TorqueFactor.clear();
    m_RodLoadTorque.clear();
    m_CBTorque.clear();
}

void CStrokeAnalysis::FreeTorque()
{
    m_dCBChange = m_dCWDistance = m_dPeakExistingTorque = m_dPeakBalancedTorque = kMissingValue;
    m_dBalancedM = m_dExistingM = kMissingValue;
    m_strCBDirection.clear();
    m_strCBChange.clear();
    m_nTorqueIterations = 0;
    ClearTorque();
}

int CStrokeAnalysis::CalcTorque()
{
    // Everything is reset before the first early return can happen, so a stroke that cannot be
    // calculated shows missing values and empty curves.
    FreeTorque();
    const int n = std::min(static_cast<int>(m_Position.size()), static_cast<int>(m_Load.size()));
    m_Index.resize(static_cast<size_t>(std::max(n, 0)));
    for (int i = 0; i < n; ++i)
        m_Index[static_cast<size_t>(i)] = i;
    // The balanced run goes first and its failure is not fatal: the existing torque is still
    // calculated. Both runs write the shared crank angle, torque factor, rod torque and
    // counterbalance torque curves, so after two successful runs these belong to the existing
    // counterbalance.
    CalcBalancedTorque();
    if (!CalcExistingTorque())
        return 0;
    CalcCounterbalanceChange();
    return 1;
}

int CStrokeAnalysis::CalcBalancedTorque()
{
    const int n = std::min(static_cast<int>(m_Position.size()), static_cast<int>(m_Load.size()));
    if (n < 2 || !GetWellData())
        return 0;
    m_BalancedTorque.assign(static_cast<size_t>(n), 0.0);
    m_BalancedPermLoad.assign(static_cast<size_t>(n), 0.0);
    // Half stroke and counterbalance effect are passed as 0 because balanced mode never reads
    // them; the moment is found by iteration.
    if (!CalcGearboxTorque(n, m_Position.data(), m_Load.data(), m_BalancedPermLoad.data(), m_BalancedTorque.data(),
                           true, 0.0, 0.0)) {
        m_BalancedTorque.clear();
        m_BalancedPermLoad.clear();
        return 0;
    }
    // CalcGearboxTorque works in inch-pounds and pounds, while the stored curves are in thousands
    // of each.
    MultiplyValues(m_BalancedTorque.data(), n, 1.0 / 1000.0);
    MultiplyValues(m_BalancedPermLoad.data(), n, 1.0 / 1000.0);
    return 1;
}

int CStrokeAnalysis::CalcExistingTorque()
{
    CWellData* well = GetWellData();
    const int n = std::min(static_cast<int>(m_Position.size()), static_cast<int>(m_Load.size()));
    if (!well || n < 2)
        return 0;
    CBeamPump& unit = well->GetBeamPump();
    const bool entered = unit.GetTorqueCalcOption() == 1;
    const double half = unit.GetHalfStroke();
    // An entered moment (option 1) needs only the moment itself; otherwise it has to be derived
    // from the counterbalance reading at half stroke, so that position must be present.
    if (entered ? !Has(unit.GetCBM()) : !Has(half))
        return 0;
    const double cbe = Has(unit.GetCBE()) ? unit.GetCBE() : 0.0;
    m_ExistingTorque.assign(static_cast<size_t>(n), 0.0);
    m_ExistingPermLoad.assign(static_cast<size_t>(n), 0.0);
    if (!CalcGearboxTorque(n, m_Position.data(), m_Load.data(), m_ExistingPermLoad.data(), m_ExistingTorque.data(),
                           false, half, cbe)) {
        m_ExistingTorque.clear();
        m_ExistingPermLoad.clear();
        return 0;
    }
    MultiplyValues(m_ExistingTorque.data(), n, 1.0 / 1000.0);
    MultiplyValues(m_ExistingPermLoad.data(), n, 1.0 / 1000.0);
    return 1;
}

// Prepares the card and the kinematics tables for CalcNetTorque, settles the moment M, and turns
// the outcome into permissible loads. The results follow the rotated card, so index 0 is the
// lowest position and not the first recorded sample. M is stored in m_dBalancedM or m_dExistingM
// only on success, which is how CalcCounterbalanceChange knows that both runs worked.
int CStrokeAnalysis::CalcGearboxTorque(int n, const double* position, const double* load, double* permissible,
                                       double* torque, bool balanced, double halfStroke, double cbe)
{
    CWellData* well = GetWellData();
    if (!well || n < 2)
        return 0;
    CBeamPump& unit = well->GetBeamPump();
    // The tables are calculated on first need and must exist before GetKinematics copies them out.
    if (unit.GetKinematicsCount() == 0)
        unit.CalcKinematics();
    double angle[CBeamPump::kMaxKinematics], frac[CBeamPump::kMaxKinematics], factor[CBeamPump::kMaxKinematics];
    const int K = unit.GetKinematics(angle, frac, factor);
    if (K < 3)
        return 0;
    const double pi = std::numbers::pi;
    const double G = unit.GetGearboxRating(), S = unit.GetStructureRating();
    const double SU = unit.GetStructuralUnbalance(), tau = unit.GetCrankOffsetAngle();
    const double E = Has(unit.GetEfficiency()) && unit.GetEfficiency() > 0.0 ? unit.GetEfficiency() : 1.0;
    // The sign m is -1 only for a unit that is neither Mark II nor clockwise. It flips the
    // counterbalance term and also swaps which table half serves which stroke.
    const double m = !unit.IsMarkII() && !unit.IsClockwise() ? -1.0 : 1.0;
    const bool downLookup = unit.GetCBEMethod() == 3;

    // The card from its lowest position, in inches and pounds.
    std::vector<double> pos(position, position + n), w(load, load + n);
    MultiplyValues(w.data(), n, 1000.0);
    const int low = IndexOfMin(pos.data(), n);
    const double lowest = pos[static_cast<size_t>(low)];
    const double stroke = MaxOf(pos.data(), n) - lowest;
    if (!(stroke > 0.0))
        return 0;  // a rod that did not move has no torque
    // Position and load turn by the same offset so that their samples stay paired; the top index
    // is taken afterwards because it must refer to the rotated order.
    RotateArray(pos.data(), low, n);
    RotateArray(w.data(), low, n);
    SubtractValue(pos.data(), n, lowest);
    const int top = IndexOfMax(pos.data(), n);

    // Up tables from the lowest tabulated position to the top, down tables from the top back to
    // the bottom; crank angles keep rising across the end of the revolution.
    const int b = IndexOfMin(frac, K);
    std::vector<double> ua, ux, uf;
    for (int i = 0; i < K; ++i) {
        const int j = (b + i) % K;
        double a = angle[j];
        // Once the angle has wrapped, each later entry is again below the last one stored and is
        // raised too: 6.1, 0.1, 0.2 becomes 6.1, 6.383, 6.483. Without this, interpolating across
        // the wrap would run backwards through the revolution.
        if (!ua.empty() && a < ua.back())
            a += 2.0 * pi;
        ua.push_back(a);
        ux.push_back(frac[j]);
        uf.push_back(factor[j]);
    }
    const int t = IndexOfMax(ux.data(), K);
    // The top entry t ends the up half and starts the down half, so no position between them is
    // left uncovered.
    KinematicsHalf up{ua.data(), ux.data(), uf.data(), t + 1};
    std::vector<double> da(ua.begin() + t, ua.end()), dx(ux.begin() + t, ux.end()), df(uf.begin() + t, uf.end());
    // The first point is repeated one revolution later to close the down half at the bottom. The
    // pushes must come before the pointers in down are taken, since growing a vector can move its
    // data.
    da.push_back(ua[0] + 2.0 * pi);
    dx.push_back(ux[0]);
    df.push_back(uf[0]);
    KinematicsHalf down{da.data(), dx.data(), df.data(), static_cast<int>(da.size())};

    // Starting value for the iteration in balanced mode; existing mode replaces it below.
    double M = 30000.0;
    if (!balanced) {
        if (unit.GetTorqueCalcOption() == 1) {
            M = unit.GetCBM();
        } else {
            // The reading is taken on the up-stroke (on the down-stroke for method 3); the
            // stroke's tables follow the rotation exactly as the torque loop's do.
            double x = halfStroke / stroke, theta = 0.0, tf = 0.0;
            const bool useUp = (m > 0) == !downLookup;
            const KinematicsHalf& k = useUp ? up : down;
            // InterpolateCurve may move its position argument to the table's end, so the angle
            // lookup works on a copy and the factor lookup still sees the original x.
            double xa = x;
            InterpolateCurve(k.position, k.angle, k.count, xa, theta, useUp ? 1 : 2);
            InterpolateCurve(k.position, k.factor, k.count, x, tf, useUp ? 1 : 2);
            const double s = std::sin(theta + tau);
            if (s == 0.0)
                return 0;
            // This is the moment at which net torque is zero under the reading: setting (W -
            // SU)·TF = m·M·sin(θ + τ) and solving for M, where dividing by m equals multiplying by
            // it because m is 1 or -1. A zero sine has no solution and was turned away above.
            M = m * tf * (cbe * 1000.0 - SU) / s;
        }
    }

    NetTorqueInput in;
    in.n = n;
    in.position = pos.data();
    in.load = w.data();
    in.stroke = stroke;
    in.top = top;
    in.up = up;
    in.down = down;
    in.sign = m;
    in.unbalance = SU;
    in.offset = tau;
    in.efficiency = E;
    in.balanced = balanced;
    m_CrankAngle.assign(static_cast<size_t>(n), 0.0);
    m_TorqueFactor.assign(static_cast<size_t>(n), 0.0);
    m_RodLoadTorque.assign(static_cast<size_t>(n), 0.0);
    m_CBTorque.assign(static_cast<size_t>(n), 0.0);
    // M is passed by reference: balanced mode changes it, and the permissible loads below use the
    // value it ends with.
    const int passes = CalcNetTorque(in, M, {torque, m_CrankAngle.data(), m_TorqueFactor.data(),
                                             m_RodLoadTorque.data(), m_CBTorque.data()});
    if (balanced)
        m_nTorqueIterations = passes;
    if (passes < 0)
        return 0;
    for (int u = 0; u < n; ++u) {
        const double tf = m_TorqueFactor[static_cast<size_t>(u)];
        const double th = m_CrankAngle[static_cast<size_t>(u)];
        // The net torque equation solved for the load that brings the torque to the rating G,
        // leaving efficiency out. With G = 320000, a counterbalance term of 200000, TF = 40 and SU
        // = 500 it gives 520000 / 40 + 500 = 13500 lbf. At a zero torque factor the load does not
        // act on the gearbox, so the structure rating S is the limit.
        const double p = tf == 0.0 ? S : (std::sin(th + tau) * m * M + G) / tf + SU;
        permissible[u] = std::clamp(p, 0.0, S);
        // Converted to degrees only after the radian value has been used in the sine above.
        m_CrankAngle[static_cast<size_t>(u)] = th * 180.0 / pi;
    }
    (balanced ? m_dBalancedM : m_dExistingM) = M;
    return 1;
}

void CStrokeAnalysis::CalcCounterbalanceChange()
{
    m_dCBChange = m_dCWDistance = kMissingValue;
    CWellData* well = GetWellData();
    // Both moments are needed, so a failed balanced run ends here and leaves the direction and
    // change texts empty, as FreeTorque set them.
    if (!well || !Has(m_dExistingM) || !Has(m_dBalancedM))
        return;
    m_dCBChange = std::fabs(m_dExistingM - m_dBalancedM);
    const double factor = well->GetBeamPump().GetCounterweightFactor();
    if (Has(factor) && factor != 0.0)
        m_dCWDistance = m_dCBChange / factor;
    const int n = static_cast<int>(std::min(m_BalancedTorque.size(), m_ExistingTorque.size()));
    if (n == 0)
        return;
    // The curves are compared at one sample three quarters through the stroke counted from the
    // bottom, for example index 150 of 200. Existing torque above balanced torque there is read as
    // too much counterbalance.
    const int k = std::min(static_cast<int>(std::trunc(0.75 * n)), n - 1);
    if (m_BalancedTorque[static_cast<size_t>(k)] < m_ExistingTorque[static_cast<size_t>(k)]) {
        m_strCBDirection = "IN";
        m_strCBChange = "DECREASE";
    } else {
        m_strCBDirection = "OUT";
        m_strCBChange = "INCREASE";
    }
    // The curves are in thousands of inch-pounds; the peaks are kept in inch-pounds.
    m_dPeakExistingTorque = MaxOf(m_ExistingTorque.data(), n) * 1000.0;
    m_dPeakBalancedTorque = MaxOf(m_BalancedTorque.data(), n) * 1000.0;
}
