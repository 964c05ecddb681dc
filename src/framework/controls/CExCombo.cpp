/*
 * Fills a combo box from a list object, shows the bound cell's value in it and stores a changed
 * choice. Refresh tags every item it adds with its list cell, and GetCommitText reads the value
 * list at that cell, so both lists must run in parallel. The commit message, a new selection and
 * the loss of focus all end in CommitChange, which runs Commit and then the callback. In drop-list
 * style one object can serve as both lists, so the release methods compare the pointers before
 * they delete.
 */
#include "framework/controls/CExCombo.h"

#include "framework/controls/CControlManager.h"
#include "framework/datainfo/CDataInfo.h"
#include "framework/datainfo/CDataInfoCommon.h"
#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/units/CUnits.h"
#include "framework/units/CUnitsCategory.h"
#include "platform/core/TextUtil.h"

IMPLEMENT_DYNCREATE(CExCombo, CObject)

CExCombo::~CExCombo()
{
    ReleaseList();
    ReleaseValueList();
    CControlManager::RemoveControl(this);
}

bool CExCombo::IsDropList() const
{
    // The kind is a two-bit number, not a set of flags: CBS_DROPDOWNLIST is 3 and shares bits with
    // CBS_SIMPLE (1) and CBS_DROPDOWN (2), so the masked value must be compared whole.
    return (GetStyle() & 0x3) == CBS_DROPDOWNLIST;
}

void CExCombo::ReleaseList()
{
    // When the value list is the same object, its pointer has to go first, or it would point at a
    // deleted list.
    if (m_pValueList == m_pList)
        m_pValueList = nullptr;
    if (m_bListOwned)
        delete m_pList;
    m_pList = nullptr;
    m_bListOwned = 0;
}

void CExCombo::ReleaseValueList()
{
    // A shared object is left to ReleaseList, which knows whether this box owns it.
    if (m_bValueListOwned && m_pValueList != m_pList)
        delete m_pValueList;
    m_pValueList = nullptr;
    m_bValueListOwned = 0;
}

CDataObject* CExCombo::MakeAuxiliary(const std::string& suffix, int typeCode, int count)
{
    // An object named "RATE" gives "RATETOBRA". If the root already holds that name, the new
    // object comes back without a parent, but the box still owns and deletes it.
    const std::string name = (m_pDataObject ? m_pDataObject->GetName() : std::string()) + suffix;
    CDataObject* object = CDataManager::CreateDataObject(nullptr, name, "");
    if (object)
        object->Bind(typeCode, nullptr, count < 0 ? 0 : count, 1);
    return object;
}

void CExCombo::CopyUnitBinding(CDataObject* list) const
{
    // Both parts are needed, so a list made before the box is bound gets no unit. Bind first, then
    // set lists of numbers.
    const CUnits* unit = m_pDataObject ? m_pDataObject->GetStorageUnit() : nullptr;
    const CUnitsCategory* category = m_pDataObject ? m_pDataObject->GetCategory() : nullptr;
    if (list && unit && category)
        list->SetUnit(unit->GetKey(), category->GetName());
}

void CExCombo::CreateListObject()
{
    // If the old list was also the value list, the box now has no value list, and a drop-list
    // selects nothing until one is set.
    ReleaseList();
    m_pList = CDataManager::CreateDataObject(nullptr, (m_pDataObject ? m_pDataObject->GetName() : std::string()) + "TOBRA", "");
    m_bListOwned = m_pList ? 1 : 0;
}

int CExCombo::SetListObject(CDataObject* list)
{
    ReleaseList();
    m_pList = list;
    // A value list set earlier is dropped here, so a drop-list with separate stored values needs
    // its list set first and its value list second.
    if (IsDropList()) {
        ReleaseValueList();
        m_pValueList = list;
    }
    return 1;
}

namespace {

// Fills cells 0..count-1 of a list bound to count x 1 cells.
template <class Fill>
void FillCells(CDataObject* list, int count, Fill fill)
{
    CDataInfoCommon* store = list ? list->GetDataInfo() : nullptr;
    if (!store)
        return;
    // A negative count runs no pass, which matches the zero cells MakeAuxiliary binds for it.
    for (int i = 0; i < count; ++i)
        fill(*store, i);
}

} // namespace

