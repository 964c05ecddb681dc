// The pumping record both dynamometer benchmarks analyse: thirty minutes of a generated card
// on a 5000 ft rod string, load in klb and the polished rod's acceleration.
#pragma once

#include "simulator/CDynaCardGenerator.h"
#include "simulator/CRodMotionGenerator.h"

#include <vector>

struct DynoCardRecord {
    std::vector<double> load;
    std::vector<double> accel;
};

inline DynoCardRecord ThirtyMinuteCard(double spm, double rate)
{
    CDynaCardGenerator::Params p;
    p.spm = spm;
    p.sampleRate = rate;
    p.rodLengthFt = 5000;
    CDynaCardGenerator card(p);
    CRodMotionGenerator motion;
    motion.SetSpm(spm);
    motion.SetSampleRate(rate);
    motion.SetStrokeLength(p.strokeIn);
    const int n = static_cast<int>(rate * 60 * 30);
    DynoCardRecord record;
    record.load.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        record.load[static_cast<size_t>(i)] = card.Load(i) / 1000.0;
    record.accel = motion.Accelerations(n);
    return record;
}
