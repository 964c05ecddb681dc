/*
 * Connects the frame and the view to the dialogs and the batch printer through callbacks stored at
 * start-up. Two menu commands go into the command registry, the report wizard and the batch flag
 * into the services, and the analyses get their source of print squares. The callbacks run long
 * after registration, so they fetch the session or the batch printer anew and cope with its
 * absence.
 */
#include "io/batchprint/ReportCommands.h"

#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CommandRegistry.h"
#include "app/shell/FrameServices.h"
#include "io/batchexport/CBatchExportSheet.h"
#include "io/batchprint/CBatchPrint_Mgr.h"
#include "io/report/CDlgReportPrefs.h"
#include "io/report/CReportSheet.h"
#include "model/analysis/CTestAnalysis.h"

void reportcommands::Register(FrameServices& services)
{
    CommandRegistry::Add(CMainFrame::ID_REPORT_PREFERENCES, {[](CMainFrame& frame) {
                             CDlgReportPrefs dlg(&frame);
                             (void)dlg.DoModal();
                         }, {}});
    // The frame has closed the session first.
    CommandRegistry::Add(CMainFrame::ID_BATCH_FILE_EXPORT, {[](CMainFrame& frame) {
                             CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
                             // Without a session there is neither a work space nor a data-set
                             // manager to hand the wizard, so the command does nothing.
                             if (!session)
                                 return;
                             CBatchExportSheet wizard(session->GetWS_Mgr()->GetWorkSpace(), session->GetDataSet_Mgr(),
                                                      CTime::GetCurrentTime(), &frame);
                             (void)wizard.DoModal();
                         }, {}});
    // Fetched once, here, so the batch printer has to be created before Register runs; the
    // callbacks below look it up at each call instead.
    services.batchPrinter = CBatchPrint_Mgr::GetBatchPrint_Mgr();
    services.runReportSheet = [](CWnd* parentView) {
        CReportSheet wizard(CReportSheet::ProgramContext(), parentView);
        return static_cast<int>(wizard.DoModal());
    };
    services.markBatchPrinting = [](bool batching) {
        if (CBatchPrint_Mgr* batch = CBatchPrint_Mgr::GetBatchPrint_Mgr())
            batching ? batch->BeginBatch() : batch->EndBatch();
    };
    CTestAnalysis::SetPrintPositionSource([] {
        CBatchPrint_Mgr* batch = CBatchPrint_Mgr::GetBatchPrint_Mgr();
        // With a batch printer the squares run 0, 1, 2, 3 and then -1 for a full sheet; without
        // one the answer is 0 each time.
        return batch ? batch->NextPrintPosition() : 0;
    });
}