int CExCombo::SetListDoubles(const double* values, int count)
{
    ReleaseList();
    m_pList = MakeAuxiliary("TOBRA", CDataInfo::kTypeDouble, count);
    m_bListOwned = m_pList ? 1 : 0;
    // The caller's array must hold at least count values; they are copied into the list's cells.
    FillCells(m_pList, count, [&](CDataInfoCommon& s, int i) { s.SetDouble(values[i], i, 0); });
    CopyUnitBinding(m_pList);
    if (IsDropList()) {
        // Releasing resets the ownership flag too, so the shared object is recorded as owned once,
        // through m_bListOwned.
        ReleaseValueList();
        m_pValueList = m_pList;
    }
    return 1;
}

int CExCombo::SetListInts(const int* values, int count)
{
    ReleaseList();
    m_pList = MakeAuxiliary("TOBRA", CDataInfo::kTypeInt, count);
    m_bListOwned = m_pList ? 1 : 0;
    FillCells(m_pList, count, [&](CDataInfoCommon& s, int i) { s.SetInt(values[i], i, 0); });
    CopyUnitBinding(m_pList);
    if (IsDropList()) {
        ReleaseValueList();
        m_pValueList = m_pList;
    }
    return 1;
}

int CExCombo::SetListStrings(const std::vector<std::string>& values)
{
    const int count = static_cast<int>(values.size());
    ReleaseList();
    m_pList = MakeAuxiliary("TOBRA", CDataInfo::kTypeStrArray, count);
    m_bListOwned = m_pList ? 1 : 0;
    FillCells(m_pList, count, [&](CDataInfoCommon& s, int i) { s.SetCellText(values[static_cast<std::size_t>(i)], i, 0); });
    if (IsDropList()) {
        ReleaseValueList();
        m_pValueList = m_pList;
    }
    return 1;
}

int CExCombo::SetValueListObject(CDataObject* values)
{
    if (!IsDropList())
        return 0;
    ReleaseValueList();
    m_pValueList = values;
    return 1;
}

int CExCombo::SetValueListInts(const int* values, int count)
{
    if (!IsDropList())
        return 0;
    // Only the value list is replaced; the shown choices stay. Cell i must hold the value for the
    // choice in cell i of the list.
    ReleaseValueList();
    m_pValueList = MakeAuxiliary("COMBOVALUELIST", CDataInfo::kTypeInt, count);
    m_bValueListOwned = m_pValueList ? 1 : 0;
    FillCells(m_pValueList, count, [&](CDataInfoCommon& s, int i) { s.SetInt(values[i], i, 0); });
    CopyUnitBinding(m_pValueList);
    return 1;
}

int CExCombo::SetValueListStrings(const std::vector<std::string>& values)
{
    if (!IsDropList())
        return 0;
    const int count = static_cast<int>(values.size());
    ReleaseValueList();
    m_pValueList = MakeAuxiliary("COMBOVALUELIST", CDataInfo::kTypeStrArray, count);
    m_bValueListOwned = m_pValueList ? 1 : 0;
    FillCells(m_pValueList, count, [&](CDataInfoCommon& s, int i) { s.SetCellText(values[static_cast<std::size_t>(i)], i, 0); });
    return 1;
}

void CExCombo::Refresh()
{
    if (!m_pDataObject)
        return;
    if (m_pList) {
        // Without this, every refresh would add the choices again below the old ones.
        ResetContent();
        const CDataInfoCommon* store = m_pList->GetDataInfo();
        const int count = m_pList->GetCount(0);
        for (int i = 0; store && i < count; ++i) {
            // Cells without a value are no choice; the item data keeps the cell.
            if (!store->HasValue(i, 0))
                continue;
            // The returned position is used because a sorted box may insert the text elsewhere.
            // With cells 0 and 2 filled and cell 1 empty, an unsorted box gets items 0 and 1 with
            // item data 0 and 2.
            const int item = AddString(m_pList->GetText(i, CDataObject::kTextValue));
            SetItemData(item, static_cast<DWORD_PTR>(i));
        }
    }
    const std::string value = m_pDataObject->GetText(m_nIndex, CDataObject::kTextValue);
    if (!IsDropList()) {
        SetWindowText(value);
        return;
    }
    if (!m_pList || !m_pValueList)
        return;
    // The choice whose cell holds the stored value; none when no cell does. The data is left
    // alone either way.
    int cell = -1;
    const int values = m_pValueList->GetCount(0);
    for (int i = 0; i < values; ++i) {
        // Values are compared as display text, and the first match wins when several cells hold
        // the same value.
        if (m_pValueList->GetText(i, CDataObject::kTextValue) == value) {
            cell = i;
            break;
        }
    }
    int selected = CB_ERR;
    // Cell and item numbers differ once an empty cell was skipped: cell 2 in the example above is
    // found as item 1. A cell that was skipped has no item, which leaves CB_ERR and clears the
    // selection.
    for (int item = 0; cell >= 0 && item < GetCount(); ++item) {
        if (GetItemData(item) == static_cast<DWORD_PTR>(cell)) {
            selected = item;
            break;
        }
    }
    SetCurSel(selected);
}

