#include "library/CCWEntry.h"

#include "platform/core/CArchive.h"
#include "platform/core/CStringArray.h"

IMPLEMENT_SERIAL(CCWEntry, CObject, 1)

CCWEntry::CCWEntry(const CCWEntry& other) : CObject(other)
{
    *this = other;
}

CCWEntry& CCWEntry::operator=(const CCWEntry& other)
{
    if (this == &other)
        return *this;
    m_strName = other.m_strName;
    m_dDistance = other.m_dDistance;
    DeleteCranks();
    for (CObject* p : other.m_cranks)
        m_cranks.Add(p ? new CCrankEntry(*static_cast<const CCrankEntry*>(p)) : nullptr);
    return *this;
}

CCWEntry::~CCWEntry()
{
    DeleteCranks();
}

CCrankEntry* CCWEntry::AddCrank(const std::string& name, double crankWeight, double crankArm)
{
    auto* crank = new CCrankEntry(name, crankWeight, crankArm);
    m_cranks.Add(crank);
    return crank;
}

CCrankEntry* CCWEntry::FindCrank(const std::string& name) const
{
    for (CObject* p : m_cranks) {
        auto* crank = static_cast<CCrankEntry*>(p);
        if (crank && crank->m_strName == name)
            return crank;
    }
    return nullptr;
}

bool CCWEntry::GetCrankNames(CStringArray& names) const
{
    names.RemoveAll();
    if (m_cranks.IsEmpty())
        return false;
    for (CObject* p : m_cranks)
        names.Add(p ? static_cast<CCrankEntry*>(p)->m_strName : std::string());
    return true;
}

void CCWEntry::DeleteCranks()
{
    for (CObject* p : m_cranks)
        delete p;
    m_cranks.RemoveAll();
}

CCrankEntry* CCWEntry::GetCrank(int c) const
{
    return static_cast<CCrankEntry*>(m_cranks.GetAt(c));
}

CMasterEntry* CCWEntry::GetMaster(int c, int m) const
{
    const CCrankEntry* crank = GetCrank(c);
    return crank ? crank->GetMasterAt(m) : nullptr;
}

CAuxEntry* CCWEntry::GetAux(int c, int m, int a) const
{
    const CMasterEntry* master = GetMaster(c, m);
    return master ? master->GetAuxAt(a) : nullptr;
}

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

bool CCWEntry::CalcWeightAndMoment(double& weight, double& moment) const
{
    weight = 0.0;
    moment = 0.0;
    for (int c = 0; c < 2; ++c) {
        if (const CCrankEntry* crank = GetCrank(c))
            moment += crank->GetMoment();
        for (int m = 0; m < 2; ++m) {
            if (const CMasterEntry* master = GetMaster(c, m)) {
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
        ar << int32_t{0} << m_strName;
        for (double d : m_dDistance)
            ar << d;
    } else {
        int32_t version = 0;  // always 0 so far; nothing depends on it
        ar >> version >> m_strName;
        for (double& d : m_dDistance)
            ar >> d;
        DeleteCranks();
    }
    m_cranks.Serialize(ar, RUNTIME_CLASS(CCrankEntry));
}
