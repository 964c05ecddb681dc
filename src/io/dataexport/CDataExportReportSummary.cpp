/*
 * Lists what the Word report will hold and starts it on Finish. Each activation loads the
 * configuration, applies the built-in report setup over it and rebuilds the text from the sheet's
 * groups, so changes made on earlier pages show up. The report itself is made by the sheet's
 * RunWordReport.
 */
#include "io/dataexport/CDataExportReportSummary.h"

#include "io/dataexport/CDataExportSheet.h"
#include "io/dataexport/CWordReportConfig.h"
#include "io/wizard/WizardPage.h"
#include "platform/ui/windows/CWaitCursor.h"

namespace {

DialogTemplate MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t = wizardpage::Template(CDataExportReportSummary::IDD, "Report Summary");
    t.items = {
        {0, K::Static, "Reports that will be generated", 0, 8, 8, 200, 10},
        {CDataExportReportSummary::IDC_SUMMARY, K::Edit, "", ES_MULTILINE | ES_READONLY, 8, 20, 304, 172},
    };
    return t;
}

} // namespace

CDataExportReportSummary::CDataExportReportSummary() : CDataExportPageBase(MakeTemplate()) {}

BOOL CDataExportReportSummary::OnInitDialog()
{
    CDataExportPageBase::OnInitDialog();
    // Until activation has prepared the configuration, only Back is offered.
    OfferForward(false);
    return TRUE;
}

void CDataExportReportSummary::ApplyBuiltInConfig()
{
    if (CDataExportSheet* sheet = Sheet())
        CWordReportConfig::Apply(sheet->GetConfig());
    // This is the last page, so Finish takes the place of Next.
    if (CPropertySheet* sheet = GetParentSheet())
        sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
}

void CDataExportReportSummary::FillSummary()
{
    CDataExportSheet* sheet = Sheet();
    if (!sheet)
        return;
    std::string text;
    for (int g = 0; g < sheet->GetGroupCount(); ++g) {
        const CSelectedGroupInfo* group = sheet->GetGroup(g);
        // The group name is written even when none of its items is selected; unselected items are
        // left out. A line reads like "     - Title.ext; date", and the edit control needs "\r\n"
        // to break lines.
        text += group->GetName() + "\r\n";
        for (int i = 0; i < group->GetItemCount(); ++i)
            if (const CSelectedTestInfo* item = group->GetItem(i); item->IsSelected())
                text += "     - " + item->GetWellTitle() + "." + item->GetExtension() + "; " + item->GetDate() + "\r\n";
    }
    SetDlgItemText(IDC_SUMMARY, text);
}

BOOL CDataExportReportSummary::OnSetActive()
{
    const BOOL result = CDataExportPageBase::OnSetActive();
    CWaitCursor wait;
    // Loading comes first, because the built-in setup is applied to the loaded configuration.
    if (CDataExportSheet* sheet = Sheet())
        sheet->GetConfig().LoadConfig(1);
    ApplyBuiltInConfig();
    FillSummary();
    return result;
}

BOOL CDataExportReportSummary::OnWizardFinish()
{
    CDataExportSheet* sheet = Sheet();
    if (!sheet)
        return FALSE;
    CWaitCursor wait;
    // FALSE keeps the wizard open when the report did not succeed.
    return sheet->RunWordReport() ? TRUE : FALSE;
}
