/*
 * Asks for a number of shots and keeps it in m_nValue only when it lies between 1 and the highest
 * shot index of the current analysis. The constructor takes the analysis from the manager and
 * presets the highest index, OnInitDialog shows it, and OnOK checks the typed text against the
 * limit read again at that moment.
 */
#include "modules/transient/dialogs/CNumberOfShotEntriesDlg.h"

#include "modules/transient/analysis/CDRAVTestAnalysis.h"
#include "modules/transient/series/CDravMgr.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/dialogs/MessageBoxService.h"

CNumberOfShotEntriesDlg::CNumberOfShotEntriesDlg(CWnd* parent) : CDialog(MakeTemplate(), parent)
{
    if (CDravMgr* mgr = CDravMgr::GetDravMgr())
        m_pAnalysis = mgr->GetTestAnalysis();
    m_nValue = GetHighest();
}

DialogTemplate CNumberOfShotEntriesDlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Shot Range";
    t.cx = 200;
    t.cy = 82;
    t.fontName = "MS Sans Serif";
    t.fontPointSize = 8;
    t.items = {
        {-1, K::Static, "Enter a value for the number of shot entries that you would like to view in the graph.", 0, 7,
         7, 186, 20},
        {IDC_VALUE, K::Edit, "", 0, 70, 34, 60, 14},
        {IDOK, K::PushButton, "OK", BS_DEFPUSHBUTTON, 40, 60, 52, 15},
        {IDCANCEL, K::PushButton, "Cancel", 0, 108, 60, 52, 15},
    };
    return t;
}

int CNumberOfShotEntriesDlg::GetHighest() const
{
    // With 12 shots the result is 11. Without an analysis it is 0, and OnOK then refuses whatever
    // is typed, since no number is both at least 1 and at most 0.
    return m_pAnalysis ? m_pAnalysis->GetShotCount() - 1 : 0;
}

BOOL CNumberOfShotEntriesDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_VALUE, text::Format("%d", m_nValue));
    return TRUE;
}

void CNumberOfShotEntriesDlg::OnOK()
{
    // Text that is not a whole number reads as 0, which is refused.
    int value = 0;
    const std::string typed = text::Trim(GetDlgItemText(IDC_VALUE));
    if (!text::ParseInt(typed, value))
        value = 0;
    const int highest = GetHighest();
    if (value < 1 || value > highest) {
        AfxMessageBox(text::Format(kRangeNote, highest), MB_OK);
        // Leaving before CDialog::OnOK keeps the dialog open for another try and m_nValue as it
        // was.
        return;
    }
    m_nValue = value;
    CDialog::OnOK();
}
