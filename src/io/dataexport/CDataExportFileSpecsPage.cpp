/*
 * Lets the user set the delimiter, file name and append choice that the wizard's sheet holds for
 * the export. Activation fills the controls from the sheet; a delimiter button writes to the sheet
 * at once, while the name and append choice reach it only when Next goes through. Edits of the
 * name and changes of delimiter run CheckFileName, which decides whether Next is offered. Next may
 * still ask a question and stay on the page.
 */
#include "io/dataexport/CDataExportFileSpecsPage.h"

#include "app/dialogs/CExportFileDialog.h"
#include "io/exportconfig/CBatchConfigFile.h"
#include "io/dataexport/CDataExportSheet.h"
#include "io/wizard/WizardPage.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"
#include "platform/ui/dialogs/CFileDialog.h"
#include "platform/ui/dialogs/MessageBoxService.h"

namespace {

DialogTemplate MakeTemplate()
{
    using K = DialogItemKind;
    using P = CDataExportFileSpecsPage;
    DialogTemplate t = wizardpage::Template(P::IDD, "Output Specifications");
    t.cy = 160;
    t.items = {
        {0, K::GroupBox, "Delimiter", 0, 8, 6, 120, 62},
        {P::IDC_COMMA, K::RadioButton, "Comma", WS_GROUP, 16, 20, 90, 10},
        {P::IDC_TAB, K::RadioButton, "Tab", 0, 16, 34, 90, 10},
        {P::IDC_SEMICOLON, K::RadioButton, "Semi-colon", 0, 16, 48, 90, 10},
        {0, K::Static, "Output File Name:", 0, 8, 80, 80, 10},
        {P::IDC_NAME, K::Edit, "", 0, 8, 92, 250, 13},
        {P::IDC_BROWSE, K::PushButton, "&Browse...", 0, 264, 91, 50, 14},
        {P::IDC_APPEND, K::CheckBox, "Append to File", 0, 8, 114, 100, 10},
    };
    return t;
}

} // namespace

CDataExportFileSpecsPage::CDataExportFileSpecsPage() : CDataExportPageBase(MakeTemplate()) {}

// With the default extension "csv", " results " becomes "results.csv", while "results.txt" keeps
// its own. Under tab or semicolon the default extension is empty, so nothing is added. An empty
// name stays empty.
std::string CDataExportFileSpecsPage::CompletedName(const std::string& typed) const
{
    std::string name = text::Trim(typed);
    if (!name.empty() && name.find('.') == std::string::npos && !m_strDefaultExt.empty())
        name += "." + m_strDefaultExt;
    return name;
}

void CDataExportFileSpecsPage::SetDelimiter(const std::string& delimiter)
{
    if (CDataExportSheet* sheet = Sheet())
        sheet->m_strDelimiter = delimiter;
    // The extension is part of the completed name, so a new delimiter can point the same typed
    // text at another file; the name is therefore checked again.
    m_strDefaultExt = delimiter == "," ? "csv" : "";
    CheckFileName();
}

void CDataExportFileSpecsPage::CheckFileName()
{
    const std::string name = CompletedName(GetDlgItemText(IDC_NAME));
    // A file that exists and can be read, or one that can be made in a folder that exists.
    bool valid = false;
    if (!name.empty() && !files::IsFolder(name)) {
        // A bare name such as "out.csv" has an empty folder part and passes.
        const std::string folder = path::Folder(name);
        valid = files::Exists(name) ? files::Size(name) >= 0 : folder.empty() || files::IsFolder(folder);
    }
    m_bNameValid = valid ? 1 : 0;
    OfferForward(valid);
}

