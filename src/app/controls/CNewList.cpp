#include "app/controls/CNewList.h"

#include <algorithm>

LRESULT CNewList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const CPoint point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_LBUTTONDOWN:
        OnLButtonDown(static_cast<UINT>(wParam), point);
        return 0;
    case WM_RBUTTONDOWN:
        OnRButtonDown(static_cast<UINT>(wParam), point);
        return 0;
    default:
        return CListCtrl::WindowProc(message, wParam, lParam);
    }
}

void CNewList::OnLButtonDown(UINT flags, CPoint point)
{
    m_hitItem = HitTest(point);
    if (!m_selectMode) {
        DefWindowProc(WM_LBUTTONDOWN, flags, MAKELPARAM(point.x, point.y));
        return;
    }
    SetFocus();
    ClearSelection();
    ModifyStyle(0, LVS_SINGLESEL);
    if (m_hitItem != -1) {
        SetSelectionMark(m_hitItem);
        SetItemState(m_hitItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    Notify(NM_CLICK, m_hitItem);
}

void CNewList::OnRButtonDown(UINT flags, CPoint point)
{
    if (!m_selectMode) {
        DefWindowProc(WM_RBUTTONDOWN, flags, MAKELPARAM(point.x, point.y));
        return;
    }
    SetFocus();
    ModifyStyle(LVS_SINGLESEL, 0);
    const int item = HitTest(point);
    if (item == -1) {
        ClearSelection();
    } else {
        SetItemState(item, LVIS_FOCUSED, LVIS_FOCUSED);
        const bool ctrl = flags & MK_CONTROL;
        const bool shift = flags & MK_SHIFT;
        if (ctrl && shift) {
            SelectFromMark(item);
        } else if (ctrl) {
            SetSelectionMark(item);
            if (GetItemState(item, LVIS_SELECTED)) {
                SetItemState(item, 0, LVIS_SELECTED | LVIS_STATEIMAGEMASK);
                RedrawItems(item, item);
            } else {
                SetItemState(item, LVIS_SELECTED, LVIS_SELECTED);
            }
        } else if (shift) {
            ClearSelection();
            SelectFromMark(item);
        } else {
            SetSelectionMark(item);
            ClearSelection();
            SetItemState(item, LVIS_SELECTED, LVIS_SELECTED);
        }
    }
    Notify(NM_RCLICK, item);
}

void CNewList::ClearSelection()
{
    for (int i = GetNextItem(-1, LVNI_SELECTED); i != -1; i = GetNextItem(i, LVNI_SELECTED))
        SetItemState(i, 0, LVIS_SELECTED | LVIS_STATEIMAGEMASK);
    RedrawItems(0, std::max(0, GetItemCount() - 1));
}

void CNewList::SelectFromMark(int item)
{
    // Without a mark (or one left behind by deleted items) the range is the item alone;
    // taken as it stands, -1 would address every item.
    int mark = GetSelectionMark();
    if (mark < 0 || mark >= GetItemCount())
        mark = item;
    for (int i = std::min(mark, item); i <= std::max(mark, item); ++i)
        SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
}

void CNewList::Notify(UINT code, int item)
{
    CWnd* parent = GetParent();
    if (!parent)
        return;
    NMITEMACTIVATE info;
    info.hdr.hwndFrom = this;
    info.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    info.hdr.code = code;
    info.iItem = item;
    parent->SendMessage(WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
}
