#pragma once
// The Analyze Test step of a liquid-level-tracking test, in both modes: the session's
// "LIQLEVTRACK" test of the sub-type "LLT" prepared and calculated, shown on its one shot
// history page. No data set or another sub-type shows the "Incomplete" page. Closing saves
// the data set and makes the test current.
#include "app/sheets/CBasePropertySheet.h"

class CDataSet;
class CLLTTestAnalysis;
class CTest;

class CLLTModuleAnalSheet : public CBasePropertySheet {
public:
    static constexpr const char* kClassName = "CLLTModuleAnalSheet";

    explicit CLLTModuleAnalSheet(CWnd* parent = nullptr, UINT selectPage = 0);
    ~CLLTModuleAnalSheet() override;

    CLLTTestAnalysis* GetAnalysis() const { return m_pAnalysis; }
    CTest* GetTest() const { return m_pTest; }

    static void RegisterSheet();

private:
    CLLTTestAnalysis* m_pAnalysis = nullptr;  // the test owns it
    CTest* m_pTest = nullptr;                 // the open data set owns it
    CDataSet* m_pDataSet = nullptr;
};
