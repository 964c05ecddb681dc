/*
 * Shows the target file and runs the export when Finish is pressed. Activation works out how many
 * values are expected; during BuildSummary the sheet calls back for each step, which drives the
 * percentage here and the progress box above the wizard. The callbacks are installed only for the
 * length of that call. A failed or cancelled run restores the buttons and keeps the wizard open.
 */
#include "io/dataexport/CDataExportProcessingPage.h"

#include "app/dialogs/CProgressBox.h"

#include "io/exportconfig/CDataExportInfo.h"
#include "io/dataexport/CDataExportSheet.h"
#include "io/wizard/WizardPage.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/dialogs/MessageBoxService.h"

namespace {

constexpr const char* kProgressCaption = "Data Export";
constexpr const char* kProgressText = "Compiling the results of the chosen data sets...";

DialogTemplate MakeTemplate()
{
    using K = DialogItemKind;
    using P = CDataExportProcessingPage;
    DialogTemplate t = wizardpage::Template(P::IDD, "Compiling");
    t.cy = 120;
    t.items = {
        {0, K::Static, "Information will be written out to:", 0, 8, 8, 200, 10},
        {P::IDC_PATH, K::Edit, "", ES_READONLY, 8, 20, 304, 13},
        {0, K::Static, "Percent Complete", 0, 8, 48, 80, 10},
        {P::IDC_PERCENT, K::Static, "0 %", 0, 92, 48, 60, 10},
        {P::IDC_BUSY, K::Static, "Compiling Results...\nPlease Wait", 0, 8, 70, 200, 20, true},
    };
    return t;
}

} // namespace

CDataExportProcessingPage::CDataExportProcessingPage() : CDataExportPageBase(MakeTemplate()) {}

BOOL CDataExportProcessingPage::OnSetActive()
{
    const BOOL result = CDataExportPageBase::OnSetActive();
    if (CDataExportSheet* sheet = Sheet()) {
        CDataExportMgr& config = sheet->GetConfig();
        // The current module is remembered and put back after the load and count, so this page
        // does not change which one is selected.
        const std::string current = config.GetCurrentModule();
        config.LoadConfig(1);
        int columns = 0;
        for (const auto& info : config.GetClasses())
            columns += info->CountChosen();
        config.SetCurrentModule(current);
        // One step is one column of one data set: 3 selected data sets with 4 chosen columns over
        // all classes give 12 steps.
        m_nTotal = sheet->CountSelectedDataSets() * columns;
        m_nDone = 0;
        SetDlgItemText(IDC_PATH, sheet->m_strOutputPath);
        SetDlgItemText(IDC_PERCENT, "0 %");
    }
    if (CPropertySheet* sheet = GetParentSheet())
        sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    return result;
}

void CDataExportProcessingPage::Step()
{
    ++m_nDone;
    // Integer division rounds down, so 5 of 12 steps show 41 %. A total of zero shows 100 %
    // instead of dividing by zero, and extra steps cannot pass 100 %.
    const int percent = m_nTotal > 0 ? std::min(100, m_nDone * 100 / m_nTotal) : 100;
    SetDlgItemText(IDC_PERCENT, text::Format("%d %%", percent));
}

BOOL CDataExportProcessingPage::OnWizardFinish()
{
    CDataExportSheet* sheet = Sheet();
    if (!sheet)
        return FALSE;
    if (CWnd* busy = GetDlgItem(IDC_BUSY))
        busy->ShowWindow(SW_SHOW);
    bool written = false;
    // No wizard button is offered while the export runs, so it cannot be started again or left
    // halfway.
    if (CPropertySheet* parent = GetParentSheet())
        parent->SetWizardButtons(0);
    {
        // Many wells take seconds: the box over the wizard shows how far the run is and lets
        // the operator call it off, which writes nothing.
        CProgressBox box(kProgressCaption, kProgressText, this);
        (void)box.Open(sheet->CountSelectedDataSets());
        sheet->m_OnValue = [this] { Step(); };
        // The box counts data sets, while Step counts single values; the result of box.Step is
        // handed back to the sheet.
        sheet->m_OnDataSet = [&box] { return box.Step(); };
        written = sheet->BuildSummary();
        // The second callback holds a reference to the local box, so both are removed before the
        // box goes out of scope.
        sheet->m_OnValue = nullptr;
        sheet->m_OnDataSet = nullptr;
        box.Close();
    }
    if (CWnd* busy = GetDlgItem(IDC_BUSY))
        busy->ShowWindow(SW_HIDE);
    // A cancelled run starts again from zero; after another failure the percentage stays where it
    // stopped.
    if (!written && sheet->WasCancelled()) {
        m_nDone = 0;
        SetDlgItemText(IDC_PERCENT, "0 %");
    }
    if (!written) {
        if (CPropertySheet* parent = GetParentSheet())
            parent->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
        return FALSE;  // the error was shown; the wizard stays for another name
    }
    // Set outright, since the steps counted may not have reached the expected total.
    SetDlgItemText(IDC_PERCENT, "100 %");
    AfxMessageBox(text::Format(CDataExportSheet::kWrittenNote, sheet->m_strOutputPath.c_str()),
                  MB_OK | MB_ICONINFORMATION);
    return TRUE;
}
