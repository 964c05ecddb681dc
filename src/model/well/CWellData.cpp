/*
 * Holds one well's record, driven by a table that gives each plain field its key, first version,
 * member and reset value. Init resets from that table and SerializeFields reads or writes in its
 * order, so the table is also the stream layout. The rod string, beam pump, counterweights and
 * wellbore follow the fields in a fixed order, after which RefreshDerived recomputes the weights
 * and vertical depths that depend on them. The getters fall in two groups: some substitute a
 * default for a missing value and leave the record alone, others store the substitute and mark the
 * record as modified.
 */
#include "model/well/CWellData.h"

#include "framework/datainfo/CDataInfo.h"
#include "framework/units/CUnitsManager.h"
#include "framework/NumericArrays.h"
#include "platform/core/archive/CArchive.h"
#include "platform/core/TextUtil.h"

#include <algorithm>
#include <bit>
#include <cmath>

// The layout version is the number Serialize writes itself, not this 1.
IMPLEMENT_SERIAL(CWellData, CObject, 1)

namespace {

// The mark is compared by exact equality, so a field has to hold precisely this value to count as
// missing.
constexpr double kMissing = CDataInfo::kMissingDouble;
// pi as four times the arc tangent of one.
const double kPi = 4.0 * std::atan(1.0);

using Field = CWellData::Field;
using FieldKind = CWellData::FieldKind;

// The helpers D, I, T and B each fill only the member pointer that matches their kind, as Init and
// SerializeFields follow that one pointer by kind without testing it for null.
constexpr Field D(int n, const char* key, uint32_t from, double CWellData::*p, double reset)
{
    return {n, key, FieldKind::Double, from, p, nullptr, nullptr, nullptr, reset, nullptr};
}
// The reset value travels as a double and is cast back in Init.
constexpr Field I(int n, const char* key, uint32_t from, int32_t CWellData::*p, double reset)
{
    return {n, key, FieldKind::Int, from, nullptr, p, nullptr, nullptr, reset, nullptr};
}
constexpr Field T(int n, const char* key, uint32_t from, std::string CWellData::*p, const char* reset)
{
    return {n, key, FieldKind::Text, from, nullptr, nullptr, p, nullptr, 0.0, reset};
}
constexpr Field B(int n, const char* key, uint32_t from, uint8_t CWellData::*p, double reset)
{
    return {n, key, FieldKind::Byte, from, nullptr, nullptr, nullptr, p, reset, nullptr};
}
// An entry without a member pointer or reset value: it only marks a position in the stream, and
// SerializeFields has a case of its own for each such kind.
constexpr Field S(int n, const char* key, FieldKind kind, uint32_t from)
{
    return {n, key, kind, from, nullptr, nullptr, nullptr, nullptr, 0.0, nullptr};
}

// Stream positions 2 to 203 with their first versions and reset values.
const Field kFields[] = {
    D(2, "LoadOffset", 5, &CWellData::m_dLoadOffset, 0),
    T(3, "Status", 0, &CWellData::m_strStatus, "Producing"),
    D(4, "m_pdoStaticBHP", 0, &CWellData::m_pdoStaticBHP, kMissing),
    D(5, "m_pdoProducingBHP", 0, &CWellData::m_pdoProducingBHP, kMissing),
    D(6, "m_pdoDatumDepth", 0, &CWellData::m_pdoDatumDepth, kMissing),
    D(7, "m_pdoProducingIntervalTop", 10, &CWellData::m_pdoProducingIntervalTop, kMissing),
    D(8, "m_pdoProducingIntervalBottom", 10, &CWellData::m_pdoProducingIntervalBottom, kMissing),
    T(9, "m_pdoStaticBHPDate", 3, &CWellData::m_pdoStaticBHPDate, ""),
    T(10, "m_pdoStaticBHPMethod", 3, &CWellData::m_pdoStaticBHPMethod, ""),
    T(11, "m_pdoProducingBHPDate", 3, &CWellData::m_pdoProducingBHPDate, ""),
    T(12, "m_pdoProducingBHPMethod", 3, &CWellData::m_pdoProducingBHPMethod, ""),
    D(13, "m_pdoPlungerDia", 0, &CWellData::m_pdoPlungerDia, kMissing),
    D(14, "m_pdoPolishRodDia", 0, &CWellData::m_pdoPolishRodDia, kMissing),
    D(15, "m_pdoPumpDepth", 0, &CWellData::m_pdoPumpDepth, kMissing),
    I(16, "m_pdoMotorType", 0, &CWellData::m_pdoMotorType, 0),
    D(17, "m_pdoMotorRating", 0, &CWellData::m_pdoMotorRating, kMissing),
    D(18, "m_pdoRunTime", 0, &CWellData::m_pdoRunTime, 24.0),
    T(19, "m_pdoMotorComment", 0, &CWellData::m_pdoMotorComment, ""),
    D(20, "m_pdoFullLoadAmps", 0, &CWellData::m_pdoFullLoadAmps, kMissing),
    D(21, "m_pdoVoltage", 0, &CWellData::m_pdoVoltage, kMissing),
    D(22, "m_pdoPowerCostConsumption", 0, &CWellData::m_pdoPowerCostConsumption, 5.0),
    D(23, "m_pdoPowerCostDemand", 0, &CWellData::m_pdoPowerCostDemand, 8.0),
    D(24, "m_pdoRatedRPM", 0, &CWellData::m_pdoRatedRPM, kMissing),
    D(25, "m_pdoSynchronousRPM", 7, &CWellData::m_pdoSynchronousRPM, 1200.0),
    I(26, "m_pdoHerz", 0, &CWellData::m_pdoHerz, 60),
    I(27, "m_pdoPhase", 0, &CWellData::m_pdoPhase, 3),
    D(28, "m_pdoBOPD", 0, &CWellData::m_pdoBOPD, kMissing),
    D(29, "m_pdoBWPD", 0, &CWellData::m_pdoBWPD, kMissing),
    D(30, "m_pdoMCF", 0, &CWellData::m_pdoMCF, kMissing),
    T(31, "m_pdoProductionDate", 3, &CWellData::m_pdoProductionDate, ""),
    D(32, "m_pdoOilAPI", 0, &CWellData::m_pdoOilAPI, 40.0),
    D(33, "m_pdoSG_Water", 0, &CWellData::m_pdoSG_Water, 1.05),
    D(34, "m_pdoSG_Gas", 3, &CWellData::m_pdoSG_Gas, kMissing),
    I(35, "m_pdoUserEnteredSG", 4, &CWellData::m_pdoUserEnteredSG, 0),
    B(36, "UseGasAnalysisForBHP", 18, &CWellData::m_bUseGasAnalysisForBHP, 0),
    S(37, "GasComposition", FieldKind::GasComposition, 4),
    S(38, "GasImpurities", FieldKind::GasImpurities, 20),
    T(39, "TbgGrdntMthd", 15, &CWellData::m_strTbgGrdntMthd, "Calc"),
    D(40, "m_pdoUserTbgGrdntMthd", 15, &CWellData::m_pdoUserTbgGrdntMthd, kMissing),
    T(41, "WELLID", 9, &CWellData::m_strWellID, ""),
    T(42, "WELLNAME", 0, &CWellData::m_strWellName, ""),
    T(43, "CONAME", 0, &CWellData::m_strCompany, ""),
    T(44, "ENGINEER", 0, &CWellData::m_strEngineer, ""),
    T(45, "LEASE", 0, &CWellData::m_strLease, ""),
    T(46, "GENCMNT", 0, &CWellData::m_strComment, ""),
    T(47, "ARTLIFTTYPE", 2, &CWellData::m_strArtLiftType, "Rod Pump"),
    D(48, "ELEVATION", 0, &CWellData::m_dElevation, 0),
    D(49, "m_pdoSurfaceTemp", 0, &CWellData::m_pdoSurfaceTemp, 70.0),
    D(50, "m_pdoBHTemp", 0, &CWellData::m_pdoBHTemp, 150.0),
    D(51, "AtmosphericPressure", 6, &CWellData::m_dAtmosphericPressure, 14.7),
    D(52, "m_pdoTbgOD", 0, &CWellData::m_pdoTbgOD, kMissing),
    D(53, "m_pdTbgWeight", 11, &CWellData::m_pdTbgWeight, kMissing),
    T(54, "TbgText1", 11, &CWellData::m_strTbgText1, ""),
    T(55, "TbgText2", 11, &CWellData::m_strTbgText2, ""),
    D(56, "m_pdoTbgID", 21, &CWellData::m_pdoTbgID, kMissing),
    I(57, "TubingIdMode", 21, &CWellData::m_nTubingIdMode, 0),
    D(58, "m_pdoCsgOD", 0, &CWellData::m_pdoCsgOD, kMissing),
    D(59, "m_pdoCsgWeight", 11, &CWellData::m_pdoCsgWeight, kMissing),
    T(60, "CsgText1", 11, &CWellData::m_strCsgText1, ""),
    T(61, "CsgText2", 11, &CWellData::m_strCsgText2, ""),
    D(62, "m_pdoCsgID", 21, &CWellData::m_pdoCsgID, kMissing),
    I(63, "CasingIdMode", 21, &CWellData::m_nCasingIdMode, 0),
    D(64, "m_pdoAnchorDepth", 0, &CWellData::m_pdoAnchorDepth, kMissing),
    D(65, "m_pdoKellyBushing", 0, &CWellData::m_pdoKellyBushing, 0),
    D(66, "m_pdoTbgPressure", 0, &CWellData::m_pdoTbgPressure, kMissing),
    D(67, "m_pdoCsgPressure", 0, &CWellData::m_pdoCsgPressure, kMissing),
    D(68, "m_pdoDeltaPressure", 3, &CWellData::m_pdoDeltaPressure, kMissing),
    D(69, "m_pdoDeltaTime", 3, &CWellData::m_pdoDeltaTime, kMissing),
    D(70, "m_pdoAvgJointLength", 0, &CWellData::m_pdoAvgJointLength, 31.7),
    D(71, "m_pdoOilBo", 8, &CWellData::m_pdoOilBo, kMissing),
    D(72, "m_pdoWaterBw", 8, &CWellData::m_pdoWaterBw, kMissing),
    D(73, "m_pdoGasBg", 8, &CWellData::m_pdoGasBg, kMissing),
    D(74, "m_pdoOilVisc", 8, &CWellData::m_pdoOilVisc, kMissing),
    D(75, "m_pdoWaterVisc", 8, &CWellData::m_pdoWaterVisc, kMissing),
    D(76, "m_pdoGasVisc", 8, &CWellData::m_pdoGasVisc, kMissing),
    D(77, "m_pdoNetPay", 8, &CWellData::m_pdoNetPay, kMissing),
    D(78, "m_pdoWellBoreRadius", 8, &CWellData::m_pdoWellBoreRadius, kMissing),
    D(79, "m_pdoDrainageArea", 8, &CWellData::m_pdoDrainageArea, kMissing),
    D(80, "m_pdoReservoirPorosity", 8, &CWellData::m_pdoReservoirPorosity, kMissing),
    D(81, "m_pdoTotalCompressibilty", 8, &CWellData::m_pdoTotalCompressibilty, kMissing),
    S(82, "Placeholder", FieldKind::Placeholder, 14),
    D(83, "m_pdoSlidingSleeve", 14, &CWellData::m_pdoSlidingSleeve, kMissing),
    D(84, "m_pdoLinerOD", 14, &CWellData::m_pdoLinerOD, kMissing),
    D(85, "m_pdoTopofLiner", 14, &CWellData::m_pdoTopofLiner, kMissing),
    D(86, "m_pdoPBTD", 14, &CWellData::m_pdoPBTD, kMissing),
    T(87, "m_pdoPumpInstallDate", 14, &CWellData::m_pdoPumpInstallDate, ""),
    D(88, "m_pdoPIPGage", 14, &CWellData::m_pdoPIPGage, kMissing),
    I(89, "m_pdoGasSeparatorUsed", 14, &CWellData::m_pdoGasSeparatorUsed, 0),
    T(90, "m_pdoGasSeparatorType", 14, &CWellData::m_pdoGasSeparatorType, ""),
    D(91, "m_pdoGasSeparatorLength", 14, &CWellData::m_pdoGasSeparatorLength, kMissing),
    D(92, "m_pdoGasSeparatorDepth", 14, &CWellData::m_pdoGasSeparatorDepth, kMissing),
    D(93, "m_pdoTubingDischargeTemp", 14, &CWellData::m_pdoTubingDischargeTemp, kMissing),
    T(94, "m_pdoPumpDesc1", 14, &CWellData::m_pdoPumpDesc1, ""),
    T(95, "m_pdoPumpDesc2", 14, &CWellData::m_pdoPumpDesc2, ""),
    T(96, "m_pdoPumpDesc3", 14, &CWellData::m_pdoPumpDesc3, ""),
    T(97, "m_pdoPumpDesc4", 14, &CWellData::m_pdoPumpDesc4, ""),
    T(98, "m_pdoPumpDesc5", 14, &CWellData::m_pdoPumpDesc5, ""),
    T(99, "m_pdoPumpSerial1", 14, &CWellData::m_pdoPumpSerial1, ""),
    T(100, "m_pdoPumpSerial2", 14, &CWellData::m_pdoPumpSerial2, ""),
    T(101, "m_pdoPumpSerial3", 14, &CWellData::m_pdoPumpSerial3, ""),
    T(102, "m_pdoPumpSerial4", 14, &CWellData::m_pdoPumpSerial4, ""),
    T(103, "m_pdoPumpSerial5", 14, &CWellData::m_pdoPumpSerial5, ""),
    I(104, "m_pdoPumpStageCt1", 14, &CWellData::m_pdoPumpStageCt1, 0),
    I(105, "m_pdoPumpStageCt2", 14, &CWellData::m_pdoPumpStageCt2, 0),
    I(106, "m_pdoPumpStageCt3", 14, &CWellData::m_pdoPumpStageCt3, 0),
    I(107, "m_pdoPumpStageCt4", 14, &CWellData::m_pdoPumpStageCt4, 0),
    I(108, "m_pdoPumpStageCt5", 14, &CWellData::m_pdoPumpStageCt5, 0),
    T(109, "m_pdoPumpHousing1", 14, &CWellData::m_pdoPumpHousing1, ""),
    T(110, "m_pdoPumpHousing2", 14, &CWellData::m_pdoPumpHousing2, ""),
    T(111, "m_pdoPumpHousing3", 14, &CWellData::m_pdoPumpHousing3, ""),
    T(112, "m_pdoPumpHousing4", 14, &CWellData::m_pdoPumpHousing4, ""),
    T(113, "m_pdoPumpHousing5", 14, &CWellData::m_pdoPumpHousing5, ""),
    T(114, "m_pdoPumpManf1", 14, &CWellData::m_pdoPumpManf1, ""),
    T(115, "m_pdoPumpManf2", 14, &CWellData::m_pdoPumpManf2, ""),
    T(116, "m_pdoPumpManf3", 14, &CWellData::m_pdoPumpManf3, ""),
    T(117, "m_pdoPumpManf4", 14, &CWellData::m_pdoPumpManf4, ""),
    T(118, "m_pdoPumpManf5", 14, &CWellData::m_pdoPumpManf5, ""),
    D(119, "m_pdoPumpTotalLength", 14, &CWellData::m_pdoPumpTotalLength, kMissing),
    I(120, "m_pdoShroudUsed", 14, &CWellData::m_pdoShroudUsed, 0),
    T(121, "m_pdoControlPanel", 14, &CWellData::m_pdoControlPanel, ""),
    I(122, "m_pdoVariableFreq", 14, &CWellData::m_pdoVariableFreq, 0),
    D(123, "m_pdoFrequency", 14, &CWellData::m_pdoFrequency, kMissing),
    D(124, "m_pdoOverLdSetPoint", 14, &CWellData::m_pdoOverLdSetPoint, kMissing),
    D(125, "m_pdoUnderLdSetPoint", 14, &CWellData::m_pdoUnderLdSetPoint, kMissing),
    D(126, "m_pdoOverVltgSetPoint", 14, &CWellData::m_pdoOverVltgSetPoint, kMissing),
    D(127, "m_pdoUnderVltgSetPoint", 14, &CWellData::m_pdoUnderVltgSetPoint, kMissing),
    T(128, "m_pdoPumpUpTime", 14, &CWellData::m_pdoPumpUpTime, ""),
    T(129, "m_pdoMotorManf1", 14, &CWellData::m_pdoMotorManf1, ""),
    T(130, "m_pdoMotorManf2", 14, &CWellData::m_pdoMotorManf2, ""),
    T(131, "m_pdoMotorManf3", 14, &CWellData::m_pdoMotorManf3, ""),
    T(132, "m_pdoMotorManf4", 14, &CWellData::m_pdoMotorManf4, ""),
    T(133, "m_pdoMotorSeries1", 14, &CWellData::m_pdoMotorSeries1, ""),
    T(134, "m_pdoMotorSeries2", 14, &CWellData::m_pdoMotorSeries2, ""),
    T(135, "m_pdoMotorSeries3", 14, &CWellData::m_pdoMotorSeries3, ""),
    T(136, "m_pdoMotorSeries4", 14, &CWellData::m_pdoMotorSeries4, ""),
    T(137, "m_pdoMotorType1", 14, &CWellData::m_pdoMotorType1, ""),
    T(138, "m_pdoMotorType2", 14, &CWellData::m_pdoMotorType2, ""),
    T(139, "m_pdoMotorType3", 14, &CWellData::m_pdoMotorType3, ""),
    T(140, "m_pdoMotorType4", 14, &CWellData::m_pdoMotorType4, ""),
    D(141, "m_pdoMotorHP1", 14, &CWellData::m_pdoMotorHP1, kMissing),
    D(142, "m_pdoMotorHP2", 14, &CWellData::m_pdoMotorHP2, kMissing),
    D(143, "m_pdoMotorHP3", 14, &CWellData::m_pdoMotorHP3, kMissing),
    D(144, "m_pdoMotorHP4", 14, &CWellData::m_pdoMotorHP4, kMissing),
    T(145, "m_pdoMotorV_A1", 14, &CWellData::m_pdoMotorV_A1, ""),
    T(146, "m_pdoMotorV_A2", 14, &CWellData::m_pdoMotorV_A2, ""),
    T(147, "m_pdoMotorV_A3", 14, &CWellData::m_pdoMotorV_A3, ""),
    T(148, "m_pdoMotorV_A4", 14, &CWellData::m_pdoMotorV_A4, ""),
    D(149, "m_pdoMotorLength", 14, &CWellData::m_pdoMotorLength, kMissing),
    T(150, "m_pdoMotorInstallDate", 14, &CWellData::m_pdoMotorInstallDate, ""),
    D(151, "m_pdoAInput", 14, &CWellData::m_pdoAInput, kMissing),
    D(152, "m_pdoBInput", 14, &CWellData::m_pdoBInput, kMissing),
    D(153, "m_pdoCInput", 14, &CWellData::m_pdoCInput, kMissing),
    D(154, "m_pdoBAInput", 14, &CWellData::m_pdoBAInput, kMissing),
    D(155, "m_pdoCBInput", 14, &CWellData::m_pdoCBInput, kMissing),
    D(156, "m_pdoACInput", 14, &CWellData::m_pdoACInput, kMissing),
    D(157, "m_pdoAGnd", 14, &CWellData::m_pdoAGnd, kMissing),
    D(158, "m_pdoBGnd", 14, &CWellData::m_pdoBGnd, kMissing),
    D(159, "m_pdoCGnd", 14, &CWellData::m_pdoCGnd, kMissing),
    T(160, "m_pdoMeasurementTime", 14, &CWellData::m_pdoMeasurementTime, ""),
    D(161, "m_pdoMotorKiolwatt", 14, &CWellData::m_pdoMotorKiolwatt, kMissing),
    D(162, "m_pdoMotorPowerFactor", 14, &CWellData::m_pdoMotorPowerFactor, kMissing),
    T(163, "m_pdoRoundCableType", 14, &CWellData::m_pdoRoundCableType, ""),
    D(164, "m_pdoRoundCableLength", 14, &CWellData::m_pdoRoundCableLength, kMissing),
    T(165, "m_pdoFlatCableType", 14, &CWellData::m_pdoFlatCableType, ""),
    D(166, "m_pdoFlatCableLength", 14, &CWellData::m_pdoFlatCableLength, kMissing),
    D(167, "m_pdoCostPerKWHour", 14, &CWellData::m_pdoCostPerKWHour, kMissing),
    D(168, "m_pdoCostPerKW", 14, &CWellData::m_pdoCostPerKW, kMissing),
    D(169, "m_pdoPackerDepth", 16, &CWellData::m_pdoPackerDepth, kMissing),
    D(170, "m_pdoSNDepth", 16, &CWellData::m_pdoSNDepth, kMissing),
    T(171, "m_pdoTubingRoughness", 16, &CWellData::m_pdoTubingRoughness, "0.00005 New Pipe"),
    D(172, "m_pdoStandardTemp", 16, &CWellData::m_pdoStandardTemp, 60.0),
    D(173, "m_pdoStandardPress", 16, &CWellData::m_pdoStandardPress, 14.7),
    T(174, "m_pdoPlungerMFR", 16, &CWellData::m_pdoPlungerMFR, ""),
    T(175, "m_pdoPlungerType", 16, &CWellData::m_pdoPlungerType, ""),
    D(176, "m_pdoPlungerOD", 16, &CWellData::m_pdoPlungerOD, kMissing),
    D(177, "m_pdoPlungerWeight", 16, &CWellData::m_pdoPlungerWeight, kMissing),
    I(178, "m_pdoPlungerSV", 16, &CWellData::m_pdoPlungerSV, 0),
    T(179, "m_pdoPlungerStandingValeDesc", 16, &CWellData::m_pdoPlungerStandingValeDesc, ""),
    T(180, "m_pdoPlungerInstallDate", 16, &CWellData::m_pdoPlungerInstallDate, ""),
    D(181, "m_pdoPowerRating", 16, &CWellData::m_pdoPowerRating, kMissing),
    D(182, "m_pdoDischargePressure", 16, &CWellData::m_pdoDischargePressure, kMissing),
    T(183, "m_pdoCompressorMfg", 16, &CWellData::m_pdoCompressorMfg, ""),
    D(184, "m_pdoSalesLinePressure", 16, &CWellData::m_pdoSalesLinePressure, kMissing),
    D(185, "m_pdoCapacity", 16, &CWellData::m_pdoCapacity, kMissing),
    D(186, "m_pdoSuctionPressure", 16, &CWellData::m_pdoSuctionPressure, kMissing),
    D(187, "m_pdoFlowLineOD", 16, &CWellData::m_pdoFlowLineOD, kMissing),
    D(188, "m_pdoFlowLineID", 16, &CWellData::m_pdoFlowLineID, kMissing),
    D(189, "m_pdoFlowLineLength", 16, &CWellData::m_pdoFlowLineLength, kMissing),
    T(190, "m_pdoFlowLineMaterial", 16, &CWellData::m_pdoFlowLineMaterial, ""),
    D(191, "m_pdoFlowLineElevationChange", 16, &CWellData::m_pdoFlowLineElevationChange, kMissing),
    D(192, "m_pdoFlowLineInletPressure", 16, &CWellData::m_pdoFlowLineInletPressure, kMissing),
    T(193, "m_pdoPLCtrlMfg", 16, &CWellData::m_pdoPLCtrlMfg, ""),
    T(194, "m_pdoPLCtrlType", 16, &CWellData::m_pdoPLCtrlType, ""),
    D(195, "m_pdoUnloading", 16, &CWellData::m_pdoUnloading, kMissing),
    D(196, "m_pdoAfterflow", 16, &CWellData::m_pdoAfterflow, kMissing),
    D(197, "m_pdoShut_In", 16, &CWellData::m_pdoShut_In, kMissing),
    D(198, "m_pdoPLVelUnloading", 16, &CWellData::m_pdoPLVelUnloading, kMissing),
    D(199, "m_pdoTubMinPressure", 16, &CWellData::m_pdoTubMinPressure, kMissing),
    D(200, "m_pdoTubMaxPressure", 16, &CWellData::m_pdoTubMaxPressure, kMissing),
    D(201, "m_pdoCasMinPressure", 16, &CWellData::m_pdoCasMinPressure, kMissing),
    D(202, "m_pdoCasMaxPressure", 16, &CWellData::m_pdoCasMaxPressure, kMissing),
    S(203, "GuideAnalyses", FieldKind::GuideAnalyses, 17),
};

// These texts are stored in the record and compared letter for letter by IsRodPump and the other
// type tests, so a changed spelling here would no longer match them.
const char* const kWellTypeNames[] = {
    "Rod Pump", "Electrical Submersible Pump", "Progressive Cavity Pump", "Gas Lift",
    "Plunger Lift", "Flowing Well (Oil)", "Flowing Well (Gas)", "Other",
};

bool IsMissing(double x) { return x == kMissing; }

// Each table ends with -9999: a value of -999 or less ends it.
const double kPolishedRodSizes[] = {0.875, 1.0, 1.125, 1.25, 1.5, 1.75, 2.0, -9999.0};
const double kPlungerSizes[] = {0.75, 0.875, 1.0, 1.0625, 1.125, 1.25, 1.375, 1.5, 1.75, 1.875,
                                2.0, 2.125, 2.25, 2.375, 2.5, 2.75, 3.25, 3.75, 4.75, -9999.0};

// Works in two steps for the caller: a null array returns the number of sizes, and a real one
// receives up to n of them and returns how many were copied.
int CopySizes(const double* table, double* sizes, int n)
{
    int count = 0;
    while (table[count] > -999.0)
        ++count;
    if (!sizes)
        return count;
    // A negative n copies nothing, and an n beyond the table stops at its last size. For the seven
    // polished rod sizes, n = 3 copies 3 and n = 50 copies 7.
    const int copied = std::clamp(n, 0, count);
    std::copy(table, table + copied, sizes);
    return copied;
}

// Nominal pipe sizes: the first row whose OD bound is not below the OD gives the ID.
struct PipeRow {
    double odUpTo;
    double id;
};
// Must stay sorted by rising OD, because the look-up takes the first row that fits.
const PipeRow kPipeIDs[] = {
    {1.05, 0.824},  {1.315, 1.049}, {1.66, 1.38},  {2.0, 1.61},    {2.375, 1.995},
    {2.875, 2.441}, {3.5, 2.992},   {4.0, 3.476},  {4.5, 4.09},    {5.0, 4.56},
    {5.5, 4.95},    {6.625, 6.049}, {7.0, 6.538},  {7.625, 7.025}, {8.625, 8.097},
};

} // namespace

