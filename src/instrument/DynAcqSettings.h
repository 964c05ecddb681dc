#pragma once
// What the dynamometer acquisition keeps for the whole run of the program, never in the
// profile: the sample rate of a dynamometer card (the live pages' rate list) and whether the
// power and current channels are recorded with it (written by the dynamometer select-test
// page's "Power" and "Current" boxes, read by the card sheets, which record neither on a well
// without an electric motor). Each run starts at 30 Hz with both channels on.
struct DynAcqSettings {
    static constexpr int kDefaultRate = 30;
    static constexpr int kMinRate = 10;
    static constexpr int kMaxRate = 480;

    int sampleRate = kDefaultRate;  // Hz
    int acqPower = 1;
    int acqCurrent = 1;

    // The program's settings.
    static DynAcqSettings& Get();
    // A rate outside 10..480 Hz becomes 30.
    void CheckRate();
};
