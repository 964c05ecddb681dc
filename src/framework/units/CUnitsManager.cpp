/*
 * Builds and serves one catalogue of physical units and named categories. Creation reads a
 * constant table of units and then one of categories, because a category takes its family and
 * first unit from a registered unit. Owning lists hold the objects, and maps beside them find
 * these by key or name through plain pointers. A conversion runs from the source unit to the
 * family's base unit and on to the target, so no table of unit pairs is needed. Gauge units read
 * the atmospheric pressure kept here, so changing it changes their results.
 */
#include "framework/units/CUnitsManager.h"

#include <utility>

namespace {

// The program's one catalogue.
CUnitsManager* g_unitsManager = nullptr;

// One row of the unit table, turned into a CUnits by RegisterUnits. CUnits keeps its own string
// copies of the texts, so no unit points back into the table.
struct UnitRow {
    // Units with the same number share a base unit. A new category takes this number over from its
    // first unit, and SetAllowedUnits compares against it, so a unit filed under the wrong number
    // would be dropped from its category's allowed list.
    int categoryId;
    // Must be unique over the whole table and not just within the family, since NewUnit refuses a
    // key already taken and the row would be lost without notice. A unit that occurs in two
    // families therefore has two keys, such as M3_D in family 12 and M3_D_LSTD in family 67.
    const char* key;
    // Display text, which may repeat: "m^3/m^3" stands for units of several families. Units are
    // therefore looked up by key and not by this text.
    const char* name;  // UTF-8
    // With the linear routine a value is multiplied by this to reach the base unit and divided by
    // it on the way back: 2 yd times 3.0 is 6 ft, and 6 ft divided by 0.083333333 is about 72 in.
    // Gauge units apply it to the part above atmosphere, and the reciprocal routine divides it by
    // the value.
    double factor;
    // One routine serves both directions, which keeps a unit's two formulas side by side. A new
    // formula must handle direction 0 and 1 as inverses, or a value would change on its way to the
    // base unit and back.
    UnitsConversion routine;
};

// Every unit of the program, family by family (the family number is the category id). A
// factor is the number of the family's base units in one unit. Fahrenheit, Celsius and API
// gravity convert by their own formula; their factor is kept for reference only.
constexpr UnitRow kUnits[] = {
    // 0
    {0, "NOUNITS", "  ", 1.0, &LinearConversion},
    // 1: LENGTH
    {1, "FT", "ft", 1.0, &LinearConversion},
    {1, "IN", "in", 0.083333333, &LinearConversion},
    {1, "M", "m", 3.2808399, &LinearConversion},
    {1, "CM", "cm", 0.032808399, &LinearConversion},
    {1, "MM", "mm", 0.0032808399, &LinearConversion},
    {1, "YD", "yd", 3.0, &LinearConversion},
    {1, "MILE", "mile", 5280.0, &LinearConversion},
    {1, "KM", "km", 3280.8399, &LinearConversion},
    // 2: AREA
    {2, "ACRE", "acre", 1.0, &LinearConversion},
    {2, "FT2", "sq ft", 2.2956841e-05, &LinearConversion},
    {2, "M2", "sq m", 0.00024710538, &LinearConversion},
    {2, "MILE2", "sq mile", 640.0, &LinearConversion},
    {2, "CM2", "sq cm", 2.4710538e-08, &LinearConversion},
    {2, "IN2", "sq in", 1.5942251e-07, &LinearConversion},
    {2, "HA", "ha", 2.4710538, &LinearConversion},
    {2, "KM2", "sq km", 247.10538, &LinearConversion},
    // 3: DENSITY
    {3, "G_CM3", "g/cm^3", 1.0, &LinearConversion},
    {3, "KG_M3", "kg/m^3", 0.001, &LinearConversion},
    {3, "LBM_FT3", "lbm/ft^3", 0.016018464, &LinearConversion},
    {3, "DEGAPI", "deg.API", -1.0, &ApiGravityConversion},
    {3, "SGH2O", "Sp.Gr.H2O", 1.0, &LinearConversion},
    // 4: VOLUME
    {4, "FT3", "cu ft", 1.0, &LinearConversion},
    {4, "M3", "cu m", 35.314667, &LinearConversion},
    {4, "GAL", "gal", 0.13368056, &LinearConversion},
    {4, "STB", "STB", 5.6145833, &LinearConversion},
    {4, "BBL", "bbl", 5.6145833, &LinearConversion},
    {4, "DM3", "cu dm", 0.035314667, &LinearConversion},
    {4, "L", "L", 0.035314667, &LinearConversion},
    {4, "MCF", "Mscf", 1000.0, &LinearConversion},
    {4, "MMCF", "MMscf", 1000000.0, &LinearConversion},
    {4, "BCF", "Bscf", 1000000000.0, &LinearConversion},
    {4, "TCF", "Tscf", 1000000000000.0, &LinearConversion},
    // 5: DELTA_TIME
    {5, "HR", "hr", 1.0, &LinearConversion},
    {5, "MIN", "min", 0.016666667, &LinearConversion},
    {5, "SEC", "sec", 0.00027777778, &LinearConversion},
    {5, "DAY", "day", 24.0, &LinearConversion},
    {5, "MONTH", "month", 730.0, &LinearConversion},
    {5, "YEAR", "year", 8760.0, &LinearConversion},
    // 6: TEMPERATURE
    {6, "R", "deg R", 1.0, &LinearConversion},
    {6, "F", "deg F", 1.0, &FahrenheitConversion},
    {6, "K", "deg K", 1.8, &LinearConversion},
    {6, "C", "deg C", 1.8, &CelsiusConversion},
    // 7: PRESSURE
    {7, "PSI", "psi", 1.0, &LinearConversion},
    {7, "PA", "Pa", 0.00014503796, &LinearConversion},
    {7, "KPA", "kPa", 0.14503796, &LinearConversion},
    {7, "MPA", "MPa", 145.03796, &LinearConversion},
    {7, "BAR", "bar", 14.503796, &LinearConversion},
    {7, "MBAR", "mbar", 0.014503796, &LinearConversion},
    {7, "KGF_CM2", "kgf/cm^2", 14.2233594, &LinearConversion},
    // 8: GAUGE_PRESSURE
    {8, "PSIA", "psi (a)", 1.0, &LinearConversion},
    {8, "PSI6A", "psi*10^6 (a)", 1000000.0, &LinearConversion},
    {8, "PAA", "Pa (a)", 0.00014503796, &LinearConversion},
    {8, "KPAA", "kPa (a)", 0.14503796, &LinearConversion},
    {8, "MPAA", "MPa (a)", 145.03796, &LinearConversion},
    {8, "BARA", "bar (a)", 14.503796, &LinearConversion},
    {8, "MBARA", "mbar (a)", 0.014503796, &LinearConversion},
    {8, "PSIG", "psi (g)", 1.0, &GaugePressureConversion},
    {8, "PSI6G", "psi*10^6 (g)", 1000000.0, &GaugePressureConversion},
    {8, "PAG", "Pa (g)", 0.00014503796, &GaugePressureConversion},
    {8, "KPAG", "kPa (g)", 0.14503796, &GaugePressureConversion},
    {8, "MPAG", "MPa (g)", 145.03796, &GaugePressureConversion},
    {8, "BARG", "bar (g)", 14.503796, &GaugePressureConversion},
    {8, "MBARG", "mbar (g)", 0.014503796, &GaugePressureConversion},
    // 9: FRACTION
    {9, "FRACTION", "fraction", 1.0, &LinearConversion},
    {9, "PERCENT", "%", 0.01, &LinearConversion},
    // 10
    {10, "TIME_FRACTION", "fraction", 1.0, &LinearConversion},
    {10, "TIME_PERCENT", "%", 0.01, &LinearConversion},
    {10, "HR_DAY", "hr/day", 0.04166666666667, &LinearConversion},
    // 11: PERMEABILITY
    {11, "MD", "md", 1.0, &LinearConversion},
    {11, "MDSI", "mD", 1.0, &LinearConversion},
    {11, "DARCY", "darcy", 1000.0, &LinearConversion},
    {11, "PERM_M2", "sq m", 1013252000000000.0, &LinearConversion},
    {11, "PERM_UM2", "sq um", 1013.252, &LinearConversion},
    // 12: FLOWRATE
    {12, "STB_D", "STB/D", 1.0, &LinearConversion},
    {12, "M3_S", "m^3/s", 543439.65, &LinearConversion},
    {12, "M3_D", "m^3/D", 6.2898108, &LinearConversion},
    {12, "KM3_D", "km^3/D", 6289.8108, &LinearConversion},
    {12, "SCF_D", "scf/D", 0.17810761, &LinearConversion},
    {12, "BPM", "bpm", 1440.0, &LinearConversion},
    {12, "MCF_D", "Mscf/D", 178.10761, &LinearConversion},
    {12, "DM3_S", "dm^3/s", 543.43965, &LinearConversion},
    {12, "L_S", "L/s", 543.43965, &LinearConversion},
    {12, "RB_D", "RB/D", 1.0, &LinearConversion},
    {12, "BBL_D", "BBL/D", 1.0, &LinearConversion},
    // 13: DENSITY_GRADIENT
    {13, "PSI_FT", "psi/ft", 1.0, &LinearConversion},
    {13, "KPA_M", "kPa/m", 0.044207569, &LinearConversion},
    {13, "PSI_100FT", "psi/100ft", 0.01, &LinearConversion},
    {13, "PA_M", "Pa/m", 4.4207569e-05, &LinearConversion},
    // 14: VISCOSITY
    {14, "CP", "cp", 1.0, &LinearConversion},
    {14, "PAS", "Pa-s", 1000.0, &LinearConversion},
    {14, "NS_M2", "(N-s)/m^2", 1000.0, &LinearConversion},
    // 15: MASS
    {15, "LB", "lb", 1.0, &LinearConversion},
    {15, "KLB", "Klb", 1000.0, &LinearConversion},
    {15, "KG", "kg", 2.2046226, &LinearConversion},
    {15, "MG", "Mg", 2204.6226, &LinearConversion},
    // 16: POWER
    {16, "HP", "HP", 1.0, &LinearConversion},
    {16, "KW", "KW", 1.3404826, &LinearConversion},
    // 17: FORCE
    {17, "LBF", "lbf", 1.0, &LinearConversion},
    {17, "KLBF", "Klbf", 1000.0, &LinearConversion},
    {17, "CBF", "100lbf", 100.0, &LinearConversion},
    {17, "N", "N", 0.22480928, &LinearConversion},
    {17, "KN", "kN", 224.80928, &LinearConversion},
    // 18: PRODUCTIVITY_INDEX
    {18, "STB_D_PSI", "STB/D/psi", 1.0, &LinearConversion},
    {18, "MCF_D_PSI", "Mscf/D/psi", 178.10761, &LinearConversion},
    {18, "SCF_D_PSI", "scf/D/psi", 0.17810761, &LinearConversion},
    {18, "M3_S_PA", "m^3/s/Pa", 3746878900.0, &LinearConversion},
    {18, "M3_D_KPA", "m^3/D/kPa", 43.366654, &LinearConversion},
    // 19: STORATIVITY
    {19, "BBL_PSI", "bbl/psi", 1.0, &LinearConversion},
    {19, "FT3_PSI", "ft^3/psi", 0.17810761, &LinearConversion},
    {19, "M3_KPA", "m^3/kPa", 43.366654, &LinearConversion},
    // 20: COMPRESSIBILITY
    {20, "ONE_PSI", "1/psi", 1.0, &LinearConversion},
    {20, "ONE_PSI_E6", "1/psi E-6", 1e-06, &LinearConversion},
    {20, "ONE_PA", "1/Pa", 6894.747, &LinearConversion},
    {20, "ONE_KPA", "1/kPa", 6.894747, &LinearConversion},
    // 21: PERMEABILITY_THICKNESS
    {21, "MDFT", "md-ft", 1.0, &LinearConversion},
    {21, "MDM", "mD-m", 3.2808399, &LinearConversion},
    {21, "M2M", "m^2-m", 3324311000000000.0, &LinearConversion},
    {21, "UM2M", "um^2-m", 3324.311, &LinearConversion},
    // 22: FRACTURE_TOUGHNESS
    {22, "LB_IN15", "lb/in^1.5", 1.0, &LinearConversion},
    {22, "PSIIN5", "psi-in^.5", 1.0, &LinearConversion},
    {22, "PAM5", "Pa-m^.5", 0.00091004907, &LinearConversion},
    // 23: FLUID_LOSS_COEFF
    {23, "FT_MIN5", "ft/min^.5", 1.0, &LinearConversion},
    {23, "M_MIN5", "m/min^.5", 3.2808399, &LinearConversion},
    // 24: SPURT_LOSS_COEFF
    {24, "GAL_FT2", "gal/ft^2", 1.0, &LinearConversion},
    {24, "M3_M2", "m^3/m^2", 24.542349, &LinearConversion},
    // 25: VOLUME_RATIO
    {25, "STB_STB", "STB/STB", 1.0, &LinearConversion},
    {25, "M3_M3", "m^3/m^3", 1.0, &LinearConversion},
    // 26: PROPANT_CONCENTRATION
    {26, "LB_FT2", "lb/ft^2", 1.0, &LinearConversion},
    {26, "KLB_FT2", "Klb/ft^2", 1000.0, &LinearConversion},
    {26, "G_M2", "g/m^2", 0.00020481614, &LinearConversion},
    {26, "KG_M2", "kg/m^2", 0.20481614, &LinearConversion},
    // 27: MASS_CONCENTRATION
    {27, "WTPCT", "weight%", 1.0, &LinearConversion},
    {27, "PPM", "ppm", 0.0001, &LinearConversion},
    {27, "PPB", "ppb", 1e-07, &LinearConversion},
    {27, "KG_KG", "kg/kg", 100.0, &LinearConversion},
    {27, "G_KG", "g/kg", 0.1, &LinearConversion},
    {27, "MG_KG", "mg/kg", 0.0001, &LinearConversion},
    // 28: ANGLE
    {28, "DEGREE", "degree", 1.0, &LinearConversion},
    {28, "RADIANS", "rad", 57.2957795, &LinearConversion},
    // 29: HYDRAULIC_DIFFUSIVITY
    {29, "FT2_HR", "ft^2/hr", 1.0, &LinearConversion},
    {29, "FT2_SEC", "ft^2/sec", 3600.0, &LinearConversion},
    {29, "MM2_SEC", "mm^2/sec", 0.038750078, &LinearConversion},
    {29, "CM2_SEC", "cm^2/sec", 3.8750078, &LinearConversion},
    {29, "M2_HR", "m^2/hr", 10.76391, &LinearConversion},
    // 30: SEMILOG_SLOPE
    {30, "PSI_CYC", "psi/cycle", 1.0, &LinearConversion},
    {30, "PA_CYC", "Pa/cycle", 0.00014503796, &LinearConversion},
    {30, "KPA_CYC", "kPa/cycle", 0.14503796, &LinearConversion},
    {30, "MPA_CYC", "MPa/cycle", 145.03796, &LinearConversion},
    {30, "BAR_CYC", "bar/cycle", 14.503796, &LinearConversion},
    // 31: PRESSURE_CHANGE_RATE
    {31, "PSI_HR", "psi/hr", 1.0, &LinearConversion},
    {31, "PA_HR", "Pa/hr", 0.00014503796, &LinearConversion},
    {31, "KPA_HR", "kPa/hr", 0.14503796, &LinearConversion},
    {31, "MPA_HR", "MPa/hr", 145.03796, &LinearConversion},
    {31, "BAR_HR", "bar/hr", 14.503796, &LinearConversion},
    // 32: GAS_SPECIFIC_GRAVITY
    {32, "SGAIR", "Sp.Gr.AIR", 1.0, &LinearConversion},
    {32, "MWGAS", "Mole wt.", 0.0345274, &LinearConversion},
    // 33: MR_PLOTTING
    {33, "PSI_STB_D", "psi/STB/D", 1.0, &LinearConversion},
    {33, "PSI_MCF_D", "psi/Mscf/D", 0.0056145833, &LinearConversion},
    {33, "PA_M3_D", "Pa/m^3/D", 2.3059192e-05, &LinearConversion},
    {33, "KPA_M3_D", "kPa/m^3/D", 0.023059192, &LinearConversion},
    {33, "MPA_M3_D", "MPa/m^3/D", 23.059192, &LinearConversion},
    // 34: SEMILOG_SLOPE_2
    {34, "PSI_STB_D_CYC", "psi/STB/D/cycle", 1.0, &LinearConversion},
    {34, "PSI_MCF_D_CYC", "psi/Mscf/D/cycle", 0.0056145833, &LinearConversion},
    {34, "PA_M3_D_CYC", "Pa/m^3/D/cycle", 2.3059192e-05, &LinearConversion},
    {34, "KPA_M3_D_CYC", "kPa/m^3/D/cycle", 0.023059192, &LinearConversion},
    {34, "MPA_M3_D_CYC", "MPa/m^3/D/cycle", 23.059192, &LinearConversion},
    // 35: LINEAR_SLOPE
    {35, "PSI_HR5", "psi/hr^.5", 1.0, &LinearConversion},
    {35, "PA_HR5", "Pa/hr^.5", 0.00014503796, &LinearConversion},
    {35, "KPA_HR5", "kPa/hr^.5", 0.14503796, &LinearConversion},
    {35, "MPA_HR5", "MPa/hr^.5", 145.03796, &LinearConversion},
    // 36: BILINEAR_SLOPE
    {36, "PSI_HR25", "psi/hr^.25", 1.0, &LinearConversion},
    {36, "PA_HR25", "Pa/hr^.25", 0.00014503796, &LinearConversion},
    {36, "KPA_HR25", "kPa/hr^.25", 0.14503796, &LinearConversion},
    {36, "MPA_HR25", "MPa/hr^.25", 145.03796, &LinearConversion},
    // 37: RATE_NORMALIZED_LINEAR_SLOPE
    {37, "PSI_STB_D_HR5", "psi/STB/D/hr^.5", 1.0, &LinearConversion},
    {37, "PSI_MCF_D_HR5", "psi/Mscf/D/hr^.5", 0.0056145833, &LinearConversion},
    {37, "PA_M3_D_HR5", "Pa/m^3/D/hr^.5", 2.3059192e-05, &LinearConversion},
    {37, "KPA_M3_D_HR5", "kPa/m^3/D/hr^.5", 0.023059192, &LinearConversion},
    {37, "MPA_M3_D_HR5", "MPa/m^3/D/hr^.5", 23.059192, &LinearConversion},
    // 38: RATE_NORMALIZED_BILINEAR_SLOPE
    {38, "PSI_STB_D_HR25", "psi/STB/D/hr^.25", 1.0, &LinearConversion},
    {38, "PSI_MCF_D_HR25", "psi/Mscf/D/hr^.25", 0.0056145833, &LinearConversion},
    {38, "PA_M3_D_HR25", "Pa/m^3/D/hr^.25", 2.3059192e-05, &LinearConversion},
    {38, "KPA_M3_D_HR25", "kPa/m^3/D/hr^.25", 0.023059192, &LinearConversion},
    {38, "MPA_M3_D_HR25", "MPa/m^3/D/hr^.25", 23.059192, &LinearConversion},
    // 39: SLURRY_CONCENTRATION
    {39, "PPG", "ppg", 1.0, &LinearConversion},
    {39, "KG_M3C", "kg/m^3", 0.0083454044, &LinearConversion},
    // 40: TRANSM
    {40, "MDFT2", "md-ft^2", 1.0, &LinearConversion},
    {40, "MDM2", "md-m^2", 10.763913, &LinearConversion},
    // 41: SQUARE_ROOT_OF_TIME
    {41, "HR5", "hr^.5", 1.0, &LinearConversion},
    {41, "MIN5", "min^.5", 0.12909945, &LinearConversion},
    {41, "SEC5", "sec^.5", 0.016666667, &LinearConversion},
    {41, "DAY5", "day^.5", 4.8989795, &LinearConversion},
    {41, "MONTH5", "month^.5", 27.01851, &LinearConversion},
    {41, "YEAR5", "year^.5", 93.59487, &LinearConversion},
    // 42: FOURTH_ROOT_OF_TIME
    {42, "HR25", "hr^.25", 1.0, &LinearConversion},
    {42, "MIN25", "min^.25", 0.35930411, &LinearConversion},
    {42, "SEC25", "sec^.25", 0.12909945, &LinearConversion},
    {42, "DAY25", "day^.25", 2.2133638, &LinearConversion},
    {42, "MONTH25", "month^.25", 5.19793, &LinearConversion},
    {42, "YEAR25", "year^.25", 9.67444, &LinearConversion},
    // 43: PSEUDOCONV
    {43, "CP_PSI", "cp/psi", 1.0, &LinearConversion},
    {43, "PAS_KPA", "Pa-s/kPa", 6894.747, &LinearConversion},
    {43, "KPAS_KPA", "kPa-s/kPa", 6894747.0, &LinearConversion},
    // 44: VELOCITY
    {44, "FT_MIN", "ft/min", 1.0, &LinearConversion},
    {44, "FT_S", "ft/s", 60.0, &LinearConversion},
    {44, "FT_HR", "ft/hr", 0.01666666667, &LinearConversion},
    {44, "M_S", "m/s", 196.850394, &LinearConversion},
    {44, "M_MIN", "m/min", 3.2808399, &LinearConversion},
    {44, "M_HR", "m/hr", 0.0546806649, &LinearConversion},
    // 45: ANGULAR_VELOCITY
    {45, "RAD_S", "rad/s", 1.0, &LinearConversion},
    {45, "REV_MIN", "rpm", 0.1047198, &LinearConversion},
    {45, "REV_S", "rps", 6.283185, &LinearConversion},
    {45, "DEG_MIN", "deg/min", 0.000290888209, &LinearConversion},
    // 46: ACCELERATION
    {46, "FT_S2", "ft/s2", 1.0, &LinearConversion},
    {46, "M_S2", "m/s2", 3.2808399, &LinearConversion},
    {46, "CM_S2", "cm/s2", 0.032808399, &LinearConversion},
    // 47: ANGULAR_ACCELERATION
    {47, "RAD_S2", "rad/s2", 1.0, &LinearConversion},
    {47, "RPM_S", "rpm/s", 0.1047198, &LinearConversion},
    // 48: TORQUE
    {48, "FTLB", "ft-lb", 1.0, &LinearConversion},
    {48, "NM", "Nm", 0.737563255, &LinearConversion},
    {48, "KNM", "kNm", 737.563255, &LinearConversion},
    {48, "INLB", "in-lb", 0.0833333333, &LinearConversion},
    {48, "KINLB", "Kin-lb", 83.333333, &LinearConversion},
    // 49: MOMENT_OF_INERTIA
    {49, "LBFT2", "lb ft2", 1.0, &LinearConversion},
    {49, "KLBFT2", "Klb ft2", 1000.0, &LinearConversion},
    {49, "SLUGFT2", "slug ft2", 32.17, &LinearConversion},
    {49, "KGM2", "kg m2", 23.7303602, &LinearConversion},
    // 50: WEIGHT_PER_LENGTH
    {50, "LB_FT", "lb/ft", 1.0, &LinearConversion},
    {50, "KG_M", "kg/m", 0.671968968, &LinearConversion},
    {50, "LB_IN", "lb/in", 12.0, &LinearConversion},
    // 51: STROKES_PER_MINUTE
    {51, "SPM", "spm", 1.0, &LinearConversion},
    {51, "SPS", "sps", 60.0, &LinearConversion},
    // 52: NUMBER_DENSITY
    {52, "NUM_FT", "num/ft", 1.0, &LinearConversion},
    {52, "NUM_IN", "num/in", 12.0, &LinearConversion},
    {52, "NUM_M", "num/m", 0.3048, &LinearConversion},
    {52, "NUM_CM", "num/cm", 30.48, &LinearConversion},
    {52, "NUM_MM", "num/mm", 304.8, &LinearConversion},
    // 53: COST_PER_GAS_VOLUME
    {53, "DOLLAR_FT3", "$/cu ft", 1.0, &LinearConversion},
    {53, "DOLLAR_M3", "$/cu m", 0.02831685, &LinearConversion},
    {53, "DOLLAR_GAL", "$/gal", 7.4805195, &LinearConversion},
    {53, "CENT_GAL", "\xC2\xA2" "/gal", 0.074805195, &LinearConversion},
    {53, "DOLLAR_STB", "$/STB", 0.1781076, &LinearConversion},
    {53, "CENT_STB", "\xC2\xA2" "/STB", 0.001781076, &LinearConversion},
    {53, "DOLLAR_BBL", "$/bbl", 0.1781076, &LinearConversion},
    {53, "CENT_BBL", "\xC2\xA2" "/bbl", 0.001781076, &LinearConversion},
    {53, "DOLLAR_DM3", "$/cu dm", 28.316846, &LinearConversion},
    {53, "DOLLAR_L", "$/L", 28.316846, &LinearConversion},
    {53, "DOLLAR_MCF", "$/Mscf", 0.001, &LinearConversion},
    {53, "DOLLAR_MMCF", "$/MMscf", 1e-06, &LinearConversion},
    {53, "DOLLAR_BCF", "$/Bscf", 1e-09, &LinearConversion},
    {53, "DOLLAR_TCF", "$/Tscf", 1e-12, &LinearConversion},
    // 54: COST_PER_TIME
    {54, "DOLLAR_HR", "$/hr", 1.0, &LinearConversion},
    {54, "DOLLAR_MIN", "$/min", 60.0, &LinearConversion},
    {54, "DOLLAR_SEC", "$/sec", 3600.0, &LinearConversion},
    {54, "DOLLAR_DAY", "$/day", 0.041666667, &LinearConversion},
    {54, "DOLLAR_MONTH", "$/month", 0.001369863, &LinearConversion},
    {54, "DOLLAR_YEAR", "$/year", 0.00011415525, &LinearConversion},
    // 55: COST_PER_POWER
    {55, "DOLLAR_HP", "$/HP", 1.0, &LinearConversion},
    {55, "CENT_KW", "\xC2\xA2" "/KW", 0.0074599999, &LinearConversion},
    {55, "DOLLAR_KW", "$/KW", 0.74599999, &LinearConversion},
    // 56: MONEY
    {56, "DOLLAR", "$", 1.0, &LinearConversion},
    {56, "CENT", "\xC2\xA2", 0.01, &LinearConversion},
    {56, "BRITISHPOUND", "\xC2\xA3", 1.0, &LinearConversion},
    {56, "JAPANYEN", "\xC2\xA5", 1.0, &LinearConversion},
    // 57: LIQUID_FVF
    {57, "LIQUID_FVF_RB_STB", "RB/STB", 1.0, &LinearConversion},
    {57, "LIQUID_FVF_M3_M3", "m^3/m^3", 1.0, &LinearConversion},
    // 58: LIQUID_SHRINKAGE_FACTOR
    {58, "LIQUID_SHRINK_FACTOR_STB_RB", "STB/RB", 1.0, &LinearConversion},
    {58, "LIQUID_SHRINK_FACTOR_M3_M3", "m^3/m^3", 1.0, &LinearConversion},
    // 59: GAS_FVF
    {59, "GAS_FVF_RB_MCF", "RB/Mscf", 1.0, &LinearConversion},
    {59, "GAS_FVF_RCF_SCF", "rcf/scf", 178.107607, &LinearConversion},
    {59, "GAS_FVF_RCF_MCF", "rcf/Mscf", 0.178107607, &LinearConversion},
    {59, "GAS_FVF_M3_M3", "m^3/m^3", 178.107607, &LinearConversion},
    // 60: GAS_SHRINKAGE_FACTOR
    {60, "GAS_SHRINKAGE_FACTOR_MCF_RB", "Mscf/RB", 1.0, &LinearConversion},
    {60, "GAS_SHRINKAGE_FACTOR_SCF_RCF", "scf/rcf", 0.00561458332, &LinearConversion},
    {60, "GAS_SHRINKAGE_FACTOR_MCF_RCF", "Mscf/rcf", 5.61458332, &LinearConversion},
    {60, "GAS_SHRINKAGE_FACTOR_M3_M3", "m^3/m^3", 0.00561458332, &LinearConversion},
    // 61: GAS_LIQUID_RATIO
    {61, "GAS_LIQUID_RATIO_SCF_STB", "scf/STB", 1.0, &LinearConversion},
    {61, "GAS_LIQUID_RATIO_M3_M3", "m^3/m^3", 5.6145833, &LinearConversion},
    {61, "GAS_LIQUID_RATIO_MSCF_STB", "Mscf/STB", 1000.0, &LinearConversion},
    // 62: LIQUID_GAS_RATIO
    {62, "LIQUID_GAS_RATIO_STB_SCF", "STB/scf", 1.0, &LinearConversion},
    {62, "LIQUID_GAS_RATIO_M3_M3", "m^3/m^3", 0.178107607, &LinearConversion},
    {62, "LIQUID_GAS_RATIO_STB_MCF", "STB/Mscf", 0.001, &LinearConversion},
    // 63: COMPONENT_CONCENTRATION
    {63, "MOLE_FRACTION", "mole fraction", 1.0, &LinearConversion},
    {63, "MOLE_PERCENT", "mole %", 0.01, &LinearConversion},
    // 64: ADSORBED_GAS_CONCENTRATION
    {64, "SCF_TON", "scf/ton", 1.0, &LinearConversion},
    {64, "M3_KG", "m^3/kg", 32036.9285, &LinearConversion},
    {64, "M3_TONNE", "m^3/tonne", 32.0369285, &LinearConversion},
    {64, "M3_MG", "m^3/Mg", 32.0369285, &LinearConversion},
    {64, "ML_G", "ml/g", 32.0369285, &LinearConversion},
    // 65
    {65, "STB_LSTD", "STB", 1.0, &LinearConversion},
    {65, "MSTB_LSTD", "MSTB", 1000.0, &LinearConversion},
    {65, "M3_LSTD", "cu m", 6.2898108, &LinearConversion},
    {65, "DM3_LSTD", "cu dm", 0.0062898108, &LinearConversion},
    {65, "L_LSTD", "L", 0.0062898108, &LinearConversion},
    // 66
    {66, "SCF_GSTD", "scf", 1.0, &LinearConversion},
    {66, "MCF_GSTD", "Mscf", 1000.0, &LinearConversion},
    {66, "MMCF_GSTD", "MMscf", 1000000.0, &LinearConversion},
    {66, "BCF_GSTD", "Bscf", 1000000000.0, &LinearConversion},
    {66, "TCF_GSTD", "Tscf", 1000000000000.0, &LinearConversion},
    {66, "M3_GSTD", "cu m", 35.314667, &LinearConversion},
    {66, "DM3_GSTD", "cu dm", 0.035314667, &LinearConversion},
    // 67
    {67, "STB_D_LSTD", "STB/D", 1.0, &LinearConversion},
    {67, "MSTB_D_LSTD", "MSTB/D", 1000.0, &LinearConversion},
    {67, "M3_D_LSTD", "m^3/D", 6.2898108, &LinearConversion},
    {67, "M3_S_LSTD", "m^3/s", 543439.65, &LinearConversion},
    {67, "DM3_S_LSTD", "dm^3/s", 543.43965, &LinearConversion},
    // 68
    {68, "MCF_D_GSTD", "Mscf/D", 1.0, &LinearConversion},
    {68, "MMCF_D_GSTD", "MMscf/D", 1000.0, &LinearConversion},
    {68, "M3_D_GSTD", "m^3/D", 0.035310734, &LinearConversion},
    {68, "M3_S_GSTD", "m^3/s", 3050.8474, &LinearConversion},
    {68, "DM3_S_GSTD", "dm^3/s", 3.0508474, &LinearConversion},
    // 69
    {69, "S_G_CM3", "g/cm^3", 1.0, &LinearConversion},
    {69, "S_KG_M3", "kg/m^3", 0.001, &LinearConversion},
    {69, "S_LBM_FT3", "lbm/ft^3", 0.016018464, &LinearConversion},
    // 70: MASS_VOLUME_CONCENTRATION
    {70, "MVCONC_KG_M3", "kg/m^3", 1.0, &LinearConversion},
    {70, "MVCONC_G_L", "g/L", 1.0, &LinearConversion},
    {70, "MVCONC_LBM_BBL", "lbm/bbl", 2.85301, &LinearConversion},
    {70, "MVCONC_G_USGAL", "g/U.S. gal", 0.264172, &LinearConversion},
    {70, "MVCONC_G_UKGAL", "g/U.K. gal", 0.2199692, &LinearConversion},
    {70, "MVCONC_MG_L", "mg/l", 0.001, &LinearConversion},
    // 71: GAS_DELIVERABILITY
    {71, "SCF_D_PSI2", "scf/D/psi^2", 1.0, &LinearConversion},
    {71, "MSCF_D_PSI2", "Mscf/D/psi^2", 1000.0, &LinearConversion},
    {71, "MMSCF_D_PSI2", "MMscf/D/psi^2", 1000000.0, &LinearConversion},
    {71, "M3_S_PA2", "m^3/s/kpa^2", 145045920.0, &LinearConversion},
    {71, "M3_D_KPA2", "m^3/D/kpa^2", 1678.7723, &LinearConversion},
    // 72
    {72, "PUREINCH", "in", 1.0, &LinearConversion},
    // 73
    {73, "PURELB", "lb", 1.0, &LinearConversion},
    // 74: TEMPERATURE_GRADIENT
    {74, "F_100FT", "deg F/100ft", 1.0, &LinearConversion},
    {74, "C_100M", "deg C/100m", 0.54864, &LinearConversion},
    // 75: LOGGING_VELOCITY
    {75, "USEC_FT", "mu sec/ft", 1.0, &LinearConversion},
    {75, "USEC_M", "mu sec/m", 0.3048, &LinearConversion},
    // 76: LOGGING_RESISTIVITY
    {76, "OHMM", "ohm*m", 1.0, &LinearConversion},
    // 77: PUMP_SPEED
    {77, "STROKE_PER_MIN", "spm", 1.0, &LinearConversion},
    {77, "SEC_PER_STROKE", "sec", 60.0, &ReciprocalConversion},
};

// Ties a category name to its starting unit. The table need not cover each family: the units of
// families 65 to 69, for example, are in the catalogue although no row here names one of them.
struct CategoryRow {
    // The name FindCategory looks for. A repeated name would not make a second category:
    // SetCategoryUnit would take it as a change of unit, so the later row would win.
    const char* name;
    // Must be a key of the unit table, because SetCategoryUnit creates nothing for an unknown key
    // and the category would be missing. It need not be the family's base unit: TEMPERATURE starts
    // in F while its base is R, and MASS_VOLUME_CONCENTRATION starts in MVCONC_MG_L, whose factor
    // is 0.001.
    const char* unitKey;  // the current unit at start
};

// Categories created at start, in this order; the family comes from the unit.
constexpr CategoryRow kCategories[] = {
    {"ACCELERATION", "FT_S2"},
    {"ADSORBED_GAS_CONCENTRATION", "SCF_TON"},
    {"ANGLE", "DEGREE"},
    {"ANGULAR_ACCELERATION", "RAD_S2"},
    {"ANGULAR_VELOCITY", "RAD_S"},
    {"AREA", "ACRE"},
    {"BILINEAR_SLOPE", "PSI_HR25"},
    {"COMPONENT_CONCENTRATION", "MOLE_FRACTION"},
    {"COMPRESSIBILITY", "ONE_PSI"},
    {"COST_PER_GAS_VOLUME", "DOLLAR_FT3"},
    {"COST_PER_TIME", "DOLLAR_HR"},
    {"COST_PER_POWER", "DOLLAR_HP"},
    {"DELTA_TIME", "HR"},
    {"DENSITY", "G_CM3"},
    {"DENSITY_GRADIENT", "PSI_FT"},
    {"FLOWRATE", "STB_D"},
    {"FLUID_LOSS_COEFF", "FT_MIN5"},
    {"FORCE", "LBF"},
    {"FOURTH_ROOT_OF_TIME", "HR25"},
    {"FRACTION", "FRACTION"},
    {"FRACTURE_TOUGHNESS", "LB_IN15"},
    {"GAUGE_PRESSURE", "PSIA"},
    {"GAS_DELIVERABILITY", "SCF_D_PSI2"},
    {"GAS_FVF", "GAS_FVF_RB_MCF"},
    {"GAS_LIQUID_RATIO", "GAS_LIQUID_RATIO_MSCF_STB"},
    {"GAS_SHRINKAGE_FACTOR", "GAS_SHRINKAGE_FACTOR_MCF_RB"},
    {"GAS_SPECIFIC_GRAVITY", "SGAIR"},
    {"HYDRAULIC_DIFFUSIVITY", "FT2_HR"},
    {"LENGTH", "FT"},
    {"LINEAR_SLOPE", "PSI_HR5"},
    {"LIQUID_FVF", "LIQUID_FVF_RB_STB"},
    {"LIQUID_GAS_RATIO", "LIQUID_GAS_RATIO_STB_MCF"},
    {"LIQUID_SHRINKAGE_FACTOR", "LIQUID_SHRINK_FACTOR_STB_RB"},
    {"MASS", "LB"},
    {"MASS_CONCENTRATION", "WTPCT"},
    {"MASS_VOLUME_CONCENTRATION", "MVCONC_MG_L"},
    {"MOMENT_OF_INERTIA", "LBFT2"},
    {"MONEY", "DOLLAR"},
    {"MR_PLOTTING", "PSI_STB_D"},
    {"NUMBER_DENSITY", "NUM_FT"},
    {"PERMEABILITY", "MD"},
    {"PERMEABILITY_THICKNESS", "MDFT"},
    {"POWER", "HP"},
    {"PRODUCTIVITY_INDEX", "MCF_D_PSI"},
    {"PRESSURE", "PSI"},
    {"PRESSURE_CHANGE_RATE", "PSI_HR"},
    {"PROPANT_CONCENTRATION", "LB_FT2"},
    {"PSEUDOCONV", "CP_PSI"},
    {"RATE_NORMALIZED_BILINEAR_SLOPE", "PSI_STB_D_HR25"},
    {"RATE_NORMALIZED_LINEAR_SLOPE", "PSI_STB_D_HR5"},
    {"SEMILOG_SLOPE", "PSI_CYC"},
    {"SEMILOG_SLOPE_2", "PSI_STB_D_CYC"},
    {"SLURRY_CONCENTRATION", "PPG"},
    {"SPURT_LOSS_COEFF", "GAL_FT2"},
    {"SQUARE_ROOT_OF_TIME", "HR5"},
    {"STORATIVITY", "BBL_PSI"},
    {"STROKES_PER_MINUTE", "SPM"},
    {"TEMPERATURE", "F"},
    {"TORQUE", "FTLB"},
    {"TRANSM", "MDFT2"},
    {"VELOCITY", "FT_MIN"},
    {"VISCOSITY", "CP"},
    {"VOLUME", "FT3"},
    {"VOLUME_RATIO", "STB_STB"},
    {"WEIGHT_PER_LENGTH", "LB_FT"},
    {"TEMPERATURE_GRADIENT", "F_100FT"},
    {"LOGGING_VELOCITY", "USEC_FT"},
    {"LOGGING_RESISTIVITY", "OHMM"},
    {"PUMP_SPEED", "STROKE_PER_MIN"},
};

} // namespace

