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
    t.items = {
        {IDC_EXTRA_WARNINGS, K::CheckBox, "Show additional WARNINGS when performing critical functions.  Example, seeks addtional confirmation when deleting Well Files."},
        {IDC_DATA_HINTS, K::CheckBox, "Show hints when cursor is placed over data input prompts.  Hints are brief descriptions of the required data for the given entry."},
        {IDC_CONTROL_HINTS, K::CheckBox, "Show hints when cursor is placed over Application Controls.  For example, push buttons that activate specific functions."},
        {IDC_ALLOW_PRT_TORQUE, K::CheckBox, "Allow torque analysis when taking measurements with a PRT sensor."},
        {IDC_ADV_ANALYSIS, K::CheckBox, "Show advanced analysis sections throughout application.  Advanced sections are intended for the experienced user."},
        {IDC_SCREEN_SIZE_DLG, K::CheckBox, "Show dialog when screen size or color is not optimal for KOV."},
        {IDC_DATA_GUIDE, K::CheckBox, "Show Data Guide Tab"},
        {IDC_MODULES_GROUP, K::GroupBox, "KOV Modules"},
        {IDC_ACCU, K::CheckBox, "Acoustic (Single Shot)"},
        {IDC_DYN, K::CheckBox, "Dynamometer (Surface Card, Travleing Valve, Counter Balance)"},
        {IDC_POWER, K::CheckBox, "Power/Current Measurement"},
        {IDC_LLT, K::CheckBox, "Liquid Level Tracking"},
        {IDC_DRAV, K::CheckBox, "Pressure Transient Test"},
        {IDC_GDA, K::CheckBox, "General Data Acquisition"},
        {IDC_PLIFT, K::CheckBox, "Plunger Lift"},
        {IDC_DEBUG_GROUP, K::GroupBox, "Program Diagnostic (Debug Log)"},
        {IDC_DBG_LOG, K::CheckBox, "Enable Debug Logging to Trace File"},
        {IDC_LOG_LEVEL_LABEL, K::Static, "Log Level (e.g., 0 -- 5) :"},
        {IDC_LOG_LEVEL, K::Edit, ""},
        {IDC_ACCU_ADVANCED, K::PushButton, "Advanced..."},
        {IDC_DYN_ADVANCED, K::PushButton, "Advanced..."},
        {IDOK, K::PushButton, "OK", BS_DEFPUSHBUTTON},
        {IDCANCEL, K::PushButton, "Cancel"},
    };
    return t;
}

BOOL CHelpLevel_Dlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_profile)
        return TRUE;
    for (const BoxValue& box : kBoxes)
        CheckDlgButton(box.id, (m_profile->*box.get)() ? BST_CHECKED : BST_UNCHECKED);
    const int show = m_profile->GetAdvAnalysis() ? SW_SHOW : SW_HIDE;
    for (int id : kDebugItems) {
        if (CWnd* item = GetDlgItem(id))
            item->ShowWindow(show);
    }
    SetDlgItemText(IDC_LOG_LEVEL, text::Format("%d", m_profile->GetLogLevel()));
    m_logWasOn = m_profile->GetDBG_Log() != 0;
    return TRUE;
}

BOOL CHelpLevel_Dlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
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
    if (!m_profile) {
        CDialog::OnOK();
        return;
    }
    for (const BoxValue& box : kBoxes)
        (m_profile->*box.set)(IsDlgButtonChecked(box.id) ? 1 : 0);
    int level = text::LeadingInt(GetDlgItemText(IDC_LOG_LEVEL));
    const bool logOn = m_profile->GetDBG_Log() != 0;
    CLogFile& log = CLogFile::GetLogFile();
    if (logOn && !m_logWasOn) {
        if (level < 0 || level > kMaxLogLevel)
            level = kMaxLogLevel;
        m_profile->SetLogLevel(level);
        log.Enable();
        // A log that cannot be opened stays closed; the setting is kept for the next start.
        (void)log.Open(m_logFileName.empty() ? nullptr : m_logFileName.c_str(), level, 0);
    } else {
        // A new level for a log that stays on takes effect at the next start.
        m_profile->SetLogLevel(level);
        if (!logOn)
            log.Disable();
    }
    if (!m_profile->SaveSettings())
        AfxMessageBox("Unable to save the settings: they apply until the program ends.", MB_OK | MB_ICONEXCLAMATION);
    CDialog::OnOK();
}
