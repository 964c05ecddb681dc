#pragma once
// Reduces a line with rising x to what a device can show: the points are grouped in buckets
// of equal x width over [xmin, xmax], and each bucket gives its first, lowest, highest and
// last point in their order, so no spike between two drawn points is lost. Points outside the
// range keep one neighbour on each side so the line still leaves the range at the right
// slope. False (out untouched) when x falls anywhere, since a loop cannot be bucketed.
#include <QPointF>

#include <cstdint>
#include <vector>

bool MinMaxReduce(const double* x, const double* y, int32_t n, double xmin, double xmax, int buckets,
                  std::vector<QPointF>& out);
