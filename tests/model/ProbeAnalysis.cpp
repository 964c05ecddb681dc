#include "ProbeAnalysis.h"

#include "model/analysis/CAnalysisRegistry.h"
#include "platform/core/archive/CArchive.h"

#include <memory>

IMPLEMENT_SERIAL(CProbeAnalysis, CTestAnalysis, 1)

void CProbeAnalysis::Serialize(CArchive& ar)
{
    CTestAnalysis::Serialize(ar);
    if (ar.IsStoring())
        ar << m_nProbe;
    else
        ar >> m_nProbe;
}

namespace {

std::unique_ptr<CTestAnalysis> MakeProbe(CTest* test, const CAnalysis& holder)
{
    return std::make_unique<CProbeAnalysis>(test, holder);
}

const CAnalysisRegistrar s_probe("PROBE", "ONE", MakeProbe);
const bool s_probeAny = CAnalysisRegistry::RegisterAnySubType("PROBEANY", MakeProbe);

} // namespace
