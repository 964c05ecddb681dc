#pragma once
// A combo box over QComboBox: drop-down (CBS_DROPDOWN, editable) or drop-list
// (CBS_DROPDOWNLIST, choose only). Items carry a pointer-sized item data. Notifies
// CBN_SELCHANGE when the user picks an item, CBN_EDITCHANGE, CBN_SETFOCUS and CBN_KILLFOCUS.
// Changes made through these operations notify nothing.
#include "platform/ui/windows/CWnd.h"

class QComboBox;

class CComboBox : public CWnd {
public:
    std::string GetClassName() const override { return "ComboBox"; }
    QComboBox* Combo() const;

    // Both return the new item's index, CB_ERR without a window.
    int AddString(const std::string& text);
    int InsertString(int index, const std::string& text);
    // Returns the count left, CB_ERR for a bad index.
    int DeleteString(int index);
    void ResetContent();
    int GetCount() const;
    // The selected index or CB_ERR.
    int GetCurSel() const;
    // -1 clears the selection; returns the index or CB_ERR.
    int SetCurSel(int index);
    std::string GetLBText(int index) const;
    DWORD_PTR GetItemData(int index) const;
    int SetItemData(int index, DWORD_PTR data);
    // Searches without case after startAfter (-1: whole list), wrapping round: the first item
    // that begins with the text, or that equals it. CB_ERR when none.
    int FindString(int startAfter, const std::string& prefix) const;
    int FindStringExact(int startAfter, const std::string& text) const;
    // Selects the item FindString finds; returns its index or CB_ERR (selection unchanged).
    int SelectString(int startAfter, const std::string& prefix);
    // The edit part of a drop-down takes at most this many characters; 0 lifts the limit.
    BOOL LimitText(int maxChars);
    void ShowDropDown(BOOL show = TRUE);
};
