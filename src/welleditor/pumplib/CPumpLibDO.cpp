/*
 * Keeps one shared set of data objects through which the library editor and the diagram dialog
 * edit the same CUnit. CreateDataObjects makes them without storage, and BindToUnit then points
 * them at the fields of a unit, so it has to come second. The calculated stroke lengths are the
 * exception: they get their static cells at creation. DeleteDataObjects ends the set, and
 * s_created makes repeated calls of any of the three harmless.
 */
#include "welleditor/pumplib/CPumpLibDO.h"

#include "framework/datainfo/CDataInfo.h"
#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/data/CGroupObject.h"
#include "framework/units/CUnitsManager.h"
#include "framework/datainfo/CValidationInfo.h"
#include "library/CUnit.h"

#include <limits>

CGroupObject* CPumpLibDO::s_pGroup = nullptr;
CDataObject* CPumpLibDO::s_pGearbox = nullptr;
CDataObject* CPumpLibDO::s_pPRLoad = nullptr;
CDataObject* CPumpLibDO::s_pStrokeLength = nullptr;
CDataObject* CPumpLibDO::s_pCalcStrokeLength = nullptr;
std::array<double, 5> CPumpLibDO::s_calcStrokeLength{};
CDataObject* CPumpLibDO::s_pA = nullptr;
CDataObject* CPumpLibDO::s_pC = nullptr;
CDataObject* CPumpLibDO::s_pP = nullptr;
CDataObject* CPumpLibDO::s_pI = nullptr;
CDataObject* CPumpLibDO::s_pK = nullptr;
CDataObject* CPumpLibDO::s_pRValues = nullptr;
CDataObject* CPumpLibDO::s_pTau = nullptr;
CDataObject* CPumpLibDO::s_pSU = nullptr;
CDataObject* CPumpLibDO::s_pComment = nullptr;
CDataObject* CPumpLibDO::s_pSystem = nullptr;
CDataObject* CPumpLibDO::s_pMfgCombo = nullptr;
CDataObject* CPumpLibDO::s_pClassCombo = nullptr;
CDataObject* CPumpLibDO::s_pApiCombo = nullptr;
bool CPumpLibDO::s_created = false;

namespace {

// NaN stands for "no range", since it cannot be mistaken for a real limit such as 0.
constexpr double kNoLimit = std::numeric_limits<double>::quiet_NaN();

// Makes a numeric object with no cells behind it yet. The unit name doubles as the category name,
// and the category is registered if the units manager does not know it, so that SetUnit has one to
// refer to.
CDataObject* MakeNumber(const char* name, const char* caption, int cells, double minimum, double maximum,
                        const char* unit)
{
    CDataObject* o = CDataManager::CreateDataObject(CPumpLibDO::s_pGroup, name, caption);
    o->Bind(CDataInfo::kTypeDouble, nullptr, cells, 1);
    if (CUnitsManager* units = CUnitsManager::GetUnitsManager())
        if (!units->FindCategory(unit))
            units->SetCategoryUnit(unit, unit);
    o->SetUnit(unit, unit);
    // Only NaN differs from itself, so this sets the range for every minimum but kNoLimit. SU is
    // made that way and accepts any number.
    if (!(minimum != minimum))
        o->SetRange(minimum, maximum, CValidationInfo::kLimitError);
    return o;
}

CDataObject* MakeText(const char* name, const char* caption)
{
    CDataObject* o = CDataManager::CreateDataObject(CPumpLibDO::s_pGroup, name, caption);
    o->Bind(CDataInfo::kTypeStr, nullptr, 1, 1);
    return o;
}

}  // namespace

