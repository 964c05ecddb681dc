/*
 * Reads a load channel into matching time and load arrays and supplies the index, message and
 * weight helpers that derived analyses build on. ReadLoadRecord has to run before TimeAt or
 * ClampIndex is of use, because both judge an index by the record it set up. In the same way
 * BeginCheckInputs empties the message text to which CheckBuoyantWeights then appends.
 */
#include "modules/dynamometer/analysis/CLoadRecordAnalysis.h"

#include "framework/data/CDataObject.h"
#include "framework/data/CGroupObject.h"

#include "framework/datainfo/CDataInfo.h"
#include "model/test/CChannel.h"
#include "model/well/CWellData.h"
#include "modules/dynamometer/DynamometerStrings.h"
#include "modules/dynamometer/analysis/AnalysisItems.h"
#include "modules/dynamometer/analysis/cards/RodFluidLoads.h"

#include <algorithm>
#include <cstdio>

IMPLEMENT_DYNAMIC(CLoadRecordAnalysis, CTestAnalysis)

namespace {

constexpr int kUnset = CDataInfo::kMissingInt;

double ToKlbs(double lbf)
{
    // Dividing the missing marker would turn it into a number that no later comparison recognizes,
    // so it passes through unchanged.
    return lbf == kMissingValue ? kMissingValue : lbf / 1000.0;
}

} // namespace

void CLoadRecordAnalysis::ReadLoadRecord(CChannel& load, int count)
{
    m_nCount = count;
    // The fallback keeps the division below finite. At 20 Hz, sample 30 gets the time 1.5 s.
    m_dSampleRate = load.GetSampleRate() > 0.0 ? load.GetSampleRate() : 1.0;
    m_Time.resize(static_cast<size_t>(std::max(m_nCount, 0)));
    for (int i = 0; i < m_nCount; ++i)
        m_Time[static_cast<size_t>(i)] = i / m_dSampleRate;
    m_Load = EngineeringSamples(load, m_nCount);
}

std::vector<double> CLoadRecordAnalysis::EngineeringSamples(CChannel& channel, int count)
{
    std::vector<double> values(static_cast<size_t>(std::max(count, 0)), 0.0);
    if (count > 0)
        channel.GetEngineeringSection(values.data(), 0, count, true);
    return values;
}

double CLoadRecordAnalysis::TimeAt(int index) const
{
    if (index == kUnset || index < 0 || index >= static_cast<int>(m_Time.size()))
        return kMissingValue;
    return m_Time[static_cast<size_t>(index)];
}

int CLoadRecordAnalysis::ClampIndex(int index) const
{
    if (index == kUnset)
        return index;
    // std::clamp needs its upper bound no lower than its lower one, so an empty record gives 0,
    // which is still not a readable sample.
    return std::clamp(index, 0, std::max(m_nCount - 1, 0));
}

CWellData* CLoadRecordAnalysis::BeginCheckInputs()
{
    m_bInputsValid = 1;
    m_strText.clear();
    CWellData* well = GetWellData();
    if (!well)
        m_bInputsValid = 0;
    return well;
}

bool CLoadRecordAnalysis::CheckBuoyantWeights(CWellData& well)
{
    if (CalcBuoyantRodWeight(well, &m_dBuoyantWeight, &m_dBuoyantWeightFluid))
        return true;
    m_strText += dynastrings::Load(dynastrings::kBuoyantRodWeightFailed);
    return false;
}

void CLoadRecordAnalysis::ReleaseDataObjects()
{
    // The list is emptied before the group is deleted, so that it does not go on referring to
    // deleted items.
    m_DataObjects.clear();
    analysisitems::DeleteGroup(m_pGroup, m_pszGroupName);
}

std::string CLoadRecordAnalysis::FormatResult(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%lg", value);
    return text;
}

double CLoadRecordAnalysis::GetBuoyantWeightKlbs() const
{
    return ToKlbs(m_dBuoyantWeight);
}

double CLoadRecordAnalysis::GetBuoyantWeightFluidLoadKlbs() const
{
    return ToKlbs(m_dBuoyantWeightFluid);
}

CDataObject* CLoadRecordAnalysis::FindDataObject(const std::string& name) const
{
    return m_pGroup ? dynamic_cast<CDataObject*>(m_pGroup->FindChild(name)) : nullptr;
}
