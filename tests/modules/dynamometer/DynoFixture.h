#pragma once
// What the dynamometer analyses' tests share: the data framework and rod catalogue, a rod
// pumped well, channels filled with engineering samples, and a data set that owns the tests.
#include "framework/DataFramework.h"
#include "model/CAcqSet.h"
#include "model/CChannel.h"
#include "model/CDataSet.h"
#include "model/CRodDataBase.h"
#include "model/CTest.h"
#include "model/CWellData.h"
#include "model/CXData.h"

#include <gtest/gtest.h>

#include <memory>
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
