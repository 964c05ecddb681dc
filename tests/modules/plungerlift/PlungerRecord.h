#pragma once
// Generated plunger-lift records shared by the module tests, the program's print test and the
// benchmarks: a test's "PLIFT" set from its traces, and one cycle at 30 Hz (pressures, knocks
// on the acoustic trace at the collars, the seven markers, collars marked).
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CTest.h"
#include "model/test/CXData.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"

#include <vector>

namespace plifttest {

inline constexpr double kRate = 30.0;

// The test's "PLIFT" set at 30 Hz: tubing (10), casing (12) and, when given, acoustic (15).
inline void AddPLiftSet(CTest& test, const std::vector<float>& tubing, const std::vector<float>& casing,
                        const std::vector<float>* acoustic)
{
    CAcqSet* set = test.AddNewAcqSet("PLIFT");
    auto add = [&](int number, const std::vector<float>& v) {
        set->AddChannel(number, "C", kRate, 1.0, 1.0, 1.0)
            ->CreateEngineeringData(0, CXData::kFloat, CXData::kGrowingMode)
            ->SetFloats(v.data(), 0, static_cast<int>(v.size()));
    };
    add(10, tubing);
    add(12, casing);
    if (acoustic)
        add(15, *acoustic);
}

// The cycle's pressures over n samples: the tubing holds 100 psi until the valve closes at
// [B] = 9000, then builds 2 psi a minute; the casing is 300 psi less 1 psi a minute.
struct CyclePressures {
    std::vector<float> tubing, casing;
    explicit CyclePressures(int n = 30000) : tubing(static_cast<size_t>(n)), casing(static_cast<size_t>(n))
    {
        for (int i = 0; i < n; ++i) {
            tubing[static_cast<size_t>(i)] =
                i < 9000 ? 100.0f : static_cast<float>(100.0 + 2.0 * (i - 9000) / (60.0 * kRate));
            casing[static_cast<size_t>(i)] = static_cast<float>(300.0 - i / (60.0 * kRate));
        }
    }
};

// An acoustic trace of n samples: a little noise, and a knock four samples long at every
// collar the plunger passes from [B] + 300, one every `step` samples, until it reaches the
// liquid at [3] = 14400.
inline std::vector<float> CollarKnocks(int n, int step)
{
    std::vector<float> sound(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        sound[static_cast<size_t>(i)] = 0.002f * static_cast<float>((i * 7919) % 13) - 0.012f;
    for (int k = 0; 9300 + k * step < 14400; ++k)
        for (int d = 0; d < 4; ++d)
            sound[static_cast<size_t>(9300 + k * step + d)] = 0.8f - 0.2f * static_cast<float>(d);
    return sound;
}

// Valve opens at [A] = 900, liquid arrives [1] = 1800, plunger arrives [2] = 2700, valve
// closes [B] = 9000, plunger hits liquid [3] = 14400, on bottom [4] = 16200, next opening
// [C] = 27000; the secondary markers cleared first.
inline void MarkCycle(CPLiftTestAnalysis& a)
{
    a.ClearSecondaryMarkers();
    a.SetMarkerAIndex(900);
    a.SetMarker1Index(1800);
    a.SetMarker2Index(2700);
    a.SetMarkerBIndex(9000);
    a.SetMarker3Index(14400);
    a.SetMarker4Index(16200);
    a.SetMarkerCIndex(27000);
}

// `count` collars from `first`, one every `step` samples (rounded to the nearest), in the
// collar view of the fall window.
inline void MarkCollars(CPLiftTestAnalysis& a, int first, int count, double step)
{
    a.InitCollarView();
    for (int k = 0; k < count; ++k) {
        a.m_CollarCursor.SetIndex(first + static_cast<int>(k * step + 0.5));
        a.AddCollar();
    }
}

} // namespace plifttest