std::span<const CWellData::Field> CWellData::GetFields()
{
    // The span refers to a static table, so callers may keep it for as long as the program runs.
    return kFields;
}

const CWellData::Field* CWellData::FindField(const std::string& key)
{
    // A linear search with an exact, case-sensitive comparison; null when no field has the key.
    for (const Field& f : kFields)
        if (key == f.key)
            return &f;
    return nullptr;
}

// These four members are not in the field table and Init does not touch them, so they keep their
// values through a later Init, including the one at the start of a load.
CWellData::CWellData()
    : m_dAvgJointValue(kMissing),
      m_dLinerWeight(kMissing),
      m_dLinerID(kMissing),
      m_nLinerIdMode(0)
{
    Init();
}

CWellData::~CWellData() = default;

// Brings the record back to the state of a new one. It runs at the start of each load too, which
// is how fields that an older record lacks get their values.
void CWellData::Init()
{
    for (const Field& f : kFields) {
        switch (f.kind) {
        case FieldKind::Double: this->*f.pDouble = f.resetNumber; break;
        case FieldKind::Int: this->*f.pInt = static_cast<int32_t>(f.resetNumber); break;
        case FieldKind::Text: this->*f.pText = f.resetText; break;
        case FieldKind::Byte: this->*f.pByte = static_cast<uint8_t>(f.resetNumber); break;
        // The remaining kinds have no member pointer; their objects are reset one by one below.
        default: break;
        }
    }
    m_GuideAnalyses.RemoveAll();
    m_BeamPump.Reset();
    m_Counterweights.InitNone();
    m_RodString.Reset();
    m_DeviatedWellbore.Clear();
    m_GasComposition.SetDefault();
    m_GasImpurities.Clear();
    // The derived values are cleared as well, so that no result of an earlier well is left behind.
    m_pdoPumpDepthTVD = kMissing;
    m_pdoDatumDepthTVD = kMissing;
    m_dPlungerArea = kMissing;
    m_dOilSpecificGravity = kMissing;
    m_nIncludeDravInReport = 0;
    // Cleared last, so a freshly reset record counts as unmodified.
    m_bModified = 0;
}

