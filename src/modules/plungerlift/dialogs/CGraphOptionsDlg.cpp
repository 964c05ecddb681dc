/*
 * Shows the analysis's trace flags as check boxes and radio buttons and writes them back on OK.
 * OnInitDialog fills the controls straight from m_pAnalysis and OnOK stores into it, so Cancel
 * leaves the flags as they were. Without an analysis both do only the base dialog's work.
 */
#include "modules/plungerlift/dialogs/CGraphOptionsDlg.h"

#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"

CGraphOptionsDlg::CGraphOptionsDlg(CWnd* parent) : CDialog(MakeTemplate(), parent) {}

DialogTemplate CGraphOptionsDlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Graph Options";
    t.cx = 186;
    t.cy = 96;
    t.fontName = "MS Sans Serif";
    t.fontPointSize = 8;
    t.items = {
        {IDC_SHOW_GROUP, K::GroupBox, "Show Plots in Graph", 0, 7, 7, 82, 60},
        {IDC_TUBING, K::CheckBox, "Tubing Pressure", WS_GROUP, 13, 20, 70, 10},
        {IDC_CASING, K::CheckBox, "Casing Pressure", 0, 13, 34, 70, 10},
        {IDC_ACOUSTIC, K::CheckBox, "Acoustic", 0, 13, 48, 70, 10},
        {IDC_FRONT_GROUP, K::GroupBox, "Bring to Foreground", 0, 97, 7, 82, 46},
        {IDC_PRESSURE_FRONT, K::RadioButton, "Pressure", WS_GROUP, 103, 20, 70, 10},
        {IDC_ACOUSTIC_FRONT, K::RadioButton, "Acoustic", 0, 103, 34, 70, 10},
        {IDOK, K::PushButton, "OK", BS_DEFPUSHBUTTON, 37, 75, 50, 14},
        {IDCANCEL, K::PushButton, "Cancel", 0, 99, 75, 50, 14},
    };
    return t;
}

BOOL CGraphOptionsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_pAnalysis)
        return TRUE;
    const CPLiftTestAnalysis& a = *m_pAnalysis;
    // A box is checked when its channel is on and its show flag is set, and enabled when the
    // channel is on and changeable is true. With casing on and shown but m_bCasingAllowed false,
    // the box is checked and grey, and OnOK stores the same 1 again.
    auto box = [this](int id, bool on, int shown, bool changeable) {
        CheckDlgButton(id, on && shown ? BST_CHECKED : BST_UNCHECKED);
        if (CWnd* item = GetDlgItem(id))
            item->EnableWindow(on && changeable);
    };
    box(IDC_TUBING, a.IsTubingOn(), a.m_bShowTubing, true);
    box(IDC_CASING, a.IsCasingOn(), a.m_bShowCasing, m_bCasingAllowed);
    box(IDC_ACOUSTIC, a.IsAcousticOn(), a.m_bShowAcoustic, true);
    // Any foreground value other than 1 selects Pressure, so one radio button is set from the
    // start.
    CheckRadioButton(IDC_PRESSURE_FRONT, IDC_ACOUSTIC_FRONT, a.m_nForeground == 1 ? IDC_ACOUSTIC_FRONT : IDC_PRESSURE_FRONT);
    return TRUE;
}

void CGraphOptionsDlg::OnOK()
{
    CDialog::OnOK();
    if (!m_pAnalysis)
        return;
    // A disabled box gives its state too: a channel that was not recorded is not shown.
    m_pAnalysis->m_bShowTubing = IsDlgButtonChecked(IDC_TUBING) ? 1 : 0;
    m_pAnalysis->m_bShowCasing = IsDlgButtonChecked(IDC_CASING) ? 1 : 0;
    m_pAnalysis->m_bShowAcoustic = IsDlgButtonChecked(IDC_ACOUSTIC) ? 1 : 0;
    m_pAnalysis->m_nForeground = IsDlgButtonChecked(IDC_PRESSURE_FRONT) ? 0 : 1;
}
