/*
 * Edits the user's help, module and debug log settings held in the profile. One table, kBoxes,
 * links each check box to a getter and a setter: OnInitDialog walks it to fill the boxes and OnOK
 * walks it to store them, so Cancel leaves those values alone. OnOK then compares the log setting
 * with its state at opening, starts or disables the log, and saves the profile.
 */
#include "app/dialogs/CHelpLevel_Dlg.h"

#include "app/session/CProfileMgr.h"
#include "app/shell/CToolsHost.h"
#include "framework/CLogFile.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/dialogs/MessageBoxService.h"

namespace {

// Each check box with the profile value it shows.
struct BoxValue {
    int id;
    // Pointers to member functions, called on m_profile through ->*. A new option needs a row with
    // both in kBoxes and an item with the same ID in MakeTemplate.
    int (CProfileMgr::*get)() const;
    void (CProfileMgr::*set)(int);
};

constexpr BoxValue kBoxes[] = {
    {CHelpLevel_Dlg::IDC_EXTRA_WARNINGS, &CProfileMgr::GetExtraWarnings, &CProfileMgr::SetExtraWarnings},
    {CHelpLevel_Dlg::IDC_DATA_HINTS, &CProfileMgr::GetDataHints, &CProfileMgr::SetDataHints},
    {CHelpLevel_Dlg::IDC_CONTROL_HINTS, &CProfileMgr::GetControlHints, &CProfileMgr::SetControlHints},
    {CHelpLevel_Dlg::IDC_ALLOW_PRT_TORQUE, &CProfileMgr::GetAllowPRTTorque, &CProfileMgr::SetAllowPRTTorque},
    {CHelpLevel_Dlg::IDC_ADV_ANALYSIS, &CProfileMgr::GetAdvAnalysis, &CProfileMgr::SetAdvAnalysis},
    {CHelpLevel_Dlg::IDC_SCREEN_SIZE_DLG, &CProfileMgr::GetScreenSizeDlg, &CProfileMgr::SetScreenSizeDlg},
    {CHelpLevel_Dlg::IDC_DATA_GUIDE, &CProfileMgr::GetDataGuide, &CProfileMgr::SetDataGuide},
    {CHelpLevel_Dlg::IDC_ACCU, &CProfileMgr::GetShowAcousticModule, &CProfileMgr::SetShowAcousticModule},
    {CHelpLevel_Dlg::IDC_DYN, &CProfileMgr::GetShowDynModule, &CProfileMgr::SetShowDynModule},
    {CHelpLevel_Dlg::IDC_POWER, &CProfileMgr::GetShowPowerModule, &CProfileMgr::SetShowPowerModule},
    {CHelpLevel_Dlg::IDC_LLT, &CProfileMgr::GetShowLltModule, &CProfileMgr::SetShowLltModule},
    {CHelpLevel_Dlg::IDC_DRAV, &CProfileMgr::GetShowDravModule, &CProfileMgr::SetShowDravModule},
    {CHelpLevel_Dlg::IDC_GDA, &CProfileMgr::GetShowGdaModule, &CProfileMgr::SetShowGdaModule},
    {CHelpLevel_Dlg::IDC_PLIFT, &CProfileMgr::GetShowPlungerLiftModule, &CProfileMgr::SetShowPlungerLiftModule},
    {CHelpLevel_Dlg::IDC_DBG_LOG, &CProfileMgr::GetDBG_Log, &CProfileMgr::SetDBG_Log},
};

// IDC_DBG_LOG is also in kBoxes, so its value is loaded and stored even while the box is hidden;
// hiding it does not switch the log off.
constexpr int kDebugItems[] = {
    CHelpLevel_Dlg::IDC_DEBUG_GROUP, CHelpLevel_Dlg::IDC_DBG_LOG,
    CHelpLevel_Dlg::IDC_LOG_LEVEL_LABEL, CHelpLevel_Dlg::IDC_LOG_LEVEL,
};

} // namespace

CHelpLevel_Dlg::CHelpLevel_Dlg(CToolsHost& host, CWnd* parent, CProfileMgr* profile)
    : CDialog(MakeTemplate(), parent), m_host(host),
      m_profile(profile ? profile : CProfileMgr::GetProfileMgr())
{
}