// One loop serves both directions, which keeps reading and writing in step. Moving a table row, or
// giving a new row a first version that already exists in stored records, would shift every later
// value on loading.
void CWellData::SerializeFields(CArchive& ar, uint32_t version)
{
    const bool loading = ar.IsLoading();
    for (const Field& f : kFields) {
        // A version 13 record, for example, holds none of the fields introduced with 14 or later,
        // so nothing may be read for them.
        if (f.fromVersion > version)
            continue;  // an older record: the field keeps its reset value
        switch (f.kind) {
        case FieldKind::Double:
            if (loading) ar >> this->*f.pDouble; else ar << this->*f.pDouble;
            break;
        case FieldKind::Int:
            if (loading) ar >> this->*f.pInt; else ar << this->*f.pInt;
            break;
        case FieldKind::Text:
            if (loading) ar >> this->*f.pText; else ar << this->*f.pText;
            break;
        case FieldKind::Byte:
            if (loading) ar >> this->*f.pByte; else ar << this->*f.pByte;
            break;
        case FieldKind::GasComposition:
            // Storing goes to the other branch in every case, so the old form is read but not
            // written.
            if (loading && version < 19)
                m_GasComposition.LoadOld(ar);  // eleven doubles without a version
            else
                m_GasComposition.Serialize(ar);
            break;
        case FieldKind::GasImpurities:
            m_GasImpurities.Serialize(ar);
            break;
        // The slot has no member behind it. It is written as 0 and dropped on reading, and exists
        // to keep the values after it in place.
        case FieldKind::Placeholder:
            if (loading) {
                int32_t dropped = 0;
                ar >> dropped;
            } else {
                ar << int32_t{0};
            }
            break;
        case FieldKind::GuideAnalyses:
            m_GuideAnalyses.Serialize(ar);
            break;
        }
    }
}

