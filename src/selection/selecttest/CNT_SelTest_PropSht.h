#pragma once
// Acquire mode's Select Test: a tab per shown module that chooses and prepares its next test.
#include "app/sheets/CBasePropertySheet.h"

class CNT_SelTest_PropSht : public CBasePropertySheet {
public:
    // selectPage counts the pages present only.
    explicit CNT_SelTest_PropSht(CWnd* parent = nullptr, UINT selectPage = 0);
};
