// The economics of the power analysis: average and demand power, monthly energy and demand
// charges over a 30-day month, costs per barrel, input horsepower, the NEMA D motor, the
// thermal current, kVA, power factor and the efficiency of the whole lifting system.
#include "modules/dynamometer/power/analysis/CPwrTestAnalysis.h"

#include "framework/datainfo/CDataInfo.h"
#include "model/well/CWellData.h"
#include "model/MissingValue.h"

#include <algorithm>
#include <cmath>

// Turns one stroke's power and current samples into averages, monthly charges, motor sizes and the
// efficiency of the lifting system. CalcEconomics first sets its results to the missing value
// through the clearing method, so whatever it cannot work out stays missing. The mean power is
// carried across the clearing because the torque code also uses it. Results that need only power
// come first, and those that need current follow.
void CPwrTestAnalysis::ClearEconomics()
{
    const double keep = m_Econ.powerAvg;
    for (double* v : {&m_Econ.posPowerAvg, &m_Econ.demandKW, &m_Econ.costGenCredit, &m_Econ.cost, &m_Econ.demandCost,
                      &m_Econ.grossInputHP, &m_Econ.inputHP, &m_Econ.thermalAmps, &m_Econ.avgKVA, &m_Econ.costBBLOil,
                      &m_Econ.costBBLLiquid, &m_Econ.avgPowerFactor, &m_Econ.systemEfficiency, &m_Econ.nemaDMotor})
        *v = kMissingValue;
    m_Econ.powerAvg = keep;
    m_dAvgCurrent = kMissingValue;
}

int CPwrTestAnalysis::CalcEconomics()
{
    ClearEconomics();
    const int n = std::min(m_nStrokeCount, static_cast<int>(m_Power.size()));
    if (n < 2)
        return 0;
    CWellData* well = GetWellData();

    // Depth and pressure are chosen as a pair: an intake pressure goes with the pump depth, a
    // producing bottomhole pressure with the formation depth.
    double depth = 0.0, pressure = 0.0;
    if (well) {
        if (m_dPumpIntakePressure != kMissingValue) {
            depth = well->GetPumpDepth(0);
            pressure = m_dPumpIntakePressure;
        } else {
            depth = well->GetFormationDepth(0);
            pressure = well->GetProducingBHP();
        }
    }
    const double runTime = well ? well->GetRunTime() : 24.0;
    const double r = runTime / 24.0;
    const int phase = well ? well->m_pdoPhase : 3;
    // 1.732 is the square root of 3 for three-phase supply; an unset phase counts as three-phase.
    const double k = phase == 3 || phase == CDataInfo::kMissingInt ? 1.732 : 1.0;
    const double energyCost = well ? well->GetPowerCost() : 5.0;
    const double demandCost = well ? well->GetDemandCost() : 8.0;
    const double voltage = well ? well->GetMotorVoltage() : 480.0;
    const double oil = well ? well->GetOilRate() : 0.0;
    const double water = well ? well->GetWaterRate() : 0.0;

    CalcMeanAndPeakPower();
    const double pavg = m_Econ.powerAvg;
    double positive = 0.0, demand = 0.0;
    for (int i = 0; i < n; ++i) {
        const double p = m_Power[static_cast<size_t>(i)];
        if (p > 0.0)
            positive += p;
        demand += std::fabs(p);
    }
    // Divided by all samples, not just the positive ones: powers 10, -4, 6 and 0 give 4 here, a
    // mean of 3 and a demand of 5.
    const double ppos = positive / n;
    m_Econ.posPowerAvg = ppos;
    m_Econ.demandKW = demand / n;
    // 720 is 30 days of 24 hours and the price is in hundredths: 3 kW at 5 for a full day's
    // running gives 108.
    m_Econ.costGenCredit = 720.0 * pavg * energyCost / 100.0 * r;
    m_Econ.cost = 720.0 * ppos * energyCost / 100.0 * r;
    m_Econ.demandCost = m_Econ.demandKW * demandCost;
    m_Econ.grossInputHP = ppos / 0.746;
    m_Econ.inputHP = pavg / 0.746;
    const double monthly = m_Econ.cost + m_Econ.demandCost;
    if (oil > 0.0)
        m_Econ.costBBLOil = monthly * 100.0 / (oil * 30.0);
    if (oil > 0.0 || water > 0.0)
        m_Econ.costBBLLiquid = monthly * 100.0 / ((oil + water) * 30.0);
    m_Econ.nemaDMotor = m_Econ.grossInputHP * 1.375;

    if (m_Current.empty())
        return 0;
    const int nc = std::min(n, static_cast<int>(m_Current.size()));
    double sumSquares = 0.0, sum = 0.0, sumRatio = 0.0;
    for (int i = 0; i < nc; ++i) {
        const double current = m_Current[static_cast<size_t>(i)];
        sumSquares += current * current;
        sum += current;
        if (current != 0.0)
            sumRatio += m_Power[static_cast<size_t>(i)] / current;
    }
    m_dAvgCurrent = sum / n;
    m_Econ.thermalAmps = std::sqrt(sumSquares / n);
    m_Econ.avgKVA = m_dAvgCurrent * voltage * k / 1000.0;
    // The mean of power over current as a percentage: a steady 20 kW at 30 A and 480 V three-phase
    // gives about 80.2.
    m_Econ.avgPowerFactor = voltage * k != 0.0 ? std::min(sumRatio * 1000.0 / (voltage * k) / n * 100.0, 100.0) : kMissingValue;
    const double weight = (well ? well->GetOilSpecificGravity() : 141.5 / (33.0 + 131.5)) * oil +
                          (well ? well->GetWaterSG() : 1.05) * water;
    // The efficiency divides by the average power: a unit that generates as much as it
    // draws has none.
    if (weight > 0.000001 && pavg > 0.0 && r > 0.0) {
        // Pressure becomes a fluid column to subtract from the depth: 100 of water at gravity 1.0,
        // pressure 433 and depth 5000 leave a lift of 4000.
        const double lift = depth - (oil + water) * pressure / (0.433 * weight);
        double efficiency = weight * lift / (pavg * 76.0 * r * 24.0);
        if (efficiency < 0.01)
            efficiency = 0.0;
        m_Econ.systemEfficiency = efficiency;
    }
    return 0;
}
