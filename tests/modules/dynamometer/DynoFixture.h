#pragma once
// What the dynamometer analyses' tests share: the data framework and rod catalogue, a rod
// pumped well, channels filled with engineering samples, and a data set that owns the tests.
#include "framework/DataFramework.h"
#include "model/CAcqSet.h"
#include "model/CBeamPump.h"
#include "model/CChannel.h"
#include "model/CDataSet.h"
#include "model/CRodDataBase.h"
#include "model/CTest.h"
#include "model/CWellData.h"
#include "model/CXData.h"
#include "simulator/CDynaCardGenerator.h"
#include "simulator/CRodMotionGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace dynofixture {

// A channel of the set whose engineering values are the samples (coefficient 1).
inline CChannel* AddChannel(CAcqSet* set, int number, const char* name, const std::vector<double>& values,
                            double rate)
{
    CChannel* ch = set->AddChannel(number, name, rate, 1, 1, 1);
    ch->SetCoefficient(1, 1.0);
    ch->SetUseEngUnits(true);
    CXData* s = ch->CreateSignalData(static_cast<int32_t>(values.size()), CXData::kDouble, CXData::kFixedMode);
    if (!values.empty())
        s->SetDoubles(values.data(), 0, static_cast<int32_t>(values.size()));
    s->SetCount(static_cast<int32_t>(values.size()));
    return ch;
}

// LOAD (klbf) of a damped rod string of 5,000 ft lifting 3,000 lbf over a full card, ACCEL
// (in/s²) of the same cosine motion, and optionally POWER (kW) and CURRENT (A) varying with
// it; returns the channels made (load first) and gives the generator's buoyant weight.
inline std::vector<CChannel*> RecordCard(CAcqSet* set, double seconds, double rate, double spm, bool power,
                                         double* buoyantWeight = nullptr)
{
    CDynaCardGenerator::Params p;
    p.spm = spm;
    p.sampleRate = rate;
    p.rodLengthFt = 5000;
    p.fluidLoadLbf = 3000;
    CDynaCardGenerator card(p);
    CRodMotionGenerator motion;
    motion.SetSpm(spm);
    motion.SetSampleRate(rate);
    motion.SetStrokeLength(p.strokeIn);
    const int n = static_cast<int>(seconds * rate);
    std::vector<double> load(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        load[static_cast<size_t>(i)] = card.Load(i) / 1000.0;
    std::vector<CChannel*> made{AddChannel(set, 10, "LOAD", load, rate),
                                AddChannel(set, 12, "ACCEL", motion.Accelerations(n), rate)};
    if (power) {
        std::vector<double> kw(static_cast<size_t>(n)), amps(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            const double phase = 2 * std::numbers::pi * spm / 60.0 * i / rate;
            kw[static_cast<size_t>(i)] = 12.0 + 8.0 * std::sin(2 * phase);
            amps[static_cast<size_t>(i)] = 30.0 + 10.0 * std::sin(2 * phase);
        }
        made.push_back(AddChannel(set, 0, "POWER", kw, rate));
        made.push_back(AddChannel(set, 9, "CURRENT", amps, rate));
    }
    if (buoyantWeight)
        *buoyantWeight = card.BuoyantWeight();
    return made;
}

// A 5,000 ft well with a two-taper steel string, a 1.5 in pump, water in the tubing and a
// conventional unit of 100 in stroke.
inline void FillWell(CWellData& well)
{
    well.SetTubingGradientMethod("User");
    well.m_pdoUserTbgGrdntMthd = 0.433;
    well.m_pdoPumpDepth = 5000;
    well.m_pdoPlungerDia = 1.5;
    well.m_pdoTbgPressure = 50;
    well.m_pdoCsgPressure = 30;
    well.m_pdoPolishRodDia = 1.25;
    well.m_RodString.SetTaper(0, 2500, 0.875, "D");
    well.m_RodString.SetTaper(1, 2500, 0.75, "D");
    well.GetBeamPump().SetGeometryKind(1);
    well.GetBeamPump().SetStrokeLength(100.0);
    well.m_pdoAnchorDepth = 4900;
}

// A conventional unit known by its designation, with every dimension the torque needs.
inline void IdentifiedUnit(CBeamPump& pump)
{
    pump.SetManufacturer("MAKER");
    pump.SetApiDesignation("C-228D-173-74");
    pump.SetGeometryKind(CBeamPump::kConventional);
    pump.SetGeometry(111, 96, 114, 96, 150);
    const double holes[] = {43};
    pump.SetCrankHoles(holes, 1);
    pump.SetMaxStrokeLength(100);
    pump.SetStrokeLength(100);
    pump.SetGearboxRating(228000);
    pump.SetStructureRating(17300);
    pump.SetStructuralUnbalance(450);
    pump.SetCBE(9.0);
}

class Environment : public testing::Test {
protected:
    void SetUp() override
    {
        InitDataFramework();
        CRodDataBase::CreateRodDataBase();
        CreateSampleHeap();
        auto record = std::make_unique<CWellData>();
        FillWell(*record);
        dataSet.SetWellData(std::move(record));
    }
    void TearDown() override
    {
        dataSet.DeleteAllTests();
        CRodDataBase::DeleteRodDataBase();
        DestroySampleHeap();
        ShutdownDataFramework();
    }
    CWellData& Well() { return *dataSet.GetWellData(); }
    // A new test of the keys in the data set, with a set of the name.
    CTest* AddTest(const std::string& type, const std::string& subType, const char* setName)
    {
        CTest* test = dataSet.AddNewTest(type, subType);
        test->AddNewAcqSet(setName);
        return test;
    }

    CDataSet dataSet;
};

} // namespace dynofixture
