#pragma once
// A list box over QListWidget: single selection, or several with LBS_EXTENDEDSEL or
// LBS_MULTIPLESEL; with LBS_SORT AddString puts each text in order (without case). Notifies
// LBN_SELCHANGE when the user changes the selection, LBN_DBLCLK, LBN_SETFOCUS and
// LBN_KILLFOCUS; changes made through these operations notify nothing.
#include "platform/ui/windows/CWnd.h"

#include <vector>

class QListWidget;

class CListBox : public CWnd {
public:
    std::string GetClassName() const override { return "ListBox"; }
    QListWidget* List() const;

    // Both return the new item's index, LB_ERR without a window. In a sorted list AddString
    // inserts before the first text that sorts after it; InsertString keeps its index.
    int AddString(const std::string& text);
    int InsertString(int index, const std::string& text);
    // Returns the count left, LB_ERR for a bad index.
    int DeleteString(int index);
    void ResetContent();
    int GetCount() const;
    std::string GetText(int index) const;
    DWORD_PTR GetItemData(int index) const;
    int SetItemData(int index, DWORD_PTR data);
    // As the combo box's searches: without case, after startAfter, wrapping round.
    int FindString(int startAfter, const std::string& prefix) const;
    int FindStringExact(int startAfter, const std::string& text) const;

    // Single selection.
    int GetCurSel() const;
    int SetCurSel(int index);
    // Several selections: index -1 (de)selects every item.
    int GetSel(int index) const;
    int SetSel(int index, BOOL select = TRUE);
    int GetSelCount() const;
    // At most maxItems selected indexes, in list order; returns how many were written.
    int GetSelItems(int maxItems, int* indexes) const;
    std::vector<int> GetSelItems() const;

protected:
    void OnStyleChanged() override;
};
