#pragma once
// The unit binding of a data object: the unit its variable is stored in and the category
// whose current unit the user sees. The display unit is not kept here: it is always the
// category's current unit, so changing that unit re-displays every value of the category.
// Neither the category nor the unit is owned; both belong to the unit catalogue.
#include "platform/core/CObject.h"

#include <string>

class CUnits;
class CUnitsCategory;

class CUnitInfo : public CObject {
    DECLARE_DYNCREATE(CUnitInfo)
public:
    CUnitInfo();

    // Display text of the storage unit, empty without one.
    virtual std::string GetStorageUnitName() const;
    // Display text of the category's current unit, empty without a category.
    virtual std::string GetDisplayUnitName() const;
    // The category's format for its current unit and 1, or "%g" and 0 when it keeps none;
    // empty text and 0 without a category.
    virtual int GetFormat(std::string& format) const;
    // The category's current unit, none without a category.
    virtual CUnits* GetDisplayUnit() const;
    virtual CUnits* GetStorageUnit() const;
    virtual CUnitsCategory* GetCategory() const;
    virtual void Set(CUnits* storageUnit, CUnitsCategory* category);
    virtual void SetCategory(CUnitsCategory* category);
    virtual void SetStorageUnit(CUnits* unit);

private:
    CUnitsCategory* m_pCategory = nullptr;
    CUnits* m_pStorageUnit = nullptr;
};
