#pragma once
// The alarm log of the liquid-level-tracking test, in a fixed-pitch font.
#include "platform/ui/dialogs/CDialog.h"

class CLLTAlarmLogDlg : public CDialog {
public:
    enum { IDD = 355, IDC_LOG = 3392 };

    explicit CLLTAlarmLogDlg(CWnd* parent = nullptr);
    static DialogTemplate MakeTemplate();

protected:
    BOOL OnInitDialog() override;
};
