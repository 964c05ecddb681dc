/*
 * Holds one counterweight's numbers and an owned array of auxiliary weights, and works out the
 * weight and the moment they have together. The array does the owning, so the default copy,
 * assignment and destructor are enough, and pointers from AddAux, FindAux or EnsureAuxAt end with
 * DeleteAux, loading or assignment. The sums read the fields afresh on each call, so direct
 * changes to them take effect at once.
 */
#include "library/CMasterEntry.h"

#include "platform/core/archive/CArchive.h"
#include "platform/core/collections/CStringArray.h"

IMPLEMENT_SERIAL(CMasterEntry, CObject, 1)

CMasterEntry::CMasterEntry(const std::string& name, double weight, double endArm, double value3,
                           double value4, double value5)
    : m_strName(name), m_dWeight(weight), m_dEndArm(endArm), m_dValue3(value3), m_dValue4(value4),
      m_dValue5(value5)
{
}

// Every member copies deep, the children included.
CMasterEntry::CMasterEntry(const CMasterEntry&) = default;
CMasterEntry& CMasterEntry::operator=(const CMasterEntry&) = default;
CMasterEntry::~CMasterEntry() = default;

void CMasterEntry::CopyNumbers(const CMasterEntry& other)
{
    m_strName = other.m_strName;
    m_dWeight = other.m_dWeight;
    m_dEndArm = other.m_dEndArm;
    m_dValue3 = other.m_dValue3;
    m_dValue4 = other.m_dValue4;
    m_dValue5 = other.m_dValue5;
}

CAuxEntry* CMasterEntry::AddAux(const std::string& name, double weight, double endArm,
                                double value3, double value4, double armOffset)
{
    return m_aux.Add(new CAuxEntry(name, weight, endArm, value3, value4, armOffset));
}

CAuxEntry* CMasterEntry::FindAux(const std::string& name) const
{
    return m_aux.FindByName(name);
}

bool CMasterEntry::GetAuxNames(CStringArray& names) const
{
    return m_aux.GetNames(names);
}

void CMasterEntry::DeleteAux()
{
    m_aux.DeleteAll();
}

void CMasterEntry::CopyFrom(const CMasterEntry* source)
{
    if (source)
        CopyNumbers(*source);
    else
        CopyNumbers(CMasterEntry(kCounterweightNone, 0, 0, 0, 0, 0));
}

// With weight 1000, end arm 100 and distance 10 the own share is (100 - 10) * 1000 = 90000. A
// distance greater than the end arm makes that share negative.
double CMasterEntry::GetMoment(double distance) const
{
    if (IsEmptyCounterweightName(m_strName))
        return 0.0;
    double moment = (m_dEndArm - distance) * m_dWeight;
    // A stored configuration may lack positions; a missing one adds nothing.
    for (int i = 0; i < 2; ++i)
        if (const CAuxEntry* aux = GetAuxAt(i))
            moment += aux->GetMoment(distance);
    return moment;
}

double CMasterEntry::GetWeight() const
{
    // An empty name cancels the auxiliary weights too, whatever their numbers say.
    if (IsEmptyCounterweightName(m_strName))
        return 0.0;
    double weight = m_dWeight;
    for (int i = 0; i < 2; ++i)
        if (const CAuxEntry* aux = GetAuxAt(i))
            weight += aux->m_dWeight;
    return weight;
}

// Both branches must keep the same field order, and the auxiliary weights follow the numbers in
// either direction.
void CMasterEntry::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << int32_t{0} << m_strName << m_dWeight << m_dEndArm << m_dValue3 << m_dValue4
           << m_dValue5;
    } else {
        int32_t version = 0;  // always 0 so far; nothing depends on it
        ar >> version >> m_strName >> m_dWeight >> m_dEndArm >> m_dValue3 >> m_dValue4 >>
            m_dValue5;
    }
    m_aux.Serialize(ar);
}

// On an empty array, a = 1 appends two entries and returns the second.
CAuxEntry* CMasterEntry::EnsureAuxAt(int a)
{
    return m_aux.EnsureAt(a, [] { return new CAuxEntry(kCounterweightNone, 0, 0, 0, 0, 0); });
}
