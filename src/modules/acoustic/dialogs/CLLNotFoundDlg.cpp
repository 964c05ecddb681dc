/*
 * Lays out a fixed notice of three text blocks stacked above one OK button. The class handles no
 * messages itself, so closing is left entirely to CDialog and the IDOK item.
 */
#include "modules/acoustic/dialogs/CLLNotFoundDlg.h"

CLLNotFoundDlg::CLLNotFoundDlg(CWnd* parent) : CDialog(MakeTemplate(), parent) {}

DialogTemplate CLLNotFoundDlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.cx = 300;
    t.cy = 196;
    t.fontName = "Arial";
    t.fontPointSize = 12;
    t.items = {
        {-1, K::Static, kScanText, SS_NOPREFIX, 8, 6, 284, 62},
        {-1, K::Static, kFilterText, SS_NOPREFIX, 8, 72, 284, 14},
        {-1, K::Static, kReshootText, SS_NOPREFIX, 8, 92, 284, 72},
        {IDOK, K::PushButton, "OK", BS_DEFPUSHBUTTON, 122, 172, 56, 16},
    };
    return t;
}
