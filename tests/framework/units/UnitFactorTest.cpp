// Every unit factor of the catalogue against the number the table is meant to hold and
// against the exact definition of the unit.
#include "framework/units/CUnitsManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace {

using std::pow;
using std::sqrt;

// Exact definitions: ft = 0.3048 m, in = ft / 12, lb = 0.45359237 kg, US gal = 231 in^3,
// bbl = 42 gal, lbf = 4.4482216152605 N (lb times standard gravity), psi = lbf / in^2,
// mechanical hp = 550 ft lbf / s, month = 730 h, year = 365 days, darcy from 1 atm
// (1 m^2 = 1.01325e12 darcy), short ton = 2000 lb, UK gal = 4.54609 L, air mole weight
// 28.9625.
constexpr double kFtPerM = (1.0 / 0.3048);
// The length factor cubed, 35.314667 cubic feet to a cubic metre. Volume rows use it directly,
// while cost rows such as DOLLAR_M3 divide by it, because a price per unit of volume scales the
// opposite way to the volume.
constexpr double kFt3PerM3 = (1.0 / (0.3048 * 0.3048 * 0.3048));
// 1728 is 12 cubed, the cubic inches in a cubic foot, so a gallon of 231 cubic inches is
// 0.13368056 cubic feet.
constexpr double kFt3PerGal = (231.0 / 1728.0);
// 42 gallons of 231 cubic inches, 9702 / 1728 = 5.6145833 cubic feet. Several families use barrels
// in one unit and cubic feet in another, and their rows multiply by this constant or divide by it.
constexpr double kFt3PerBbl = (42.0 * 231.0 / 1728.0);
// Equal to kFt3PerM3 / kFt3PerBbl, written out from the definitions: 35.314667 / 5.6145833 =
// 6.2898108 barrels. It is the daily rate factor as it stands; per-second rows multiply it by
// 86400 first.
constexpr double kBblPerM3 = (1728.0 / (42.0 * 231.0 * 0.3048 * 0.3048 * 0.3048));
constexpr double kPsiPerPa = (1.0 / 6894.757293168);
// About 2.2046226 pounds to the kilogram. Where mass sits in the denominator, as in M3_KG, the
// rows multiply by 0.45359237 instead.
constexpr double kLbPerKg = (1.0 / 0.45359237);
// About 0.22480894 pounds-force to the newton. Torque rows multiply it by feet per metre, which
// gives 0.7375621 for NM.
constexpr double kLbfPerN = (1.0 / 4.4482216152605);
// About 10.7639104 square feet to the square metre. The area family is based on the acre, so its
// rows divide this further by 43560; families based on square feet, such as FT2_HR, take it
// directly.
constexpr double kFt2PerM2 = (1.0 / (0.3048 * 0.3048));
// About 264.172 gallons to the cubic metre. KG_M3C divides pounds per kilogram by it: 2.2046226 /
// 264.172 = 0.0083454, pounds per gallon for one kilogram per cubic metre.
constexpr double kGalPerM3 = (1728.0 / (231.0 * 0.3048 * 0.3048 * 0.3048));
// In millidarcy, hence 1000 times the 1.01325e12 darcy of the definition. The table has
// 1.013252e15, which is 1.97e-6 away, so this row comes closest to the 2e-6 limit and would fail
// under a slightly tighter one.
constexpr double kMdPerM2 = 1.01325e15;
// Angles are based on the degree but angular velocities on the radian per second, so RADIANS uses
// 180 / pi while REV_MIN uses 2 pi / 60.
constexpr double kPi = 3.14159265358979323846;

// One unit with two independent expectations. The catalogue is compared with tableFactor bit for
// bit and with exact within a relative tolerance, so a mistyped digit and a wrong definition are
// caught separately.
struct FactorRow {
    // Looked up in the catalogue as it stands, including case, and it must be unique within the
    // table.
    const char* key;
    // Give the same digits as the catalogue does: the comparison is plain equality of doubles, so
    // a value rounded one digit earlier is already a mismatch.
    double tableFactor;  // the number the catalogue is meant to hold
    // For most units this is what one of them amounts to in the base unit, whose own factor is 1;
    // a day is 24 because the time family is based on the hour. A unit with the quantity in its
    // denominator gets the reciprocal, as in 1 / 24 for DOLLAR_DAY. SEC_PER_STROKE is a reciprocal
    // unit, where 60 is divided by the value instead of multiplying it.
    double exact;        // the unit in its family's base unit, from the definitions
};

