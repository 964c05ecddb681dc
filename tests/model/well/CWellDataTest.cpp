/*
 * Checks CWellData from two sides: the byte format it is stored in, and the values its getters
 * derive, default or correct. The stream tests rest on one table, kRows: SetDistinct fills a
 * record from it, HandStream writes the same values as bytes, and ExpectFieldsOfVersion compares a
 * loaded record against it, expecting reset values for fields newer than the stream. Several tests
 * patch, cut or splice a HandStream result before loading it, to reach the corrections made on
 * load. The later tests mostly set members directly and call getters, also checking what a call
 * writes back and whether it marks the record modified.
 */
#include "model/well/CWellData.h"

#include "framework/datainfo/CDataInfo.h"
#include "framework/units/CUnitsManager.h"
#include "platform/core/archive/CArchive.h"
#include "platform/core/archive/CArchiveException.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The mark for a double without an entry. Checks that look for it in a field or a result go
// through SameBits, so they compare the exact bit pattern and not just numeric equality.
constexpr double M = CDataInfo::kMissingDouble;

// The stored fields 2 to 203 as the record format lists them: position, type, first
// version (0: always), member, reset value. Kind::Special rows are written by the test's
// stream writer itself.
enum class Kind { Dbl, Int, Txt, Byt, Special };
// One stored field. The kind decides which of the four member pointers is set; the other three are
// null, and in a Special row all four are. Code that walks the table must therefore switch on the
// kind first, because applying a null member pointer is undefined behaviour.
struct Row {
    int n;
    Kind kind;
    // A field is in the stream when this number is not above the stream's version. Field 2 has 5,
    // so a version 4 stream goes straight from the version word to the text of field 3.
    uint32_t from;
    double CWellData::*d;
    int32_t CWellData::*i;
    std::string CWellData::*t;
    uint8_t CWellData::*b;
    // Holds the reset value for the Dbl, Int and Byt kinds and is cast to the member's type when
    // compared, so field 26 is listed as 60 and checked as the int32_t 60. A Txt row leaves it at
    // 0 and uses resetText instead.
    double reset;
    const char* resetText;
};
// The row order is the byte order, since HandStream writes the rows from top to bottom. First
// versions do not rise along the table: newer fields sit between older ones, so leaving out a
// field shifts everything behind it in the stream.
constexpr Row kRows[] = {
    {2, Kind::Dbl, 5, &CWellData::m_dLoadOffset, nullptr, nullptr, nullptr, 0, ""},
    {3, Kind::Txt, 0, nullptr, nullptr, &CWellData::m_strStatus, nullptr, 0, "Producing"},
    {4, Kind::Dbl, 0, &CWellData::m_pdoStaticBHP, nullptr, nullptr, nullptr, M, ""},
    {5, Kind::Dbl, 0, &CWellData::m_pdoProducingBHP, nullptr, nullptr, nullptr, M, ""},
    {6, Kind::Dbl, 0, &CWellData::m_pdoDatumDepth, nullptr, nullptr, nullptr, M, ""},
    {7, Kind::Dbl, 10, &CWellData::m_pdoProducingIntervalTop, nullptr, nullptr, nullptr, M, ""},
    {8, Kind::Dbl, 10, &CWellData::m_pdoProducingIntervalBottom, nullptr, nullptr, nullptr, M, ""},
    {9, Kind::Txt, 3, nullptr, nullptr, &CWellData::m_pdoStaticBHPDate, nullptr, 0, ""},
    {10, Kind::Txt, 3, nullptr, nullptr, &CWellData::m_pdoStaticBHPMethod, nullptr, 0, ""},
    {11, Kind::Txt, 3, nullptr, nullptr, &CWellData::m_pdoProducingBHPDate, nullptr, 0, ""},
    {12, Kind::Txt, 3, nullptr, nullptr, &CWellData::m_pdoProducingBHPMethod, nullptr, 0, ""},
    {13, Kind::Dbl, 0, &CWellData::m_pdoPlungerDia, nullptr, nullptr, nullptr, M, ""},
    {14, Kind::Dbl, 0, &CWellData::m_pdoPolishRodDia, nullptr, nullptr, nullptr, M, ""},
    {15, Kind::Dbl, 0, &CWellData::m_pdoPumpDepth, nullptr, nullptr, nullptr, M, ""},
    {16, Kind::Int, 0, nullptr, &CWellData::m_pdoMotorType, nullptr, nullptr, 0, ""},
    {17, Kind::Dbl, 0, &CWellData::m_pdoMotorRating, nullptr, nullptr, nullptr, M, ""},
    {18, Kind::Dbl, 0, &CWellData::m_pdoRunTime, nullptr, nullptr, nullptr, 24.0, ""},
    {19, Kind::Txt, 0, nullptr, nullptr, &CWellData::m_pdoMotorComment, nullptr, 0, ""},
    {20, Kind::Dbl, 0, &CWellData::m_pdoFullLoadAmps, nullptr, nullptr, nullptr, M, ""},
    {21, Kind::Dbl, 0, &CWellData::m_pdoVoltage, nullptr, nullptr, nullptr, M, ""},
    {22, Kind::Dbl, 0, &CWellData::m_pdoPowerCostConsumption, nullptr, nullptr, nullptr, 5.0, ""},
    {23, Kind::Dbl, 0, &CWellData::m_pdoPowerCostDemand, nullptr, nullptr, nullptr, 8.0, ""},
    {24, Kind::Dbl, 0, &CWellData::m_pdoRatedRPM, nullptr, nullptr, nullptr, M, ""},
    {25, Kind::Dbl, 7, &CWellData::m_pdoSynchronousRPM, nullptr, nullptr, nullptr, 1200.0, ""},
    {26, Kind::Int, 0, nullptr, &CWellData::m_pdoHerz, nullptr, nullptr, 60, ""},
    {27, Kind::Int, 0, nullptr, &CWellData::m_pdoPhase, nullptr, nullptr, 3, ""},
    {28, Kind::Dbl, 0, &CWellData::m_pdoBOPD, nullptr, nullptr, nullptr, M, ""},
    {29, Kind::Dbl, 0, &CWellData::m_pdoBWPD, nullptr, nullptr, nullptr, M, ""},
    {30, Kind::Dbl, 0, &CWellData::m_pdoMCF, nullptr, nullptr, nullptr, M, ""},
    {31, Kind::Txt, 3, nullptr, nullptr, &CWellData::m_pdoProductionDate, nullptr, 0, ""},
    {32, Kind::Dbl, 0, &CWellData::m_pdoOilAPI, nullptr, nullptr, nullptr, 40.0, ""},
    {33, Kind::Dbl, 0, &CWellData::m_pdoSG_Water, nullptr, nullptr, nullptr, 1.05, ""},
    {34, Kind::Dbl, 3, &CWellData::m_pdoSG_Gas, nullptr, nullptr, nullptr, M, ""},
    {35, Kind::Int, 4, nullptr, &CWellData::m_pdoUserEnteredSG, nullptr, nullptr, 0, ""},
    {36, Kind::Byt, 18, nullptr, nullptr, nullptr, &CWellData::m_bUseGasAnalysisForBHP, 0, ""},
    {37, Kind::Special, 4, nullptr, nullptr, nullptr, nullptr, 0, ""},
    {38, Kind::Special, 20, nullptr, nullptr, nullptr, nullptr, 0, ""},
    {39, Kind::Txt, 15, nullptr, nullptr, &CWellData::m_strTbgGrdntMthd, nullptr, 0, "Calc"},
    {40, Kind::Dbl, 15, &CWellData::m_pdoUserTbgGrdntMthd, nullptr, nullptr, nullptr, M, ""},
    {41, Kind::Txt, 9, nullptr, nullptr, &CWellData::m_strWellID, nullptr, 0, ""},
    {42, Kind::Txt, 0, nullptr, nullptr, &CWellData::m_strWellName, nullptr, 0, ""},
    {43, Kind::Txt, 0, nullptr, nullptr, &CWellData::m_strCompany, nullptr, 0, ""},
    {44, Kind::Txt, 0, nullptr, nullptr, &CWellData::m_strEngineer, nullptr, 0, ""},
    {45, Kind::Txt, 0, nullptr, nullptr, &CWellData::m_strLease, nullptr, 0, ""},
    {46, Kind::Txt, 0, nullptr, nullptr, &CWellData::m_strComment, nullptr, 0, ""},
    {47, Kind::Txt, 2, nullptr, nullptr, &CWellData::m_strArtLiftType, nullptr, 0, "Rod Pump"},
    {48, Kind::Dbl, 0, &CWellData::m_dElevation, nullptr, nullptr, nullptr, 0, ""},
    {49, Kind::Dbl, 0, &CWellData::m_pdoSurfaceTemp, nullptr, nullptr, nullptr, 70.0, ""},
    {50, Kind::Dbl, 0, &CWellData::m_pdoBHTemp, nullptr, nullptr, nullptr, 150.0, ""},
    {51, Kind::Dbl, 6, &CWellData::m_dAtmosphericPressure, nullptr, nullptr, nullptr, 14.7, ""},
    {52, Kind::Dbl, 0, &CWellData::m_pdoTbgOD, nullptr, nullptr, nullptr, M, ""},
    {53, Kind::Dbl, 11, &CWellData::m_pdTbgWeight, nullptr, nullptr, nullptr, M, ""},
    {54, Kind::Txt, 11, nullptr, nullptr, &CWellData::m_strTbgText1, nullptr, 0, ""},
    {55, Kind::Txt, 11, nullptr, nullptr, &CWellData::m_strTbgText2, nullptr, 0, ""},
    {56, Kind::Dbl, 21, &CWellData::m_pdoTbgID, nullptr, nullptr, nullptr, M, ""},
    {57, Kind::Int, 21, nullptr, &CWellData::m_nTubingIdMode, nullptr, nullptr, 0, ""},
    {58, Kind::Dbl, 0, &CWellData::m_pdoCsgOD, nullptr, nullptr, nullptr, M, ""},
    {59, Kind::Dbl, 11, &CWellData::m_pdoCsgWeight, nullptr, nullptr, nullptr, M, ""},
    {60, Kind::Txt, 11, nullptr, nullptr, &CWellData::m_strCsgText1, nullptr, 0, ""},
    {61, Kind::Txt, 11, nullptr, nullptr, &CWellData::m_strCsgText2, nullptr, 0, ""},
    {62, Kind::Dbl, 21, &CWellData::m_pdoCsgID, nullptr, nullptr, nullptr, M, ""},
    {63, Kind::Int, 21, nullptr, &CWellData::m_nCasingIdMode, nullptr, nullptr, 0, ""},
    {64, Kind::Dbl, 0, &CWellData::m_pdoAnchorDepth, nullptr, nullptr, nullptr, M, ""},
    {65, Kind::Dbl, 0, &CWellData::m_pdoKellyBushing, nullptr, nullptr, nullptr, 0, ""},
    {66, Kind::Dbl, 0, &CWellData::m_pdoTbgPressure, nullptr, nullptr, nullptr, M, ""},
    {67, Kind::Dbl, 0, &CWellData::m_pdoCsgPressure, nullptr, nullptr, nullptr, M, ""},
    {68, Kind::Dbl, 3, &CWellData::m_pdoDeltaPressure, nullptr, nullptr, nullptr, M, ""},
    {69, Kind::Dbl, 3, &CWellData::m_pdoDeltaTime, nullptr, nullptr, nullptr, M, ""},
    {70, Kind::Dbl, 0, &CWellData::m_pdoAvgJointLength, nullptr, nullptr, nullptr, 31.7, ""},
    {71, Kind::Dbl, 8, &CWellData::m_pdoOilBo, nullptr, nullptr, nullptr, M, ""},
    {72, Kind::Dbl, 8, &CWellData::m_pdoWaterBw, nullptr, nullptr, nullptr, M, ""},
    {73, Kind::Dbl, 8, &CWellData::m_pdoGasBg, nullptr, nullptr, nullptr, M, ""},
    {74, Kind::Dbl, 8, &CWellData::m_pdoOilVisc, nullptr, nullptr, nullptr, M, ""},
    {75, Kind::Dbl, 8, &CWellData::m_pdoWaterVisc, nullptr, nullptr, nullptr, M, ""},
    {76, Kind::Dbl, 8, &CWellData::m_pdoGasVisc, nullptr, nullptr, nullptr, M, ""},
    {77, Kind::Dbl, 8, &CWellData::m_pdoNetPay, nullptr, nullptr, nullptr, M, ""},
    {78, Kind::Dbl, 8, &CWellData::m_pdoWellBoreRadius, nullptr, nullptr, nullptr, M, ""},
    {79, Kind::Dbl, 8, &CWellData::m_pdoDrainageArea, nullptr, nullptr, nullptr, M, ""},
    {80, Kind::Dbl, 8, &CWellData::m_pdoReservoirPorosity, nullptr, nullptr, nullptr, M, ""},
    {81, Kind::Dbl, 8, &CWellData::m_pdoTotalCompressibilty, nullptr, nullptr, nullptr, M, ""},
    {82, Kind::Special, 14, nullptr, nullptr, nullptr, nullptr, 0, ""},
    {83, Kind::Dbl, 14, &CWellData::m_pdoSlidingSleeve, nullptr, nullptr, nullptr, M, ""},
    {84, Kind::Dbl, 14, &CWellData::m_pdoLinerOD, nullptr, nullptr, nullptr, M, ""},
    {85, Kind::Dbl, 14, &CWellData::m_pdoTopofLiner, nullptr, nullptr, nullptr, M, ""},
    {86, Kind::Dbl, 14, &CWellData::m_pdoPBTD, nullptr, nullptr, nullptr, M, ""},
    {87, Kind::Txt, 14, nullptr, nullptr, &CWellData::m_pdoPumpInstallDate, nullptr, 0, ""},
    {88, Kind::Dbl, 14, &CWellData::m_pdoPIPGage, nullptr, nullptr, nullptr, M, ""},
    {89, Kind::Int, 14, nullptr, &CWellData::m_pdoGasSeparatorUsed, nullptr, nullptr, 0, ""},
    {90, Kind::Txt, 14, nullptr, nullptr, &CWellData::m_pdoGasSeparatorType, nullptr, 0, ""},
    {91, Kind::Dbl, 14, &CWellData::m_pdoGasSeparatorLength, nullptr, nullptr, nullptr, M, ""},
    {92, Kind::Dbl, 14, &CWellData::m_pdoGasSeparatorDepth, nullptr, nullptr, nullptr, M, ""},
    {93, Kind::Dbl, 14, &CWellData::m_pdoTubingDischargeTemp, nullptr, nullptr, nullptr, M, ""},
    {94, Kind::Txt, 14, nullptr, nullptr, &CWellData::m_pdoPumpDesc1, nullptr, 0, ""},
    {95, Kind::Txt, 14, nullptr, nullptr, &CWellData::m_pdoPumpDesc2, nullptr, 0, ""},
    {96, Kind::Txt, 14, nullptr, nullptr, &CWellData::m_pdoPumpDesc3, nullptr, 0, ""},
    {97, Kind::Txt, 14, nullptr, nullptr, &CWellData::m_pdoPumpDesc4, nullptr, 0, ""},
    {98, Kind::Txt, 14, nullptr, nullptr, &CWellData::m_pdoPumpDesc5, nullptr, 0, ""},
    {99, Kind::Txt, 14, nullptr, nullptr, &CWellData::m_pdoPumpSerial1, nullptr, 0, ""},
    {100, Kind::Txt, 14, nullptr, nullptr, &CWellData::m_pdoPumpSerial2, nullptr, 0, ""},
    {101, Kind::Txt, 14, nullptr, nullptr, &CWellData::m_pdoPumpSerial3, nullptr, 0, ""},
    {102, Kind::Txt, 14, nullptr, nullptr, &CWellData::m_pdoPumpSerial4, nullptr, 0, ""},
    {103, Kind::Txt, 14, nullptr, nullptr, &CWellData::m_pdoPumpSerial5, nullptr, 0, ""},
    {104, Kind::Int, 14, nullptr, &CWellData::m_pdoPumpStageCt1, nullptr, nullptr, 0, ""},
    {105, Kind::Int, 14, nullptr, &CWellData::m_pdoPumpStageCt2, nullptr, nullptr, 0, ""},
    {106, Kind::Int, 14, nullptr, &CWellData::m_pdoPumpStageCt3, nullptr, nullptr, 0, ""},
    {107, Kind::Int, 14, nullptr, &CWellData::m_pdoPumpStageCt4, nullptr, nullptr, 0, ""},
    {108, Kind::Int, 14, nullptr, &CWellData::m_pdoPumpStageCt5, nullptr, nullptr, 0, ""},
    {109, Kind::Txt, 14, nullptr, nullptr, &CWellData::m_pdoPumpHousing1, nullptr, 0, ""},
    {110, Kind::Txt, 14, nullptr, nullptr, &CWellData::m_pdoPumpHousing2, nullptr, 0, ""},
    {111, Kind::Txt, 14, nullptr, nullptr, &CWellData::m_pdoPumpHousing3, nullptr, 0, ""},
    {112, Kind::Txt, 14, nullptr, nullptr, &CWellData::m_pdoPumpHousing4, nullptr, 0, ""},
    {113, Kind::Txt, 14, nullptr, nullptr, &CWellData::m_pdoPumpHousing5, nullptr, 0, ""},
    {114, Kind::Txt, 14, nullptr, nullptr, &CWellData::m_pdoPumpManf1, nullptr, 0, ""},
    {115, Kind::Txt, 14, nullptr, nullptr, &CWellData::m_pdoPumpManf2, nullptr, 0, ""},
    {116, Kind::Txt, 14, nullptr, nullptr, &CWellData::m_pdoPumpManf3, nullptr, 0, ""},
    {117, Kind::Txt, 14, nullptr, nullptr, &CWellData::m_pdoPumpManf4, nullptr, 0, ""},
    {118, Kind::Txt, 14, nullptr, nullptr, &CWellData::m_pdoPumpManf5, nullptr, 0, ""},
    {119, Kind::Dbl, 14, &CWellData::m_pdoPumpTotalLength, nullptr, nullptr, nullptr, M, ""},
    {120, Kind::Int, 14, nullptr, &CWellData::m_pdoShroudUsed, nullptr, nullptr, 0, ""},
    {121, Kind::Txt, 14, nullptr, nullptr, &CWellData::m_pdoControlPanel, nullptr, 0, ""},
    {122, Kind::Int, 14, nullptr, &CWellData::m_pdoVariableFreq, nullptr, nullptr, 0, ""},
    {123, Kind::Dbl, 14, &CWellData::m_pdoFrequency, nullptr, nullptr, nullptr, M, ""},
    {124, Kind::Dbl, 14, &CWellData::m_pdoOverLdSetPoint, nullptr, nullptr, nullptr, M, ""},
    {125, Kind::Dbl, 14, &CWellData::m_pdoUnderLdSetPoint, nullptr, nullptr, nullptr, M, ""},
    {126, Kind::Dbl, 14, &CWellData::m_pdoOverVltgSetPoint, nullptr, nullptr, nullptr, M, ""},
    {127, Kind::Dbl, 14, &CWellData::m_pdoUnderVltgSetPoint, nullptr, nullptr, nullptr, M, ""},
    {128, Kind::Txt, 14, nullptr, nullptr, &CWellData::m_pdoPumpUpTime, nullptr, 0, ""},
    {129, Kind::Txt, 14, nullptr, nullptr, &CWellData::m_pdoMotorManf1, nullptr, 0, ""},
    {130, Kind::Txt, 14, nullptr, nullptr, &CWellData::m_pdoMotorManf2, nullptr, 0, ""},
    {131, Kind::Txt, 14, nullptr, nullptr, &CWellData::m_pdoMotorManf3, nullptr, 0, ""},
    {132, Kind::Txt, 14, nullptr, nullptr, &CWellData::m_pdoMotorManf4, nullptr, 0, ""},
    {133, Kind::Txt, 14, nullptr, nullptr, &CWellData::m_pdoMotorSeries1, nullptr, 0, ""},
    {134, Kind::Txt, 14, nullptr, nullptr, &CWellData::m_pdoMotorSeries2, nullptr, 0, ""},
    {135, Kind::Txt, 14, nullptr, nullptr, &CWellData::m_pdoMotorSeries3, nullptr, 0, ""},
    {136, Kind::Txt, 14, nullptr, nullptr, &CWellData::m_pdoMotorSeries4, nullptr, 0, ""},
    {137, Kind::Txt, 14, nullptr, nullptr, &CWellData::m_pdoMotorType1, nullptr, 0, ""},
    {138, Kind::Txt, 14, nullptr, nullptr, &CWellData::m_pdoMotorType2, nullptr, 0, ""},
    {139, Kind::Txt, 14, nullptr, nullptr, &CWellData::m_pdoMotorType3, nullptr, 0, ""},
    {140, Kind::Txt, 14, nullptr, nullptr, &CWellData::m_pdoMotorType4, nullptr, 0, ""},
    {141, Kind::Dbl, 14, &CWellData::m_pdoMotorHP1, nullptr, nullptr, nullptr, M, ""},
    {142, Kind::Dbl, 14, &CWellData::m_pdoMotorHP2, nullptr, nullptr, nullptr, M, ""},
    {143, Kind::Dbl, 14, &CWellData::m_pdoMotorHP3, nullptr, nullptr, nullptr, M, ""},
    {144, Kind::Dbl, 14, &CWellData::m_pdoMotorHP4, nullptr, nullptr, nullptr, M, ""},
    {145, Kind::Txt, 14, nullptr, nullptr, &CWellData::m_pdoMotorV_A1, nullptr, 0, ""},
    {146, Kind::Txt, 14, nullptr, nullptr, &CWellData::m_pdoMotorV_A2, nullptr, 0, ""},
    {147, Kind::Txt, 14, nullptr, nullptr, &CWellData::m_pdoMotorV_A3, nullptr, 0, ""},
    {148, Kind::Txt, 14, nullptr, nullptr, &CWellData::m_pdoMotorV_A4, nullptr, 0, ""},
    {149, Kind::Dbl, 14, &CWellData::m_pdoMotorLength, nullptr, nullptr, nullptr, M, ""},
    {150, Kind::Txt, 14, nullptr, nullptr, &CWellData::m_pdoMotorInstallDate, nullptr, 0, ""},
    {151, Kind::Dbl, 14, &CWellData::m_pdoAInput, nullptr, nullptr, nullptr, M, ""},
    {152, Kind::Dbl, 14, &CWellData::m_pdoBInput, nullptr, nullptr, nullptr, M, ""},
    {153, Kind::Dbl, 14, &CWellData::m_pdoCInput, nullptr, nullptr, nullptr, M, ""},
    {154, Kind::Dbl, 14, &CWellData::m_pdoBAInput, nullptr, nullptr, nullptr, M, ""},
    {155, Kind::Dbl, 14, &CWellData::m_pdoCBInput, nullptr, nullptr, nullptr, M, ""},
    {156, Kind::Dbl, 14, &CWellData::m_pdoACInput, nullptr, nullptr, nullptr, M, ""},
    {157, Kind::Dbl, 14, &CWellData::m_pdoAGnd, nullptr, nullptr, nullptr, M, ""},
    {158, Kind::Dbl, 14, &CWellData::m_pdoBGnd, nullptr, nullptr, nullptr, M, ""},
    {159, Kind::Dbl, 14, &CWellData::m_pdoCGnd, nullptr, nullptr, nullptr, M, ""},
    {160, Kind::Txt, 14, nullptr, nullptr, &CWellData::m_pdoMeasurementTime, nullptr, 0, ""},
    {161, Kind::Dbl, 14, &CWellData::m_pdoMotorKiolwatt, nullptr, nullptr, nullptr, M, ""},
    {162, Kind::Dbl, 14, &CWellData::m_pdoMotorPowerFactor, nullptr, nullptr, nullptr, M, ""},
    {163, Kind::Txt, 14, nullptr, nullptr, &CWellData::m_pdoRoundCableType, nullptr, 0, ""},
    {164, Kind::Dbl, 14, &CWellData::m_pdoRoundCableLength, nullptr, nullptr, nullptr, M, ""},
    {165, Kind::Txt, 14, nullptr, nullptr, &CWellData::m_pdoFlatCableType, nullptr, 0, ""},
    {166, Kind::Dbl, 14, &CWellData::m_pdoFlatCableLength, nullptr, nullptr, nullptr, M, ""},
    {167, Kind::Dbl, 14, &CWellData::m_pdoCostPerKWHour, nullptr, nullptr, nullptr, M, ""},
    {168, Kind::Dbl, 14, &CWellData::m_pdoCostPerKW, nullptr, nullptr, nullptr, M, ""},
    {169, Kind::Dbl, 16, &CWellData::m_pdoPackerDepth, nullptr, nullptr, nullptr, M, ""},
    {170, Kind::Dbl, 16, &CWellData::m_pdoSNDepth, nullptr, nullptr, nullptr, M, ""},
    {171, Kind::Txt, 16, nullptr, nullptr, &CWellData::m_pdoTubingRoughness, nullptr, 0, "0.00005 New Pipe"},
    {172, Kind::Dbl, 16, &CWellData::m_pdoStandardTemp, nullptr, nullptr, nullptr, 60.0, ""},
    {173, Kind::Dbl, 16, &CWellData::m_pdoStandardPress, nullptr, nullptr, nullptr, 14.7, ""},
    {174, Kind::Txt, 16, nullptr, nullptr, &CWellData::m_pdoPlungerMFR, nullptr, 0, ""},
    {175, Kind::Txt, 16, nullptr, nullptr, &CWellData::m_pdoPlungerType, nullptr, 0, ""},
    {176, Kind::Dbl, 16, &CWellData::m_pdoPlungerOD, nullptr, nullptr, nullptr, M, ""},
    {177, Kind::Dbl, 16, &CWellData::m_pdoPlungerWeight, nullptr, nullptr, nullptr, M, ""},
    {178, Kind::Int, 16, nullptr, &CWellData::m_pdoPlungerSV, nullptr, nullptr, 0, ""},
    {179, Kind::Txt, 16, nullptr, nullptr, &CWellData::m_pdoPlungerStandingValeDesc, nullptr, 0, ""},
    {180, Kind::Txt, 16, nullptr, nullptr, &CWellData::m_pdoPlungerInstallDate, nullptr, 0, ""},
    {181, Kind::Dbl, 16, &CWellData::m_pdoPowerRating, nullptr, nullptr, nullptr, M, ""},
    {182, Kind::Dbl, 16, &CWellData::m_pdoDischargePressure, nullptr, nullptr, nullptr, M, ""},
    {183, Kind::Txt, 16, nullptr, nullptr, &CWellData::m_pdoCompressorMfg, nullptr, 0, ""},
    {184, Kind::Dbl, 16, &CWellData::m_pdoSalesLinePressure, nullptr, nullptr, nullptr, M, ""},
    {185, Kind::Dbl, 16, &CWellData::m_pdoCapacity, nullptr, nullptr, nullptr, M, ""},
    {186, Kind::Dbl, 16, &CWellData::m_pdoSuctionPressure, nullptr, nullptr, nullptr, M, ""},
    {187, Kind::Dbl, 16, &CWellData::m_pdoFlowLineOD, nullptr, nullptr, nullptr, M, ""},
    {188, Kind::Dbl, 16, &CWellData::m_pdoFlowLineID, nullptr, nullptr, nullptr, M, ""},
    {189, Kind::Dbl, 16, &CWellData::m_pdoFlowLineLength, nullptr, nullptr, nullptr, M, ""},
    {190, Kind::Txt, 16, nullptr, nullptr, &CWellData::m_pdoFlowLineMaterial, nullptr, 0, ""},
    {191, Kind::Dbl, 16, &CWellData::m_pdoFlowLineElevationChange, nullptr, nullptr, nullptr, M, ""},
    {192, Kind::Dbl, 16, &CWellData::m_pdoFlowLineInletPressure, nullptr, nullptr, nullptr, M, ""},
    {193, Kind::Txt, 16, nullptr, nullptr, &CWellData::m_pdoPLCtrlMfg, nullptr, 0, ""},
    {194, Kind::Txt, 16, nullptr, nullptr, &CWellData::m_pdoPLCtrlType, nullptr, 0, ""},
    {195, Kind::Dbl, 16, &CWellData::m_pdoUnloading, nullptr, nullptr, nullptr, M, ""},
    {196, Kind::Dbl, 16, &CWellData::m_pdoAfterflow, nullptr, nullptr, nullptr, M, ""},
    {197, Kind::Dbl, 16, &CWellData::m_pdoShut_In, nullptr, nullptr, nullptr, M, ""},
    {198, Kind::Dbl, 16, &CWellData::m_pdoPLVelUnloading, nullptr, nullptr, nullptr, M, ""},
    {199, Kind::Dbl, 16, &CWellData::m_pdoTubMinPressure, nullptr, nullptr, nullptr, M, ""},
    {200, Kind::Dbl, 16, &CWellData::m_pdoTubMaxPressure, nullptr, nullptr, nullptr, M, ""},
    {201, Kind::Dbl, 16, &CWellData::m_pdoCasMinPressure, nullptr, nullptr, nullptr, M, ""},
    {202, Kind::Dbl, 16, &CWellData::m_pdoCasMaxPressure, nullptr, nullptr, nullptr, M, ""},
    {203, Kind::Special, 17, nullptr, nullptr, nullptr, nullptr, 0, ""},
};

