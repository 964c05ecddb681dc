/*
 * Builds the threshold dialog on the stack and returns once its modal loop has ended.
 */
#include "modules/acoustic/AcousticModule.h"

#include "modules/acoustic/dialogs/CAcousticThreshSelectDlg.h"

namespace acoustic {

void RunAcousticThreshSelectDlg(CWnd* parent, CProfileMgr* profile)
{
    CAcousticThreshSelectDlg dlg(parent, profile);
    dlg.DoModal();
}

} // namespace acoustic
