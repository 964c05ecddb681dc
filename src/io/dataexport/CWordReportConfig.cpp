/*
 * Holds the fixed column choice of the Word Report and applies it to a CDataExportMgr. The name
 * tables feed kSections, BuildText renders them once as batch configuration text, and Apply reads
 * that text back line by line to set the state and order of the columns. The order of the names in
 * the chosen tables is therefore the order of the columns in the summary, and
 * CDataExportSheet::kMarkedPositions counts on it.
 */
#include "io/dataexport/CWordReportConfig.h"

#include "io/exportconfig/CBatchConfigFile.h"
#include "io/exportconfig/CDataExportDataDesc.h"
#include "io/exportconfig/CDataExportInfo.h"
#include "io/exportconfig/CDataExportMgr.h"
#include "platform/core/TextUtil.h"

#include <iterator>
#include <span>
#include <vector>

namespace {

// Order matters. These 49 names take value positions 0 to 48 when their class comes first, so the
// marked positions 33, 38, 44 and 48 fall on m_pdoProductionDate, m_pdoAPI, m_pdoMotorComment and
// m_pdoCrankNo1. Inserting or removing a name moves the marks onto other columns, here and in the
// classes that follow.
constexpr const char* kCWellDataChosen[] = {
    "WELLNAME", "ENGINEER", "m_pdoTbgOD", "m_pdoCsgOD", "m_pdoAnchorDepth", "m_pdoPlungerDia",
    "m_pdoPumpDepth", "m_pdoRodLength", "m_pdoRodLength2", "m_pdoRodLength3", "m_pdoRodLength4",
    "m_pdoRodLength5", "m_pdoRodLength6", "m_pdoRodDia", "m_pdoRodDia2", "m_pdoRodDia3", "m_pdoRodDia4",
    "m_pdoRodDia5", "m_pdoRodDia6", "m_pdoRodType", "m_pdoRodType2", "m_pdoRodType3", "m_pdoRodType4",
    "m_pdoRodType5", "m_pdoRodType6", "m_pdoStaticBHP", "m_pdoProducingBHP", "m_pdoDatumDepth",
    "m_pdoProducingIntervalTop", "m_pdoProducingIntervalBottom", "m_pdoBOPD", "m_pdoBWPD", "m_pdoMCF",
    "m_pdoProductionDate", "m_pdoTbgPressure", "m_pdoCsgPressure", "m_pdoGearboxRating", "m_pdoMFG",
    "m_pdoAPI", "m_pdoMeasuredStrokeLength", "m_pdoRotation", "m_pdoMotorType", "m_pdoMotorRating",
    "m_pdoRunTime", "m_pdoMotorComment", "m_pdoFullLoadAmps", "m_pdoPowerCostConsumption",
    "m_pdoPowerCostDemand", "m_pdoCrankNo1",
};
// Columns offered but not reported. Their order has no effect, since Apply gives each of them
// kNotPlaced.
constexpr const char* kCWellDataAvailable[] = {
    "WELLID", "CONAME", "LEASE", "ELEVATION", "ARTLIFTTYPE", "GENCMNT", "m_pdoAvgJointLength",
    "m_pdoKellyBushing", "m_pdoPolishRodDia", "m_pdoRodLength7", "m_pdoRodLength8", "m_pdoRodDia7",
    "m_pdoRodDia8", "m_pdoRodType7", "m_pdoRodType8", "m_pdoDampUp", "m_pdoDampDown", "m_pdoStaticBHPMethod",
    "m_pdoStaticBHPDate", "m_pdoProducingBHPMethod", "m_pdoProducingBHPDate", "m_pdoSurfaceTemp",
    "m_pdoBHTemp", "m_pdoDeltaPressure", "m_pdoDeltaTime", "m_pdoOilAPI", "m_pdoSG_Water", "m_pdoSG_Gas",
    "m_pdoUserEnteredSG", "m_pdoC1", "m_pdoC2", "m_pdoC3", "m_pdoIC4", "m_pdoNC4", "m_pdoIC5", "m_pdoNC5",
    "m_pdoC6", "m_pdoCO2", "m_pdoH2S", "m_pdoN2", "m_pdoSGImpurityC02", "m_pdoSGImpurityH2S",
    "m_pdoSGImpurityN2", "m_pdoWeightOfCounterBalance", "m_pdoClass", "m_pdoCounterBalAt90", "m_pdoCBEMethod",
    "m_pdoNetTorqueCalcOpt", "CBM", "m_pdoRatedRPM", "m_pdoSynchronousRPM", "m_pdoVoltage", "m_pdoHerz",
    "m_pdoPhase", "m_pdoOilBo", "m_pdoWaterBw", "m_pdoGasBg", "m_pdoOilVisc", "m_pdoWaterVisc",
    "m_pdoGasVisc", "m_pdoNetPay", "m_pdoWellBoreRadius", "m_pdoDrainageArea", "m_pdoReservoirPorosity",
    "m_pdoTotalCompressibilty", "m_pdoSlidingSleeve", "m_pdoLinerOD", "m_pdoTopofLiner", "m_pdoPBTD",
    "m_pdoPumpInstallDate", "m_pdoPIPGage", "m_pdoTubingDischargeTemp", "m_pdoGasSeparatorUsed",
    "m_pdoGasSeparatorType", "m_pdoGasSeparatorLength", "m_pdoGasSeparatorDepth", "m_pdoPumpDesc1",
    "m_pdoPumpDesc2", "m_pdoPumpDesc3", "m_pdoPumpDesc4", "m_pdoPumpDesc5", "m_pdoPumpSerial1",
    "m_pdoPumpSerial2", "m_pdoPumpSerial3", "m_pdoPumpSerial4", "m_pdoPumpSerial5", "m_pdoPumpStageCt1",
    "m_pdoPumpStageCt2", "m_pdoPumpStageCt3", "m_pdoPumpStageCt4", "m_pdoPumpStageCt5", "m_pdoPumpHousing1",
    "m_pdoPumpHousing2", "m_pdoPumpHousing3", "m_pdoPumpHousing4", "m_pdoPumpHousing5", "m_pdoPumpManf1",
    "m_pdoPumpManf2", "m_pdoPumpManf3", "m_pdoPumpManf4", "m_pdoPumpManf5", "m_pdoPumpTotalLength",
    "m_pdoShroudUsed", "m_pdoControlPanel", "m_pdoVariableFreq", "m_pdoFrequency", "m_pdoOverLdSetPoint",
    "m_pdoUnderLdSetPoint", "m_pdoOverVltgSetPoint", "m_pdoUnderVltgSetPoint", "m_pdoPumpUpTime",
    "m_pdoMotorManf1", "m_pdoMotorManf2", "m_pdoMotorManf3", "m_pdoMotorManf4", "m_pdoMotorSeries1",
    "m_pdoMotorSeries2", "m_pdoMotorSeries3", "m_pdoMotorSeries4", "m_pdoMotorType1", "m_pdoMotorType2",
    "m_pdoMotorType3", "m_pdoMotorType4", "m_pdoMotorHP1", "m_pdoMotorHP2", "m_pdoMotorHP3", "m_pdoMotorHP4",
    "m_pdoMotorV_A1", "m_pdoMotorV_A2", "m_pdoMotorV_A3", "m_pdoMotorV_A4", "m_pdoMotorLength",
    "m_pdoMotorInstallDate", "m_pdoAInput", "m_pdoBInput", "m_pdoCInput", "m_pdoBAInput", "m_pdoCBInput",
    "m_pdoACInput", "m_pdoAGnd", "m_pdoBGnd", "m_pdoCGnd", "m_pdoMotorKiolwatt", "m_pdoMotorPowerFactor",
    "m_pdoMeasurementTime", "m_pdoRoundCableType", "m_pdoFlatCableType", "m_pdoRoundCableLength",
    "m_pdoFlatCableLength", "m_pdoCostPerKWHour", "m_pdoCostPerKW",
};
// These 42 names follow the 49 well columns and fill positions 49 to 90, so the marked position 49
// is m_pdoDynDate.
constexpr const char* kDYNAChosen[] = {
    "m_pdoDynDate", "m_pdoPPRL", "m_pdoMPRL", "m_pdoPoslishedRodHP", "m_pdoPolRodMotorEff",
    "m_pdoPlungerStrokeLength", "m_pdoSPM", "m_pdoFillage", "m_pdoPumpCapacity", "m_pdoGBXPeakExisting",
    "m_pdoGBXPeakBalanced", "m_pdoBeamLoading", "m_pdoRodLoadTpr1", "m_pdoRodLoadTpr12", "m_pdoRodLoadTpr13",
    "m_pdoRodLoadTpr2", "m_pdoRodLoadTpr22", "m_pdoRodLoadTpr23", "m_pdoRodLoadTpr3", "m_pdoRodLoadTpr32",
    "m_pdoRodLoadTpr33", "m_pdoRodLoadTpr4", "m_pdoRodLoadTpr42", "m_pdoRodLoadTpr43", "m_pdoRodLoadTpr5",
    "m_pdoRodLoadTpr52", "m_pdoRodLoadTpr53", "m_pdoRodLoadTpr6", "m_pdoRodLoadTpr62", "m_pdoRodLoadTpr63",
    "m_pdoThermalAmps", "m_pdoHPRequired", "m_pdoCostwGenCredit", "m_pdoCostwNGenCredit", "m_pdoDemandCost",
    "m_pdoOilProdCost", "m_pdoAveGenCredit", "m_pdoAveNGenCredit", "m_pdoAvePowerFactor", "m_pdoAveSystemEff",
    "m_pdoMotorInputPower", "m_pdoStrokeIndex",
};
constexpr const char* kDYNAAvailable[] = {
    "m_pdoPPMPL", "m_pdoMPMPL", "m_pdoEffPlungerStroke", "m_pdoUnAcctFriction",
};
// Positions 91 to 93, which makes the single-shot columns start at 94.
constexpr const char* kVALVEChosen[] = {
    "m_pdoTVLeakage", "m_pdoBouyantWeight", "m_pdoMeasuredLoadSV",
};
constexpr const char* kVALVEAvailable[] = {
    "m_pdoBouyantWeightFluidLoad", "m_pdoMeasuredLoadTV", "m_pdoPumpIntakePressure", "m_pdoFluidLoad",
};
constexpr const char* kCBEAvailable[] = {
    "m_pdoMeasuredLoad",
};
// The marked position 94 is the first name here, given that the classes are registered in the
// order of kSections and every chosen name before it is found. The last of the 12 names is at 105,
// so a row has 106 values.
constexpr const char* kSINGLESHOTChosen[] = {
    "m_pdoAccousticTestDateTime", "m_pdoMainDepthToLiqLev", "m_pdoOilProdPotential",
    "m_pdoWaterProdPotential", "m_pdoGasProdPotential", "m_pdoIPRMethod", "m_pdoProdRateEfficiency",
    "m_pdoHeightGaseousLiqCol", "m_pdoHeightGasFreeLiqCol", "m_pdoGasFlow", "m_pdoPumpIntakePres",
    "m_pdoSGGas",
};
constexpr const char* kSINGLESHOTAvailable[] = {
    "m_pdoMainJointsToLiqLev", "m_pdoMainTimeToLiqLev", "m_pdoMainDepthToLiqLevTVD", "m_pdoDepthMarker",
    "m_pdoAnalMethod", "m_pdoMethDivAcousticVel", "m_pdoMethDivJointPerSec", "m_pdoIndicatorTime",
    "m_pdoJointToDownHoleMarker", "m_pdoDepthToDownHoleMarker", "m_pdoMethAVPressure",
    "m_pdoMethAVGasGravity", "m_pdoMethAVCalcMethod", "WELLSTATE", "m_pdoPBHP_SBHP", "m_pdoAcousticVelocity",
    "m_pdoInterfacePres", "m_pdoPercentLiquid", "m_pdoPBHP", "m_pdoProdPctLiquidCorFactor",
    "m_pdoJointsToLiquid", "m_pdoJointsCounted", "m_pdoDepthToLiquid", "m_pdoJointsPerSec",
    "m_pdoFilterWidth", "m_pdoFilterWidth2", "m_pdoTimeToFirstCollar", "m_pdoTimeToLastCollar", "m_pdoDeltaP",
    "m_pdoDeltaT", "m_pdoCsgPressure",
};
constexpr const char* kPOWERAvailable[] = {
    "s_pdoMeaUpStrokePeak", "s_pdoMeaDwnStrokePeak", "s_pdoAdjUpStrokePeak", "s_pdoAdjDwnStrokePeak",
    "s_pdoCBChangeForBalance",
};

// The spans only view the tables above and own nothing, so the tables must have static lifetime.
struct Section {
    const char* key;
    std::span<const char* const> chosen;
    std::span<const char* const> available;
};

// CBE and POWER choose nothing and add no column to the report, but their available columns are
// still listed. Apply reads at most kClassCount sections, so a table longer than that would lose
// its last entries.
const Section kSections[] = {
    {"CWellData", kCWellDataChosen, kCWellDataAvailable},
    {"DYNA", kDYNAChosen, kDYNAAvailable},
    {"VALVE", kVALVEChosen, kVALVEAvailable},
    {"CBE", {}, kCBEAvailable},
    {"SINGLESHOT", kSINGLESHOTChosen, kSINGLESHOTAvailable},
    {"POWER", {}, kPOWERAvailable},
};

// Writes the marker line, then for each section its key in brackets, the number of column lines
// and the lines themselves. VALVE has 3 chosen and 4 available names and so gets the count 7. A
// chosen column reads "WELLNAME = 0,-1", an available one has 1 in place of 0. The count must
// match the lines, because Apply uses it to find the next section.
std::string BuildText()
{
    std::string text = std::string(CBatchConfigFile::kMarker) + "\n";
    for (const Section& s : kSections) {
        text += "[" + std::string(s.key) + "]\n" +
                text::Format("%d", static_cast<int>(s.chosen.size() + s.available.size())) + "\n";
        for (const char* key : s.chosen)
            text += text::Format("%s = %d,%d", key, 0, -1) + "\n";
        for (const char* key : s.available)
            text += text::Format("%s = %d,%d", key, 1, -1) + "\n";
    }
    return text;
}

} // namespace

