/*
 * Collects the page-header settings afresh on every call, so a printout sees the managers' present
 * state. A manager that does not exist is passed over and its fields keep the defaults of
 * Settings. The batch manager is asked before the session because its answer decides whether the
 * data set name is taken with no data set open.
 */
#include "program/CProgramPrintSettings.h"

#include "app/session/CDataSet_Mgr.h"
#include "app/session/CProfileMgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "io/batchprint/CBatchPrint_Mgr.h"
#include "model/test/CDataSet.h"

CPrintSettingsSource::Settings CProgramPrintSettings::GetSettings() const
{
    Settings s;
    if (CProfileMgr* profile = CProfileMgr::GetProfileMgr()) {
        s.printHeader = profile->GetPrintHeader();
        s.headerLineA = profile->GetHeaderLineA();
        s.headerLineB = profile->GetHeaderLineB();
        s.showDateTime = profile->GetShowDateTime();
        s.dateTimeFormat = profile->GetDateTimeFormat();
        s.showPageNums = profile->GetShowPageNums();
        s.reportHeaderLineA = profile->GetReportHeaderLineA();
        s.reportHeaderLineB = profile->GetReportHeaderLineB();
    }
    if (CBatchPrint_Mgr* batch = CBatchPrint_Mgr::GetBatchPrint_Mgr())
        s.printingReport = batch->IsPrintingReport();
    if (CSession_Mgr* session = CSession_Mgr::GetSession_Mgr()) {
        // The session's own managers are used without a null check: a session is expected to have
        // both.
        s.group = session->GetWS_Mgr()->GetGroup();
        CDataSet_Mgr* dataSets = session->GetDataSet_Mgr();
        // A batch job names the file it prints; no data set is open meanwhile.
        if (s.printingReport)
            s.dataSetDisplayName = dataSets->GetDisplayName();
        // Only an open data set sets the open mark and supplies a description; during a batch job
        // without one, the name alone is filled.
        if (CDataSet* dataSet = dataSets->GetDataSet()) {
            s.dataSetOpen = 1;
            s.dataSetDisplayName = dataSets->GetDisplayName();
            s.dataSetDescription = dataSet->GetDescription();
        }
    }
    return s;
}
