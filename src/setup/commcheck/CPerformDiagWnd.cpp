/*
 * Runs the diagnostic inside OnInitDialog, so the result is in the status field before the
 * operator can act. The driver is borrowed from the caller and must stay valid until then.
 */
#include "setup/commcheck/CPerformDiagWnd.h"

#include "instrument/usb/CModelVDrvr.h"

CPerformDiagWnd::CPerformDiagWnd(CWnd* parent) : CDialog(MakeTemplate(), parent) {}

CPerformDiagWnd::CPerformDiagWnd(CBaseDrvr* driver) : CDialog(MakeTemplate()), m_pDriver(driver) {}

DialogTemplate CPerformDiagWnd::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.cx = 150;
    t.cy = 84;
    t.items = {
        {0, K::GroupBox, "Diagnostic Test:", 0, 7, 5, 136, 52},
        {0, K::Static, "Performing Diagnostics ...", 0, 15, 18, 120, 8},
        {0, K::Static, "Status:", 0, 15, 34, 30, 8},
        {IDC_STATUS, K::Edit, "", ES_READONLY, 46, 32, 88, 12},
        {IDC_DONE, K::PushButton, "Done", WS_DISABLED, 50, 63, 50, 14},
    };
    return t;
}

bool CPerformDiagWnd::RunDiagnostic(CBaseDrvr* driver)
{
    // The memory test is the USB model's alone; any other driver reports a failure.
    auto* usb = dynamic_cast<CModelVDrvr*>(driver);
    // A null or foreign driver makes the cast yield null, and the test is not started.
    return usb && usb->StartDiagnostic(1) != 0;
}

BOOL CPerformDiagWnd::OnInitDialog()
{
    CDialog::OnInitDialog();
    // A dialog built from a parent window has no driver: its status stays empty rather than
    // reading as a failure.
    if (m_pDriver)
        SetDlgItemText(IDC_STATUS, RunDiagnostic(m_pDriver) ? "Passed!" : "Failed!");
    // The template creates the button disabled; it is enabled whatever the result, or without a
    // test.
    if (CWnd* done = GetDlgItem(IDC_DONE))
        done->EnableWindow(TRUE);
    return TRUE;
}

BOOL CPerformDiagWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_DONE && HIWORD(wParam) == BN_CLICKED) {
        EndDialog(IDOK);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}
