#pragma once
// The unit catalogue: every unit of the program by key, the named unit categories with their
// current units, and conversion between units of one family through the family's base unit.
// One catalogue serves the whole program, reached through GetUnitsManager(); it is used from
// the user-interface thread only.
#include "framework/units/CUnits.h"
#include "framework/units/CUnitsCategory.h"

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CUnitsManager {
public:
    // Atmospheric offset in psi until a well record sets its own.
    static constexpr double kStandardAtmosphere = 14.7;

    // A caller-held place in the walk of NextUnitOfCategory; 0 is the empty position.
    using UnitPosition = std::size_t;
    // Categories in the order they were created.
    using CategoryList = std::vector<std::unique_ptr<CUnitsCategory>>;

    CUnitsManager();
    virtual ~CUnitsManager();
    CUnitsManager(const CUnitsManager&) = delete;
    CUnitsManager& operator=(const CUnitsManager&) = delete;

    // Sets the unit system to "English" and creates the start-up categories in their order.
    virtual void RegisterCategories();
    // Enters every unit of the program.
    virtual void RegisterUnits();

    // The program's catalogue: created once with all units and categories, deleted at the
    // framework stop; GetUnitsManager() is none before creation and after deletion.
    static CUnitsManager* CreateUnitsManager();
    static void DeleteUnitsManager();
    static CUnitsManager* GetUnitsManager();

    const CategoryList& GetCategoryMap() const { return m_categories; }
    std::size_t GetUnitCount() const { return m_units.size(); }
    const std::string& GetUnitSystem() const { return m_unitSystem; }

    CUnits* FindUnit(const std::string& key) const;
    CUnitsCategory* FindCategory(const std::string& name) const;

    // Registers a unit; none, and the first unit kept, when the key is taken.
    CUnits* NewUnit(int categoryId, const std::string& key, const std::string& name,
                    double factor, UnitsConversion routine);
    // Makes the unit the category's current unit, creating the category (with the unit's
    // family) when it does not exist yet; none when neither exists.
    CUnitsCategory* SetCategoryUnit(const std::string& name, const std::string& key);
    // CUnitsCategory::SetAllowedUnits on the named category; 0 without such a category.
    int SetCategoryUnits(const std::string& name, const std::vector<std::string>& keys);
    // CUnitsCategory::SetFormat on the named category; 0 without such a category.
    int SetCategoryFormat(const std::string& name, const std::string& key, const std::string& format);

    // Sets the offset of every gauge pressure: the value converted from `key` to "PSI".
    void SetAtmosphericPressure(double value, const std::string& key);
    double GetAtmosphericPressure() const { return m_atmosphericPressure; }

    // Keeps the program catalogue's atmospheric offset over a load: a load that fails part
    // way has set the offset of a record that is thrown away, so the scope puts the old
    // offset back unless Keep() was called.
    class AtmosphereScope {
    public:
        AtmosphereScope();
        ~AtmosphereScope();
        AtmosphereScope(const AtmosphereScope&) = delete;
        AtmosphereScope& operator=(const AtmosphereScope&) = delete;
        void Keep() { m_keep = true; }

    private:
        double m_saved;
        bool m_keep = false;
    };

    // Through the base unit; x unchanged when either unit is none. Both units must be of
    // one family.
    static double Convert(double value, const CUnits* from, const CUnits* to);
    // Convert on the units of the two keys; the value unchanged when either names no unit.
    double ConvertByKey(double value, const std::string& fromKey, const std::string& toKey) const;

    // The next unit of the family after `position` (an empty position starts at the
    // beginning), or none; `position` is empty again once the walk has passed the last unit.
    CUnits* NextUnitOfCategory(UnitPosition& position, int categoryId) const;

private:
    std::string m_unitSystem;
    // Units in registration order (the order the unit popup lists them in) and by key.
    std::vector<std::unique_ptr<CUnits>> m_units;
    std::unordered_map<std::string, CUnits*> m_unitMap;
    CategoryList m_categories;
    std::unordered_map<std::string, CUnitsCategory*> m_categoryMap;
    double m_atmosphericPressure = kStandardAtmosphere;
};
