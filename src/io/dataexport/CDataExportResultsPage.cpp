/*
 * Lets the user choose, module by module, which result columns are exported. The choice lives in
 * the sheet's CDataExportMgr; the list boxes are only a view, rebuilt by RefreshLists after each
 * change, with two vectors of column pointers that match the rows. Activation loads the
 * configuration, and leaving the page saves and releases it, so the pointers are valid only in
 * between. The manager keeps one current module, which code that walks over the modules has to
 * restore. Save and Recall exchange the choice with a batch configuration file.
 */
#include "io/dataexport/CDataExportResultsPage.h"

#include "app/session/CProfileMgr.h"
#include "io/exportconfig/CBatchConfigFile.h"
#include "io/exportconfig/CDataExportDataDesc.h"
#include "io/exportconfig/CDataExportInfo.h"
#include "io/dataexport/CDataExportSheet.h"
#include "io/wizard/WizardPage.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/ui/controls/CButton.h"
#include "platform/ui/dialogs/CFileDialog.h"
#include "platform/ui/windows/CWaitCursor.h"
#include "platform/ui/dialogs/MessageBoxService.h"

namespace {

constexpr const char* kFilter = "BCF Files (*.bcf)|*.bcf||";

DialogTemplate MakeTemplate()
{
    using K = DialogItemKind;
    using P = CDataExportResultsPage;
    DialogTemplate t = wizardpage::Template(P::IDD, "Select Results");
    t.cx = 360;
    t.cy = 220;
    t.items = {
        {0, K::Static, "Module:", 0, 8, 8, 30, 10},
        {P::IDC_MODULE, K::ComboBox, "", CBS_DROPDOWNLIST, 40, 6, 150, 120},
        {P::IDC_EXPORT_ALL, K::CheckBox, "Export All Test", 0, 200, 8, 100, 10, true},
        {0, K::Static, "Available Results", 0, 8, 26, 140, 10},
        {P::IDC_AVAILABLE, K::ListBox, "", LBS_EXTENDEDSEL, 8, 38, 144, 150},
        {0, K::Static, "Results To Report", 0, 208, 26, 140, 10},
        {P::IDC_CHOSEN, K::ListBox, "", LBS_EXTENDEDSEL, 208, 38, 144, 150},
        {P::IDC_CHOOSE, K::PushButton, "-->", 0, 160, 50, 40, 14},
        {P::IDC_RETURN, K::PushButton, "<--", 0, 160, 70, 40, 14},
        {P::IDC_CHOOSE_ALL, K::PushButton, "---->>", 0, 160, 98, 40, 14},
        {P::IDC_RESET, K::PushButton, "Reset", 0, 160, 118, 40, 14},
        {P::IDC_RESET_MODULES, K::PushButton, "Reset Modules", 0, 154, 146, 52, 14},
        {P::IDC_SAVE, K::PushButton, "Save", 0, 8, 196, 50, 14},
        {P::IDC_RECALL, K::PushButton, "Recall", WS_DISABLED, 66, 196, 50, 14},
        {P::IDC_RECALL_LABEL, K::Static, "Recall Previous Results Configuration", WS_DISABLED, 122, 199, 180, 10},
    };
    return t;
}

} // namespace

CDataExportResultsPage::CDataExportResultsPage() : CDataExportPageBase(MakeTemplate()) {}

BOOL CDataExportResultsPage::OnInitDialog()
{
    CDataExportPageBase::OnInitDialog();
    m_Module.SubclassDlgItem(IDC_MODULE, this);
    m_Available.SubclassDlgItem(IDC_AVAILABLE, this);
    m_Chosen.SubclassDlgItem(IDC_CHOSEN, this);
    // Recall is enabled only if the workspace held at least one .bcf file when the dialog was
    // created.
    const bool any = Sheet() && !files::ListFiles(Sheet()->GetWorkspace(), "*.bcf").empty();
    Enable(IDC_RECALL, any);
    Enable(IDC_RECALL_LABEL, any);
    OfferForward(false);
    return TRUE;
}

BOOL CDataExportResultsPage::OnSetActive()
{
    const BOOL result = CDataExportPageBase::OnSetActive();
    CDataExportSheet* sheet = Sheet();
    if (!sheet)
        return result;
    CWaitCursor wait;
    CDataExportMgr& config = sheet->GetConfig();
    // Leaving the page released the configuration, so it has to be loaded again before the modules
    // can be listed.
    config.LoadConfig(1);
    m_Module.ResetContent();
    for (std::string m = config.GetFirstModule(); m != CDataExportMgr::kEndOfModules; m = config.GetNextModule())
        m_Module.AddString(m);
    // Listing the modules moved the manager's current one, so it is set back to the first to agree
    // with the selected combo box row.
    config.GetFirstModule();
    m_Module.SetCurSel(0);
    sheet->SetChosenClass(config.GetCurrentModule());
    ShowExportAllTests();
    RefreshLists();
    return result;
}

