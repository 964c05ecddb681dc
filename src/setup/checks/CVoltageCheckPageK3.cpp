/*
 * Shows the battery voltage in a read-only field with a verdict beside it, renewed by a window
 * timer while the page is active. OnSetActive takes a first reading and starts the timer, WM_TIMER
 * leads WindowProc back to Refresh, and leaving, cancelling or destroying the page stops the
 * timer. Refresh opens the link itself, so its callers need no connection of their own.
 */
#include "setup/checks/CVoltageCheckPageK3.h"

#include "instrument/CDA_Mgr.h"
#include "platform/ui/dialogs/CPropertySheet.h"

#include <cstdio>

CVoltageCheckPageK3::CVoltageCheckPageK3() : CPropertyPage(MakeTemplate()) {}

DialogTemplate CVoltageCheckPageK3::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "VOLTAGE CHECK";
    t.cx = 300;
    t.cy = 150;
    t.items = {
        {2238, K::Static, "VOLTAGE CHECK", 0, 7, 7, 286, 10},
        {2240, K::Static, "Tarnivo Battery Voltage:", 0, 20, 40, 100, 8},
        {IDC_VOLTS, K::Edit, "", ES_READONLY, 122, 38, 50, 12},
        {IDC_STATUS, K::Static, "GOOD", 0, 180, 40, 60, 8},
        {3797, K::Static, "", 0, 250, 30, 40, 30},
        {2248, K::Static, "NOTE: The Battery Voltage should be between 10.5 and 14 volts.", 0, 20, 80, 270, 8},
    };
    return t;
}

std::string CVoltageCheckPageK3::JudgeBattery(double volts)
{
    // Both limits count as good: 10.79 is low, 10.8 and 14.0 are good, 14.01 is high.
    if (volts < 10.8)
        return "** LOW **";
    return volts <= 14.0 ? "GOOD" : "** HIGH **";
}

BOOL CVoltageCheckPageK3::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    if (CPropertySheet* sheet = GetParentSheet())
        sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    m_nTimerId = kTimerId;
    return TRUE;
}

BOOL CVoltageCheckPageK3::OnSetActive()
{
    // Reading before the timer starts fills the fields at once instead of after the first 300 ms.
    Refresh();
    SetTimer(m_nTimerId ? m_nTimerId : kTimerId, kTimerPeriodMs);
    return CPropertyPage::OnSetActive();
}

BOOL CVoltageCheckPageK3::OnKillActive()
{
    StopTimer();
    return CPropertyPage::OnKillActive();
}

BOOL CVoltageCheckPageK3::OnQueryCancel()
{
    StopTimer();
    return CPropertyPage::OnQueryCancel();
}

LRESULT CVoltageCheckPageK3::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER)
        Refresh();
    else if (message == WM_DESTROY)
        StopTimer();
    return CPropertyPage::WindowProc(message, wParam, lParam);
}

void CVoltageCheckPageK3::StopTimer()
{
    // Several paths lead here, some possibly without a window, and a timer can only be killed on
    // an existing one.
    if (IsWindow())
        KillTimer(kTimerId);
}

void CVoltageCheckPageK3::Refresh()
{
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    CWnd* status = GetDlgItem(IDC_STATUS);
    if (!da || !da->StartQZ()) {
        if (status)
            status->SetWindowText("No Connection");
        return;
    }
    double volts = 0.0;
    if (!da->GetBattVolts(volts))
        return;
    if (da->IsConnected())
        da->StopQZ();
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", volts);
    if (CWnd* edit = GetDlgItem(IDC_VOLTS))
        edit->SetWindowText(text);
    // The unrounded value is judged, so 10.796 V is displayed as 10.80 yet reads low.
    if (status)
        status->SetWindowText(JudgeBattery(volts));
}
