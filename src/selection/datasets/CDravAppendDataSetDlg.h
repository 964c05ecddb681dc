#pragma once
// Chooses the data set of the current well whose pressure-transient test the next recording
// continues, and opens it in place of the open data set. Shot-trace files are never listed:
// opening it switches the workspace's show-shot-files preference off.
#include "selection/datasets/CBaseAppendDataSetDlg.h"

class CDravAppendDataSetDlg : public CBaseAppendDataSetDlg {
public:
    explicit CDravAppendDataSetDlg(CWnd* parent = nullptr);

protected:
    void SetCaptions() override;
};
