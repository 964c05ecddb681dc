#include "library/CAuxEntry.h"

#include "platform/core/archive/CArchive.h"

IMPLEMENT_SERIAL(CAuxEntry, CObject, 1)

CAuxEntry::CAuxEntry(const std::string& name, double weight, double endArm, double value3,
                     double value4, double armOffset)
    : m_strName(name), m_dWeight(weight), m_dEndArm(endArm), m_dValue3(value3), m_dValue4(value4),
      m_dArmOffset(armOffset)
{
}

void CAuxEntry::CopyFrom(const CAuxEntry* source)
{
    if (source)
        *this = *source;
    else
        *this = CAuxEntry(kCounterweightNone, 0, 0, 0, 0, 0);
}

double CAuxEntry::GetMoment(double distance) const
{
    if (IsEmptyCounterweightName(m_strName))
        return 0.0;
    return (m_dEndArm + m_dArmOffset - distance) * m_dWeight;
}

void CAuxEntry::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << int32_t{0} << m_strName << m_dWeight << m_dEndArm << m_dValue3 << m_dValue4
           << m_dArmOffset;
    } else {
        int32_t version = 0;  // always 0 so far; nothing depends on it
        ar >> version >> m_strName >> m_dWeight >> m_dEndArm >> m_dValue3 >> m_dValue4 >>
            m_dArmOffset;
    }
}
