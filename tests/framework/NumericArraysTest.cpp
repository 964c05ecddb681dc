#include "framework/NumericArrays.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
using Vec = std::vector<double>;

TEST(NumericArrays, SymmetricFiltersTreatTheEndsAsDescribed)
{
    const Vec values{1, 2, 3, 4, 5};
    const Vec kernel{0.5, 0.25};
    Vec out(5, -1.0);

    EXPECT_EQ(SmoothSymmetric(values.data(), 5, kernel.data(), 2, out.data()), 1);
    EXPECT_EQ(out, (Vec{1.5, 2, 3, 4, 4.5}));

    EXPECT_EQ(FilterSymmetricInterior(values.data(), 5, kernel.data(), 2, out.data()), 1);
    EXPECT_EQ(out, (Vec{0.5, 2, 3, 4, 2.5}));

    // Half width n / 2 on an even series: both neighbours of an end sample reflect.
    const Vec four{1, 2, 4, 8};
    const Vec wide{1, 1, 1};
    EXPECT_EQ(SmoothSymmetric(four.data(), 4, wide.data(), 3, out.data()), 1);
    EXPECT_DOUBLE_EQ(out[0], 1 + (2 + 2) + (4 + 4));
    EXPECT_DOUBLE_EQ(out[1], 2 + (1 + 4) + (8 + 8));
    EXPECT_DOUBLE_EQ(out[3], 8 + (4 + 4) + (2 + 2));
}

TEST(NumericArrays, MovingAverage)
{
    const Vec ramp{1, 2, 3, 4, 5, 6, 7, 8};
    struct Case { int n, w; Vec want; };
    const Case cases[] = {
        {8, 3, {2, 2, 3, 4, 5, 6, 6, 6}},
        {8, 1, {1, 2, 3, 4, 5, 6, 7, 7}},
        {8, 5, {3, 3, 3, 4, 5, 5, 5, 5}},
        // Even widths average the w values starting h before the sample.
        {8, 2, {1.5, 1.5, 2.5, 3.5, 4.5, 5.5, 5.5, 5.5}},
        {8, 4, {2.5, 2.5, 2.5, 3.5, 4.5, 4.5, 4.5, 4.5}},
        // Series too short for a second average hold the single full average throughout.
        {1, 1, {1}},
        {2, 1, {1, 1}},
        {2, 2, {1.5, 1.5}},
        {3, 3, {2, 2, 2}},
        {4, 3, {2, 2, 2, 2}},
        {4, 4, {2.5, 2.5, 2.5, 2.5}},
        {8, 8, Vec(8, 4.5)},
    };
    for (const auto& c : cases) {
        Vec out(c.n, -99.0);
        EXPECT_EQ(MovingAverage(ramp.data(), c.n, c.w, out.data()), 1) << c.n << "/" << c.w;
        EXPECT_EQ(out, c.want) << "n " << c.n << " w " << c.w;
    }
}

TEST(NumericArrays, MovingAverageRefusesWidthsOutsideTheSeries)
{
    const Vec values{1, 5, 2};
    for (int w : {0, -1, 4}) {
        Vec out(3, -99.0);
        EXPECT_EQ(MovingAverage(values.data(), 3, w, out.data()), 0) << w;
        EXPECT_EQ(out, values) << w;
    }
    EXPECT_EQ(MovingAverage(values.data(), 0, 1, nullptr), 0);
}

TEST(NumericArrays, RunningIntegrals)
{
    Vec v{1, 1, 1};
    EXPECT_EQ(IntegrateCumulative(v.data(), 3, 0.5), 1);
    EXPECT_EQ(v, (Vec{0.5, 1, 1.5}));

    v = {1, 1, 1, 1};
    EXPECT_EQ(IntegrateCircular(v.data(), 4, 1.0), 1);
    EXPECT_EQ(v, (Vec{1, 2, 3, 4}));

    // The ends take their neighbours from the other end of the cycle.
    v = {4, 0, 0, 8};
    EXPECT_EQ(IntegrateCircular(v.data(), 4, 2.0), 1);
    const double s0 = 0.5 * (2 * 4 + 8 + 0), s1 = 0.5 * (0 + 4 + 0), s2 = 0.5 * (0 + 0 + 8),
                 s3 = 0.5 * (2 * 8 + 0 + 4);
    EXPECT_EQ(v, (Vec{s0, s0 + s1, s0 + s1 + s2, s0 + s1 + s2 + s3}));
}

