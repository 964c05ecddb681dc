#include "library/CCrankEntry.h"

#include "platform/core/CArchive.h"
#include "platform/core/CStringArray.h"

IMPLEMENT_SERIAL(CCrankEntry, CObject, 1)

CCrankEntry::CCrankEntry(const std::string& name, double crankWeight, double crankArm)
    : m_strName(name), m_dCrankWeight(crankWeight), m_dCrankArm(crankArm)
{
}

CCrankEntry::CCrankEntry(const CCrankEntry& other) : CObject(other)
{
    *this = other;
}

CCrankEntry& CCrankEntry::operator=(const CCrankEntry& other)
{
    if (this == &other)
        return *this;
    CopyNumbers(other);
    DeleteMasters();
    for (CObject* p : other.m_masters)
        m_masters.Add(p ? new CMasterEntry(*static_cast<const CMasterEntry*>(p)) : nullptr);
    return *this;
}

CCrankEntry::~CCrankEntry()
{
    DeleteMasters();
}

void CCrankEntry::CopyNumbers(const CCrankEntry& other)
{
    m_strName = other.m_strName;
    m_dCrankWeight = other.m_dCrankWeight;
    m_dCrankArm = other.m_dCrankArm;
    m_nSpare = other.m_nSpare;
}

CMasterEntry* CCrankEntry::AddMaster(const std::string& name, double weight, double endArm,
                                     double value3, double value4, double value5)
{
    auto* master = new CMasterEntry(name, weight, endArm, value3, value4, value5);
    m_masters.Add(master);
    return master;
}

CMasterEntry* CCrankEntry::FindMaster(const std::string& name) const
{
    for (CObject* p : m_masters) {
        auto* master = static_cast<CMasterEntry*>(p);
        if (master && master->m_strName == name)
            return master;
    }
    return nullptr;
}

bool CCrankEntry::GetMasterNames(CStringArray& names) const
{
    names.RemoveAll();
    if (m_masters.IsEmpty())
        return false;
    for (CObject* p : m_masters)
        names.Add(p ? static_cast<CMasterEntry*>(p)->m_strName : std::string());
    return true;
}

void CCrankEntry::DeleteMasters()
{
    for (CObject* p : m_masters)
        delete p;
    m_masters.RemoveAll();
}

void CCrankEntry::CopyFrom(const CCrankEntry* source)
{
    if (source)
        CopyNumbers(*source);
    else
        CopyNumbers(CCrankEntry(kCounterweightNone, 0, 0));
}

void CCrankEntry::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << int32_t{0} << m_strName << m_dCrankWeight << m_dCrankArm << m_nSpare;
    } else {
        int32_t version = 0;  // always 0 so far; nothing depends on it
        ar >> version >> m_strName >> m_dCrankWeight >> m_dCrankArm >> m_nSpare;
        DeleteMasters();
    }
    m_masters.Serialize(ar, RUNTIME_CLASS(CMasterEntry));
}
