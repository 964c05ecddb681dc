#include "framework/NumericArrays.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

int SmoothSymmetric(const double* values, int n, const double* kernel, int m, double* out)
{
    for (int i = 0; i < n; ++i) {
        double sum = kernel[0] * values[i];
        for (int j = 1; j < m; ++j) {
            const int a = i - j < 0 ? i + j : i - j;
            const int b = i + j >= n ? i - j : i + j;
            sum += kernel[j] * (values[a] + values[b]);
        }
        out[i] = sum;
    }
    return 1;
}

int MovingAverage(const double* values, int n, int w, double* out)
{
    if (n <= 0)
        return 0;
    if (w < 1 || w > n) {
        std::memcpy(out, values, sizeof(double) * static_cast<size_t>(n));
        return 0;
    }
    const int h = w / 2;
    // out[i] averages values[i - h .. i - h + w - 1]: for odd w that is centred on i, for
    // even w it is the window of the first average slid along one sample at a time.
    double sum = 0.0;
    for (int i = 0; i < w; ++i)
        sum += values[i];
    out[h] = sum / w;
    for (int i = 0; i < h; ++i)
        out[i] = out[h];
    int last = h;
    for (int i = h + 1; i < n - h - 1; ++i) {
        sum += values[i - h + w - 1] - values[i - h - 1];
        out[i] = sum / w;
        last = i;
    }
    // The tail repeats the last computed average; out[n - h - 1] is copied, not computed.
    // A series too short for a second average is the first average throughout.
    for (int i = last + 1; i < n; ++i)
        out[i] = out[last];
    return 1;
}

int FilterSymmetricInterior(const double* values, int n, const double* kernel, int m, double* out)
{
    for (int i = 0; i < n; ++i) {
        double sum = kernel[0] * values[i];
        for (int j = 1; j < m && i - j >= 0 && i + j < n; ++j)
            sum += kernel[j] * (values[i - j] + values[i + j]);
        out[i] = sum;
    }
    return 1;
}

int IntegrateCumulative(double* values, int n, double dt)
{
    double y = 0.0;
    for (int i = 0; i < n; ++i) {
        y += dt * values[i];
        values[i] = y;
    }
    return 1;
}

int IntegrateCircular(double* values, int n, double dt)
{
    if (n <= 0)
        return 1;
    const double q = dt / 4.0;
    // Integrating in place overwrites the left neighbour, so keep the originals needed later.
    const double first = values[0];
    double previous = values[n - 1];
    double y = 0.0;
    for (int i = 0; i < n; ++i) {
        const double current = values[i];
        const double next = i + 1 < n ? values[i + 1] : first;
        y += q * (2.0 * current + previous + next);
        values[i] = y;
        previous = current;
    }
    return 1;
}

int FindMaxValue(const double* values, int n, double& maximum, int& index)
{
    maximum = values[0];
    index = 0;
    for (int i = 0; i < n; ++i) {
        if (values[i] > maximum) {
            maximum = values[i];
            index = i;
        }
    }
    return 1;
}

int FindMinValue(const double* values, int n, double& minimum, int& index)
{
    minimum = values[0];
    index = 0;
    for (int i = 1; i < n; ++i) {
        if (values[i] < minimum) {
            minimum = values[i];
            index = i;
        }
    }
    return 1;
}

int CalcMean(const double* values, int n, double& mean)
{
    double sum = 0.0;
    for (int i = 0; i < n; ++i)
        sum += values[i];
    mean = sum / n;
    return 1;
}

int ScaleValues(double* values, int n, double factor)
{
    for (int i = 0; i < n; ++i)
        values[i] *= factor;
    return 1;
}

int OffsetValues(double* values, int n, double offset)
{
    for (int i = 0; i < n; ++i)
        values[i] -= offset;
    return 1;
}

int IsExponentInRange(double x, int limit)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    const int e = static_cast<int>((bits >> 52) & 0x7FF);
    if (e == 0)
        return 1;
    const int d = e - 1024;
    return (d == 0 || (-limit < d && d < limit)) ? 1 : 0;
}

double ArcCosClamped(double x)
{
    constexpr double halfPi = std::numbers::pi / 2.0;
    if (x > -1e-6 && x < 1e-6)
        return halfPi;
    if (x >= -1.0 && x <= 1.0)
        return std::acos(x);
    return 0.0; // also for not-a-number
}

double ArcSinClamped(double x)
{
    constexpr double halfPi = std::numbers::pi / 2.0;
    if (x > 1.0 - 1e-6 && x < 1.0 + 1e-6)
        return halfPi;
    if (x > -1.0 - 1e-6 && x < -1.0 + 1e-6)
        return -halfPi;
    return std::asin(x); // not-a-number outside [-1, 1]
}
