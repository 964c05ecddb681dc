#pragma once
// The bulk omit choices of the shot table: remove every omit, include the soft shots, or omit
// them. The dialog only records the choice; the table applies it on OK.
#include "platform/ui/dialogs/CDialog.h"

class CDRAVTestAnalysis;

class COmitOptionsDlg : public CDialog {
public:
    enum { IDD = 313, IDC_REMOVE_ALL = 3230, IDC_INCLUDE_SOFT = 3228, IDC_OMIT_SOFT = 3227 };
    enum : int { kRemoveAllOmits = 0, kIncludeSoftShots = 1, kOmitSoftShots = 2 };

    explicit COmitOptionsDlg(CDRAVTestAnalysis* analysis, CWnd* parent = nullptr);
    static DialogTemplate MakeTemplate();

    void OnRemoveAllOmits() { m_nChoice = kRemoveAllOmits; }
    void OnIncludeSoftShots() { m_nChoice = kIncludeSoftShots; }
    void OnOmitSoftShots() { m_nChoice = kOmitSoftShots; }

    CDRAVTestAnalysis* m_pAnalysis;
    int m_nChoice = kRemoveAllOmits;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};
