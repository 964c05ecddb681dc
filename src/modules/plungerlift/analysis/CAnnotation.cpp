/*
 * Keeps a sample index together with its time text, and moves, copies and stores both. Stepping
 * goes through SetIndex, which rebuilds the text, while loading and CopyFrom take the text over as
 * it is. Construction and SetRate do not build it, so GetStoredTimeText follows only after the
 * next SetIndex.
 */
#include "modules/plungerlift/analysis/CAnnotation.h"

#include "platform/core/archive/CArchive.h"

#include <cmath>
#include <cstdio>

IMPLEMENT_SERIAL(CAnnotation, CObject, 1)

int CAnnotation::StepSize(int choice)
{
    switch (choice) {
    case 0: return 1;
    case 1: return 10;
    case 2: return 100;
    case 3: return 1000;
    case 4: return 10000;
    default: return 0;
    }
}

CAnnotation::CAnnotation() = default;

CAnnotation::CAnnotation(const std::string& label, const std::string& description, int index, double rate)
    : m_strDescription(description), m_nIndex(index), m_dRate(rate), m_strLabel(label)
{
}

void CAnnotation::Serialize(CArchive& ar)
{
    // Both directions must list the fields in the same order, since a moved field would shift
    // every value read after it.
    if (ar.IsStoring()) {
        ar << kVersion << m_strDescription << m_nKind << m_nIndex << m_dRate << m_nFlag << m_strTimeText << m_strLabel;
        return;
    }
    uint32_t version = 0;
    ar >> version >> m_strDescription >> m_nKind >> m_nIndex >> m_dRate >> m_nFlag >> m_strTimeText >> m_strLabel;
}

void CAnnotation::SetIndex(int index)
{
    m_nIndex = index;
    m_strTimeText = GetTimeText();
}

std::string CAnnotation::GetTimeText() const
{
    // Written as a negation so that a rate that is not a number is rejected along with zero and
    // negative ones.
    if (m_nIndex < 0 || !(m_dRate > 0.0))
        return {};
    const double seconds = m_nIndex / m_dRate;
    // A stored rate may be tiny: a span beyond any recording shows as 0, never a wrapped cast.
    const long s = std::isfinite(seconds) && seconds < 1e12 ? static_cast<long>(seconds) : 0;
    char text[64];
    // Index 915250 at 250 per second is 3661 s and gives "1:1:1".
    std::snprintf(text, sizeof text, "%ld:%ld:%ld", s / 3600, (s % 3600) / 60, s % 60);
    return text;
}

void CAnnotation::StepForward(int choice)
{
    SetIndex(m_nIndex + StepSize(choice));
}

void CAnnotation::StepBack(int choice)
{
    // Stepping back past zero unsets the point: index 5 with choice 1 becomes -5 and its text is
    // empty.
    SetIndex(m_nIndex - StepSize(choice));
}

void CAnnotation::CopyFrom(const CAnnotation& other)
{
    if (&other == this)
        return;
    m_strDescription = other.m_strDescription;
    m_nKind = other.m_nKind;
    m_nIndex = other.m_nIndex;
    m_dRate = other.m_dRate;
    m_nFlag = other.m_nFlag;
    m_strTimeText = other.m_strTimeText;
    m_strLabel = other.m_strLabel;
}