void CDataExportResultsPage::RefreshLists()
{
    CDataExportSheet* sheet = Sheet();
    if (!sheet)
        return;
    CDataExportMgr& config = sheet->GetConfig();
    m_Available.ResetContent();
    m_Chosen.ResetContent();
    // The old pointers are dropped and both vectors filled anew. Row i of a list box stands for
    // element i of its vector, which holds because the lists are filled in vector order and have
    // no sort style.
    m_AvailableColumns.clear();
    m_ChosenColumns.clear();
    // The flag 1 asks for columns still available and 0 for chosen ones, the same values that
    // SetAvailable and SetModuleColumns take.
    config.GetModuleColumns(m_AvailableColumns, 1);
    config.GetModuleColumns(m_ChosenColumns, 0);
    for (CDataExportDataDesc* c : m_AvailableColumns)
        m_Available.AddString(c->GetDescription(false));
    for (CDataExportDataDesc* c : m_ChosenColumns)
        m_Chosen.AddString(c->GetDescription(false));
    UpdateButtons();
}

void CDataExportResultsPage::UpdateButtons()
{
    CDataExportSheet* sheet = Sheet();
    if (!sheet)
        return;
    CDataExportMgr& config = sheet->GetConfig();
    // The current module is noted here and set again after the count, so counting leaves the shown
    // module selected.
    const std::string current = config.GetCurrentModule();
    // The count covers all classes, not just the shown module: with none chosen here and three in
    // another module, Next is still offered.
    int chosen = 0;
    for (const auto& info : config.GetClasses())
        chosen += info->CountChosen();
    config.SetCurrentModule(current);
    sheet->SetChosenClass(current);
    OfferForward(chosen > 0);
}

void CDataExportResultsPage::OnModuleChanged()
{
    CDataExportSheet* sheet = Sheet();
    const int sel = m_Module.GetCurSel();
    // Without a selected row there is no module name to switch to.
    if (!sheet || sel < 0)
        return;
    const std::string name = m_Module.GetLBText(sel);
    sheet->GetConfig().SetCurrentModule(name);
    sheet->SetChosenClass(name);
    // The manager and the sheet must hold the new module before this point, as the check box and
    // the lists are derived from them.
    ShowExportAllTests();
    RefreshLists();
}

void CDataExportResultsPage::Choose(bool all)
{
    CDataExportSheet* sheet = Sheet();
    if (!sheet)
        return;
    if (all) {
        // Acts on the current module only; the columns of other modules keep their state.
        sheet->GetConfig().SetModuleColumns(sheet->GetConfig().GetCurrentModule(), 0);
    } else {
        for (int i : m_Available.GetSelItems()) {
            // The selected row number is used directly as an index, so the vector must not be
            // rebuilt until the loop is done; RefreshLists follows afterwards.
            CDataExportDataDesc* c = m_AvailableColumns[static_cast<size_t>(i)];
            c->SetAvailable(0);
            c->SetOrder(CDataExportDataDesc::kPending);
        }
    }
    RefreshLists();
}

void CDataExportResultsPage::Return(bool all)
{
    CDataExportSheet* sheet = Sheet();
    if (!sheet)
        return;
    if (all) {
        sheet->GetConfig().SetModuleColumns(sheet->GetConfig().GetCurrentModule(), 1);
    } else {
        const std::vector<int> picked = m_Chosen.GetSelItems();
        // The pointers are collected before the first column is returned, because ReturnColumn is
        // handed m_ChosenColumns itself and row numbers might no longer fit it.
        std::vector<CDataExportDataDesc*> returned;
        for (int i : picked)
            returned.push_back(m_ChosenColumns[static_cast<size_t>(i)]);
        for (CDataExportDataDesc* c : returned)
            CDataExportMgr::ReturnColumn(m_ChosenColumns, c);
    }
    RefreshLists();
}