DialogTemplate CHelpLevel_Dlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "KOV: User Help Level";
    // Placed, so each module's "Advanced..." stands beside its own box.
    constexpr int kW = 484, kBox = kW - 28, kRow = 12;
    t.cx = kW;
    t.cy = 280;
    int y = 7;
    // Each call places a box at y and moves y down one row, so the order of the calls is the order
    // on screen. That is dependable because a braced list is evaluated from left to right. Seven
    // calls from 7 give tops of 7, 19 and so on to 79; the last box ends at 89, clear of the group
    // box at 94.
    const auto option = [&](int id, const char* text) {
        DialogItem item{id, K::CheckBox, text, 0, 10, y, kBox, 10};
        y += kRow;
        return item;
    };
    // The bottom buttons are placed from the middle of the dialog, 242: OK covers 180 to 236 and
    // Cancel 248 to 304, six units away on either side.
    t.items = {
        option(IDC_EXTRA_WARNINGS, "Show additional WARNINGS when performing critical functions.  Example, seeks addtional confirmation when deleting Well Files."),
        option(IDC_DATA_HINTS, "Show hints when cursor is placed over data input prompts.  Hints are brief descriptions of the required data for the given entry."),
        option(IDC_CONTROL_HINTS, "Show hints when cursor is placed over Application Controls.  For example, push buttons that activate specific functions."),
        option(IDC_ALLOW_PRT_TORQUE, "Allow torque analysis when taking measurements with a PRT sensor."),
        option(IDC_ADV_ANALYSIS, "Show advanced analysis sections throughout application.  Advanced sections are intended for the experienced user."),
        option(IDC_SCREEN_SIZE_DLG, "Show dialog when screen size or color is not optimal for KOV."),
        option(IDC_DATA_GUIDE, "Show Data Guide Tab"),
        {IDC_MODULES_GROUP, K::GroupBox, "KOV Modules", 0, 7, 94, kW - 14, 110},
        {IDC_ACCU, K::CheckBox, "Acoustic (Single Shot)", 0, 16, 108, 250, 10},
        {IDC_DYN, K::CheckBox, "Dynamometer (Surface Card, Travleing Valve, Counter Balance)", 0, 16, 124, 250, 10},
        {IDC_POWER, K::CheckBox, "Power/Current Measurement", 0, 16, 140, 250, 10},
        {IDC_LLT, K::CheckBox, "Liquid Level Tracking", 0, 16, 153, 250, 10},
        {IDC_DRAV, K::CheckBox, "Pressure Transient Test", 0, 16, 166, 250, 10},
        {IDC_GDA, K::CheckBox, "General Data Acquisition", 0, 16, 179, 250, 10},
        {IDC_PLIFT, K::CheckBox, "Plunger Lift", 0, 16, 192, 250, 10},
        {IDC_DEBUG_GROUP, K::GroupBox, "Program Diagnostic (Debug Log)", 0, 7, 210, kW - 14, 36},
        {IDC_DBG_LOG, K::CheckBox, "Enable Debug Logging to Trace File", 0, 16, 226, 170, 10},
        {IDC_LOG_LEVEL_LABEL, K::Static, "Log Level (e.g., 0 -- 5) :", 0, 200, 227, 100, 9},
        {IDC_LOG_LEVEL, K::Edit, "", 0, 302, 225, 30, 12},
        {IDC_ACCU_ADVANCED, K::PushButton, "Advanced...", 0, 272, 106, 60, 14},
        {IDC_DYN_ADVANCED, K::PushButton, "Advanced...", 0, 272, 122, 60, 14},
        {IDOK, K::PushButton, "OK", BS_DEFPUSHBUTTON, kW / 2 - 62, 256, 56, 15},
        {IDCANCEL, K::PushButton, "Cancel", 0, kW / 2 + 6, 256, 56, 15},
    };
    return t;
}

BOOL CHelpLevel_Dlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // With no profile nothing is filled in, and OnOK likewise stores nothing.
    if (!m_profile)
        return TRUE;
    for (const BoxValue& box : kBoxes)
        CheckDlgButton(box.id, (m_profile->*box.get)() ? BST_CHECKED : BST_UNCHECKED);
    // Taken from the stored value once, at opening. Ticking the advanced analysis box does not
    // show the debug items at once; they follow the stored setting when the dialog is next opened.
    const int show = m_profile->GetAdvAnalysis() ? SW_SHOW : SW_HIDE;
    for (int id : kDebugItems) {
        if (CWnd* item = GetDlgItem(id))
            item->ShowWindow(show);
    }
    SetDlgItemText(IDC_LOG_LEVEL, text::Format("%d", m_profile->GetLogLevel()));
    // Kept so that OnOK can tell a log that was just switched on from one that was on already.
    m_logWasOn = m_profile->GetDBG_Log() != 0;
    return TRUE;
}

BOOL CHelpLevel_Dlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        // These dialogs run on the click, before OnOK has stored the boxes, so ticks just made
        // here are not yet in the profile.
        switch (LOWORD(wParam)) {
        case IDC_ACCU_ADVANCED: m_host.RunAcousticThreshSelectDlg(); return TRUE;
        case IDC_DYN_ADVANCED: m_host.RunDynAnalAdvancedDlg(); return TRUE;
        default: break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CHelpLevel_Dlg::OnOK()
{
    // There is nowhere to store the settings, so the log is left alone too and the dialog simply
    // closes.
    if (!m_profile) {
        CDialog::OnOK();
        return;
    }
    // Values come back as 0 or 1: a stored 3 shows as a tick and is written back as 1.
    for (const BoxValue& box : kBoxes)
        (m_profile->*box.set)(IsDlgButtonChecked(box.id) ? 1 : 0);
    int level = text::LeadingInt(GetDlgItemText(IDC_LOG_LEVEL));
    // Read after the loop above, so this is the new choice, while m_logWasOn is the state at
    // opening. The pair (true, false) is the one case in which the log is opened now.
    const bool logOn = m_profile->GetDBG_Log() != 0;
    CLogFile& log = CLogFile::GetLogFile();
    if (logOn && !m_logWasOn) {
        // A level outside the range becomes the maximum, not the nearest bound: -1 gives
        // kMaxLogLevel, just as a value that is too high does.
        if (level < 0 || level > kMaxLogLevel)
            level = kMaxLogLevel;
        // Stored after the range check, so the profile keeps the same level that the log is opened
        // with.
        m_profile->SetLogLevel(level);
        log.Enable();
        // A log that cannot be opened stays closed; the setting is kept for the next start.
        (void)log.Open(m_logFileName.empty() ? nullptr : m_logFileName.c_str(), level, 0);
    } else {
        // A new level for a log that stays on takes effect at the next start.
        m_profile->SetLogLevel(level);
        // Also reached when the box was clear from the start, so Disable is called for a log that
        // was already off.
        if (!logOn)
            log.Disable();
    }
    // Comes after all the setters, the log level included, so one save covers everything. A
    // failure warns but does not keep the dialog open: the new values are already set in the
    // profile object, and OK still closes.
    if (!m_profile->SaveSettings())
        AfxMessageBox("Unable to save the settings: they apply until the program ends.", MB_OK | MB_ICONEXCLAMATION);
    CDialog::OnOK();
}
