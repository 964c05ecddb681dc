#pragma once
// Recall mode's Select Test: a tab per shown module listing the open data set's tests.
#include "app/sheets/CBasePropertySheet.h"

class CRM_SelTest_PropSht : public CBasePropertySheet {
public:
    // selectPage counts the pages present only.
    explicit CRM_SelTest_PropSht(CWnd* parent = nullptr, UINT selectPage = 0);
};