// Fahrenheit, Celsius and API gravity have no factor and are checked by conversion.
const FactorRow kFactors[] = {
    {"NOUNITS", 1.0, 1.0},
    {"FT", 1.0, 1.0},
    {"IN", 0.083333333, (1.0 / 12.0)},
    {"M", 3.2808399, kFtPerM},
    {"CM", 0.032808399, (kFtPerM / 100.0)},
    {"MM", 0.0032808399, (kFtPerM / 1000.0)},
    {"YD", 3.0, 3.0},
    {"MILE", 5280.0, 5280.0},
    {"KM", 3280.8399, (kFtPerM * 1000.0)},
    {"ACRE", 1.0, 1.0},
    {"FT2", 2.2956841e-05, (1.0 / 43560.0)},
    {"M2", 0.00024710538, (kFt2PerM2 / 43560.0)},
    {"MILE2", 640.0, (5280.0 * 5280.0 / 43560.0)},
    {"CM2", 2.4710538e-08, (kFt2PerM2 / 1e4 / 43560.0)},
    {"IN2", 1.5942251e-07, (1.0 / 144.0 / 43560.0)},
    {"HA", 2.4710538, (kFt2PerM2 * 1e4 / 43560.0)},
    {"KM2", 247.10538, (kFt2PerM2 * 1e6 / 43560.0)},
    {"G_CM3", 1.0, 1.0},
    {"KG_M3", 0.001, 0.001},
    {"LBM_FT3", 0.016018464, (0.45359237e3 / (30.48 * 30.48 * 30.48))},
    {"SGH2O", 1.0, 1.0},
    {"FT3", 1.0, 1.0},
    {"M3", 35.314667, kFt3PerM3},
    {"GAL", 0.13368056, kFt3PerGal},
    {"STB", 5.6145833, kFt3PerBbl},
    {"BBL", 5.6145833, kFt3PerBbl},
    {"DM3", 0.035314667, (kFt3PerM3 / 1000.0)},
    {"L", 0.035314667, (kFt3PerM3 / 1000.0)},
    {"MCF", 1000.0, 1e3},
    {"MMCF", 1000000.0, 1e6},
    {"BCF", 1000000000.0, 1e9},
    {"TCF", 1000000000000.0, 1e12},
    {"HR", 1.0, 1.0},
    {"MIN", 0.016666667, (1.0 / 60.0)},
    {"SEC", 0.00027777778, (1.0 / 3600.0)},
    {"DAY", 24.0, 24.0},
    {"MONTH", 730.0, (365.0 * 24.0 / 12.0)},
    {"YEAR", 8760.0, (365.0 * 24.0)},
    {"R", 1.0, 1.0},
    {"K", 1.8, 1.8},
    {"PSI", 1.0, 1.0},
    {"PA", 0.00014503796, kPsiPerPa},
    {"KPA", 0.14503796, (kPsiPerPa * 1e3)},
    {"MPA", 145.03796, (kPsiPerPa * 1e6)},
    {"BAR", 14.503796, (kPsiPerPa * 1e5)},
    {"MBAR", 0.014503796, (kPsiPerPa * 1e2)},
    {"KGF_CM2", 14.2233594, (kPsiPerPa * 9.80665e4)},
    {"PSIA", 1.0, 1.0},
    {"PSI6A", 1000000.0, 1e6},
    {"PAA", 0.00014503796, kPsiPerPa},
    {"KPAA", 0.14503796, (kPsiPerPa * 1e3)},
    {"MPAA", 145.03796, (kPsiPerPa * 1e6)},
    {"BARA", 14.503796, (kPsiPerPa * 1e5)},
    {"MBARA", 0.014503796, (kPsiPerPa * 1e2)},
    {"PSIG", 1.0, 1.0},
    {"PSI6G", 1000000.0, 1e6},
    {"PAG", 0.00014503796, kPsiPerPa},
    {"KPAG", 0.14503796, (kPsiPerPa * 1e3)},
    {"MPAG", 145.03796, (kPsiPerPa * 1e6)},
    {"BARG", 14.503796, (kPsiPerPa * 1e5)},
    {"MBARG", 0.014503796, (kPsiPerPa * 1e2)},
    {"FRACTION", 1.0, 1.0},
    {"PERCENT", 0.01, 0.01},
    {"TIME_FRACTION", 1.0, 1.0},
    {"TIME_PERCENT", 0.01, 0.01},
    {"HR_DAY", 0.04166666666667, (1.0 / 24.0)},
    {"MD", 1.0, 1.0},
    {"MDSI", 1.0, 1.0},
    {"DARCY", 1000.0, 1000.0},
    {"PERM_M2", 1013252000000000.0, kMdPerM2},
    {"PERM_UM2", 1013.252, (kMdPerM2 * 1e-12)},
    {"STB_D", 1.0, 1.0},
    {"M3_S", 543439.65, (kBblPerM3 * 86400.0)},
    {"M3_D", 6.2898108, kBblPerM3},
    {"KM3_D", 6289.8108, (kBblPerM3 * 1e3)},
    {"SCF_D", 0.17810761, (1.0 / kFt3PerBbl)},
    {"BPM", 1440.0, 1440.0},
    {"MCF_D", 178.10761, (1e3 / kFt3PerBbl)},
    {"DM3_S", 543.43965, (kBblPerM3 * 86.4)},
    {"L_S", 543.43965, (kBblPerM3 * 86.4)},
    {"RB_D", 1.0, 1.0},
    {"BBL_D", 1.0, 1.0},
    {"PSI_FT", 1.0, 1.0},
    {"KPA_M", 0.044207569, (kPsiPerPa * 1e3 / kFtPerM)},
    {"PSI_100FT", 0.01, 0.01},
    {"PA_M", 4.4207569e-05, (kPsiPerPa / kFtPerM)},
    {"CP", 1.0, 1.0},
    {"PAS", 1000.0, 1000.0},
    {"NS_M2", 1000.0, 1000.0},
    {"LB", 1.0, 1.0},
    {"KLB", 1000.0, 1000.0},
    {"KG", 2.2046226, kLbPerKg},
    {"MG", 2204.6226, (kLbPerKg * 1e3)},
    {"HP", 1.0, 1.0},
    {"KW", 1.3404826, (1000.0 / (550.0 * 0.3048 * 4.4482216152605))},
    {"LBF", 1.0, 1.0},
    {"KLBF", 1000.0, 1000.0},
    {"CBF", 100.0, 100.0},
    {"N", 0.22480928, kLbfPerN},
    {"KN", 224.80928, (kLbfPerN * 1e3)},
    {"STB_D_PSI", 1.0, 1.0},
    {"MCF_D_PSI", 178.10761, (1e3 / kFt3PerBbl)},
    {"SCF_D_PSI", 0.17810761, (1.0 / kFt3PerBbl)},
    {"M3_S_PA", 3746878900.0, (kBblPerM3 * 86400.0 / kPsiPerPa)},
    {"M3_D_KPA", 43.366654, (kBblPerM3 / (kPsiPerPa * 1e3))},
    {"BBL_PSI", 1.0, 1.0},
    {"FT3_PSI", 0.17810761, (1.0 / kFt3PerBbl)},
    {"M3_KPA", 43.366654, (kBblPerM3 / (kPsiPerPa * 1e3))},
    {"ONE_PSI", 1.0, 1.0},
    {"ONE_PSI_E6", 1e-06, 1e-6},
    {"ONE_PA", 6894.747, (1.0 / kPsiPerPa)},
    {"ONE_KPA", 6.894747, (1.0 / (kPsiPerPa * 1e3))},
    {"MDFT", 1.0, 1.0},
    {"MDM", 3.2808399, kFtPerM},
    {"M2M", 3324311000000000.0, (kMdPerM2 * kFtPerM)},
    {"UM2M", 3324.311, (kMdPerM2 * 1e-12 * kFtPerM)},
    {"LB_IN15", 1.0, 1.0},
    {"PSIIN5", 1.0, 1.0},
    {"PAM5", 0.00091004907, (kPsiPerPa * sqrt(1.0 / 0.0254))},
    {"FT_MIN5", 1.0, 1.0},
    {"M_MIN5", 3.2808399, kFtPerM},
    {"GAL_FT2", 1.0, 1.0},
    {"M3_M2", 24.542349, (kGalPerM3 / kFt2PerM2)},
    {"STB_STB", 1.0, 1.0},
    {"M3_M3", 1.0, 1.0},
    {"LB_FT2", 1.0, 1.0},
    {"KLB_FT2", 1000.0, 1000.0},
    {"G_M2", 0.00020481614, (kLbPerKg * 1e-3 / kFt2PerM2)},
    {"KG_M2", 0.20481614, (kLbPerKg / kFt2PerM2)},
    {"WTPCT", 1.0, 1.0},
    {"PPM", 0.0001, 1e-4},
    {"PPB", 1e-07, 1e-7},
    {"KG_KG", 100.0, 100.0},
    {"G_KG", 0.1, 0.1},
    {"MG_KG", 0.0001, 1e-4},
    {"DEGREE", 1.0, 1.0},
    {"RADIANS", 57.2957795, (180.0 / kPi)},
    {"FT2_HR", 1.0, 1.0},
    {"FT2_SEC", 3600.0, 3600.0},
    {"MM2_SEC", 0.038750078, (kFt2PerM2 * 1e-6 * 3600.0)},
    {"CM2_SEC", 3.8750078, (kFt2PerM2 * 1e-4 * 3600.0)},
    {"M2_HR", 10.76391, kFt2PerM2},
    {"PSI_CYC", 1.0, 1.0},
    {"PA_CYC", 0.00014503796, kPsiPerPa},
    {"KPA_CYC", 0.14503796, (kPsiPerPa * 1e3)},
    {"MPA_CYC", 145.03796, (kPsiPerPa * 1e6)},
    {"BAR_CYC", 14.503796, (kPsiPerPa * 1e5)},
    {"PSI_HR", 1.0, 1.0},
    {"PA_HR", 0.00014503796, kPsiPerPa},
    {"KPA_HR", 0.14503796, (kPsiPerPa * 1e3)},
    {"MPA_HR", 145.03796, (kPsiPerPa * 1e6)},
    {"BAR_HR", 14.503796, (kPsiPerPa * 1e5)},
    {"SGAIR", 1.0, 1.0},
    {"MWGAS", 0.0345274, (1.0 / 28.9625)},
    {"PSI_STB_D", 1.0, 1.0},
    {"PSI_MCF_D", 0.0056145833, (kFt3PerBbl / 1e3)},
    {"PA_M3_D", 2.3059192e-05, (kPsiPerPa / kBblPerM3)},
    {"KPA_M3_D", 0.023059192, (kPsiPerPa * 1e3 / kBblPerM3)},
    {"MPA_M3_D", 23.059192, (kPsiPerPa * 1e6 / kBblPerM3)},
    {"PSI_STB_D_CYC", 1.0, 1.0},
    {"PSI_MCF_D_CYC", 0.0056145833, (kFt3PerBbl / 1e3)},
    {"PA_M3_D_CYC", 2.3059192e-05, (kPsiPerPa / kBblPerM3)},
    {"KPA_M3_D_CYC", 0.023059192, (kPsiPerPa * 1e3 / kBblPerM3)},
    {"MPA_M3_D_CYC", 23.059192, (kPsiPerPa * 1e6 / kBblPerM3)},
    {"PSI_HR5", 1.0, 1.0},
    {"PA_HR5", 0.00014503796, kPsiPerPa},
    {"KPA_HR5", 0.14503796, (kPsiPerPa * 1e3)},
    {"MPA_HR5", 145.03796, (kPsiPerPa * 1e6)},
    {"PSI_HR25", 1.0, 1.0},
    {"PA_HR25", 0.00014503796, kPsiPerPa},
    {"KPA_HR25", 0.14503796, (kPsiPerPa * 1e3)},
    {"MPA_HR25", 145.03796, (kPsiPerPa * 1e6)},
    {"PSI_STB_D_HR5", 1.0, 1.0},
    {"PSI_MCF_D_HR5", 0.0056145833, (kFt3PerBbl / 1e3)},
    {"PA_M3_D_HR5", 2.3059192e-05, (kPsiPerPa / kBblPerM3)},
    {"KPA_M3_D_HR5", 0.023059192, (kPsiPerPa * 1e3 / kBblPerM3)},
    {"MPA_M3_D_HR5", 23.059192, (kPsiPerPa * 1e6 / kBblPerM3)},
    {"PSI_STB_D_HR25", 1.0, 1.0},
    {"PSI_MCF_D_HR25", 0.0056145833, (kFt3PerBbl / 1e3)},
    {"PA_M3_D_HR25", 2.3059192e-05, (kPsiPerPa / kBblPerM3)},
    {"KPA_M3_D_HR25", 0.023059192, (kPsiPerPa * 1e3 / kBblPerM3)},
    {"MPA_M3_D_HR25", 23.059192, (kPsiPerPa * 1e6 / kBblPerM3)},
    {"PPG", 1.0, 1.0},
    {"KG_M3C", 0.0083454044, (kLbPerKg / kGalPerM3)},
    {"MDFT2", 1.0, 1.0},
    {"MDM2", 10.763913, kFt2PerM2},
    {"HR5", 1.0, 1.0},
    {"MIN5", 0.12909945, sqrt(1.0 / 60.0)},
    {"SEC5", 0.016666667, sqrt(1.0 / 3600.0)},
    {"DAY5", 4.8989795, sqrt(24.0)},
    {"MONTH5", 27.01851, sqrt(730.0)},
    {"YEAR5", 93.59487, sqrt(8760.0)},
    {"HR25", 1.0, 1.0},
    {"MIN25", 0.35930411, pow(1.0 / 60.0, 0.25)},
    {"SEC25", 0.12909945, pow(1.0 / 3600.0, 0.25)},
    {"DAY25", 2.2133638, pow(24.0, 0.25)},
    {"MONTH25", 5.19793, pow(730.0, 0.25)},
    {"YEAR25", 9.67444, pow(8760.0, 0.25)},
    {"CP_PSI", 1.0, 1.0},
    {"PAS_KPA", 6894.747, (1000.0 / (kPsiPerPa * 1e3))},
    {"KPAS_KPA", 6.894747, (1e6 / (kPsiPerPa * 1e3))},
    {"FT_MIN", 1.0, 1.0},
    {"FT_S", 60.0, 60.0},
    {"FT_HR", 0.01666666667, (1.0 / 60.0)},
    {"M_S", 196.850394, (kFtPerM * 60.0)},
    {"M_MIN", 3.2808399, kFtPerM},
    {"M_HR", 0.0546806649, (kFtPerM / 60.0)},
    {"RAD_S", 1.0, 1.0},
    {"REV_MIN", 0.1047198, (2.0 * kPi / 60.0)},
    {"REV_S", 6.283185, (2.0 * kPi)},
    {"DEG_MIN", 0.000290888209, (kPi / 180.0 / 60.0)},
    {"FT_S2", 1.0, 1.0},
    {"M_S2", 3.2808399, kFtPerM},
    {"CM_S2", 0.032808399, (kFtPerM / 100.0)},
    {"RAD_S2", 1.0, 1.0},
    {"RPM_S", 0.1047198, (2.0 * kPi / 60.0)},
    {"FTLB", 1.0, 1.0},
    {"NM", 0.737563255, (kLbfPerN * kFtPerM)},
    {"KNM", 737.563255, (kLbfPerN * kFtPerM * 1e3)},
    {"INLB", 0.0833333333, (1.0 / 12.0)},
    {"KINLB", 83.333333, (1000.0 / 12.0)},
    {"LBFT2", 1.0, 1.0},
    {"KLBFT2", 1000.0, 1000.0},
    {"SLUGFT2", 32.17, (1.0 / 0.3048 / 0.45359237 * 4.4482216152605)},
    {"KGM2", 23.7303602, (kLbPerKg * kFt2PerM2)},
    {"LB_FT", 1.0, 1.0},
    {"KG_M", 0.671968968, (kLbPerKg / kFtPerM)},
    {"LB_IN", 12.0, 12.0},
    {"SPM", 1.0, 1.0},
    {"SPS", 60.0, 60.0},
    {"NUM_FT", 1.0, 1.0},
    {"NUM_IN", 12.0, 12.0},
    {"NUM_M", 0.3048, 0.3048},
    {"NUM_CM", 30.48, 30.48},
    {"NUM_MM", 304.8, 304.8},
    {"DOLLAR_FT3", 1.0, 1.0},
    {"DOLLAR_M3", 0.02831685, (1.0 / kFt3PerM3)},
    {"DOLLAR_GAL", 7.485192, (1.0 / kFt3PerGal)},
    {"CENT_GAL", 0.07485192, (0.01 / kFt3PerGal)},
    {"DOLLAR_STB", 0.1781076, (1.0 / kFt3PerBbl)},
    {"CENT_STB", 0.001781076, (0.01 / kFt3PerBbl)},
    {"DOLLAR_BBL", 0.1781076, (1.0 / kFt3PerBbl)},
    {"CENT_BBL", 0.001781076, (0.01 / kFt3PerBbl)},
    {"DOLLAR_DM3", 28.316846, (1000.0 / kFt3PerM3)},
    {"DOLLAR_L", 28.316846, (1000.0 / kFt3PerM3)},
    {"DOLLAR_MCF", 0.001, 1e-3},
    {"DOLLAR_MMCF", 1e-06, 1e-6},
    {"DOLLAR_BCF", 1e-09, 1e-9},
    {"DOLLAR_TCF", 1e-12, 1e-12},
    {"DOLLAR_HR", 1.0, 1.0},
    {"DOLLAR_MIN", 60.0, 60.0},
    {"DOLLAR_SEC", 3600.0, 3600.0},
    {"DOLLAR_DAY", 0.041666667, (1.0 / 24.0)},
    {"DOLLAR_MONTH", 0.001369863, (1.0 / 730.0)},
    {"DOLLAR_YEAR", 0.00011415525, (1.0 / 8760.0)},
    {"DOLLAR_HP", 1.0, 1.0},
    {"CENT_KW", 0.0074599999, (0.01 * 550.0 * 0.3048 * 4.4482216152605 / 1000.0)},
    {"DOLLAR_KW", 0.74599999, (550.0 * 0.3048 * 4.4482216152605 / 1000.0)},
    {"DOLLAR", 1.0, 1.0},
    {"CENT", 0.01, 0.01},
    {"BRITISHPOUND", 1.0, 1.0},
    {"JAPANYEN", 1.0, 1.0},
    {"LIQUID_FVF_RB_STB", 1.0, 1.0},
    {"LIQUID_FVF_M3_M3", 1.0, 1.0},
    {"LIQUID_SHRINK_FACTOR_STB_RB", 1.0, 1.0},
    {"LIQUID_SHRINK_FACTOR_M3_M3", 1.0, 1.0},
    {"GAS_FVF_RB_MCF", 1.0, 1.0},
    {"GAS_FVF_RCF_SCF", 178.107607, (1e3 / kFt3PerBbl)},
    {"GAS_FVF_RCF_MCF", 0.178107607, (1.0 / kFt3PerBbl)},
    {"GAS_FVF_M3_M3", 178.107607, (1e3 / kFt3PerBbl)},
    {"GAS_SHRINKAGE_FACTOR_MCF_RB", 1.0, 1.0},
    {"GAS_SHRINKAGE_FACTOR_SCF_RCF", 0.00561458332, (kFt3PerBbl / 1e3)},
    {"GAS_SHRINKAGE_FACTOR_MCF_RCF", 5.61458332, kFt3PerBbl},
    {"GAS_SHRINKAGE_FACTOR_M3_M3", 0.00561458332, (kFt3PerBbl / 1e3)},
    {"GAS_LIQUID_RATIO_SCF_STB", 1.0, 1.0},
    {"GAS_LIQUID_RATIO_M3_M3", 5.6145833, kFt3PerBbl},
    {"GAS_LIQUID_RATIO_MSCF_STB", 1000.0, 1000.0},
    {"LIQUID_GAS_RATIO_STB_SCF", 1.0, 1.0},
    {"LIQUID_GAS_RATIO_M3_M3", 0.178107607, (1.0 / kFt3PerBbl)},
    {"LIQUID_GAS_RATIO_STB_MCF", 0.001, 0.001},
    {"MOLE_FRACTION", 1.0, 1.0},
    {"MOLE_PERCENT", 0.01, 0.01},
    {"SCF_TON", 1.0, 1.0},
    {"M3_KG", 32036.9285, (kFt3PerM3 * 2000.0 * 0.45359237)},
    {"M3_TONNE", 32.0369285, (kFt3PerM3 * 2.0 * 0.45359237)},
    {"M3_MG", 32.0369285, (kFt3PerM3 * 2.0 * 0.45359237)},
    {"ML_G", 32.0369285, (kFt3PerM3 * 2.0 * 0.45359237)},
    {"STB_LSTD", 1.0, 1.0},
    {"MSTB_LSTD", 1000.0, 1000.0},
    {"M3_LSTD", 6.2898108, kBblPerM3},
    {"DM3_LSTD", 0.0062898108, (kBblPerM3 / 1e3)},
    {"L_LSTD", 0.0062898108, (kBblPerM3 / 1e3)},
    {"SCF_GSTD", 1.0, 1.0},
    {"MCF_GSTD", 1000.0, 1e3},
    {"MMCF_GSTD", 1000000.0, 1e6},
    {"BCF_GSTD", 1000000000.0, 1e9},
    {"TCF_GSTD", 1000000000000.0, 1e12},
    {"M3_GSTD", 35.314667, kFt3PerM3},
    {"DM3_GSTD", 0.035314667, (kFt3PerM3 / 1e3)},
    {"STB_D_LSTD", 1.0, 1.0},
    {"MSTB_D_LSTD", 1000.0, 1000.0},
    {"M3_D_LSTD", 6.2898108, kBblPerM3},
    {"M3_S_LSTD", 543439.65, (kBblPerM3 * 86400.0)},
    {"DM3_S_LSTD", 543.43965, (kBblPerM3 * 86.4)},
    {"MCF_D_GSTD", 1.0, 1.0},
    {"MMCF_D_GSTD", 1000.0, 1000.0},
    {"M3_D_GSTD", 0.035310734, (kFt3PerM3 / 1e3)},
    {"M3_S_GSTD", 3050.8474, (kFt3PerM3 / 1e3 * 86400.0)},
    {"DM3_S_GSTD", 3.0508474, (kFt3PerM3 / 1e6 * 86400.0)},
    {"S_G_CM3", 1.0, 1.0},
    {"S_KG_M3", 0.001, 0.001},
    {"S_LBM_FT3", 0.016018464, (0.45359237e3 / (30.48 * 30.48 * 30.48))},
    {"MVCONC_KG_M3", 1.0, 1.0},
    {"MVCONC_G_L", 1.0, 1.0},
    {"MVCONC_LBM_BBL", 2.85301, (0.45359237 * kBblPerM3)},
    {"MVCONC_G_USGAL", 0.264172, (1e-3 * kGalPerM3)},
    {"MVCONC_G_UKGAL", 0.2199692, (1.0 / 4.54609)},
    {"MVCONC_MG_L", 0.001, 0.001},
    {"SCF_D_PSI2", 1.0, 1.0},
    {"MSCF_D_PSI2", 1000.0, 1000.0},
    {"MMSCF_D_PSI2", 1000000.0, 1e6},
    {"M3_S_PA2", 145045920.0, (kFt3PerM3 * 86400.0 / (kPsiPerPa * kPsiPerPa * 1e6))},
    {"M3_D_KPA2", 1678.7723, (kFt3PerM3 / (kPsiPerPa * kPsiPerPa * 1e6))},
    {"PUREINCH", 1.0, 1.0},
    {"PURELB", 1.0, 1.0},
    {"F_100FT", 1.0, 1.0},
    {"C_100M", 0.54864, (1.8 / kFtPerM)},
    {"USEC_FT", 1.0, 1.0},
    {"USEC_M", 0.3048, 0.3048},
    {"OHMM", 1.0, 1.0},
    {"STROKE_PER_MIN", 1.0, 1.0},
    {"SEC_PER_STROKE", 60.0, 60.0},
};

