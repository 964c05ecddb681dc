#pragma once
// One plunger cycle built at 30 Hz with linear pressure pieces and collars at a constant fall
// speed, for the cycle, liquid and plot-series tests.
#include "model/CAcqSet.h"
#include "model/CChannel.h"
#include "model/CTest.h"
#include "model/CWellData.h"
#include "model/CXData.h"
#include "modules/plungerlift/CPLiftTestAnalysis.h"
#include "PlungerWell.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace plifttest {

inline constexpr double r = 30.0;

// The test's "PLIFT" set at 30 Hz: tubing (10), casing (12) and, when given, acoustic (15).
inline void AddPLiftSet(CTest& test, const std::vector<float>& tubing, const std::vector<float>& casing,
                        const std::vector<float>* acoustic)
{
    CAcqSet* set = test.AddNewAcqSet("PLIFT");
    auto add = [&](int number, const std::vector<float>& v) {
        set->AddChannel(number, "C", r, 1.0, 1.0, 1.0)
            ->CreateEngineeringData(0, CXData::kFloat, CXData::kGrowingMode)
            ->SetFloats(v.data(), 0, static_cast<int>(v.size()));
    };
    add(10, tubing);
    add(12, casing);
    if (acoustic)
        add(15, *acoustic);
}

// The cycle's seven markers (see Cycle below), the secondary ones cleared first.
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

// Valve opens at [A] = 900, liquid arrives [1] = 1800, plunger arrives [2] = 2700, valve
// closes [B] = 9000, plunger hits liquid [3] = 14400, on bottom [4] = 16200, next opening
// [C] = 27000 (a 14 min 30 s cycle... counted in samples at 30 Hz). The tubing builds at
// 2 psi a minute from [B]; the casing is 300 psi less 1 psi a minute.
class Cycle : public testing::Test {
protected:
    void SetUp() override
    {
        CreateSampleHeap();
        test->SetWellData(&well);
        well.m_pdoPumpDepth = 6000.0;  // the tubing intake
        const int n = 30000;
        std::vector<float> tubing(n), casing(n), acoustic(n, 0.0f);
        for (int i = 0; i < n; ++i) {
            tubing[static_cast<size_t>(i)] = i < 9000 ? 100.0f : static_cast<float>(100.0 + 2.0 * (i - 9000) / (60.0 * r));
            casing[static_cast<size_t>(i)] = static_cast<float>(300.0 - i / (60.0 * r));
        }
        AddPLiftSet(*test, tubing, casing, &acoustic);
        a = dynamic_cast<CPLiftTestAnalysis*>(test->GetTestAnalysis());
        a->ProcessChannelData(1);
        MarkCycle(*a);
        // Collars every 31.7 ft at 600 ft/min falling: one every 95.1 samples from [B] + 300.
        a->InitCollarView();
        a->m_nFallEnd = 14400;
        for (int k = 0; k < 10; ++k) {
            a->m_CollarCursor.SetIndex(9300 + static_cast<int>(k * 95.1 + 0.5));
            a->AddCollar();
        }
    }
    // Pipes, fluids and rates of a plunger well, enough for the gas traverses.
    void FillWell() { FillPlungerWell(well); }
    void TearDown() override
    {
        test.reset();
        DestroySampleHeap();
    }
    CWellData well;
    std::unique_ptr<CTest> test = std::make_unique<CTest>("PLUNGER_LIFT", "PLIFT");
    CPLiftTestAnalysis* a = nullptr;
};

} // namespace plifttest
