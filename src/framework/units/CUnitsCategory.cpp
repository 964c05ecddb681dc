/*
 * Holds the current unit of one kind of value, the list of units that may be picked and a format
 * per unit key. Unit keys are resolved through the manager, and the list decides which formats can
 * be stored, so set the list first.
 */
#include "framework/units/CUnitsCategory.h"

#include "framework/units/CUnits.h"
#include "framework/units/CUnitsManager.h"

#include <algorithm>
#include <utility>

CUnitsCategory::CUnitsCategory(const CUnitsManager* manager, std::string name, int categoryId,
                               CUnits* unit)
    : m_categoryId(categoryId), m_unit(unit), m_name(std::move(name)), m_manager(manager) {}

std::string CUnitsCategory::GetUnitName() const
{
    return m_unit ? m_unit->GetName() : std::string();
}

int CUnitsCategory::SetAllowedUnits(const std::vector<std::string>& keys)
{
    m_allowed.clear();
    for (const std::string& key : keys) {
        const CUnits* unit = m_manager ? m_manager->FindUnit(key) : nullptr;
        if (unit && unit->GetCategoryId() == m_categoryId)
            m_allowed.push_back(key);
    }
    // The current unit stays selectable whatever the list says.
    if (m_unit && std::find(m_allowed.begin(), m_allowed.end(), m_unit->GetKey()) == m_allowed.end())
        m_allowed.push_back(m_unit->GetKey());
    return 1;
}

int CUnitsCategory::IsAllowed(const CUnits* unit) const
{
    // An empty list means no restriction, and this test comes first, so even a null unit passes
    // then.
    if (m_allowed.empty())
        return 1;
    if (!unit)
        return 0;
    return std::find(m_allowed.begin(), m_allowed.end(), unit->GetKey()) != m_allowed.end() ? 1 : 0;
}

int CUnitsCategory::GetFormat(const std::string& key, std::string& format) const
{
    auto it = m_formats.find(key);
    if (it == m_formats.end()) {
        format = "%g";
        return 0;
    }
    format = it->second;
    return 1;
}

int CUnitsCategory::SetFormat(const std::string& key, const std::string& format)
{
    const CUnits* unit = m_manager ? m_manager->FindUnit(key) : nullptr;
    // The null test is needed beside IsAllowed, which accepts null while the list is empty;
    // without it a format could be stored under an unknown key.
    if (!unit || !IsAllowed(unit))
        return 0;
    m_formats[key] = format;
    return 1;
}
