// The printouts of the standing-unit load records (valve check, counterbalance effect): one
// page, or one batch section.
#include "modules/dynamometer/analysis/CLoadRecordAnalysis.h"

#include "modules/dynamometer/analysis/BatchPrintPosition.h"
#include "platform/gdi/CPrintInfo.h"

int CLoadRecordAnalysis::PreparePrinting(CPrintInfo* info)
{
    if (!info)
        return 0;
    info->SetMinPage(1);
    info->SetMaxPage(1);
    return 1;
}

int CLoadRecordAnalysis::PrintBatchReport(CDC* dc, CPrintInfo* info)
{
    SetBatchDone();
    if (!dc || !m_PrintOptions[0])  // the batch's switch 1
        return 1;
    if (!batchprint::TakeNextQuarter())
        return 0;  // the sheet is full: the test waits for the next one
    PrintReportSection(dc, info);
    m_PrintOptions[0] = 0;
    return 1;
}
