#pragma once
// What the build-up analyses (Horner, MDH, log-log) read from the test's well record: the
// phase rates, formation volume factors and viscosities, and the reservoir's net pay,
// wellbore radius, porosity and total compressibility; and the checks of the analyses' error
// lists on them. Rates are 0 when not entered; everything else may be missing, and a value
// of 0 or less counts as missing (a zero pay or radius would divide by zero).
#include "model/MissingValue.h"

#include <array>
#include <string>

class CWellData;

struct BuildUpInputs {
    enum Phase { kOil = 0, kWater = 1, kGas = 2 };
    std::array<double, 3> rate{0.0, 0.0, 0.0};  // STB/D, STB/D, MCF/D
    std::array<double, 3> volumeFactor{kMissingValue, kMissingValue, kMissingValue};  // RB/STB, RB/STB, RB/MCF
    std::array<double, 3> viscosity{kMissingValue, kMissingValue, kMissingValue};     // cp
    double netPay = kMissingValue;           // ft
    double wellboreRadius = kMissingValue;   // ft
    double porosity = kMissingValue;         // fraction
    double compressibility = kMissingValue;  // 1/psi

    // Everything missing (rates 0) without a record.
    static BuildUpInputs FromWell(const CWellData* well);

    static bool Has(double v) { return v != kMissingValue; }
    double TotalRate() const { return rate[0] + rate[1] + rate[2]; }
    // The volume factor with a missing one counted as 0.
    double FactorOrZero(int phase) const { return Has(volumeFactor[phase]) ? volumeFactor[phase] : 0.0; }
    // Reservoir barrels a day of the phases that have a volume factor (qg in MCF/D with Bg in
    // RB/MCF): the rate the unit-slope line and the total mobility see.
    double ReservoirRate() const;
    // A phase with a rate and a volume factor whose viscosity is missing: its permeability
    // cannot be given (its share of the mobility, which needs no viscosity, still counts).
    bool ProducingPhaseLacksViscosity() const;

    // Appends the texts of the gaps in the order of the error lists: production data, the
    // viscosities (withViscosity), the volume factors, porosity, compressibility, radius, pay,
    // and last a reservoir rate of zero while some phase has its factor (the only producing
    // phase lacks one). True when none was found.
    bool ListGaps(std::string& text, bool withViscosity) const;
};
