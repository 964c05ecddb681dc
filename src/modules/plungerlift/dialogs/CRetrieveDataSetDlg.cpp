/*
 * Stores a choice only after the inherited row check passes and the row's record names a file; an
 * earlier return skips EndDialog and keeps the previous results.
 */
#include "modules/plungerlift/dialogs/CRetrieveDataSetDlg.h"

#include "selection/datasets/CFileAttrib.h"

CRetrieveDataSetDlg::CRetrieveDataSetDlg(CWnd* parent) : COpenDataSetDlg(parent)
{
}

void CRetrieveDataSetDlg::DoAction()
{
    const int row = CheckChosenRow();
    if (row < 0)
        return;
    const CFileAttrib* record = GetRowRecord(row);
    if (!record || record->m_strFileName.empty())
        return;
    m_nChosenItem = row;
    m_strChosenGroup = GetGroup();
    m_strChosenFile = record->m_strFileName;
    (void)ReadTreeSelection();
    EndDialog(IDOK);
}
