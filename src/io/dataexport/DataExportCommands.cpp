/*
 * Ties two main-window commands to the same modal wizard, whose mode argument is 0 for the data
 * export and 1 for the Word report.
 */
#include "io/dataexport/DataExportCommands.h"

#include "app/shell/CMainFrame.h"
#include "app/shell/CommandRegistry.h"
#include "io/dataexport/CDataExportSheet.h"

namespace {

void RunWizard(CMainFrame& frame, int wordReport)
{
    CDataExportSheet wizard(&frame, wordReport);
    wizard.DoModal();
}

} // namespace

void dataexportcommands::Register()
{
    CommandRegistry::Add(CMainFrame::ID_DATA_EXPORT, {[](CMainFrame& frame) { RunWizard(frame, 0); }, {}});
    CommandRegistry::Add(CMainFrame::ID_WORD_REPORT, {[](CMainFrame& frame) { RunWizard(frame, 1); }, {}});
}
