#pragma once
// One plunger cycle built at 30 Hz with linear pressure pieces and collars at a constant fall
// speed, for the cycle, liquid and plot-series tests.
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"
#include "PlungerRecord.h"
#include "PlungerWell.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace plifttest {

inline constexpr double r = kRate;

// The shared cycle (PlungerRecord.h) with a silent acoustic trace: the tubing builds at 2 psi a
// minute from [B]; the casing is 300 psi less 1 psi a minute.
class Cycle : public testing::Test {
protected:
    void SetUp() override
    {
        CreateSampleHeap();
        test->SetWellData(&well);
        well.m_pdoPumpDepth = 6000.0;   // the tubing intake
        well.m_pdoDatumDepth = 6500.0;  // the formation
        const CyclePressures p;
        const std::vector<float> acoustic(p.tubing.size(), 0.0f);
        AddPLiftSet(*test, p.tubing, p.casing, &acoustic);
        a = dynamic_cast<CPLiftTestAnalysis*>(test->GetTestAnalysis());
        a->ProcessChannelData(1);
        MarkCycle(*a);
        // Collars every 31.7 ft at 600 ft/min falling: one every 95.1 samples from [B] + 300.
        MarkCollars(*a, 9300, 10, 95.1);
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
