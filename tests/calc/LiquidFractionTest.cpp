#include "calc/LiquidColumns.h"

#include "framework/datainfo/CDataInfo.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kMissing = CDataInfo::kMissingDouble;

// The empirical curve log10(x) against the liquid fraction, as published.
double CurveLog(double f)
{
    return 12.2931 - 73.3729 * f + 237.929 * f * f - 376.313 * std::pow(f, 3) +
           288.571 * std::pow(f, 4) - 87.3472 * std::pow(f, 5);
}

TEST(LiquidFraction, EndsAndLimitsOfTheCurve)
{
    struct Row { double x, f; };
    const Row rows[] = {
        {0.0, 1.0},                      // no gas flow
        {-5.0, 1.0},
        {std::pow(10.0, 1.76), 1.0},     // top of the curve: at once
        {10.0, 1.0},                     // below the curve's range
        {std::pow(10.0, 5.01), 0.187},   // beyond the curve
        {std::pow(10.0, 4.9), 0.187},    // between 4.76 and 5: bisection runs to the end
        {kMissing, kMissing},
    };
    for (const Row& r : rows)
        EXPECT_NEAR(CalcLiquidFraction(r.x), r.f, 1e-9) << "x " << r.x;
}

TEST(LiquidFraction, InvertsTheCurveInsideItsRange)
{
    for (double f : {0.2, 0.3, 0.45, 0.6, 0.75, 0.9, 0.98}) {
        const double got = CalcLiquidFraction(std::pow(10.0, CurveLog(f)));
        EXPECT_NEAR(CurveLog(got), CurveLog(f), 0.005) << "f " << f;
        EXPECT_GE(got, 0.187);
        EXPECT_LE(got, 1.0);
    }
}

TEST(PercentLiquid, TableOfCases)
{
    struct Row { double length, top, dPdt, want, tol; };
    const Row rows[] = {
        {1000, 3000, 0.0, 100, 0},          // pressure not rising: all liquid
        {1000, 3000, -2.0, 100, 0},
        {-1, 3000, 1.0, 100, 0},            // no column
        {1000, 3000, 1e3, 18.7, 1e-9},      // log10(x) above 5
        {1000, kMissing, 1.0, kMissing, 0}, // level not found
        {kMissing, 3000, 1.0, kMissing, 0},
        {1000, 3000, kMissing, kMissing, 0},
    };
    for (const Row& r : rows)
        EXPECT_NEAR(CalcPercentLiquid(r.length, r.top, r.dPdt), r.want, r.tol)
            << r.length << " " << r.top << " " << r.dPdt;
}

TEST(PercentLiquid, FixedPointSatisfiesItsOwnDefinition)
{
    // f = fraction(x) with x = (top + (1 - f) length) dPdt, to the iteration's tolerance.
    const double length = 2000, top = 4000, dPdt = 0.5;
    const double f = CalcPercentLiquid(length, top, dPdt) / 100.0;
    ASSERT_GT(f, 0.187);
    ASSERT_LT(f, 1.0);
    const double again = CalcLiquidFraction((top + (1 - f) * length) * dPdt);
    EXPECT_NEAR(again, f, 0.01);
    // A faster pressure rise means more gas in the column.
    EXPECT_LT(CalcPercentLiquid(length, top, 2.0), 100 * f);
}

} // namespace
