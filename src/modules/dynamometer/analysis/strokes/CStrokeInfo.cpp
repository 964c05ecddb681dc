/*
 * Keeps one stroke's positions and levels them in place, offset first and then slope.
 */
#include "modules/dynamometer/analysis/strokes/CStrokeInfo.h"

#include "modules/dynamometer/analysis/strokes/StrokeArrays.h"

void CStrokeInfo::SetPosition(const double* values, int count)
{
    m_nCount = count;
    m_Positions.assign(values, values + (count > 0 ? count : 0));
}

void CStrokeInfo::RemoveOffset()
{
    if (m_nCount > 0 && !m_Positions.empty())
        SubtractValue(m_Positions.data(), static_cast<int>(m_Positions.size()), m_Positions[0]);
}

void CStrokeInfo::RemoveDrift()
{
    const int n = static_cast<int>(m_Positions.size());
    RemoveOffset();
    if (n < 2)
        return;
    const int h = n / 2;
    // For 0, 5, 9, 6, 2, 4 the second half starts at 3 and its lowest value is at m = 4, so the
    // slope is 2 / 4 = 0.5.
    const int m = h + IndexOfMin(m_Positions.data() + h, n - h);
    // m >= 1 whenever there are two positions, so the slope is always defined.
    SubtractRamp(m_Positions.data(), n, m_Positions[m] / m);
}
