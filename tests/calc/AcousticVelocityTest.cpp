#include "calc/AcousticVelocity.h"

#include "calc/CalcMissing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using calc::kMissing;

double Velocity(double tempF, double psig, double gravity, double atm = 14.7)
{
    return CalcAcousticVelocity(tempF, psig, gravity, atm, 0.0, 0.0, 0.0);
}

TEST(AcousticVelocity, MethaneAtStandardConditions)
{
    // Published speed of sound of methane at 60 F and one atmosphere: about 1446 ft/s.
    EXPECT_NEAR(Velocity(60.0, 0.0, 0.554), 1446.0, 1446.0 * 0.005);
}

// Gas states only: in the dense corner (heavy gas, high pressure, low temperature) the
// correlations describe a liquid-like phase whose speed rises again.
TEST(AcousticVelocity, FallsWithGravityRisesWithTemperature)
{
    struct State { double tempF, psig, heaviest; };
    for (const State& st : {State{100.0, 0.0, 1.5}, State{100.0, 300.0, 1.3},
                            State{300.0, 1000.0, 1.5}, State{400.0, 2000.0, 1.5}}) {
        double last = 1e9;
        for (double g = 0.56; g <= st.heaviest + 1e-9; g += 0.02) {
            const double c = Velocity(st.tempF, st.psig, g);
            EXPECT_LT(c, last) << "gravity " << g << " at " << st.psig << " psig";
            last = c;
        }
    }
    for (double psig : {0.0, 200.0, 1000.0}) {
        double last = 0.0;
        for (double t : {60.0, 100.0, 150.0, 200.0, 300.0}) {
            const double c = Velocity(t, psig, 0.7);
            EXPECT_GT(c, last) << "temperature " << t << " at " << psig << " psig";
            last = c;
        }
    }
}

TEST(AcousticVelocity, ImpossibleStatesAreMissing)
{
    EXPECT_GT(Velocity(60.0, 0.0, 0.7, 14.7), 0.0);     // 14.7 psia computes
    EXPECT_EQ(Velocity(60.0, 0.0, 0.7, 0.0), kMissing); // 0 psia
    EXPECT_EQ(Velocity(60.0, -20.0, 0.7, 14.7), kMissing);
    EXPECT_EQ(Velocity(kMissing, 100.0, 0.7), kMissing);
    EXPECT_EQ(Velocity(60.0, NAN, 0.7), kMissing);
    EXPECT_EQ(Velocity(60.0, 100.0, kMissing), kMissing);
    EXPECT_EQ(Velocity(60.0, 100.0, 0.0), kMissing);
    EXPECT_EQ(Velocity(60.0, 100.0, 0.7, kMissing), kMissing);
    EXPECT_EQ(CalcAcousticVelocity(60.0, 100.0, 0.7, 14.7, kMissing, 0.0, 0.0), kMissing);
    EXPECT_EQ(CalcAcousticVelocity(60.0, 100.0, 0.7, 14.7, 80.0, 30.0, 0.0), kMissing);
}

void ExpectRoundTrip(double tempF, double psig, double g)
{
    const double c = Velocity(tempF, psig, g);
    bool converged = false;
    const double back = CalcGasGravityFromVelocity(c, tempF, psig, 14.7, 0.0, 0.0, 0.0, &converged);
    EXPECT_NEAR(back, g, 1e-3) << "gravity " << g << " at " << psig << " psig, " << tempF << " F";
    EXPECT_TRUE(converged) << "gravity " << g << " at " << psig << " psig, " << tempF << " F";
}

TEST(GasGravityFromVelocity, RoundTripsAcrossGravitiesAndPressures)
{
    // The whole box where every state is a gas.
    for (double psig = 0.0; psig <= 2000.0; psig += 100.0)
        for (double g = 0.56; g <= 1.5 + 1e-9; g += 0.02) ExpectRoundTrip(400.0, psig, g);
    // Casing conditions: light gases first step below 0.55 and come back.
    for (double tempF : {60.0, 100.0, 150.0})
        for (double psig : {0.0, 50.0, 150.0, 300.0})
            for (double g = 0.56; g <= 1.3 + 1e-9; g += 0.02) ExpectRoundTrip(tempF, psig, g);
}

TEST(GasGravityFromVelocity, RoundTripsUpToTheHeaviestGas)
{
    // Heavy gases up to the gravity where the correlations stop describing a gas (it would
    // have condensed) at these conditions: 4 and beyond at 400 F and the atmosphere's pressure,
    // about 3.85 at 180 F, 2.2 at 100 F and 100 psig.
    struct Range { double tempF, psig, heaviest; };
    for (const Range& r : {Range{400.0, 0.0, 3.98}, Range{180.0, 0.0, 3.8}, Range{100.0, 100.0, 2.16},
                           Range{80.0, 100.0, 2.14}, Range{60.0, 225.0, 1.56}})
        for (double g = 1.3; g <= r.heaviest + 1e-9; g += 0.02) ExpectRoundTrip(r.tempF, r.psig, g);
}