void CPumpLibDO::CreateDataObjects()
{
    if (s_created)
        return;
    s_pGroup = CDataManager::CreateGroup(nullptr, "CPumpLibDO", "");
    s_pGearbox = MakeNumber("GEARBOX", "Gear Box", 1, 0, 5000000, "INLB");
    s_pPRLoad = MakeNumber("PRLOAD", "Beam Load", 1, 0, 100000, "LB");
    s_pStrokeLength = MakeNumber("STROKELENGTH", "Stroke Length", 1, 0, 400, "IN");
    s_pCalcStrokeLength = MakeNumber("CALCSTROKELENGTH", "Calculated Stroke Length", 5, 0, 400, "IN");
    // Filled with the missing value before the cells are bound, because the static array starts as
    // zeros, or holds the results of the previous opening.
    s_calcStrokeLength.fill(CDataInfo::kMissingDouble);
    s_pCalcStrokeLength->Bind(CDataInfo::kTypeDouble, s_calcStrokeLength.data(), 5, 1);
    s_pA = MakeNumber("A", "A", 1, 0, 800, "IN");
    s_pC = MakeNumber("C", "C", 1, 0, 500, "IN");
    s_pP = MakeNumber("P", "P", 1, 0, 400, "IN");
    s_pI = MakeNumber("I", "I", 1, 0, 400, "IN");
    s_pK = MakeNumber("K", "K", 1, 0, 800, "IN");
    s_pRValues = MakeNumber("RVALUES", "R Values", 6, 1, 200, "IN");
    s_pTau = MakeNumber("TAU", "TAU", 1, -30, 30, "DEGREE");
    s_pSU = MakeNumber("SU", "SU", 1, kNoLimit, kNoLimit, "LB");
    s_pComment = MakeText("Comment", "Comment");
    s_pSystem = CDataManager::CreateDataObject(s_pGroup, "System", "System");
    s_pSystem->Bind(CDataInfo::kTypeInt, nullptr, 1, 1);
    s_pMfgCombo = MakeText("MFG_COMBO", "Manufacturer Combo");
    s_pClassCombo = MakeText("CLASS_COMBO", "Class Combo");
    s_pApiCombo = MakeText("API_COMBO", "API Combo");
    s_created = true;
}

void CPumpLibDO::DeleteDataObjects()
{
    if (!s_created)
        return;
    // The pointers are cleared afterwards because the editor tests several of them for null before
    // use, and s_created has to be false for the next CreateDataObjects to work.
    delete s_pGroup;  // deletes its objects
    s_pGroup = nullptr;
    s_pGearbox = s_pPRLoad = s_pStrokeLength = s_pCalcStrokeLength = nullptr;
    s_pA = s_pC = s_pP = s_pI = s_pK = s_pRValues = s_pTau = s_pSU = nullptr;
    s_pComment = s_pSystem = s_pMfgCombo = s_pClassCombo = s_pApiCombo = nullptr;
    s_created = false;
}

// The objects keep the addresses of the unit's fields, so the unit must stay where it is for as
// long as they are used. The editor binds once, on opening, and does not bind again after loading
// another unit: it counts on the library manager reusing the same CUnit.
void CPumpLibDO::BindToUnit(CUnit& u)
{
    if (!s_created)
        return;
    s_pGearbox->Bind(CDataInfo::kTypeDouble, &u.m_dGearboxRating, 1, 1);
    s_pPRLoad->Bind(CDataInfo::kTypeDouble, &u.m_dStructureRating, 1, 1);
    s_pStrokeLength->Bind(CDataInfo::kTypeDouble, &u.m_dStrokeLength, 1, 1);
    s_pA->Bind(CDataInfo::kTypeDouble, &u.m_dA, 1, 1);
    s_pC->Bind(CDataInfo::kTypeDouble, &u.m_dC, 1, 1);
    s_pP->Bind(CDataInfo::kTypeDouble, &u.m_dP, 1, 1);
    s_pI->Bind(CDataInfo::kTypeDouble, &u.m_dI, 1, 1);
    s_pK->Bind(CDataInfo::kTypeDouble, &u.m_dK, 1, 1);
    s_pRValues->Bind(CDataInfo::kTypeDouble, u.m_dR.data(), CUnit::kMaxCrankHoles, 1);
    s_pTau->Bind(CDataInfo::kTypeDouble, &u.m_dTau, 1, 1);
    s_pSU->Bind(CDataInfo::kTypeDouble, &u.m_dSU, 1, 1);
    s_pComment->Bind(CDataInfo::kTypeStr, &u.m_strComment, 1, 1);
    s_pSystem->Bind(CDataInfo::kTypeInt, &u.m_nLibraryFlag, 1, 1);
    s_pMfgCombo->Bind(CDataInfo::kTypeStr, &u.m_strManufacturer, 1, 1);
    s_pClassCombo->Bind(CDataInfo::kTypeStr, &u.m_strClass, 1, 1);
    s_pApiCombo->Bind(CDataInfo::kTypeStr, &u.m_strAPI, 1, 1);
}

int CPumpLibDO::FindOffendingHole(const std::array<double, 6>& r)
{
    constexpr double kMissing = CDataInfo::kMissingDouble;
    // Holes are filled from the first: the first one not entered ends the walk, so a unit whose
    // pins are not typed yet (or only R1) has nothing to refuse.
    for (int h = 0; h + 1 < 6; ++h) {
        if (r[h] == kMissing || r[h + 1] == kMissing)
            break;
        // Equal radii are refused as well. For 50, 40, 45 the pair 50 and 40 passes, then 45 >= 40
        // returns 2, which is R3. Later pairs are not looked at, as the callers empty all holes
        // after the one they clear.
        if (r[h + 1] >= r[h])
            return h + 1;
    }
    return -1;
}
