/*
 * Converts depths along a hole to vertical depths by interpolating between survey points, and
 * stores, edits and compacts those points. MD and TVD lie in two vectors of equal length, where
 * the same index in both makes one point. MDtoTVD works on the first unbroken run of complete
 * points, so a gap hides the points behind it until Compact closes it. IsDeviated relies on the
 * same conversion.
 */
#include "model/well/CDeviatedWellbore.h"

#include "model/MissingValue.h"
#include "platform/core/archive/CArchive.h"

#include <algorithm>
#include <utility>

IMPLEMENT_SERIAL(CDeviatedWellbore, CObject, 1)

namespace {
constexpr uint32_t kVersion = 1;
constexpr double kMinSpan = 0.001;  // a shorter segment is taken as a step
}

CDeviatedWellbore::CDeviatedWellbore()
    : m_md(kDefaultSlots, kMissingValue), m_tvd(kDefaultSlots, kMissingValue)
{
}

void CDeviatedWellbore::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << static_cast<int32_t>(m_md.size());
        for (size_t i = 0; i < m_md.size(); ++i)
            ar << m_md[i] << m_tvd[i];
        return;
    }
    uint32_t version = 0;
    int32_t count = 0;
    ar >> version >> count;  // every version has the same layout
    if (count < 0 || count > kMaxStoredPoints)
        throw CArchiveException(CArchiveException::genericException, ar.GetFileName());
    // Two doubles of 8 bytes make 16 per point; the count is checked before it sizes the vectors.
    ar.CheckCount(static_cast<uint64_t>(count), 16);
    // Reading into locals keeps the current survey whole if the archive throws halfway.
    std::vector<double> md(static_cast<size_t>(count), kMissingValue);
    std::vector<double> tvd(static_cast<size_t>(count), kMissingValue);
    for (int32_t i = 0; i < count; ++i)
        ar >> md[static_cast<size_t>(i)] >> tvd[static_cast<size_t>(i)];
    m_md = std::move(md);
    m_tvd = std::move(tvd);
}

void CDeviatedWellbore::Clear()
{
    std::fill(m_md.begin(), m_md.end(), kMissingValue);
    std::fill(m_tvd.begin(), m_tvd.end(), kMissingValue);
}

// The range test comes first, so loops may step past the last slot and simply stop there.
bool CDeviatedWellbore::IsComplete(int i) const
{
    return i >= 0 && i < GetSlotCount() && m_md[static_cast<size_t>(i)] != kMissingValue &&
           m_tvd[static_cast<size_t>(i)] != kMissingValue;
}

// A missing slot 0 gives 0 here, although MDtoTVD skips leading gaps.
int CDeviatedWellbore::GetPointCount() const
{
    int n = 0;
    while (IsComplete(n))
        ++n;
    return n;
}

double CDeviatedWellbore::GetMD(int i) const
{
    return i >= 0 && i < GetSlotCount() ? m_md[static_cast<size_t>(i)] : kMissingValue;
}

double CDeviatedWellbore::GetTVD(int i) const
{
    return i >= 0 && i < GetSlotCount() ? m_tvd[static_cast<size_t>(i)] : kMissingValue;
}

bool CDeviatedWellbore::SetPoint(int i, double md, double tvd)
{
    if (i < 0 || i >= GetSlotCount())
        return false;
    m_md[static_cast<size_t>(i)] = md;
    m_tvd[static_cast<size_t>(i)] = tvd;
    return true;
}

double CDeviatedWellbore::MDtoTVD(double md) const
{
    if (md == kMissingValue)
        return 0.0;
    const int slots = GetSlotCount();
    int f = 0;
    while (f < slots && !IsComplete(f))
        ++f;
    if (f == slots)
        return md;
    // The complete points are expected together from f on; the walk stops at the first gap.
    int l = f;
    while (IsComplete(l + 1))
        ++l;
    const auto MD = [this](int i) { return m_md[static_cast<size_t>(i)]; };
    const auto TVD = [this](int i) { return m_tvd[static_cast<size_t>(i)]; };

    if (md <= MD(f)) {
        // The hole runs straight from the surface to the first point, so a first point whose
        // TVD differs from its MD does not make the depths jump there.
        if (md <= 0.0 || MD(f) <= kMinSpan)
            return md;
        // With a first point of MD 1000 and TVD 990, an md of 500 gives 495.
        return md / MD(f) * TVD(f);
    }
    if (md > MD(l)) {
        // A single point has no slope to extend, so the hole goes on vertically: 1000/990 turns md
        // 1200 into 1190.
        if (l == 0 || l == f)
            return TVD(l) + (md - MD(l));
        // Below the survey the last segment's slope continues: after 1000/1000 and 2000/1800, md
        // 2500 gives 1800 + 500 * 0.8 = 2200.
        return TVD(l) + (md - MD(l)) * (TVD(l) - TVD(l - 1)) / (MD(l) - MD(l - 1));
    }
    // Here MD(f) < md <= MD(l), so some neighbouring pair brackets md; the first such pair
    // decides.
    for (int k = f + 1; k <= l; ++k) {
        if (MD(k - 1) <= md && md <= MD(k)) {
            const double dMD = MD(k) - MD(k - 1);
            const double dTVD = TVD(k) - TVD(k - 1);
            if (dMD > kMinSpan && dTVD > kMinSpan)
                return TVD(k - 1) + (md - MD(k - 1)) / dMD * dTVD;
            return TVD(k);
        }
    }
    return md;
}

void CDeviatedWellbore::Compact()
{
    // The write index never passes the read index, so no unread slot is overwritten. A slot with
    // an MD but no TVD is kept and remains a gap.
    size_t to = 0;
    for (size_t from = 0; from < m_md.size(); ++from) {
        if (m_md[from] == kMissingValue)
            continue;
        m_md[to] = m_md[from];
        m_tvd[to] = m_tvd[from];
        ++to;
    }
    for (; to < m_md.size(); ++to) {
        m_md[to] = kMissingValue;
        m_tvd[to] = kMissingValue;
    }
}

bool CDeviatedWellbore::IsDeviated() const
{
    int last = -1;
    for (int i = 0; i < GetSlotCount(); ++i)
        if (IsComplete(i))
            last = i;
    if (last < 0)
        return false;
    const double md = m_md[static_cast<size_t>(last)];
    return MDtoTVD(md) < md;
}
