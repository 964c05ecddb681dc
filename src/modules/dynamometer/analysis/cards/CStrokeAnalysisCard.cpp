// The stroke's downhole pump card: the wave-equation card of the whole string, its velocity,
// gross stroke and extremes, and the load range at the top of each taper.
#include "modules/dynamometer/analysis/cards/CStrokeAnalysis.h"

#include "model/well/CRodString.h"
#include "model/well/CWellData.h"
#include "model/MissingValue.h"
#include "modules/dynamometer/analysis/cards/DownholeCard.h"
#include "modules/dynamometer/analysis/cards/RodFluidLoads.h"
#include "modules/dynamometer/analysis/strokes/StrokeArrays.h"
#include "modules/dynamometer/analysis/cards/TaperTable.h"

#include <algorithm>
#include <vector>

// Turns the measured surface samples into solver jobs and keeps the solved card in the stroke's
// members. MakeCardJob copies and converts the samples, and DownholeInput adds the well's damping,
// tubing load and buoyant weight. Solved then reuses a matching card from m_pSolvedCards or runs
// the job on the spot. CalcPumpCard stores position, load and velocity, and CalcDownholeExtremes
// reads those arrays, so it has to run after them. GetTaperLoadRange takes the same route for a
// shorter string and leaves the stored card alone.
DownholeCardInput CStrokeAnalysis::DownholeInput(const TaperTable& tapers, double tubingPressureLoad)
{
    CWellData* well = GetWellData();
    DownholeCardInput in;
    in.sampleRate = m_dSampleRate;
    in.tubingPressureLoad = tubingPressureLoad;
    if (well) {
        const CRodString& rods = well->GetRodString();
        in.damping = rods.GetDampUp() + rods.GetDampDown();
        double W = kMissingValue;
        CalcBuoyantRodWeight(*well, &W, nullptr, tapers.count);
        // A weight still missing after the call goes in as zero, so the missing-value marker does
        // not act as a load.
        in.buoyantWeight = W == kMissingValue ? 0.0 : W;
    }
    return in;
}

int CStrokeAnalysis::CalcDownholeCard(int n, double* position, const double* load, double* downholePosition,
                                      double* downholeLoad, const TaperTable& tapers, double tubingPressureLoad)
{
    return ::CalcDownholeCard(DownholeInput(tapers, tubingPressureLoad), tapers, n, position, load, downholePosition,
                              downholeLoad);
}

bool CStrokeAnalysis::MakeCardJob(int taperCount, DownholeCardJob& job)
{
    CWellData* well = GetWellData();
    // The count and the two arrays can disagree, so the shortest of them bounds the copies below.
    const int n = std::min({m_nCount, static_cast<int>(m_Position.size()), static_cast<int>(m_Load.size())});
    if (!well || n < 1)
        return false;
    job.tapers = TaperTable::FromRodString(well->GetRodString(), taperCount);
    if (!job.tapers.HasMaterialValues())
        return false;
    job.feet.assign(m_Position.begin(), m_Position.begin() + n);
    job.lbf.assign(m_Load.begin(), m_Load.begin() + n);
    // The samples are held in inches and thousands of pounds: 120 becomes 10 ft here and 8.5
    // becomes 8500 lbf. Only the job's copies are scaled.
    MultiplyValues(job.feet.data(), n, 1.0 / 12.0);
    MultiplyValues(job.lbf.data(), n, 1000.0);
    // Needs job.tapers filled first, because the buoyant weight is worked out for its taper count.
    job.in = DownholeInput(job.tapers, well->GetTubingPressureLoad());
    return true;
}

// Stricter than MakeCardJob, which accepts a single sample. The count of -1 stands for the whole
// string.
bool CStrokeAnalysis::MakePumpCardJob(DownholeCardJob& job)
{
    CWellData* well = GetWellData();
    const int n = std::min({m_nCount, static_cast<int>(m_Position.size()), static_cast<int>(m_Load.size())});
    if (!well || well->GetRodString().GetTaperCount() < 1 || n < 2)
        return false;
    return MakeCardJob(-1, job);
}

// Builds, without solving, the jobs that CalcPumpCard and GetTaperLoadRange would need. A string
// of three tapers gives the pump job, then one taper and two tapers. A job that cannot be made is
// left out, so an index in the list does not identify a taper.
void CStrokeAnalysis::MakeCardJobs(std::vector<DownholeCardJob>& jobs)
{
    jobs.clear();
    DownholeCardJob job;
    if (MakePumpCardJob(job))
        jobs.push_back(std::move(job));
    const CWellData* well = GetWellData();
    const int tapers = well ? std::min(well->GetRodString().GetTaperCount(), kRodRows) : 0;
    for (int taper = 1; taper < tapers; ++taper) {
        DownholeCardJob above;
        if (MakeCardJob(taper, above))
            jobs.push_back(std::move(above));
    }
}