// Units whose catalogue factor is deliberately not the table's number: "$/gal" and "cents/gal"
// had a digit slip (7.485192 for 7.4805195), and "kPa-s/kPa" carried the centipoise-per-kPa
// factor; it now matches its text, 1000 times "Pa-s/kPa".
const std::set<std::string> kMended = {"DOLLAR_GAL", "CENT_GAL", "KPAS_KPA"};

// Units whose factor differs from the exact definition on purpose, and by how much at most:
// horsepower is 746 W (electrical hp, 0.04 % above mechanical), a slug is 32.17 lb, standard
// gas rates use 28.32 m^3 per Mscf, and the psi of 6894.747 Pa, squared, exceeds 2e-6.
struct Deviation {
    // Must match a FactorRow key by text. An entry that matches no row is not reported; it simply
    // has no effect.
    const char* key;
    // A fraction of the exact value, not a percentage: 5e-4 means 0.05 %. The bound is strict.
    double maxRelative;
};
const Deviation kOnPurpose[] = {
    {"KW", 5e-4},        {"DOLLAR_KW", 5e-4}, {"CENT_KW", 5e-4},    {"SLUGFT2", 2e-4},
    {"M3_D_GSTD", 2e-4}, {"M3_S_GSTD", 2e-4}, {"DM3_S_GSTD", 2e-4}, {"M3_S_PA2", 4e-6},
    {"M3_D_KPA2", 4e-6},
};