// The four parts after the fields must be read in the order in which they are written. Neither
// direction goes through the modified flag.
void CWellData::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion;
        SerializeFields(ar, kVersion);
        m_RodString.Serialize(ar);
        m_BeamPump.Serialize(ar);
        m_Counterweights.Serialize(ar);
        m_DeviatedWellbore.Serialize(ar);
    } else {
        uint32_t version = 0;
        ar >> version;
        // Reset before reading, since SerializeFields skips what the record's version does not
        // have.
        Init();
        SerializeFields(ar, version);
        // An empty stored type would fail all the type tests, so it becomes a rod pump, the same
        // value a reset gives.
        if (m_strArtLiftType.empty())
            m_strArtLiftType = "Rod Pump";
        // Values outside the accepted pressure range become missing here, without marking the
        // record; after the load the getters do the same but mark it.
        if (!IsValidBHP(m_pdoStaticBHP))
            m_pdoStaticBHP = kMissing;
        if (!IsValidBHP(m_pdoProducingBHP))
            m_pdoProducingBHP = kMissing;
        // Trimmed at once, so that GetWellName finds nothing to change and does not mark a record
        // that was only opened.
        m_strWellName = text::Trim(m_strWellName);
        m_GasComposition.CalcC6Plus();
        // A record without an atmospheric pressure keeps the standard atmosphere as the
        // gauge offset rather than the missing mark.
        CUnitsManager* units = m_bLoadSetsGaugeOffset ? CUnitsManager::GetUnitsManager() : nullptr;
        // Done only when m_bLoadSetsGaugeOffset is set and a units manager exists. Init leaves
        // that flag alone, so a choice made before the load still holds here.
        if (units)
            units->SetAtmosphericPressure(GetAtmosphericPressure(), "PSI");
        m_RodString.Serialize(ar);
        m_BeamPump.Serialize(ar);
        // Records before version 13 have no counterweights in the stream; the empty configuration
        // from Init stays in place for them.
        if (version >= 13)
            m_Counterweights.Serialize(ar);
        // The catalogue binds the first crank: a configuration stored without cranks
        // becomes the empty one.
        if (m_Counterweights.GetCrankCount() == 0)
            m_Counterweights.InitNone();
        else
            m_Counterweights.PadToConfiguration();
        m_DeviatedWellbore.Serialize(ar);
    }
    // Runs after storing as well as after loading, and only once both the rod string and the
    // wellbore are complete, because the results combine the two.
    RefreshDerived();
}

