#pragma once
// "KOV: User Help Level": the user-level options, which test modules to show and the
// diagnostic-log switch, all kept by the profile manager. OK stores every box, switches the
// log on or off as the box now says, and saves the profile.
#include "platform/ui/dialogs/CDialog.h"

#include <string>

class CProfileMgr;
class CToolsHost;

class CHelpLevel_Dlg : public CDialog {
public:
    enum {
        IDD = 132,
        IDC_EXTRA_WARNINGS = 2501, IDC_DATA_HINTS = 2502, IDC_CONTROL_HINTS = 2507,
        IDC_ALLOW_PRT_TORQUE = 2509, IDC_ADV_ANALYSIS = 2504, IDC_SCREEN_SIZE_DLG = 2506,
        IDC_DATA_GUIDE = 3957,
        IDC_MODULES_GROUP = 3135,
        IDC_ACCU = 3136, IDC_DYN = 3137, IDC_POWER = 2374, IDC_LLT = 2380, IDC_DRAV = 2378,
        IDC_GDA = 2376, IDC_PLIFT = 2383,
        IDC_ACCU_ADVANCED = 3329, IDC_DYN_ADVANCED = 3336,
        IDC_DEBUG_GROUP = 3373, IDC_DBG_LOG = 3374, IDC_LOG_LEVEL_LABEL = 3375, IDC_LOG_LEVEL = 3376,
    };
    static constexpr int kMaxLogLevel = 5;

    // The settings of the given profile manager (the program's by default).
    explicit CHelpLevel_Dlg(CToolsHost& host, CWnd* parent = nullptr, CProfileMgr* profile = nullptr);

    static DialogTemplate MakeTemplate();

    // The file the log opens when OK switches it on; empty is the program's default log.
    std::string m_logFileName;

    bool LogWasOn() const { return m_logWasOn; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CToolsHost& m_host;
    CProfileMgr* m_profile;
    bool m_logWasOn = false;
};
