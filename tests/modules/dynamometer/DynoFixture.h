#pragma once
// What the dynamometer analyses' tests share: the data framework and rod catalogue, a rod
// pumped well (support/DynoRecord.h), channels filled with engineering samples, and a data
// set that owns the tests.
#include "framework/data/DataFramework.h"
#include "model/test/CAcqSet.h"
#include "model/well/CBeamPump.h"
#include "model/test/CChannel.h"
#include "model/test/CDataSet.h"
#include "model/well/CRodDataBase.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "model/test/CXData.h"
#include "support/DynoRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace dynofixture {

using dynorecord::AddChannel;
using dynorecord::FillWell;

// LOAD (klbf) of a damped rod string of 5,000 ft lifting 3,000 lbf over a full card, ACCEL
// (in/s²) of the same cosine motion, and optionally POWER (kW) and CURRENT (A) varying with
// it; returns the channels made (load first) and gives the generator's buoyant weight.
inline std::vector<CChannel*> RecordCard(CAcqSet* set, double seconds, double rate, double spm, bool power,
                                         double* buoyantWeight = nullptr)
{
    const dynorecord::Card card = dynorecord::GenerateCard(seconds, rate, spm);
    const auto n = card.load.size();
    std::vector<CChannel*> made{AddChannel(set, 10, "LOAD", card.load, rate),
                                AddChannel(set, 12, "ACCEL", card.accel, rate)};
    if (power) {
        std::vector<double> kw(n), amps(n);
        for (size_t i = 0; i < n; ++i) {
            const double phase = 2 * std::numbers::pi * spm / 60.0 * static_cast<double>(i) / rate;
            kw[i] = 12.0 + 8.0 * std::sin(2 * phase);
            amps[i] = 30.0 + 10.0 * std::sin(2 * phase);
        }
        made.push_back(AddChannel(set, 0, "POWER", kw, rate));
        made.push_back(AddChannel(set, 9, "CURRENT", amps, rate));
    }
    if (buoyantWeight)
        *buoyantWeight = card.buoyantWeight;
    return made;
}

// An electric motor on a three-phase 480 V, 60 Hz supply with the power costs: the inputs the
// power analysis needs beside the records.
inline void ElectricMotorAndCosts(CWellData& well)
{
    well.m_pdoFullLoadAmps = 40;
    well.m_pdoVoltage = 480;
    well.m_pdoPowerCostConsumption = 5;
    well.m_pdoPowerCostDemand = 8;
    well.m_pdoRunTime = 24;
    well.m_pdoPhase = 3;
    well.m_pdoHerz = 60;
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
