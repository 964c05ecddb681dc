#pragma once
// The notice that the automatic analysis found no liquid level, with what the operator can
// try next. Holds no state.
#include "platform/ui/dialogs/CDialog.h"

class CLLNotFoundDlg : public CDialog {
public:
    enum { IDD = 434 };
    static constexpr const char* kScanText =
        "KOV software could not automatically select the liquid level.\nPlease take the following actions to "
        "determine the liquid level:\n\n1) Scan the trace from 0 to 1 second using the move indicator buttons\nto "
        "determine if the liquid level is near the surface.\n";
    static constexpr const char* kFilterText = "2) Apply the Low Pass Filter to try to accent the liquid level.\n";
    static constexpr const char* kReshootText =
        "IF (1) and (2) didn't work:\n\n3) Charge the gas gun to a higher initial pressure and re-shoot the "
        "well\nwith a larger initial pulse.\n4) To improve the acoustic signal, increase the casing pressure and "
        "\nre-shoot the well.";

    explicit CLLNotFoundDlg(CWnd* parent = nullptr);
    static DialogTemplate MakeTemplate();
};
