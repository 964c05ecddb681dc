#pragma once
// The Analyze Test step of a pressure-transient test, in both modes: the session's "DRAV"
// test prepared and calculated, then its pages in a fixed order (errors and warnings when
// the analysis has any, the shot table, the MDH and Horner analyses when every build-up
// method has points; otherwise a closing errors page). No data set or another kind of test
// shows the "Incomplete" page. Closing saves the data set and makes the test current.
#include "app/sheets/CBasePropertySheet.h"

class CDataSet;
class CDRAVTestAnalysis;
class CTest;

class CDravModuleAnalSheet : public CBasePropertySheet {
public:
    static constexpr const char* kClassName = "CDravModuleAnalSheet";

    explicit CDravModuleAnalSheet(CWnd* parent = nullptr, UINT selectPage = 0);
    ~CDravModuleAnalSheet() override;

    CDRAVTestAnalysis* GetAnalysis() const { return m_pAnalysis; }
    CTest* GetTest() const { return m_pTest; }

    static void RegisterSheet();

private:
    void AddIncompletePage();
    void AddSelectedShotPages();
    void AddErrorsPage();

    CDRAVTestAnalysis* m_pAnalysis = nullptr;  // the test owns it
    CTest* m_pTest = nullptr;                  // the open data set owns it
    CDataSet* m_pDataSet = nullptr;
};
