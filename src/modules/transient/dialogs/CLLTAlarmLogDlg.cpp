/*
 * Shows the alarm text gathered in the tracking test's analysis in a read-only, multi-line box.
 * The text is read once, as the dialog opens, so entries added to the log later do not appear
 * until it is opened again.
 */
#include "modules/transient/dialogs/CLLTAlarmLogDlg.h"

#include "modules/transient/series/CLLTMgr.h"
#include "platform/ui/controls/CEdit.h"

#include <QFont>
#include <QWidget>

CLLTAlarmLogDlg::CLLTAlarmLogDlg(CWnd* parent) : CDialog(MakeTemplate(), parent) {}

DialogTemplate CLLTAlarmLogDlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Alarm Log";
    t.cx = 394;
    t.cy = 210;
    t.fontName = "MS Sans Serif";
    t.fontPointSize = 8;
    t.items = {
        {IDC_LOG, K::Edit, "", ES_MULTILINE | ES_READONLY, 7, 7, 380, 176},
        {IDOK, K::PushButton, "&Done", BS_DEFPUSHBUTTON, 335, 189, 52, 15},
    };
    return t;
}

BOOL CLLTAlarmLogDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CWnd* log = GetDlgItem(IDC_LOG)) {
        if (QWidget* widget = log->GetWidget())
            widget->setFont(QFont("Courier New", 12));
    }
    CLLTMgr* mgr = CLLTMgr::GetLLTMgr();
    // With no manager or no test analysis the box is given an empty text, so the dialog can be
    // opened before there is a test.
    const CLLTTestAnalysis* analysis = mgr ? mgr->GetTestAnalysis() : nullptr;
    SetDlgItemText(IDC_LOG, analysis ? analysis->m_strAlarmLog : std::string());
    // The conditions' values stand in columns under each other whatever the font.
    if (auto* log = dynamic_cast<CEdit*>(GetDlgItem(IDC_LOG)))
        log->FitTabStops();
    return TRUE;
}
