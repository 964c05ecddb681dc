#pragma once
// A test-only analysis that enters itself in the analysis registry, as a module's analysis
// does: "PROBE"/"ONE" exactly and "PROBEANY" with any sub-type. Its body is the base record
// followed by one int of its own.
#include "model/analysis/CAnalysis.h"
#include "model/analysis/CTestAnalysis.h"

#include <cstdint>

class CProbeAnalysis : public CTestAnalysis {
    DECLARE_SERIAL(CProbeAnalysis)

public:
    CProbeAnalysis() = default;
    CProbeAnalysis(CTest* test, const CAnalysis& holder)
        : CTestAnalysis(test), m_dLevelAtCreation(holder.GetShotDetectionLevel())
    {
    }

    void Serialize(CArchive& ar) override;

    int32_t m_nProbe = 0;
    double m_dLevelAtCreation = 0.0;  // what the holder handed over when it made the analysis
};
