/*
 * Adds a move to a position and snaps the sum to a multiple of the step when it lands close
 * enough.
 */
#include "modules/transient/analysis/StepGrid.h"

#include <cmath>

namespace stepgrid {

double Step(double position, double delta, double step)
{
    const double moved = position + delta;
    // A zero, NaN or infinite step gives no grid to divide by, so the plain sum is returned.
    if (!(std::fabs(step) > 0.0) || !std::isfinite(moved) || !std::isfinite(step))
        return moved;
    const double k = moved / step;
    const double nearest = std::round(k);
    return std::fabs(k - nearest) < 1e-6 ? nearest * step : moved;
}

} // namespace stepgrid
