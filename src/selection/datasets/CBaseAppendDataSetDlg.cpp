/*
 * Lets the user pick one data set of a single well and loads it into the session in place of the
 * open one. The constructor turns the base dialog's tree off and takes group and well from the
 * session, so the base lists that well's files straight away. A change of selection switches the
 * action button; DoAction checks the signature letter, lets the user save the open data set,
 * points the data set manager at the chosen file and reloads.
 */
#include "selection/datasets/CBaseAppendDataSetDlg.h"

#include "selection/datasets/CFileAttrib.h"
#include "selection/selecttest/SelectTestTemplates.h"

#include "app/session/CBWF_Mgr.h"
#include "app/session/CDataSet_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/dialogs/MessageBoxService.h"
#include "platform/ui/resources/StringTable.h"

DialogTemplate CBaseAppendDataSetDlg::OneWellTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Append to Given Data Set";
    t.cx = 340;
    t.cy = 214;
    const DWORD listStyle = LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL | WS_TABSTOP;
    // The tree and the shot-file box exist but stay hidden: with the tree turned off, the base
    // dialog does not attach to them.
    DialogItem tree{IDC_TREE, K::TreeView, "", 0, 0, 0, 1, 1};
    tree.hidden = true;
    DialogItem shots{IDC_SHOW_SHOTS, K::CheckBox, "&Show Pressure Transient Data Sets", 0, 0, 0, 1, 1};
    shots.hidden = true;
    t.items = {
        {IDC_WELL_LABEL, K::Static, "Available Data Sets for: ", 0, 7, 7, 326, 10},
        {IDC_LIST, K::ListView, "", listStyle, 7, 20, 326, 150},
        {IDC_PROGRESS, K::Static, "", 0, 7, 173, 326, 4},
        {IDC_PATH, K::Static, "DOS File Name", 0, 7, 180, 326, 10},
        tree,
        shots,
        {IDC_ACTION, K::PushButton, "&Append Data Set", BS_DEFPUSHBUTTON, 203, 194, 70, 14},
        {IDCANCEL, K::PushButton, "Cancel", 0, 278, 194, 55, 14},
    };
    return t;
}

void CBaseAppendDataSetDlg::EnableActionForSelection(CBaseDataSetDlg& dlg)
{
    if (CWnd* button = dlg.GetDlgItem(IDC_ACTION))
        button->EnableWindow(dlg.GetList().GetSelectedCount() > 0);
}

// Just the pointers of the two texts are kept, so the texts must outlive the dialog.
CBaseAppendDataSetDlg::CBaseAppendDataSetDlg(CWnd* parent, char letter, const char* missingFormat,
                                             const char* missingHint)
    : CBaseDataSetDlg(OneWellTemplate(), parent), m_cLetter(letter), m_pszMissing(missingFormat),
      m_pszHint(missingHint)
{
    selecttesttemplates::Register();
    SetUseTree(0);
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    if (session)
        SetGroupAndWell(session->GetWS_Mgr()->GetGroup(), session->GetBWF_Mgr()->GetFileName());
}

void CBaseAppendDataSetDlg::SetCaptions()
{
    SetWindowText("Append to Given Data Set");
    SetDlgItemText(IDC_ACTION, "&Append Data Set");
    // Runs before the base fills the list, so the button starts out disabled.
    OnSelectionChanged();
}

void CBaseAppendDataSetDlg::DoAction()
{
    // A double click gets here without the button, so an empty selection is possible: row is then
    // -1 and GetRowRecord returns null.
    const int row = GetList().GetNextItem(-1, LVNI_SELECTED);
    const CFileAttrib* record = GetRowRecord(row);
    if (!record)
        return;
    const std::string created = GetList().GetItemText(row, 0);
    if (record->m_strSignature.find(m_cLetter) == std::string::npos) {
        AfxMessageBox(text::Format(m_pszMissing, record->m_strFileName.c_str()) + m_pszHint, MB_OK);
        return;
    }
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    if (!session)
        return;
    // The open data set's changes are offered for saving before anything points at the
    // chosen file; a save that failed keeps the open data set and this dialog.
    if (!session->PromptSaveDataSet())
        return;
    CDataSet_Mgr* dataSets = session->GetDataSet_Mgr();
    const std::string fileName = record->m_strFileName;
    dataSets->SetFileName(fileName);
    dataSets->SetFileIndex(record->m_nNumber);
    dataSets->SetCreatedText(created);
    if (!session->ReloadDataSet()) {
        // Nothing stays open under the chosen file's name, so no later save writes over it.
        if (!dataSets->GetDataSet())
            dataSets->Close();
        AfxMessageBox(StringTable::Load(IDS_OPEN_FAILED), MB_OK);
    }
    // IDOK is returned after a failed reload as well, so it does not prove that a data set is
    // open.
    EndDialog(IDOK);
}
