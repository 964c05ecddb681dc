#include "model/analysis/CAnalysis.h"

#include "model/analysis/CAnalysisRegistry.h"
#include "model/test/CTest.h"
#include "model/analysis/CTestAnalysis.h"
#include "platform/core/archive/CArchive.h"

IMPLEMENT_SERIAL(CAnalysis, CObject, 1)

CAnalysis::CAnalysis() = default;

CAnalysis::~CAnalysis()
{
    m_pTestAnalysis.reset();
    m_bHasAnalysis = 0;
}

CTestAnalysis* CAnalysis::GetTestAnalysis()
{
    if (m_pTest && !m_pTestAnalysis) {
        m_pTestAnalysis = CAnalysisRegistry::Create(m_pTest->GetType(), m_pTest->GetSubType(), m_pTest, *this);
        if (m_pTestAnalysis)
            m_bHasAnalysis = 1;
    }
    return m_pTestAnalysis.get();
}

void CAnalysis::Serialize(CArchive& ar)
{
    constexpr uint32_t kVersion = 3;
    if (ar.IsStoring()) {
        const int32_t has = m_pTestAnalysis ? 1 : 0;
        ar << kVersion << has;
        if (has)
            m_pTestAnalysis->Serialize(ar);
        ar << m_strWellState << m_dShotDetectionLevel << m_nShotDetectionMethod;
        return;
    }

    uint32_t version = 0;
    int32_t has = 0;
    ar >> version >> has;
    m_bHasAnalysis = 0;
    if (has) {
        CTestAnalysis* analysis = GetTestAnalysis();
        if (!analysis)
            throw CArchiveException(CArchiveException::badClass, ar.GetFileName());
        analysis->Serialize(ar);
        m_bHasAnalysis = 1;
    }
    if (version > 1)
        ar >> m_strWellState >> m_dShotDetectionLevel;
    if (version > 2)
        ar >> m_nShotDetectionMethod;
}
