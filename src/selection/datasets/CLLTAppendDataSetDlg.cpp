/*
 * Sets up the shared append dialog with marker letter 'L' and the texts for tracking tests.
 */
#include "selection/datasets/CLLTAppendDataSetDlg.h"

CLLTAppendDataSetDlg::CLLTAppendDataSetDlg(CWnd* parent)
    : CBaseAppendDataSetDlg(parent, 'L', "NOTE: %s does not contain a Liq Level Tracking Test.\n\n",
                            "Please, select a data set with a 'L' in the data type column.\n\nFor example 'A-L----'.")
{
}
