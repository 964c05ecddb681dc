/*
 * Builds the yes/no prompt from an in-memory template and adds no handlers of its own, so the
 * answer is the button ID that ends the base dialog.
 */
#include "app/dialogs/CConfirmCloseWhileAcquiring.h"

CConfirmCloseWhileAcquiring::CConfirmCloseWhileAcquiring(CWnd* parent) : CDialog(MakeTemplate(), parent) {}

DialogTemplate CConfirmCloseWhileAcquiring::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Confirm close while acquiring";
    t.cx = 230;
    t.cy = 64;
    // BS_DEFPUSHBUTTON sits on IDCANCEL, so a bare Enter keeps the acquisition.
    t.items = {
        {-1, K::Static, "Are you sure you want to end data acquisition without saving data?", 0, 10, 10, 210, 20},
        {IDOK, K::PushButton, "Yes - Exit", 0, 10, 40, 60, 14},
        {IDCANCEL, K::PushButton, "No - Return to Data Acquisition Screen", BS_DEFPUSHBUTTON, 78, 40, 142, 14},
    };
    return t;
}
