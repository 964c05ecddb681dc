#pragma once
// The tab row of a property sheet over QTabBar: tab texts, and an image per tab from the
// image list given to it (-1 for none). The list stays its owner's.
#include "platform/ui/windows/CWnd.h"

class CImageList;
class QTabBar;

class CTabCtrl : public CWnd {
public:
    std::string GetClassName() const override { return "SysTabControl32"; }
    QTabBar* TabBar() const;

    int GetItemCount() const;
    // Returns the list used before.
    CImageList* SetImageList(CImageList* images);
    CImageList* GetImageList() const { return m_images; }
    BOOL SetItemText(int index, const std::string& text);
    std::string GetItemText(int index) const;
    BOOL SetItemImage(int index, int image);
    // -1 for no image or no such tab.
    int GetItemImage(int index) const;
    int GetCurSel() const;

private:
    CImageList* m_images = nullptr;
};