// A distinct value for each field.
double DoubleFor(int n) { return 1000.0 + n + 0.25; }
// Field 26 gets 1026. The number carries the field position, so a value that lands in the wrong
// member shows in the failure message which field it came from.
int32_t IntFor(int n) { return 1000 + n; }
// Field 42 gets "f42". The text has no blanks at either end, so the trimming of the well name on
// load leaves it unchanged and it can be compared directly.
std::string TextFor(int n) { return "f" + std::to_string(n); }

// Little-endian bytes written out by hand, independent of the archive's writer.
struct Bytes {
    // Grows at the end only, so the order of the calls is the order in the stream. Callers also
    // append to it directly for single bytes and for records that are already serialized.
    std::vector<uint8_t> v;
    void u32(uint32_t x)
    {
        // The lowest byte goes first: 21 becomes 15 00 00 00 in hex. Shifting the value rather
        // than copying its memory gives the same bytes on a host of either byte order.
        for (int k = 0; k < 4; ++k)
            v.push_back(static_cast<uint8_t>(x >> (8 * k)));
    }
    void u16(uint16_t x)
    {
        // The cast keeps the low eight bits and the next line adds the high ones, so a count of 10
        // becomes 0A 00 in hex.
        v.push_back(static_cast<uint8_t>(x));
        v.push_back(static_cast<uint8_t>(x >> 8));
    }
    void dbl(double x)
    {
        // Works on the bit pattern, so the missing mark and NaN values go into the stream exactly
        // as they are held in memory, with no numeric conversion.
        const uint64_t bits = std::bit_cast<uint64_t>(x);
        for (int k = 0; k < 8; ++k)
            v.push_back(static_cast<uint8_t>(bits >> (8 * k)));
    }
    void text(const std::string& s)  // shorter than 255: one length byte
    {
        // "DYNA" becomes the length 04 and four characters; an empty text is the single byte 00.
        // The cast would cut a longer length down to its low eight bits, so the limit given above
        // is a precondition that the callers have to keep.
        v.push_back(static_cast<uint8_t>(s.size()));
        v.insert(v.end(), s.begin(), s.end());
    }
};

