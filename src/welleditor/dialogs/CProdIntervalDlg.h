#pragma once
// "Producing Interval": the top and bottom of the producing interval, bound to the catalogue's
// objects, so each committed value is in the well record at once.
#include "platform/ui/dialogs/CDialog.h"

class CProdIntervalDlg : public CDialog {
public:
    static constexpr int IDD = 347;
    static constexpr int IDC_TOP = 3356;
    static constexpr int IDC_BOTTOM = 1583;
    static constexpr int IDC_TOP_UNIT = 3357;
    static constexpr int IDC_BOTTOM_UNIT = 3358;

    explicit CProdIntervalDlg(CWnd* parent = nullptr);
    ~CProdIntervalDlg() override;

protected:
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    static DialogTemplate MakeTemplate();
};
