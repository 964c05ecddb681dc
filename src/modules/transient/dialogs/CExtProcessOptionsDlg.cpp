/*
 * Explains what reprocessing from the selected shot will do and takes the choice about soft shots.
 * OnInitDialog looks once at the selected entry, and whether that entry keeps its trace decides
 * the note, the enabled controls and m_bHardShot, which OnOK tests later. The check box writes
 * straight to the analysis, while the reprocessing itself is left to the caller.
 */
#include "modules/transient/dialogs/CExtProcessOptionsDlg.h"

#include "modules/transient/analysis/CDRAVTestAnalysis.h"
#include "modules/transient/shots/CShotEntry.h"
#include "platform/core/TextUtil.h"

#include <QFont>
#include <QWidget>

CExtProcessOptionsDlg::CExtProcessOptionsDlg(CDRAVTestAnalysis* analysis, CWnd* parent)
    : CDialog(MakeTemplate(), parent), m_pAnalysis(analysis)
{
}

DialogTemplate CExtProcessOptionsDlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Shot Trace Reprocessing Options";
    t.cx = 300;
    t.cy = 170;
    t.fontName = "MS Sans Serif";
    t.fontPointSize = 8;
    t.items = {
        {IDC_TEXT, K::Static, "", 0, 7, 7, 286, 80},
        {-1, K::GroupBox, "Options for handling Soft Shots During Processing:", 0, 7, 94, 286, 40},
        {IDC_INTERPOLATE, K::CheckBox, "Update Soft Shots by interpolating results calculated for Hard Shots.", 0, 14,
         110, 272, 12},
        {IDOK, K::PushButton, "OK", BS_DEFPUSHBUTTON, 182, 148, 52, 15},
        {IDCANCEL, K::PushButton, "Cancel", 0, 241, 148, 52, 15},
    };
    return t;
}

// Puts the index into the text as given, without adding one: index 12 reads "[12]". The soft-shot
// text also serves when nothing is selected, and without an analysis it shows "[-1]".
std::string CExtProcessOptionsDlg::NoteFor(int index, bool hardShot)
{
    if (hardShot)
        return text::Format("NOTE: This will reprocess shot traces starting at shot entry [%d].\r\n", index) +
               "\r\nSubsequent shots traces are processed using the analysis options of currently selected entry.  "
               "After shot entries have been processed the BHP is recalculated for all valid shot entries.";
    return text::Format("NOTE: Selected shot entry [%d] is a Soft Shot.  The shot trace analysis information required "
                        "for this option is not saved for Soft Shots.\r\n",
                        index) +
           "\r\nThis option requires that a Hard Shot be selected. Hard Shots are denoted with a 'H' or 'M' after the "
           "shot number (i.e., 0003-H or 0213-M).";
}

BOOL CExtProcessOptionsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CWnd* note = GetDlgItem(IDC_TEXT); note && note->GetWidget()) {
        // The widget's font is copied, made bold and set again, as Qt hands it out read-only.
        // Starting from the copy keeps the face and size.
        QFont bold = note->GetWidget()->font();
        bold.setBold(true);
        note->GetWidget()->setFont(bold);
    }
    CheckDlgButton(IDC_INTERPOLATE, m_pAnalysis && m_pAnalysis->m_bInterpolateSoftShots ? 1 : 0);
    const int index = m_pAnalysis ? m_pAnalysis->GetSelectedShotIndex() : -1;
    const CShotEntry* selected = m_pAnalysis ? m_pAnalysis->GetSelectedShot() : nullptr;
    // No analysis or no selection counts as not hard, so the dialog then offers only Cancel.
    const bool hard = selected && selected->KeepsTrace();
    m_bHardShot = hard;
    SetDlgItemText(IDC_TEXT, NoteFor(index, hard));
    // The check box is disabled along with OK, so the stored choice cannot be changed from a shot
    // that cannot be reprocessed.
    if (!hard)
        for (int id : {static_cast<int>(IDOK), static_cast<int>(IDC_INTERPOLATE)})
            if (CWnd* w = GetDlgItem(id))
                w->EnableWindow(FALSE);
    return TRUE;
}

BOOL CExtProcessOptionsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_INTERPOLATE) {
        // Written at once: a later Cancel keeps the choice.
        if (m_pAnalysis)
            m_pAnalysis->m_bInterpolateSoftShots = IsDlgButtonChecked(IDC_INTERPOLATE) ? 1 : 0;
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CExtProcessOptionsDlg::OnOK()
{
    // Tests the flag itself instead of relying on the disabled button, so an OK that arrives by
    // another route is refused too.
    if (m_bHardShot)
        CDialog::OnOK();
}
