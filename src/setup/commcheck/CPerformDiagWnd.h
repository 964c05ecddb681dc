#pragma once
// A small dialog that runs the USB model's memory diagnostic as soon as it opens and shows
// "Passed!" or "Failed!" before it is first displayed; "Done" becomes available afterwards.
// The caller opens the link before and closes it after. Any driver other than the USB
// model's fails the test without running it.
#include "platform/ui/dialogs/CDialog.h"

class CBaseDrvr;

class CPerformDiagWnd : public CDialog {
public:
    static constexpr int IDD = 361;
    enum : int { IDC_STATUS = 3424, IDC_DONE = 3423 };

    explicit CPerformDiagWnd(CWnd* parent);
    explicit CPerformDiagWnd(CBaseDrvr* driver);

    static DialogTemplate MakeTemplate();
    // The memory test (mode 1) on the driver when it is the USB model's; false otherwise.
    static bool RunDiagnostic(CBaseDrvr* driver);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CBaseDrvr* m_pDriver = nullptr;
};
