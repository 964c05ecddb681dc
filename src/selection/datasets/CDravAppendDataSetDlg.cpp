/*
 * Passes the base chooser the letter 'T' and the missing-transient texts, and turns shot files off
 * before captions are set.
 */
#include "selection/datasets/CDravAppendDataSetDlg.h"

#include "selection/datasets/DravChooser.h"

CDravAppendDataSetDlg::CDravAppendDataSetDlg(CWnd* parent)
    : CBaseAppendDataSetDlg(parent, 'T', dravchooser::kMissingTransient, dravchooser::kMissingHint)
{
    dravchooser::HideShotFiles();
}

void CDravAppendDataSetDlg::SetCaptions()
{
    CBaseAppendDataSetDlg::SetCaptions();
    ClearShowShotFiles();
}
