#include "platform/chart/MinMaxReduce.h"

#include <algorithm>
#include <cmath>

bool MinMaxReduce(const double* x, const double* y, int32_t n, double xmin, double xmax, int buckets,
                  std::vector<QPointF>& out)
{
    for (int32_t i = 1; i < n; ++i) {
        if (x[i] < x[i - 1])
            return false;
    }
    out.clear();
    if (n <= 0)
        return true;
    buckets = std::max(buckets, 1);
    const double width = xmax > xmin ? (xmax - xmin) / buckets : 1.0;
    // The last point before the range and the first after it, so edges are drawn.
    int32_t begin = static_cast<int32_t>(std::lower_bound(x, x + n, xmin) - x);
    int32_t end = static_cast<int32_t>(std::upper_bound(x, x + n, xmax) - x);
    if (begin > 0)
        --begin;
    if (end < n)
        ++end;
    if (end - begin <= 4 * buckets) {
        for (int32_t i = begin; i < end; ++i)
            out.emplace_back(x[i], y[i]);
        return true;
    }
    out.reserve(static_cast<size_t>(4 * buckets + 8));
    int32_t i = begin;
    while (i < end) {
        // The bucket of x[i] runs to below its end: points are compared with the end rather
        // than each divided into its bucket.
        const double b = std::floor((x[i] - xmin) / width);
        const double bucketEnd = xmin + (b + 1.0) * width;
        const int32_t first = i;
        int32_t lo = i, hi = i;
        for (++i; i < end && x[i] < bucketEnd; ++i) {
            if (y[i] < y[lo])
                lo = i;
            if (y[i] > y[hi])
                hi = i;
        }
        const int32_t last = i - 1;
        int32_t picks[4] = {first, std::min(lo, hi), std::max(lo, hi), last};
        int32_t previous = -1;
        for (int32_t k : picks) {
            if (k != previous)
                out.emplace_back(x[k], y[k]);
            previous = k;
        }
    }
    return true;
}
