#pragma once
// The report wizard behind "&Batch Print...": a date range, the groups, the wells of those
// groups, the data-set files of those wells written in the range, which parts of which test
// kinds to print, and the report header lines. Its pages leave the list and the options in
// the batch printer; the view prints when the wizard ends with Finish ("Batch Print").
#include "io/report/CReportData.h"
#include "io/report/CReportPage1.h"
#include "io/report/CReportPage1A.h"
#include "io/report/CReportPage2.h"
#include "io/report/CReportPage3.h"
#include "io/report/CReportPage4A.h"
#include "io/report/CReportPage4B.h"
#include "io/report/CReportPage4C.h"
#include "io/report/CReportPage5.h"
#include "platform/ui/dialogs/CPropertySheet.h"

class CBatchPrint_Mgr;
class CDataSet_Mgr;
class CProfileMgr;

class CReportSheet : public CPropertySheet {
public:
    // What the pages work with: the batch printer they fill, the profile that keeps the
    // header lines, the loader of data-set files and the clock (today for the week list).
    struct Context {
        CBatchPrint_Mgr* batch = nullptr;
        CProfileMgr* profile = nullptr;
        CDataSet_Mgr* dataSets = nullptr;
        std::string workspace;
        CTime now;
    };
    // The program's managers and the current time.
    static Context ProgramContext();

    explicit CReportSheet(Context context, CWnd* parent = nullptr);
    ~CReportSheet() override;

    Context& GetContext() { return m_context; }
    CReportData& GetData() { return m_Data; }

    CReportPage1 m_Page1;
    CReportPage1A m_Page1A;
    CReportPage2 m_Page2;
    CReportPage3 m_Page3;
    CReportPage4A m_Page4A;
    CReportPage4B m_Page4B;
    CReportPage4C m_Page4C;
    CReportPage5 m_Page5;

private:
    Context m_context;
    CReportData m_Data;
};
