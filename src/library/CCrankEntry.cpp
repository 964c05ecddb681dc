/*
 * Keeps one crank's name, weight, arm and spare number together with an owned list of master
 * weights. The two parts are copied differently: the copy constructor and assignment take both,
 * while CopyFrom goes through CopyNumbers and leaves the list alone. Serialize writes the crank's
 * own fields first and then hands the archive to the list.
 */
#include "library/CCrankEntry.h"

#include "platform/core/archive/CArchive.h"
#include "platform/core/collections/CStringArray.h"

IMPLEMENT_SERIAL(CCrankEntry, CObject, 1)

CCrankEntry::CCrankEntry(const std::string& name, double crankWeight, double crankArm)
    : m_strName(name), m_dCrankWeight(crankWeight), m_dCrankArm(crankArm)
{
}

// Every member copies deep, the children included.
CCrankEntry::CCrankEntry(const CCrankEntry&) = default;
CCrankEntry& CCrankEntry::operator=(const CCrankEntry&) = default;
CCrankEntry::~CCrankEntry() = default;

// Leaves out m_masters on purpose of CopyFrom, which must keep the mounted weights. A new plain
// field has to be added here as well as in Serialize.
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
    // The list owns the new weight; the returned pointer is for use only and ends with
    // DeleteMasters.
    return m_masters.Add(new CMasterEntry(name, weight, endArm, value3, value4, value5));
}

CMasterEntry* CCrankEntry::FindMaster(const std::string& name) const
{
    return m_masters.FindByName(name);
}

bool CCrankEntry::GetMasterNames(CStringArray& names) const
{
    return m_masters.GetNames(names);
}

void CCrankEntry::DeleteMasters()
{
    m_masters.DeleteAll();
}

// Null goes the same way as a real source, through a temporary "NONE" crank, so the spare number
// also returns to 0.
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
        // The version comes first, and the order must match the reading branch, since the fields
        // carry no names.
        ar << int32_t{0} << m_strName << m_dCrankWeight << m_dCrankArm << m_nSpare;
    } else {
        int32_t version = 0;  // always 0 so far; nothing depends on it
        ar >> version >> m_strName >> m_dCrankWeight >> m_dCrankArm >> m_nSpare;
    }
    m_masters.Serialize(ar);
}

CMasterEntry* CCrankEntry::EnsureMasterAt(int m)
{
    // The lambda makes a weight for a gap; one already at m is returned with its values unchanged.
    return m_masters.EnsureAt(m, [] { return new CMasterEntry(kCounterweightNone, 0, 0, 0, 0, 0); });
}