// Has to be called again after the rod string, the survey, the pump depth or the datum depth
// changes.
void CWellData::RefreshDerived()
{
    m_RodString.CalcDeviationLoads(&m_DeviatedWellbore);
    // Called for the side effect: both calls store a vertical depth in a member, and the returned
    // value is not needed. With a missing depth the member stays as it was.
    GetPumpDepth(1);
    GetFormationDepth(1);
}

// ---- identity and lists ----

void CWellData::GetWellTypeNames(CStringArray& names)
{
    // The list is replaced, not extended, and follows the order of the table.
    names.RemoveAll();
    for (const char* name : kWellTypeNames)
        names.Add(name);
}

// Not const, because trimming the stored name is written back and marks the record.
std::string CWellData::GetWellName()
{
    std::string trimmed = text::Trim(m_strWellName);
    if (trimmed != m_strWellName) {
        m_strWellName = trimmed;
        m_bModified = 1;
    }
    return m_strWellName;
}

// The type tests compare the whole text and respect case, so a type outside the known list answers
// 0 to all of them.
int CWellData::IsRodPump() const { return m_strArtLiftType == "Rod Pump"; }
int CWellData::IsESP() const { return m_strArtLiftType == "Electrical Submersible Pump"; }
int CWellData::IsGasLift() const { return m_strArtLiftType == "Gas Lift"; }
int CWellData::IsPlungerLift() const { return m_strArtLiftType == "Plunger Lift"; }
int CWellData::IsFlowingWell() const
{
    return m_strArtLiftType == "Flowing Well (Oil)" || m_strArtLiftType == "Flowing Well (Gas)";
}

