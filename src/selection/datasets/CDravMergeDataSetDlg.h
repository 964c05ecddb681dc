#pragma once
// Chooses another data set of the open well whose pressure-transient shots are merged into
// the open data set's test; the opener merges the file at GetChosenPath after OK. The open
// data set itself, a shot-trace file and a data set without a transient test are refused.
#include "selection/datasets/CBaseDataSetDlg.h"

#include <string>

class CDravMergeDataSetDlg : public CBaseDataSetDlg {
public:
    static constexpr char kLoadedText[] =
        "Unable to Merge selected Data Set.\n\nThe selected data set is currently loaded.\nPlease select another data set";
    static constexpr char kShotTraceText[] =
        "Unable to Merge selected Data Set.\n\nPossible reason, this Data Set is a transient hard shot.\nThis is "
        "indicated by an 'e###' number on the suffix, e.g., 'wellname.003e034'.";

    explicit CDravMergeDataSetDlg(CWnd* parent = nullptr);

    const std::string& GetChosenPath() const { return m_strChosenPath; }

protected:
    void OnOK() override {}
    void SetCaptions() override;
    void OnSelectionChanged() override;
    void DoAction() override;

private:
    std::string m_strChosenPath;
};
