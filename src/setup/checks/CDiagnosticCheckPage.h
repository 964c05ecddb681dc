#pragma once
// The USB model's memory diagnostic as a page of its trouble-shooting wizard: the operator
// starts the test with a button; a picture of the instrument shows a check mark on a pass and
// a cross on a failure, with a status text. The test runs only on the USB model's driver.
#include "platform/ui/controls/CPictureStatic.h"
#include "platform/ui/dialogs/CPropertyPage.h"

class CDiagnosticCheckPage : public CPropertyPage {
public:
    static constexpr int IDD = 362;
    enum : int {
        IDC_PICTURE_PLAIN = 3437,
        IDC_PICTURE_PASSED = 3434,
        IDC_PICTURE_FAILED = 3435,
        IDC_GROUP = 3438,
        IDC_PERFORMING = 3439,
        IDC_STATUS_LABEL = 3440,
        IDC_STATUS = 2268,
        IDC_PERFORM = 3436,
    };
    static constexpr const char* kPassed = "Diagnostic Test Passed!";
    static constexpr const char* kFailed = "Diagnostic Test Failed!\r\nYou need to get in touch\r\nwith Ostrivane.";

    CDiagnosticCheckPage();

    static DialogTemplate MakeTemplate();

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    // Runs the whole test again (the button).
    void PerformDiagnostics();
    // The picture shown now: the plain one before a run, then the check or the cross.
    int GetShownPicture() const;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void Stop();
    void ShowPicture(int controlId);

    CPictureStatic m_plain;
    CPictureStatic m_passed;
    CPictureStatic m_failed;
    int m_nShown = IDC_PICTURE_PLAIN;
};