int CWellData::HasGuideAnalysis(const std::string& name) const
{
    return m_GuideAnalyses.Find(name) >= 0;
}

void CWellData::AddGuideAnalysis(const std::string& name)
{
    // Keeps a name from being listed twice.
    if (!HasGuideAnalysis(name))
        m_GuideAnalyses.Add(name);
}

void CWellData::RemoveGuideAnalysis(const std::string& name)
{
    // A name that is not in the list is ignored.
    const int i = m_GuideAnalyses.Find(name);
    if (i >= 0)
        m_GuideAnalyses.RemoveAt(i);
}

void CWellData::ClearGuideAnalyses() { m_GuideAnalyses.RemoveAll(); }
// The index is passed on without a range check; callers count with GetGuideAnalysisCount.
std::string CWellData::GetGuideAnalysis(int i) const { return m_GuideAnalyses.GetAt(i); }
int CWellData::GetGuideAnalysisCount() const { return m_GuideAnalyses.GetSize(); }

// ---- values with defaults ----

namespace {
// Replaces the missing mark alone; zero, negative or implausible values pass through. Nothing is
// stored, so the field still reads as missing elsewhere.
double Or(double value, double fallback) { return IsMissing(value) ? fallback : value; }
} // namespace

double CWellData::GetTubingOD() const { return Or(m_pdoTbgOD, 0.0); }
double CWellData::GetKellyBushing() const { return Or(m_pdoKellyBushing, 0.0); }
double CWellData::GetOilRate() const { return Or(m_pdoBOPD, 0.0); }
double CWellData::GetWaterRate() const { return Or(m_pdoBWPD, 0.0); }
double CWellData::GetGasRate() const { return Or(m_pdoMCF, 0.0); }
// Because of this fallback the gauge offset set during a load is 14.7 psi for a record without a
// pressure.
double CWellData::GetAtmosphericPressure() const { return Or(m_dAtmosphericPressure, 14.7); }
double CWellData::GetAvgJointLength() const { return Or(m_pdoAvgJointLength, 31.7); }
// The fallback differs from the reset value: a new record holds 70, while a field marked missing
// reads as 75.
double CWellData::GetSurfaceTemp() const { return Or(m_pdoSurfaceTemp, 75.0); }
double CWellData::GetBottomholeTemp() const { return Or(m_pdoBHTemp, 150.0); }
// Here too the two differ: a new record holds 40, and a missing one reads as 33.
double CWellData::GetOilAPI() const { return Or(m_pdoOilAPI, 33.0); }
double CWellData::GetWaterSG() const { return Or(m_pdoSG_Water, 1.05); }
double CWellData::GetMotorVoltage() const { return Or(m_pdoVoltage, 480.0); }
double CWellData::GetRunTime() const { return Or(m_pdoRunTime, 24.0); }
double CWellData::GetPowerCost() const { return Or(m_pdoPowerCostConsumption, 5.0); }
double CWellData::GetDemandCost() const { return Or(m_pdoPowerCostDemand, 8.0); }

namespace {
// Stores the substitute and marks the record when the stored value changes.
double StoreIfChanged(double& field, double value, int& modified)
{
    // Compares bit patterns, so 0.0 and -0.0 count as different, while a NaN equals an identical
    // NaN and does not mark the record again on each call.
    if (std::bit_cast<uint64_t>(field) != std::bit_cast<uint64_t>(value)) {
        field = value;
        modified = 1;
    }
    return value;
}

double ClampPressure(double& field, int& modified)
{
    // A missing pressure reads as 0 and stays missing in the record.
    if (IsMissing(field))
        return 0.0;
    // Out-of-range values are corrected in the record itself: -20 becomes -14.7 and 20000 becomes
    // 14000, and the record is marked as modified.
    if (field < -14.7)
        return StoreIfChanged(field, -14.7, modified);
    if (field > 14000.0)
        return StoreIfChanged(field, 14000.0, modified);
    return field;
}
} // namespace

