#pragma once
// What both progress pages do with their shot list's rows, over their own manager: select the
// row of the manager's selected shot, and mark every row (3 the shot in progress, 2 the
// selected one, which the manager then selects, 1 the others).
#include "platform/ui/lists/CListCtrl.h"

namespace shotlistrows {

template <class Manager>
void SelectCurrent(CListCtrl& list, Manager& mgr)
{
    const int selected = mgr.GetSelectedShotIndex();
    for (int r = 0; r < list.GetItemCount(); ++r)
        if (static_cast<int>(list.GetItemData(r)) == selected) {
            list.SetItemState(r, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            break;
        }
}

template <class Manager>
void Mark(CListCtrl& list, Manager& mgr)
{
    const int current = mgr.GetCurrentShotIndex();
    for (int r = 0; r < list.GetItemCount(); ++r) {
        const bool selected = (list.GetItemState(r, LVIS_SELECTED) & LVIS_SELECTED) != 0;
        const UINT image = r == current ? 3 : (selected ? 2 : 1);
        list.SetItemState(r, INDEXTOSTATEIMAGEMASK(image), LVIS_STATEIMAGEMASK);
        if (image == 2) {
            mgr.SelectShot(static_cast<int>(list.GetItemData(r)));
            list.EnsureVisible(r);
        }
    }
}

} // namespace shotlistrows