// The second argument is the reference, so callers pass the exact value there. It must not be
// zero, which holds for the rows of kFactors. Dividing by it lets one tolerance serve factors from
// 1e-12 up to 1e15.
double Relative(double a, double b) { return std::fabs(a - b) / std::fabs(b); }

// GoogleTest builds a new fixture object for each test, so no test here sees changes another made
// to the catalogue.
class UnitFactorTest : public ::testing::Test {
protected:
    // Runs before each test body. The manager comes out of its constructor without this step
    // having filled it, so both registrations are made here explicitly.
    void SetUp() override
    {
        // Units go in before categories, since a category refers to one of the catalogue's units
        // as its current unit.
        m_units.RegisterUnits();
        m_units.RegisterCategories();
    }
    // Held by value, so the catalogue and the unit pointers obtained from it last exactly as long
    // as the test's fixture.
    CUnitsManager m_units;
};

// psi = lbf / in^2, and the cubic-foot barrel: the fixture's factors agree with their definitions.
constexpr bool Near(double a, double b, double tolerance) { return a - b < tolerance && b - a < tolerance; }
// Checked at compile time, so a mistyped digit in either literal stops the build before a test
// runs. Near subtracts in both directions because std::fabs cannot be relied on in constant
// expressions before C++23. The tolerance is absolute: 1e-9 Pa on a value near 6895.
static_assert(Near(4.4482216152605 / (0.0254 * 0.0254), 6894.757293168, 1e-9));
// Compares the constant built from 42 and 231 with the written-out decimal 5.61458333, which many
// barrel rows depend on.
static_assert(Near(kFt3PerBbl, 5.6145833333333333, 1e-12));

