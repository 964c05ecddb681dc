#pragma once
// The Analyze Test step of an acoustic shot, in both modes: the session's acoustic test, its
// analysis prepared and run, then the pages in their fixed order (liquid level, depth, casing
// pressure, bottom-hole pressure) with the Collars and De-Liquification pages added and
// removed as the settings and the well call for them. An analysis that cannot run shows its
// errors and warnings; no test shows an "Incomplete" page.
//
// The data set is written when the sheet goes only if something in it changed while the sheet
// was open (an edit, or what the analysis itself wrote), and a file saved by a later build of
// the program is rewritten only when the operator agrees.
#include "app/sheets/CBasePropertySheet.h"
#include "app/sheets/CDataSetSaveGuard.h"

class CDataSet;
class CQFTestAnalysis;
class CTest;

class CAcuModuleAnalSheet : public CBasePropertySheet {
public:
    static constexpr const char* kClassName = "CAcuModuleAnalSheet";
    static constexpr UINT IDS_DATA_SET_UNAVAILABLE = 1075;
    static constexpr UINT IDS_ERRORS_HEADING = 1535;
    static constexpr UINT IDS_ERRORS_CAPTION = 21481;
    static constexpr UINT IDS_INCOMPLETE_CAPTION = 21446;

    explicit CAcuModuleAnalSheet(CWnd* parent = nullptr, UINT selectPage = 0);
    ~CAcuModuleAnalSheet() override;

    // Adds or removes the Collars page to match the depth method and the collar count.
    void UpdateCollarsPage();
    // Adds or removes the De-Liquification page to match the well and the shot path.
    void UpdateDeLiqPage();

    CQFTestAnalysis* GetAnalysis() const { return m_pAnalysis; }
    CTest* GetTest() const { return m_pTest; }
    // Whether the data set differs from what it was when the sheet opened.
    bool HasChanged() const { return m_saveGuard.HasChanged(); }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    static void RegisterSheet();

private:
    void AddEmptyPage();
    void AddErrorsPage();
    void SaveIfChanged();

    CQFTestAnalysis* m_pAnalysis = nullptr;  // the test's analysis holder owns it
    CTest* m_pTest = nullptr;                // the open data set owns it
    CDataSetSaveGuard m_saveGuard;
    bool m_bDestroyed = false;
};
