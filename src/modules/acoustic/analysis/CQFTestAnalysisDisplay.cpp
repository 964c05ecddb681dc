// What the acoustic graphs and the printed report read of the analysis: the shared trace set,
// the gun kind, the collar window's display range, the depth-reference zoom range, the collar
// marks and the divider and collar-line positions.
#include "modules/acoustic/analysis/CQFTestAnalysis.h"

#include "calc/CalcMissing.h"
#include "model/test/CAcqSet.h"
#include "model/test/CSensor.h"
#include "model/test/CTest.h"

#include <algorithm>
#include <cmath>

// Answers what the graphs and the report ask of the analysis, mostly from stored results. Views
// share one counted trace set: the first request builds it, further ones raise the count and the
// last release frees it, so every acquire needs its own release. The collar and divider getters
// put defaults in place of missing depth results.
QCStaticData* CQFTestAnalysis::AcquireTraceDataSet()
{
    if (!m_pTraceSet) {
        // A negative sample count becomes 0, and the copy below also stops at the samples really
        // stored, so a count larger than the vector cannot read past its end.
        const auto n = static_cast<size_t>(std::max(m_Trace.n, 0));
        m_TraceSetY.assign(m_Trace.x.begin(), m_Trace.x.begin() + static_cast<std::ptrdiff_t>(std::min(n, m_Trace.x.size())));
        m_TraceSetX.resize(m_TraceSetY.size());
        for (size_t i = 0; i < m_TraceSetX.size(); ++i)
            m_TraceSetX[i] = static_cast<double>(i);
        m_pTraceSet = std::make_unique<QCStaticData>(m_TraceSetX.data(), m_TraceSetY.data(),
                                                     static_cast<int32_t>(m_TraceSetX.size()));
        m_nTraceSetUsers = 0;
    }
    ++m_nTraceSetUsers;
    return m_pTraceSet.get();
}

void CQFTestAnalysis::ReleaseTraceDataSet()
{
    // A release while the count is 0 does nothing, so the count never goes negative.
    if (m_nTraceSetUsers > 0 && --m_nTraceSetUsers == 0) {
        m_pTraceSet.reset();
        m_TraceSetX.clear();
        m_TraceSetY.clear();
    }
}

// False also covers a missing test, SHOT set or sensor, so it does not prove an explosion pulse.
bool CQFTestAnalysis::IsImplosionGun() const
{
    const CAcqSet* set = m_pTest ? m_pTest->FindAcqSet("SHOT") : nullptr;
    const CSensor* sensor = set ? set->GetSensor() : nullptr;
    return sensor && !sensor->IsExplosionPulse();
}

void CQFTestAnalysis::GetDividerScaleRange(int step, double& max, double& min, double& range)
{
    if (step != 0)
        ++m_Depth.collarZoomSteps;
    UpdateCollarWindowRange();
    // Each zoom step scales both limits by the square root of 10, so two steps widen the range
    // tenfold.
    const double f = std::pow(std::sqrt(10.0), m_Depth.collarZoomSteps);
    max = m_Depth.windowMax * f;
    min = m_Depth.windowMin * f;
    range = max - min;
}

void CQFTestAnalysis::SetDepthReferenceZoomRange(double x1, double x2)
{
    m_dRefZoomX1 = x1;
    m_dRefZoomX2 = x2;
}

void CQFTestAnalysis::GetDepthReferenceZoomRange(double& x1, double& x2) const
{
    x1 = m_dRefZoomX1;
    x2 = m_dRefZoomX2;
}

int CQFTestAnalysis::ComputeCollarMarks()
{
    CollarMarks& marks = m_CollarMarks;
    marks = {};
    const Collars& cc = m_Collars;
    const size_t n = std::min(cc.markerPos.size(), cc.markerValue.size());
    // Takes every tenth collar from index 0: 25 collars give joints 0, 10 and 20, and a return
    // value of 3.
    for (size_t i = 0; i < n; i += 10) {
        marks.x.push_back(cc.markerPos[i] * 4.0); // decimated by four
        marks.joints.push_back(static_cast<double>(i));
    }
    if (!marks.x.empty())
        marks.firstText = "Jts ";
    return static_cast<int>(marks.x.size());
}

bool CQFTestAnalysis::IsCollarLineSet() const
{
    return m_Depth.windowStart != kMissingInt && m_Depth.collarReference != kMissingValue
        && std::isfinite(m_Depth.collarReference);
}

int CQFTestAnalysis::GetCollarLineIndex() const
{
    if (!IsCollarLineSet())
        return 0;
    // The reference is an offset into the window and loses its fraction: start 1200 with reference
    // 35.7 gives 1235.
    return m_Depth.windowStart + static_cast<int>(m_Depth.collarReference);
}

double CQFTestAnalysis::GetDividerStart() const
{
    return m_Depth.collarReference != kMissingValue && std::isfinite(m_Depth.collarReference)
        ? m_Depth.collarReference
        : 0.0;
}

double CQFTestAnalysis::GetAcousticVelocity() const
{
    const Depth& d = m_Depth;
    double v = kMissingValue;
    switch (d.method) {
    case kAutomatic: v = m_Collars.velocity; break;
    case kManual: v = d.periodVelocity; break;
    case kDownHoleMarker: v = d.markerVelocity; break;
    case kAcousticVelocity: v = d.velocityUsed; break;
    default: break;
    }
    // An unlisted method, or a chosen velocity that is missing, falls back to the general depth
    // velocity.
    return calc::IsValue(v) ? v : d.velocity;
}
