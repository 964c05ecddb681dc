#pragma once
// The Analyze Test step of a "DYNAMOMETER" test, in both modes. The sheet runs the test's
// analysis once and shows the pages the sub-type and the results allow: for a card test
// ("DYNA") the raw data first, then errors, overlay, cards, torque, rod loading, load and
// current with the power pages, analysis plots; for a valve check its valve page; for a
// counterbalance-effect test the page of its method. Without a usable test a page says why.
//
// When the sheet goes the data set is written, but only if something in it changed while the
// sheet was open (an edit, a moved marker, what the analysis itself wrote); a file saved by a
// later build is rewritten only when the operator agrees, and a save that fails is reported.
#include "app/sheets/CBasePropertySheet.h"
#include "app/sheets/CDataSetSaveGuard.h"

#include <string>

class CCBETestAnalysis;
class CDynTestAnalysis;
class CTest;
class CValveTestAnalysis;

class CDynModuleAnalSheet : public CBasePropertySheet {
public:
    static constexpr const char* kClassName = "CDynModuleAnalSheet";
    static constexpr UINT IDS_DATA_SET_UNAVAILABLE = 1662;
    static constexpr UINT IDS_NO_TEST_SELECTED = 1539;
    static constexpr UINT IDS_ERRORS_HEADING = 22401;
    static constexpr UINT IDS_ERRORS_CAPTION = 22402;
    static constexpr UINT IDS_INCOMPLETE_CAPTION = 22403;
    static constexpr UINT IDS_MESSAGE_CAPTION = 22404;
    static constexpr const char* kNoCbeAnalysis = "CBE Method %d does not have an analysis associated with it.";

    explicit CDynModuleAnalSheet(CWnd* parent = nullptr, UINT selectPage = 0);
    ~CDynModuleAnalSheet() override;

    CTest* GetTest() const { return m_pTest; }
    CDynTestAnalysis* GetDynAnalysis() const { return m_pDynAnalysis; }
    CValveTestAnalysis* GetValveAnalysis() const { return m_pValveAnalysis; }
    CCBETestAnalysis* GetCBEAnalysis() const { return m_pCBEAnalysis; }
    // What the sheet's save did when it went (for the program's own checks).
    CDataSetSaveGuard::Outcome GetSaveOutcome() const { return m_saveOutcome; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    static void RegisterSheet();

private:
    void BuildCardPages(CTest* test);
    void BuildValvePages(CTest* test);
    void BuildCbePages(CTest* test);
    void AddEmptyPage();
    void AddErrorsPage(const std::string& messages);
    void AddNoticePage(const std::string& text);
    bool AddNamedPage(const std::string& pageClass, CTest* test);

    CDynTestAnalysis* m_pDynAnalysis = nullptr;  // the test's analysis holder owns each of these
    CValveTestAnalysis* m_pValveAnalysis = nullptr;
    CCBETestAnalysis* m_pCBEAnalysis = nullptr;
    CTest* m_pTest = nullptr;                     // the open data set owns it
    CDataSetSaveGuard m_saveGuard;
    CDataSetSaveGuard::Outcome m_saveOutcome = CDataSetSaveGuard::Outcome::NotOurs;
    bool m_bDestroyed = false;
};
