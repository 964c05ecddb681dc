/*
 * Checks the simulated acoustic shot against plain arithmetic on its parameters: sample counts,
 * polarity, and the places of the liquid and collar echoes. Most tests start from one noiseless
 * shot, change a few parameters and build a new generator, so no state passes between them.
 * Without noise, an echo can be found as the deepest sample or as a local peak. The last test
 * instead derives the parameters from a well record.
 */
#include "simulator/CShotGenerator.h"

#include "model/well/CWellData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The liquid echo starts at 500 + 2 x 2500 / 1100 x 1000, about sample 5045, and its multiple at
// about 9591. Twelve seconds leave room for the search a second beyond the multiple. Fields not
// set here keep their defaults.
CShotGenerator::Params QuietShot()
{
    CShotGenerator::Params p;
    p.duration = 12.0;
    p.shotIndex = 500;
    p.jointLength = 40.0;
    p.velocity = 1100.0;
    p.liquidDepth = 2500.0;
    p.noise = 0.0;
    return p;
}

// Index of the deepest sample in [from, to).
int DeepestIn(const std::vector<double>& x, int from, int to)
{
    // The range must lie inside the trace and not be empty. Of equal samples the first is
    // returned.
    return static_cast<int>(std::min_element(x.begin() + from, x.begin() + to) - x.begin());
}

} // namespace

// Blocks must join into exactly the whole trace even with noise, so a sample may depend on its
// index but not on how the calls are split.
TEST(ShotGenerator, CountsAreExactAndBlocksEqualTheWholeTrace)
{
    CShotGenerator::Params p = QuietShot();
    p.noise = 0.001;
    p.duration = 10.0;
    p.sampleRate = 1000.0;
    CShotGenerator gen(p);
    ASSERT_EQ(gen.GetSampleCount(), 10000);
    const std::vector<double> whole = gen.Generate();
    ASSERT_EQ(whole.size(), 10000u);

    std::vector<double> streamed, block;
    // Thirty blocks of 333 leave 10 samples, hence the shorter last block.
    for (int first = 0; first < 10000; first += 333) {
        gen.Generate(first, std::min(333, 10000 - first), block);
        streamed.insert(streamed.end(), block.begin(), block.end());
    }
    EXPECT_EQ(streamed, whole);

    p.sampleRate = 3840.0;
    p.duration = 2.5;
    EXPECT_EQ(CShotGenerator(p).GetSampleCount(), 9600);
    p.duration = 0.0;
    EXPECT_EQ(CShotGenerator(p).GetSampleCount(), 0);
}

TEST(ShotGenerator, ImplosionIsTheExplosionTraceTurned)
{
    CShotGenerator::Params p = QuietShot();
    p.noise = 0.002;
    const std::vector<double> explosion = CShotGenerator(p).Generate();
    p.polarity = CShotGenerator::Polarity::Implosion;
    const std::vector<double> implosion = CShotGenerator(p).Generate();
    ASSERT_EQ(explosion.size(), implosion.size());
    // Every 97th sample is compared. The noise is on, so it has to be turned along with the
    // signal.
    for (size_t i = 0; i < explosion.size(); i += 97)
        ASSERT_DOUBLE_EQ(implosion[i], -explosion[i]) << i;
    // an explosion pulse goes negative, to the full amplitude
    EXPECT_NEAR(*std::min_element(explosion.begin(), explosion.end()), -p.pulseAmplitude, 1e-3);
}

TEST(ShotGenerator, LiquidEchoAndMultipleLieAtTwoDepthsOverVelocity)
{
    const CShotGenerator::Params p = QuietShot();
    const CShotGenerator gen(p);
    const std::vector<double> x = gen.Generate();
    // The echo's start: down and back at the gas velocity, counted from the shot.
    const double echo = p.shotIndex + 2.0 * p.liquidDepth / p.velocity * p.sampleRate;
    EXPECT_DOUBLE_EQ(gen.LiquidEchoIndex(), echo);
    const double half = p.echoWidth / 2 * p.sampleRate;  // the echo's deepest point
    const int window = static_cast<int>(p.sampleRate);
    EXPECT_NEAR(DeepestIn(x, static_cast<int>(echo) - window, static_cast<int>(echo) + window), echo + half, 1.0);
    // The multiple travels the path twice, so the delay after the shot doubles, not the index.
    const double multiple = p.shotIndex + 2.0 * (echo - p.shotIndex);
    EXPECT_NEAR(DeepestIn(x, static_cast<int>(multiple) - window, static_cast<int>(multiple) + window),
                multiple + half, 1.0);

    CShotGenerator::Params open = p;
    open.liquidEcho = false;
    const std::vector<double> y = CShotGenerator(open).Generate();
    // With the liquid echo off, the same stretch must have no dip.
    EXPECT_GT(*std::min_element(y.begin() + static_cast<int>(echo) - 5, y.begin() + static_cast<int>(echo) + 60),
              -1e-6);
}

TEST(ShotGenerator, OneCollarEchoPerJointAboveTheLiquid)
{
    CShotGenerator::Params p = QuietShot();
    p.pulseAmplitude = 0.0;  // the collars alone, off the pulse's recovery
    const CShotGenerator gen(p);
    const std::vector<double> x = gen.Generate();
    EXPECT_DOUBLE_EQ(gen.CollarPeriodSamples(), 2.0 * 40.0 / 1100.0 * 1000.0);
    // The 62nd collar lies at 62 x 40 = 2480 ft, above the liquid at 2500; the next would be at
    // 2520.
    ASSERT_EQ(gen.CollarsAboveLiquid(), 62);  // collars at 40 .. 2480 ft

    // The collar echoes are the trace's only positive peaks.
    int count = 0;
    // The end samples have one neighbour and are skipped. Using >= on the left and > on the right
    // counts a flat top once.
    for (size_t i = 1; i + 1 < x.size(); ++i) {
        if (x[i] > 1e-4 && x[i] >= x[i - 1] && x[i] > x[i + 1])
            ++count;
    }
    EXPECT_EQ(count, 62);

    CShotGenerator::Params exact = p;
    exact.liquidDepth = 2480.0;  // a collar at the surface itself is not above it
    EXPECT_EQ(CShotGenerator(exact).CollarsAboveLiquid(), 61);
}

// The pump depth serves as the liquid depth unless a depth is passed, as 3000 is here. An empty
// record falls back to 4000 ft and still gives a positive velocity.
TEST(ShotGenerator, FromWellTakesJointLengthLiquidAndGasVelocity)
{
    CWellData well;
    well.m_pdoAvgJointLength = 30.5;
    well.m_pdoPumpDepth = 5200;
    well.m_pdoSG_Gas = 0.7;
    well.m_pdoSurfaceTemp = 80;
    well.m_pdoBHTemp = 160;
    CShotGenerator::Params p = CShotGenerator::FromWell(well);
    EXPECT_DOUBLE_EQ(p.jointLength, 30.5);
    EXPECT_DOUBLE_EQ(p.liquidDepth, 5200.0);
    EXPECT_GT(p.velocity, 1000.0);
    EXPECT_LT(p.velocity, 1600.0);
    EXPECT_DOUBLE_EQ(CShotGenerator::FromWell(well, 3000.0).liquidDepth, 3000.0);

    CWellData bare;  // no depths entered
    p = CShotGenerator::FromWell(bare);
    EXPECT_DOUBLE_EQ(p.liquidDepth, 4000.0);
    EXPECT_GT(p.velocity, 0.0);
}