// The result refers either to an entry of m_pSolvedCards or to the caller's own job, so both must
// outlive its use. On a match the job itself stays unsolved; read the returned card, not the job.
const DownholeCardJob& CStrokeAnalysis::Solved(DownholeCardJob& job) const
{
    if (m_pSolvedCards)
        for (const DownholeCardJob& card : *m_pSolvedCards)
            if (card.solved && card.SameInputs(job))
                return card;
    job.Solve();
    return job;
}

int CStrokeAnalysis::CalcPumpCard()
{
    DownholeCardJob job;
    if (!MakePumpCardJob(job))
        return 0;
    const int n = static_cast<int>(job.feet.size());
    const DownholeCardJob& card = Solved(job);
    m_DownholePosition.assign(card.position.begin(), card.position.begin() + n);
    m_DownholeLoad.assign(card.load.begin(), card.load.begin() + n);
    m_DownholeVelocity.assign(static_cast<size_t>(n), 0.0);
    const int result = card.result;
    // Central difference over two sample intervals: at 20 samples a second h is 0.1 s, so
    // neighbours 0.4 apart give a velocity of 4.
    const double h = 2.0 / m_dSampleRate;
    const std::vector<double>& pos = m_DownholePosition;
    for (int i = 0; i < n; ++i) {
        // The stroke is treated as a closed cycle, so the first and last samples are each other's
        // neighbours.
        const int a = i == 0 ? n - 1 : i - 1, b = i == n - 1 ? 0 : i + 1;
        m_DownholeVelocity[static_cast<size_t>(i)] = (pos[static_cast<size_t>(b)] - pos[static_cast<size_t>(a)]) / h;
    }
    const double lowest = MinOf(m_DownholePosition.data(), n);
    // Taken before the shift to zero: positions from 3 to 103 give a stroke of 100 and then run
    // from 0 to 100. CalcPumpFillage relies on that zero start.
    m_dGrossPumpStroke = MaxOf(m_DownholePosition.data(), n) - lowest;
    SubtractValue(m_DownholePosition.data(), n, lowest);
    CalcDownholeExtremes();
    return result;
}

// The flag is 1 only when there are samples to measure; with an empty card the earlier extremes
// stay as they were.
void CStrokeAnalysis::CalcDownholeExtremes()
{
    m_nCardFlag = 0;
    const int n = static_cast<int>(std::min(m_DownholePosition.size(), m_DownholeLoad.size()));
    if (n == 0)
        return;
    m_nCardFlag = 1;
    m_dLowDownholePos = MinOf(m_DownholePosition.data(), n);
    m_dHighDownholePos = MaxOf(m_DownholePosition.data(), n);
    m_dPPUMPL = MaxOf(m_DownholeLoad.data(), n);
    m_dMPUMPL = MinOf(m_DownholeLoad.data(), n);
}

// Judges the card by its first sample alone. A NaN fails too, since both comparisons are then
// false.
bool CStrokeAnalysis::IsCardValid() const
{
    auto inRange = [](double v) { return v >= -1e31 && v <= 1e31; };
    return !m_DownholePosition.empty() && !m_DownholeLoad.empty() && inRange(m_DownholePosition[0]) &&
           inRange(m_DownholeLoad[0]);
}

// The load at the top of a taper is the load at the bottom of the tapers above it, so index 2
// solves a string of the first two. Either output pointer may be null.
int CStrokeAnalysis::GetTaperLoadRange(int taper, double* lowest, double* highest)
{
    CWellData* well = GetWellData();
    if (!well || taper < 0 || taper >= well->GetRodString().GetTaperCount())
        return 0;
    const int n = std::min({m_nCount, static_cast<int>(m_Position.size()), static_cast<int>(m_Load.size())});
    if (n < 1)
        return 0;
    // The top of the first taper is the surface, so the measured load serves without solving. The
    // return is 0 here even though the outputs are written.
    if (taper == 0) {
        if (lowest)
            *lowest = MinOf(m_Load.data(), n);
        if (highest)
            *highest = MaxOf(m_Load.data(), n);
        return 0;
    }
    DownholeCardJob job;
    if (!MakeCardJob(taper, job))
        return 0;
    const DownholeCardJob& card = Solved(job);
    if (lowest)
        *lowest = MinOf(card.load.data(), n);
    if (highest)
        *highest = MaxOf(card.load.data(), n);
    return card.result;
}
