/*
 * Supplies the searches and arithmetic the stroke processors share. Both threshold searches run
 * through one template and differ only in the comparison they pass to it. The rest mostly hands
 * over to the numeric helpers and settles what an empty array gives before an index or a mean is
 * used.
 */
#include "modules/dynamometer/analysis/strokes/StrokeArrays.h"

#include "framework/NumericArrays.h"

#include <algorithm>
#include <cmath>

namespace {

// The comparison is strict in both callers, so a sample equal to the level ends a run. A run
// counts as found once its run-th sample is reached, and pos still marks its first.
template <typename Beyond>
bool FindRun(const double* x, int end, int start, int run, int& pos, bool nearerZero, Beyond beyond)
{
    pos = -1;
    start = std::max(start, 0);
    bool found = false;
    if (run <= 1) {
        for (int i = start; i < end; ++i) {
            if (beyond(x[i])) {
                pos = i;
                found = true;
                break;
            }
        }
    } else {
        int counter = 0;
        for (int i = start; i < end && !found; ++i) {
            if (!beyond(x[i])) {
                counter = 0;  // pos keeps the start of the run that ended
            } else if (counter == 0) {
                pos = i;
                counter = 1;
            } else if (++counter == run) {
                found = true;
            }
        }
    }
    // With a level of -0.2 and samples 0.1, -0.5 the search stops at -0.5 and steps back to 0.1,
    // which is nearer zero. It does not step back past start.
    if (found && nearerZero && pos > start && std::fabs(x[pos - 1]) < std::fabs(x[pos]))
        --pos;
    return found;
}

} // namespace

bool FindRunBelow(const double* x, int end, int start, int run, double level, int& pos, bool nearerZero)
{
    return FindRun(x, end, start, run, pos, nearerZero, [level](double v) { return v < level; });
}

bool FindRunAbove(const double* x, int end, int start, int run, double level, int& pos, bool nearerZero)
{
    return FindRun(x, end, start, run, pos, nearerZero, [level](double v) { return v > level; });
}

double MeanOf(const double* x, int n)
{
    double mean = 0.0;
    if (n > 0)
        CalcMean(x, n, mean);
    return mean;
}

double MaxOf(const double* x, int n)
{
    // The length is tested first because IndexOfMax answers -1 for an empty array, which must not
    // be used as an index.
    return n > 0 ? x[IndexOfMax(x, n)] : 0.0;
}

double MinOf(const double* x, int n)
{
    return n > 0 ? x[IndexOfMin(x, n)] : 0.0;
}

int IndexOfMax(const double* x, int n)
{
    if (n <= 0)
        return -1;
    double v = 0.0;
    int index = 0;
    FindMaxValue(x, n, v, index);
    return index;
}

int IndexOfMin(const double* x, int n)
{
    if (n <= 0)
        return -1;
    double v = 0.0;
    int index = 0;
    FindMinValue(x, n, v, index);
    return index;
}

void RemoveMean(double* x, int n)
{
    SubtractValue(x, n, MeanOf(x, n));
}

void SubtractValue(double* x, int n, double v)
{
    OffsetValues(x, n, v);
}

void MultiplyValues(double* x, int n, double v)
{
    ScaleValues(x, n, v);
}

void SubtractRamp(double* x, int n, double s)
{
    // The first sample stays as it is; with s = 0.5 the values 1, 1, 1 become 1, 0.5, 0.
    for (int i = 0; i < n; ++i)
        x[i] -= i * s;
}

void CopyValues(const double* src, int n, double* dst)
{
    // The copy runs forward, so dst must not lie inside the source range.
    if (dst && n > 0)
        std::copy(src, src + n, dst);
}

void IntegrateInPlace(double* x, int n, double dt)
{
    IntegrateCumulative(x, n, dt);
}
