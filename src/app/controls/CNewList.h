#pragma once
// A list view with the program's own mouse selection. In select mode the right button picks
// several items (Ctrl toggles one, Shift takes a range from the selection mark, both add the
// range) and the left button picks exactly one; both tell the parent with NM_RCLICK or
// NM_CLICK in an NMITEMACTIVATE whose iItem is the item hit (-1 for none). Outside select mode
// the plain list view handles the mouse.
#include "platform/ui/lists/CListCtrl.h"

class CNewList : public CListCtrl {
public:
    void SetSelectMode(int mode) { m_selectMode = mode; }
    int GetSelectMode() const { return m_selectMode; }
    // The item under the last left-button press, -1 for none.
    int GetHitItem() const { return m_hitItem; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    virtual void OnLButtonDown(UINT flags, CPoint point);
    virtual void OnRButtonDown(UINT flags, CPoint point);

private:
    // Every selected item loses its selection and its state image.
    void ClearSelection();
    // Selects from the selection mark to the item, both included.
    void SelectFromMark(int item);
    void Notify(UINT code, int item);

    int m_selectMode = 0;
    int m_hitItem = -1;
};
