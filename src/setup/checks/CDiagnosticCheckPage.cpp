/*
 * Runs a diagnostic on the instrument when the button is clicked and shows the outcome as one of
 * three pictures and a text. OnCommand leads to PerformDiagnostics, which stops any running
 * acquisition, opens the link, runs the test on the calling thread and closes the link again.
 * ShowPicture records the chosen control in m_nShown, and GetShownPicture answers from that
 * record.
 */
#include "setup/checks/CDiagnosticCheckPage.h"

#include "setup/commcheck/CPerformDiagWnd.h"
#include "setup/troubleshoot/SetupPictures.h"

#include "instrument/CDA_Mgr.h"
#include "platform/ui/dialogs/CPropertySheet.h"

CDiagnosticCheckPage::CDiagnosticCheckPage()
    : CPropertyPage(MakeTemplate()), m_plain(setuppictures::kDiagnosticPlain),
      m_passed(setuppictures::kDiagnosticPassed), m_failed(setuppictures::kDiagnosticFailed)
{
    setuppictures::Register();
}

DialogTemplate CDiagnosticCheckPage::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Diagnostic Check";
    t.cx = 300;
    t.cy = 180;
    // The three pictures share one rectangle, so the passed and failed ones start hidden and leave
    // the plain one in view.
    DialogItem passed{IDC_PICTURE_PASSED, K::Static, "", 0, 10, 10, 140, 110};
    passed.hidden = true;
    DialogItem failed{IDC_PICTURE_FAILED, K::Static, "", 0, 10, 10, 140, 110};
    failed.hidden = true;
    DialogItem performing{IDC_PERFORMING, K::Static, "Performing Diagnostics...", 0, 168, 26, 110, 8};
    performing.hidden = true;
    t.items = {
        {IDC_PICTURE_PLAIN, K::Static, "", 0, 10, 10, 140, 110},
        passed,
        failed,
        {IDC_GROUP, K::GroupBox, "Diagnostic Test", 0, 160, 10, 132, 110},
        performing,
        {IDC_STATUS_LABEL, K::Static, "Status:", 0, 168, 42, 40, 8},
        {IDC_STATUS, K::Edit, "", ES_MULTILINE | ES_READONLY, 168, 54, 116, 58},
        {IDC_PERFORM, K::PushButton, "Perform Diagnostics", 0, 176, 132, 100, 16},
    };
    return t;
}

BOOL CDiagnosticCheckPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_plain.SubclassDlgItem(IDC_PICTURE_PLAIN, this);
    m_passed.SubclassDlgItem(IDC_PICTURE_PASSED, this);
    m_failed.SubclassDlgItem(IDC_PICTURE_FAILED, this);
    return TRUE;
}

BOOL CDiagnosticCheckPage::OnSetActive()
{
    if (CPropertySheet* sheet = GetParentSheet())
        sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return CPropertyPage::OnSetActive();
}

BOOL CDiagnosticCheckPage::OnKillActive()
{
    Stop();
    return CPropertyPage::OnKillActive();
}

BOOL CDiagnosticCheckPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Only a click on the button starts the test; other commands and notifications go to the base
    // class.
    if (LOWORD(wParam) == IDC_PERFORM && HIWORD(wParam) == BN_CLICKED) {
        PerformDiagnostics();
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

void CDiagnosticCheckPage::Stop()
{
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    // Does nothing when the link is closed, so it can run both before a test and on leaving the
    // page.
    if (da && da->IsConnected()) {
        da->StopAcq();
        da->StopQZ();
    }
}

void CDiagnosticCheckPage::ShowPicture(int controlId)
{
    m_nShown = controlId;
    // Shows one picture and hides the other two: for IDC_PICTURE_PASSED, control 3434 is shown
    // while 3437 and 3435 are hidden.
    for (int id : {IDC_PICTURE_PLAIN, IDC_PICTURE_PASSED, IDC_PICTURE_FAILED})
        if (CWnd* picture = GetDlgItem(id))
            picture->ShowWindow(id == controlId ? SW_SHOW : SW_HIDE);
}

int CDiagnosticCheckPage::GetShownPicture() const
{
    switch (m_nShown) {
    case IDC_PICTURE_PASSED: return m_passed.GetPicture();
    case IDC_PICTURE_FAILED: return m_failed.GetPicture();
    default: return m_plain.GetPicture();
    }
}

void CDiagnosticCheckPage::PerformDiagnostics()
{
    // Ends whatever still runs on the link, so that StartQZ below begins from a closed one.
    Stop();
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    CWnd* status = GetDlgItem(IDC_STATUS);
    // A link that cannot be opened counts as a failed test. The early return skips StopQZ, as
    // there is no link to close.
    if (!da || !da->StartQZ()) {
        ShowPicture(IDC_PICTURE_FAILED);
        if (status)
            status->SetWindowText(kFailed);
        return;
    }
    if (status) {
        // The test keeps the thread busy for some seconds: the operator reads this first.
        status->SetWindowText("Diagnostic Test will \r\ntake about 5 seconds.");
        // Paints at once: the blocked thread handles no paint messages until the test returns, so
        // the text would otherwise appear too late.
        status->UpdateWindow();
    }
    const bool passed = CPerformDiagWnd::RunDiagnostic(da->GetDriver());
    ShowPicture(passed ? IDC_PICTURE_PASSED : IDC_PICTURE_FAILED);
    if (status)
        status->SetWindowText(passed ? kPassed : kFailed);
    // Closes the link after a pass and a failure alike, so the button can start the next run
    // afresh.
    da->StopQZ();
}