std::string CExCombo::GetCommitText() const
{
    std::string text = text::Trim(GetWindowText());
    if (!IsDropList() || !m_pValueList)
        return text;
    // The item is looked up by its text, so choices that store different values need different
    // texts. The item data then leads to the cell: item 1 with data 2 yields the text of value
    // cell 2.
    const int item = FindStringExact(-1, text);
    if (item == CB_ERR)
        return {};
    return m_pValueList->GetText(static_cast<int>(GetItemData(item)), CDataObject::kTextValue);
}

bool CExCombo::IsChanged() const
{
    if (!m_pDataObject)
        return false;
    // A drop-list without a choice shows a value none of the choices stands for: there is
    // nothing the user picked.
    if (IsDropList() && GetCurSel() == CB_ERR)
        return false;
    return GetCommitText() != m_pDataObject->GetText(m_nIndex, CDataObject::kTextValue);
}

int CExCombo::Commit()
{
    if (!IsWindowEnabled() || CControlManager::IsBusy() || !m_pDataObject)
        return 1;
    if (IsDropList() && GetCurSel() == CB_ERR)
        return 1;
    // A box showing what its data holds was not edited: nothing to check or store.
    if (!IsChanged())
        return 1;
    std::string text = GetCommitText();
    // Held until the method returns, so a focus change caused by the validation or by SetFocus
    // finds the manager busy and does not start a second commit.
    const CControlManager::BusyScope busy;
    if (!m_pDataObject->Validate(text, 1, 1)) {
        SetFocus();
        return 0;
    }
    // Both sides are trimmed here, unlike in IsChanged: a stored " 5" against "5" counts as
    // changed there but is not stored again.
    if (text::Trim(m_pDataObject->GetText(m_nIndex, CDataObject::kTextValue)) != text) {
        m_pDataObject->SetText(text, m_nIndex);
        m_pDataObject->SetModified(1);
        // The others follow from the message loop; this box keeps what the user chose.
        CControlManager::Broadcast(m_pDataObject, WM_DO_UPDATE, this, 0);
    }
    return 1;
}

int CExCombo::CommitChange()
{
    // The change is tested before Commit because Commit also returns 1 when there was nothing to
    // store, and afterwards the two texts no longer differ.
    if (CControlManager::IsBusy() || !IsWindowEnabled() || !IsChanged())
        return 1;
    const int committed = Commit();
    if (committed)
        FireCallback();
    return committed;
}

LRESULT CExCombo::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DO_BIND:
        BindTo(this, *reinterpret_cast<const BindInfo*>(lParam));
        // A box that had the focus before it was taken over gets no focus message.
        if (CWnd::GetFocus() == this)
            CControlManager::SetFocusControl(this);
        return 0;
    case WM_DO_UPDATE:
        Refresh();
        return 0;
    case WM_DO_COMMIT:
        return CommitChange();
    default:
        return CComboBox::WindowProc(message, wParam, lParam);
    }
}

BOOL CExCombo::OnChildNotify(UINT code)
{
    switch (code) {
    case CBN_SELCHANGE:
    // Leaving the box after an accepted choice finds nothing changed, so the callback does not run
    // a second time.
    case CBN_KILLFOCUS:
        CommitChange();
        return TRUE;
    case CBN_SETFOCUS:
        CControlManager::SetFocusControl(this);
        return TRUE;
    default:
        return CComboBox::OnChildNotify(code);
    }
}
