#pragma once
// The communication-check wizard's search: with the instrument silent on its port, the
// operator lets the wizard try COM1 to COM4 in turn; the first port that answers stays set.
#include "platform/ui/dialogs/CPropertyPage.h"

class CAllCommPortCheckPage : public CPropertyPage {
public:
    static constexpr int IDD = 193;
    enum : int { IDC_TITLE = 2291, IDC_TEXT = 2292, IDC_TRY_ALL = 2269, IDC_RESULT = 2287 };
    enum : unsigned { IDS_PORT_FAILED = 1670, IDS_ATTEMPTING = 1672, IDS_PORT_CONNECTED = 1674, IDS_ATTEMPT_FAILED = 1445 };
    static constexpr int kPorts = 4;

    CAllCommPortCheckPage();
    static DialogTemplate MakeTemplate();

    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    // Tries COM1 to COM4 until one answers; true when one did (that port stays set, else
    // the port the driver had comes back).
    bool TryAllPorts();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};
