#pragma once
// The check-box list of the file choice: the first click on a row selects it and makes it the
// selection mark, a click on the marked row ticks or unticks it.
#include "app/controls/CNewList.h"

class CXFerSelectList : public CNewList {
protected:
    void OnLButtonDown(UINT flags, CPoint point) override;
};
