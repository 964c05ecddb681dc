/*
 * Reads the load at a cursor in a counterbalance-effect record and presents it beside the buoyant
 * rod weights. Calculate runs the sequence: PrepareData converts the channels and reads the load
 * record, CheckInputs checks the well's data, and UpdateCursorValues takes load and time at the
 * cursor. MoveCursor changes only the cursor, so UpdateCursorValues must follow before the
 * measured load agrees with it. Results are fetched by number or by name, and are also bound to
 * data objects that refer to this object's own fields.
 */
#include "modules/dynamometer/analysis/CCBETestAnalysis.h"

#include "framework/datainfo/CDataInfo.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "modules/dynamometer/analysis/AnalysisItems.h"
#include "platform/core/archive/CArchive.h"

#include <algorithm>

IMPLEMENT_SERIAL(CCBETestAnalysis, CLoadRecordAnalysis, 1)

namespace {

constexpr int kUnset = CDataInfo::kMissingInt;
constexpr const char* kSetName = "CBE";
constexpr const char* kGroupName = "CCBETestAnalysis";
// The order must match the values array in GetResultText, which pairs the two by index.
constexpr const char* kResultNames[] = {"Counter Balance Effect Load", "Buoyant Rod Weight",
                                        "Buoyant Rod Weight + Fluid Load"};

} // namespace

CCBETestAnalysis::CCBETestAnalysis() : CLoadRecordAnalysis(kGroupName)
{
    Init();
}

CCBETestAnalysis::CCBETestAnalysis(CTest* test) : CCBETestAnalysis()
{
    // Set after the delegated constructor has finished, because Init clears m_pTest.
    m_pTest = test;
}

CCBETestAnalysis::~CCBETestAnalysis()
{
    ClearResults();
    // The data objects are bound to fields of this object, so they must go before the fields do.
    ReleaseDataObjects();
}

void CCBETestAnalysis::Init()
{
    m_bInputsValid = m_bCalculated = 0;
    m_nConstant = 1;
    m_pTest = nullptr;
    ClearResults();
    ClearCalculatedValues();
    SetDefaults();
    RegisterDataObjects();
}

void CCBETestAnalysis::ClearResults()
{
    m_bPrepared = 0;
    m_nCount = 0;
    m_Time.clear();
    m_Load.clear();
}

void CCBETestAnalysis::SetDefaults()
{
    // Unset marks a cursor and step that PrepareData is to choose from the record; values already
    // set, such as those read from an archive, are kept.
    m_nCursor = kUnset;
    m_nCursorStep = kUnset;
    m_nStepMult = 4;
}

void CCBETestAnalysis::ClearCalculatedValues()
{
    m_dMeasuredLoad = kMissingValue;
    m_dCursorTime = kMissingValue;
}

void CCBETestAnalysis::RegisterDataObjects()
{
    using analysisitems::AddItem;
    // The old group has to leave the tree first, since a second group of the same name would be
    // made outside it.
    ReleaseDataObjects();
    m_pGroup = analysisitems::CreateGroup(kGroupName, "CBE Method4");
    if (!m_pGroup)
        return;
    const int d = CDataInfo::kTypeDouble;
    AddItem(m_pGroup, "m_pdoCursorTime", "", d, &m_dCursorTime, {"SEC", "SEC"});
    AddDataObject(AddItem(m_pGroup, "m_pdoMeasuredLoad", "Measured Load", d, &m_dMeasuredLoad, {"KLBF", "KLBF"}));
    AddItem(m_pGroup, "m_pdoBouyantWeight", "Bouyant Weight", d, &m_dBuoyantWeight, {"LBF", "LBF"});
    AddItem(m_pGroup, "m_pdoBouyantWeightFluidLoad", "Bouyant Weight + Fluid Load", d, &m_dBuoyantWeightFluid,
            {"LBF", "LBF"});
}

void CCBETestAnalysis::Serialize(CArchive& ar)
{
    CTestAnalysis::Serialize(ar);
    if (ar.IsStoring()) {
        // Reading below must take the values in this same order.
        ar << kVersion << static_cast<int32_t>(m_nCursor) << m_nConstant << static_cast<int32_t>(m_nCursorStep)
           << static_cast<int32_t>(m_nStepMult);
        return;
    }
    SetDefaults();
    uint32_t version = 0;
    int32_t cursor = 0, constant = 0, step = 0, mult = 0;
    ar >> version >> cursor >> constant >> step >> mult;
    m_nCursor = cursor;
    m_nConstant = constant;
    m_nCursorStep = step;
    m_nStepMult = mult;
}

