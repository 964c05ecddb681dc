/*
 * Asks about the selected row, then deletes its file and rebuilds the list, leaving the dialog
 * open for the next one. DoAction does the whole job, while OnSelectionChanged keeps the action
 * button in step with the selection. When the file belongs to the open data set, that data set is
 * closed first and a flag remembers it for the caller.
 */
#include "selection/datasets/CDeleteDataSetDlg.h"

#include "selection/datasets/CFileAttrib.h"

#include "app/session/CDataSet_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "framework/data/CGroupObject.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/ui/dialogs/MessageBoxService.h"
#include "platform/ui/resources/StringTable.h"
#include "welldata/CWellDataDO_Mgr.h"

CDeleteDataSetDlg::CDeleteDataSetDlg(CWnd* parent) : CBaseDataSetDlg(IDD, parent)
{
    // The three %s take creation time, group and file name, in the order DoAction passes them.
    StringTable::AddMissing({
        {IDS_DELETE_QUESTION,
         "Are you sure you want to Delete the Data Set?\n\nCreated on: %s\nFrom Group: <%s>\nActual Filename: [ %s ]"},
    });
}

void CDeleteDataSetDlg::OnSelectionChanged()
{
    if (CWnd* button = GetDlgItem(IDC_ACTION))
        button->EnableWindow(GetList().GetSelectedCount() > 0);
}

void CDeleteDataSetDlg::DoAction()
{
    const int row = GetList().GetNextItem(-1, LVNI_SELECTED);
    const CFileAttrib* record = GetRowRecord(row);
    if (!record)
        return;
    // Copied before the question: scan messages can arrive while the box is up and re-sort the
    // list, so the row number may then show another file.
    const std::string created = GetList().GetItemText(row, 0);
    const std::string fullPath = record->m_strPath;
    const std::string fileName = record->m_strFileName;
    const std::string question = text::Format(StringTable::Load(IDS_DELETE_QUESTION).c_str(), created.c_str(),
                                              GetGroup().c_str(), fileName.c_str());
    if (AfxMessageBox(question, MB_YESNO | MB_ICONWARNING) != IDYES)
        return;

    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    CDataSet_Mgr* dataSets = session ? session->GetDataSet_Mgr() : nullptr;
    // Only the open file itself: the same name in another group is another well's data set.
    if (dataSets && dataSets->GetDataSet() && dataSets->GetFileName() == fileName &&
        session->GetWS_Mgr()->GetGroup() == GetGroup()) {
        m_bDeletedOpenDataSet = 1;
        // Its file is going: nothing of it is saved, so closing must not ask.
        if (CWellDataDO_Mgr* catalogue = CWellDataDO_Mgr::GetWellDataDO_Mgr())
            if (CGroupObject* group = catalogue->GetGroup())
                group->SetModified(0);
        session->CloseDataSet();
    }
    files::Delete(fullPath);
    FillDataSetList();
    // The refilled rows need their headers read again, so the scan starts only after the fill.
    if (IsScanEnabled())
        StartScan();
    SelectCurrentDataSet();
    OnSelectionChanged();
}
