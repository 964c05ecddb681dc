#pragma once
// The dynamometer program tests' data: the generators' well as a record of its own and a test
// of one kind recorded from the generators (a minute at 30 Hz, 8 strokes a minute).
#include "modules/dynamometer/DynoFixture.h"

#include "model/test/CAcqSet.h"
#include "model/test/CDataSet.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "model/MissingValue.h"

#include <memory>
#include <string>

namespace programtest {

// One taper of 1 in rods to 5,000 ft and an electric motor, named for the data set.
inline std::unique_ptr<CWellData> GeneratorWell(const std::string& name)
{
    auto record = std::make_unique<CWellData>();
    dynofixture::FillWell(*record);
    record->m_strWellName = name;
    record->m_RodString.SetTaper(1, kMissingValue, kMissingValue, "");
    record->m_RodString.SetTaper(0, 5000, 1.0, "D");
    record->m_pdoMotorType = 0;
    return record;
}

// A "DYNAMOMETER" test of the sub-type in the data set, its set of the same name.
inline CTest* AddGeneratorTest(CDataSet* ds, const char* subType, const char* serial, bool power)
{
    CTest* test = ds->AddNewTest("DYNAMOMETER", subType);
    CAcqSet* set = test->AddNewAcqSet(subType);
    for (CChannel* c : dynofixture::RecordCard(set, 60.0, 30.0, 8.0, power))
        c->GetSignalData()->SetPersistent();
    set->CreateSensor(serial, "DYNA");
    return test;
}

} // namespace programtest