// Does not read the tables: units and categories arrive only when CreateUnitsManager calls the two
// Register methods.
CUnitsManager::CUnitsManager() = default;

// Frees the units and categories, so pointers obtained from FindUnit, FindCategory or the creating
// methods are no longer valid afterwards. That includes the ones a CUnitInfo holds, which does not
// own them.
CUnitsManager::~CUnitsManager()
{
    // Categories point at units: they go first.
    m_categoryMap.clear();
    m_categories.clear();
    // The map goes before the list here too, since its values are plain pointers to the units the
    // list owns.
    m_unitMap.clear();
    m_units.clear();
}

// Makes one unit per table row, in table order, which is also the order in which
// NextUnitOfCategory returns them. A second call would add nothing, because NewUnit refuses keys
// that are already taken.
void CUnitsManager::RegisterUnits()
{
    // Room for the whole table is made up front, on top of what is already stored, so that the
    // loop need not regrow the list or rehash the map along the way.
    m_units.reserve(m_units.size() + std::size(kUnits));
    m_unitMap.reserve(m_unitMap.size() + std::size(kUnits));
    for (const UnitRow& row : kUnits)
        NewUnit(row.categoryId, row.key, row.name, row.factor, row.routine);
    // API gravity falls as density rises: 10 deg.API is 141.5 / 141.5 = 1.0 g/cm^3, while 35
    // deg.API is 141.5 / 166.5, about 0.85. A minimum and maximum in this unit therefore trade
    // places in the base unit. The flag only announces this; the conversion routines do not read
    // it.
    if (CUnits* api = FindUnit("DEGAPI"))
        api->SetReverseOrder(1);
}