BOOL CDataExportFileSpecsPage::OnSetActive()
{
    const BOOL result = CDataExportPageBase::OnSetActive();
    CDataExportSheet* sheet = Sheet();
    if (!sheet)
        return result;
    const std::string delimiter = sheet->m_strDelimiter;
    // A delimiter other than semicolon or tab selects Comma, and the SetDelimiter call below
    // writes that choice back, so the sheet and the radio buttons agree.
    const int radio = delimiter == ";" ? IDC_SEMICOLON : delimiter == "\t" ? IDC_TAB : IDC_COMMA;
    CheckRadioButton(IDC_COMMA, IDC_SEMICOLON, radio);
    SetDelimiter(radio == IDC_SEMICOLON ? ";" : radio == IDC_TAB ? "\t" : ",");
    CheckDlgButton(IDC_APPEND, sheet->m_bAppend);
    SetDlgItemText(IDC_NAME, sheet->m_strOutputPath);
    // SetDelimiter ran its check before the edit held the sheet's path, so the check is repeated
    // on the new text.
    CheckFileName();
    return result;
}

void CDataExportFileSpecsPage::Browse()
{
    std::string filter = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||";
    if (m_strDefaultExt == "csv")
        filter = "Comma Seperated Values (*.csv)|*.csv|" + filter;
    // When appending, an existing file is the expected choice, so the overwrite prompt is left
    // out.
    const bool append = IsDlgButtonChecked(IDC_APPEND) != 0;
    CExportFileDialog dlg(append ? TRUE : FALSE, m_strDefaultExt, GetDlgItemText(IDC_NAME),
                          CFileDialog::OFN_HIDEREADONLY | (append ? 0 : CFileDialog::OFN_OVERWRITEPROMPT), filter,
                          this);
    if (dlg.DoModal() == IDOK) {
        SetDlgItemText(IDC_NAME, dlg.GetPathName());
        // With the recalled path forgotten, OnWizardNext does not ask the append question about a
        // file picked here.
        if (CDataExportSheet* sheet = Sheet())
            sheet->m_strRecalledOutputPath.clear();  // chosen now
    }
}

LRESULT CDataExportFileSpecsPage::OnWizardNext()
{
    CDataExportSheet* sheet = Sheet();
    if (!sheet)
        return CDataExportPageBase::OnWizardNext();
    // The checks and the stored path all use the completed name, so the file asked about is the
    // file written.
    const std::string path = CompletedName(GetDlgItemText(IDC_NAME));
    const int append = IsDlgButtonChecked(IDC_APPEND);
    // A recalled or typed name of a file there already is replaced only when the user says so.
    if (!append && files::Exists(path) &&
        AfxMessageBox(text::Format(kReplaceQuestion, path.c_str()), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return -1;
    // A batch configuration from elsewhere may name any file: its rows go into an existing
    // one only when the user says so.
    if (append && files::Exists(path) && !sheet->m_strRecalledOutputPath.empty() &&
        CompletedName(sheet->m_strRecalledOutputPath) == path) {
        // The recalled path was completed in the same way before the comparison, so a recalled
        // "out" matches "out.csv" under the comma.
        if (AfxMessageBox(text::Format(kAppendQuestion, path.c_str()), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return -1;
        // Once agreed, the question is not put again if the user comes back to this page.
        sheet->m_strRecalledOutputPath.clear();
    }
    // Reached only after the questions are settled; a No above leaves the sheet's path and append
    // choice as they were.
    sheet->m_strOutputPath = path;
    sheet->m_bAppend = append;
    // Failing to update the batch configuration is reported but does not hold the wizard back, as
    // the sheet already has the settings.
    if (!sheet->m_strBatchConfigPath.empty() &&
        !CBatchConfigFile::SetOutput(sheet->m_strBatchConfigPath, {append, sheet->m_strDelimiter, path}))
        AfxMessageBox("ERROR:\nThe output settings could not be added to the batch configuration.",
                      MB_OK | MB_ICONEXCLAMATION);
    return CDataExportPageBase::OnWizardNext();
}

BOOL CDataExportFileSpecsPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDC_COMMA: SetDelimiter(","); return TRUE;
    case IDC_TAB: SetDelimiter("\t"); return TRUE;
    case IDC_SEMICOLON: SetDelimiter(";"); return TRUE;
    case IDC_BROWSE: Browse(); return TRUE;
    case IDC_NAME:
        if (HIWORD(wParam) == EN_CHANGE)
            CheckFileName();
        return TRUE;
    default: return CDataExportPageBase::OnCommand(wParam, lParam);
    }
}