void CDataExportResultsPage::ShowExportAllTests()
{
    CDataExportSheet* sheet = Sheet();
    CProfileMgr* profile = CProfileMgr::GetProfileMgr();
    // The box is shown only for the single-shot module and only if the profile grants access;
    // without a sheet or a profile it is hidden.
    const bool show = sheet && sheet->GetChosenClass() == CDataExportSheet::kSingleShotModule && profile &&
                      profile->HasAccess(CProfileMgr::kExportAllTestKey);
    if (CWnd* box = GetDlgItem(IDC_EXPORT_ALL))
        box->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CDataExportResultsPage::SaveBatchConfig()
{
    CDataExportSheet* sheet = Sheet();
    if (!sheet)
        return;
    CFileDialog dlg(FALSE, "bcf", "", CFileDialog::OFN_HIDEREADONLY | CFileDialog::OFN_OVERWRITEPROMPT, kFilter, this);
    if (dlg.DoModal() != IDOK || dlg.GetPathName().empty())
        return;
    // Only the column choice is at hand here; the output settings are added to the same file when
    // Next is pressed on the file specifications page.
    if (!CBatchConfigFile::Save(dlg.GetPathName(), sheet->GetConfig())) {
        AfxMessageBox("ERROR:\nThe batch configuration could not be written.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Remembered only after a successful save, so a failed one leaves the earlier path in force.
    sheet->m_strBatchConfigPath = dlg.GetPathName();
}

void CDataExportResultsPage::LoadBatchConfig()
{
    CDataExportSheet* sheet = Sheet();
    if (!sheet)
        return;
    CFileDialog dlg(TRUE, "bcf", "", CFileDialog::OFN_HIDEREADONLY, kFilter, this);
    if (dlg.DoModal() != IDOK || dlg.GetPathName().empty())
        return;
    // Stays empty when the file brings no output settings, and the sheet then keeps those it has.
    std::optional<BatchOutputSettings> output;
    if (!CBatchConfigFile::Load(dlg.GetPathName(), sheet->GetConfig(), output))
        return;
    if (output) {
        sheet->m_bAppend = output->append;
        sheet->m_strDelimiter = output->delimiter;
        sheet->m_strOutputPath = output->outputPath;
        // This second copy marks the path as recalled, which makes the file specifications page
        // ask before appending to it if it exists.
        sheet->m_strRecalledOutputPath = output->outputPath;
    }
    sheet->m_strBatchConfigPath = dlg.GetPathName();
    // Selects the module shown in the combo box again and rereads the columns, so the lists and
    // their pointers reflect the loaded configuration.
    OnModuleChanged();
}

LRESULT CDataExportResultsPage::OnWizardNext()
{
    if (CDataExportSheet* sheet = Sheet())
        if (auto* box = dynamic_cast<CButton*>(GetDlgItem(IDC_EXPORT_ALL)))
            sheet->SetExportAllTests(box->GetCheck());
    return CDataExportPageBase::OnWizardNext();
}

BOOL CDataExportResultsPage::OnKillActive()
{
    if (CDataExportSheet* sheet = Sheet()) {
        CWaitCursor wait;
        // These pointers refer to columns of the configuration released below, so they are dropped
        // first.
        m_AvailableColumns.clear();
        m_ChosenColumns.clear();
        // A failed save is reported, but the page is still left.
        if (!sheet->GetConfig().SaveConfig())
            AfxMessageBox("ERROR:\nThe export configuration (export.cfg) could not be written.",
                          MB_OK | MB_ICONEXCLAMATION);
        // Must come after SaveConfig, which needs the columns.
        sheet->GetConfig().ReleaseAll();
    }
    return CDataExportPageBase::OnKillActive();
}

BOOL CDataExportResultsPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    switch (id) {
    case IDC_MODULE:
        if (code == CBN_SELCHANGE)
            OnModuleChanged();
        return TRUE;
    case IDC_CHOOSE: Choose(false); return TRUE;
    case IDC_CHOOSE_ALL: Choose(true); return TRUE;
    case IDC_RETURN: Return(false); return TRUE;
    // Reset returns the chosen columns of the shown module only; Reset Modules below does it for
    // every module.
    case IDC_RESET: Return(true); return TRUE;
    case IDC_RESET_MODULES:
        if (CDataExportSheet* sheet = Sheet()) {
            CDataExportMgr& config = sheet->GetConfig();
            // The loop changes the current module as it goes, so the shown one is restored before
            // the lists are refreshed.
            const std::string shown = config.GetCurrentModule();
            for (std::string m = config.GetFirstModule(); m != CDataExportMgr::kEndOfModules; m = config.GetNextModule())
                config.SetModuleColumns(m, 1);
            config.SetCurrentModule(shown);
            sheet->SetChosenClass(shown);
            RefreshLists();
        }
        return TRUE;
    case IDC_SAVE: SaveBatchConfig(); return TRUE;
    case IDC_RECALL: LoadBatchConfig(); return TRUE;
    case IDC_AVAILABLE:
    case IDC_CHOSEN:
        if (code == LBN_DBLCLK) {
            CListBox& list = id == IDC_AVAILABLE ? m_Available : m_Chosen;
            // A double click moves just the row under the caret. If rows 1 and 2 were selected and
            // row 4 is double-clicked, the loop leaves only row 4 selected, and the ordinary move
            // then takes that one.
            const int caret = list.GetCurSel();
            for (int i = 0; i < list.GetCount(); ++i)
                list.SetSel(i, i == caret);
            id == IDC_AVAILABLE ? Choose(false) : Return(false);
        }
        return TRUE;
    default: return CDataExportPageBase::OnCommand(wParam, lParam);
    }
}
