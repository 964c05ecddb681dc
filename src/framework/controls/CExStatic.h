#pragma once
// A bound static text: shows one cell of a data object read-only, in its category's display
// unit, and follows every refresh of the object or the category (a unit change included).
#include "framework/controls/CBoundControl.h"
#include "platform/ui/controls/CStatic.h"

class CExStatic : public CStatic, public CBoundControl {
    DECLARE_DYNCREATE(CExStatic)
public:
    CExStatic() = default;
    // Leaves the registry.
    ~CExStatic() override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Refresh();
};
