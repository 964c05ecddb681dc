#pragma once
// Chooses the stored data set whose acoustic shot gives the Gas Properties page its gravity
// and acoustic velocity. The open dialog's chooser, transfers and checks; "&Open" only keeps
// the chosen row, group folder and file name for the caller and closes with IDOK, leaving
// the session's open data set alone.
#include "selection/datasets/COpenDataSetDlg.h"

#include <string>

class CRetrieveDataSetDlg : public COpenDataSetDlg {
public:
    explicit CRetrieveDataSetDlg(CWnd* parent = nullptr);

    // After IDOK: the chosen row, and the group folder and file of its data set.
    int GetChosenItem() const { return m_nChosenItem; }
    const std::string& GetChosenGroup() const { return m_strChosenGroup; }
    const std::string& GetChosenFile() const { return m_strChosenFile; }

protected:
    void DoAction() override;

private:
    int m_nChosenItem = -1;
    std::string m_strChosenGroup;
    std::string m_strChosenFile;
};
