/*
 * Keeps three impurity percentages with a flag telling whether they were entered, and binds each
 * value to a data object by address. Loading and CopyFrom go through Set, which raises the flag,
 * while assignment copies the flag as it is. GetTotal is more than a read: it overwrites missing
 * values and notifies controls.
 */
#include "model/well/CGasImpurities.h"

#include "framework/controls/CControlManager.h"
#include "framework/data/CDataObject.h"
#include "model/well/GasDataObjects.h"
#include "model/MissingValue.h"
#include "platform/core/archive/CArchive.h"

IMPLEMENT_SERIAL(CGasImpurities, CObject, 1)

CGasImpurities::CGasImpurities() : m_co2(kMissingValue), m_h2s(kMissingValue), m_n2(kMissingValue)
{
    CreateDataObjects();
}

CGasImpurities::CGasImpurities(const CGasImpurities& other)
    : CObject(), m_co2(other.m_co2), m_h2s(other.m_h2s), m_n2(other.m_n2), m_entered(other.m_entered)
{
    CreateDataObjects();
}

CGasImpurities::~CGasImpurities() = default;

// The objects point at this record's own members, so a copied record has to build new ones and
// assignment leaves them alone.
void CGasImpurities::CreateDataObjects()
{
    m_pdoCO2 = MakeGasPercentObject("m_pdoImpurityCO2", " Impurity %CO2", &m_co2);
    m_pdoH2S = MakeGasPercentObject("m_pdoImpurityH2S", " Impurity %H2S", &m_h2s);
    m_pdoN2 = MakeGasPercentObject("m_pdoImpurityN2", " Impurity %N2", &m_n2);
}

CGasImpurities& CGasImpurities::operator=(const CGasImpurities& other)
{
    m_co2 = other.m_co2;
    m_h2s = other.m_h2s;
    m_n2 = other.m_n2;
    m_entered = other.m_entered;
    return *this;
}

void CGasImpurities::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_co2 << m_h2s << m_n2;
    else
        Load(ar);
}

void CGasImpurities::Load(CArchive& ar)
{
    if (ar.IsStoring())
        return;
    // Set runs only after all three reads succeed, so an exception leaves values and flag
    // unchanged.
    double co2 = 0.0, h2s = 0.0, n2 = 0.0;
    ar >> co2 >> h2s >> n2;
    Set(co2, h2s, n2);
}

void CGasImpurities::Clear()
{
    m_co2 = 0.0;
    m_h2s = 0.0;
    m_n2 = 0.0;
}

double CGasImpurities::GetTotal()
{
    // The marks go before the broadcasts and the sum, so that neither works with a missing value:
    // CO2 = 2 with the others missing totals 2.
    for (double* v : {&m_co2, &m_h2s, &m_n2})
        if (*v == kMissingValue)
            *v = 0.0;
    // Fields showing these values were blank; they show the 0 now in force.
    for (CDataObject* object : {m_pdoCO2.get(), m_pdoH2S.get(), m_pdoN2.get()})
        CControlManager::Broadcast(object, WM_DO_UPDATE, nullptr, 1);
    return m_co2 + m_h2s + m_n2;
}

void CGasImpurities::Set(double co2, double h2s, double n2)
{
    m_co2 = co2;
    m_h2s = h2s;
    m_n2 = n2;
    m_entered = true;
}

void CGasImpurities::CopyFrom(const CGasImpurities* other)
{
    if (other)
        Set(other->m_co2, other->m_h2s, other->m_n2);
}
