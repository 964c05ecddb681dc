#pragma once
// "Confirm close while acquiring": closing the program during a capture ends it without
// saving; OK ("Yes - Exit") closes, Cancel (the default) goes back to the acquisition.
#include "platform/ui/dialogs/CDialog.h"

class CConfirmCloseWhileAcquiring : public CDialog {
public:
    enum { IDD = 442 };

    explicit CConfirmCloseWhileAcquiring(CWnd* parent = nullptr);
    static DialogTemplate MakeTemplate();
};
