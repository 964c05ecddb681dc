// The Horner, MDH and log-log analyses of CDRAVTestAnalysis: which shots they see, their
// preparation and the clearing that a forced calculation does.
#include "modules/transient/analysis/CDRAVTestAnalysis.h"
#include "modules/transient/shots/CShotEntry.h"

// Selects the shots fit for build-up analysis as pairs of elapsed hours and pressure and hands
// them to the log-log, MDH and Horner objects. Each preparation collects the samples afresh and
// builds the points first, because the decades and lines that follow are worked out from them.
std::vector<CSemiLogAnalysis::Sample> CDRAVTestAnalysis::CollectBuildUpSamples() const
{
    std::vector<CSemiLogAnalysis::Sample> samples;
    // This counts every entry, pre shots and omitted ones included. Two entries of which one is a
    // pre shot pass here and still give a single sample.
    if (GetShotCount() <= 1)
        return samples;
    for (const auto& s : m_Shots) {
        if (!s->HasResults() || s->IsPreShot() || s->IsOmitted() || s->IsProducing())
            continue;
        const double bhp = s->GetValue(11);
        if (bhp != kMissingValue)
            samples.push_back({s->GetElapsedHours(), bhp});
    }
    return samples;
}

void CDRAVTestAnalysis::PrepareAnalyses()
{
    PrepareLogLog();
    PrepareMDH();
    PrepareHorner();
}

int CDRAVTestAnalysis::PrepareLogLog()
{
    BuildLogLogPoints();
    ComputeLogLogDecades();
    BuildUnitSlopeLine();
    BuildHalfSlopeLine();
    return 1;
}

int CDRAVTestAnalysis::PrepareMDH()
{
    ClearMDHResults();
    BuildMDHPoints();
    ComputeMDHDecades();
    FitMDHLine();
    return 1;
}

int CDRAVTestAnalysis::PrepareHorner()
{
    ClearHornerResults();
    BuildHornerPoints();
    ComputeHornerDecades();
    FitHornerLine();
    return 1;
}

void CDRAVTestAnalysis::ClearAnalysisResults()
{
    FreeLogLogPoints();
    ClearLogLogLines();
    ResetSlopeLinePositions();
    ClearLogLogResults();
    ClearMDHFit();
    ResetMDHFit();
    ClearMDHResults();
    ClearHornerFit();
    ResetHornerFit();
    ClearHornerResults();
}

bool CDRAVTestAnalysis::HasAnalysisPoints() const
{
    // One analysis with fewer than two points makes the answer false for all three.
    return m_LogLog.m_nPoints > 1 && m_MDH.m_nPoints > 1 && m_Horner.m_nPoints > 1;
}