double CWellData::GetCasingPressure() { return ClampPressure(m_pdoCsgPressure, m_bModified); }
double CWellData::GetTubingPressure() { return ClampPressure(m_pdoTbgPressure, m_bModified); }

double CWellData::GetStandardTemperature()
{
    // Unlike the getters built on Or, this one writes the default into the field, so reading it
    // can mark the record.
    if (IsMissing(m_pdoStandardTemp))
        StoreIfChanged(m_pdoStandardTemp, 60.0, m_bModified);
    return m_pdoStandardTemp;
}

double CWellData::GetStandardPressure()
{
    if (IsMissing(m_pdoStandardPress))
        StoreIfChanged(m_pdoStandardPress, 14.7, m_bModified);
    return m_pdoStandardPress;
}

double CWellData::GetTubingID()
{
    // Fills in an ID from the OD once, for example 2.441 for an OD of 2.875, and stores it. An ID
    // that is already there wins, even if the OD is changed afterwards.
    if (IsMissing(m_pdoTbgID) && !IsMissing(m_pdoTbgOD))
        StoreIfChanged(m_pdoTbgID, LookupPipeID(m_pdoTbgOD), m_bModified);
    return m_pdoTbgID;
}

double CWellData::GetCasingID()
{
    // Same rule as for the tubing; with both diameters missing the result is missing too.
    if (IsMissing(m_pdoCsgID) && !IsMissing(m_pdoCsgOD))
        StoreIfChanged(m_pdoCsgID, LookupPipeID(m_pdoCsgOD), m_bModified);
    return m_pdoCsgID;
}

// ---- bottom-hole pressures ----

int CWellData::IsValidBHP(double x)
{
    // Accepts 0 to 1,000,000 with both ends included. A NaN fails the comparisons.
    return IsExponentInRange(x, 1020) && x >= 0.0 && x <= 1000000.0;
}

// An unacceptable value is replaced by the missing mark and read as 0. A value that was already
// missing leaves the modified flag alone.
double CWellData::GetStaticBHP()
{
    if (IsValidBHP(m_pdoStaticBHP))
        return m_pdoStaticBHP;
    StoreIfChanged(m_pdoStaticBHP, kMissing, m_bModified);
    return 0.0;
}

double CWellData::GetProducingBHP()
{
    if (IsValidBHP(m_pdoProducingBHP))
        return m_pdoProducingBHP;
    StoreIfChanged(m_pdoProducingBHP, kMissing, m_bModified);
    return 0.0;
}

// An invalid value is stored as missing rather than refused, and the modified flag is left to the
// caller.
void CWellData::SetStaticBHP(double x) { m_pdoStaticBHP = IsValidBHP(x) ? x : kMissing; }
void CWellData::SetProducingBHP(double x) { m_pdoProducingBHP = IsValidBHP(x) ? x : kMissing; }

// ---- derived values ----

namespace {
double CircleArea(double d)
{
    // Diameters up to 0.001 count as not entered, so a stored 0 gives a missing area instead of a
    // zero one.
    if (IsMissing(d) || d <= 0.001)
        return kMissing;
    return kPi * (d / 2.0) * (d / 2.0);
}
} // namespace

// Goes through GetTubingID, so asking for an area may also store a looked-up ID and mark the
// record.
double CWellData::GetTubingArea() { return CircleArea(GetTubingID()); }
double CWellData::GetCasingArea() { return CircleArea(GetCasingID()); }

// The casing bore less the outside area of the tubing: a casing ID of 4.95 and a tubing OD of
// 2.875 give 19.244 - 6.492 = 12.752. Without a tubing OD it is the full casing bore; without a
// casing area it falls back to the tubing bore, or to missing if there is no tubing OD either.
double CWellData::GetAnnulusArea()
{
    const double casing = GetCasingArea();
    const bool hasOD = !IsMissing(m_pdoTbgOD) && m_pdoTbgOD > 0.001;
    if (!IsMissing(casing))
        return hasOD ? casing - kPi * (m_pdoTbgOD / 2.0) * (m_pdoTbgOD / 2.0) : casing;
    return hasOD ? GetTubingArea() : kMissing;
}

int CWellData::HasTubingOD() const { return !IsMissing(m_pdoTbgOD) && m_pdoTbgOD > 0.0; }
int CWellData::HasCasingOD() const { return !IsMissing(m_pdoCsgOD) && m_pdoCsgOD > 0.0; }

double CWellData::GetRoughness() const
{
    // The text is a number, a blank and a description; the number may be of any length.
    const std::string text = text::TrimLeft(m_pdoTubingRoughness);
    // With "0.00005 New Pipe" only "0.00005" is converted. Without a blank, find gives npos and
    // the whole text is taken. Leading blanks had to go first, or the cut would leave an empty
    // number.
    return text::LeadingDouble(std::string_view(text).substr(0, text.find(' ')));
}

double CWellData::GetPlungerArea()
{
    // A missing diameter gives 0 here, not the missing mark that GetPolishedRodArea returns. The
    // result is also kept in a member; a 1.5 in plunger gives 1.767.
    m_dPlungerArea = IsMissing(m_pdoPlungerDia)
                         ? 0.0
                         : kPi * (m_pdoPlungerDia / 2.0) * (m_pdoPlungerDia / 2.0);
    return m_dPlungerArea;
}

double CWellData::GetPolishedRodArea() const
{
    // Callers have to test for the missing mark before they multiply, as GetTubingPressureLoad
    // does.
    if (IsMissing(m_pdoPolishRodDia))
        return kMissing;
    return (m_pdoPolishRodDia / 2.0) * (m_pdoPolishRodDia / 2.0) * 3.141592653589793;
}

double CWellData::GetTubingPressureLoad()
{
    const double area = GetPolishedRodArea();
    // Pressure times rod area: 100 psi on a 1.25 in rod is 100 x 1.227 = 122.7 lb. Not const,
    // since GetTubingPressure may correct the stored pressure.
    return IsMissing(area) ? 0.0 : GetTubingPressure() * area;
}

double CWellData::GetOilSpecificGravity()
{
    // The standard API gravity formula: 10 degrees gives 1.0 and 40 degrees gives 141.5 / 171.5 =
    // 0.825. The member is refreshed on each call.
    m_dOilSpecificGravity = 141.5 / (GetOilAPI() + 131.5);
    return m_dOilSpecificGravity;
}

// The same formula with 0.433 psi/ft for fresh water already multiplied in, as 141.5 x 0.433 is
// about 61.3; 40 degrees gives 0.357 psi/ft.
double CWellData::GetOilGradient() const { return 61.3 / (GetOilAPI() + 131.5); }