// Three checks work together: the keys are distinct, each is found in the catalogue, and the
// counts agree. From that it follows that exactly three catalogue units have no row here, so a
// unit added to the catalogue without a row makes this test fail.
TEST_F(UnitFactorTest, EveryLinearUnitIsListed)
{
    // Holds std::string rather than the rows' const char*, so duplicates are recognised by their
    // text and not by their address.
    std::set<std::string> listed;
    for (const FactorRow& row : kFactors) {
        // insert reports false in second when the key was already there. Without this check a
        // doubled row would only show up as a wrong total, with no hint of which key caused it.
        EXPECT_TRUE(listed.insert(row.key).second) << row.key;
        // EXPECT rather than ASSERT, so one run names each missing key; nothing is dereferenced
        // here that would require stopping.
        EXPECT_NE(m_units.FindUnit(row.key), nullptr) << row.key;
    }
    // The 3 stands for the units converted by formula, F, C and DEGAPI. With 335 units in the
    // catalogue the table must have 332 distinct keys.
    EXPECT_EQ(listed.size() + 3, m_units.GetUnitCount());
}

// Guards the catalogue against silent edits of its digits. It says nothing about whether a number
// is right; that is left to the comparison with the exact definitions.
TEST_F(UnitFactorTest, FactorsAreTheTableNumbers)
{
    // Covers the whole table, with the expectation inverted for the few keys in kMended.
    for (const FactorRow& row : kFactors) {
        const CUnits* unit = m_units.FindUnit(row.key);
        // Must be an ASSERT because the pointer is dereferenced next. It leaves the test at the
        // first missing key, so later rows go unchecked in that run; EveryLinearUnitIsListed gives
        // the full list.
        ASSERT_NE(unit, nullptr) << row.key;
        // For these keys it is only required that the factor differs from the table's number. What
        // the factor should be instead is settled by FactorsMatchExactDefinitions and
        // MendedFactors.
        if (kMended.count(row.key))
            EXPECT_NE(unit->GetFactor(), row.tableFactor) << row.key;
        else
            EXPECT_EQ(unit->GetFactor(), row.tableFactor) << row.key;
    }
}

