/*
 * Calls StopMeasuring in each leaving handler before the base class acts, so a derived page ends
 * its acquisition while the page is still there. One exit can pass through several handlers, such
 * as a cancel followed by WM_DESTROY, so StopMeasuring must accept repeated calls.
 */
#include "setup/checks/CMeasuringPage.h"

#include "platform/ui/dialogs/CPropertySheet.h"

CMeasuringPage::CMeasuringPage(DialogTemplate dialogTemplate) : CPropertyPage(std::move(dialogTemplate)) {}

DialogTemplate CMeasuringPage::Frame(int templateId)
{
    DialogTemplate t;
    t.id = templateId;
    t.caption = "Tarnivo Troubleshooting";
    t.cx = 300;
    t.cy = 180;
    return t;
}

BOOL CMeasuringPage::OnKillActive()
{
    StopMeasuring();
    return CPropertyPage::OnKillActive();
}

BOOL CMeasuringPage::OnWizardFinish()
{
    StopMeasuring();
    return CPropertyPage::OnWizardFinish();
}

void CMeasuringPage::OnCancel()
{
    StopMeasuring();
    CPropertyPage::OnCancel();
}

LRESULT CMeasuringPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY)
        StopMeasuring();
    return CPropertyPage::WindowProc(message, wParam, lParam);
}

void CMeasuringPage::OfferButtons(DWORD buttons)
{
    if (CPropertySheet* sheet = GetParentSheet())
        sheet->SetWizardButtons(buttons);
}
