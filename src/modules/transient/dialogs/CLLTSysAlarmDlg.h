#pragma once
// The modeless alarm window of liquid-level tracking: the name and the condition of a raised
// alarm or a failed shot. "Dis&arm" tells the progress page (message 1127); the window's
// entry goes into the test's alarm log when the object is disposed of, stamped with the time
// the alarm was raised. The window of the settings dialog's test is logged nowhere.
#include "platform/core/datetime/COleDateTime.h"
#include "platform/ui/dialogs/CDialog.h"

#include <string>

class CLLTSysAlarmDlg : public CDialog {
public:
    enum {
        IDD = 350,
        IDC_NAME = 3387,
        IDC_TEXT = 3386,
        IDC_DISARM = 1000,
        IDC_DONE = 3423,
    };
    enum Kind : int { kFailedShot = 0, kUserAlarm = 1, kTest = 2 };
    static constexpr UINT kDisarmMessage = 1127;  // WM_USER + 103

    CLLTSysAlarmDlg(std::string name, std::string text, int kind, CWnd* notify);
    ~CLLTSysAlarmDlg() override;

    static DialogTemplate MakeTemplate();
    // The log entry this window adds.
    std::string FormatLogEntry() const;
    int GetKind() const { return m_nKind; }
    const std::string& GetText() const { return m_strText; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    std::string m_strName;
    std::string m_strText;
    int m_nKind;
    COleDateTime m_CreatedAt;
    CWnd* m_pNotify;
};
