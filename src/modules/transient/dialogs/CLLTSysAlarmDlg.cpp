/*
 * Shows the name and condition of one alarm and, unless it is a settings test, adds that condition
 * to the test's alarm log when the window object is destroyed. The constructor takes the texts and
 * the time, OnInitDialog fills the controls from them, and both buttons close the window through
 * OnOK. Logging hangs on the destructor, so the entry is missing from the log as long as the owner
 * keeps the object.
 */
#include "modules/transient/dialogs/CLLTSysAlarmDlg.h"

#include "modules/transient/series/CLLTMgr.h"
#include "platform/sys/CProgramClock.h"
#include "platform/ui/controls/CEdit.h"

CLLTSysAlarmDlg::CLLTSysAlarmDlg(std::string name, std::string text, int kind, CWnd* notify)
    : CDialog(MakeTemplate()),
      m_strName(std::move(name)),
      m_strText(std::move(text)),
      m_nKind(kind),
      m_CreatedAt(CProgramClock::Now()),
      m_pNotify(notify)
{
}

CLLTSysAlarmDlg::~CLLTSysAlarmDlg()
{
    if (m_nKind == kTest)
        return;
    // The manager and its analysis are looked up at this late point because the test may have gone
    // since the alarm was raised; the entry is then dropped.
    CLLTMgr* mgr = CLLTMgr::GetLLTMgr();
    if (CLLTTestAnalysis* analysis = mgr ? mgr->GetTestAnalysis() : nullptr)
        analysis->m_strAlarmLog += FormatLogEntry();
}

std::string CLLTSysAlarmDlg::FormatLogEntry() const
{
    // The leading line break leaves a blank line after the previous entry, which itself ends with
    // a break. The alarm's name is not part of the entry.
    return "\r\n" + m_CreatedAt.Format("%B %d, %Y - %H:%M:%S") + "\r\n" + std::string(52, '-') + "\r\n\r\n" +
           m_strText + "\r\n";
}

DialogTemplate CLLTSysAlarmDlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "ALARM!!!";
    t.cx = 320;
    t.cy = 191;
    t.fontName = "MS Sans Serif";
    t.fontPointSize = 8;
    t.items = {
        {3364, K::Static, "Alarm Name:", 0, 15, 12, 50, 8},
        {IDC_NAME, K::Static, "(Name of Alarm)", 0, 70, 12, 180, 8},
        {3385, K::Static, "Condition:", 0, 15, 32, 50, 8},
        {IDC_TEXT, K::Edit, "", ES_MULTILINE | ES_READONLY, 15, 44, 286, 111},
        {IDC_DISARM, K::PushButton, "Dis&arm", BS_DEFPUSHBUTTON, 204, 166, 52, 18},
        {IDC_DONE, K::PushButton, "&Done", BS_DEFPUSHBUTTON, 261, 166, 52, 18},
    };
    return t;
}

BOOL CLLTSysAlarmDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_NAME, m_strName);
    SetDlgItemText(IDC_TEXT, m_strText);
    // The condition's values stand in columns under each other whatever the font.
    if (auto* text = dynamic_cast<CEdit*>(GetDlgItem(IDC_TEXT)))
        text->FitTabStops();
    return TRUE;
}

BOOL CLLTSysAlarmDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_DISARM:
            // Posted, not sent, so the target handles it from the message loop and not inside this
            // click. The pointer is borrowed: the target has to be alive whenever the button can
            // be pressed.
            if (m_pNotify)
                m_pNotify->PostMessage(kDisarmMessage, 0, 0);
            OnOK();
            return TRUE;
        case IDC_DONE:
            OnOK();
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}
