#pragma once
// The program's clock: the wall time that stamps records and the monotonic time that
// schedules, both running at the time scale's speed (CTimeScale), so a simulated day can
// pass in seconds. Wall time may jump when the system clock is set; monotonic time never
// does, so schedules measure their intervals on it.
//
// A test may make the clock stepped: it then stands still until the test advances it, and
// its waits return at once (a wait that would need the clock to move times out).
#include "platform/core/datetime/COleDateTime.h"
#include "platform/core/datetime/CTime.h"

#include <cstdint>

class CSyncObject;

class CProgramClock {
public:
    // Local wall time.
    static COleDateTime Now();
    // The same in whole seconds, as records stamp their times.
    static CTime NowTime();
    // Seconds since an arbitrary origin; never goes back.
    static double Monotonic();
    // Waits up to ms clock milliseconds for the object; true when it was obtained.
    static bool Wait(CSyncObject& object, uint32_t ms);
    // Sleeps for ms clock milliseconds (returns at once when stepped).
    static void Sleep(uint32_t ms);

    // Stepped: the clock shows `start` and a monotonic 0 until advanced.
    static void SetStepped(const COleDateTime& start);
    static void Advance(double seconds);
    // Back to the system's clocks.
    static void SetRunning();
    static bool IsStepped();
};