int CCBETestAnalysis::ProcessChannelData(int force)
{
    if (m_bProcessed && !force)
        return 1;
    // Without the set nothing is marked as processed, so a later call tries again; the return
    // value is 1 either way.
    if (CAcqSet* set = m_pTest ? m_pTest->FindAcqSet(kSetName) : nullptr) {
        set->ConvertChannels();
        m_bProcessed = 1;
    }
    return 1;
}

int CCBETestAnalysis::PrepareData(int force)
{
    if (m_bPrepared && !force)
        return 1;
    ProcessChannelData(force);
    ClearResults();
    CAcqSet* set = m_pTest ? m_pTest->FindAcqSet(kSetName) : nullptr;
    CChannel* load = set ? set->FindChannel("LOAD") : nullptr;
    if (!load)
        return 0;
    // The smaller count limits the record to samples that have both a signal and an engineering
    // value.
    ReadLoadRecord(*load, std::min(load->GetSignalCount(), load->GetEngineeringCount()));
    if (m_nCursorStep == kUnset)
        m_nCursorStep = static_cast<int>(m_dSampleRate * 0.25);
    if (m_nCursor == kUnset)
        m_nCursor = m_nCount / 2;
    if (m_nCount <= 0)
        return 0;
    // A cursor kept from an earlier or longer record may lie outside this one.
    ClampCursor();
    m_bPrepared = 1;
    return 1;
}

void CCBETestAnalysis::ClampCursor()
{
    m_nCursor = ClampIndex(m_nCursor);
}

int CCBETestAnalysis::CheckInputs(std::string& message)
{
    CWellData* well = BeginCheckInputs();
    if (!well)
        return 0;
    well->GetRodString().CheckComplete(m_strText);
    // Failed weights make the inputs invalid, but the text gathered so far is still passed to the
    // caller.
    if (!CheckBuoyantWeights(*well))
        m_bInputsValid = 0;
    message += m_strText;
    return m_bInputsValid;
}

int CCBETestAnalysis::Calculate(int force)
{
    PrepareData(force);
    std::string message;
    CheckInputs(message);
    // Cleared before the test for prepared data, so a failed run leaves missing values instead of
    // the previous results. Invalid inputs do not stop the run, as the load at the cursor needs
    // only the record.
    ClearCalculatedValues();
    m_bCalculated = 0;
    if (!m_bPrepared)
        return 0;
    UpdateCursorValues();
    m_bCalculated = 1;
    return 1;
}

void CCBETestAnalysis::UpdateCursorValues()
{
    if (!m_bPrepared || m_nCount <= 0)
        return;
    ClampCursor();
    m_dMeasuredLoad = m_Load[static_cast<size_t>(m_nCursor)];
    m_dCursorTime = m_Time[static_cast<size_t>(m_nCursor)];
}

// Moves the cursor one step forward (1) or back (-1) and returns its time; any other direction
// leaves it where it is, apart from the clamp. With a step of 7 and a multiplier of 4 it moves 28
// samples; a multiplier of zero or less moves it by one.
double CCBETestAnalysis::MoveCursor(int direction)
{
    if (m_nCount <= 0 || m_nCursor == kUnset)
        return GetCursorTime();
    const int step = m_nStepMult > 0 ? (m_nCursorStep == kUnset ? 0 : m_nCursorStep) * m_nStepMult : 1;
    if (direction == 1)
        m_nCursor = m_nCursor + step < m_nCount ? m_nCursor + step : m_nCount - 2;
    else if (direction == -1)
        m_nCursor = m_nCursor - step < 2 ? 1 : m_nCursor - step;
    // In a record of one sample the limits above give -1 or 1, neither of which is a valid index.
    ClampCursor();
    return GetCursorTime();
}

double CCBETestAnalysis::GetCursorTime() const
{
    return TimeAt(m_nCursor);
}

double CCBETestAnalysis::GetResultValue(int id)
{
    switch (id) {
    case 21: return m_dMeasuredLoad;
    case 22: return m_dBuoyantWeight;
    case 23: return m_dBuoyantWeightFluid;
    // An unknown number gives the missing value, so it cannot be mistaken for a result of zero.
    default: return kMissingValue;
    }
}

std::string CCBETestAnalysis::GetResultItemName(int index)
{
    if (index < 0 || index > 2)
        return "ITEM NOT FOUND";
    return kResultNames[index];
}

std::string CCBETestAnalysis::GetResultText(const std::string& itemName)
{
    const double values[] = {m_dMeasuredLoad, m_dBuoyantWeight, m_dBuoyantWeightFluid};
    for (int i = 0; i < 3; ++i) {
        // The name must match exactly, as GetResultItemName returns it; any other name gives empty
        // text.
        if (itemName == kResultNames[i])
            return FormatResult(values[i]);
    }
    return {};
}