// Works out each factor's relative distance from the exact value and applies one of two rules:
// ordinary units must lie within 2e-6, units in kOnPurpose must lie between 2e-6 and their own
// bound.
TEST_F(UnitFactorTest, FactorsMatchExactDefinitions)
{
    for (const FactorRow& row : kFactors) {
        const CUnits* unit = m_units.FindUnit(row.key);
        ASSERT_NE(unit, nullptr) << row.key;
        // The exact value goes second, as the divisor. For PSI-based units such as KPA this gives
        // about 1.5e-6.
        const double relative = Relative(unit->GetFactor(), row.exact);
        // Stays null for a unit without an entry in kOnPurpose, and that null is what selects the
        // strict rule below.
        const Deviation* deviation = nullptr;
        // A linear search is enough for nine entries. One side of the comparison is turned into a
        // std::string so that the characters are compared; two const char* would compare
        // addresses.
        for (const Deviation& d : kOnPurpose)
            if (row.key == std::string(d.key))
                deviation = &d;
        // The lower bound keeps the list honest: if a factor is brought to its exact value, its
        // entry fails here until it is removed from kOnPurpose.
        if (deviation) {
            // Listed deviations must really deviate, and only by the size they are known for.
            EXPECT_GT(relative, 2e-6) << row.key;
            // For KW the distance is 4.0e-4 against a bound of 5e-4, so the factor has room for
            // rounding but not for a different horsepower.
            EXPECT_LT(relative, deviation->maxRelative) << row.key;
        } else {
            // The limit of 2e-6 is set by the least precise entries: 1.97e-6 for PERM_M2 and about
            // 1.5e-6 for the pressure units. Both numbers are printed, since the key alone would
            // not show which side is off.
            EXPECT_LE(relative, 2e-6) << row.key << " factor " << unit->GetFactor()
                                      << " exact " << row.exact;
        }
    }
}

// Checks the values through ConvertByKey, so the lookup and the conversion take part and not only
// the stored factor.
TEST_F(UnitFactorTest, MendedFactors)
{
    // A dollar per gallon is 1728 / 231 = 7.4805195 dollars per cubic foot, the family's base. The
    // tolerance of 1e-6 accepts a factor rounded to seven decimals but not 7.485192, which is
    // 0.0047 away.
    EXPECT_NEAR(m_units.ConvertByKey(1.0, "DOLLAR_GAL", "DOLLAR_FT3"), 1728.0 / 231.0, 1e-6);
    // The pressure part is the same in both units and cancels, so the ratio is 1000 whichever
    // number of pascals to the psi the catalogue uses.
    EXPECT_DOUBLE_EQ(m_units.ConvertByKey(1.0, "KPAS_KPA", "PAS_KPA"), 1000.0);
}

} // namespace