// Requires RegisterUnits to have run. On a catalogue that already has these categories, it sets
// their current units back to the table's choice but leaves their allowed lists and formats as
// they are.
void CUnitsManager::RegisterCategories()
{
    // Only a label is set here and nothing is converted; the starting units come from kCategories.
    m_unitSystem = "English";
    m_categories.reserve(m_categories.size() + std::size(kCategories));
    m_categoryMap.reserve(m_categoryMap.size() + std::size(kCategories));
    // The family is not in the row but follows from the unit: FLOWRATE names STB_D, which is in
    // family 12, so the category is created with id 12.
    for (const CategoryRow& row : kCategories)
        SetCategoryUnit(row.name, row.unitKey);
}

// Creates and fills the catalogue on the first call and returns the same object on later ones,
// until DeleteUnitsManager is called. No lock is taken, so the first call must be complete before
// other threads use the catalogue.
CUnitsManager* CUnitsManager::CreateUnitsManager()
{
    if (!g_unitsManager) {
        // The global is set before the tables are read, so GetUnitsManager already returns this
        // object while it is still being filled.
        g_unitsManager = new CUnitsManager;
        g_unitsManager->RegisterUnits();
        g_unitsManager->RegisterCategories();
    }
    return g_unitsManager;
}

// Destroys the catalogue with the units and categories it owns, and does nothing when there is
// none. A later CreateUnitsManager starts again from the tables, so changed current units, allowed
// lists, formats and added units are not carried over.
void CUnitsManager::DeleteUnitsManager()
{
    delete g_unitsManager;
    // Without this reset, CreateUnitsManager would take the freed object for a live one and return
    // it.
    g_unitsManager = nullptr;
}