const std::string& CWordReportConfig::GetText()
{
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    static const std::string text = BuildText();
    return text;
}

// Changes the configuration in memory only; RunWordReport saves it afterwards.
void CWordReportConfig::Apply(CDataExportMgr& config)
{
    // Every column is first made available, so one that the text does not mention ends up not
    // chosen instead of keeping an earlier choice.
    for (const auto& info : config.GetClasses())
        info->SetAll(1);
    const std::vector<std::string> lines = CBatchConfigFile::SplitLines(GetText(), true);
    if (lines.empty() || lines[0].find(CBatchConfigFile::kMarker) == std::string::npos)
        return;
    size_t i = 1;
    for (int c = 0; c < CBatchConfigFile::kClassCount && i < lines.size(); ++c) {
        // A key with no matching class gives null here. Its lines are still read below, so that
        // the next section starts at the right line.
        CDataExportInfo* info = config.FindInfo(CBatchConfigFile::SectionKey(lines[i++]));
        const int32_t count = i < lines.size() ? text::LeadingInt(lines[i++]) : 0;
        // Restarts in each section, because the order is counted within a class.
        int position = 0;
        for (int32_t k = 0; k < count && i < lines.size(); ++k) {
            const std::string& line = lines[i++];
            // A line without "=" is skipped but still uses up one of the section's count.
            const size_t eq = line.find('=');
            if (eq == std::string::npos)
                continue;
            // The flag is two characters after "=", past one blank: in "WELLNAME = 0,-1" the sign
            // is at index 9 and the 0 at index 11. The length test keeps a line that ends early
            // from being read past its end, and such a column counts as available.
            const bool chosen = eq + 2 < line.size() && line[eq + 2] == '0';
            if (CDataExportDataDesc* column = info ? info->FindColumn(line.substr(0, eq)) : nullptr) {
                column->SetAvailable(chosen ? 0 : 1);
                // The place comes from the order of the lines, not from the -1 in the text. It
                // advances only for a chosen column that was found, so an unknown name leaves no
                // gap: in DYNA, m_pdoDynDate gets 0 and m_pdoPPRL gets 1.
                column->SetOrder(chosen ? position++ : CDataExportDataDesc::kNotPlaced);
            }
        }
    }
}
