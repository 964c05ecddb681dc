#pragma once
// One named, typed value as the user sees it: a leaf of the data-object tree bound to the
// variable that holds the value (through its cell store), with the unit that variable is
// stored in, the category whose current unit is shown, the number format, and the limits a
// typed value is checked against. Bound controls show and edit values only through here.
// Cell (i, j): i is the first index, j the second, as in the cell stores.
#include "framework/data/CBaseObject.h"

#include <memory>
#include <string>

class CDataInfoCommon;
class CFormatInfo;
class CUnitInfo;
class CUnits;
class CUnitsCategory;
class CValidationInfo;

class CDataObject : public CBaseObject {
    DECLARE_DYNCREATE(CDataObject)
public:
    // GetText flags.
    enum TextFlags : int {
        kTextUnit = 1,
        kTextValue = 2,
    };
    // Called with (user data, reason) after the user picked another unit for the category.
    using UnitChangedCallback = void (*)(void* userData, int reason);

    CDataObject();
    CDataObject(const std::string& name, const std::string& caption);
    // Deletes the store (outside storage is left alone), the format, unit and validation info.
    ~CDataObject() override;

    // Takes the store (the data object owns it).
    virtual void SetDataInfo(CDataInfoCommon* store);
    // Creates the store of the type code when there is none, binds it to p (or to R x C own
    // cells without p), and makes the value numeric-only for codes 1 to 4. A store keeps its
    // first type. 1 when bound.
    virtual int Bind(int typeCode, void* p, int rows, int cols);
    virtual void CopyCellFrom(int i, int j, const CDataObject* other, int otherI, int otherJ);
    // Stores typed text: blank text makes the cell missing; with unit info, or in a numeric
    // store, the text must be one whole number (in the display unit) and any other text
    // leaves the cell as it was. Neither validates nor marks modified.
    virtual void SetText(const std::string& text, int i = 0, int j = 0);
    // kTextValue: the value in the display unit, formatted (empty when missing; without unit
    // info a double or float cell uses the format info when there is one, every other cell
    // the store's own text); kTextUnit: the display unit's text; both: value, one blank, unit.
    virtual std::string GetText(int i = 0, int flags = kTextValue, int j = 0) const;
    // The store's operations; 1 when the store answered nonzero, 0 otherwise or without one.
    virtual int InsertCells(int at, int count, int flag);
    virtual int DeleteCells(int at, int count, int flag);
    // which: 0 the first index, 1 the second; 0 without a store.
    virtual int GetCount(int which) const;
    virtual void SwapCells(int i1, int i2, int j1, int j2);
    // The store's comparison of cell (i, j) with the other's cell; negated when ascending is 0.
    virtual int CompareWith(int ascending, int i, int j, const CDataObject* other, int otherI, int otherJ) const;
    // For sorting: cells without a value come after every value in both directions.
    virtual int CompareCells(int ascending, int i1, int i2, int j1, int j2) const;
    // Makes this store an own copy of the other's cells; the bound variable is no longer
    // written afterwards.
    virtual void CopyValuesFrom(const CDataObject* other);
    // Takes the format info (owned).
    virtual void SetFormatInfo(CFormatInfo* format);
    // The text of a number already in display units: the category's format for the unit,
    // else the format info, else "%g".
    virtual std::string FormatNumber(double x) const;
    // Takes the validation info (owned).
    virtual void SetValidationInfo(CValidationInfo* validation);
    // Limits in storage units; the validation info is created when there is none.
    virtual void SetRange(double minimum, double maximum, int flags);
    virtual void SetMaximum(double value, int flags);
    virtual void SetMinimum(double value, int flags);
    virtual void SetNumericOnly(int flag);
    // Checks typed text (trimmed in place) against the limits: 1 when it may be stored, 0
    // when it must be refused. A warning limit lets the value through. With showBox the
    // violation is shown in a message box and its text put into message (when given).
    virtual int Validate(std::string& text, int showBox, int beep, std::string* message = nullptr);
    // Takes the unit info (owned).
    virtual void SetUnitInfo(CUnitInfo* units);
    // Stored in the unit of the key, shown in the named category's current unit; a category
    // that does not exist yet is created with this unit as its current unit.
    virtual void SetUnit(const std::string& unitKey, const std::string& categoryName);
    virtual double StorageToDisplay(double x) const;
    virtual double DisplayToStorage(double x) const;
    virtual CUnits* GetStorageUnit() const;
    virtual CUnitsCategory* GetCategory() const;
    // 1 when every character is one of "01234567890-+.eE" (the form of the number does not
    // count: the empty text passes).
    virtual int IsNumericText(const std::string& text) const;

    // The store; none before the first binding.
    CDataInfoCommon* GetDataInfo() const { return m_pDataInfo.get(); }
    // The store of the type code (1 to 8) when there is none yet; returns the store.
    CDataInfoCommon* CreateDataInfo(int typeCode);
    CUnitInfo* GetUnitInfo() const { return m_pUnitInfo.get(); }
    CFormatInfo* GetFormatInfo() const { return m_pFormatInfo.get(); }
    CValidationInfo* GetValidationInfo() const { return m_pValidationInfo.get(); }

    void SetUnitChangedCallback(UnitChangedCallback callback, void* userData);
    // Calls the unit-change callback with reason 0 when one is set.
    void FireUnitChanged();

private:
    CValidationInfo* EnsureValidationInfo();
    // The whole trimmed text as the number a typed value must be: an integer for int and
    // short cells shown without units, any decimal number otherwise.
    bool ParseTypedNumber(const std::string& text, double& value) const;
    bool IsNumericStore() const;
    // A double or float store: numbers with a fraction.
    bool IsFractionStore() const;

    // Declared in the reverse of the order they are deleted in.
    std::unique_ptr<CValidationInfo> m_pValidationInfo;
    std::unique_ptr<CUnitInfo> m_pUnitInfo;
    std::unique_ptr<CFormatInfo> m_pFormatInfo;
    std::unique_ptr<CDataInfoCommon> m_pDataInfo;
    UnitChangedCallback m_pfnUnitChanged = nullptr;
    void* m_pUnitChangedData = nullptr;
};
