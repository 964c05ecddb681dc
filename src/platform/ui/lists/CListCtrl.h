#pragma once
// A list view (report style) over QTreeWidget: rows of texts in columns, item data, item
// states (selected, focused, state image), a selection mark and hit testing. LVS_SINGLESEL
// allows one selected item, otherwise several. Mouse presses arrive as WM_LBUTTONDOWN/
// WM_RBUTTONDOWN with points in the control's client coordinates.
//
// Images: with a small image list each row shows its image in the first column; with a state
// image list the state image index (1..15) picks a picture of that list, drawn left of the
// small image; without one the state image is a check box (1 unchecked, 2 checked).
//
// Notifications to the parent (WM_NOTIFY): LVN_ITEMCHANGED (NMLISTVIEW) whenever an item's
// selection, focus or state image changes, by the program or by the user (a click, the
// keyboard, a check box ticked), each change once with the state last told as the old state;
// NM_CLICK and NM_RCLICK (NMITEMACTIVATE, the item under the mouse or -1) when a left or right
// press the list handled itself (its handler reached DefWindowProc) is released, after the
// selection changes it made; NM_DBLCLK (NMITEMACTIVATE) on a double click; LVN_COLUMNCLICK
// (NMLISTVIEW, column in iSubItem) when a column header is clicked.
//
// The selection mark is the program's: SetSelectionMark sets it and the user's clicks do not
// move it (the dialogs that read it in a click notification set it themselves).
#include "platform/ui/windows/CWnd.h"

#include <vector>

class CImageList;
class QTreeWidget;
class QTreeWidgetItem;

class CListCtrl : public CWnd {
public:
    std::string GetClassName() const override { return "SysListView32"; }
    QTreeWidget* Tree() const;

    int InsertColumn(int column, const std::string& heading, int width = -1);
    // Returns the new item's index, -1 without a window.
    int InsertItem(int index, const std::string& text);
    int InsertItem(int index, const std::string& text, int image);
    // The fields of mask (LVIF_TEXT, LVIF_IMAGE, LVIF_STATE with stateMask, LVIF_PARAM).
    BOOL SetItem(int item, int subItem, UINT mask, const std::string& text, int image, UINT state,
                 UINT stateMask, LPARAM lParam);
    int GetItemImage(int item) const;  // -1 for none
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

    // LVSIL_SMALL or LVSIL_STATE; the list does not own it. Returns the previous one.
    CImageList* SetImageList(CImageList* imageList, int type);
    CImageList* GetImageList(int type) const;

    // FALSE suspends painting (a batch of row updates shows at once); TRUE resumes and repaints.
    void SetRedraw(BOOL redraw = TRUE);
    bool IsRedrawSuspended() const;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // A mouse press handed to the widget is reported as NM_CLICK or NM_RCLICK on its release.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    DWORD GetExtendedStyle() const;
    // LVS_EX_CHECKBOXES gives every item the unchecked box.
    DWORD SetExtendedStyle(DWORD exStyle);

protected:
    void OnStyleChanged() override;

private:
    QTreeWidgetItem* Item(int index) const;
    // Connects the widget's selection, item and header signals and its click reporter once
    // per widget.
    void ConnectNotifications();
    // Tells the parent of each item whose state differs from the state last told.
    void ReportStates(const std::vector<QTreeWidgetItem*>& items);
    // The item's state is what the parent knows, without telling it (a new item).
    void KeepToldState(QTreeWidgetItem* item);
    void NotifyItemChanged(int item, UINT oldState, UINT newState);
    void SendNotify(UINT code, int item, int subItem);
};
