#include "calc/FlowingGas.h"

#include "calc/CalcMissing.h"
#include "calc/GasProperties.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using calc::kMissing;

// The standard Colebrook-White equation solved to convergence.
double Colebrook(double re, double e)
{
    double f = 0.02;
    for (int i = 0; i < 200; ++i) {
        const double inv = -2.0 * std::log10(e / 3.7 + 2.51 / (re * std::sqrt(f)));
        const double next = 1.0 / (inv * inv);
        if (std::fabs(next - f) < 1e-14) return next;
        f = next;
    }
    return f;
}

TEST(FrictionFactor, LaminarIs64OverRe)
{
    for (double re : {1.0, 100.0, 1500.0, 1999.0}) {
        double f = 0.0;
        EXPECT_TRUE(CalcFrictionFactor(re, 0.001, &f));
        EXPECT_DOUBLE_EQ(f, 64.0 / re);
    }
}

TEST(FrictionFactor, TurbulentAgreesWithColebrook)
{
    for (double re : {2000.0, 4000.0, 1e4, 1e5, 1e6, 1e7, 1e8}) {
        for (double e : {0.0, 1e-5, 1e-4, 1e-3, 0.01, 0.05}) {
            double f = 0.0;
            EXPECT_TRUE(CalcFrictionFactor(re, e, &f)) << re << " " << e;
            const double ref = Colebrook(re, e);
            EXPECT_NEAR(f, ref, ref * 0.01) << "Re " << re << " e " << e;
        }
    }
}

TEST(FrictionFactor, UnusableInputsAreMissing)
{
    for (double re : {0.0, -10.0, kMissing, double(NAN)}) {
        double f = 1.0;
        EXPECT_FALSE(CalcFrictionFactor(re, 0.001, &f));
        EXPECT_EQ(f, kMissing) << re;
    }
    double f = 1.0;
    EXPECT_FALSE(CalcFrictionFactor(1e5, -0.1, &f));
    EXPECT_EQ(f, kMissing);
}

struct Segment {
    double z, mu, rho, bg, v, re, f;
};

Segment Eval(double tempF, double psia, double rateScfd, double area = 0.0218,
             double diameterIn = 2.0)
{
    Segment s;
    CalcGasSegment(60.0, 14.7, tempF, psia, 0.7, rateScfd, area, diameterIn, 0.0003, &s.z, &s.mu,
                   &s.rho, &s.bg, &s.v, &s.re, &s.f, 0.0, 0.0, 0.0);
    return s;
}

TEST(GasSegment, FlowNumbersFollowFromTheGasProperties)
{
    const Segment s = Eval(120.0, 500.0, 1e6);
    double z, mu;
    CalcGasZFactorExplicit(120.0, 500.0, 0.7, 0.0, 0.0, 0.0, &z);
    CalcGasViscosity(120.0, 0.7, 500.0, &mu, z);
    EXPECT_DOUBLE_EQ(s.z, z);
    EXPECT_DOUBLE_EQ(s.mu, mu);
    EXPECT_NEAR(s.rho, 500.0 * 0.7 * 28.97 / (z * 10.732 * 580.0), 1e-12);
    EXPECT_NEAR(s.bg, 14.7 / 520.0 * 580.0 * z / 500.0, 1e-12);
    EXPECT_NEAR(s.v, 1e6 * s.bg / (0.0218 * 86400.0), 1e-9);
    EXPECT_NEAR(s.re, 1488.0 * s.v * s.rho * (2.0 / 12.0) / mu, 1e-6);
    double f;
    CalcFrictionFactor(s.re, 0.0003, &f);
    EXPECT_DOUBLE_EQ(s.f, f);
}

TEST(GasSegment, StillGasHasNoFriction)
{
    const Segment s = Eval(100.0, 300.0, 0.0);
    EXPECT_EQ(s.v, 0.0);
    EXPECT_EQ(s.f, 0.0);
    EXPECT_GT(s.rho, 0.0);
}

TEST(GasSegment, UnusableInputsAreMissing)
{
    for (const Segment& s : {Eval(100.0, 0.0, 1e6), Eval(kMissing, 300.0, 1e6),
                             Eval(100.0, 300.0, 1e6, 0.0), Eval(100.0, 300.0, NAN)}) {
        EXPECT_EQ(s.z, kMissing);
        EXPECT_EQ(s.v, kMissing);
        EXPECT_EQ(s.f, kMissing);
    }
}

} // namespace
