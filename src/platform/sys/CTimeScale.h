#pragma once
// The one clock rate the instrument layer and the simulated instrument share. At speed 1
// (the program) a pause of 50 ms lasts 50 ms; a test may run everything N times faster, and
// then every pause and time-out of the instrument layer lasts 1/N as long while the
// simulated instrument makes N seconds of samples per second. Samples are made by index, so
// what the instrument sends does not depend on the speed, only how soon it comes.
#include <cstdint>

class CTimeScale {
public:
    // Simulated seconds per real second; values below 1 are taken as 1.
    static void SetSpeed(double speed);
    static double GetSpeed();

    // A pause or time-out of `ms` simulated milliseconds in real milliseconds: shortened by
    // the speed, never to 0 when it was not 0; "infinite" (0xFFFFFFFF) stays infinite.
    static uint32_t Real(uint32_t ms);
    // A time-out for another thread's or the instrument's answer, in real milliseconds. A
    // healthy answer comes as soon as it can, so a shorter wait speeds nothing up and only
    // makes a busy machine look like a dead instrument: shortened like a pause, but never
    // below the smaller of `ms` and one real second.
    static uint32_t Timeout(uint32_t ms);
    // Sleeps for `ms` simulated milliseconds.
    static void Sleep(uint32_t ms);
    // Simulated seconds since an arbitrary origin: real time multiplied by the speed in force
    // at each moment, so a change of speed never makes it jump (never goes back).
    static double ScaledSeconds();
};
