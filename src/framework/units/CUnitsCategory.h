#pragma once
// A named unit category: the one current (display) unit shared by every value of that kind,
// the units a user may pick for it, and a number format per unit.
#include <string>
#include <unordered_map>
#include <vector>

class CUnits;
class CUnitsManager;

class CUnitsCategory {
public:
    // `manager` resolves unit keys for the allowed list and the formats.
    CUnitsCategory(const CUnitsManager* manager, std::string name, int categoryId, CUnits* unit);
    CUnitsCategory(const CUnitsCategory&) = delete;
    CUnitsCategory& operator=(const CUnitsCategory&) = delete;

    const std::string& GetName() const { return m_name; }
    int GetCategoryId() const { return m_categoryId; }
    const std::string& GetCaption() const { return m_caption; }

    // The current unit, or none; values of the category are shown in it.
    CUnits* GetUnit() const { return m_unit; }
    void SetUnit(CUnits* unit) { m_unit = unit; }
    // Display text of the current unit, empty without one.
    std::string GetUnitName() const;

    // Replaces the allowed list with the keys of this category's family (others are
    // dropped), then makes sure the current unit is in it. Always 1.
    int SetAllowedUnits(const std::vector<std::string>& keys);
    const std::vector<std::string>& GetAllowedUnits() const { return m_allowed; }
    // 1 when the list is empty or holds the unit's key, else 0.
    int IsAllowed(const CUnits* unit) const;

    // The stored format for the unit key and 1, or "%g" and 0.
    int GetFormat(const std::string& key, std::string& format) const;
    // Stores the format when the key names an allowed unit (1), else stores nothing (0).
    int SetFormat(const std::string& key, const std::string& format);

private:
    int m_categoryId;
    CUnits* m_unit;
    std::string m_caption;
    std::string m_name;
    std::vector<std::string> m_allowed;
    std::unordered_map<std::string, std::string> m_formats;
    const CUnitsManager* m_manager;
};