// Does not create anything: the result is null before the first CreateUnitsManager and after
// DeleteUnitsManager, so callers must be ready for null, as AtmosphereScope is.
CUnitsManager* CUnitsManager::GetUnitsManager() { return g_unitsManager; }

// Searches by key and not by display text, so the unit shown as "psi (g)" is found under PSIG. An
// unknown key gives null, which Convert accepts. The catalogue keeps ownership of the unit, so
// callers must not delete it.
CUnits* CUnitsManager::FindUnit(const std::string& key) const
{
    auto it = m_unitMap.find(key);
    return it == m_unitMap.end() ? nullptr : it->second;
}

// Null means there is no such category. SetCategoryUnit uses that to choose between changing and
// creating, while the setters for allowed units and formats report it as 0.
CUnitsCategory* CUnitsManager::FindCategory(const std::string& name) const
{
    auto it = m_categoryMap.find(name);
    return it == m_categoryMap.end() ? nullptr : it->second;
}

// Adds a unit and indexes it under its key. The first unit under a key stays: a duplicate gets
// null and changes nothing, so pointers that categories already hold remain good. The family
// number is taken as given, and the returned unit belongs to the catalogue.
CUnits* CUnitsManager::NewUnit(int categoryId, const std::string& key, const std::string& name,
                               double factor, UnitsConversion routine)
{
    // A single map operation both tests the key and takes its place. The null is a placeholder
    // that is filled in once the unit exists, so no unit is built for a key that is already taken.
    auto [it, inserted] = m_unitMap.try_emplace(key, nullptr);
    if (!inserted)
        return nullptr;
    // Passing this lets gauge units read the catalogue's atmospheric pressure. The list stores
    // smart pointers and not the units themselves, so a unit keeps its address when the list
    // grows; the plain pointers in the map and in the categories depend on that.
    m_units.push_back(std::make_unique<CUnits>(categoryId, key, name, factor, routine, this));
    it->second = m_units.back().get();
    return it->second;
}

