#pragma once
// The choosers of one well's data sets that continue a test of one kind: the chosen data set
// must hold a test of that kind (its letter in the content signature), and it is then read
// through the session in place of the open one, after the save question.
#include "selection/datasets/CBaseDataSetDlg.h"

class CBaseAppendDataSetDlg : public CBaseDataSetDlg {
public:
    enum : int { IDD = 308 };
    enum : UINT { IDS_OPEN_FAILED = 1128 };

    // The template of the one-well choosers: list, path, progress and the action button.
    static DialogTemplate OneWellTemplate();
    // Enables the action button exactly when a row is selected.
    static void EnableActionForSelection(CBaseDataSetDlg& dlg);

protected:
    // letter: 'T' or 'L'; the refusal is the two texts, the first filled with the file name.
    CBaseAppendDataSetDlg(CWnd* parent, char letter, const char* missingFormat, const char* missingHint);

    void OnOK() override {}
    void SetCaptions() override;
    void OnSelectionChanged() override { EnableActionForSelection(*this); }
    void DoAction() override;

private:
    char m_cLetter;
    const char* m_pszMissing;
    const char* m_pszHint;
};
