/*
 * Removes a step from a casing-pressure record by shifting the later points by a measured offset.
 * BuildPoints copies the usable shots into parallel arrays and sets two markers, from which trend
 * and offset are worked out afresh at each call. ApplyCorrection changes only the corrected copy;
 * Commit and ResetData write to the shot entries through the stored indices, so the analysis's
 * shot list must stay unchanged after BuildPoints.
 */
#include "modules/transient/analysis/CCsgPresOffsetWorksheet.h"

#include "modules/transient/analysis/CDRAVTestAnalysis.h"
#include "modules/transient/shots/CShotEntry.h"

void CCsgPresOffsetWorksheet::FreePoints()
{
    m_U.clear();
    m_P.clear();
    m_T.clear();
    m_Shot.clear();
    m_nY1 = m_nY2 = -1;
}

void CCsgPresOffsetWorksheet::BuildPoints()
{
    FreePoints();
    if (!m_pAnalysis || m_pAnalysis->GetShotCount() < 2)
        return;
    for (int i = 0; i < m_pAnalysis->GetShotCount(); ++i) {
        const CShotEntry* s = m_pAnalysis->GetShotEntry(i);
        if (s->IsPreShot() || s->GetCasingPressure() == kMissingValue)
            continue;
        m_U.push_back(s->GetCasingPressure());
        m_P.push_back(s->GetCasingPressure());
        m_T.push_back(s->GetElapsedMinutes());
        // Differs from the point's own index once a shot has been passed over.
        m_Shot.push_back(i);
    }
    m_nMarkerMode = kY1;
    if (CanCorrect()) {
        // Five points give markers 2 and 3; three give 1 and 2, which is too near the ends for a
        // trend.
        m_nY1 = GetPointCount() / 2;
        m_nY2 = m_nY1 + 1;
    }
}

bool CCsgPresOffsetWorksheet::HasTrend() const
{
    // Two shots of one minute give no slope.
    return CanCorrect() && m_nY1 > 1 && m_nY2 < GetPointCount() - 1 && m_T[m_nY1] != m_T[m_nY1 - 1];
}

double CCsgPresOffsetWorksheet::ExtrapolateTrend(int j) const
{
    if (j < 0 || j >= GetPointCount())
        return kMissingValue;
    if (!HasTrend())
        return m_U[j];
    const int y1 = m_nY1;
    const double slope = (m_U[y1] - m_U[y1 - 1]) / (m_T[y1] - m_T[y1 - 1]);
    // With 100 psi at minute 10 and 102 at minute 12 the slope is 1, so minute 15 gives 105.
    return slope * m_T[j] + (m_U[y1] - slope * m_T[y1]);
}

double CCsgPresOffsetWorksheet::GetOffset() const
{
    if (!CanCorrect())
        return kMissingValue;
    return HasTrend() ? m_U[m_nY2] - ExtrapolateTrend(m_nY2) : m_U[m_nY2] - m_U[m_nY1];
}

void CCsgPresOffsetWorksheet::ApplyCorrection()
{
    if (!CanCorrect())
        return;
    // Worked out from m_U, so the step is the same at each press, whatever m_P already holds.
    const double d = GetOffset();
    for (int j = m_nY1 + 1; j < m_nY2; ++j)
        m_P[j] = ExtrapolateTrend(j);
    for (int j = m_nY2; j < GetPointCount(); ++j)
        m_P[j] -= d;
}

bool CCsgPresOffsetWorksheet::MoveLeft()
{
    if (!CanCorrect())
        return false;
    bool moved = false;
    if (m_nMarkerMode == kY1 || m_nMarkerMode == kBoth) {
        if (m_nY1 == 0)
            return false;
        --m_nY1;
        moved = true;
    }
    // Y1 has moved by now, so in kBoth mode adjacent markers 4 and 5 can become 3 and 4.
    if ((m_nMarkerMode == kY2 || m_nMarkerMode == kBoth) && m_nY2 - 1 > m_nY1) {
        --m_nY2;
        moved = true;
    }
    return moved;
}

bool CCsgPresOffsetWorksheet::MoveRight()
{
    if (!CanCorrect())
        return false;
    bool moved = false;
    if (m_nMarkerMode == kY2 || m_nMarkerMode == kBoth) {
        // Y2 leads to the right; at the last point it holds Y1 back too in kBoth mode.
        if (m_nY2 + 1 == GetPointCount())
            return false;
        ++m_nY2;
        moved = true;
    }
    if ((m_nMarkerMode == kY1 || m_nMarkerMode == kBoth) && m_nY1 + 1 < m_nY2) {
        ++m_nY1;
        moved = true;
    }
    return moved;
}

CCsgPresOffsetWorksheet::Readouts CCsgPresOffsetWorksheet::GetReadouts() const
{
    Readouts r;
    if (!CanCorrect())
        return r;
    r.markerTime = (m_nMarkerMode == kY2 ? m_T[m_nY2] : m_T[m_nY1]) * 60.0;
    r.markerPressure = m_U[m_nY1];
    r.deltaPressure = m_U[m_nY2] - m_U[m_nY1];
    r.deltaTime = (m_T[m_nY2] - m_T[m_nY1]) * 60.0;
    r.correction = GetOffset();
    return r;
}

void CCsgPresOffsetWorksheet::ResetData()
{
    for (int k = 0; k < GetPointCount(); ++k) {
        CShotEntry* s = m_pAnalysis->GetShotEntry(m_Shot[k]);
        const double measured = s->GetMeasuredCasingPressure();
        if (measured == kMissingValue)
            continue;  // nothing to go back to
        s->SetCasingPressureOffset(0.0);
        s->SetCasingPressureInUse(measured);
        m_U[k] = m_P[k] = measured;
    }
}

void CCsgPresOffsetWorksheet::Commit()
{
    for (int k = 0; k < GetPointCount(); ++k) {
        CShotEntry* s = m_pAnalysis->GetShotEntry(m_Shot[k]);
        // Measured 120 and corrected 100 store an offset of 20; with none measured, an old offset
        // of 5 and a change from 110 to 100 store 15.
        const double measured = s->GetMeasuredCasingPressure();
        // Without a measured pressure the offset grows by this worksheet's change.
        const double offset = measured != kMissingValue ? measured - m_P[k]
                                                        : s->GetCasingPressureOffset() + m_U[k] - m_P[k];
        s->SetCasingPressureOffset(offset);
        s->SetCasingPressureInUse(m_P[k]);
    }
}