// Weights the oil and water gravities by their share of the rates. 100 of oil and 300 of water
// with gravities 0.825 and 1.05 give 0.994 x 0.433 = 0.430 psi/ft.
double CWellData::CalcLiquidGradient()
{
    const double w = GetWaterSG();
    const double o = GetOilSpecificGravity();
    const double q = GetOilRate();
    const double r = GetWaterRate();
    // At least one rate must exceed 0.01, or the share of oil would divide by about zero. A well
    // without rates gets 0.455, close to water of gravity 1.05.
    if (q > 0.01 || r > 0.01) {
        const double f = q / (q + r);
        return (f * o + (1.0 - f) * w) * 0.433;
    }
    return 0.455;
}

double CWellData::GetLiquidGradient()
{
    // Any method text other than "Calc" selects the entered gradient, which is returned as it is
    // and may be missing.
    return m_strTbgGrdntMthd == "Calc" ? CalcLiquidGradient() : m_pdoUserTbgGrdntMthd;
}

double CWellData::GetLiquidSpecificGravity()
{
    if (m_strTbgGrdntMthd == "Calc")
        return CalcLiquidGradient() / 0.433;
    // Here a missing entry is replaced by 1.05, unlike in GetLiquidGradient, because dividing the
    // mark by 0.433 would hide it.
    return IsMissing(m_pdoUserTbgGrdntMthd) ? 1.05 : m_pdoUserTbgGrdntMthd / 0.433;
}

// Nonzero asks for the vertical depth, 0 for the depth along the well. Either way the vertical
// depth in the member is refreshed.
double CWellData::GetPumpDepth(int vertical)
{
    // Returns early with 0 and leaves the stored vertical depth untouched.
    if (IsMissing(m_pdoPumpDepth))
        return 0.0;
    m_pdoPumpDepthTVD = m_DeviatedWellbore.MDtoTVD(m_pdoPumpDepth);
    return vertical ? m_pdoPumpDepthTVD : m_pdoPumpDepth;
}

double CWellData::GetFormationDepth(int vertical)
{
    if (IsMissing(m_pdoDatumDepth))
        return 0.0;
    // The returned depth is never below 0; the entered datum depth itself is not changed.
    const double depth = std::max(m_pdoDatumDepth, 0.0);
    m_pdoDatumDepthTVD = m_DeviatedWellbore.MDtoTVD(m_pdoDatumDepth);
    return vertical ? m_DeviatedWellbore.MDtoTVD(depth) : depth;
}

double CWellData::GetTVD(double md) const { return m_DeviatedWellbore.MDtoTVD(md); }

double CWellData::GetTemperatureGradient()
{
    // Uses the vertical depth, so a missing datum, which reads as 0, leads to the default of 0.01
    // per foot. Temperatures of 70 and 150 over 5000 ft give 0.016.
    const double depth = GetFormationDepth(1);
    if (depth > 0.0)
        return (GetBottomholeTemp() - GetSurfaceTemp()) / depth;
    return 0.01;
}

double CWellData::GetGasGravity()
{
    // One switch decides the source of all gas values: with an entered gravity, this getter uses
    // that number and the three percentages below come from the separate impurities; otherwise all
    // four come from the gas composition.
    if (IsUserEnteredSG())
        return m_pdoSG_Gas;
    double gravity = kMissing;
    double pressure = 0.0;
    double temperature = 0.0;
    // The pressure and temperature results are required by the call but not used here.
    m_GasComposition.CalcGasProperties(gravity, pressure, temperature);
    return gravity;
}

double CWellData::GetCO2Percent() const
{
    return IsUserEnteredSG() ? m_GasImpurities.GetCO2() : m_GasComposition.GetCO2();
}

double CWellData::GetH2SPercent() const
{
    return IsUserEnteredSG() ? m_GasImpurities.GetH2S() : m_GasComposition.GetH2S();
}

double CWellData::GetN2Percent() const
{
    return IsUserEnteredSG() ? m_GasImpurities.GetN2() : m_GasComposition.GetN2();
}

void CWellData::SetLoadOffset(double x)
{
    // The time of the change is kept beside the offset. Only the offset is in the field table, so
    // Serialize does not store the time.
    m_dLoadOffset = x;
    m_tLoadOffsetTime = CTime::GetCurrentTime();
}

// ---- free functions ----

double LookupPipeID(double od)
{
    // An OD that is missing or 0 gives 0, not the missing mark.
    if (IsMissing(od) || od == 0.0)
        return 0.0;
    double id = od;  // above the table the ID is taken as the OD
    for (const PipeRow& row : kPipeIDs) {
        // Takes the first row whose bound reaches the OD, so 2.5 uses the row for 2.875 and gives
        // 2.441.
        if (row.odUpTo >= od) {
            id = row.id;
            break;
        }
    }
    // An OD just above one row can pick an ID wider than itself from the next. For 5.51 the row
    // gives 6.049, so the straight line is used instead: 0.9611 x 5.51 - 0.2733 = 5.022.
    if (od < id)
        id = 0.9611 * od - 0.2733;
    return id;
}

// Call with null first to learn the number of sizes.
int GetPolishedRodSizes(double* sizes, int n) { return CopySizes(kPolishedRodSizes, sizes, n); }
int GetPlungerSizes(double* sizes, int n) { return CopySizes(kPlungerSizes, sizes, n); }

double PolishedRodRatio(double diameter)
{
    // The ratio is relative to a 1.25 in rod: 1.5 gives 1.2, and a missing diameter counts as the
    // reference size.
    return IsMissing(diameter) ? 1.0 : diameter / 1.25;
}

double DepthStepForDepth(double depth)
{
    // The pieces meet at their limits: 0.01 at 1000, 0.05 at 5000 and 0.1 at 15000, with 0.075 at
    // 10000 in between.
    if (depth < 1000.0)
        return 0.01;
    if (depth < 5000.0)
        return depth * 0.01 / 1000.0;
    if (depth < 15000.0)
        return (depth - 5000.0) * 0.005 / 1000.0 + 0.05;
    return 0.1;
}

double CWellData::DampingForPumpDepth(double depth)
{
    // The same curve as DepthStepForDepth but written out separately, so a change to one does not
    // reach the other. A depth of 3000 gives 0.03.
    if (depth < 1000)
        return 0.01;
    if (depth < 5000)
        return depth * 0.01 / 1000;
    if (depth < 15000)
        return (depth - 5000) * 0.005 / 1000 + 0.05;
    return 0.1;
}
