#include "platform/sys/CProgramClock.h"

#include "platform/sys/sync/CEvent.h"
#include "platform/sys/CTimeScale.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

TEST(ProgramClock, SteppedStandsStillUntilAdvanced)
{
    CProgramClock::SetStepped(COleDateTime(2026, 3, 1, 10, 0, 0));
    EXPECT_EQ(CProgramClock::Now().Format("%H:%M:%S"), "10:00:00");
    EXPECT_EQ(CProgramClock::Monotonic(), 0.0);
    CProgramClock::Advance(3021.0);
    EXPECT_EQ(CProgramClock::Now().Format("%H:%M:%S"), "10:50:21");
    EXPECT_EQ(CProgramClock::Monotonic(), 3021.0);
    CProgramClock::Advance(-5.0);  // never back
    EXPECT_EQ(CProgramClock::Monotonic(), 3021.0);
    // A wait that would need the clock to move times out at once.
    CEvent unset(false, false);
    const auto before = std::chrono::steady_clock::now();
    EXPECT_FALSE(CProgramClock::Wait(unset, 60000));
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(1));
    CProgramClock::SetRunning();
    EXPECT_FALSE(CProgramClock::IsStepped());
}

TEST(ProgramClock, ScaledTimeRunsFasterAndWithoutJumps)
{
    CProgramClock::SetRunning();
    CTimeScale::SetSpeed(3600.0);
    const double mono = CProgramClock::Monotonic();
    const COleDateTime wall = CProgramClock::Now();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const double elapsed = CProgramClock::Monotonic() - mono;
    EXPECT_GT(elapsed, 300.0);  // 0.1 s at 3600 times
    EXPECT_NEAR((CProgramClock::Now() - wall).GetTotalSeconds(), elapsed, 60.0);
    const COleDateTime fast = CProgramClock::Now();
    CTimeScale::SetSpeed(1.0);
    const double slow = CProgramClock::Monotonic();
    EXPECT_GE(slow, mono + elapsed);  // back at speed 1 it goes on from where it was
    // So does the wall time: it ran ahead of the system's and stays ahead, never stepping back.
    EXPECT_GE(CProgramClock::Now(), fast);
    EXPECT_GT((CProgramClock::Now() - COleDateTime::GetCurrentTime()).GetTotalSeconds(), 300.0);
    EXPECT_GE(CProgramClock::NowTime().GetTime(), CTime::GetCurrentTime().GetTime() + 300);
}

// The time scale's own seconds (the simulated instrument's clocks) count each stretch at the
// speed it ran at: a slower speed afterwards does not take the fast stretch back, nor does a
// faster one reach back over the slow stretch before it.
TEST(ProgramClock, ScaledSecondsCountEachStretchAtItsSpeed)
{
    CTimeScale::SetSpeed(1000.0);
    const double start = CTimeScale::ScaledSeconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    CTimeScale::SetSpeed(1.0);
    const double fast = CTimeScale::ScaledSeconds() - start;
    EXPECT_GE(fast, 50.0);  // 50 ms at 1000 times
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const double slow = CTimeScale::ScaledSeconds() - start - fast;
    EXPECT_GE(slow, 0.05);
    EXPECT_LT(slow, 20.0) << "the slow stretch counted at the speed before it";
    const auto before = std::chrono::steady_clock::now();
    CTimeScale::SetSpeed(1000.0);
    const double jumped = CTimeScale::ScaledSeconds() - start - fast - slow;
    const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
    CTimeScale::SetSpeed(1.0);
    EXPECT_LE(jumped, real * 1000.0 + 1.0) << "the fast speed reached back over the slow stretch";
}
