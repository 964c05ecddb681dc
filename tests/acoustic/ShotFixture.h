#pragma once
// An acoustic shot test built in memory: a well record, a test "ACCOUSTIC"/"SINGLESHOT" whose
// set "SHOT" holds the channel "ACOUSTIC" filled from the shot generator, an optional
// casing-pressure build-up, and the analysis made for it.
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CSensor.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "model/test/CXData.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"
#include "simulator/CShotGenerator.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace acoustictest {

// A vertical rod-pumped well 6000 ft deep with its pipes and temperatures.
inline void FillWell(CWellData& well)
{
    well.m_pdoDatumDepth = 6000;
    well.m_pdoPumpDepth = 5500;
    well.m_pdoSurfaceTemp = 80;
    well.m_pdoBHTemp = 160;
    well.m_pdoKellyBushing = 0;
    well.m_pdoAvgJointLength = 32.5;
    well.m_pdoSG_Gas = 0.75;
    well.m_pdoCsgPressure = 50;
    well.m_pdoTbgOD = 2.875;
    well.m_pdoTbgID = 2.441;
    well.m_pdoCsgOD = 5.5;
    well.m_pdoCsgID = 4.892;
    well.m_pdoBOPD = 50;
    well.m_pdoBWPD = 50;
    well.m_pdoMCF = 100;
    well.m_pdoOilAPI = 35;
    well.m_pdoSG_Water = 1.05;
    well.m_dAtmosphericPressure = 14.7;
    well.m_strArtLiftType = "Rod Pump";
}

// The shot the tests build: joint length 32.5 ft (not the default), 1180 ft/s, liquid at
// 3900 ft, explosion gun, 20 s at 1000 Hz, light noise.
inline CShotGenerator::Params DefaultShot()
{
    CShotGenerator::Params p;
    p.duration = 20.0;
    p.shotIndex = 1500;
    p.jointLength = 32.5;
    p.velocity = 1180.0;
    p.liquidDepth = 3900.0;
    p.noise = 0.0002;
    p.seed = 7;
    return p;
}

inline CChannel* AddTrace(CTest& test, const std::vector<double>& samples, double rate, bool implosion)
{
    CAcqSet* set = test.FindAcqSet("SHOT");
    if (!set)
        set = test.AddNewAcqSet("SHOT");
    CChannel* channel = set->AddChannel(15, "ACOUSTIC", rate, 1.0, 1.0, 1.0);
    const auto n = static_cast<int32_t>(samples.size());
    channel->CreateSignalData(n, CXData::kDouble, CXData::kFixedMode)->SetDoubles(samples.data(), 0, n);
    auto sensor = std::make_unique<CSensor>();
    if (implosion)
        sensor->SetImplosionPulse();
    else
        sensor->SetExplosionPulse();
    set->SetSensor(std::move(sensor));
    return channel;
}

inline void AddBuildUp(CTest& test, const std::vector<double>& psig)
{
    CAcqSet* set = test.AddNewAcqSet("PRESSURE");
    CChannel* channel = set->AddChannel(4, "PRESSURE", 1.0, 1.0, 1.0, 1.0);
    const auto n = static_cast<int32_t>(psig.size());
    channel->CreateSignalData(n, CXData::kDouble, CXData::kFixedMode)->SetDoubles(psig.data(), 0, n);
    channel->SetCoefficient(1, 1.0);
    channel->SetUseEngUnits(true);
}

struct ShotFixture : ::testing::Test {
    CWellData well;
    std::unique_ptr<CTest> test;
    std::unique_ptr<CQFTestAnalysis> analysis;
    CShotGenerator::Params shot = DefaultShot();

    void SetUp() override
    {
        CreateSampleHeap();
        FillWell(well);
    }
    void TearDown() override
    {
        analysis.reset();
        test.reset();
        DestroySampleHeap();
    }

    // A fresh test and analysis for the shot as it stands.
    CQFTestAnalysis& Make(bool implosion = false)
    {
        analysis.reset();
        test = std::make_unique<CTest>("ACCOUSTIC", "SINGLESHOT");
        test->SetWellData(&well);
        shot.polarity = implosion ? CShotGenerator::Polarity::Implosion : CShotGenerator::Polarity::Explosion;
        AddTrace(*test, CShotGenerator(shot).Generate(), shot.sampleRate, implosion);
        analysis = std::make_unique<CQFTestAnalysis>(test.get());
        return *analysis;
    }
};

} // namespace acoustictest