// Switches the current unit of an existing category or creates the category when the name is new.
// After start, the name TEMPERATURE with the key C changes the display unit from deg F to deg C
// and returns the same category object as before. Stored values are not touched.
CUnitsCategory* CUnitsManager::SetCategoryUnit(const std::string& name, const std::string& key)
{
    CUnits* unit = FindUnit(key);
    // The category is changed in place and not replaced, so each CUnitInfo bound to it shows the
    // new unit the next time it is asked. The category's id, allowed list and formats stay as they
    // were.
    if (CUnitsCategory* category = FindCategory(name)) {
        // An unknown key leaves the category without a current unit.
        category->SetUnit(unit);
        return category;
    }
    // A new category gets its family from its unit, so with an unknown key there is nothing to
    // build it from, and the name stays unregistered.
    if (!unit)
        return nullptr;
    // The category receives this so that it can resolve unit keys in SetAllowedUnits and
    // SetFormat. Its allowed list starts empty, which IsAllowed reads as no restriction.
    m_categories.push_back(std::make_unique<CUnitsCategory>(this, name, unit->GetCategoryId(), unit));
    CUnitsCategory* category = m_categories.back().get();
    m_categoryMap.emplace(name, category);
    return category;
}

// Limits the units that may be picked for a category. The result tells only whether the category
// exists: keys that are unknown or of another family are dropped and the call still gives 1. With
// LENGTH in FT, the keys M and PSI leave a list of M and FT.
int CUnitsManager::SetCategoryUnits(const std::string& name, const std::vector<std::string>& keys)
{
    CUnitsCategory* category = FindCategory(name);
    if (!category)
        return 0;
    category->SetAllowedUnits(keys);
    return 1;
}

