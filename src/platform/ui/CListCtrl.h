#pragma once
// A list view (report style) over QTreeWidget: rows of texts in columns, item data, item
// states (selected, focused, state image: 0 none, 1 unchecked, 2 checked box), a selection
// mark and hit testing. LVS_SINGLESEL allows one selected item, otherwise several. The list
// sends no notifications of its own; mouse presses arrive as WM_LBUTTONDOWN/WM_RBUTTONDOWN with
// points in the control's client coordinates.
#include "platform/ui/CWnd.h"

class QTreeWidget;
class QTreeWidgetItem;

class CListCtrl : public CWnd {
public:
    std::string GetClassName() const override { return "SysListView32"; }
    QTreeWidget* Tree() const;

    int InsertColumn(int column, const std::string& heading, int width = -1);
    // Returns the new item's index, -1 without a window.
    int InsertItem(int index, const std::string& text);
    BOOL SetItemText(int item, int subItem, const std::string& text);
    std::string GetItemText(int item, int subItem) const;
    int GetItemCount() const;
    BOOL DeleteItem(int item);
    BOOL DeleteAllItems();
    BOOL SetItemData(int item, DWORD_PTR data);
    DWORD_PTR GetItemData(int item) const;

    // State bits of LVIS_SELECTED, LVIS_FOCUSED and LVIS_STATEIMAGEMASK; item -1: every item.
    BOOL SetItemState(int item, UINT state, UINT mask);
    UINT GetItemState(int item, UINT mask) const;
    BOOL GetCheck(int item) const;
    BOOL SetCheck(int item, BOOL check = TRUE);

    int GetSelectionMark() const;
    int SetSelectionMark(int item);
    UINT GetSelectedCount() const;
    // The next item after start (-1: from the top) with the flags (LVNI_SELECTED,
    // LVNI_FOCUSED, LVNI_ALL); -1 when none.
    int GetNextItem(int start, UINT flags) const;
    // The item at a point in client coordinates, -1 for none.
    int HitTest(CPoint point) const;
    BOOL RedrawItems(int first, int last);
    BOOL EnsureVisible(int item);

    DWORD GetExtendedStyle() const;
    // LVS_EX_CHECKBOXES gives every item the unchecked box.
    DWORD SetExtendedStyle(DWORD exStyle);

protected:
    void OnStyleChanged() override;

private:
    QTreeWidgetItem* Item(int index) const;
};
