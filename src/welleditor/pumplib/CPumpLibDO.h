#pragma once
// The data objects of the pumping-unit library editor, shared with its diagram dialog: the
// group "CPumpLibDO" under the root and seventeen objects, bound to the library manager's
// current unit (the calculated stroke lengths keep cells of their own).
#include <array>

class CDataObject;
class CGroupObject;
class CUnit;

class CPumpLibDO {
public:
    CPumpLibDO() = default;
    virtual ~CPumpLibDO() = default;

    // Creates the group and the objects once (nothing while they exist).
    static void CreateDataObjects();
    // Deletes the group with its objects.
    static void DeleteDataObjects();
    static bool IsCreated() { return s_created; }
    // Binds every object but the calculated stroke lengths to the unit's fields.
    static void BindToUnit(CUnit& unit);

    // The hole (1..5, counted from 0) whose radius is not smaller than the one before it,
    // walking the pairs from the first; the first missing radius ends the walk (values not
    // entered are not compared). -1 when the radii decrease as far as they go.
    static int FindOffendingHole(const std::array<double, 6>& r);

    static CGroupObject* s_pGroup;
    static CDataObject* s_pGearbox;
    static CDataObject* s_pPRLoad;
    static CDataObject* s_pStrokeLength;
    static CDataObject* s_pCalcStrokeLength;  // holes 2 to 6, over the cells below
    static std::array<double, 5> s_calcStrokeLength;  // in
    static CDataObject* s_pA;
    static CDataObject* s_pC;
    static CDataObject* s_pP;
    static CDataObject* s_pI;
    static CDataObject* s_pK;
    static CDataObject* s_pRValues;
    static CDataObject* s_pTau;
    static CDataObject* s_pSU;
    static CDataObject* s_pComment;
    static CDataObject* s_pSystem;
    static CDataObject* s_pMfgCombo;
    static CDataObject* s_pClassCombo;
    static CDataObject* s_pApiCombo;

private:
    static bool s_created;
};
