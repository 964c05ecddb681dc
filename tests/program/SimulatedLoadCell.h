#pragma once
// A horseshoe load cell with the coefficients the simulated instrument's bridges take (C1 0,
// C2 10 thousand pounds per mV/V, C6 1), chosen for the dynamometer's next recording.
#include "instrument/CSensor_Mgr.h"
#include "model/test/CSensor.h"
#include "simulator/CSimScenarioBuilder.h"

#include <string>

namespace programtest {

inline CSensor* ChooseSimulatedLoadCell(const std::string& serial)
{
    CSensor* sensor = CSensor_Mgr::GetSensor_Mgr()->CreateSensor(serial, "DYN");
    sensor->SetCoefficient(0, 0.0);
    sensor->SetCoefficient(1, 1.0 / (CSimScenarioBuilder::kLoadMvPerVPerLbf * 1000.0));
    sensor->SetCoefficient(5, 1.0);
    sensor->SetZeroOffset(0.0);
    CSensor_Mgr::GetSensor_Mgr()->SelectSensor("DYNA", serial);
    return sensor;
}

} // namespace programtest
