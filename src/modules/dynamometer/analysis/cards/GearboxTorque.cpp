/*
 * Finds the net gearbox torque at each card sample from tabulated crank angles and torque factors.
 * CalcNetTorque looks both up through InterpolateCurve, then subtracts the counterbalance torque
 * from the rod torque. With a given moment one pass is enough; in balanced mode the passes repeat,
 * each adjusting the moment from the peaks of the one before.
 */
#include "modules/dynamometer/analysis/cards/GearboxTorque.h"

#include "model/MissingValue.h"

#include <algorithm>
#include <cmath>

bool InterpolateCurve(const double* xs, const double* ys, int count, double& x, double& out, int mode)
{
    if (count <= 0)
        return false;
    const double* end = xs + count;
    if (mode == 1) {
        if (x < xs[0]) {
            // A miss of less than 0.01 still counts as a hit, though the position is moved to the
            // table's end either way.
            const bool near = x + 0.01 > xs[0];
            x = xs[0];
            out = ys[0];
            return near;
        }
        const double* it = std::partition_point(xs + 1, end, [&](double v) { return !(x <= v); });
        if (it == end) {
            const bool near = x - 0.01 < xs[count - 1];
            x = xs[count - 1];
            out = ys[count - 1];
            return near;
        }
        const int i = static_cast<int>(it - xs);
        out = ys[i - 1] + (ys[i] - ys[i - 1]) * (x - xs[i - 1]) / (xs[i] - xs[i - 1]);
        return true;
    }
    if (x - 0.001 > xs[0]) {
        x = xs[0];
        out = ys[0];
        return false;
    }
    // Finds the first entry not above x. On 1.0, 0.8, 0.5 with x = 0.65 that is the third, so the
    // result lies halfway between the second and third values.
    const double* it = std::partition_point(xs, end, [&](double v) { return !(x >= v); });
    if (it == end) {
        x = xs[count - 1];
        out = ys[count - 1];
        return false;
    }
    const int i = static_cast<int>(it - xs);
    if (i == 0) {
        out = ys[0];
        return true;
    }
    out = ys[i - 1] + (ys[i] - ys[i - 1]) * (x - xs[i - 1]) / (xs[i] - xs[i - 1]);
    return true;
}

int CalcNetTorque(const NetTorqueInput& in, double& M, const NetTorqueOutput& out)
{
    static constexpr double kRelax[4] = {0.5, 0.65, 0.75, 0.95};
    const double m = in.sign;
    double previous = 0.0;
    for (int iteration = 0;; ++iteration) {
        for (int u = 0; u < in.n; ++u) {
            const bool upStroke = u <= in.top;
            // For negative m the halves change places: up-stroke samples read the down table and
            // the others the up table.
            const bool useUp = (m > 0) == upStroke;
            const KinematicsHalf& k = useUp ? in.up : in.down;
            double x = in.stroke > 0.0 ? in.position[u] / in.stroke : 0.0;
            double theta = 0.0, tf = 0.0;
            double xa = x;
            InterpolateCurve(k.position, k.angle, k.count, xa, theta, useUp ? 1 : 2);
            InterpolateCurve(k.position, k.factor, k.count, x, tf, useUp ? 1 : 2);
            const double rod = (in.load[u] - in.unbalance) * tf;
            const double cb = m * M * std::sin(in.offset + theta);
            double t = rod - cb;
            // Losses raise the torque when the gearbox drives and reduce it when the load drives
            // back: at efficiency 0.8, 200000 becomes 250000 and -200000 becomes -160000.
            t = t > 0.0 ? t / in.efficiency : t * in.efficiency;
            out.torque[u] = t;
            out.angle[u] = theta;
            out.factor[u] = tf;
            out.rodTorque[u] = rod / 1000.0;
            out.cbTorque[u] = cb / 1000.0;
        }
        if (!in.balanced)
            return 1;
        // The peaks are sought in the two halves of the sample count, not on either side of
        // in.top; n must be at least 2 so that neither half is empty.
        const int half = in.n / 2;
        const int iu = static_cast<int>(std::max_element(out.torque, out.torque + half) - out.torque);
        const int id = static_cast<int>(std::max_element(out.torque + half, out.torque + in.n) - out.torque);
        const double aUp = (in.load[iu] - in.unbalance) * out.factor[iu];
        const double aDown = (in.load[id] - in.unbalance) * out.factor[id];
        const double sines = std::sin(in.offset + out.angle[id]) - std::sin(in.offset + out.angle[iu]);
        if (sines == 0.0) {
            M = kMissingValue;
            return -1;
        }
        // The moment that makes the net torque equal at both peak samples, before efficiency. The
        // peaks can move to other samples once M changes, hence the repeated passes.
        const double target = ((aDown - aUp) / m) / sines;
        double c = target - M * (iteration < 4 ? kRelax[iteration] : 1.0);
        // A correction that nearly undoes the previous one signals swinging between two values, so
        // it is halved: after 500, a step of -495 becomes -247.5.
        if (std::fabs(previous + c) < 10.0)
            c /= 2.0;
        M += c;
        previous = c;
        // The outputs still belong to the moment before this last correction, which differs by at
        // most 10 when the loop ends by convergence.
        if (!(std::fabs(c) > 10.0) || iteration + 1 >= 30)
            return iteration + 1;
    }
}
