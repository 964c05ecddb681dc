#pragma once
// Chooses the data set of the current well whose liquid-level-tracking test the next
// recording continues, and opens it in place of the open data set.
#include "selection/datasets/CBaseAppendDataSetDlg.h"

class CLLTAppendDataSetDlg : public CBaseAppendDataSetDlg {
public:
    explicit CLLTAppendDataSetDlg(CWnd* parent = nullptr);
};
