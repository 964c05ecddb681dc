#pragma once
// Deletes data-set files chosen in the chooser, one at a time, each after a question. Deleting
// the file of the open data set closes that data set without saving it; "Do&ne" closes the
// dialog and the caller asks WasOpenDataSetDeleted.
#include "selection/datasets/CBaseDataSetDlg.h"

class CDeleteDataSetDlg : public CBaseDataSetDlg {
public:
    enum : int { IDD = 168 };
    enum : UINT { IDS_DELETE_QUESTION = 1293 };

    explicit CDeleteDataSetDlg(CWnd* parent = nullptr);

    int WasOpenDataSetDeleted() const { return m_bDeletedOpenDataSet; }

protected:
    void OnOK() override {}
    void OnSelectionChanged() override;
    void DoAction() override;

private:
    int m_bDeletedOpenDataSet = 0;
};
