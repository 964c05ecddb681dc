/*
 * Links a data object to its storage unit and its category, answering questions about the display
 * unit by asking the category each time. Both pointers may be null, and the getters then return
 * empty text or null.
 */
#include "framework/units/CUnitInfo.h"

#include "framework/units/CUnits.h"
#include "framework/units/CUnitsCategory.h"

IMPLEMENT_DYNCREATE(CUnitInfo, CObject)

CUnitInfo::CUnitInfo() = default;

std::string CUnitInfo::GetStorageUnitName() const
{
    return m_pStorageUnit ? m_pStorageUnit->GetName() : std::string();
}

std::string CUnitInfo::GetDisplayUnitName() const
{
    return m_pCategory ? m_pCategory->GetUnitName() : std::string();
}

int CUnitInfo::GetFormat(std::string& format) const
{
    if (!m_pCategory) {
        format.clear();
        return 0;
    }
    const CUnits* unit = m_pCategory->GetUnit();
    // The lookup uses the current unit's key, so switching the category's unit also switches the
    // format returned here.
    return m_pCategory->GetFormat(unit ? unit->GetKey() : std::string(), format);
}

CUnits* CUnitInfo::GetDisplayUnit() const { return m_pCategory ? m_pCategory->GetUnit() : nullptr; }
CUnits* CUnitInfo::GetStorageUnit() const { return m_pStorageUnit; }
CUnitsCategory* CUnitInfo::GetCategory() const { return m_pCategory; }

void CUnitInfo::Set(CUnits* storageUnit, CUnitsCategory* category)
{
    SetCategory(category);
    SetStorageUnit(storageUnit);
}

void CUnitInfo::SetCategory(CUnitsCategory* category) { m_pCategory = category; }
void CUnitInfo::SetStorageUnit(CUnits* unit) { m_pStorageUnit = unit; }