// The embedded records of the fixture.
const double kGas[11] = {60.0, 10.0, 5.0, 1.0, 2.0, 0.5, 0.25, 13.5, 3.0, 0.75, 4.0};  // sums to 100
// In the order CO2, H2S, N2, the order in which Set takes them and the stream holds them. They
// differ from each other and from the reset value 0, so a swap or a skipped field shows up.
const double kImpurities[3] = {1.5, 2.5, 3.5};
const char* const kGrades[3] = {"D", "D", "K"};
const double kLengths[3] = {1000.0, 1200.0, 800.0};
const double kDiameters[3] = {1.0, 0.875, 0.75};
// Pairs of measured and vertical depth. The first 1000 are vertical; from there to 2000 the
// vertical depth gains 800, a slope of 0.8. The expected vertical depths in the tests below are
// worked out from these two stretches.
const double kSurvey[3][2] = {{0.0, 0.0}, {1000.0, 1000.0}, {2000.0, 1800.0}};

// Survey: version 1, three points of MD and TVD.
std::vector<uint8_t> SurveyBytes()
{
    // The result is 56 bytes: two 32-bit words and three pairs of doubles. It serves both as the
    // tail of HandStream and as the way to fill a survey in SetDistinct and in the depth test, so
    // all of them use the same points.
    Bytes b;
    b.u32(1);
    b.u32(3);
    for (const auto& p : kSurvey) {
        b.dbl(p[0]);
        b.dbl(p[1]);
    }
    return b.v;
}

