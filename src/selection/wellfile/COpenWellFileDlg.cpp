/*
 * Opens the well file or group selected in the tree, after the session has closed its current
 * work.
 */
#include "selection/wellfile/COpenWellFileDlg.h"

#include "selection/wellfile/WellFileTexts.h"

#include "app/session/CBWF_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "platform/ui/dialogs/MessageBoxService.h"

COpenWellFileDlg::COpenWellFileDlg(CWnd* parent) : CBaseWellFileDlg(IDD_OPEN, parent)
{
    wellfiletexts::Register();
}

void COpenWellFileDlg::DoAction()
{
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    // The operator's save of modified well data failed: nothing is closed, the dialog stays.
    if (!session->CloseAll())
        return;
    CTreeCtrl& tree = GetTree();
    HTREEITEM item = tree.GetSelectedItem();
    // Cleared first, so that a selected group does not inherit the previous well's name. A
    // selected well sets its parent's group and then its own name, both before OpenWellFile, which
    // takes no arguments.
    session->GetBWF_Mgr()->SetFileName("");
    if (item) {
        if (HTREEITEM parent = tree.GetParentItem(item)) {
            session->GetWS_Mgr()->SetGroup(tree.GetItemText(parent));
            session->GetBWF_Mgr()->SetFileName(tree.GetItemText(item));
        } else {
            session->GetWS_Mgr()->SetGroup(tree.GetItemText(item));
        }
    }
    if (!session->OpenWellFile())
        AfxMessageBox(wellfiletexts::IDS_OPEN_FAILED, MB_OK);
    EndDialog(IDOK);
}