TEST(GasGravityFromVelocity, SlowerThanAnyGasGivesTheHeavyBound)
{
    // Slower than the heaviest gas there is at these conditions. Where that gas is lighter
    // than 4, the search used to wander among the condensed states past it and end anywhere
    // (3.99999, 2.5, ...).
    struct Conditions { double tempF, psig; };
    for (const Conditions& k : {Conditions{80.0, 100.0}, Conditions{100.0, 100.0}, Conditions{112.5, 150.0},
                                Conditions{150.0, 50.0}, Conditions{60.0, 0.0}, Conditions{100.0, 300.0},
                                Conditions{400.0, 0.0}})
        for (double v : {100.0, 150.0, 200.0}) {
            bool converged = true;
            EXPECT_EQ(CalcGasGravityFromVelocity(v, k.tempF, k.psig, 14.7, 0.0, 0.0, 0.0, &converged),
                      4.00001)
                << v << " ft/s at " << k.tempF << " F, " << k.psig << " psig";
            EXPECT_FALSE(converged);
        }
    // Faster than the lightest: the light bound, at the same conditions.
    for (const Conditions& k : {Conditions{80.0, 100.0}, Conditions{100.0, 300.0}, Conditions{400.0, 0.0}})
        EXPECT_EQ(CalcGasGravityFromVelocity(2500.0, k.tempF, k.psig, 14.7, 0.0, 0.0, 0.0), 0.55001);
}

TEST(GasGravityFromVelocity, NearTheCriticalPointTheSearchStillEndsOnTheGas)
{
    // Cold, dense casing gas, where the secant from 0.7 used to run out of passes. At 40 F and
    // 800 psig the speeds fall to a least one of about 603 ft/s near 0.99 (658 at 0.96, 616 at
    // 0.98, 640 at 1.00) and rise past it, between two of the search's steps of 0.05. At 2450
    // psig they fall from 1508 at 0.55 to about 1413 at 0.70 and rise again from there, so the
    // secant's first slope pointed the wrong way and it never moved off 0.7.
    struct Row { double tempF, psig, velocity, lightest, heaviest; };
    for (const Row& r : {Row{40.0, 800.0, 635.0, 0.96, 0.98}, Row{40.0, 2450.0, 1450.0, 0.55, 0.70},
                         Row{40.0, 2450.0, 1500.0, 0.55, 0.60}}) {
        bool converged = false;
        const double g = CalcGasGravityFromVelocity(r.velocity, r.tempF, r.psig, 14.7, 0.0, 0.0, 0.0, &converged);
        EXPECT_TRUE(converged) << r.velocity << " ft/s at " << r.psig << " psig";
        EXPECT_GT(g, r.lightest) << r.velocity << " ft/s at " << r.psig << " psig";
        EXPECT_LT(g, r.heaviest) << r.velocity << " ft/s at " << r.psig << " psig";
        EXPECT_NEAR(Velocity(r.tempF, r.psig, g), r.velocity, 1.0) << r.velocity << " ft/s at " << r.psig << " psig";
    }
    // Slower than the slowest gas (about 700 ft/s at 40 F, 950 psig; 1413 at 2450 psig) or
    // faster than the lightest: the bounds, as anywhere else.
    struct Bound { double tempF, psig, velocity, expected; };
    for (const Bound& b : {Bound{40.0, 950.0, 685.0, 4.00001}, Bound{40.0, 2450.0, 1165.0, 4.00001},
                           Bound{40.0, 2450.0, 2400.0, 0.55001}}) {
        bool converged = true;
        EXPECT_EQ(CalcGasGravityFromVelocity(b.velocity, b.tempF, b.psig, 14.7, 0.0, 0.0, 0.0, &converged),
                  b.expected)
            << b.velocity << " ft/s at " << b.psig << " psig";
        EXPECT_FALSE(converged);
    }
}

TEST(GasGravityFromVelocity, WithImpurities)
{
    const double c = CalcAcousticVelocity(120.0, 300.0, 0.9, 14.4, 5.0, 2.0, 3.0);
    EXPECT_NEAR(CalcGasGravityFromVelocity(c, 120.0, 300.0, 14.4, 5.0, 2.0, 3.0), 0.9, 1e-3);
}

TEST(GasGravityFromVelocity, ClampsAndMissingInputs)
{
    struct Row { double velocity; double expected; bool converged; };
    const Row rows[] = {
        {300.0, 4.00001, false},   // slower than any gas up to gravity 4
        {3000.0, 0.55001, false},  // faster than any gas down to 0.55
        {2000.0, 0.55001, false},
        {600.0, 3.68219, true},    // heavy, but inside the range
        {kMissing, kMissing, false},
        {NAN, kMissing, false},
        {0.0, kMissing, false},
        {-1200.0, kMissing, false},
    };
    for (const Row& r : rows) {
        bool converged = true;
        const double g =
            CalcGasGravityFromVelocity(r.velocity, 400.0, 0.0, 14.7, 0.0, 0.0, 0.0, &converged);
        EXPECT_NEAR(g, r.expected, 1e-5) << "velocity " << r.velocity;
        EXPECT_EQ(converged, r.converged) << "velocity " << r.velocity;
    }
    // Conditions the velocity cannot be computed at give no gravity.
    EXPECT_EQ(CalcGasGravityFromVelocity(1300.0, 80.0, 0.0, 0.0, 0.0, 0.0, 0.0), kMissing);
    EXPECT_EQ(CalcGasGravityFromVelocity(1300.0, kMissing, 100.0, 14.7, 0.0, 0.0, 0.0),
              kMissing);
}

} // namespace
