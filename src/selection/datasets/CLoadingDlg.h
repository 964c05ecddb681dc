#pragma once
// The small "Loading" note the open dialogs show while a list of data sets is read: a line of
// text and a thin progress bar, no buttons.
#include "app/controls/CThinProgressCtrl.h"
#include "platform/ui/dialogs/CDialog.h"

class CLoadingDlg : public CDialog {
public:
    enum : int { IDD = 375, IDC_PROGRESS = 3091, IDC_TEXT = 3092 };

    explicit CLoadingDlg(CWnd* parent = nullptr);
    static DialogTemplate MakeTemplate();

    // The bar's range 0..maximum and its position, shown at once.
    void SetRangeAndPos(int position, int maximum);
    void SetProgress(int position);
    CThinProgressCtrl& GetProgressBar() { return m_Progress; }

protected:
    BOOL OnInitDialog() override;

private:
    void RepaintNow();

    CThinProgressCtrl m_Progress;
};