// Gives 1 only when the category exists, the key names a known unit and the category allows that
// unit; otherwise it gives 0 and an earlier format stays in place. Narrowing the allowed list
// later does not remove formats already stored.
int CUnitsManager::SetCategoryFormat(const std::string& name, const std::string& key,
                                     const std::string& format)
{
    CUnitsCategory* category = FindCategory(name);
    return category ? category->SetFormat(key, format) : 0;
}

void CUnitsManager::SetAtmosphericPressure(double value, const std::string& key)
{
    // The key should name a plain or absolute pressure unit. A gauge key such as PSIG would add
    // the atmosphere already stored to the new value. With an unknown key Convert returns the
    // value as it is, so it is then taken as psi.
    m_atmosphericPressure = Convert(value, FindUnit(key), FindUnit("PSI"));
}

// Remembers the atmospheric pressure in force, so that a caller can change it for a while and have
// it put back. Without a catalogue the standard atmosphere is saved, which comes into use only if
// a catalogue is created before the scope ends.
CUnitsManager::AtmosphereScope::AtmosphereScope()
    : m_saved(GetUnitsManager() ? GetUnitsManager()->GetAtmosphericPressure() : kStandardAtmosphere)
{
}

// Puts the saved pressure back when the scope ends, also when an exception unwinds it, unless
// m_keep is set. Nested scopes end in reverse order, so each one restores the value it found.
CUnitsManager::AtmosphereScope::~AtmosphereScope()
{
    if (!m_keep) {
        // The catalogue is fetched again because it may have been deleted or replaced since the
        // scope began. The saved number is already in psi, so it is written straight to the member
        // without a conversion.
        if (CUnitsManager* units = GetUnitsManager())
            units->m_atmosphericPressure = m_saved;
    }
}

