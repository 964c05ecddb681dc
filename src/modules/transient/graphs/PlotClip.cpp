/*
 * Clips in axis space: coordinates on a logarithmic axis become base-10 logarithms, the cut is
 * made there, and the ends are converted back, so it follows the straight line seen on the chart.
 * The caller's ends are written only on success.
 */
#include "modules/transient/graphs/PlotClip.h"

#include <algorithm>
#include <cmath>

namespace plotclip {

bool ClipSegment(double& x1, double& y1, double& x2, double& y2, double xa, double xb, double ya, double yb, bool xLog,
                 bool yLog)
{
    auto to = [](double v, bool log, bool& ok) {
        if (log && !(v > 0.0))
            ok = false;
        return log ? (v > 0.0 ? std::log10(v) : 0.0) : v;
    };
    bool ok = true;
    const double u1 = to(x1, xLog, ok), u2 = to(x2, xLog, ok), v1 = to(y1, yLog, ok), v2 = to(y2, yLog, ok);
    const double ua = to(xa, xLog, ok), ub = to(xb, xLog, ok), va = to(ya, yLog, ok), vb = to(yb, yLog, ok);
    if (!ok)
        return false;
    // The box corners may come in either order, as on a reversed axis.
    const double ulo = std::min(ua, ub), uhi = std::max(ua, ub), vlo = std::min(va, vb), vhi = std::max(va, vb);
    const double du = u2 - u1, dv = v2 - v1;
    double t0 = 0.0, t1 = 1.0;
    // Liang-Barsky: p t <= q for each edge.
    auto edge = [&](double p, double q) {
        // A segment parallel to this edge cannot cross it, so its side alone decides and the
        // division is avoided.
        if (p == 0.0)
            return q >= 0.0;
        // With x from 0 to 10 and a box from 2 to 8, the left edge gives t0 = 0.2 and the right
        // one t1 = 0.8.
        const double t = q / p;
        if (p < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        return t0 <= t1;
    };
    if (!edge(-du, u1 - ulo) || !edge(du, uhi - u1) || !edge(-dv, v1 - vlo) || !edge(dv, vhi - v1))
        return false;
    auto from = [](double v, bool log) { return log ? std::pow(10.0, v) : v; };
    const double su = u1 + t0 * du, sv = v1 + t0 * dv, eu = u1 + t1 * du, ev = v1 + t1 * dv;
    x1 = from(su, xLog);
    y1 = from(sv, yLog);
    x2 = from(eu, xLog);
    y2 = from(ev, yLog);
    return true;
}

} // namespace plotclip
