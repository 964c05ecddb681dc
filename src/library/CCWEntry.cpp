/*
 * Keeps a tree of cranks, master weights and auxiliary weights and reaches into it by position.
 * The getters chain downward, GetAux through GetMaster and GetMaster through GetCrank, so a gap at
 * one level reads as null below it, and the setters and the totals skip it. InitNone and
 * PadToConfiguration give the tree its two-by-two-by-two shape. The four distances live here
 * rather than in the master weights, so they must be set and saved beside the tree.
 */
#include "library/CCWEntry.h"

#include "platform/core/archive/CArchive.h"
#include "platform/core/collections/CStringArray.h"

IMPLEMENT_SERIAL(CCWEntry, CObject, 1)

// Every member copies deep, the children included.
CCWEntry::CCWEntry(const CCWEntry&) = default;
CCWEntry& CCWEntry::operator=(const CCWEntry&) = default;
CCWEntry::~CCWEntry() = default;

// The entry owns the new crank. The pointer serves for adding master weights and must not be
// deleted by the caller; it ends with DeleteCranks or InitNone.
CCrankEntry* CCWEntry::AddCrank(const std::string& name, double crankWeight, double crankArm)
{
    return m_cranks.Add(new CCrankEntry(name, crankWeight, crankArm));
}

CCrankEntry* CCWEntry::FindCrank(const std::string& name) const
{
    return m_cranks.FindByName(name);
}

bool CCWEntry::GetCrankNames(CStringArray& names) const
{
    return m_cranks.GetNames(names);
}

void CCWEntry::DeleteCranks()
{
    m_cranks.DeleteAll();
}

CCrankEntry* CCWEntry::GetCrank(int c) const
{
    return m_cranks.GetAt(c);
}

CMasterEntry* CCWEntry::GetMaster(int c, int m) const
{
    // The test for null lets callers loop over fixed positions without knowing whether the crank
    // exists.
    const CCrankEntry* crank = GetCrank(c);
    return crank ? crank->GetMasterAt(m) : nullptr;
}

CAuxEntry* CCWEntry::GetAux(int c, int m, int a) const
{
    const CMasterEntry* master = GetMaster(c, m);
    return master ? master->GetAuxAt(a) : nullptr;
}

// Replaces the crank's own values and leaves its master weights mounted. A null source turns it
// into a "NONE" crank with zeros.
void CCWEntry::SetCrank(int c, const CCrankEntry* source)
{
    if (CCrankEntry* crank = GetCrank(c))
        crank->CopyFrom(source);
}

void CCWEntry::SetMaster(int c, int m, const CMasterEntry* source)
{
    if (CMasterEntry* master = GetMaster(c, m))
        master->CopyFrom(source);
}

void CCWEntry::SetAux(int c, int m, int a, const CAuxEntry* source)
{
    if (CAuxEntry* aux = GetAux(c, m, a))
        aux->CopyFrom(source);
}

void CCWEntry::InitNone()
{
    // AddCrank appends, so without this the new cranks would land behind the old ones and
    // positions 0 and 1 would still show the old configuration.
    DeleteCranks();
    m_strName = kCounterweightNone;
    for (int c = 0; c < 2; ++c) {
        CCrankEntry* crank = AddCrank(kCounterweightNone, 0, 0);
        for (int m = 0; m < 2; ++m) {
            CMasterEntry* master = crank->AddMaster(kCounterweightNone, 0, 0, 0, 0, 0);
            for (int a = 0; a < 2; ++a)
                master->AddAux(kCounterweightNone, 0, 0, 0, 0, 0);
        }
    }
    m_dDistance.fill(0.0);
}

void CCWEntry::PadToConfiguration()
{
    for (int c = 0; c < 2; ++c) {
        // The lambda supplies the crank for a gap. Name and distances of the entry are not
        // touched, unlike in InitNone.
        CCrankEntry* crank = m_cranks.EnsureAt(c, [] { return new CCrankEntry(kCounterweightNone, 0, 0); });
        for (int m = 0; m < 2; ++m) {
            CMasterEntry* master = crank->EnsureMasterAt(m);
            for (int a = 0; a < 2; ++a)
                master->EnsureAuxAt(a);
        }
    }
}

// Sums what is present at the eight positions' upper two levels; cranks beyond the second do not
// count. Two cranks of 1000 lb with an arm of 50 in and no master weights give moment 2 * 1000 *
// 50 = 100000 in-lb and weight 0.
bool CCWEntry::CalcWeightAndMoment(double& weight, double& moment) const
{
    weight = 0.0;
    moment = 0.0;
    for (int c = 0; c < 2; ++c) {
        if (const CCrankEntry* crank = GetCrank(c))
            moment += crank->GetMoment();
        for (int m = 0; m < 2; ++m) {
            if (const CMasterEntry* master = GetMaster(c, m)) {
                // The distance belongs to the position, not to the weight: c = 1, m = 0 reads slot
                // 2 of m_dDistance.
                moment += master->GetMoment(GetDistance(c, m));
                weight += master->GetWeight();
            }
        }
    }
    return true;
}

void CCWEntry::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Fields are written in the order in which the other branch reads them; a change to one
        // side needs the same change to the other.
        ar << int32_t{0} << m_strName;
        ar.WriteNumbers(m_dDistance.data(), m_dDistance.size());
    } else {
        int32_t version = 0;  // always 0 so far; nothing depends on it
        ar >> version >> m_strName;
        ar.ReadNumbers(m_dDistance.data(), m_dDistance.size());
    }
    // Runs for both directions, after the entry's own fields, because the array itself tells
    // storing from loading.
    m_cranks.Serialize(ar);
}
