/*
 * Handles the left button without calling the base class, so a row is ticked only by a click on
 * the marked row.
 */
#include "selection/transfer/CXFerSelectList.h"

void CXFerSelectList::OnLButtonDown(UINT, CPoint point)
{
    const int row = HitTest(point);
    if (row < 0)
        return;
    if (row == GetSelectionMark()) {
        SetCheck(row, !GetCheck(row));
        return;
    }
    SetFocus();
    // Index -1 addresses all rows, which clears the old selection before the new row takes it.
    SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    SetSelectionMark(row);
}
