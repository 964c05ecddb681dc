#pragma once
// The Acquire Data step of the acoustic module: one page, the shot page.
#include "app/sheets/CBasePropertySheet.h"

class CAcuAcqPage;

class CAcuModuleAcqSheet : public CBasePropertySheet {
public:
    static constexpr const char* kClassName = "CAcuModuleAcqSheet";

    explicit CAcuModuleAcqSheet(CWnd* parent = nullptr, UINT selectPage = 0);

    CAcuAcqPage* GetAcqPage() const { return m_pPage; }

    // Adds the sheet's maker to the view's registry.
    static void RegisterSheet();

private:
    CAcuAcqPage* m_pPage = nullptr;  // owned by the base sheet
};
