/*
 * Stores a minimum and a maximum, each with its own flag word, and hands them back on request; no
 * value is compared with them here.
 */
#include "framework/datainfo/CValidationInfo.h"

IMPLEMENT_DYNCREATE(CValidationInfo, CObject)

CValidationInfo::CValidationInfo() = default;

int CValidationInfo::GetMaximum(double& value) const
{
    if (m_nMaxFlags)
        value = m_dMaximum;
    return m_nMaxFlags;
}

int CValidationInfo::GetMinimum(double& value) const
{
    if (m_nMinFlags)
        value = m_dMinimum;
    return m_nMinFlags;
}

void CValidationInfo::SetRange(double minimum, double maximum, int flags)
{
    SetMinimum(minimum, flags);
    SetMaximum(maximum, flags);
}

void CValidationInfo::SetMaximum(double value, int flags)
{
    m_dMaximum = value;
    // The set bit is forced on because the getter takes a zero flag word as no limit, so passing 0
    // still sets one.
    m_nMaxFlags = flags | kLimitSet;
}

void CValidationInfo::SetMinimum(double value, int flags)
{
    m_dMinimum = value;
    m_nMinFlags = flags | kLimitSet;
}

void CValidationInfo::SetNumericOnly(int flag) { m_bNumericOnly = flag; }
int CValidationInfo::IsNumericOnly() const { return m_bNumericOnly; }
