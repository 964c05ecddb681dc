#include "welldata/WellDataEntries.h"

#include "framework/datainfo/CDataInfo.h"
#include "welldata/CWellDataDO_Mgr.h"

namespace {

using V = WellDataEntry::Value;
constexpr V kNumber = WellDataEntry::kNumber;
constexpr V kInteger = WellDataEntry::kInteger;
constexpr V kText = WellDataEntry::kText;
constexpr V kNumber8 = WellDataEntry::kNumber8;
constexpr V kTextList8 = WellDataEntry::kTextList8;
constexpr int kError = WellDataEntry::kError;
constexpr int kWarning = WellDataEntry::kWarning;

// A range as (has range, minimum, maximum, flags).
#define R(lo, hi, flags) true, lo, hi, flags
#define kNoRange false, 0.0, 0.0, 0
// The key names the manager's member and the data object alike.
#define E(key, caption, value, unit, category, range, format, listed) \
    {&CWellDataDO_Mgr::key, #key, caption, value, unit, category, range, format, listed}

// General
const WellDataEntry kGeneral[] = {
    E(WELLID, "Well ID", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(WELLNAME, "Well", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(CONAME, "Company", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(ENGINEER, "Operator", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(LEASE, "Lease Name", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(ELEVATION, "Elevation", kNumber, "FT", "WELL_DEPTH", kNoRange, nullptr, true),
    E(ARTLIFTTYPE, "Production Method", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(GENCMNT, "Comment", kText, nullptr, nullptr, kNoRange, nullptr, true),
};

// Tubulars, pump, rods and plunger
const WellDataEntry kWellbore[] = {
    E(m_pdoTbgOD, "Tubing OD", kNumber, "IN", "DIAMETER", R(0, 100, kWarning), nullptr, true),
    E(m_pdTbgWeight, "Tubing Weight", kNumber, "LB_FT", "LB_FT", R(0, 150, kWarning), nullptr, false),
    E(m_pdoTbgID, "Tubing ID", kNumber, "IN", "DIAMETER", R(0, 100, kWarning), nullptr, false),
    E(m_pdoCsgOD, "Casing OD", kNumber, "IN", "DIAMETER", R(0, 40, kWarning), nullptr, true),
    E(m_pdoCsgWeight, "Casing Weight", kNumber, "LB_FT", "LB_FT", R(0, 150, kWarning), nullptr, false),
    E(m_pdoCsgID, "Casing ID", kNumber, "IN", "DIAMETER", R(0, 100, kWarning), nullptr, false),
    E(m_pdoAvgJointLength, "Average Joint Length", kNumber, "FT", "LONG_LENGTH_V2", R(0, 1000, kError), nullptr, true),
    E(m_pdoKellyBushing, "Kelly Bushing", kNumber, "FT", "LONG_LENGTH", R(-1000, 1000, kError), nullptr, true),
    E(m_pdoAnchorDepth, "Anchor Depth", kNumber, "FT", "WELL_DEPTH", R(0, 55000, kError), nullptr, true),
    E(m_pdoPlungerDia, "Plunger Diameter", kNumber, "IN", "DIAMETER", R(0, 20, kError), nullptr, true),
    E(m_pdoPumpDepth, "Pump Intake Depth", kNumber, "FT", "WELL_DEPTH", R(0, 55000, kError), nullptr, true),
    E(m_pdoPumpDepthTVD, "Pump Intake Depth TVD", kNumber, "FT", "WELL_DEPTH", kNoRange, nullptr, true),
    E(m_pdoPolishRodDia, "Polished Rod Diameter", kNumber, "IN", "DIAMETER", R(0, 10, kError), nullptr, true),
    E(m_pdoRodLength, "Rod Length", kNumber8, "FT", "LONG_LENGTH", R(0, 55000, kError), nullptr, true),
    E(m_pdoRodDia, "Rod Diameter", kNumber8, "IN", "DIAMETER", R(0, 10, kError), nullptr, true),
    E(m_pdoRodType, "Rod Type", kTextList8, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoRodWeight, "Rod Weight", kNumber8, "LB", "LB", R(0, 100000, kError), "%.1f", false),
    E(m_pdoDampUp, "Damp Up", kNumber, nullptr, nullptr, kNoRange, "%.3f", true),
    E(m_pdoDampDown, "Damp Down", kNumber, nullptr, nullptr, kNoRange, "%.3f", true),
    E(m_pdoPackerDepth, "m_pdoPackerDepth", kNumber, "FT", "LONG_LENGTH", kNoRange, nullptr, false),
    E(m_pdoSNDepth, "m_pdoSNDepth", kNumber, "FT", "LONG_LENGTH", kNoRange, nullptr, false),
    E(m_pdoTubingRoughness, "m_pdoTubingRoughness", kText, nullptr, nullptr, kNoRange, nullptr, false),
    E(m_pdoPlungerMFR, "m_pdoPlungerMFR", kText, nullptr, nullptr, kNoRange, nullptr, false),
    E(m_pdoPlungerType, "m_pdoPlungerType", kText, nullptr, nullptr, kNoRange, nullptr, false),
    E(m_pdoPlungerOD, "m_pdoPlungerOD", kNumber, "IN", "DIAMETER", kNoRange, nullptr, false),
    E(m_pdoPlungerWeight, "m_pdoPlungerWeight", kNumber, "LB", "LB", kNoRange, nullptr, false),
    E(m_pdoPlungerInstallDate, "m_pdoPlungerInstallDate", kText, nullptr, nullptr, kNoRange, nullptr, false),
    E(m_pdoPlungerSV, "m_pdoPlungerSV", kInteger, nullptr, nullptr, kNoRange, nullptr, false),
    E(m_pdoPlungerStandingValeDesc, "m_pdoPlungerStandingValeDesc", kText, nullptr, nullptr, kNoRange, nullptr, false),
};

// Conditions
const WellDataEntry kConditions[] = {
    E(m_pdoStaticBHP, "Static BHP", kNumber, "PSIA", "PRESSURE_G_A", R(-14.7, 14000, kError), nullptr, true),
    E(m_pdoStaticBHPMethod, "Static BHP Method", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoStaticBHPDate, "Static BHP Date", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoProducingBHP, "Producing BHP", kNumber, "PSIA", "PRESSURE_G_A", R(-14.7, 14000, kError), "%.1f", true),
    E(m_pdoProducingBHPMethod, "Producing BHP Method", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoProducingBHPDate, "Producing BHP Date", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoDatumDepth, "Formation Depth", kNumber, "FT", "WELL_DEPTH", R(0, 55000, kError), nullptr, true),
    E(m_pdoDatumDepthTVD, "Formation Depth TVD", kNumber, "FT", "WELL_DEPTH", kNoRange, nullptr, true),
    E(m_pdoProducingIntervalTop, "Producing Interval Top", kNumber, "FT", "WELL_DEPTH", R(0, 55000, kError), nullptr, true),
    E(m_pdoProducingIntervalBottom, "Producing Interval Bottom", kNumber, "FT", "WELL_DEPTH", R(0, 55000, kError), nullptr, true),
    E(m_pdoBOPD, "Oil Production", kNumber, "BBL_D", "BBL_D", R(0, 50000, kError), nullptr, true),
    E(m_pdoBWPD, "Water Production", kNumber, "BBL_D", "BBL_D", R(0, 50000, kError), nullptr, true),
    E(m_pdoMCF, "Gas Production", kNumber, "MCF_D", "DELIQ_GAS_RATE", R(0, 50000, kError), nullptr, true),
    E(m_pdoProductionDate, "Production Date", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoSurfaceTemp, "Surface Temperature", kNumber, "F", "F", R(0, 1000, kError), nullptr, true),
    E(m_pdoBHTemp, "Bottomhole Temperature", kNumber, "F", "F", R(0, 1500, kError), nullptr, true),
    E(m_pdoTbgPressure, "Tubing Pressure", kNumber, "PSIG", "PRESSURE_G_A", R(-14.7, 14000, kError), "%.1f", true),
    E(m_pdoCsgPressure, "Casing Pressure", kNumber, "PSIG", "PRESSURE_G_A", R(-14.7, 14000, kError), "%.1f", true),
    E(m_pdoDeltaPressure, "Change in Pressure", kNumber, "PSI", "PRESSURE", R(-15, 14000, kError), "%.1f", true),
    E(m_pdoDeltaTime, "Over Change in Time", kNumber, "MIN", "MIN", R(0, 14000, kError), "%.2f", true),
    E(m_pdoOilAPI, "Oil API", kNumber, "DEGAPI", "DEGAPI", R(1, 70, kError), nullptr, true),
    E(m_pdoSG_Water, "Water Specific Gravity", kNumber, "SGH2O", "SGH2O", R(0.01, 1.8, kError), nullptr, true),
    E(m_pdoSG_Gas, "Gas Specific Gravity", kNumber, "SGAIR", "SGAIR", R(0.01, 1.8, kError), nullptr, true),
    E(m_pdoUserEnteredSG, "Method Selection", kInteger, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoUserTbgGrdntMthd, "User Enter Tubing Gradient Mehtod", kNumber, "PSI_FT", "PSI_FT", R(0, 1, kError), "%.3f", false),
    E(m_pdoStandardPress, "Standard Pressure", kNumber, "PSIA", "PSIA", kNoRange, nullptr, false),
    E(m_pdoStandardTemp, "Standard Temp", kNumber, "F", "F", kNoRange, nullptr, false),
};

// Surface unit, prime mover, compressor, flow line and plunger controller
const WellDataEntry kSurface[] = {
    E(m_pdoWeightOfCounterBalance, "Weight Of Counter Weights", kNumber, "LB", "LB", kNoRange, nullptr, true),
    E(m_pdoGearboxRating, "Gearbox Rating", kNumber, "INLB", "INLB", kNoRange, nullptr, true),
    E(m_pdoMFG, "Manufacturer", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoClass, "Unit Class", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoAPI, "Unit API Number", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoMeasuredStrokeLength, "Measured Stroke Length", kNumber, "IN", "SHORT_LENTGH", kNoRange, nullptr, true),
    E(m_pdoRotation, "Rotation", kInteger, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoCounterBalAt90, "Counter Balance Effect (Weights Level)", kNumber, "KLB", "KLB", kNoRange, nullptr, true),
    E(m_pdoCBEMethod, "CBE Method", kInteger, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoNetTorqueCalcOpt, "Torque Calc Opt", kInteger, nullptr, nullptr, kNoRange, nullptr, true),
    E(CBM, "CBM", kNumber, "INLB", "KINLB", kNoRange, nullptr, true),
    E(m_pdoMotorType, "Motor Type", kInteger, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoMotorRating, "Rated HP", kNumber, "HP", "HP", R(0.25, 400, kError), nullptr, true),
    E(m_pdoRunTime, "Run Time", kNumber, "HR_DAY", "HR_DAY", R(0.01, 24.00001, kError), nullptr, true),
    E(m_pdoMotorComment, "MFG/Comment", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoFullLoadAmps, "Rated Full Load AMPS", kNumber, nullptr, nullptr, R(0.5, 200, kError), nullptr, true),
    E(m_pdoRatedRPM, "Rated Full Load RPM", kNumber, nullptr, nullptr, R(300, 1800, kError), nullptr, true),
    E(m_pdoSynchronousRPM, "Synchronous RPM", kNumber, nullptr, nullptr, R(300, 1800, kError), nullptr, true),
    E(m_pdoVoltage, "Voltage", kNumber, nullptr, nullptr, R(100, 1000, kError), nullptr, true),
    E(m_pdoPowerCostConsumption, "Power Consumption", kNumber, nullptr, nullptr, R(0, 100, kError), nullptr, true),
    E(m_pdoPowerCostDemand, "Power Demand", kNumber, "DOLLAR_KW", "DOLLAR_KW", R(0, 100, kError), nullptr, true),
    E(m_pdoHerz, "Hertz", kInteger, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoPhase, "Phase", kInteger, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoCrankNo1, "Cranks", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoPowerRating, "Power Rating", kNumber, "HP", "HP", kNoRange, nullptr, false),
    E(m_pdoDischargePressure, "Discharge Pressure", kNumber, "PSIG", "PRESSURE_G_A", kNoRange, nullptr, false),
    E(m_pdoSalesLinePressure, "Sales Line Pressure", kNumber, "PSIG", "PRESSURE_G_A", kNoRange, nullptr, false),
    E(m_pdoCapacity, "Capacity", kNumber, "MCF_D", "MCF_D", kNoRange, nullptr, false),
    E(m_pdoSuctionPressure, "Suction Pressure", kNumber, "PSIG", "PRESSURE_G_A", kNoRange, nullptr, false),
    E(m_pdoCompressorMfg, "Compressor Manuf", kText, nullptr, nullptr, kNoRange, nullptr, false),
    E(m_pdoFlowLineOD, "Flow Line OD", kNumber, "IN", "DIAMETER", kNoRange, nullptr, false),
    E(m_pdoFlowLineID, "Flow Line ID", kNumber, "IN", "DIAMETER", kNoRange, nullptr, false),
    E(m_pdoFlowLineLength, "Flow Line Length", kNumber, "FT", "LONG_LENGTH", kNoRange, nullptr, false),
    E(m_pdoFlowLineElevationChange, "Elevation Change", kNumber, "FT", "LONG_LENGTH", kNoRange, nullptr, false),
    E(m_pdoFlowLineInletPressure, "Inlet Pressure", kNumber, "PSIG", "PRESSURE_G_A", kNoRange, nullptr, false),
    E(m_pdoFlowLineMaterial, "Flow Line Material", kText, nullptr, nullptr, kNoRange, nullptr, false),
    E(m_pdoPLCtrlMfg, "Plunger Controller Manuf", kText, nullptr, nullptr, kNoRange, nullptr, false),
    E(m_pdoPLCtrlType, "Plunger Controller Type", kText, nullptr, nullptr, kNoRange, nullptr, false),
    E(m_pdoUnloading, "Unloading", kNumber, "MIN", "MIN", kNoRange, nullptr, false),
    E(m_pdoAfterflow, "Afterflow", kNumber, "MIN", "MIN", kNoRange, nullptr, false),
    E(m_pdoShut_In, "Shut-In", kNumber, "MIN", "MIN", kNoRange, nullptr, false),
    E(m_pdoPLVelUnloading, "Plunger Unloading Velocity", kNumber, "FT_MIN", "VELOCITY", kNoRange, nullptr, false),
    E(m_pdoTubMinPressure, "Tubing Min Pressure", kNumber, "PSIG", "PRESSURE_G_A", kNoRange, nullptr, false),
    E(m_pdoTubMaxPressure, "Tubing Max Pressure", kNumber, "PSIG", "PRESSURE_G_A", kNoRange, nullptr, false),
    E(m_pdoCasMinPressure, "Casing Min Pressure", kNumber, "PSIG", "PRESSURE_G_A", kNoRange, nullptr, false),
    E(m_pdoCasMaxPressure, "Casing Max Pressure", kNumber, "PSIG", "PRESSURE_G_A", kNoRange, nullptr, false),
};

// Reservoir (pressure transient data)
const WellDataEntry kReservoir[] = {
    E(m_pdoOilBo, "Oil (Bo)", kNumber, "LIQUID_FVF_RB_STB", "LIQUID_FVF_RB_STB", kNoRange, "%.3f", true),
    E(m_pdoWaterBw, "Water (Bw)", kNumber, "LIQUID_FVF_RB_STB", "LIQUID_FVF_RB_STB", kNoRange, "%.3f", true),
    E(m_pdoGasBg, "Gas (Bg)", kNumber, "GAS_FVF_RB_MCF", "GAS_FVF_RB_MCF", kNoRange, "%.3f", true),
    E(m_pdoOilVisc, "Oil Viscosity", kNumber, "CP", "CP", kNoRange, "%.3f", true),
    E(m_pdoWaterVisc, "Water Viscosity", kNumber, "CP", "CP", kNoRange, "%.3f", true),
    E(m_pdoGasVisc, "Gas Viscosity", kNumber, "CP", "CP", kNoRange, "%.3f", true),
    E(m_pdoNetPay, "Net Pay", kNumber, "FT", "LONG_LENGTH", kNoRange, nullptr, true),
    E(m_pdoWellBoreRadius, "Wellbore Radius", kNumber, "FT", "LONG_LENGTH", kNoRange, nullptr, true),
    E(m_pdoDrainageArea, "Drainage Area", kNumber, "ACRE", "ACRE", kNoRange, "%.2f", true),
    E(m_pdoReservoirPorosity, "Reservoir Porosity", kNumber, "FRACTION", "FRACTION", kNoRange, "%.2f", true),
    E(m_pdoTotalCompressibilty, "Total Compressibilty", kNumber, "ONE_PSI", "ONE_PSI", kNoRange, nullptr, true),
};

// ESP subsurface
const WellDataEntry kSubsurface[] = {
    E(m_pdoSlidingSleeve, "Sliding Sleeve", kNumber, "FT", "LONG_LENGTH", kNoRange, nullptr, true),
    E(m_pdoLinerOD, "Liner OD", kNumber, "IN", "DIAMETER", kNoRange, nullptr, true),
    E(m_pdoTopofLiner, "Top of Liner", kNumber, "FT", "LONG_LENGTH", kNoRange, nullptr, true),
    E(m_pdoPBTD, "PBTD", kNumber, "FT", "LONG_LENGTH", kNoRange, nullptr, true),
    E(m_pdoPumpInstallDate, "Installation Date", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoPIPGage, "PIP Gage", kNumber, "FT", "LONG_LENGTH", kNoRange, nullptr, true),
    E(m_pdoTubingDischargeTemp, "Tubing Discharge Temp", kNumber, "F", "F", kNoRange, nullptr, true),
    E(m_pdoGasSeparatorUsed, "Gas Separator Used", kInteger, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoGasSeparatorType, "Type", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoGasSeparatorLength, "Length", kNumber, "FT", "LONG_LENGTH", kNoRange, nullptr, true),
    E(m_pdoGasSeparatorDepth, "Depth", kNumber, "FT", "LONG_LENGTH", kNoRange, nullptr, true),
    E(m_pdoPumpDesc1, "Top Pump Description", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoPumpDesc2, "Pump 2 Description", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoPumpDesc3, "Pump 3 Description", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoPumpDesc4, "Pump 4 Description", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoPumpDesc5, "Pump 5 Description", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoPumpSerial1, "Top Pump Serial Number", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoPumpSerial2, "Pump 2 Serial Number", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoPumpSerial3, "Pump 3 Serial Number", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoPumpSerial4, "Pump 4 Serial Number", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoPumpSerial5, "Pump 5 Serial Number", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoPumpStageCt1, "Top Pump Stage Count", kInteger, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoPumpStageCt2, "Pump 2 Stage Count", kInteger, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoPumpStageCt3, "Pump 3 Stage Count", kInteger, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoPumpStageCt4, "Pump 4 Stage Count", kInteger, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoPumpStageCt5, "Pump 5 Stage Count", kInteger, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoPumpHousing1, "Top Pump Housing", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoPumpHousing2, "Pump 2 Housing", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoPumpHousing3, "Pump 3 Housing", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoPumpHousing4, "Pump 4 Housing", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoPumpHousing5, "Pump 5 Housing", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoPumpManf1, "Top Pump Manufacturer", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoPumpManf2, "Pump 2 Manufacturer", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoPumpManf3, "Pump 3 Manufacturer", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoPumpManf4, "Pump 4 Manufacturer", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoPumpManf5, "Pump 5 Manufacturer", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoPumpTotalLength, "Total Length of Pump Assembly", kNumber, "FT", "LONG_LENGTH", kNoRange, nullptr, true),
    E(m_pdoShroudUsed, "Shroud Used", kInteger, nullptr, nullptr, kNoRange, nullptr, true),
};

// ESP electric
const WellDataEntry kElectric[] = {
    E(m_pdoControlPanel, "Control Panel", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoVariableFreq, "Variable Frequency", kInteger, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoFrequency, "Frequency", kNumber, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoOverLdSetPoint, "Overload Set Point", kNumber, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoUnderLdSetPoint, "Underload Set Point", kNumber, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoOverVltgSetPoint, "Overvoltage Set Point", kNumber, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoUnderVltgSetPoint, "Undervoltage Set Point", kNumber, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoPumpUpTime, "Pump Up Time", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoMotorManf1, "Top Motor Manufacturer", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoMotorManf2, "Motor 2 Manufacturer", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoMotorManf3, "Motor 3 Manufacturer", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoMotorManf4, "Motor 4 Manufacturer", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoMotorSeries1, "Top Motor Series", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoMotorSeries2, "Motor 2 Series", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoMotorSeries3, "Motor 3 Series", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoMotorSeries4, "Motor 4 Series", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoMotorType1, "Top Motor Type", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoMotorType2, "Motor 2 Type", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoMotorType3, "Motor 3 Type", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoMotorType4, "Motor 4 Type", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoMotorHP1, "Top Motor HP", kNumber, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoMotorHP2, "Motor 2 HP", kNumber, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoMotorHP3, "Motor 3 HP", kNumber, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoMotorHP4, "Motor 4 HP", kNumber, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoMotorV_A1, "Top Motor Volts/Amps", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoMotorV_A2, "Motor 2 Volts/Amps", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoMotorV_A3, "Motor 3 Volts/Amps", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoMotorV_A4, "Motor 4 Volts/Amps", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoMotorLength, "Total Length of Motor Assembly", kNumber, "FT", "LONG_LENGTH", kNoRange, nullptr, true),
    E(m_pdoMotorInstallDate, "Motor Installation Date", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoAInput, "A Input", kNumber, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoBInput, "B Input", kNumber, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoCInput, "C Input", kNumber, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoBAInput, "BA Input", kNumber, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoCBInput, "CB Input", kNumber, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoACInput, "AC Input", kNumber, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoAGnd, "A-Gnd", kNumber, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoBGnd, "B-Gnd", kNumber, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoCGnd, "C-Gnd", kNumber, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoMotorKiolwatt, "Motor Kiolwatt", kNumber, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoMotorPowerFactor, "Motor Power Factor", kNumber, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoMeasurementTime, "Date and Time of Measurement", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoRoundCableType, "Round Cable Type", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoFlatCableType, "Flat Cable Type", kText, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoRoundCableLength, "Round Cable Length", kNumber, "FT", "LONG_LENGTH", kNoRange, nullptr, true),
    E(m_pdoFlatCableLength, "Flat Cable Length", kNumber, "FT", "LONG_LENGTH", kNoRange, nullptr, true),
    E(m_pdoCostPerKWHour, "Cost Per kW-Hour", kNumber, nullptr, nullptr, kNoRange, nullptr, true),
    E(m_pdoCostPerKW, "Cost Per kW", kNumber, nullptr, nullptr, kNoRange, nullptr, true),
};

#undef E
#undef R
#undef kNoRange

} // namespace

int WellDataEntry::TypeCode() const
{
    switch (value) {
    case kNumber:
    case kNumber8: return CDataInfo::kTypeDouble;
    case kInteger: return CDataInfo::kTypeInt;
    case kText: return CDataInfo::kTypeStr;
    case kTextList8: return CDataInfo::kTypeStrArray;
    }
    return CDataInfo::kTypeDouble;
}

std::span<const WellDataEntry> GetWellDataEntries(WellDataPage page)
{
    switch (page) {
    case WellDataPage::kGeneral: return kGeneral;
    case WellDataPage::kWellbore: return kWellbore;
    case WellDataPage::kConditions: return kConditions;
    case WellDataPage::kSurface: return kSurface;
    case WellDataPage::kReservoir: return kReservoir;
    case WellDataPage::kSubsurface: return kSubsurface;
    case WellDataPage::kElectric: return kElectric;
    }
    return {};
}
