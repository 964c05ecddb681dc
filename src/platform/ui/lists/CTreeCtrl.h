#pragma once
// A tree view over QTreeWidget: items with a text, an image and a selected image (from the
// control's image list, or asked of the parent with I_IMAGECALLBACK), item data, sorted or
// positioned inserts, expanding, one selected item, and hit testing. Items are named by
// HTREEITEM handles that stay valid until the item is deleted.
//
// Notifications to the parent (WM_NOTIFY): TVN_SELCHANGED (NMTREEVIEW) whenever the selected
// item changes, by the program or by the user; TVN_GETDISPINFO (NMTVDISPINFO) when the
// picture of an item with callback images is needed; TVN_ITEMEXPANDED after an item opened
// or closed; NM_CLICK, NM_RCLICK and NM_DBLCLK (NMHDR) on mouse presses. A right click does
// not change the selection; the parent hit-tests GetLastClickPoint to learn the item.
#include "platform/ui/windows/CWnd.h"

#include <string>

class CImageList;
class QTreeWidget;
class QTreeWidgetItem;

class CTreeCtrl : public CWnd {
public:
    std::string GetClassName() const override { return "SysTreeView32"; }
    QTreeWidget* Tree() const;

    // TVSIL_NORMAL; the tree does not own it. Returns the previous one.
    CImageList* SetImageList(CImageList* imageList, int type);
    CImageList* GetImageList(int type) const;

    // parent TVI_ROOT (or null) for a top item; after: TVI_FIRST, TVI_LAST, TVI_SORT (by text,
    // without case) or a sibling to follow. Null without a window.
    HTREEITEM InsertItem(const std::string& text, int image, int selectedImage, HTREEITEM parent = TVI_ROOT,
                         HTREEITEM after = TVI_LAST);
    BOOL DeleteItem(HTREEITEM item);
    BOOL DeleteAllItems();
    UINT GetCount() const;

    std::string GetItemText(HTREEITEM item) const;
    BOOL SetItemText(HTREEITEM item, const std::string& text);
    BOOL SetItemData(HTREEITEM item, DWORD_PTR data);
    DWORD_PTR GetItemData(HTREEITEM item) const;
    BOOL GetItemImage(HTREEITEM item, int& image, int& selectedImage) const;
    // TVIS_SELECTED and TVIS_EXPANDED.
    UINT GetItemState(HTREEITEM item, UINT mask) const;

    HTREEITEM GetRootItem() const;
    HTREEITEM GetParentItem(HTREEITEM item) const;
    HTREEITEM GetChildItem(HTREEITEM item) const;
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const;
    BOOL ItemHasChildren(HTREEITEM item) const;

    // TVE_EXPAND, TVE_COLLAPSE or TVE_TOGGLE.
    BOOL Expand(HTREEITEM item, UINT code);
    // Null clears the selection.
    BOOL SelectItem(HTREEITEM item);
    HTREEITEM GetSelectedItem() const;
    BOOL EnsureVisible(HTREEITEM item);
    // The item at a point in client coordinates, null for none; flags tell where it was hit.
    HTREEITEM HitTest(CPoint point, UINT* flags = nullptr) const;
    // Where the last mouse press was, in client coordinates.
    CPoint GetLastClickPoint() const { return m_lastClick; }

    // The images an item shows now: its own, or the parent's answer for callback images.
    int DisplayImage(HTREEITEM item, bool selected) const;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void OnStyleChanged() override;

private:
    static QTreeWidgetItem* ItemOf(HTREEITEM item);
    static HTREEITEM HandleOf(QTreeWidgetItem* item);
    void ConnectNotifications();
    void SendNotify(UINT code);

    CPoint m_lastClick;
};
