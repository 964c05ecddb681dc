#include "library/CUnit.h"

#include "framework/CDataInfo.h"
#include "platform/core/CArchive.h"

#include <cmath>

IMPLEMENT_SERIAL(CUnit, CObject, 0)

namespace {
constexpr double kMissing = CDataInfo::kMissingDouble;
}

void CUnit::Clear()
{
    m_strManufacturer.clear();
    m_strClass.clear();
    m_strAPI.clear();
    m_strComment.clear();
    m_dStrokeLength = m_dGearboxRating = m_dStructureRating = kMissing;
    m_dA = m_dC = m_dP = m_dI = m_dK = kMissing;
    m_dR.fill(kMissing);
    m_dTau = m_dSU = kMissing;
    m_nLibraryFlag = kLibraryFlagNotSet;
    m_bInLibrary = false;
}

int CUnit::GetCrankHoleCount() const
{
    int count = 0;
    for (double r : m_dR)
        if (r != kMissing && r != 0.0)
            ++count;
    return count;
}

double CUnit::GetCrankHole(int i) const
{
    return i >= 0 && i < kMaxCrankHoles ? m_dR[static_cast<size_t>(i)] : kMissing;
}

double CUnit::GetStrokeLength(int i) const
{
    const int count = GetCrankHoleCount();
    if (count <= 0 || i < 0 || i >= count || m_dR[0] == kMissing)
        return 0.0;
    return m_dR[static_cast<size_t>(i)] / m_dR[0] * m_dStrokeLength;
}

int CUnit::FindNearestCrankHole(double length) const
{
    const int count = GetCrankHoleCount();
    int best = 0;
    for (int i = 1; i < count; ++i)
        if (std::fabs(GetStrokeLength(i) - length) < std::fabs(GetStrokeLength(best) - length))
            best = i;
    return best;
}

void CUnit::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << int32_t{1} << m_strManufacturer << m_strClass << m_strAPI;
        ar << m_dGearboxRating << m_dStructureRating << m_dStrokeLength << m_dA << m_dC << m_dP
           << m_dI << m_dK;
        for (double r : m_dR)
            ar << r;
        ar << m_dTau << m_dSU << m_nLibraryFlag << m_strComment;
        return;
    }
    int32_t version = 0;
    ar >> version;
    if (version == 1) {
        ar >> m_strManufacturer >> m_strClass >> m_strAPI;
        ar >> m_dGearboxRating >> m_dStructureRating >> m_dStrokeLength >> m_dA >> m_dC >> m_dP >>
            m_dI >> m_dK;
        for (double& r : m_dR)
            ar >> r;
        ar >> m_dTau >> m_dSU >> m_nLibraryFlag >> m_strComment;
    } else {
        // A record we cannot read would leave the rest of the file out of step.
        throw CArchiveException(CArchiveException::badSchema, ar.GetFileName());
    }
    m_bInLibrary = false;
}
