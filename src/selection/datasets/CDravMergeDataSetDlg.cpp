/*
 * Offers the data sets of the open well and ends with OK once the chosen one passes the tests for
 * a merge. DoAction tests the selected record in turn, and each refusal shows a message and leaves
 * the dialog open for another choice.
 */
#include "selection/datasets/CDravMergeDataSetDlg.h"

#include "selection/datasets/CBaseAppendDataSetDlg.h"
#include "selection/datasets/CFileAttrib.h"
#include "selection/datasets/DravChooser.h"

#include "app/session/CDataSet_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/dialogs/MessageBoxService.h"

CDravMergeDataSetDlg::CDravMergeDataSetDlg(CWnd* parent)
    : CBaseDataSetDlg(CBaseAppendDataSetDlg::OneWellTemplate(), parent)
{
    SetUseTree(0);
    if (CSession_Mgr* session = CSession_Mgr::GetSession_Mgr())
        SetGroupAndWell(session->GetWS_Mgr()->GetGroup(), session->GetDataSet_Mgr()->GetDisplayName());
    dravchooser::HideShotFiles();
}

void CDravMergeDataSetDlg::SetCaptions()
{
    SetWindowText("Merge Currently Loaded Data Set With Selected");
    SetDlgItemText(IDC_ACTION, "&Merge Data Sets");
    ClearShowShotFiles();
    OnSelectionChanged();
}

void CDravMergeDataSetDlg::OnSelectionChanged()
{
    CBaseAppendDataSetDlg::EnableActionForSelection(*this);
}

void CDravMergeDataSetDlg::DoAction()
{
    const CFileAttrib* record = GetRowRecord(GetList().GetNextItem(-1, LVNI_SELECTED));
    if (!record)
        return;
    // Stored before the tests, so after a refusal it still holds the refused path; it counts only
    // once the dialog has ended with IDOK.
    m_strChosenPath = record->m_strPath;
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    const std::string loaded = session ? session->GetDataSet_Mgr()->GetFileName() : std::string();
    if (record->m_strFileName == loaded) {
        AfxMessageBox(kLoadedText, MB_OK);
        return;
    }
    if (record->m_nKind != 1) {
        AfxMessageBox(kShotTraceText, MB_OK);
        return;
    }
    // One 'T' anywhere in the signature is enough; an empty signature is refused.
    if (record->m_strSignature.find('T') == std::string::npos) {
        AfxMessageBox(text::Format(dravchooser::kMissingTransient, record->m_strFileName.c_str()) +
                          dravchooser::kMissingHint,
                      MB_OK);
        return;
    }
    // OnOK does nothing here, so a successful choice ends the dialog through this line.
    EndDialog(IDOK);
}