CBeamPump FixturePump()
{
    // Differs from a freshly reset unit just in the manufacturer, which is the part checked after
    // loading. SetDistinct and HandStream both build it here, so the record and the expected bytes
    // cannot drift apart.
    CBeamPump pump;
    pump.Reset();
    pump.SetManufacturer("pump maker");
    return pump;
}

CCWEntry FixtureCounterweights()
{
    // InitNone gives the empty configuration with its two cranks, and the new name then tells it
    // apart from the "NONE" that a load supplies for streams before version 13. Without InitNone
    // the entry would have no cranks and a load would replace it.
    CCWEntry cw;
    cw.InitNone();
    cw.SetName("CW maker");
    return cw;
}

// Serializes an embedded record with its own writer. It takes a non-const reference, so callers
// keep the fixture in a local variable instead of passing the temporary that the fixture function
// returns.
template <class T>
std::vector<uint8_t> OwnStream(T& record) { return testsupport::StoreBody(record); }

// Fills a record with the values that HandStream writes. The two must be changed together: the
// round trip test compares their bytes one for one. The embedded records are set by hand because
// the table has no member pointers for them.
void SetDistinct(CWellData& wd)
{
    for (int c = 0; c < 11; ++c)
        wd.m_GasComposition.SetComponent(static_cast<CGasComposition::Component>(c), kGas[c]);
    wd.m_GasImpurities.Set(kImpurities[0], kImpurities[1], kImpurities[2]);
    for (int t = 0; t < 3; ++t)
        wd.m_RodString.SetTaper(t, kLengths[t], kDiameters[t], kGrades[t]);
    wd.m_RodString.SetDamping(0.1, 0.2);
    wd.m_BeamPump = FixturePump();
    wd.m_Counterweights = FixtureCounterweights();
    // The buffer is a named local so that it lives as long as the archive that was given a pointer
    // to its data. Loading the survey from bytes fills all three points in one step.
    const std::vector<uint8_t> bytes = SurveyBytes();
    CArchive survey(bytes.data(), bytes.size());
    wd.m_DeviatedWellbore.Serialize(survey);
    for (const Row& r : kRows) {
        switch (r.kind) {
        case Kind::Dbl: wd.*r.d = DoubleFor(r.n); break;
        case Kind::Int: wd.*r.i = IntFor(r.n); break;
        case Kind::Txt: wd.*r.t = TextFor(r.n); break;
        case Kind::Byt: wd.*r.b = 1; break;
        case Kind::Special: break;
        }
    }
    // The order matters, since the stream lists the names in the order added and the loaded list
    // is checked by index.
    wd.m_GuideAnalyses.Add("DYNA");
    wd.m_GuideAnalyses.Add("ACCOUSTIC");
}

// The stream of a record of that version holding the distinct values.
std::vector<uint8_t> HandStream(uint32_t version)
{
    Bytes b;
    b.u32(version);
    for (const Row& r : kRows) {
        // Leaves out the field completely and writes no filler. In a version 12 stream, field 38
        // (from 20), field 39 (from 15) and field 40 (from 15) are absent and field 41 (from 9)
        // directly follows the gas components of field 37.
        if (r.from > version)
            continue;
        switch (r.kind) {
        case Kind::Dbl: b.dbl(DoubleFor(r.n)); break;
        case Kind::Int: b.u32(static_cast<uint32_t>(IntFor(r.n))); break;
        case Kind::Txt: b.text(TextFor(r.n)); break;
        case Kind::Byt: b.v.push_back(1); break;
        case Kind::Special:
            // The composition is eleven bare doubles in versions 4 to 18. From version 19 a 32-bit
            // word with the value 1 comes before them, so a reader that ignores the version would
            // be four bytes off from here on.
            if (r.n == 37) {
                if (version >= 19)
                    b.u32(1);
                for (double x : kGas)
                    b.dbl(x);
            } else if (r.n == 38) {
                for (double x : kImpurities)
                    b.dbl(x);
            } else if (r.n == 82) {
                // This field is a fixed 32-bit zero. SetDistinct sets nothing for it and
                // ExpectFieldsOfVersion checks nothing; it is pinned by the byte comparison of the
                // round trip and by the fields behind it landing in place.
                b.u32(0);
            } else if (r.n == 203) {
                // The guide list is a 16-bit count followed by its texts, in the same form as the
                // rod grades below.
                b.u16(2);
                b.text("DYNA");
                b.text("ACCOUSTIC");
            }
            break;
        }
    }
    // Rod string: ten grades, version 3, the damping factors, the count, lengths, diameters.
    b.u16(10);
    // All ten slots are written whatever the number of tapers in use. The seven unused ones hold
    // an empty grade here and the missing mark as length and diameter further down, and the loaded
    // taper count is still 3.
    for (int t = 0; t < 10; ++t)
        b.text(t < 3 ? kGrades[t] : "");
    b.u32(3);
    b.dbl(0.1);
    b.dbl(0.2);
    b.u32(10);
    for (int t = 0; t < 10; ++t)
        b.dbl(t < 3 ? kLengths[t] : M);
    for (int t = 0; t < 10; ++t)
        b.dbl(t < 3 ? kDiameters[t] : M);
    // The pumping unit and the counterweights in their own formats.
    CBeamPump pump = FixturePump();
    // These bytes come from the record's own writer, so the comparison pins the place of the unit
    // in the stream. A change to the unit's inner format moves both sides together and needs a
    // test of its own.
    const std::vector<uint8_t> pumpBytes = OwnStream(pump);
    b.v.insert(b.v.end(), pumpBytes.begin(), pumpBytes.end());
    // Below version 13 the survey follows the pumping unit directly, and the loaded record is
    // expected to hold the counterweights named "NONE".
    if (version >= 13) {
        CCWEntry cw = FixtureCounterweights();
        const std::vector<uint8_t> cwBytes = OwnStream(cw);
        b.v.insert(b.v.end(), cwBytes.begin(), cwBytes.end());
    }
    const std::vector<uint8_t> survey = SurveyBytes();
    b.v.insert(b.v.end(), survey.begin(), survey.end());
    return b.v;
}

void Load(CWellData& wd, const std::vector<uint8_t>& bytes) { testsupport::LoadBody(wd, bytes); }

std::vector<uint8_t> Store(CWellData& wd) { return testsupport::StoreBody(wd); }

