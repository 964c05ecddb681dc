/*
 * Offers three ways of changing the omit marks in bulk and records the one picked in m_nChoice; no
 * shot is touched here. A click goes through OnCommand to the setter for that button, and
 * m_nChoice is there for the caller to read afterwards. The setters run at the click and not at
 * OK, so m_nChoice also changes when the dialog is then cancelled; the caller has to look at the
 * dialog's result first.
 */
#include "modules/transient/dialogs/COmitOptionsDlg.h"

COmitOptionsDlg::COmitOptionsDlg(CDRAVTestAnalysis* analysis, CWnd* parent)
    : CDialog(MakeTemplate(), parent), m_pAnalysis(analysis)
{
}

DialogTemplate COmitOptionsDlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Shot Entry Omit Options";
    t.cx = 300;
    t.cy = 196;
    t.fontName = "MS Sans Serif";
    t.fontPointSize = 8;
    t.items = {
        {IDC_REMOVE_ALL, K::RadioButton,
         "REMOVE OMIT from All Shots regardless of shot type.\n(This ensures all shot entries will be considered in "
         "the analysis)",
         WS_GROUP, 12, 10, 276, 20},
        {-1, K::GroupBox, "Options Relating to Soft Shots Only", 0, 7, 38, 286, 74},
        {IDC_INCLUDE_SOFT, K::RadioButton,
         "INCLUDE SOFT SHOTS.  This option removes the OMIT option from all Soft Shots.  These will be included in "
         "the calculations and analysis.",
         0, 14, 52, 272, 20},
        {IDC_OMIT_SOFT, K::RadioButton,
         "OMIT SOFT  SHOTS.  This option marks all Soft Shots as omitted.  These will not be included in "
         "calculations or analysis.",
         0, 14, 80, 272, 20},
        {-1, K::Static,
         "Note: The term Soft Shot is used for entries where the shot trace was discarded after the data was "
         "analyzed for liquid depth and acoustic velocity.  For the Hard Shot, the shot trace was saved to a file "
         "for subsequent analysis. ",
         0, 7, 120, 286, 44},
        {IDOK, K::PushButton, "OK", BS_DEFPUSHBUTTON, 182, 172, 52, 15},
        {IDCANCEL, K::PushButton, "Cancel", 0, 241, 172, 52, 15},
    };
    return t;
}

BOOL COmitOptionsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Indexed by the choice constants (0 remove all, 1 include, 2 omit), so the order here must
    // match theirs. A choice outside 0 to 2 falls back to the first button.
    const int ids[] = {IDC_REMOVE_ALL, IDC_INCLUDE_SOFT, IDC_OMIT_SOFT};
    // The first two arguments are the lowest and highest id of the group, 3227 and 3230, which is
    // the reverse of the order on screen.
    CheckRadioButton(IDC_OMIT_SOFT, IDC_REMOVE_ALL, ids[m_nChoice >= 0 && m_nChoice <= 2 ? m_nChoice : 0]);
    return TRUE;
}

BOOL COmitOptionsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_REMOVE_ALL: OnRemoveAllOmits(); return TRUE;
        case IDC_INCLUDE_SOFT: OnIncludeSoftShots(); return TRUE;
        case IDC_OMIT_SOFT: OnOmitSoftShots(); return TRUE;
        default: break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}
