#include "model/CTestAnalysis.h"

#include "framework/CDataInfoCommon.h"
#include "framework/CDataObject.h"
#include "model/CTest.h"
#include "model/MissingValue.h"
#include "model/ModelStrings.h"
#include "platform/core/CArchive.h"

IMPLEMENT_SERIAL(CTestAnalysis, CObject, 1)

CTestAnalysis::CTestAnalysis()
{
    SetAllPrintOptions(0);
}

CTestAnalysis::CTestAnalysis(CTest* test) : CTestAnalysis()
{
    m_pTest = test;
}

CTestAnalysis::~CTestAnalysis() = default;

void CTestAnalysis::Serialize(CArchive& ar)
{
    constexpr uint32_t kVersion = 2;
    if (ar.IsStoring()) {
        ar << kVersion << static_cast<int32_t>(m_bCurrent);
        return;
    }
    uint32_t version = 0;
    ar >> version;
    if (version > 1) {
        int32_t current = 0;
        ar >> current;
        m_bCurrent = current;
    }
}

double CTestAnalysis::GetResultValue(int /*id*/)
{
    return kMissingValue;
}

CWellData* CTestAnalysis::GetWellData() const
{
    return m_pTest ? m_pTest->GetWellData() : nullptr;
}

int CTestAnalysis::AddDataObject(CDataObject* object)
{
    if (!object)
        return 0;
    m_DataObjects.push_back(object);
    return 1;
}

int CTestAnalysis::AddMissing(std::string& message, const CDataObject* object, int cell, std::string_view suffix)
{
    const CDataInfoCommon* store = object->GetDataInfo();
    if (store && store->HasValue(cell, 0))
        return 0;
    message += modelstrings::Load(modelstrings::kMissing);
    message += object->GetCaption();
    message += suffix;
    message += "\r\n";
    return 1;
}

void CTestAnalysis::SetPrintOptions(const std::array<int, kPrintOptions>& options)
{
    for (int i = 0; i + 1 < kPrintOptions; ++i)
        m_PrintOptions[static_cast<size_t>(i)] = options[static_cast<size_t>(i) + 1];
}

void CTestAnalysis::SetAllPrintOptions(int value)
{
    m_PrintOptions.fill(value);
}

int CTestAnalysis::GetPrintOption(int index) const
{
    return index >= 0 && index < kPrintOptions ? m_PrintOptions[static_cast<size_t>(index)] : 0;
}