// Unlike ==, this treats a NaN as equal to the same NaN and tells 0.0 from -0.0, so it shows that
// a stored value came through bit for bit.
bool SameBits(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

// Each field holds its distinct value when the version stores it, else its reset value.
// A version of -1 checks that every field holds its reset value.
void ExpectFieldsOfVersion(const CWellData& wd, int64_t version)
{
    // The version is a signed 64-bit number so that -1 lies below every first version, including
    // 0. Compared as uint32_t, -1 would be the largest value and every field would count as
    // stored.
    for (const Row& r : kRows) {
        const bool stored = static_cast<int64_t>(r.from) <= version;
        switch (r.kind) {
        case Kind::Dbl:
            EXPECT_TRUE(SameBits(wd.*r.d, stored ? DoubleFor(r.n) : r.reset))
                << "field " << r.n << " version " << version << ": " << wd.*r.d;
            break;
        case Kind::Int:
            // The reset value passes through a double in the table. The whole numbers used there,
            // such as 60 and 3, survive the cast exactly.
            EXPECT_EQ(wd.*r.i, stored ? IntFor(r.n) : static_cast<int32_t>(r.reset))
                << "field " << r.n << " version " << version;
            break;
        case Kind::Txt:
            EXPECT_EQ(wd.*r.t, stored ? TextFor(r.n) : std::string(r.resetText))
                << "field " << r.n << " version " << version;
            break;
        case Kind::Byt:
            EXPECT_EQ(wd.*r.b, stored ? 1 : static_cast<uint8_t>(r.reset))
                << "field " << r.n << " version " << version;
            break;
        case Kind::Special:
            break;
        }
    }
    const CGasComposition& gas = wd.GetGasComposition();
    for (int c = 0; c < 11; ++c) {
        // The default composition; a load works out C6+.
        double want = c == 0 ? 88.0 : c == CGasComposition::C6Plus && version >= 0 ? 12.0 : 0.0;
        // From version 4 the components come from the stream and replace the default. kGas adds up
        // to 100, so working out C6+ as the rest on load gives back the stored value and exact
        // comparison holds.
        if (version >= 4)
            want = kGas[c];
        EXPECT_EQ(gas.GetComponent(static_cast<CGasComposition::Component>(c)), want) << "gas " << c;
    }
    const CGasImpurities& imp = wd.GetGasImpurities();
    // The order CO2, H2S, N2 follows kImpurities. A stream before version 20 carries no impurities
    // and they read as 0.
    EXPECT_EQ(imp.GetCO2(), version >= 20 ? kImpurities[0] : 0.0);
    EXPECT_EQ(imp.GetH2S(), version >= 20 ? kImpurities[1] : 0.0);
    EXPECT_EQ(imp.GetN2(), version >= 20 ? kImpurities[2] : 0.0);
    if (version < 0)
        return;  // the embedded records of a new record are their owners' business
    const CRodString& rods = wd.GetRodString();
    for (int t = 0; t < 3; ++t) {
        EXPECT_EQ(rods.GetTaperGrade(t), kGrades[t]);
        EXPECT_EQ(rods.GetTaperLength(t), kLengths[t]);
        EXPECT_EQ(rods.GetTaperNominalDiameter(t), kDiameters[t]);
    }
    EXPECT_EQ(rods.GetTaperCount(), 3);
    EXPECT_EQ(rods.GetDampUp(), 0.1);
    EXPECT_EQ(rods.GetDampDown(), 0.2);
    EXPECT_EQ(wd.GetBeamPump().GetManufacturer(), "pump maker");
    // Both cases have two cranks, as the next check shows: the stored entry was built with
    // InitNone, and the substitute for older streams is the same empty configuration.
    EXPECT_EQ(wd.GetCounterweights().GetName(), version >= 13 ? "CW maker" : "NONE");
    EXPECT_EQ(wd.GetCounterweights().GetCrankCount(), 2);
    const CDeviatedWellbore& survey = wd.GetDeviatedWellbore();
    EXPECT_EQ(survey.GetSlotCount(), 3);
    EXPECT_EQ(survey.GetPointCount(), 3);
    // The vertical depths are refreshed from the loaded survey.
    EXPECT_DOUBLE_EQ(wd.m_pdoPumpDepthTVD, 1000.0 + 0.8 * (DoubleFor(15) - 1000.0));
    // Worked through the 0.8 slope: field 6 holds 1006.25, which is 6.25 past the second survey
    // point and gives 1005. Field 15 holds 1015.25 and gives 1012.2. Neither depth is in the
    // stream, so a load that skipped the refresh would fail here.
    EXPECT_DOUBLE_EQ(wd.m_pdoDatumDepthTVD, 1000.0 + 0.8 * (DoubleFor(6) - 1000.0));
    if (version >= 17) {
        // A fatal check, so a wrong count leaves the function before the entries are read by
        // index.
        ASSERT_EQ(wd.GetGuideAnalysisCount(), 2);
        EXPECT_EQ(wd.GetGuideAnalysis(0), "DYNA");
        EXPECT_EQ(wd.GetGuideAnalysis(1), "ACCOUSTIC");
    } else {
        EXPECT_EQ(wd.GetGuideAnalysisCount(), 0);
    }
}

// The table covers every stored field in order: fields 2 to 203, one row each.
constexpr bool RowsInOrder()
{
    // Row k must carry field k + 2, so the first row is field 2 and the last, at index 201, is
    // field 203. A gap, a duplicate or a swapped pair breaks the sequence.
    for (size_t k = 0; k < std::size(kRows); ++k) {
        if (kRows[k].n != static_cast<int>(k) + 2)
            return false;
    }
    return true;
}
// Turns a missing or misplaced row into a compile error instead of a confusing stream mismatch.
// The count is 203 - 2 + 1 = 202; a new stored field needs a row and a new number here.
static_assert(std::size(kRows) == 202 && RowsInOrder());

// Uses version -1, for which no field counts as stored, so the whole reset column is compared. The
// two vertical depths and the report flag are checked separately because they are not in the
// table.
TEST(WellDataStream, NewRecordHoldsTheResetValues)
{
    CWellData wd;
    ExpectFieldsOfVersion(wd, -1);
    EXPECT_TRUE(SameBits(wd.m_pdoPumpDepthTVD, M));
    EXPECT_TRUE(SameBits(wd.m_pdoDatumDepthTVD, M));
    EXPECT_EQ(wd.GetIncludeDravInReport(), 0);
    EXPECT_EQ(wd.IsModified(), 0);
}

// Compares the written bytes with the hand-written stream before loading them. A plain round trip
// would also pass if writer and reader shared the same mistake in order or width; the byte
// comparison fixes the format itself.
TEST(WellDataStream, EveryFieldStoresAndLoadsBackEqual)
{
    CWellData wd;
    SetDistinct(wd);
    const std::vector<uint8_t> bytes = Store(wd);
    EXPECT_EQ(bytes, HandStream(CWellData::kVersion));

    CWellData back;
    Load(back, bytes);
    ExpectFieldsOfVersion(back, CWellData::kVersion);
}

class WellDataOldVersion : public testing::TestWithParam<uint32_t> {};

TEST_P(WellDataOldVersion, LoadsWithResetValuesForWhatItLacks)
{
    CWellData wd;
    // Shows up for version 1, since the well ID is stored from version 9 on: the text has to be
    // gone although the stream brings nothing to overwrite it. The later versions replace it in
    // any case.
    wd.m_strWellID = "left over";  // Init before loading clears what was there
    Load(wd, HandStream(GetParam()));
    ExpectFieldsOfVersion(wd, GetParam());
}

// The versions sit next to format changes: 1 is before most additions, 12 is the last without
// counterweights, 18 the last without the word before the gas components, and 20 the last without
// the tubing and casing IDs.
INSTANTIATE_TEST_SUITE_P(Versions, WellDataOldVersion, testing::Values(1u, 12u, 18u, 20u));

// The production method is stored from version 2, the well ID from 9 and the guide list from 17,
// so a version 1 stream has none of them. The default method is what makes IsRodPump true here.
TEST(WellDataStream, VersionOneReadsAsRodPumpWithoutIdOrGuideList)
{
    CWellData wd;
    Load(wd, HandStream(1));
    EXPECT_EQ(wd.m_strArtLiftType, "Rod Pump");
    EXPECT_TRUE(wd.IsRodPump());
    EXPECT_EQ(wd.GetWellID(), "");
    EXPECT_EQ(wd.GetGuideAnalysisCount(), 0);
}

// Patches the double of field n in a version-21 stream of distinct values.
std::vector<uint8_t> WithDouble(int n, double x)
{
    // Finds the field by its value instead of by an offset, so the position need not be worked out
    // from the text lengths before it. Field 4 is found as the eight bytes of 1004.25. This relies
    // on the first match being the field.
    std::vector<uint8_t> bytes = HandStream(CWellData::kVersion);
    const double want = DoubleFor(n);
    // Steps one byte at a time because texts of odd length leave the doubles unaligned, which is
    // also why memcmp and memcpy are used. Adding 8 on the left avoids the wrap-around that size()
    // - 8 would have on a very short buffer.
    for (size_t k = 0; k + 8 <= bytes.size(); ++k) {
        if (std::memcmp(&bytes[k], &want, 8) == 0) {
            std::memcpy(&bytes[k], &x, 8);
            return bytes;
        }
    }
    // A fatal assertion needs a function returning void, so this one records the failure and goes
    // on with the unpatched stream.
    ADD_FAILURE() << "field " << n << " not found";
    return bytes;
}

TEST(WellDataStream, BottomHolePressuresOutOfRangeLoadAsMissing)
{
    // One value below the range, one above it and a NaN, which fails every ordered comparison and
    // so needs care in a range check. A rejected pressure is stored as the missing mark but read
    // by the getter as 0.
    for (double bad : {-5.0, 2000000.0, std::nan("")}) {
        CWellData wd;
        Load(wd, WithDouble(4, bad));
        EXPECT_TRUE(SameBits(wd.m_pdoStaticBHP, M)) << bad;
        EXPECT_EQ(wd.GetStaticBHP(), 0.0);
        Load(wd, WithDouble(5, bad));
        EXPECT_TRUE(SameBits(wd.m_pdoProducingBHP, M)) << bad;
        EXPECT_EQ(wd.GetProducingBHP(), 0.0);
    }
    CWellData wd;
    // The upper limit itself is valid: 1000000 is kept, while 2000000 above is dropped.
    Load(wd, WithDouble(4, 1000000.0));
    EXPECT_EQ(wd.GetStaticBHP(), 1000000.0);
}

TEST(WellDataStream, LoadTrimsTheNameAndFillsAnEmptyProductionMethod)
{
    CWellData wd;
    // The members are assigned directly, so the untrimmed name and the empty method reach the
    // stream without passing through a setter. The expected values are those found after the load.
    wd.m_strWellName = "  Smith 4-12 \t";
    wd.m_strArtLiftType = "";
    CWellData back;
    Load(back, Store(wd));
    EXPECT_EQ(back.m_strWellName, "Smith 4-12");
    EXPECT_EQ(back.m_strArtLiftType, "Rod Pump");
}

TEST(WellDataStream, LoadSetsTheCatalogueAtmosphericOffset)
{
    // The manager is shared state outside the record: a load writes the record's atmospheric
    // pressure into it. The checks are non-fatal, so a mismatch still reaches the delete at the
    // end and the manager does not stay behind for other tests.
    CUnitsManager* units = CUnitsManager::CreateUnitsManager();
    CWellData wd;
    wd.m_dAtmosphericPressure = 12.2;
    CWellData back;
    Load(back, Store(wd));
    EXPECT_DOUBLE_EQ(units->GetAtmosphericPressure(), 12.2);
    // No entry: the standard atmosphere, never the missing mark.
    wd.m_dAtmosphericPressure = M;
    Load(back, Store(wd));
    EXPECT_DOUBLE_EQ(units->GetAtmosphericPressure(), 14.7);
    CUnitsManager::DeleteUnitsManager();
}

TEST(WellDataStream, ShortStreamRaisesAndKeepsWhatWasRead)
{
    std::vector<uint8_t> bytes = HandStream(CWellData::kVersion);
    // Cut inside field 20 (the version, two doubles, a text and so on before it).
    const double want = DoubleFor(20);
    // Zero stands for not found. A real match cannot be at 0, because the stream opens with the
    // version word and the fields before field 20.
    size_t at = 0;
    for (size_t k = 0; k + 8 <= bytes.size(); ++k)
        if (std::memcmp(&bytes[k], &want, 8) == 0)
            at = k;
    ASSERT_GT(at, 0u);
    // Leaves three of the eight bytes of field 20, so the read fails in the middle of a value and
    // not neatly between two fields.
    bytes.resize(at + 3);
    CWellData wd;
    try {
        Load(wd, bytes);
        // Reached when the load returned normally. The handler below takes the archive exception
        // alone; another type would leave the test body and be reported as a failure by the test
        // framework.
        FAIL() << "no exception";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
    // Field 19 is the last complete one and keeps its loaded text. Field 21 was never reached and
    // holds the missing mark from the reset, so a failed load leaves a mixture that callers must
    // not take for a full record.
    EXPECT_EQ(wd.m_pdoMotorComment, TextFor(19));
    EXPECT_TRUE(SameBits(wd.m_pdoVoltage, M));
}

// Replaces the bytes of `part` (its first occurrence after the fields) in a stream.
std::vector<uint8_t> Replace(std::vector<uint8_t> bytes, const std::vector<uint8_t>& part,
                             const std::vector<uint8_t>& with)
{
    // The search covers the whole stream from its start, so the part has to be long or unusual
    // enough not to occur earlier. The stream is passed by value and the caller's bytes stay as
    // they were.
    auto at = std::search(bytes.begin(), bytes.end(), part.begin(), part.end());
    EXPECT_NE(at, bytes.end());
    if (at == bytes.end())
        return bytes;
    // Kept as an offset because the erase invalidates the iterator. The replacement may have
    // another length than the part, as the shortened rod grades do.
    const auto offset = at - bytes.begin();
    bytes.erase(at, at + static_cast<std::ptrdiff_t>(part.size()));
    bytes.insert(bytes.begin() + offset, with.begin(), with.end());
    return bytes;
}

// The bare entry is written without InitNone and has no cranks. The load puts the empty
// configuration in its place, so the name "bare" is lost as well and users of the record find two
// cranks.
TEST(WellDataStream, CounterweightsWithoutCranksBecomeTheEmptyConfiguration)
{
    CCWEntry fixture = FixtureCounterweights();
    CCWEntry bare;
    bare.SetName("bare");
    CWellData wd;
    Load(wd, Replace(HandStream(CWellData::kVersion), OwnStream(fixture), OwnStream(bare)));
    EXPECT_EQ(wd.GetCounterweights().GetName(), "NONE");
    EXPECT_EQ(wd.GetCounterweights().GetCrankCount(), 2);
}

// Replaces the 15-byte grade array (count 10, three one-letter grades, seven empty texts) with an
// 8-byte one of count 3. Lengths and diameters still have ten slots, so the grades are padded to
// ten on load to stay in step with them.
TEST(WellDataStream, ShortRodGradeArrayIsSizedToTenTapers)
{
    Bytes ten;
    ten.u16(10);
    for (int t = 0; t < 10; ++t)
        ten.text(t < 3 ? kGrades[t] : "");
    Bytes three;
    three.u16(3);
    for (const char* g : kGrades)
        three.text(g);
    CWellData wd;
    Load(wd, Replace(HandStream(CWellData::kVersion), ten.v, three.v));
    EXPECT_EQ(wd.GetRodString().GetGrades().GetSize(), 10);
    EXPECT_EQ(wd.GetRodString().GetTaperCount(), 3);
}

// ---- derived values ----

TEST(WellDataDepths, PumpAndFormationDepthsThroughTheSurvey)
{
    CWellData wd;
    // With no entry both depths read as 0, for the measured form (argument 0) as well as the
    // vertical one (argument 1). A formation depth of 0 would divide by zero in the gradient,
    // which then falls back on 0.01.
    EXPECT_EQ(wd.GetPumpDepth(1), 0.0);
    EXPECT_EQ(wd.GetFormationDepth(0), 0.0);
    EXPECT_EQ(wd.GetTemperatureGradient(), 0.01);  // no formation depth
    wd.m_pdoDatumDepth = 0.0;
    EXPECT_EQ(wd.GetTemperatureGradient(), 0.01);

    wd.m_pdoDatumDepth = 5000.0;
    wd.m_pdoSurfaceTemp = 70.0;
    wd.m_pdoBHTemp = 150.0;
    EXPECT_DOUBLE_EQ(wd.GetTemperatureGradient(), 80.0 / 5000.0);  // vertical well

    const std::vector<uint8_t> bytes = SurveyBytes();
    CArchive ar(bytes.data(), bytes.size());
    // Adds the survey after the vertical case. The points are those of kSurvey, so 1500 becomes
    // 1000 + 500 * 0.8 = 1400.
    wd.GetDeviatedWellbore().Serialize(ar);
    wd.m_pdoPumpDepth = 1500.0;
    EXPECT_DOUBLE_EQ(wd.GetPumpDepth(0), 1500.0);
    // Checked before the vertical depth is asked for: the call for the measured depth has already
    // refreshed the stored vertical one.
    EXPECT_DOUBLE_EQ(wd.m_pdoPumpDepthTVD, 1400.0);
    EXPECT_DOUBLE_EQ(wd.GetPumpDepth(1), 1400.0);
    // Past the last point at 2000 the final slope carries on: 1800 + 500 * 0.8 = 2200. The
    // formation at 5000 likewise comes to 4200, and the gradient then uses that vertical depth
    // instead of the measured one.
    EXPECT_DOUBLE_EQ(wd.GetTVD(2500.0), 2200.0);
    EXPECT_DOUBLE_EQ(wd.GetFormationDepth(1), 1800.0 + 3000.0 * 0.8);
    EXPECT_DOUBLE_EQ(wd.GetTemperatureGradient(), 80.0 / 4200.0);

    wd.m_pdoDatumDepth = -100.0;  // counts as 0
    EXPECT_EQ(wd.GetFormationDepth(0), 0.0);
    EXPECT_EQ(wd.GetFormationDepth(1), 0.0);
    EXPECT_EQ(wd.GetTemperatureGradient(), 0.01);
}

TEST(WellDataFluids, GasGravityAndImpuritiesByMethod)
{
    CWellData wd;
    // The default composition (C1 88, C6+ the rest).
    EXPECT_DOUBLE_EQ(wd.GetGasGravity(), (88.0 * 16.04 + 12.0 * 86.18) / 100.0 / 29.0);
    wd.GetGasComposition().SetComponent(CGasComposition::CO2, 2.0);
    wd.GetGasImpurities().Set(5.0, 6.0, 7.0);
    EXPECT_EQ(wd.GetCO2Percent(), 2.0);
    EXPECT_EQ(wd.GetN2Percent(), 0.0);
    // Switches the source of both gravity and impurities. While the flag is 0 they come from the
    // composition, so CO2 reads 2 and the separate values 5, 6 and 7 are ignored; with 1 the
    // entered gravity and those values apply.
    wd.m_pdoUserEnteredSG = 1;
    wd.SetEnteredGasGravity(0.7);
    EXPECT_EQ(wd.GetGasGravity(), 0.7);
    EXPECT_EQ(wd.GetCO2Percent(), 5.0);
    EXPECT_EQ(wd.GetH2SPercent(), 6.0);
    EXPECT_EQ(wd.GetN2Percent(), 7.0);
}


TEST(WellDataPipes, LookupPipeIdEdges)
{
    // Small sizes use a straight line instead of the table: 0.4806 - 0.2733 = 0.2073 for an OD of
    // 0.5. The line turns negative for very small sizes, but an OD of 0 still gives 0, as does a
    // missing one.
    EXPECT_DOUBLE_EQ(LookupPipeID(0.5), 0.9611 * 0.5 - 0.2733);
    EXPECT_DOUBLE_EQ(LookupPipeID(9.625), 9.625);
    EXPECT_DOUBLE_EQ(LookupPipeID(4.5), 4.09);
    EXPECT_DOUBLE_EQ(LookupPipeID(0.0), 0.0);
    EXPECT_DOUBLE_EQ(LookupPipeID(M), 0.0);
    // Past a bound the next row's ID applies unless the OD is below it.
    EXPECT_DOUBLE_EQ(LookupPipeID(2.5), 2.441);
    // The row for 2.875 has an ID of 2.441. An OD of 2.5 is above that and takes it; 2.376 is
    // below, and a pipe cannot be wider inside than outside, so the straight line gives about
    // 2.010 instead.
    EXPECT_DOUBLE_EQ(LookupPipeID(2.376), 0.9611 * 2.376 - 0.2733);
}

// Nominal IDs of API tubing and casing (OD, weight lb/ft, ID in inches).
TEST(WellDataPipes, AgreesWithApiTubingAndCasingTables)
{
    struct Api {
        double od;
        double weight;
        double id;
    };
    const Api api[] = {
        {1.050, 1.14, 0.824}, {1.315, 1.70, 1.049}, {1.660, 2.30, 1.380}, {1.900, 2.75, 1.610},
        {2.375, 4.70, 1.995}, {2.875, 6.50, 2.441}, {3.500, 9.30, 2.992}, {4.000, 11.00, 3.476},
        {4.500, 9.50, 4.090}, {5.000, 11.50, 4.560}, {5.500, 15.50, 4.950}, {6.625, 20.00, 6.049},
        {7.000, 17.00, 6.538}, {7.625, 24.00, 7.025}, {8.625, 24.00, 8.097},
    };
    // The lookup takes the OD alone, so each OD has a single ID here, that of the listed weight.
    // The weight appears just in the failure message. Each OD equals a bound of the table, which
    // shows that the bounds are inclusive.
    for (const Api& row : api)
        EXPECT_DOUBLE_EQ(LookupPipeID(row.od), row.id) << row.od << " in, " << row.weight << " lb/ft";
}

TEST(WellDataPipes, VersionTwentyLooksTheIdsUpAndStoresThem)
{
    CWellData wd;
    Load(wd, HandStream(20));
    // The ODs in the stream are the distinct numbers 1052.25 and 1058.25, so real pipe sizes are
    // put in first. Assigning members directly leaves the modified flag at 0, which makes the
    // change caused by the getter visible.
    wd.m_pdoTbgOD = 2.375;
    wd.m_pdoCsgOD = 2.875;
    EXPECT_TRUE(SameBits(wd.m_pdoTbgID, M));
    EXPECT_EQ(wd.IsModified(), 0);
    EXPECT_DOUBLE_EQ(wd.GetTubingID(), 1.995);
    EXPECT_DOUBLE_EQ(wd.m_pdoTbgID, 1.995);
    EXPECT_EQ(wd.IsModified(), 1);
    EXPECT_DOUBLE_EQ(wd.GetCasingID(), 2.441);
    EXPECT_DOUBLE_EQ(wd.m_pdoCsgID, 2.441);
    // The ID stored by the first call now counts as entered, so the new OD does not bring up
    // 2.441. Code that changes an OD has to renew the ID itself if it wants it to follow.
    wd.m_pdoTbgOD = 2.875;  // an entered ID is kept
    EXPECT_DOUBLE_EQ(wd.GetTubingID(), 1.995);
}

TEST(WellDataPipes, AreasFromTheIds)
{
    CWellData wd;
    EXPECT_TRUE(SameBits(wd.GetTubingArea(), M));
    EXPECT_TRUE(SameBits(wd.GetAnnulusArea(), M));
    const double pi = 4.0 * std::atan(1.0);
    wd.m_pdoTbgOD = 2.375;
    // Reading the area looks up the ID for 2.375 on the way: 1.995 gives an area of about 3.126.
    EXPECT_DOUBLE_EQ(wd.GetTubingArea(), pi * 1.995 * 1.995 / 4.0);
    // No casing: the annulus falls back on the tubing area.
    EXPECT_DOUBLE_EQ(wd.GetAnnulusArea(), pi * 1.995 * 1.995 / 4.0);
    wd.m_pdoCsgOD = 5.5;
    wd.m_pdoCsgID = 4.892;
    // The annulus lies between the casing's inside and the tubing's outside, so the tubing OD is
    // subtracted and not its ID: (23.932 - 5.641) * pi / 4, about 14.37. The entered casing ID of
    // 4.892 is used rather than the table's 4.95.
    EXPECT_DOUBLE_EQ(wd.GetAnnulusArea(), pi * (4.892 * 4.892 - 2.375 * 2.375) / 4.0);
    wd.m_pdoTbgOD = M;
    // Without a tubing OD nothing is subtracted, although the tubing ID looked up earlier is still
    // stored.
    EXPECT_DOUBLE_EQ(wd.GetAnnulusArea(), pi * 4.892 * 4.892 / 4.0);
    EXPECT_FALSE(wd.HasTubingOD());
    EXPECT_TRUE(wd.HasCasingOD());
    wd.m_pdoCsgID = 0.0005;  // not above 0.001
    EXPECT_TRUE(SameBits(wd.GetCasingArea(), M));
}

TEST(WellDataFluids, LiquidGradientAndOilGravity)
{
    CWellData wd;
    EXPECT_DOUBLE_EQ(wd.CalcLiquidGradient(), 0.455);  // no rates entered
    // Rates of zero are handled like missing ones. The oil share would otherwise be 0 / 0.
    wd.m_pdoBOPD = 0.0;
    wd.m_pdoBWPD = 0.0;
    EXPECT_DOUBLE_EQ(wd.GetLiquidGradient(), 0.455);
    wd.m_pdoBOPD = 100.0;
    EXPECT_DOUBLE_EQ(wd.GetLiquidGradient(), 141.5 / 171.5 * 0.433);  // API 40 after reset
    wd.m_pdoBWPD = 300.0;
    // With 100 of oil and 300 of water the shares are 0.25 and 0.75: 0.2063 + 0.7875 = 0.9938,
    // times 0.433 gives about 0.430.
    EXPECT_DOUBLE_EQ(wd.CalcLiquidGradient(), (0.25 * 141.5 / 171.5 + 0.75 * 1.05) * 0.433);
    EXPECT_DOUBLE_EQ(wd.GetLiquidSpecificGravity(), wd.CalcLiquidGradient() / 0.433);

    wd.SetTubingGradientMethod("User Entered");
    // The method is set but no value has been entered: the gradient reports the missing mark,
    // while the specific gravity falls back on 1.05 instead of dividing that mark by 0.433.
    EXPECT_TRUE(SameBits(wd.GetLiquidGradient(), M));
    EXPECT_DOUBLE_EQ(wd.GetLiquidSpecificGravity(), 1.05);
    wd.m_pdoUserTbgGrdntMthd = 0.4;
    EXPECT_DOUBLE_EQ(wd.GetLiquidGradient(), 0.4);
    EXPECT_DOUBLE_EQ(wd.GetLiquidSpecificGravity(), 0.4 / 0.433);

    // An API of 10 gives exactly 1.0. The oil gradient has its own rounded constant: 141.5 * 0.433
    // is 61.27, not 61.3, so it differs slightly from the specific gravity times 0.433. The
    // specific gravity getter also leaves its result in the member.
    for (double api : {10.0, 33.0, 40.0, 60.0}) {
        wd.m_pdoOilAPI = api;
        EXPECT_DOUBLE_EQ(wd.GetOilSpecificGravity(), 141.5 / (api + 131.5));
        EXPECT_DOUBLE_EQ(wd.m_dOilSpecificGravity, 141.5 / (api + 131.5));
        EXPECT_DOUBLE_EQ(wd.GetOilGradient(), 61.3 / (api + 131.5));
    }
    wd.m_pdoOilAPI = M;
    // A missing API reads as 33, not as the 40 that a reset stores, so a cleared entry and a new
    // record give different gravities.
    EXPECT_DOUBLE_EQ(wd.GetOilSpecificGravity(), 141.5 / (33.0 + 131.5));
}

TEST(WellDataDefaults, MissingEntriesReadAsTheirDefaults)
{
    CWellData wd;
    // Overwrites the reset values with the missing mark, because the two kinds of default can
    // differ: the surface temperature resets to 70 but reads as 75 when missing, and the oil API
    // resets to 40 but reads as 33.
    for (double CWellData::*field :
         {&CWellData::m_pdoTbgOD, &CWellData::m_pdoKellyBushing, &CWellData::m_pdoBOPD, &CWellData::m_pdoBWPD,
          &CWellData::m_pdoMCF, &CWellData::m_dAtmosphericPressure, &CWellData::m_pdoAvgJointLength,
          &CWellData::m_pdoSurfaceTemp, &CWellData::m_pdoBHTemp, &CWellData::m_pdoOilAPI, &CWellData::m_pdoSG_Water,
          &CWellData::m_pdoVoltage, &CWellData::m_pdoPowerCostConsumption, &CWellData::m_pdoPowerCostDemand,
          &CWellData::m_pdoTbgPressure, &CWellData::m_pdoCsgPressure})
        wd.*field = M;
    EXPECT_EQ(wd.GetTubingOD(), 0.0);
    EXPECT_EQ(wd.GetKellyBushing(), 0.0);
    EXPECT_EQ(wd.GetOilRate(), 0.0);
    // The raw getter passes the missing mark on, so a caller can tell no entry from a rate of 0,
    // which the plain getter hides.
    EXPECT_TRUE(SameBits(wd.GetOilRateRaw(), M));
    EXPECT_EQ(wd.GetWaterRate(), 0.0);
    EXPECT_EQ(wd.GetGasRate(), 0.0);
    EXPECT_EQ(wd.GetAtmosphericPressure(), 14.7);
    EXPECT_EQ(wd.GetAvgJointLength(), 31.7);
    EXPECT_EQ(wd.GetSurfaceTemp(), 75.0);
    EXPECT_EQ(wd.GetBottomholeTemp(), 150.0);
    EXPECT_EQ(wd.GetOilAPI(), 33.0);
    EXPECT_EQ(wd.GetWaterSG(), 1.05);
    EXPECT_EQ(wd.GetMotorVoltage(), 480.0);
    EXPECT_EQ(wd.GetPowerCost(), 5.0);
    EXPECT_EQ(wd.GetDemandCost(), 8.0);
    EXPECT_EQ(wd.GetTubingPressure(), 0.0);
    EXPECT_EQ(wd.GetCasingPressure(), 0.0);
    // Reading a default stores nothing.
    EXPECT_TRUE(SameBits(wd.m_pdoSurfaceTemp, M));
    EXPECT_TRUE(SameBits(wd.m_pdoCsgPressure, M));
    EXPECT_EQ(wd.IsModified(), 0);
}

TEST(WellDataDefaults, GettersThatRewriteMarkTheRecordModified)
{
    struct Case {
        const char* what;
        double CWellData::*field;
        double stored;
        // A pointer to a non-const member function, since these getters may write to the record.
        // The result and the stored value have separate columns because they differ for the bottom
        // hole pressures, which return 0 but store the missing mark.
        double (CWellData::*get)();
        double result;
        double after;
    };
    const Case cases[] = {
        {"casing below", &CWellData::m_pdoCsgPressure, -20.0, &CWellData::GetCasingPressure, -14.7, -14.7},
        {"casing above", &CWellData::m_pdoCsgPressure, 15000.0, &CWellData::GetCasingPressure, 14000.0, 14000.0},
        {"tubing below", &CWellData::m_pdoTbgPressure, -15.0, &CWellData::GetTubingPressure, -14.7, -14.7},
        {"tubing above", &CWellData::m_pdoTbgPressure, 1e6, &CWellData::GetTubingPressure, 14000.0, 14000.0},
        {"static BHP", &CWellData::m_pdoStaticBHP, -5.0, &CWellData::GetStaticBHP, 0.0, M},
        {"producing BHP", &CWellData::m_pdoProducingBHP, 2e6, &CWellData::GetProducingBHP, 0.0, M},
        {"standard temp", &CWellData::m_pdoStandardTemp, M, &CWellData::GetStandardTemperature, 60.0, 60.0},
        {"standard press", &CWellData::m_pdoStandardPress, M, &CWellData::GetStandardPressure, 14.7, 14.7},
    };
    for (const Case& c : cases) {
        // A new record for each case, so that the flag checked below was raised by this one
        // getter.
        CWellData wd;
        wd.*c.field = c.stored;
        // The inner parentheses are required, because a call binds tighter than the member pointer
        // operator.
        EXPECT_EQ((wd.*c.get)(), c.result) << c.what;
        EXPECT_TRUE(SameBits(wd.*c.field, c.after)) << c.what;
        EXPECT_EQ(wd.IsModified(), 1) << c.what;
    }
    // Values already in range change nothing.
    CWellData wd;
    wd.m_pdoCsgPressure = 120.0;
    wd.m_pdoStaticBHP = 1500.0;
    EXPECT_EQ(wd.GetCasingPressure(), 120.0);
    EXPECT_EQ(wd.GetStaticBHP(), 1500.0);
    EXPECT_EQ(wd.GetStandardTemperature(), 60.0);
    EXPECT_EQ(wd.IsModified(), 0);
    // The setter applies the range as well, so a negative pressure is stored as missing straight
    // away and not just corrected at the next read.
    wd.SetStaticBHP(-1.0);
    EXPECT_TRUE(SameBits(wd.m_pdoStaticBHP, M));
    wd.SetProducingBHP(900.0);
    EXPECT_EQ(wd.m_pdoProducingBHP, 900.0);
}

TEST(WellDataDefaults, RoughnessIsTheLeadingNumber)
{
    CWellData wd;
    // The reset text is "0.00005 New Pipe": the field keeps number and description together, and
    // the number in front is what counts.
    EXPECT_DOUBLE_EQ(wd.GetRoughness(), 0.00005);
    const std::pair<const char*, double> cases[] = {
        {"0.0000015 Drawn tubing", 0.0000015},  // longer than seven characters
        {"  0.0006 Old Pipe", 0.0006},
        {"0.00015", 0.00015},
        {"", 0.0},
        {"Unknown", 0.0},
    };
    for (const auto& [text, want] : cases) {
        // Leading blanks are skipped and the text behind the number is ignored. An empty text or
        // one that starts with a word gives 0 and raises no error.
        wd.m_pdoTubingRoughness = text;
        EXPECT_DOUBLE_EQ(wd.GetRoughness(), want) << text;
    }
}

TEST(WellDataDefaults, RodAreasAndLoads)
{
    CWellData wd;
    // The two areas treat a missing diameter differently: the plunger area is 0, while the
    // polished rod area is the missing mark. The pressure load has to catch that mark itself, or
    // it would be multiplied by the pressure.
    EXPECT_EQ(wd.GetPlungerArea(), 0.0);
    EXPECT_TRUE(SameBits(wd.GetPolishedRodArea(), M));
    wd.m_pdoTbgPressure = 100.0;
    EXPECT_EQ(wd.GetTubingPressureLoad(), 0.0);
    wd.m_pdoPlungerDia = 1.5;
    EXPECT_DOUBLE_EQ(wd.GetPlungerArea(), 4.0 * std::atan(1.0) * 0.75 * 0.75);
    EXPECT_DOUBLE_EQ(wd.m_dPlungerArea, wd.GetPlungerArea());
    wd.m_pdoPolishRodDia = 1.25;
    EXPECT_DOUBLE_EQ(wd.GetPolishedRodArea(), 0.625 * 0.625 * 3.141592653589793);
    // The pressure times the rod's cross-section: 100 * 1.2272, about 122.7.
    EXPECT_DOUBLE_EQ(wd.GetTubingPressureLoad(), 100.0 * 0.625 * 0.625 * 3.141592653589793);
}

TEST(WellDataLists, SizesRatioAndDampingSteps)
{
    // Without a buffer the functions return the full number of sizes, whatever capacity is given.
    // With one they return how many they wrote, at most the capacity, as the call with room for
    // three shows.
    EXPECT_EQ(GetPolishedRodSizes(nullptr, 0), 7);
    EXPECT_EQ(GetPlungerSizes(nullptr, 100), 19);
    double sizes[32] = {};
    EXPECT_EQ(GetPlungerSizes(sizes, 32), 19);
    EXPECT_EQ(sizes[0], 0.75);
    EXPECT_EQ(sizes[3], 1.0625);
    EXPECT_EQ(sizes[18], 4.75);
    EXPECT_EQ(sizes[19], 0.0);  // nothing past the table
    double three[3] = {};
    EXPECT_EQ(GetPolishedRodSizes(three, 3), 3);
    EXPECT_EQ(three[2], 1.125);
    EXPECT_EQ(GetPolishedRodSizes(sizes, 32), 7);
    EXPECT_EQ(sizes[6], 2.0);

    EXPECT_EQ(PolishedRodRatio(M), 1.0);
    EXPECT_DOUBLE_EQ(PolishedRodRatio(1.5), 1.2);

    // The points fit two straight pieces: 0.01 per 1000 of depth up to 5000, then half that rate,
    // so 10000 gives 0.05 + 0.025 = 0.075 and 15000 gives 0.1. At 999 the step is still 0.01 and
    // not slightly less.
    EXPECT_EQ(DepthStepForDepth(999.0), 0.01);
    EXPECT_DOUBLE_EQ(DepthStepForDepth(1000.0), 0.01);
    EXPECT_DOUBLE_EQ(DepthStepForDepth(4000.0), 0.04);
    EXPECT_DOUBLE_EQ(DepthStepForDepth(5000.0), 0.05);
    EXPECT_DOUBLE_EQ(DepthStepForDepth(10000.0), 0.075);
    EXPECT_EQ(DepthStepForDepth(15000.0), 0.1);
}

TEST(WellDataLists, ProductionMethodAndGuideList)
{
    CStringArray names;
    // An entry put in beforehand shows that the call replaces the list; appending would make nine
    // names with "stale" at index 0.
    names.Add("stale");
    CWellData::GetWellTypeNames(names);
    ASSERT_EQ(names.GetSize(), 8);
    EXPECT_EQ(names[0], "Rod Pump");
    EXPECT_EQ(names[2], "Progressive Cavity Pump");
    EXPECT_EQ(names[7], "Other");

    CWellData wd;
    EXPECT_TRUE(wd.IsRodPump());
    // One column for each query. The two flowing well names share a query, and the lower-case "rod
    // pump" matches none, because the comparison respects case.
    const struct {
        const char* method;
        int rod, esp, gas, plunger, flowing;
    } methods[] = {
        {"Electrical Submersible Pump", 0, 1, 0, 0, 0}, {"Gas Lift", 0, 0, 1, 0, 0},
        {"Plunger Lift", 0, 0, 0, 1, 0},                {"Flowing Well (Oil)", 0, 0, 0, 0, 1},
        {"Flowing Well (Gas)", 0, 0, 0, 0, 1},          {"rod pump", 0, 0, 0, 0, 0},
    };
    for (const auto& m : methods) {
        wd.m_strArtLiftType = m.method;
        EXPECT_EQ(wd.IsRodPump(), m.rod) << m.method;
        EXPECT_EQ(wd.IsESP(), m.esp) << m.method;
        EXPECT_EQ(wd.IsGasLift(), m.gas) << m.method;
        EXPECT_EQ(wd.IsPlungerLift(), m.plunger) << m.method;
        EXPECT_EQ(wd.IsFlowingWell(), m.flowing) << m.method;
    }

    wd.AddGuideAnalysis("DYNA");
    wd.AddGuideAnalysis("ACCOUSTIC");
    // A name already in the list is not added again. Names are compared with case, removing an
    // absent name changes nothing, and an index past the end reads as an empty text.
    wd.AddGuideAnalysis("DYNA");
    EXPECT_EQ(wd.GetGuideAnalysisCount(), 2);
    EXPECT_TRUE(wd.HasGuideAnalysis("ACCOUSTIC"));
    EXPECT_FALSE(wd.HasGuideAnalysis("accoustic"));
    wd.RemoveGuideAnalysis("DYNA");
    wd.RemoveGuideAnalysis("absent");
    // The remaining entry has moved up to index 0 after the removal, so indexes taken before a
    // removal no longer hold.
    EXPECT_EQ(wd.GetGuideAnalysis(0), "ACCOUSTIC");
    EXPECT_EQ(wd.GetGuideAnalysis(5), "");
    wd.ClearWellTypes();
    EXPECT_EQ(wd.GetGuideAnalysisCount(), 0);

    wd.m_strWellName = " Well 7 ";
    EXPECT_EQ(wd.GetWellName(), "Well 7");
    EXPECT_EQ(wd.IsModified(), 1);
}

TEST(WellDataLists, FieldTableByKey)
{
    const CWellData::Field* f = CWellData::FindField("m_pdoTbgOD");
    // A fatal check, since the pointer is used below and an unknown key yields null. The entry
    // holds a member pointer rather than an address, so it works with any record.
    ASSERT_NE(f, nullptr);
    CWellData wd;
    wd.*f->pDouble = 2.875;
    EXPECT_EQ(wd.m_pdoTbgOD, 2.875);
    // The key need not be the member's name: "WELLNAME" leads to m_strWellName. The number of
    // entries checked at the end equals the 202 rows of kRows.
    EXPECT_EQ(CWellData::FindField("WELLNAME")->pText, &CWellData::m_strWellName);
    EXPECT_EQ(CWellData::FindField("nothing"), nullptr);
    EXPECT_EQ(CWellData::GetFields().size(), 202u);
}

} // namespace