// Both units must share a base unit, which is not checked here. For 100 deg C to deg F, the first
// step gives (100 + 273.15) * 1.8 = 671.67 deg R and the second takes off 459.67, leaving 212.
double CUnitsManager::Convert(double value, const CUnits* from, const CUnits* to)
{
    // With either unit missing, the value comes back unchanged, so data without a unit can take
    // the same path. The result does not show that this happened; a caller who needs to know must
    // check the pointers first.
    if (!from || !to)
        return value;
    // Between two gauge units the atmosphere added by the first step is taken off by the second: 2
    // bar (g) gives 2 * 14.503796 = 29.007592 psi (g) whatever the offset is. From bar (g) to psi
    // (a) the offset stays in the result.
    return to->FromBase(from->ToBase(value));
}

// Looks both keys up on each call, so for a long run of values it is cheaper to find the units
// once and call Convert. An unknown key on either side returns the value unchanged.
double CUnitsManager::ConvertByKey(double value, const std::string& fromKey,
                                   const std::string& toKey) const
{
    return Convert(value, FindUnit(fromKey), FindUnit(toKey));
}

// Walks the units of one family, one per call. Start with position 0, pass the same variable back
// each time and stop once it is 0 again. Use the returned unit before testing the position,
// because the last unit of the catalogue comes back together with 0. For other families the walk
// ends with one extra call that returns null.
CUnits* CUnitsManager::NextUnitOfCategory(UnitPosition& position, int categoryId) const
{
    // NewUnit only appends, so a position stays good between calls, and a unit added during an
    // unfinished walk is still reached.
    const std::size_t count = m_units.size();
    // A position other than 0 is the next index to look at plus one, which leaves 0 free to mean
    // both start and end. In family 1 the first call finds FT at index 1 and stores 3, so the
    // second resumes at index 2 with IN.
    for (std::size_t i = position == 0 ? 0 : position - 1; i < count; ++i) {
        if (m_units[i]->GetCategoryId() == categoryId) {
            // Nothing is left to scan after the last unit of the catalogue, so 0 is stored at
            // once. With just the table's units loaded, that is the case for SEC_PER_STROKE, the
            // last row.
            position = i + 1 < count ? i + 2 : 0;
            return m_units[i].get();
        }
    }
    // No further unit of the family was found, or it has none at all. The reset ends the caller's
    // loop and leaves the variable ready for a new walk.
    position = 0;
    return nullptr;
}