TEST(NumericArrays, ExtremesMeanScaleAndOffset)
{
    const Vec a{3, 7, 7, 1}, b{2, 1, 1};
    double value = 0;
    int index = -1;
    EXPECT_EQ(FindMaxValue(a.data(), 4, value, index), 1);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(FindMinValue(b.data(), 3, value, index), 1);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(FindMaxValue(b.data(), 1, value, index), 1);
    EXPECT_EQ(index, 0);

    EXPECT_EQ(CalcMean(a.data(), 4, value), 1);
    EXPECT_DOUBLE_EQ(value, 4.5);
    EXPECT_EQ(CalcMean(a.data(), 0, value), 1);
    EXPECT_TRUE(std::isnan(value));

    Vec v{1, -2};
    EXPECT_EQ(ScaleValues(v.data(), 2, 3.0), 1);
    EXPECT_EQ(OffsetValues(v.data(), 2, 1.0), 1);
    EXPECT_EQ(v, (Vec{2, -7}));
}

TEST(NumericArrays, IsExponentInRange)
{
    struct Case { double x; int limit, want; };
    const Case cases[] = {
        {3.0, 1, 1}, {1.0, 1, 0}, {1.0, 2, 1}, {0.0, 0, 1}, {1e300, 100, 0},
        {-3.0, 1, 1}, {-0.0, 0, 1}, {DBL_MIN / 4, 0, 1}, {2.0, 0, 1}, {4.0, 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsExponentInRange(c.x, c.limit), c.want) << c.x << " " << c.limit;

    // For normal numbers d is frexp's exponent less 2 (frexp's mantissa lies in [0.5, 1)).
    for (double x = 1e-300; x < 1e300; x *= 7.3) {
        for (double sx : {x, -x}) {
            int exp = 0;
            std::frexp(sx, &exp);
            const int d = exp - 2;
            for (int limit : {0, 1, 2, 10, 300, 1100}) {
                const int want = (d == 0 || (-limit < d && d < limit)) ? 1 : 0;
                ASSERT_EQ(IsExponentInRange(sx, limit), want) << sx << " " << limit;
            }
        }
    }
}

TEST(NumericArrays, ArcFunctionsClampAndOtherwiseAgreeWithTheLibrary)
{
    EXPECT_NEAR(ArcCosClamped(0.5), kPi / 3, 1e-15);
    EXPECT_NEAR(ArcCosClamped(-0.5), 2 * kPi / 3, 1e-15);
    EXPECT_EQ(ArcCosClamped(0.0), kPi / 2);
    EXPECT_EQ(ArcCosClamped(9e-7), kPi / 2);
    EXPECT_EQ(ArcCosClamped(-9e-7), kPi / 2);
    EXPECT_EQ(ArcCosClamped(1.5), 0.0);
    EXPECT_EQ(ArcCosClamped(-1.0000001), 0.0);
    EXPECT_EQ(ArcCosClamped(1.0), 0.0);
    EXPECT_NEAR(ArcCosClamped(-1.0), kPi, 1e-15);

    EXPECT_EQ(ArcSinClamped(1.0000005), kPi / 2);
    EXPECT_EQ(ArcSinClamped(0.9999995), kPi / 2);
    EXPECT_EQ(ArcSinClamped(-1.0), -kPi / 2);
    EXPECT_EQ(ArcSinClamped(-1.0000005), -kPi / 2);
    EXPECT_NEAR(ArcSinClamped(0.5), kPi / 6, 1e-15);
    EXPECT_TRUE(std::isnan(ArcSinClamped(2.0)));
    EXPECT_TRUE(std::isnan(ArcSinClamped(-1.5)));

    for (double x = -1.0; x <= 1.0; x += 1.0 / 1024) {
        if (std::fabs(x) >= 1e-6) {
            EXPECT_DOUBLE_EQ(ArcCosClamped(x), std::acos(x)) << x;
        }
        if (std::fabs(std::fabs(x) - 1.0) >= 1e-6) {
            EXPECT_DOUBLE_EQ(ArcSinClamped(x), std::asin(x)) << x;
        }
    }
}

} // namespace
