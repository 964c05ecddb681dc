#pragma once
// A bound combo box. Its choices come from a list data object (one text per cell); in
// drop-list style a value list data object holds the stored value behind each choice by the
// same cell, so a well state shows "Flowing" and stores 2. Picking a choice or leaving the
// box commits a changed value through the data object's validation, then tells the dialog
// through the callback; the other controls of the data object refresh from the message loop.
//
// A stored value that none of the choices stands for is shown as no selection and left as it
// is: opening a page never changes the data, and leaving the box without picking commits
// nothing.
#include "framework/controls/CBoundControl.h"
#include "platform/ui/lists/CComboBox.h"

#include <string>
#include <vector>

class CExCombo : public CComboBox, public CBoundControl {
    DECLARE_DYNCREATE(CExCombo)
public:
    CExCombo() = default;
    // Deletes the list objects it made; leaves the registry; stops being the focus control.
    ~CExCombo() override;

    // The given object becomes the list (not owned); in drop-list style also the value list.
    int SetListObject(CDataObject* list);
    // A list of its own holding these values. Numbers take the bound object's unit binding, so
    // they show in the category's current unit like the field itself. In drop-list style the
    // list is also the value list. Return 1.
    int SetListDoubles(const double* values, int count);
    int SetListInts(const int* values, int count);
    int SetListStrings(const std::vector<std::string>& values);
    // Replaces an owned list by a new empty one under the root: the bound object's name
    // followed by "TOBRA".
    void CreateListObject();
    // Drop-list style only (otherwise 0 and nothing done): the values stored for the choices.
    int SetValueListObject(CDataObject* values);
    int SetValueListInts(const int* values, int count);
    int SetValueListStrings(const std::vector<std::string>& values);

    CDataObject* GetListObject() const { return m_pList; }
    CDataObject* GetValueListObject() const { return m_pValueList; }
    bool IsDropList() const;

    // Stores the value behind the chosen text if it differs from the stored value. 1 when
    // accepted or nothing had to be stored, 0 when validation refused it.
    int Commit();
    // A changed value committed, then the callback when it was taken, whatever made the box
    // commit (a choice, the focus leaving, the commit asked for before a press elsewhere or a
    // page change): the dialog hears of it once. 1 when nothing was changed.
    int CommitChange();
    // The text to commit: the trimmed window text, in drop-list style the value behind it.
    std::string GetCommitText() const;
    bool IsChanged() const;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnChildNotify(UINT code) override;

private:
    void Refresh();
    void ReleaseList();
    void ReleaseValueList();
    // A new data object of its own under the root, bound to count x 1 cells of the type.
    CDataObject* MakeAuxiliary(const std::string& suffix, int typeCode, int count);
    // The bound object's storage unit and category, for a list of numbers.
    void CopyUnitBinding(CDataObject* list) const;

    CDataObject* m_pList = nullptr;
    int m_bListOwned = 0;
    CDataObject* m_pValueList = nullptr;
    int m_bValueListOwned = 0;
};
